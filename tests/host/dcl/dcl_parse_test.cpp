// Reading dialog files: every tile kind, nested clusters, prototypes and
// the standard definitions; errors name the file and the line.
#include "dcl_fixture.h"
#include "host/win_control.h"
#include "test_paths.h"

namespace {

std::string attr(ads_hdlg h, const zt_char* key, const zt_char* name) {
  zt_char buf[100];
  if (ads_get_attr(h, key, name, buf, 100) != RTNORM) return "<none>";
  return u8(buf);
}

std::string tile(ads_hdlg h, const zt_char* key) {
  zt_char buf[100];
  if (ads_get_tile(h, key, buf, 100) != RTNORM) return "<none>";
  return u8(buf);
}

TEST_F(DclTest, LoadsEveryDialogOfTheTestFile) {
  std::vector<std::string> names = host_dcl_dialog_names(dcl_id);
  EXPECT_EQ(names, (std::vector<std::string>{"t_edit", "t_choice", "t_box", "t_more", "t_info"}));
  // Every dialog opens, the prototype "wide_button" is no dialog.
  for (const std::string& n : names) {
    std::basic_string<zt_char> w = zt_from_utf8(n);
    ads_hdlg h = open(w.c_str());
    EXPECT_NE(h, nullptr) << n;
  }
  ads_hdlg h = nullptr;
  EXPECT_EQ(ads_new_dialog(ZT_T("wide_button"), dcl_id, nullptr, &h), RTERROR);
  EXPECT_EQ(ads_new_dialog(ZT_T("no_such"), dcl_id, nullptr, &h), RTERROR);
  EXPECT_EQ(h, nullptr);
  EXPECT_TRUE(journal_has("dialog no_such open refused: no such dialog in " + test_dcl_path()));
  ads_term_dialog();
  EXPECT_EQ(host_dcl_open_count(), 0);
}

TEST_F(DclTest, PrototypesAndStandardDefinitionsGiveTheirAttributes) {
  ads_hdlg h = open(ZT_T("t_choice"));
  // Our own prototype: width from it, key and label from the tile.
  EXPECT_EQ(attr(h, ZT_T("sel2"), ZT_T("width")), "14");
  EXPECT_EQ(attr(h, ZT_T("sel2"), ZT_T("label")), "Select");
  EXPECT_EQ(attr(h, ZT_T("sel2"), ZT_T("fixed_width")), "true");
  // The standard buttons inside ok_cancel inside a row.
  EXPECT_EQ(attr(h, ZT_T("accept"), ZT_T("label")), "OK");
  EXPECT_EQ(attr(h, ZT_T("accept"), ZT_T("is_default")), "true");
  EXPECT_EQ(attr(h, ZT_T("cancel"), ZT_T("is_cancel")), "true");
  EXPECT_EQ(attr(h, ZT_T("error"), ZT_T("width")), "35");
  EXPECT_EQ(attr(h, ZT_T("pic"), ZT_T("width")), "10.5");
  EXPECT_EQ(attr(h, ZT_T("list"), ZT_T("tabs")), "10 20");
  EXPECT_EQ(attr(h, ZT_T("sel2"), ZT_T("nothing")), "<none>");
  // Initial values: the chosen radio button gives its cluster's value.
  EXPECT_EQ(tile(h, ZT_T("rb_col")), "rb1");
  EXPECT_EQ(tile(h, ZT_T("rb1")), "1");
  EXPECT_EQ(tile(h, ZT_T("rb2")), "0");
  EXPECT_EQ(tile(h, ZT_T("tog")), "0");
  ads_term_dialog();

  h = open(ZT_T("t_edit"));
  EXPECT_EQ(tile(h, ZT_T("pop1")), "1");
  EXPECT_EQ(attr(h, ZT_T("edit"), ZT_T("edit_limit")), "10");
  EXPECT_EQ(attr(h, ZT_T("help"), ZT_T("label")), "Help");
  ads_term_dialog();

  h = open(ZT_T("t_more"));
  for (const zt_char* k : {ZT_T("rr"), ZT_T("r1"), ZT_T("br"), ZT_T("b1"), ZT_T("accept"), ZT_T("help"),
                           ZT_T("error")})
    EXPECT_NE(attr(h, k, ZT_T("key")), "<none>") << u8(k);
  ads_term_dialog();
  h = open(ZT_T("t_info"));
  EXPECT_EQ(attr(h, ZT_T("info"), ZT_T("label")), "Info...");
  ads_term_dialog();
}

TEST(DclParse, TextEscapesAndCodePage) {
  host_reset();
  int id;
  std::string err;
  std::string text = "d : dialog { label = \"a\\\"b\\\\c\\td\xE9\"; : text { key = \"k\"; value = \"1\\n2\"; } }";
  ASSERT_EQ(host_dcl_load_text(text, "t.dcl", &id, &err), RTNORM) << err;
  ads_hdlg h;
  ASSERT_EQ(ads_new_dialog(ZT_T("d"), id, nullptr, &h), RTNORM);
  zt_char buf[50];
  ASSERT_EQ(ads_get_attr(h, ZT_T("k"), ZT_T("value"), buf, 50), RTNORM);
  EXPECT_EQ(u8(buf), "1\n2");
  ads_term_dialog();
  EXPECT_EQ(host_dcl_open_count(), 0);
}

struct bad_case {
  const char* text;
  const char* message;  // expected error, after "bad.dcl:"
};

TEST(DclParse, ErrorsNameTheLine) {
  const bad_case cases[] = {
      {"a : dialog {\n label = \"x\"\n}", "3: expected \";\" after the value of \"label\", found \"}\""},
      {"a : dialog {\n label = \"x;\n}", "2: text without its closing quote"},
      {"a : dialog {\n : buttn { key = \"b\"; }\n}", "2: unknown tile \"buttn\""},
      {"a : dialog { b; }\n\nb : row { a2; }\na2 : column { b; }", "3: \"b\" refers to itself"},
      {"x : row { x; }", "1: \"x\" refers to itself"},
      {"button : text { }", "1: \"button\" is a built-in tile and cannot be defined"},
      {"a : dialog {\n : button { : text { } }\n}", "2: \"button\" is a button and cannot hold tiles"},
      {"a : dialog { : row {\n : dialog { } } }", "2: a dialog cannot stand inside another tile"},
      {"a : dialog { }\nb : row { }\na : dialog { }", "3: \"a\" is defined twice (first at bad.dcl:1)"},
      {"a : dialog { }\n/* open\n\n", "2: comment without its end \"*/\""},
      {"a : dialog {\n key = edit; }", "2: a key must be a text in quotes"},
      {"@include \"other.dcl\"", "1: includes are not available here"},
      {"a : dialog {\n\n", "3: missing \"}\" at the end of the file"},
      {"a dialog { }", "1: expected \":\" after the name of a definition, found \"dialog\""},
      {"a : dialog { width = ; }", "1: expected a value for \"width\", found \";\""},
      {"a : dialog { width = 1.2.3; }", "1: expected \";\" after the value of \"width\", found \".3\""},
      {"a : dialog { label = \"\\q\"; }", "1: unknown escape \\q"},
      {"a : dialog { ! }", "1: unexpected character '!'"},
  };
  for (const bad_case& c : cases) {
    host_reset();
    int id = 7;
    std::string err;
    EXPECT_EQ(host_dcl_load_text(c.text, "bad.dcl", &id, &err), RTERROR) << c.text;
    EXPECT_EQ(err, std::string("bad.dcl:") + c.message) << c.text;
    EXPECT_EQ(id, -1);
    EXPECT_TRUE(journal_has(host_journal_escape("dialog load error bad.dcl:" + std::string(c.message)))) << journal_text();
  }
}

TEST(DclParse, FileErrorsAndIncludes) {
  host_reset();
  std::string dir = zt_test_temp_dir("dcl-parse");
  ASSERT_FALSE(dir.empty());
  std::string main = dir + "/dcl_main_test.dcl";
  std::string inc = dir + "/dcl_inc_test.dcl";
  FILE* fp = std::fopen(main.c_str(), "w");
  std::fputs("@include \"dcl_inc_test.dcl\"\nm : dialog { : shared_row { } ok_only; }\n", fp);
  std::fclose(fp);
  fp = std::fopen(inc.c_str(), "w");
  std::fputs("// shared\nshared_row : row {\n : button { key = \"b\"; label = \"B\" }\n}\n", fp);
  std::fclose(fp);
  int id;
  std::basic_string<zt_char> p = zt_from_utf8(main);
  EXPECT_EQ(ads_load_dialog(p.c_str(), &id), RTERROR);
  // The error is in the included file, line 3.
  EXPECT_EQ(host_dcl_last_error(), inc + ":3: expected \";\" after the value of \"label\", found \"}\"");

  fp = std::fopen(inc.c_str(), "w");
  std::fputs("shared_row : row {\n : button { key = \"b\"; label = \"B\"; }\n}\n", fp);
  std::fclose(fp);
  // Without ".dcl" the host adds it.
  std::basic_string<zt_char> noext = zt_from_utf8(dir + "/dcl_main_test");
  ASSERT_EQ(ads_load_dialog(noext.c_str(), &id), RTNORM) << host_dcl_last_error();
  ads_hdlg h;
  ASSERT_EQ(ads_new_dialog(ZT_T("m"), id, nullptr, &h), RTNORM);
  zt_char buf[20];
  ASSERT_EQ(ads_get_attr(h, ZT_T("b"), ZT_T("label"), buf, 20), RTNORM);
  EXPECT_EQ(u8(buf), "B");
  ads_term_dialog();
  EXPECT_EQ(ads_unload_dialog(id), RTNORM);
  EXPECT_EQ(ads_unload_dialog(id), RTERROR);
  EXPECT_EQ(ads_new_dialog(ZT_T("m"), id, nullptr, &h), RTERROR);
  // A bare name is found on the host's search path.
  host_fs_set_search_path({host_fs_to_win(dir)});
  ASSERT_EQ(ads_load_dialog(ZT_T("DCL_MAIN_TEST"), &id), RTNORM) << host_dcl_last_error();
  EXPECT_EQ(host_dcl_dialog_names(id), std::vector<std::string>{"m"});

  std::basic_string<zt_char> missing = zt_from_utf8(dir + "/no_such_file.dcl");
  EXPECT_EQ(ads_load_dialog(missing.c_str(), &id), RTERROR);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(host_dcl_last_error(), dir + "/no_such_file.dcl: cannot read the dialog file");
  // A file that defines no dialog (prototypes only, or nothing) is refused.
  for (const char* text : {"", "// nothing\n", "proto : row { : button { key = \"b\"; } }\n"}) {
    EXPECT_EQ(host_dcl_load_text(text, "none.dcl", &id, nullptr), RTERROR) << text;
    EXPECT_EQ(id, -1);
    EXPECT_EQ(host_dcl_last_error(), "none.dcl: the file defines no dialog") << text;
  }
}

TEST(DclParse, HugeExpansionIsRefused) {
  host_reset();
  // Each level doubles the tiles: 2^20 would never fit.
  std::string text = "l0 : row { : text { } : text { } }\n";
  for (int i = 1; i <= 20; i++)
    text += "l" + std::to_string(i) + " : row { l" + std::to_string(i - 1) + "; l" + std::to_string(i - 1) + "; }\n";
  text += "big : dialog { l20; }\n";
  int id;
  std::string err;
  ASSERT_EQ(host_dcl_load_text(text, "big.dcl", &id, &err), RTNORM) << err;
  ads_hdlg h;
  EXPECT_EQ(ads_new_dialog(ZT_T("big"), id, nullptr, &h), RTERROR);
  EXPECT_EQ(h, nullptr);
  EXPECT_NE(journal_text().find("the dialog has more than 4000 tiles"), std::string::npos);
}

}  // namespace
