// The rows of a material list: the two lines a form composes, the texts
// drawn one line spacing apart, the list file of the sample sheet, the
// total weight in the frame, and ISO_MTO on a sheet and in a model drawing.
#include "mto_fixture.h"

#include "cadkit/att.h"
#include "cadkit/ent.h"
#include "annotation/ann_engine.h"
#include "cadkit/layer.h"
#include "catalogue/cmp_rec.h"
#include "host/ss.h"

namespace {

using namespace mto_test;

class mto_rows : public mto_fixture {
 protected:
  // A form of columns given as (FIELD_N, NLINE, PINI, WSEL, GRP, PRE, POST,
  // CSEP).
  struct col {
    short code, line;
    int pini, wsel;
    short grp;
    const char *pre, *post, *csep;
  };
  static mto_form form_of(const std::vector<col>& cols) {
    mto_form f{};
    for (const col& c : cols) {
      int i = ++f.count;
      f.field_n[i] = c.code;
      f.nline[i] = c.line;
      f.pini[i] = c.pini;
      f.wsel[i] = c.wsel;
      f.grp[i] = c.grp;
      zt_strcpy_s(f.pre[i], MTO_FORM_TEXT, zs(c.pre).c_str());
      zt_strcpy_s(f.post[i], MTO_FORM_TEXT, zs(c.post).c_str());
      zt_strcpy_s(f.csep[i], MTO_FORM_TEXT, zs(c.csep).c_str());
    }
    return f;
  }
  static cmp_p flange_rec() {
    cmp_p r{};
    cmp_init(&r);
    zt_strcpy_s(r.cod, 8, ZT_T("FLG"));
    zt_strcpy_s(r.ord, 3, ZT_T("3"));
    zt_strcpy_s(r.des, 31, ZT_T("Flange, weld neck"));
    zt_strcpy_s(r.coda, 21, ZT_T("B1A-FLWN-PN16"));
    zt_strcpy_s(r.rat, 7, ZT_T("PN16"));
    zt_strcpy_s(r.dd[1], 5, ZT_T("150"));
    zt_strcpy_s(r.dd[2], 5, ZT_T("100"));
    r.weight = 2.5;
    return r;
  }
  static std::pair<std::string, std::string> compose(const std::vector<col>& cols, const cmp_p& r, double q) {
    mto_form f = form_of(cols);
    zt_char a[MTO_LINE_CAP], b[MTO_LINE_CAP];
    mto_row_compose(ZT_T("  7"), &r, q, &f, a, b, MTO_LINE_CAP);
    return {u8(a), u8(b)};
  }
};

TEST_F(mto_rows, lines_composed_by_the_form) {
  cmp_p fl = flange_rec();
  struct c {
    const char* what;
    std::vector<col> cols;
    std::string l1, l2;
  } cases[] = {
      {"position, quantity from character 9, description cut to 8",
       {{1, 1, 1, 3, 0, "", "", ""}, {13, 1, 9, 4, 0, "", "", ""}, {2, 1, 1, 8, 0, "", "", ""}},
       "  7    2 Flange, ",
       ""},
      {"prefix and suffix around a value, none around an empty one",
       {{6, 1, 1, 5, 0, "R", "bar", ""}, {7, 1, 1, 3, 0, "R2", "", ""}},
       "R PN16 bar        ",
       ""},
      {"a group of two sizes with its separator, then the item code on the second line",
       {{23, 1, 1, 3, 9, "", "", ""}, {24, 1, 1, 3, 9, "", "", "x"}, {3, 2, 1, 16, 0, "", "", ""}},
       " 150x 100 ",
       "B1A-FLWN-PN16"},
      {"a group as the last column is printed",
       {{1, 1, 1, 3, 0, "", "", ""}, {23, 1, 1, 3, 6, "", "", ""}},
       "  7  150  ",
       ""},
      {"the weight of the row with its decimals",
       {{28, 1, 1, 10, 0, "", "kg", ""}},
       "      5.00 kg",
       ""},
  };
  gen_def.mto_wei_pr = 2;
  for (const c& k : cases) {
    SCOPED_TRACE(k.what);
    auto got = compose(k.cols, fl, 2);
    EXPECT_EQ(got.first, k.l1);
    EXPECT_EQ(got.second, k.l2);
  }
}

TEST_F(mto_rows, pipe_quantities_by_precision_and_imperial_mode) {
  cmp_p p = flange_rec();
  zt_strcpy_s(p.ord, 3, ZT_T("1"));
  std::vector<col> q = {{13, 1, 1, 12, 0, "", "", ""}};
  gen_def.mto_len_pr = 0;
  EXPECT_EQ(compose(q, p, 1234.2).first, "        1235");
  gen_def.mto_len_pr = 2;
  EXPECT_EQ(compose(q, p, 1234.2).first, "     1234.20");
  // Other items are counted whole.
  zt_strcpy_s(p.ord, 3, ZT_T("3"));
  EXPECT_EQ(compose(q, p, 3).first, "           3");
}

TEST_F(mto_rows, rows_drawn_one_spacing_apart_on_the_list_layer) {
  iso_set_rec s = iso_def.set[0];
  s.mto_ti = 4;
  s.mto_th = 2.5;
  ads_point at = {400, 280, 0};
  ads_name ss = {0, 0};
  int old = 0;
  ASSERT_EQ(layer_color_lw(ZT_T("ISO_MTO"), &old, 3, 0.25), RTNORM);
  ASSERT_EQ(mto_row_draw(ZT_T("first"), ZT_T(""), at, 0, 1, ss, &s), RTNORM) << host_transcript();
  ASSERT_EQ(mto_row_draw(ZT_T("second"), ZT_T("and its second line"), at, 0, 1, ss, &s), RTNORM);
  ASSERT_EQ(mto_row_draw(ZT_T("third"), ZT_T(""), at, 0, 1, ss, &s), RTNORM);
  EXPECT_EQ(at[1], 280 - 4 * 4);
  int32_t n = 0;
  acedSSLength(ss, &n);
  EXPECT_EQ(n, 4);
  std::vector<std::string> texts;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    acedSSName(ss, i, e);
    ads_point p;
    ent_pt_wcs(e, 10, p);
    char b[100];
    std::snprintf(b, 100, "%g %s %s", p[1], grp_text(e, 8).c_str(), grp_text(e, 1).c_str());
    texts.push_back(b);
  }
  acedSSFree(ss);
  EXPECT_EQ(texts, (std::vector<std::string>{"276 ISO_MTO first", "272 ISO_MTO second", "268 ISO_MTO and its second line",
                                             "264 ISO_MTO third"}));
}


TEST_F(mto_rows, iso_mto_on_the_sample_sheet_writes_the_list_file) {
  answers("dialog iso_mto1\n  press accept\ndialog ok_can_hlp_1\n  press accept\n");
  ASSERT_EQ(iso_mto_cmd(), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  // The file has the line ends of the platform.
  std::string got;
  for (char ch : read_text(prj_file("ISOE/J24001.MTO").string()))
    if (ch != '\r') got += ch;
  std::string want = read_text(source_dir() + "/tests/isomto/data/J24001.MTO");
  EXPECT_EQ(got, want);
  // The rows on the sheet are the lines of the file, before the tags.
  std::string drawn;
  std::vector<std::string> t = list_texts();
  for (size_t i = 0; i < t.size() && drawn.size() < got.size(); i++) drawn += "\n" + t[i];
  EXPECT_EQ(drawn, got);
  // Tags were placed after the list.
  EXPECT_NE(rec()->mto_tag_tab, nullptr);
}

TEST_F(mto_rows, iso_mto_in_the_model_drawing_lists_the_model_components) {
  open_dwg(AREA100);
  ASSERT_EQ(rec()->kind, 0);
  iso_def.set[0].mto_tg = 0;
  host_journal_clear();
  answers("dialog iso_mto1\n  press accept\n");
  ASSERT_EQ(iso_mto_cmd(), RTNORM) << journal_text();
  std::string got = read_text(prj_file("AREA100.MTO").string());
  EXPECT_NE(got.find("Flange, weld neck"), std::string::npos) << got;
  EXPECT_FALSE(list_texts().empty());
}

TEST_F(mto_rows, the_item_key_in_test_mode_and_a_plan_drawing_refused) {
  test_mode = 1;
  iso_def.set[0].mto_tg = 0;
  answers("dialog iso_mto1\n  press accept\n");
  ASSERT_EQ(iso_mto_cmd(), RTNORM) << journal_text();
  test_mode = 0;
  EXPECT_TRUE(printed("\nT=   FLG                                            150   RF  150         BW -")) << host_transcript();
  open_dwg(PRJ "\\PLE\\PL110.dwg");
  answers("dialog ok_help_1\n  press accept\n");
  EXPECT_EQ(iso_mto_cmd(), RTERROR);
}

}  // namespace
