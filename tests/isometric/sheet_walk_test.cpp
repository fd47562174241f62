// The route walk of a sheet and its cuts.
#include "iso_fixture.h"

namespace {

using namespace iso_test;

class SheetWalk : public iso_fixture {
 protected:
  // Pipes of 1000 and valves of 300 alternating along X, from a pipe to a
  // pipe: drawn 20 and 6 long.
  void run(int pipes) {
    symbols();
    double x = 0;
    for (int i = 0; i < pipes; i++) {
      hs.push_back(part("PIP", {{"BW", {x, 0, 0}}, {"BW", {x + 1000, 0, 0}}}));
      x += 1000;
      if (i + 1 == pipes) break;
      hs.push_back(part("VGA", {{"RF", {x, 0, 0}, {x + 5, 0, 0}, true}, {"RF", {x + 300, 0, 0}, {x + 295, 0, 0}, true}}));
      x += 300;
    }
    tables();
    route(hs[0]);
  }
  int cnt_of(const std::string& h, int sheet_no) {
    ads_name e;
    acdbHandEnt(zs(h).c_str(), e);
    for (list_cell* r = xref->head; r; r = r->cdr) {
      xref->curr = r;
      list_cell* a = dbf_field(ZT_T("EN_3D"), xref);
      if (a->resval.rlname[0] == e[0] && a->resval.rlname[1] == e[1] &&
          dbf_field(ZT_T("SHEET"), xref)->resval.rint == sheet_no)
        return dbf_field(ZT_T("CNT"), xref)->resval.rint;
    }
    return -999;
  }
  std::vector<std::string> hs;
};

TEST_F(SheetWalk, CutModeZeroDrawsOneSheetWhateverItsSize) {
  run(4);
  ASSERT_EQ(sheet(1, 30, 30), RTNORM) << host_transcript();
  EXPECT_EQ(more, 0);
  EXPECT_EQ(cont->cdr, nullptr);
  int rows = 0;
  for (list_cell* r = xref ? xref->head : nullptr; r; r = r->cdr) rows++;
  EXPECT_EQ(rows, 7);
}

TEST_F(SheetWalk, CutsWhereTheSheetOverflowsButNotAtTheLastTwo) {
  iso_def.frm_ct = 2;
  run(4);  // P1 V1 P2 V2 P3 V3 P4
  for (list_cell* r = tcmp->head; r; r = r->cdr) {
    tcmp->curr = r;
    ASSERT_EQ(row_put_text(tcmp, ZT_T("SP_1000"), ZT_T("1  ")), RTNORM);
  }
  // Sheet 1: P1 (-10..10), V1 at 10, P2 16..36 outgrows 45: the cut falls
  // at P2, a dashed stub of 5 with ISO_N 2; V1 starts the next sheet.
  ASSERT_EQ(sheet(1, 45, 45, 1), RTNORM) << host_transcript();
  ads_name e;
  sheet_ent(hs[2], e, 1);
  EXPECT_EQ(layer_of(e), "ISO_MTO_NO");
  EXPECT_EQ(short_item(e, "ISO_N"), 2);
  EXPECT_NEAR(dist(pt_of(e, "D1"), pt_of(e, "D2")), 5.0, 1e-6);
  EXPECT_EQ(cnt_of(hs[1], 1), 1);
  EXPECT_EQ(cnt_of(hs[2], 1), -1);
  // Components of spool 1 lie on its layer.
  sheet_ent(hs[0], e, 1);
  EXPECT_EQ(layer_of(e), "ISO_1");
  EXPECT_EQ(cnt_of(hs[0], 1), 0);
  EXPECT_EQ(cnt_of(hs[3], 1), -999);
  ASSERT_NE(cont->cdr, nullptr);
  // Sheet 2 starts with V1, dashed, with ISO_N 1; P3 outgrows (V1 0, P2
  // 6..26, V2 26, P3 32..52) and is cut with ISO_N 3.
  ASSERT_EQ(sheet(2, 45, 45, 1), RTNORM) << host_transcript();
  sheet_ent(hs[1], e, 2);
  EXPECT_EQ(short_item(e, "ISO_N"), 1);
  EXPECT_EQ(layer_of(e), "ISO_MTO_NO");
  sheet_ent(hs[4], e, 2);
  EXPECT_EQ(short_item(e, "ISO_N"), 3);
  // Sheet 3: V2, P3, V3, P4; P4 overflows but is the last: no cut.
  ASSERT_EQ(sheet(3, 45, 45, 1), RTNORM) << host_transcript();
  sheet_ent(hs[3], e, 3);
  EXPECT_EQ(short_item(e, "ISO_N"), 2);
  sheet_ent(hs[6], e, 3);
  EXPECT_TRUE(e[0] || e[1]);
  EXPECT_EQ(short_item(e, "ISO_N"), -999);
  EXPECT_EQ(cont->cdr, nullptr);
  // Each component with a spool is copied once onto SPOOL_ISO.
  std::map<std::string, int> copies;
  for (list_cell* r = spools->head; r; r = r->cdr) {
    spools->curr = r;
    list_cell* c = dbf_field(ZT_T("EN_ISO"), spools);
    EXPECT_EQ(layer_of(c->resval.rlname), "SPOOL_ISO");
    struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
    struct resbuf* d = acdbEntGetX(c->resval.rlname, apps);
    acutRelRb(apps);
    ads_point p;
    struct resbuf* it = xdata_find_item(d, ZT_T("LCC"), 1010);
    ASSERT_NE(it, nullptr);
    for (int k = 0; k < 3; k++) p[k] = it->resval.rpoint[k];
    copies[std::to_string((int)p[0])]++;
    acutRelRb(d);
  }
  EXPECT_EQ(copies.size(), 7u);
  for (const auto& [x, n] : copies) EXPECT_EQ(n, 1) << x;
}

}  // namespace

namespace {

using namespace iso_test;

class SheetBranches : public iso_fixture {};

TEST_F(SheetBranches, ATeeItsBranchTrimmedElbowsABentPipeAndAnOldPipe) {
  symbols();
  symbol("E45BW", {{0, 0, 0}, {3, 0, 0}});
  // The elbow half is the sample's ISO_E_BW.
  //   P1 - T1 - P2 (old, XLR9) - B1 (bent)
  //         |
  //         P3 - E1 (45, trimmed) - P4 - E2 (45, trimmed)
  std::string p1 = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}});
  std::string t1 = part("TEE", {{"BW", {1000, 0, 0}}, {"BW", {1200, 0, 0}}, {"BW", {1100, 200, 0}}});
  std::string p2 = part("PIP", {{"BW", {1200, 0, 0}}, {"BW", {2200, 0, 0}}}, 0, "XLR9");
  std::string b1 = part("BEN", {{"BW", {2200, 0, 0}}, {"BW", {3200, 1000, 0}}}, 0, "CLR9",
                        {{"PARAM", {{1040, "", {1570.8, 0, 0}}, {1040, "", {1000, 0, 0}}, {1040, "", {90, 0, 0}}}}});
  std::string p3 = part("PIP", {{"BW", {1100, 200, 0}}, {"BW", {1100, 1200, 0}}}, 90);
  const std::vector<group> trim = {{"TRIM_ANG", {{1040, "", {45, 0, 0}}}}};
  std::string e1 = part("E45", {{"BW", {1100, 1200, 0}}, {"BW", {1200, 1300, 0}}}, 90, "CLR9", trim);
  std::string p4 = part("PIP", {{"BW", {1200, 1300, 0}}, {"BW", {1900, 2000, 0}}}, 45);
  std::string e2 = part("E45", {{"BW", {1900, 2000, 0}}, {"BW", {2000, 2200, 0}}}, 45, "CLR9", trim);
  tables();
  route(p1);
  ASSERT_EQ(sheet(1), RTNORM) << host_transcript();
  struct row {
    std::string h, groups, layer, type;
  } rows[] = {
      {p1, "LCC(1000,1010) D1(1000,1010,1011) D2(1000,1010,1011)", "ISO", "LINE"},
      {t1, "LCC(1000,1010) D1(1000,1010,1011) D2(1000,1010,1011) D3(1000,1010,1011)", "ISO", "INSERT"},
      {p2, "LCC(1000,1010) D1(1000,1010,1011) D2(1000,1010,1011)", "ISO_NOE", "LINE"},
      {b1, "LCC(1000,1010) D1(1000,1010,1011) D2(1000,1010,1011) PARAM(1040,1040,1040)", "ISO", "ARC"},
      {p3, "LCC(1000,1010) D1(1000,1010,1011) D2(1000,1010,1011)", "ISO", "LINE"},
      {e1, "LCC(1000,1010) D1(1000,1010,1011) D2(1000,1010,1011) TRIM_ANG(1040)", "ISO", "INSERT"},
      {e2, "LCC(1000,1010) D1(1000,1010,1011) D2(1000,1010,1011) TRIM_ANG(1040)", "ISO", "INSERT"},
  };
  for (const row& r : rows) {
    ads_name e;
    sheet_ent(r.h, e);
    ASSERT_TRUE(e[0] || e[1]) << r.h;
    EXPECT_EQ(groups(e), r.groups) << r.h;
    EXPECT_EQ(layer_of(e), r.layer) << r.h;
    EXPECT_EQ(grp_text(e, 0), r.type) << r.h;
  }
  // Both elbows insert the one trimmed block made for 45 degrees.
  ads_name a, b;
  sheet_ent(e1, a);
  sheet_ent(e2, b);
  EXPECT_EQ(grp_text(a, 2), "E45BW_45.0");
  EXPECT_EQ(grp_text(b, 2), "E45BW_45.0");
  // The branch starts where the tee's third point lies on the sheet.
  ads_name t, p;
  sheet_ent(t1, t);
  sheet_ent(p3, p);
  EXPECT_LT(dist(pt_of(t, "D3"), pt_of(p, "D1")), 1e-6);
}

TEST_F(SheetBranches, ABentPipeWithoutItsRatioIsRefused) {
  std::string p1 = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}});
  part("BEN", {{"BW", {1000, 0, 0}}, {"BW", {2000, 1000, 0}}}, 0, "CLR9",
       {{"PARAM", {{1040, "", {1570.8, 0, 0}}, {1040, "", {0, 0, 0}}, {1040, "", {90, 0, 0}}}}});
  tables();
  route(p1);
  EXPECT_EQ(sheet(1), RTERROR);
  EXPECT_NE(host_transcript().find("M445 M923 BEN"), std::string::npos) << host_transcript();
}

}  // namespace

namespace {

using namespace iso_test;

class SheetCutsAtBranches : public iso_fixture {};

TEST_F(SheetCutsAtBranches, NoCutAtABranchPointTheNextComponentTakesIt) {
  iso_def.frm_ct = 2;
  symbols();
  //   P1 - V1 - T1 - P2 - V2 - P3 - V3 - P4
  //              |
  //              P5
  std::string p1 = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {100, 0, 0}}});
  std::string v1 = part("VGA", {{"RF", {100, 0, 0}, {105, 0, 0}, true}, {"RF", {400, 0, 0}, {395, 0, 0}, true}});
  std::string t1 = part("TEE", {{"RF", {400, 0, 0}}, {"BW", {600, 0, 0}}, {"BW", {500, 200, 0}}});
  std::string p2 = part("PIP", {{"BW", {600, 0, 0}}, {"BW", {1600, 0, 0}}});
  part("VGA", {{"RF", {1600, 0, 0}, {1605, 0, 0}, true}, {"RF", {1900, 0, 0}, {1895, 0, 0}, true}});
  part("PIP", {{"BW", {1900, 0, 0}}, {"BW", {2900, 0, 0}}});
  part("VGA", {{"RF", {2900, 0, 0}, {2905, 0, 0}, true}, {"RF", {3200, 0, 0}, {3195, 0, 0}, true}});
  part("PIP", {{"BW", {3200, 0, 0}}, {"BW", {4200, 0, 0}}});
  std::string p5 = part("PIP", {{"BW", {500, 200, 0}}, {"BW", {500, 1200, 0}}}, 90);
  symbol("TEEFLBW", {{0, 0, 0}, {4, 0, 0}, {2, 2, 0}});
  tables();
  route(p1);
  // P1 -5..5, V1 at 5, T1 at 11: the tee outgrows 15 but starts a branch;
  // P2 (15..35) takes the cut, and the tee starts the next sheet.
  ASSERT_EQ(sheet(1, 15, 1e6), RTNORM) << host_transcript();
  ads_name e;
  sheet_ent(t1, e);
  EXPECT_EQ(short_item(e, "ISO_N"), -999);
  EXPECT_EQ(layer_of(e), "ISO");
  sheet_ent(p2, e);
  EXPECT_EQ(short_item(e, "ISO_N"), 2);
  ASSERT_NE(cont->cdr, nullptr);
  EXPECT_EQ(host_db_handle(cont->cdr->car->resval.rlname), t1);
  // The branch queued at the tee is drawn on the same sheet after the cut.
  sheet_ent(p5, e);
  EXPECT_TRUE(e[0] || e[1]);
  (void)v1;
}

}  // namespace

namespace {

using namespace iso_test;

class SheetEdges : public iso_fixture {};

TEST_F(SheetEdges, AnOletOnAPipe) {
  symbol("OLTBW", {{0, 0, 0}, {0, 2, 0}});
  std::string p = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}});
  std::string o = part("OLT", {{"BW", {400, 0, 0}}, {"BW", {400, 150, 0}}}, 90);
  tables();
  route(p);
  ASSERT_EQ(sheet(1), RTNORM) << host_transcript();
  ads_name pe, oe;
  sheet_ent(p, pe);
  sheet_ent(o, oe);
  // The pipe's point on it is its D3; each of its two segments (400 and
  // 600) is mapped on its own, to 10 and 20: D3 lies a third along the
  // drawn pipe, and the olet starts there.
  EXPECT_EQ(groups(pe), "LCC(1000,1010) D1(1000,1010,1011) D2(1000,1010,1011) D3(1000,1010,1011)");
  p3 a = pt_of(pe, "D1"), b = pt_of(pe, "D2"), c = pt_of(pe, "D3");
  EXPECT_NEAR(dist(a, c) / dist(a, b), 1.0 / 3, 1e-6);
  EXPECT_LT(dist(c, pt_of(oe, "D1")), 1e-6);
}

TEST_F(SheetEdges, GapsShowBetweenSymbols) {
  symbols();
  // A valve whose first connection has a gap of 2 in the model: its sheet
  // point moves 3 (ISO_GAP) away from its face point. With ISO_EXT433 on,
  // the flange's gap of the row (GAP1) is written where its connection
  // has none.
  iso_def.ext433 = 1;
  std::string p = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}});
  std::string f = part("FLG", {{"RF", {1100, 0, 0}, {1105, 0, 0}, true}, {"BW", {1000, 0, 0}, {1000, 0, 0}, true}}, 180);
  std::string v =
      part("VGA", {{"RF", {1100, 0, 0}, {1095, 0, 0}, true, 2}, {"RF", {1400, 0, 0}, {1405, 0, 0}, true}});
  tables();
  row(f);
  ASSERT_EQ(row_put_real(tcmp, "GAP1_1040", 2.0), RTNORM);
  route(p);
  ASSERT_EQ(sheet(1), RTNORM) << host_transcript();
  ads_name fe, ve;
  sheet_ent(f, fe);
  sheet_ent(v, ve);
  const std::string face = "1000,1010,1011,1010,1011";
  EXPECT_EQ(groups(ve), "LCC(1000,1010) D1(" + face + ",1040) D2(" + face + ")");
  EXPECT_EQ(groups(fe), "LCC(1000,1010) D1(" + face + ",1040) D2(" + face + ")");
  // 1 (the symbol's face point inside) + 3 of the gap.
  EXPECT_NEAR(dist(pt_of(ve, "D1"), pt_of(ve, "D1", 1011, 2)), 4.0, 1e-6);
  EXPECT_NEAR(dist(pt_of(fe, "D1"), pt_of(fe, "D1", 1011, 2)), 3.5, 1e-6);
}

TEST_F(SheetEdges, AMirroredValveStillMeetsItsNeighbours) {
  symbols();
  // X scale -1: the symbol is drawn in the insert's system turned half round
  // about Y, and the connections meet all the same.
  std::string p = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}});
  std::string v = part("VGA", {{"RF", {1000, 0, 0}, {1005, 0, 0}, true}, {"RF", {1300, 0, 0}, {1295, 0, 0}, true}}, 0,
                       "CLR9", {}, -1);
  std::string q = part("PIP", {{"BW", {1300, 0, 0}}, {"BW", {2300, 0, 0}}});
  tables();
  route(p);
  ASSERT_EQ(sheet(1), RTNORM) << host_transcript();
  ads_name pe, ve, qe;
  sheet_ent(p, pe);
  sheet_ent(v, ve);
  sheet_ent(q, qe);
  EXPECT_LT(dist(pt_of(pe, "D2"), pt_of(ve, "D1")), 1e-6);
  EXPECT_LT(dist(pt_of(ve, "D2"), pt_of(qe, "D1")), 1e-6);
  // Turned round: the valve's second point lies on the other side of its
  // first than the drawing has it.
  EXPECT_LT(pt_of(ve, "D2")[0], pt_of(ve, "D1")[0]);
}

}  // namespace

namespace {

using namespace iso_test;

class SheetPolyline : public iso_fixture {};

TEST_F(SheetPolyline, APolylineComponentIsDrawnFromItsPolyline) {
  // A pipe swept along a polyline of two legs (its block holds the
  // polyline), between two straight pipes.
  zstr b = zs("PIP-PLINE1");
  const ads_point o = {0, 0, 0};
  struct resbuf* bl = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, b.c_str(), 8, ZT_T("0"), 10, o, 70, 0, 0);
  ASSERT_EQ(acdbEntMake(bl), RTNORM);
  acutRelRb(bl);
  const ads_point v1 = {0, 0, 0}, v2 = {500, 0, 0}, v3 = {500, 500, 0};
  struct resbuf* pl = acutBuildList(RTDXF0, ZT_T("LWPOLYLINE"), 8, ZT_T("VX_PLINE"), 90, 3, 70, 0, 10, v1, 10, v2, 10,
                                    v3, 0);
  ASSERT_EQ(acdbEntMake(pl), RTNORM) << host_transcript();
  acutRelRb(pl);
  struct resbuf* eb = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
  ASSERT_EQ(acdbEntMake(eb), RTNORM);
  acutRelRb(eb);
  std::string p1 = part("PIP", {{"BW", {-1000, 0, 0}}, {"BW", {0, 0, 0}}});
  std::string c = part("PIP", {{"BW", {0, 0, 0}, {1, 0, 0}, true}, {"BW", {500, 500, 0}, {500, 499, 0}, true}}, 0,
                       "CLR9", {{"PARAM", {{1040, "", {1000, 0, 0}}}}}, 1, "PIP-PLINE1");
  std::string p2 = part("PIP", {{"BW", {500, 500, 0}}, {"BW", {500, 1500, 0}}}, 90);
  tables();
  route(p1);
  ASSERT_EQ(sheet(1), RTNORM) << host_transcript();
  ads_name a, e, z;
  sheet_ent(p1, a);
  sheet_ent(c, e);
  sheet_ent(p2, z);
  EXPECT_EQ(grp_text(e, 2).rfind("PIP-PLINE-", 0), 0u) << grp_text(e, 2);
  // Its block: the polyline and the butt-weld symbol at each end, scaled
  // by 2 x (drawn / largest real length) = 2 x 10 / 1000: its ends 707 x
  // 0.02 apart.
  EXPECT_EQ(block_count(grp_text(e, 2)), 3);
  EXPECT_NEAR(dist(pt_of(e, "D1"), pt_of(e, "D2")), std::sqrt(2.0) * 500 * 0.02, 1e-6);
  EXPECT_LT(dist(pt_of(a, "D2"), pt_of(e, "D1")), 1e-6);
  EXPECT_LT(dist(pt_of(e, "D2"), pt_of(z, "D1")), 1e-6);
}

}  // namespace

namespace {

using namespace iso_test;

class SheetMore : public iso_fixture {};

TEST_F(SheetMore, AMissingSymbolIsAskedAboutAndCancelEndsTheSheet) {
  // With the messages flag the missing drawing is put to the user: OK
  // takes DUM_ISO, Cancel ends the sheet.
  for (const char* press : {"accept", "cancel"}) {
    SCOPED_TRACE(press);
    std::string p = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}});
    std::string v = part("VGA", {{"BW", {1000, 0, 0}, {1000, 0, 0}, true}, {"BW", {1300, 0, 0}, {1300, 0, 0}, true}});
    tables();
    route(p);
    std::string err;
    ASSERT_EQ(host_answers_load_text(std::string("dialog ok_can_hlp_1\n  press ") + press + "\n", "answers", &err), 0)
        << err;
    int rc = sheet(1, 1e6, 1e6, 0, 1);
    EXPECT_EQ(host_answers_left(), 0);
    EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 set t1=M23 " INST "\\ISO\\ISO_DIN\\VGABW.DWG")) << journal_text();
    ads_name e;
    sheet_ent(v, e);
    if (std::string(press) == "accept") {
      EXPECT_EQ(rc, RTNORM);
      EXPECT_EQ(grp_text(e, 2), "DUM_ISO");
    } else {
      EXPECT_EQ(rc, RTERROR);
      EXPECT_FALSE(e[0] || e[1]);
    }
    host_journal_clear();
    free_all();
    ads_name all;
    if (acedSSGet(ZT_T("_X"), nullptr, nullptr, nullptr, all) == RTNORM) {
      acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, all, RTSTR, ZT_T(""), RTNONE);
      acedSSFree(all);
    }
  }
}

TEST_F(SheetMore, TheTrimAngleOfAnElbowFromItsDataOrBlockName) {
  // The sample's elbow half ISO_E_BW makes the trimmed blocks.
  struct row {
    const char* block;
    double trim;  // TRIM_ANG of the insert, 0 for none
    double angle;
    const char* symbol;
  } rows[] = {
      {"ELB-150-30-BW", 0, 30, "ELBBW_30.0"},
      {"ELB$120.0-22.5-15080", 0, 22.5, "ELBBW_22.5"},
      {"ELB-150", 0, 0, "ELBBW"},
      {"ELB$120.0-15080PN16BWBW", 0, 0, "ELBBW"},
      {"ELB-150-30-BW", 60, 60, "ELBBW_60.0"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.block);
    std::vector<group> g;
    if (r.trim) g.push_back({"TRIM_ANG", {{1040, "", {r.trim, 0, 0}}}});
    std::string h = part("ELB", {{"BW", {0, 0, 0}}, {"BW", {100, 100, 0}}}, 0, "CLR9", g, 1, r.block);
    ads_name e;
    ASSERT_EQ(acdbHandEnt(zs(h).c_str(), e), RTNORM);
    iso_cmp_rec rec;
    iso_rec_init(&rec);
    zt_strcpy_s(rec.cod_key, 4, ZT_T("ELB"));
    zt_strcpy_s(rec.blk, ISO_BLK_CAP, ZT_T("ELBBW"));
    ASSERT_EQ(iso_elbow_trim_blk(e, zs(r.block).c_str(), &rec, ZT_T("BW")), RTNORM) << host_transcript();
    EXPECT_EQ(rec.trim_ang, r.angle);
    EXPECT_EQ(u8(rec.blk), r.symbol);
    // A trimmed block: the two halves, the first with both connections.
    if (r.angle != 0) {
      EXPECT_EQ(block_count(r.symbol), 2);
    }
  }
}

TEST_F(SheetMore, CutModeOneCutsAtTheMarkedComponent) {
  iso_def.frm_ct = 1;
  symbols();
  // P1 V1 P2 | P3 V2 P4, a sheet-cut mark (order "C") at the joint of P2
  // and P3: P3 carries the cut, P2 starts the second sheet.
  std::vector<std::string> hs;
  hs.push_back(part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}}));
  hs.push_back(part("VGA", {{"RF", {1000, 0, 0}, {1005, 0, 0}, true}, {"RF", {1300, 0, 0}, {1295, 0, 0}, true}}));
  hs.push_back(part("PIP", {{"BW", {1300, 0, 0}}, {"BW", {2300, 0, 0}}}));
  std::string mark = part("WEL", {{"BW", {2300, 0, 0}}});
  hs.push_back(part("PIP", {{"BW", {2300, 0, 0}}, {"BW", {3300, 0, 0}}}));
  hs.push_back(part("VGA", {{"RF", {3300, 0, 0}, {3305, 0, 0}, true}, {"RF", {3600, 0, 0}, {3595, 0, 0}, true}}));
  hs.push_back(part("PIP", {{"BW", {3600, 0, 0}}, {"BW", {4600, 0, 0}}}));
  tables();
  row(mark);
  ASSERT_EQ(row_put_text(tcmp, ZT_T("ORD_1000"), ZT_T("C")), RTNORM);
  route(hs[0]);
  ASSERT_EQ(sheet(1), RTNORM) << host_transcript();
  ads_name e;
  sheet_ent(hs[3], e, 1);
  EXPECT_EQ(short_item(e, "ISO_N"), 2);
  EXPECT_EQ(layer_of(e), "ISO_MTO_NO");
  sheet_ent(hs[4], e, 1);
  EXPECT_FALSE(e[0] || e[1]);
  ASSERT_NE(cont->cdr, nullptr);
  EXPECT_EQ(host_db_handle(cont->cdr->car->resval.rlname), hs[2]);
  ASSERT_EQ(sheet(2), RTNORM) << host_transcript();
  sheet_ent(hs[2], e, 2);
  EXPECT_EQ(short_item(e, "ISO_N"), 1);
  sheet_ent(hs[5], e, 2);
  EXPECT_TRUE(e[0] || e[1]);
  EXPECT_EQ(cont->cdr, nullptr);
}

}  // namespace

namespace {

using namespace iso_test;

class SheetLimits : public iso_fixture {};

TEST_F(SheetLimits, AMissingIsometricScriptIsShownAndEndsTheSheet) {
  std::error_code ec;
  std::filesystem::remove(dir / "KALMIRO" / "VORNEX-PIPING" / "ISO" / "ISO_DIN" / "VGA_ISO.PDL", ec);
  std::string p = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}});
  part("VGA", {{"RF", {1000, 0, 0}, {1005, 0, 0}, true}, {"RF", {1300, 0, 0}, {1295, 0, 0}, true}});
  tables("CLR9,XLR9", true);
  route(p);
  std::string err;
  ASSERT_EQ(host_answers_load_text("dialog ok_help_1\n  press accept\n", "answers", &err), 0) << err;
  EXPECT_EQ(sheet(1), RTERROR);
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=" INST "\\ISO\\ISO_DIN\\VGA_ISO.PDL")) << journal_text();
  EXPECT_NE(host_transcript().find("M445 M23 " INST "\\ISO\\ISO_DIN\\VGA_ISO.PDL"), std::string::npos);
}

TEST_F(SheetLimits, AHundredAndFirstConnectionPointIsRefused) {
  // A pipe with 101 welds on it: its connection points run to 103.
  symbol("WEL", {{0, 0, 0}});
  std::string p = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {10200, 0, 0}}});
  for (int i = 1; i <= 101; i++) part("WEL", {{"BW", {100.0 * i, 0, 0}}});
  tables();
  route(p);
  EXPECT_EQ(sheet(1), RTERROR);
  EXPECT_NE(host_transcript().find("\n**ERROR: max number of connection pts (100) exceded"), std::string::npos)
      << host_transcript();
}

TEST_F(SheetLimits, ASupportTakesTheStandardOfItsStructure) {
  // A support linked to a structure whose STRREF is ABC: the code string
  // on its sheet entity carries ABC as its standard.
  ads_name str;
  line("SUPPORT_STR", {0, 0, 500}, {0, 0, 0}, str);
  xdata(str, {{"STRREF", {{1000, "ABC", {}}}}});
  std::string s = part("SHO", {{"BW", {0, 0, 0}}}, 0, "CLR9", {{"STRSUP", {{1000, handle_of(str), {}}}}});
  symbol("SHO", {{0, 0, 0}});
  part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}});
  tables();
  row(s);
  ads_name e3, ins;
  ASSERT_EQ(acdbHandEnt(zs(s).c_str(), e3), RTNORM);
  list_cell* lp = cmp_cnpt_list(tcmp, 1011, 0, 0, 0, 1, nullptr, 0, 0, 0);
  ASSERT_NE(lp, nullptr);
  insert("ISO", "SHO", {0, 0, 0}, ins);
  iso_cmp_rec rec;
  iso_rec_init(&rec);
  zt_strcpy_s(rec.ord, 2, ZT_T("S"));
  zt_strcpy_s(rec.cls, ISO_CLS_CAP, ZT_T("SOP   "));
  zt_strcpy_s(rec.blk, ISO_BLK_CAP, ZT_T("SHO"));
  rec.ncp = 1;
  rec.ent[0] = ins[0], rec.ent[1] = ins[1];
  ASSERT_EQ(iso_xdata_copy(tcmp, lp, nullptr, e3, &rec, 0, 0, nullptr), RTNORM) << host_transcript();
  list_free(lp);
  zt_char lcc_text[200];
  ASSERT_EQ(xdata_get(ins, app_zt, ZT_T("LCC"), 1000, lcc_text, 200), RTNORM);
  cmp_p c{};
  cmp_init(&c);
  lcc_unpack(lcc_text, &c);
  std::string std_field = u8(c.std);
  EXPECT_EQ(std_field.substr(0, 3), "ABC");
  EXPECT_EQ(groups(ins), "LCC(1000,1010) D1(1000,1010,1011)");
}

}  // namespace

namespace {

using namespace iso_test;

class SheetTags : public iso_fixture {};

TEST_F(SheetTags, ATaggedValveCarriesItsTag) {
  symbols();
  std::string p = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}});
  // The valve's insert with the attributes TAG and NUMBER (the sample's
  // two-part tag, joined by "-").
  block("CMP");
  const ads_point at = {1000, 0, 0};
  struct resbuf* head = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("CLR9"), 2, ZT_T("CMP"), 10, at, 66, 1, 0);
  ASSERT_EQ(acdbEntMake(head), RTNORM);
  acutRelRb(head);
  for (auto [t, v] : {std::pair{"TAG", "V-101"}, std::pair{"NUMBER", "7"}}) {
    struct resbuf* l = acutBuildList(RTDXF0, ZT_T("ATTRIB"), 8, ZT_T("CLR9"), 10, at, 40, 1.0, 1, zs(v).c_str(), 2,
                                     zs(t).c_str(), 70, 0, 0);
    ASSERT_EQ(acdbEntMake(l), RTNORM);
    acutRelRb(l);
  }
  struct resbuf* end = acutBuildList(RTDXF0, ZT_T("SEQEND"), 0);
  ASSERT_EQ(acdbEntMake(end), RTNORM);
  acutRelRb(end);
  ads_name v;
  ASSERT_EQ(acdbEntLast(v), RTNORM);
  xdata(v, {{"LCC", {{1000, lcc("VGA"), {}}}},
            {"D1", {{1000, dn("150", "RF", "B1A"), {}}, {1011, "", {1000, 0, 0}}, {1011, "", {1005, 0, 0}}}},
            {"D2", {{1000, dn("150", "RF", "B1A"), {}}, {1011, "", {1300, 0, 0}}, {1011, "", {1295, 0, 0}}}}});
  tables();
  route(p);
  ASSERT_EQ(sheet(1), RTNORM) << host_transcript();
  ads_name e;
  sheet_ent(handle_of(v), e);
  const std::string face = "1000,1010,1011,1010,1011";
  EXPECT_EQ(groups(e), "LCC(1000,1010) D1(" + face + ") D2(" + face + ") TAG(1000)");
  zt_char tag[120];
  ASSERT_EQ(xdata_get(e, app_zt, ZT_T("TAG"), 1000, tag, 120), RTNORM);
  std::string t = u8(tag);
  EXPECT_EQ(t.substr(0, 7), "V-101-7");
}

}  // namespace

namespace {

using namespace iso_test;

class SymbolErrors : public iso_fixture {
 protected:
  // A symbol block whose first entity carries the groups as given: each
  // group its name and items of code 1000 ("X") or 1010 (points).
  void raw_symbol(const std::string& name, const std::vector<std::vector<int>>& groups) {
    remove_symbol(name);
    zstr n = zs(name);
    const ads_point o = {0, 0, 0}, a = {0, 0, 0}, b = {1, 0, 0};
    struct resbuf* bl = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, n.c_str(), 8, ZT_T("0"), 10, o, 70, 0, 0);
    ASSERT_EQ(acdbEntMake(bl), RTNORM);
    acutRelRb(bl);
    list_cell* spec = build_list(1001, app_zt, 0);
    for (size_t i = 0; i < groups.size(); i++) {
      list_cell* items = build_list(1000, zs("D" + std::to_string(i + 1)).c_str(), 0);
      for (int code : groups[i])
        items = list_concat(code == 1010 ? build_list(1010, o, 0) : build_list(1000, ZT_T("X"), 0), items);
      spec = list_append_sub(items, spec);
    }
    struct resbuf* l = acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("0"), 10, a, 11, b, 0);
    struct resbuf* tail = l;
    while (tail->rbnext) tail = tail->rbnext;
    tail->rbnext = xdata_spec_rb(spec);
    list_free(spec);
    ASSERT_EQ(acdbEntMake(l), RTNORM) << host_transcript();
    acutRelRb(l);
    struct resbuf* e = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
    ASSERT_EQ(acdbEntMake(e), RTNORM);
    acutRelRb(e);
    ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_WBLOCK"), RTSTR, zs(win_iso(name)).c_str(), RTSTR, n.c_str(), RTNONE), RTNORM);
  }
};

TEST_F(SymbolErrors, TheValveSymbolsConnectionDataMustBeComplete) {
  struct row {
    const char* what;
    std::vector<std::vector<int>> groups;
    const char* printed;
  } rows[] = {
      {"first item of D1 not a point", {{1000, 1010, 1010}, {1010, 1010}}, "\nM445 M226VGAFL"},
      {"face point missing", {{1010}, {1010, 1010}}, "\nM445 M226VGAFL\nM211"},
      {"D2 missing", {{1010, 1010}}, "\nM445 M226 VGAFL"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    raw_symbol("VGAFL", r.groups);
    std::string p = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}});
    part("VGA", {{"RF", {1000, 0, 0}, {1005, 0, 0}, true}, {"RF", {1300, 0, 0}, {1295, 0, 0}, true}});
    tables();
    route(p);
    host_transcript_clear();
    EXPECT_EQ(sheet(1), RTERROR);
    EXPECT_NE(host_transcript().find(r.printed), std::string::npos) << host_transcript();
    free_all();
    ads_name all;
    if (acedSSGet(ZT_T("_X"), nullptr, nullptr, nullptr, all) == RTNORM) {
      acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, all, RTSTR, ZT_T(""), RTNONE);
      acedSSFree(all);
    }
    acedCommandS(RTSTR, ZT_T("_-PURGE"), RTSTR, ZT_T("_BLOCKS"), RTSTR, ZT_T("*"), RTSTR, ZT_T("_NO"), RTNONE);
  }
}

TEST_F(SymbolErrors, AnElbowWithFacePointsIsDrawnUntrimmed) {
  // FACE set on the elbow's row: a warning, and the plain symbol (here one
  // with face pairs).
  symbol("ELBBW", {{3, 0, 0}, {0, 3, 0}}, {{2, 0, 0}, {0, 2, 0}});
  std::string p = part("PIP", {{"BW", {0, 0, 0}}, {"BW", {1000, 0, 0}}});
  std::string e = part("ELB", {{"BW", {1000, 0, 0}}, {"BW", {1100, 100, 0}}}, 0, "CLR9",
                       {{"TRIM_ANG", {{1040, "", {45, 0, 0}}}}});
  tables();
  row(e);
  ASSERT_EQ(row_put_short(tcmp, ZT_T("FACE_1070"), 1), RTNORM);
  // The row's FACE also asks the connection list for face points: the
  // elbow's connections have none, so they are its points again.
  for (list_cell* el = list; el; el = el->cdr)
    for (list_cell* c = el->car->cdr; c; c = c->cdr)
      if (c->car && !c->car->cdr) c->car->cdr = build_list(RT3DPOINT, c->resval.rpoint, 0);
  route(p);
  ASSERT_EQ(sheet(1), RTNORM) << host_transcript();
  EXPECT_NE(host_transcript().find("M447 M150 ELB"), std::string::npos) << host_transcript();
  ads_name s;
  sheet_ent(e, s);
  EXPECT_EQ(grp_text(s, 2), "ELBBW");
}

}  // namespace
