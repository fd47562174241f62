// The tag editor through dialog scripts: the P&ID offer and its tests, the
// split of a listed tag, the write flag.
#include "records/code_str.h"
#include "cadkit/att.h"
#include "lines_fixture.h"
#include "catalogue/tag_edit.h"

namespace {

class TagTest : public lines_test {
 protected:
  void SetUp() override {
    lines_test::SetUp();
    tag_settings();
    tcod = mem_table("STD/COD.DBF", "field COD C 6\nfield KRM C 4\nrows\nVAL001 | V\nPIP001 |\n");
  }
  // A valve insert on CLR1 with the attributes TAG and NUMBER and its
  // component code.
  void valve(const char* tag, const char* number, ads_name ins) {
    const ads_point at = {0, 0, 0};
    tagged_insert(ZT_T("VALVE"), ZT_T("CLR1"), at, tag, number, ins);
    cmp_p c = {};
    zt_strcpy_s(c.line, 40, ZT_T("10-W-001"));
    zt_strcpy_s(c.cod, 8, ZT_T("VAL001"));
    zt_char lcc[LCC_CMP_LEN + 1];
    ASSERT_EQ(lcc_pack(lcc, LCC_CMP_LEN + 1, &c), RTNORM);
    xdata(ins, {{"LCC", {{1000, u8(lcc), {}}}}});
  }
  static cmp_p rec(short tag_n, const char* ord = "1") {
    cmp_p r = {};
    zt_strcpy_s(r.line, 40, ZT_T("10-W-001"));
    zt_strcpy_s(r.lycm, 33, ZT_T("CLR1"));
    zt_strcpy_s(r.krm, 10, ZT_T("V"));
    zt_strcpy_s(r.cod, 8, ZT_T("VAL001"));
    zt_strcpy_s(r.ord, 3, zs(ord).c_str());
    r.tag_n = tag_n;
    r.mode = 1;
    return r;
  }
  // The P&ID module's tags of the code V.
  void pid_tags() {
    make_table("PRJ/DBF_D/PRJV.DBF",
               "field LINE C 35\nfield TAG C 25\nrows\n10-W-001 | FV-101-A\n10-W-001 | FV-102-A\n10-S-001 | FV-900\n");
    fl_krm_lin = 1;
  }
  static std::string att(const ads_name ins, const char* tag) {
    zt_char v[256];
    if (att_get(ins, zs(tag).c_str(), v, 256, 0) != RTNORM) return "<none>";
    return u8(v);
  }
};

TEST_F(TagTest, OrderSSkipsTheOfferAndTheTests) {
  pid_tags();
  ads_name ins;
  valve("OLD", "", ins);
  cmp_p r = rec(1, "S");
  r.mode = 0;
  // Only the one-part set of attributes is complete on the insert.
  zt_strcpy_s(tag_att_set.two[1], TAG_ATT_NAME_CAP, ZT_T("NONE"));
  answers("dialog edi_tag\n  set atr1 ANY\n  press accept\n");
  ASSERT_EQ(load_tag(ins, &r, 0), RTNORM);
  used_all();
  EXPECT_EQ(att(ins, "TAG"), "ANY");
  // A tag of one part offers neither atr2 nor atr3.
  EXPECT_TRUE(journal_has("dialog edi_tag mode atr2 1"));
  EXPECT_TRUE(journal_has("dialog edi_tag mode atr3 1"));
}

TEST_F(TagTest, UsedTagConfirmedOrRefusedByTheMode) {
  pid_tags();
  ads_name other, ins;
  valve("FV", "102-A", other);
  valve("", "", ins);
  const char* enter = "dialog edi_tag\n  set atr1 FV\n  set atr2 102-A\n  press accept\n";
  // TAG_KRM_M 0: a tag used on the line and not offered is confirmed twice.
  cmp_p r = rec(2);
  answers(std::string(enter) + "dialog ok_can_hlp_1\n  press accept\ndialog ok_can_hlp_1\n  press accept\n");
  ASSERT_EQ(dlg_edi_tag(ins, 0, &r), RTNORM);
  used_all();
  EXPECT_EQ(att(ins, "NUMBER"), "102-A");
  // Declined: the dialog again with the values entered.
  r = rec(2);
  answers(std::string(enter) + "dialog ok_can_hlp_1\n  press cancel\ndialog edi_tag\n  press cancel\n");
  EXPECT_EQ(dlg_edi_tag(ins, 0, &r), RTERROR);
  used_all();
  EXPECT_TRUE(journal_has("dialog edi_tag set atr2=102-A"));
  // TAG_KRM_M 1: refused, the dialog again.
  tag_att_set.krm_mode = 1;
  r = rec(2);
  answers(std::string(enter) + "dialog ok_help_1\n  press accept\ndialog edi_tag\n  press cancel\n");
  EXPECT_EQ(dlg_edi_tag(ins, 0, &r), RTERROR);
  used_all();
  // A blank tag is refused in every mode.
  r = rec(2);
  answers("dialog edi_tag\n  set atr1 \"\"\n  set atr2 \" \"\n  set atr1 \" \"\n  press accept\n"
          "dialog ok_help_1\n  press accept\ndialog edi_tag\n  press cancel\n");
  EXPECT_EQ(dlg_edi_tag(ins, 0, &r), RTERROR);
  used_all();
}

TEST_F(TagTest, ListedTagSplitsIntoItsParts) {
  pid_tags();
  tag_att_set.krm_mode = 1;
  ads_name other, ins;
  valve("FV", "102-A", other);
  valve("", "", ins);
  cmp_p r = rec(2);
  // FV-102-A is used on the line: only FV-101-A is offered.
  answers("dialog edi_tag\n  set tag_list 0\n  press accept\n");
  ASSERT_EQ(dlg_edi_tag(ins, 1, &r), RTNORM);
  used_all();
  EXPECT_EQ(att(ins, "TAG"), "FV");
  EXPECT_EQ(att(ins, "NUMBER"), "101-A");
  EXPECT_EQ(u8(r.tag), "FV-101-A");
  EXPECT_EQ(u8(r.tag_part[2]), "101-A");
  EXPECT_TRUE(printed("M89C:\\PRJ\\DBF_D\\PRJV.DBF"));
}

TEST_F(TagTest, WriteFlagRefusesAnUnchangedTag) {
  ads_name ins;
  valve("FV", "7", ins);
  cmp_p r = rec(1);
  zt_strcpy_s(r.tag, 101, ZT_T("FV"));
  zt_strcpy_s(r.tag_part[1], 101, ZT_T("FV"));
  answers("dialog edi_tag\n  press accept\ndialog ok_1\n  press accept\n");
  EXPECT_EQ(dlg_edi_tag(ins, 1, &r), RTERROR);
  used_all();
  // After placement (write flag 0) the same tag is written back.
  answers("dialog edi_tag\n  press accept\n");
  EXPECT_EQ(dlg_edi_tag(ins, 0, &r), RTNORM);
  used_all();
  EXPECT_EQ(att(ins, "TAG"), "FV");
  // Without a P&ID code the offer is skipped with the krm_link2 box.
  pid_tags();
  r.krm[0] = 0;
  answers("dialog ok_help_1\n  press accept\ndialog edi_tag\n  press cancel\n");
  EXPECT_EQ(dlg_edi_tag(ins, 0, &r), RTERROR);
  used_all();
}

}  // namespace

TEST_F(TagTest, TagsUsedOnTheLineFindTheCodeRowByItsKey) {
  // The code table keys its rows by the first characters of a code: the
  // six-character code VAL001 is the row VAL.
  tcod = dbft_free(tcod);
  tcod = mem_table("STD/COD.DBF", "field COD C 6\nfield KRM C 4\nrows\nPIP |\nVAL | V\n");
  ads_name other, ins;
  valve("FV", "102-A", other);
  valve("", "", ins);
  cmp_p r = rec(2);
  dbft* out = dbft_new();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(tags_used_on_line(&r, out, ins, 0), RTNORM);
  ASSERT_EQ(out->nrec, 1);
  zt_char v[64];
  ASSERT_EQ(dbft_goto(out, 1), RTNORM);
  ASSERT_EQ(dbft_field(ZT_T("KRM"), out, v), RTNORM);
  EXPECT_EQ(u8(v), "V");
  ASSERT_EQ(dbft_field(ZT_T("LINE"), out, v), RTNORM);
  EXPECT_EQ(u8(v), "10-W-001");
  dbft_free(out);
}
