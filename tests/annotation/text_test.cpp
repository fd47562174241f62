// Annotation texts: format expansion, parameter texts, elevation and
// coordinate texts.
#include <gtest/gtest.h>

#include "ann_fixture.h"
#include "annotation/ann_engine.h"
#include "annotation/ann_text.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "records/cnpt_rec.h"

namespace ann_test {
namespace {

// Checks annotation texts against real tables and entities: component and parameter formats,
// elevations, and coordinates. component draws an entity, gives it connection data and fills a
// record. expand then writes a format into the shared kind tables, runs anno_text_fmt for the type
// and returns the text with its return code. Later tests call the elevation and coordinate
// functions directly, changing gen_def for imperial output and queueing dialog answers before a
// call that is to be refused.
class text_test : public ann_fixture {
 protected:
  // A component with connections D1 (and D2 when wanted) and two
  // parameters, its record filled as from its LCC.
  void component(ads_name e, cmp_p* rec, bool with_d2) {
    line("CLR1", 0, 0, 100, 0, e);
    // The connection texts are fixed-width: six characters of diameter, four of end type, then
    // "1". The padding blanks matter, since D1 and E1 are cut from the same string.
    std::vector<group> g = {{"LCC", {{1000, "LCC", {}}}},
                            {"D1", {{1000, "DN100 BW  1", {}}}},
                            {"PARAM", {{1040, "", {10.5, 0, 0}}, {1040, "", {20, 0, 0}}}},
                            {"TRIM_ANG", {{1040, "", {45.5, 0, 0}}}}};
    // Position 2 puts D2 straight after D1 and before PARAM.
    if (with_d2) g.insert(g.begin() + 2, {"D2", {{1000, "DN80  RF  1", {}}}});
    xdata(e, g);
    cmp_init(rec);
    CAT_SET(rec->cod, "GAT001");
    CAT_SET(rec->rat, "PN16");
    CAT_SET(rec->rat2, "PN40");
    CAT_SET(rec->sch, "S40");
    CAT_SET(rec->sch2, "S80");
    CAT_SET(rec->mat, "P235");
    CAT_SET(rec->coda, "ALT-1");
    CAT_SET(rec->pcla, "A1");
    CAT_SET(rec->icla, "H50");
    CAT_SET(rec->std, "DIN");
    CAT_SET(rec->spool, "007");
  }
  std::string expand(const char* type, const char* fmt, ads_name e, cmp_p* rec, int* rc) {
    // Picks the table slot by type: ISO_CMP is 16, any other ISO type 17, 3D_CMP 11, and
    // everything else 12. The helper therefore suits only the CMP and PAR types; another type
    // would write its format into a PAR slot.
    ann_kind* k = zt_strncmp(z(type).c_str(), ZT_T("ISO"), 3) == 0 ? &iso_ann_tab[zt_strcmp(z(type).c_str(), ZT_T("ISO_CMP")) == 0 ? 16 : 17]
                                                                   : &ann3d_tab[zt_strcmp(z(type).c_str(), ZT_T("3D_CMP")) == 0 ? 11 : 12];
    // The format travels through the global table, because anno_text_fmt is given the type but not
    // the format. It stays in the slot after the call.
    CAT_SET(k->text, fmt);
    // The buffer starts uninitialised, so even an expected empty text has to be written by the
    // call.
    zt_char out[ANN_VALUE_CAP];
    *rc = anno_text_fmt(z(type).c_str(), e, rec, out, ANN_VALUE_CAP);
    return u8(out);
  }
};

TEST_F(text_test, formats_expand_token_by_token) {
  // The code table is keyed by GAT although the record holds GAT001, while the material is looked
  // up by its whole value, P235. The description column is named from gen_def, so the tables
  // follow the current setting.
  use(&tcod, cat_test::make_tab("COD.DBF", {"COD", u8(gen_def.des_col).c_str()},
                                {{"GAT", "Gate valve"}, {"FLG", "Flange"}}));
  use(&tmat, cat_test::make_tab("MAT.DBF", {"MAT", u8(gen_def.des_col).c_str()}, {{"P235", "Carbon steel P235"}}));
  // Each value or quoted literal is followed by one blank, the last one too. A plus inside quotes
  // does not split, so "A+B" stays whole. An empty token ends the expansion without an error:
  // COD++SCH gives only "GAT001 ".
  struct {
    const char* type;
    const char* fmt;
    // When false, the D2 token adds neither text nor blank: D1+D2+SCH gives "DN100 S40 ".
    bool d2;
    // In the PAR case two of the four indexes give text, with two decimals; the other two leave no
    // gap. The trim angle has one decimal.
    const char* want;
  } cases[] = {
      {"3D_CMP", "COD+\"/\"+SCH", true, "GAT001 / S40 "},
      {"3D_CMP", "COD+COD_DES", true, "GAT001 Gate valve "},
      {"ISO_CMP", "MAT+MAT_DES", true, "P235 Carbon steel P235 "},
      {"3D_CMP", "RAT+RAT2+SCH2", true, "PN16 PN40 S80 "},
      {"3D_CMP", "D1+D2+SCH", false, "DN100 S40 "},
      {"3D_CMP", "D1+E1+D2+E2", true, "DN100 BW DN80 RF "},
      {"3D_PAR", "PAR[3]+PAR[0]+PAR[10]+PAR[2]+TRI_A", true, "10.50 20.00 45.5 "},
      {"ISO_PAR", "\"A+B\"+CODA+PCLA+ICLA+STD+SPOOL", true, "A+B ALT-1 A1 H50 DIN 007 "},
      {"3D_CMP", "COD++SCH", true, "GAT001 "},
      {"3D_CMP", "", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.fmt);
    ads_name e;
    cmp_p rec;
    // A new entity and record for each case keep a D2 group from carrying over to the next.
    component(e, &rec, c.d2);
    int rc = 0;
    EXPECT_EQ(expand(c.type, c.fmt, e, &rec, &rc), c.want);
    EXPECT_EQ(rc, RTNORM);
  }
  EXPECT_EQ(host_transcript(), "");
}

TEST_F(text_test, lookups_that_fail_keep_the_text_so_far) {
  use(&tcod, cat_test::make_tab("COD.DBF", {"COD", u8(gen_def.des_col).c_str()}, {{"FLG", "Flange"}}));
  use(&tmat, cat_test::make_tab("MAT.DBF", {"MAT", u8(gen_def.des_col).c_str()}, {{"X", "x"}}));
  ads_name e;
  cmp_p rec;
  component(e, &rec, true);
  int rc = 0;
  // The code key is not in the code table: the expansion ends there.
  EXPECT_EQ(expand("3D_CMP", "COD+COD_DES+SCH", e, &rec, &rc), "GAT001 ");
  // The return code is still RTNORM, so it does not tell a caller that the text was cut short;
  // only the printed message does.
  EXPECT_EQ(rc, RTNORM);
  EXPECT_EQ(host_transcript(), msg(22) + " GAT " + msg(7));
  // An unknown material gives an empty value and goes on.
  host_transcript_clear();
  // (its empty value still takes its blank)
  EXPECT_EQ(expand("3D_CMP", "MAT_DES+SCH", e, &rec, &rc), " S40 ");
  EXPECT_EQ(host_transcript(), "\n" + msg(445) + " MAT=P235 " + msg(7) + " - file: MAT.DBF");
  // A description column that is missing ends the expansion.
  use(&tcod, cat_test::make_tab("COD2.DBF", {"COD"}, {{"GAT"}}));
  // Clearing first lets the exact comparison below see the messages of one expansion only.
  host_transcript_clear();
  EXPECT_EQ(expand("3D_CMP", "SCH+COD_DES+COD", e, &rec, &rc), "S40 ");
  EXPECT_EQ(host_transcript(), msg(95) + " " + u8(gen_def.des_col) + " - file: COD2.DBF");
  // A blank material describes as empty, without a message.
  CAT_SET(rec.mat, "");
  host_transcript_clear();
  EXPECT_EQ(expand("3D_CMP", "MAT_DES+SCH", e, &rec, &rc), " S40 ");
  // The text is the same as for the unknown material above; only the silence tells the two cases
  // apart.
  EXPECT_EQ(host_transcript(), "");
}

TEST_F(text_test, an_unclosed_literal_and_a_wrong_type_are_refused) {
  ads_name e;
  cmp_p rec;
  component(e, &rec, true);
  int rc = 0;
  answers(with_help("ok_help_1"));
  // Unlike a failed lookup, an unclosed literal discards what was already expanded: the GAT001
  // before it is not returned.
  EXPECT_EQ(expand("3D_CMP", "COD+\"abc", e, &rec, &rc), "");
  EXPECT_EQ(rc, RTERROR);
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set title=" + msg(779))) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=COD+\"abc")) << journal_text();
  EXPECT_EQ(help_rows(), help_source_rows("err_ann_cm"));
  zt_char out[ANN_VALUE_CAP];
  EXPECT_EQ(anno_text_fmt(ZT_T("3D_LIN"), e, &rec, out, ANN_VALUE_CAP), RTERROR);
}

TEST_F(text_test, a_long_expansion_is_cut_at_the_value_text) {
  std::string des(30, 'd');
  use(&tcod, cat_test::make_tab("COD.DBF", {"COD", u8(gen_def.des_col).c_str()}, {{"GAT", des.c_str()}}));
  ads_name e;
  cmp_p rec;
  component(e, &rec, true);
  std::string fmt;
  // Twelve tokens of 8 characters make a 96-character format, within the limit asserted below.
  // Their values would need 12 * 31 = 372 characters, well over what the result can hold.
  for (int i = 0; i < 12; i++) fmt += "COD_DES+";
  ASSERT_LE(fmt.size(), 100u);
  int rc = 0;
  std::string got = expand("3D_CMP", fmt.c_str(), e, &rec, &rc);
  EXPECT_EQ(rc, RTNORM);
  // 200 characters are six whole values of 31 (186) and 14 characters of the seventh. Being cut is
  // not an error.
  EXPECT_EQ(got.size(), 200u);
  EXPECT_EQ(got.substr(0, 62), des + " " + des + " ");
  // A smaller buffer is never overrun either.
  zt_char out[20];
  // The slot is set by hand because expand always passes a full-size buffer. Of the 20 characters
  // one is the terminator, which leaves 19: two values of 7 and "GAT00".
  CAT_SET(iso_ann_tab[16].text, "COD+COD+COD+COD");
  EXPECT_EQ(anno_text_fmt(ZT_T("ISO_CMP"), e, &rec, out, 20), RTNORM);
  EXPECT_EQ(u8(out), "GAT001 GAT001 GAT00");
}

TEST_F(text_test, elevations_with_sign_diameter_and_imperial) {
  ads_point p;
  zt_char out[ANN_VALUE_CAP];
  put(p, 0, 0, 1500);
  // A diameter is passed, yet the centre-line elevation does not use it.
  EXPECT_EQ(ann_elev_3d(p, ZT_T("3D_ECL"), ZT_T("DN100"), out, ANN_VALUE_CAP, gen_def.std), RTNORM);
  EXPECT_EQ(u8(out), "+1500");
  put(p, 0, 0, -250.4);
  EXPECT_EQ(ann_elev_3d(p, ZT_T("3D_EWP"), ZT_T(""), out, ANN_VALUE_CAP, gen_def.std), RTNORM);
  EXPECT_EQ(u8(out), "-250");
  // Bottom and top of pipe: half the outside diameter of the loaded table.
  double d = 0;
  ASSERT_GT(tpip ? 1 : 0, 0);
  zt_char diam[20];
  // The diameter comes from the loaded pipe table, so the expected offsets hold whichever size its
  // current row has.
  ASSERT_EQ(dbft_field(ZT_T("DIAM"), tpip, diam, 20), RTNORM);
  ASSERT_EQ(diam_val(diam, &d), RTNORM);
  ASSERT_GT(d, 0);
  put(p, 0, 0, 1000);
  EXPECT_EQ(ann_elev_3d(p, ZT_T("3D_EBP"), diam, out, ANN_VALUE_CAP, gen_def.std), RTNORM);
  EXPECT_DOUBLE_EQ(p[2], 1000 - d / 2);
  // The call above moved p[2] in place, so the point must be reset or the two offsets would cancel
  // out.
  put(p, 0, 0, 1000);
  EXPECT_EQ(ann_elev_3d(p, ZT_T("3D_ETP"), diam, out, ANN_VALUE_CAP, gen_def.std), RTNORM);
  EXPECT_DOUBLE_EQ(p[2], 1000 + d / 2);
  zt_char want[40];
  zt_snprintf(want, 40, ZT_T("%+.0f"), 1000 + d / 2);
  EXPECT_EQ(u8(out), u8(want));
  // Imperial: 1028.7 mm in mode 3.
  gen_def.dim_mm_inc = 3;
  gen_def.dim_inc_pr = 0;
  // 1028.7 / 25.4 = 40.5 inches, or 3 feet 4 1/2. The imperial text has no plus sign.
  put(p, 0, 0, 1028.7);
  EXPECT_EQ(ann_elev_3d(p, ZT_T("3D_EFF"), ZT_T(""), out, ANN_VALUE_CAP, gen_def.std), RTNORM);
  EXPECT_EQ(u8(out), "3'-4 1/2\"");
  // Half an inch below zero: the minus stays, no leading 0 is written, and mode 1 adds no inch
  // mark.
  put(p, 0, 0, -12.7);
  gen_def.dim_mm_inc = 1;
  EXPECT_EQ(ann_elev_3d(p, ZT_T("3D_EIN"), ZT_T(""), out, ANN_VALUE_CAP, gen_def.std), RTNORM);
  EXPECT_EQ(u8(out), "-1/2");
}

TEST_F(text_test, sheet_elevations_read_the_picked_end) {
  ads_name e;
  line("ISO1", 0, 0, 100, 0, e);
  zt_char diam[20];
  ASSERT_EQ(dbft_field(ZT_T("DIAM"), tpip, diam, 20), RTNORM);
  double d = 0;
  ASSERT_EQ(diam_val(diam, &d), RTNORM);
  // The field text keeps its padding, so the end type starts at its fixed place; cp.end below is
  // expected with its two trailing blanks.
  std::string code = u8(diam) + "BW  1";
  xdata(e, {{"LCC", {{1000, "X", {}}}}, {"D2", {{1000, code, {}}}}});
  cnpt_rec cp;
  cnpt_init(&cp);
  ads_point p = {0, 0, 300};
  zt_char out[ANN_VALUE_CAP];
  EXPECT_EQ(ann_elev_iso(p, ZT_T("ISO_ETP"), e, ZT_T("D2"), &cp, out, ANN_VALUE_CAP, gen_def.std), RTNORM);
  EXPECT_DOUBLE_EQ(p[2], 300 + d / 2);
  EXPECT_EQ(u8(cp.end), "BW  ");
  put(p, 0, 0, 300);
  // There is no D5 group, but this type needs no diameter and succeeds. The bottom-of-pipe call
  // below needs one and is refused.
  EXPECT_EQ(ann_elev_iso(p, ZT_T("ISO_ECL"), e, ZT_T("D5"), &cp, out, ANN_VALUE_CAP, gen_def.std), RTNORM);
  EXPECT_EQ(u8(out), "+300");
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(ann_elev_iso(p, ZT_T("ISO_EBP"), e, ZT_T("D5"), &cp, out, ANN_VALUE_CAP, gen_def.std), RTERROR);
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + msg(91))) << journal_text();
}

TEST_F(text_test, north_and_east_texts_over_the_four_angles) {
  const std::string L = msg(332);  // N S E W
  // Takes a single byte, so the message must hold one byte per letter.
  auto l = [&](int i) { return std::string(1, L[i]); };
  struct {
    // The first text comes from x, the second from y; the sign goes into the letter and zero
    // counts as positive. With north at 90, +x points south, so (100,-50) reads S 100 and W 50.
    // -90.0005 is still accepted as -90.
    double north, x, y;
    std::string t1, t2;
  } cases[] = {
      {0, 100, 50, l(2) + " 100", l(0) + " 50"},     {0, -100, -50, l(3) + " 100", l(1) + " 50"},
      {90, 100, -50, l(1) + " 100", l(3) + " 50"},   {90, -100, 50, l(0) + " 100", l(2) + " 50"},
      {180, 100, 50, l(3) + " 100", l(1) + " 50"},   {180, -100, -50, l(2) + " 100", l(0) + " 50"},
      {-90, 100, 50, l(0) + " 100", l(3) + " 50"},   {-90.0005, -100, -50, l(1) + " 100", l(2) + " 50"},
      {0, 0, 0, l(2) + " 0", l(0) + " 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.north) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    ads_point p = {c.x, c.y, 0};
    zt_char t1[ANN_COORD_CAP], t2[ANN_COORD_CAP];
    EXPECT_EQ(coord_ne_text(c.north, p, t1, t2), RTNORM);
    EXPECT_EQ(u8(t1), c.t1);
    EXPECT_EQ(u8(t2), c.t2);
  }
  EXPECT_TRUE(dialogs().empty());
  // 270 is refused although it is the same direction as -90, and 0.01 lies outside the tolerance
  // that let 0.0005 through.
  for (double a : {45.0, 270.0, 0.01}) {
    SCOPED_TRACE(a);
    host_journal_clear();
    answers(with_help("ok_help_1"));
    ads_point p = {1, 1, 0};
    zt_char t1[ANN_COORD_CAP], t2[ANN_COORD_CAP];
    EXPECT_EQ(coord_ne_text(a, p, t1, t2), RTERROR);
    EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=" + msg(1003))) << journal_text();
    EXPECT_EQ(help_rows(), help_source_rows("north_err"));
  }
  // Imperial numbers have no sign either.
  gen_def.dim_mm_inc = 2;
  gen_def.dim_inc_pr = 8;
  // 38.1 mm is 1 1/2 inches and 25.4 mm is 1 inch; the negative x shows only as the west letter.
  ads_point p = {-38.1, 25.4, 0};
  zt_char t1[ANN_COORD_CAP], t2[ANN_COORD_CAP];
  EXPECT_EQ(coord_ne_text(0, p, t1, t2), RTNORM);
  EXPECT_EQ(u8(t1), l(3) + " 1 1/2\"");
  EXPECT_EQ(u8(t2), l(0) + " 1\"");
}

TEST_F(text_test, coordinates_in_the_model_draw_two_texts_on_leaders) {
  ann_style st;
  ann_style_get(ANN_FAMILY_3D, &st);
  st.th = 2;
  // pt supplies the numbers written, pick the place where they are drawn.
  ads_point pt = {1200.4, -300, 50}, pick = {10, 20, 0};
  ads_name ts = {0, 0}, ls = {0, 0};
  EXPECT_EQ(ann_coords_3d(0, ZT_T("3D_COA"), &st, pt, pick, ts, ls, 0), RTNORM);
  int32_t n = 0;
  EXPECT_EQ(acedSSLength(ts, &n), RTNORM);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(acedSSLength(ls, &n), RTNORM);
  EXPECT_EQ(n, 2);
  // Frees only the selection sets; the drawn entities remain for the checks below.
  acedSSFree(ts);
  acedSSFree(ls);
  EXPECT_EQ(last_of("TEXT", 1, 2), (std::vector<std::string>{"+1200", "-300"}));
  // The first line runs along world x to the pick point, the second along y.
  EXPECT_EQ(last_of("LINE", 10, 2), (std::vector<std::string>{"-10,20,0", "10,0,0"}));
  EXPECT_EQ(last_of("LINE", 11, 2), (std::vector<std::string>{"10,20,0", "10,20,0"}));
  // The text starts at the line's outer end, one unit above it.
  EXPECT_EQ(last_of("TEXT", 10, 2)[0], "-10,21,0");
  // 3D_COG with the north angle; a refused angle draws nothing.
  ads_name ts2 = {0, 0}, ls2 = {0, 0};
  answers(with_help("ok_help_1"));
  EXPECT_EQ(ann_coords_3d(45, ZT_T("3D_COG"), &st, pt, pick, ts2, ls2, 0), RTERROR);
  // The newest text is still the -300 of the first call, which shows that nothing was added.
  EXPECT_EQ(last_of("TEXT", 1, 1), (std::vector<std::string>{"-300"}));
}

}  // namespace
}  // namespace ann_test
