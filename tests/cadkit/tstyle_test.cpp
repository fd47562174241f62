// Text styles: the style made current with its font checks and fall-backs,
// the font folders and the ZWCAD font prefix, the table of styles.
#include "cadkit/tstyle.h"
#include "cadkit/sysvar.h"
#include "host/cmd.h"
#include "kit_fixture.h"

namespace {

// Runs the text style functions against a simulated host and judges them by the commands in its
// journal, its transcript and the style left current. The fixture lays out a small folder tree
// with two SHX fonts and one TrueType font. A case usually defines styles with host_style, calls
// text_style_set or font_file_check, and then compares the records. Because host_style itself
// sends commands, start has to come after it and before the call whose output is compared. The
// folder and font settings live in the globals cad_def and gen_def, so a change to them lasts
// through the rest of a case.
class text_styles : public kit_test {
 protected:
  void SetUp() override {
    kit_test::SetUp();
    zt_strcpy_s(cad_def.host_dir, ZT_HOST_DIR_CAP, ZT_T("C:\\ACAD\\"));
    zt_strcpy_s(cad_def.fonts_dir, ZT_PATH_CAP, ZT_T("C:\\WINDOWS\\Fonts"));
    make_file("ACAD/fonts/ROMANS.shx");
    make_file("ACAD/fonts/simplex.shx");
    make_file("WINDOWS/Fonts/ARIAL.TTF");
  }
  // A style made directly with the host's command; Standard stays current.
  static void host_style(const zt_char* name, const zt_char* font) {
    // The command makes the style it defines current, so a second pass over Standard puts that one
    // back. The test n == name compares pointers: the first pass takes the caller's font and the
    // second takes txt.
    for (const zt_char* n : {name, ZT_T("Standard")}) {
      const zt_char* f = n == name ? font : ZT_T("txt");
      // TrueType fonts are not asked whether they are vertical.
      bool ttf = zt_strstr(f, ZT_T(".TTF")) || zt_strstr(f, ZT_T(".ttf"));
      // For a TrueType font the conditional yields RTNONE, which ends the argument list there, and
      // the last _N is never read. An SHX style thus answers three questions with _N and a
      // TrueType style two.
      ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-STYLE"), RTSTR, n, RTSTR, f, RTREAL, 0.0, RTREAL, 1.0, RTREAL, 0.0,
                             RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), ttf ? RTNONE : RTSTR, ZT_T("_N"), RTNONE),
                RTNORM);
    }
  }
  static std::string current() {
    zt_char s[TSTYLE_NAME_CAP];
    EXPECT_EQ(get_sysvar_str(ZT_T("TEXTSTYLE"), s, TSTYLE_NAME_CAP), RTNORM);
    return u8(s);
  }
  // Fields other than name, height and width stay zero from the empty initializer.
  static tstyle_rec style(const zt_char* name, double h, double w) {
    tstyle_rec r = {};
    zt_strcpy_s(r.name, TSTYLE_NAME_CAP, name);
    r.height = h;
    r.width = w;
    return r;
  }
  // Empties both records, so that a later exact comparison sees nothing from the setup.
  static void start() {
    host_journal_clear();
    host_transcript_clear();
  }
  // The value stays set for the following steps of a case; the fall-back case therefore empties it
  // itself before it tries the next source.
  static void set_fontalt(const zt_char* v) {
    zt_char old[100];
    ASSERT_EQ(set_sysvar_str(ZT_T("FONTALT"), v, old, 100), RTNORM);
  }
};

TEST_F(text_styles, nothing_is_sent_when_the_style_is_current_already) {
  start();
  // The request equals what is current: Standard, height 0, width 1. The odd starting values in
  // prev and fixed prove that both are written even though no command goes out.
  tstyle_rec want = style(ZT_T("Standard"), 0, 1), prev = style(ZT_T("junk"), 9, 9);
  short fixed = 7;
  EXPECT_EQ(text_style_set(&want, &prev, &fixed), RTNORM);
  EXPECT_TRUE(journal("cmd").empty());
  EXPECT_EQ(u8(prev.name), "Standard");
  EXPECT_EQ(prev.height, 0);
  EXPECT_EQ(prev.width, 1);
  EXPECT_EQ(fixed, 0);
}

TEST_F(text_styles, shx_and_truetype_styles_made_current_and_restored) {
  host_style(ZT_T("ANNO"), ZT_T("ROMANS"));
  host_style(ZT_T("TT"), ZT_T("ARIAL.TTF"));
  // Standard uses txt, which SetUp does not create. Without this file the restore at the end would
  // run into the missing-font path.
  make_file("ACAD/fonts/txt.shx");
  start();
  tstyle_rec want = style(ZT_T("ANNO"), 2.5, 0.8), prev;
  short fixed = 0;
  ASSERT_EQ(text_style_set(&want, &prev, &fixed), RTNORM);
  // The flag follows the height in these cases: 1 for the height of 2.5 here, 0 for the height of
  // 0 in the next call.
  EXPECT_EQ(fixed, 1);
  EXPECT_EQ(u8(prev.name), "Standard");
  EXPECT_EQ(current(), "ANNO");
  // TrueType fonts are not asked whether they are vertical.
  tstyle_rec tt = style(ZT_T("TT"), 0, 1), prev2;
  ASSERT_EQ(text_style_set(&tt, &prev2, &fixed), RTNORM);
  EXPECT_EQ(fixed, 0);
  EXPECT_EQ(u8(prev2.name), "ANNO");
  // These are the values the previous call sent for ANNO, not the 0 and 1 that host_style defined
  // it with.
  EXPECT_EQ(prev2.height, 2.5);
  EXPECT_EQ(prev2.width, 0.8);
  // The restore with the record that came back.
  ASSERT_EQ(text_style_set(&prev, &prev2, &fixed), RTNORM);
  EXPECT_EQ(current(), "Standard");
  // The font given as ROMANS is sent with its extension, and the TrueType line has one _N less.
  EXPECT_EQ(journal("cmd"), (std::vector<std::string>{"_-STYLE ANNO ROMANS.shx 2.5 0.8 0 _N _N _N",
                                                       "_-STYLE TT ARIAL.TTF 0 1 0 _N _N",
                                                       "_-STYLE Standard txt.shx 0 1 0 _N _N _N"}));
  EXPECT_EQ(host_transcript(), "");
}

TEST_F(text_styles, alternative_fonts_when_the_style_font_is_missing) {
  host_style(ZT_T("GONE"), ZT_T("nofont.shx"));
  tstyle_rec want = style(ZT_T("GONE"), 3, 1), prev;
  short fixed = 0;

  // FONTALT first.
  set_fontalt(ZT_T("simplex.shx  "));
  start();
  ASSERT_EQ(text_style_set(&want, &prev, &fixed), RTNORM);
  // The two blanks at the end of the FONTALT value are gone from the font name that is sent.
  EXPECT_EQ(journal("cmd"), std::vector<std::string>{"_-STYLE GONE simplex.shx 3 1 0 _N _N _N"});
  // First comes the missing file with its full path and the style that wants it, then the font
  // taken instead.
  EXPECT_EQ(host_transcript(),
            "\nM445 M1355\nC:\\ACAD\\fonts\\nofont.shx - M1389 GONE"
            "\nM447 M1356 simplex.shx");

  // An empty FONTALT: the project's alternative font.
  set_fontalt(ZT_T(""));
  // This setting is consulted here because FONTALT no longer offers a font.
  zt_strcpy_s(gen_def.altfont, 51, ZT_T("ROMANS.shx"));
  host_style(ZT_T("GONE"), ZT_T("nofont.shx"));  // the font as before, Standard current
  start();
  ASSERT_EQ(text_style_set(&want, &prev, &fixed), RTNORM);
  EXPECT_EQ(journal("cmd"), std::vector<std::string>{"_-STYLE GONE ROMANS.shx 3 1 0 _N _N _N"});
  // The message number differs from the FONTALT case, M1390 against M1356, so the text tells which
  // source supplied the font.
  EXPECT_NE(host_transcript().find("\nM447 M1390 ROMANS.shx"), std::string::npos) << host_transcript();

  // No candidate at all: nothing sent, the current style stays.
  host_style(ZT_T("GONE"), ZT_T("nofont.shx"));
  // FONTALT is still empty from the step above, so a project font that does not exist leaves
  // nothing to try.
  zt_strcpy_s(gen_def.altfont, 51, ZT_T("missing.shx"));
  start();
  EXPECT_EQ(text_style_set(&want, &prev, &fixed), RTERROR);
  EXPECT_TRUE(journal("cmd").empty());
  EXPECT_EQ(current(), "Standard");
}

TEST_F(text_styles, refusals) {
  // The name keep must survive: for an unknown style the previous record is not filled in.
  tstyle_rec want = style(ZT_T("NOPE"), 0, 1), prev = style(ZT_T("keep"), 0, 1);
  short fixed = 0;
  start();
  EXPECT_EQ(text_style_set(&want, &prev, &fixed), RTERROR);
  EXPECT_EQ(u8(prev.name), "keep");
  EXPECT_EQ(host_transcript(), "\nM445 M1358 NOPE\nM1359");
  EXPECT_TRUE(journal("cmd").empty());

  // With the message flag the same texts come in a box with Help.
  answers("dialog ok_help_1\npress accept\ndialog ok_help_1\npress accept\n");
  zt_char font[FONT_FILE_CAP];
  // The last argument is the message flag; 1 sends the texts to the dialog instead of the
  // transcript.
  EXPECT_EQ(style_font_file(ZT_T("NOPE"), font, FONT_FILE_CAP, 1), RTERROR);
  zt_strcpy_s(font, FONT_FILE_CAP, ZT_T("lost.shx"));
  short kind = 0;
  EXPECT_EQ(font_file_check(font, FONT_FILE_CAP, 1, &kind, ZT_T("S")), RTERROR);
  // Two dialogs were scripted, one for the style lookup and one for the font check, and both have
  // to be used up.
  used_all();
  EXPECT_TRUE(journal_has("dialog ok_help_1 set title=M445 M1358 NOPE")) << journal_text();
  EXPECT_TRUE(journal_has("dialog ok_help_1 set t1=M1359"));
  EXPECT_TRUE(journal_has("dialog ok_help_1 set title=M445 M1355"));
  // The journal writes a path backslash twice, hence four in the literal for one in the path.
  EXPECT_TRUE(journal_has("dialog ok_help_1 set t1=C:\\\\ACAD\\\\fonts\\\\lost.shx")) << journal_text();

  host_style(ZT_T("ANNO"), ZT_T("ROMANS"));
  // Style and font file both exist here, so the refused command is the one cause left for the
  // error.
  host_cmd_refuse("_-STYLE");
  want = style(ZT_T("ANNO"), 0, 1);
  EXPECT_EQ(text_style_set(&want, &prev, &fixed), RTERROR);
  EXPECT_EQ(current(), "Standard");
}

TEST_F(text_styles, font_folders_and_the_zwcad_prefix) {
  struct row {
    short platform;
    const char* prefix;
    const char* font;
    std::vector<std::string> files;  // under ACAD/fonts
    int rc;
    const char* after;               // the font as last tried
  };
  const row rows[] = {
      // AutoCAD: a prefixed name is looked for without its prefix only.
      {1, "xx_", "xx_simplex.shx", {"simplex.shx"}, RTNORM, "simplex.shx"},
      {1, "xx_", "xx_simplex.shx", {"xx_simplex.shx"}, RTERROR, "simplex.shx"},
      {1, "xx_", "simplex.shx", {"xx_simplex.shx"}, RTERROR, "simplex.shx"},
      // ZWCAD: the name as it is first, then with or without the prefix.
      {2, "xx_", "simplex.shx", {"simplex.shx"}, RTNORM, "simplex.shx"},
      {2, "xx_", "simplex.shx", {"xx_simplex.shx"}, RTNORM, "xx_simplex.shx"},
      {2, "xx_", "xx_simplex.shx", {"xx_simplex.shx"}, RTNORM, "xx_simplex.shx"},
      {2, "xx_", "xx_simplex.shx", {"simplex.shx"}, RTNORM, "simplex.shx"},
      {2, "xx_", "other.shx", {}, RTERROR, "xx_other.shx"},
      // Only the prefix's first three characters count.
      {2, "xx_more", "simplex.shx", {"xx_simplex.shx"}, RTNORM, "xx_simplex.shx"},
      // Without a prefix nothing else is tried.
      {2, "", "simplex.shx", {"xx_simplex.shx"}, RTERROR, "simplex.shx"},
  };
  for (const row& r : rows) {
    // Removes the fonts of SetUp and of the row before, which could otherwise satisfy a row that
    // expects a miss.
    std::filesystem::remove_all(dir / "ACAD");
    for (const std::string& f : r.files) make_file("ACAD/fonts/" + f);
    cad_def.platform = r.platform;
    zt_strcpy_s(gen_def.zwcad_fntp, 51, zs(r.prefix).c_str());
    zt_char font[FONT_FILE_CAP];
    zt_strcpy_s(font, FONT_FILE_CAP, zs(r.font).c_str());
    short kind = 0;
    EXPECT_EQ(font_file_check(font, FONT_FILE_CAP, 0, &kind, ZT_T("S")), r.rc) << r.platform << " " << r.font;
    // The name is rewritten in place, also on failure: other.shx comes back as xx_other.shx, the
    // second name tried.
    EXPECT_EQ(u8(font), r.after) << r.platform << " " << r.font;
    EXPECT_EQ(kind, FONT_SHX);
  }
  // TrueType fonts in the Windows Fonts folder; the message names the path.
  cad_def.platform = 1;
  gen_def.zwcad_fntp[0] = 0;
  zt_char font[FONT_FILE_CAP];
  short kind = 0;
  zt_strcpy_s(font, FONT_FILE_CAP, ZT_T("ARIAL.TTF"));
  // The loop cleared only the ACAD tree, so the ARIAL.TTF from SetUp is still in its folder.
  EXPECT_EQ(font_file_check(font, FONT_FILE_CAP, 0, &kind, ZT_T("S")), RTNORM);
  EXPECT_EQ(kind, FONT_TTF);
  start();
  zt_strcpy_s(font, FONT_FILE_CAP, ZT_T("COUR.ttf"));
  EXPECT_EQ(font_file_check(font, FONT_FILE_CAP, 0, &kind, ZT_T("TITLE")), RTERROR);
  EXPECT_EQ(host_transcript(), "\nM445 M1355\nC:\\WINDOWS\\Fonts\\COUR.ttf - M1389 TITLE");
  // Neither extension: refused at once, nothing printed.
  start();
  zt_strcpy_s(font, FONT_FILE_CAP, ZT_T("ROMANS"));
  EXPECT_EQ(font_file_check(font, FONT_FILE_CAP, 0, &kind, ZT_T("S")), RTERROR);
  EXPECT_EQ(host_transcript(), "");
}

TEST_F(text_styles, font_of_a_style_and_the_table_of_styles) {
  host_style(ZT_T("ANNO"), ZT_T("ROMANS"));
  host_style(ZT_T("TT"), ZT_T("arial.ttf"));
  zt_char font[FONT_FILE_CAP];
  EXPECT_EQ(style_font_file(ZT_T("ANNO"), font, FONT_FILE_CAP, 0), RTNORM);
  EXPECT_EQ(u8(font), "ROMANS.shx");
  EXPECT_EQ(style_font_file(ZT_T("TT"), font, FONT_FILE_CAP, 0), RTNORM);
  EXPECT_EQ(u8(font), "arial.ttf");
  // ROMANS.shx needs 11 characters with its terminator, so 6 are too few; the buffer must come
  // back as an empty string and not as a cut name.
  zt_char small[6];
  EXPECT_EQ(style_font_file(ZT_T("ANNO"), small, 6, 0), RTERROR);  // does not fit
  EXPECT_EQ(u8(small), "");

  dbft* t = dbft_new();
  ASSERT_EQ(tstyle_load(t), RTNORM);
  EXPECT_EQ(u8(t->name), "tstyle");
  std::vector<std::string> rows;
  // In a table row the first sub-cell holds the style name and the next one its font.
  for (txt_node* r = t->head; r; r = r->next) rows.push_back(u8(r->sub->txt) + "=" + u8(r->sub->next->txt));
  // Standard comes first, then the styles in the order they were made.
  EXPECT_EQ(rows, (std::vector<std::string>{"Standard=txt.shx", "ANNO=ROMANS.shx", "TT=arial.ttf"}));
  dbft_free(t);
}

}  // namespace
