// The anchor's current-line defaults: what reading them accepts, reports
// and refuses, and writing them back.
#include "entry/anchor.h"

#include "cadkit/att.h"
#include "sample_fixture.h"

using namespace sample;

namespace {

class anchor : public sample_test {
 protected:
  void SetUp() override {
    sample_test::SetUp();
    open(AREA100);
    zt_ini();
    ASSERT_NE(rec(), nullptr);
    ASSERT_EQ(rec()->line_ok, 1) << host_transcript();
    host_transcript_clear();
    host_journal_clear();
  }
  // The anchor's attributes as the sample drawing holds them, with some
  // values changed.
  void anchor_values(const std::vector<std::pair<const char*, const char*>>& changes) {
    const std::pair<const char*, const char*> sample_values[] = {
        {"LINE", "24001-CW-150-B1A"}, {"PCLA", "B1A"}, {"ICLA", ""}, {"D1", "150"},
        {"GAS", "  2.00  0.00"},      {"PA", "L"},     {"LRR", "C"}};
    for (const auto& v : sample_values) {
      const char* value = v.second;
      for (const auto& c : changes)
        if (std::string(c.first) == v.first) value = c.second;
      ASSERT_EQ(att_set(rec()->anchor, zs(v.first).c_str(), zs(value).c_str(), 0), RTNORM) << v.first;
    }
  }
};

TEST_F(anchor, reading_checks_the_current_line_and_reports_what_it_refuses) {
  struct read_case {
    std::vector<std::pair<const char*, const char*>> changes;
    int rc;
    std::string printed;  // a line the read prints ("" : nothing)
  };
  const std::string err = msg(445);
  const read_case cases[] = {
      // The sample anchor, and the line of the return.
      {{}, RTNORM, ""},
      {{{"LINE", "24002-CR-150-B1A"}}, RTNORM, ""},
      // A line the drawing does not define; a blank line is refused quietly.
      {{{"LINE", "24099-CW-150-B1A"}}, RTERROR, "\n" + msg(221) + " 24099-CW-150-B1A"},
      {{{"LINE", "   "}}, RTERROR, ""},
      // A class without rows in the specification.
      {{{"PCLA", "Z9Z"}}, RTERROR, "\n" + msg(220) + " Z9Z      "},
      // Insulation classes: blank is no insulation, an unknown one is refused.
      {{{"ICLA", "H50"}}, RTNORM, ""},
      {{{"ICLA", "Z99"}}, RTERROR, "\n" + msg(90) + " Z99"},
      // A diameter lines cannot have (DN 32) is reported and kept.
      {{{"D1", "32"}}, RTNORM, "\n" + msg(84) + " " + msg(219)},
      // Placement letters other than A and L are reported and kept.
      {{{"PA", "A"}}, RTNORM, ""},
      {{{"PA", "X"}}, RTNORM, "\n" + err + " " + msg(117) + "=X != L A"},
      // Route references: one of C T B F R, lower case too; nothing longer.
      {{{"LRR", "t"}}, RTNORM, ""},
      {{{"LRR", "TB"}}, RTERROR, "\n" + err + " " + msg(264) + "=TB != C T B F R"},
      {{{"LRR", "X"}}, RTERROR, "\n" + err + " " + msg(264) + "=X != C T B F R"},
      // A gasket thickness below TO_DIM (0.5) is refused; blank takes GAS_FL.
      {{{"GAS", "  0.00  0.00"}}, RTERROR, "\n" + msg(340) + "\n" + msg(341) + "   0"},
      {{{"GAS", "        1.50"}}, RTNORM, ""},
  };
  for (const read_case& c : cases) {
    SCOPED_TRACE(c.changes.empty() ? "sample" : std::string(c.changes[0].first) + "=" + c.changes[0].second);
    anchor_values(c.changes);
    host_transcript_clear();
    if (c.rc == RTERROR && c.printed.find(msg(220)) != std::string::npos) answers("dialog ok_1\n  press accept\n");
    EXPECT_EQ(zt_ap_read(), c.rc) << host_transcript();
    EXPECT_EQ(rec()->line_ok, c.rc == RTNORM ? 1 : 0);
    if (!c.printed.empty()) {
      EXPECT_TRUE(printed(c.printed)) << host_transcript();
    } else {
      EXPECT_EQ(host_transcript().find(err), std::string::npos) << host_transcript();
    }
    if (c.rc == RTERROR) {
      // Nothing of a refused anchor is kept.
      EXPECT_EQ(u8(rec()->line_ap.line), "");
      EXPECT_EQ(u8(rec()->line_ap.lylr), "");
    }
  }
  // The values as read: LRR upper-cased, the blank thickness from GAS_FL.
  anchor_values({{"LRR", "t"}, {"GAS", "        1.50"}, {"LINE", "24002-CR-150-B1A"}});
  ASSERT_EQ(zt_ap_read(), RTNORM);
  EXPECT_EQ(u8(rec()->line_ap.lr_ref), "T");
  EXPECT_EQ(rec()->line_ap.gas_fl, 2.0);
  EXPECT_EQ(rec()->line_ap.gap_bw, 1.5);
  EXPECT_EQ(u8(rec()->line_ap.lylr), "LR2");
  EXPECT_EQ(u8(rec()->line_ap.lycm), "CLR2");
}

TEST_F(anchor, a_missing_attribute_is_reported_with_the_block) {
  // The record pointed at an insert without attributes (a line definition).
  ads_name a = {rec()->anchor[0], rec()->anchor[1]};
  rec()->l_lin->curr = rec()->l_lin->head;
  list_cell* ent = dbf_field(ZT_T("-1"), rec()->l_lin);
  ASSERT_NE(ent, nullptr);
  rec()->anchor[0] = ent->resval.rlname[0];
  rec()->anchor[1] = ent->resval.rlname[1];
  EXPECT_EQ(zt_ap_read(), RTERROR);
  EXPECT_TRUE(printed("\n" + msg(219) + " block: ZT_AP")) << host_transcript();
  EXPECT_EQ(rec()->line_ok, 0);
  rec()->anchor[0] = a[0];
  rec()->anchor[1] = a[1];
}

TEST_F(anchor, writing_then_reading_gives_the_same_defaults) {
  const struct {
    double gas, gap;
  } numbers[] = {{2.0, 0.0}, {3.5, 1.25}, {0.5, 0.05}, {12.75, 99.99}, {-1.5, 2.0}};
  for (const auto& n : numbers) {
    SCOPED_TRACE(std::to_string(n.gas) + " " + std::to_string(n.gap));
    line_ap_rec& l = rec()->line_ap;
    zt_strcpy_s(l.line, 40, ZT_T("24002-CR-150-B1A                   "));
    zt_strcpy_s(l.pcla, 12, ZT_T("S2K      "));
    zt_strcpy_s(l.icla, 7, ZT_T("H50   "));
    zt_strcpy_s(l.d1, 7, ZT_T("100   "));
    zt_strcpy_s(l.pa, 5, ZT_T("A"));
    zt_strcpy_s(l.lr_ref, 5, ZT_T("B"));
    l.gas_fl = n.gas;
    l.gap_bw = n.gap;
    line_ap_rec written = l;
    ASSERT_EQ(zt_ap_write(), RTNORM);
    zt_char v[64];
    ASSERT_EQ(att_get(rec()->anchor, ZT_T("GAS"), v, 64, 0), RTNORM);
    EXPECT_EQ(zt_strlen(v), 12u);
    ASSERT_EQ(zt_ap_read(), RTNORM) << host_transcript();
    const line_ap_rec& r = rec()->line_ap;
    EXPECT_EQ(u8(r.line), u8(written.line));
    EXPECT_EQ(u8(r.pcla), u8(written.pcla));
    EXPECT_EQ(u8(r.icla), u8(written.icla));
    EXPECT_EQ(u8(r.d1), u8(written.d1));
    EXPECT_EQ(r.gas_fl, written.gas_fl);
    EXPECT_EQ(r.gap_bw, written.gap_bw);
    EXPECT_EQ(u8(r.pa), u8(written.pa));
    EXPECT_EQ(u8(r.lr_ref), u8(written.lr_ref));
    EXPECT_EQ(u8(r.lylr), "LR2");
    // The class of the anchor is now the one loaded in the drawing.
    EXPECT_EQ(u8(rec()->pcla_load), "S2K      ");
  }
}

TEST_F(anchor, an_anchor_that_cannot_be_written_is_reported_in_a_box) {
  // The record points at a line definition: it has no attributes to set.
  ads_name a = {rec()->anchor[0], rec()->anchor[1]};
  rec()->l_lin->curr = rec()->l_lin->head;
  list_cell* ent = dbf_field(ZT_T("-1"), rec()->l_lin);
  ASSERT_NE(ent, nullptr);
  rec()->anchor[0] = ent->resval.rlname[0];
  rec()->anchor[1] = ent->resval.rlname[1];
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(zt_ap_write(), RTERROR);
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + msg(215))) << journal_text();
  rec()->anchor[0] = a[0];
  rec()->anchor[1] = a[1];
}

}  // namespace
