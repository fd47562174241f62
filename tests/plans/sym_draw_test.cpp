// The symbolic engine's drawing: the walk of a view over attached drawings,
// unchanged copies with their link data, script symbols and their blocks,
// end symbols, the symbol drawings' check and local block copies.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "catalogue/pdl/pdl_ctx.h"
#include "cadkit/ent.h"
#include "cadkit/xdata.h"
#include "checks/luv_load.h"
#include "host/cmd.h"
#include "host/ss.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "sym_fixture.h"

using namespace sym_test_ns;

namespace {

class sym_draw_test : public sym_fixture {
 protected:
  dbft* txref = nullptr;
  dbft* tequ = nullptr;
  dbft* tsym = nullptr;
  const ads_point down = {0, 0, 1};
  void SetUp() override {
    sym_fixture::SetUp();
    txref = dbft_new();
    tequ = dbft_new();
    tsym = dbft_new();
    ASSERT_EQ(dbft_define(txref, ZT_T("NAME"), ZT_T("")), RTNORM);
    ASSERT_EQ(dbft_define(tequ, ZT_T("NAME"), ZT_T("LY"), ZT_T("XREF"), ZT_T("")), RTNORM);
  }
  void TearDown() override {
    dbft_free(txref);
    dbft_free(tequ);
    dbft_free(tsym);
    sym_fixture::TearDown();
  }
  void xref_row(const char* name) {
    ASSERT_EQ(dbft_append_blank(txref), RTNORM);
    ASSERT_EQ(dbft_replace(ZT_T("NAME"), zs(name).c_str(), txref), RTNORM);
  }
  std::string p2d() const { return (dir / "KALMIRO" / "VORNEX-PIPING" / "P2D" / "P2D_DIN").string(); }
  static int journal_count(const std::string& kind, const std::string& begin) {
    int n = 0;
    for (const std::string& l : host_journal_of(kind)) n += l.rfind(begin, 0) == 0;
    return n;
  }
};

// Only drawings attached at the origin (within TO_DIM) are walked.
TEST_F(sym_draw_test, an_attached_drawing_off_the_origin_is_refused) {
  for (auto [name, z] : {std::pair{"M1", gen_def.to_dim}, {"M2", gen_def.to_dim + 0.001}}) {
    model(name, [&] {
      ads_name e;
      line("CLR1", {10, 10, 5}, {20, 10, 5}, e);
    }, {0, 0, z});
    xref_row(name);
  }
  host_journal_clear();
  answers(ok("ok_help_1"));
  EXPECT_EQ(sym_extract_view(txref, apps, down, &v, tequ, tsym), RTNORM) << host_transcript();
  used_all();
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M445 M240: M2|M976}"});
  EXPECT_EQ(on_layer("V1PL_P1"), 1);
}

// Unchanged copies: a component of order 9 with its void insert (mode 1),
// equipment without data (mode 2), a solid and a plain line without any.
TEST_F(sym_draw_test, copies_and_their_link_data) {
  model("M1", [&] {
    ads_name e;
    component("CLR1", "WEL", {10, 10, 5}, {{dn("80", "BW", "B1A"), {10, 10, 5}}}, e, "WELD");
    line("EE1", {30, 10, 5}, {40, 10, 5}, e);
    const ads_point c = {50, 50, 50};
    box_center(c, 10, 10, 10);
    ent_last(e);
    ent_set_layer(e, ZT_T("CLR1"));
    line("CLR1", {60, 10, 5}, {70, 10, 5}, e);
  });
  xref_row("M1");
  // The component insert has no group 70, and its copy is made all the same.
  ads_name weld = {ents_of("M1")[0][0], ents_of("M1")[0][1]};
  struct resbuf* wd = acdbEntGet(weld);
  EXPECT_EQ(rb_find(70, wd), nullptr);
  acutRelRb(wd);
  ASSERT_EQ(dbft_append_blank(tequ), RTNORM);
  dbft_replace(ZT_T("NAME"), ZT_T("T-100"), tequ);
  dbft_replace(ZT_T("LY"), ZT_T("M1|EE1"), tequ);
  ASSERT_EQ(sym_extract_view(txref, apps, down, &v, tequ, tsym), RTNORM) << host_transcript();
  std::vector<std::array<intptr_t, 2>> voids;
  for (const auto& id : select(2, u8(gen_def.void_3d))) {
    ads_name e = {id[0], id[1]};
    if (grp_text(e, 8).rfind("V1PL_", 0) == 0) voids.push_back(id);
  }
  ASSERT_EQ(voids.size(), 2u) << host_transcript();
  std::map<std::string, std::vector<std::string>> by_layer;
  for (const auto& id : voids) {
    ads_name e = {id[0], id[1]};
    by_layer[grp_text(e, 8)] = groups_of(e);
  }
  EXPECT_EQ(by_layer["V1PL_P1"], (std::vector<std::string>{"LCC", "D1", "H3D", "XREF", "VIEW"}));
  EXPECT_EQ(by_layer["V1PL_E"], (std::vector<std::string>{"NAME", "H3D", "XREF", "VIEW"}));
  // Every copy points to its void insert; the solid and the plain line to none.
  std::map<std::string, std::string> h_by_type;
  for (const auto& id : select(8, "V1PL_P1")) {
    ads_name e = {id[0], id[1]};
    std::string t = grp_text(e, 0);
    if (t == "INSERT" && grp_text(e, 2) == u8(gen_def.void_3d)) continue;
    h_by_type[t + (t == "INSERT" ? "|" + grp_text(e, 2) : "")] = h_of(e);
  }
  ads_name vp = {0, 0}, ve = {0, 0};
  for (const auto& id : voids) {
    ads_name e = {id[0], id[1]};
    if (grp_text(e, 8) == "V1PL_P1") vp[0] = id[0], vp[1] = id[1];
    else ve[0] = id[0], ve[1] = id[1];
  }
  EXPECT_EQ(h_by_type["INSERT|WELD"], handle_of(vp)) << "the block copied as WELD";
  EXPECT_EQ(h_by_type["3DSOLID"], "");
  EXPECT_EQ(h_by_type["LINE"], "");
  auto eq = select(8, "V1PL_E");
  ASSERT_EQ(eq.size(), 2u);
  for (const auto& id : eq) {
    ads_name e = {id[0], id[1]};
    if (grp_text(e, 0) == "LINE") {
      EXPECT_EQ(h_of(e), handle_of(ve));
    }
  }
}

// Mode 1 with the attribute list: TAG after VIEW; "H" on every entity of
// the set; an entity without link data gets nothing.
TEST_F(sym_draw_test, link_data_of_a_set) {
  xref_ctx x;
  ASSERT_EQ(xref_ctx_make(ZT_T("M1"), &x), RTNORM);
  ads_name a, b, ss = {0, 0};
  line("0", {0, 0, 0}, {1, 0, 0}, a);
  line("0", {0, 1, 0}, {1, 1, 0}, b);
  ss_add_ent(a, ss);
  ss_add_ent(b, ss);
  obj_par o{};
  obj_par_reset(&o, &v);
  zt_strcpy_s(o.handle, PROF_H_CAP, ZT_T("4F"));
  o.xd = rb_new();
  o.xd->restype = -3;
  o.xd->rbnext = acutBuildList(1001, app_zt, 1002, ZT_T("{"), 1000, ZT_T("LCC"), 1000, ZT_T("X"), 1002, ZT_T("}"), 0);
  const size_t before = select(2, u8(gen_def.void_3d)).size();
  list_cell* att = list_append_sub(build_list(RTSTR, ZT_T("TAG"), RTSTR, ZT_T("V-1"), 0), nullptr);
  ASSERT_EQ(sym_xdata_put(&o, ss, ZT_T("OUT"), ZT_T("V1"), &x, 1, 1, att), RTNORM) << host_transcript();
  EXPECT_EQ(o.xd, nullptr) << "taken over";
  auto voids = select(8, "OUT");
  ASSERT_EQ(voids.size(), 1u);
  ads_name vi = {voids[0][0], voids[0][1]};
  EXPECT_EQ(grp_text(vi, 8), "OUT");
  EXPECT_EQ(groups_of(vi), (std::vector<std::string>{"LCC", "H3D", "XREF", "VIEW", "TAG"}));
  struct resbuf* d = acdbEntGetX(vi, apps);
  EXPECT_EQ(u8(xdata_find_item_n(d, ZT_T("TAG"), 1000, 2)->resval.rstring), "V-1");
  acutRelRb(d);
  EXPECT_EQ(h_of(a), handle_of(vi));
  EXPECT_EQ(h_of(b), handle_of(vi));
  o.no_data = 1;
  ads_name c, one = {0, 0};
  line("0", {0, 2, 0}, {1, 2, 0}, c);
  ss_add_ent(c, one);
  EXPECT_EQ(sym_xdata_put(&o, one, ZT_T("OUT"), ZT_T("V1"), &x, 1, 0, nullptr), RTNORM);
  EXPECT_EQ(select(2, u8(gen_def.void_3d)).size(), before + 1);
  EXPECT_EQ(h_of(c), "");
  list_free(att);
  acedSSFree(ss);
  acedSSFree(one);
  obj_par_reset(&o, &v);
}

// The symbol block's name and its section keys.
TEST_F(sym_draw_test, symbol_block_names) {
  struct c {
    const char* rest;
    short small;
    const char* cls;
    double p1;
    const char* letter;
    int opaque;
    const char* block;
    const char* key;
  };
  const c cases[] = {
      {"ABC", 0, "VALVE ", 0, "Z", 0, "ABCZT", "VIEW_ZT"},
      {"ABC", 0, "VALVE ", 0, "Z", 1, "ABCZH", "VIEW_ZH"},
      {"P1", 1, "PIPE  ", 1250.4, "X", 0, "P112504X1", "VIEW_X1"},
      {"ABC", 1, "VALVE ", 99, "A", 1, "ABCA1", "VIEW_A1"},
  };
  for (const c& k : cases) {
    obj_par o{};
    cmp_p cp{};
    zt_strcpy_s(o.block_rest, PROF_NAME_CAP, zs(k.rest).c_str());
    o.small = k.small;
    zt_strcpy_s(cp.cls, 8, zs(k.cls).c_str());
    cp.param[1] = k.p1;
    zt_char block[SYM_NAME_CAP], start[101], stop[101];
    ASSERT_EQ(script_sym_names(&o, &cp, zs(k.letter).c_str(), k.opaque, block, start, stop), RTNORM);
    EXPECT_EQ(u8(block), k.block);
    EXPECT_EQ(u8(start), k.key);
    EXPECT_EQ(u8(stop), "VIEW_");
  }
}

// A valve drawn from its script: the block is built once and reused, built
// again in test mode; seen obliquely, or without its section, the valve
// falls back to its primitives.
TEST_F(sym_draw_test, script_symbols) {
  std::ofstream(p2d() + "/RED_2D.PDL") << "RED reducer\nVIEW_XT\nPT11=0,0,0\nS1=R1\nCIRCLE PT11 S1\nVIEW_END\n";
  model("M1", [&] {
    ads_name e;
    auto fc = [&](const p3& at, const p3& face) { return conn{dn("80", "RF", "B1A"), at, true, face}; };
    component("CLR1", "VGA", {100, 100, 0}, {fc({100, 100, 0}, {110, 100, 0}), fc({330, 100, 0}, {320, 100, 0})}, e);
    component("CLR1", "VGA", {400, 100, 0}, {fc({400, 100, 0}, {410, 100, 0}), fc({630, 100, 0}, {620, 100, 0})}, e);
    component("CLR1", "RCO", {100, 400, 0}, {conn{dn("80", "BW", "B1A"), {100, 400, 0}}, conn{dn("50", "BW", "B1A"), {200, 400, 0}}}, e);
    // A valve tilted out of the plan and turned, seen obliquely from above.
    component("CLR1", "VGA", {0, 0, 0}, {fc({0, 0, 0}, {10, 0, 0}), fc({230, 0, 0}, {220, 0, 0})}, e);
    struct resbuf* d = acdbEntGet(e);
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == 210) r->resval.rpoint[0] = 0.6, r->resval.rpoint[2] = 0.8;
      else if (r->restype == 50) r->resval.rreal = 0.7853981633974483;
    acdbEntMod(d);
    acutRelRb(d);
  });
  xref_row("M1");
  v.pip_sym = 1;
  v.pip_d1 = 50;
  ASSERT_EQ(sym_extract_view(txref, apps, down, &v, tequ, tsym), RTNORM) << host_transcript();
  // One block for both valves, from one reading of the script.
  EXPECT_EQ(journal_count("cmd", "_-BLOCK CMPNXT 0,0,0"), 1) << journal_text();
  EXPECT_EQ(select(2, "CMPNXT").size(), 2u);
  // The reducer's script has no plan section, the turned valve no oblique
  // symbol: both go to their primitives.
  struct resbuf* bl = acdbTblSearch(ZT_T("BLOCK"), ZT_T("CMPAT"), 0);
  EXPECT_EQ(bl, nullptr);
  acutRelRb(bl);
  EXPECT_EQ(journal_count("cmd", "_LINE 0,0,0 10,0,0 \"\""), 2) << "the reducer's and the turned valve's line";
  // Test mode: the block is redefined.
  host_journal_clear();
  test_mode = 1;
  ASSERT_EQ(sym_extract_view(txref, apps, down, &v, tequ, tsym), RTNORM) << host_transcript();
  test_mode = 0;
  EXPECT_EQ(journal_count("cmd", "_-BLOCK CMPNXT _Y 0,0,0"), 2) << journal_text();
  EXPECT_NE(host_transcript().find("\nstart_key=VIEW_NXT"), std::string::npos);
}

// End symbols at the ends of a one-line symbol: none where the end points
// along the view direction; a flange without a FLGD row gets twice its
// radius.
TEST_F(sym_draw_test, end_symbols) {
  ASSERT_EQ(sym_dwg_check(tsym), RTNORM) << host_transcript();
  cmp_p c{};
  cmp_init(&c);
  c.ncp = 2;
  for (int i = 1; i <= 2; i++) {
    zt_strcpy_s(c.diam[i], 20, ZT_T("999"));
    zt_strcpy_s(c.end[i], 6, ZT_T("RF"));
    c.rad[i] = 40;
  }
  const ads_point p1 = {0, 0, 0}, f1 = {100, 0, 0}, p2 = {200, 0, 0}, f2 = {200.1, 0, 100};
  for (int k = 0; k < 3; k++) c.pt[1][k] = p1[k], c.pt_face[1][k] = f1[k], c.pt[2][k] = p2[k], c.pt_face[2][k] = f2[k];
  const short sw[PDL_END_SYM_MAX + 1] = {0, 1, 1, 1, 1};
  ads_name out = {0, 0};
  answers(ok("ok_help_2"));  // the standard's FLGD table lacks the diameter
  ASSERT_EQ(end_sym_draw(3, ZT_T("Z"), &c, sw, out, 0, tsym), RTNORM) << host_transcript();
  int32_t n = 0;
  ASSERT_EQ(acedSSLength(out, &n), RTNORM);
  ASSERT_EQ(n, 1);
  ads_name e;
  acedSSName(out, 0, e);
  acedSSFree(out);
  EXPECT_EQ(grp_text(e, 2), "FL_Z");
  struct resbuf* d = acdbEntGet(e);
  EXPECT_EQ(rb_find(41, d)->resval.rreal, 80);
  EXPECT_NEAR(rb_find(50, d)->resval.rreal, 3.141592653589793, 1e-9);
  acutRelRb(d);
  // A second component with the same end symbol: the drawing now holds the
  // symbol's block, which is inserted by its name.
  ads_name out2 = {0, 0};
  answers(ok("ok_help_2"));
  ASSERT_EQ(end_sym_draw(3, ZT_T("Z"), &c, sw, out2, 0, tsym), RTNORM) << host_transcript();
  ASSERT_EQ(acedSSLength(out2, &n), RTNORM);
  EXPECT_EQ(n, 1);
  acedSSFree(out2);
}

// All fifteen symbol drawings are sought before the answer; the end-symbol
// table has each symbol once, FL 0 where its drawing is missing.
TEST_F(sym_draw_test, symbol_drawings_and_the_end_symbol_table) {
  std::filesystem::remove(p2d() + "/SK_Z.dxf");
  ASSERT_EQ(sym_dwg_check(tsym), RTNORM) << host_transcript();
  EXPECT_EQ(u8(tsym->name), "tend_sym");
  std::vector<std::string> rows;
  for (tsym->curr = tsym->head; tsym->curr; tsym->curr = tsym->curr->next) {
    zt_char n[40], fl[4];
    dbft_field(ZT_T("END_SYM"), tsym, n, 40);
    dbft_field(ZT_T("FL"), tsym, fl, 4);
    rows.push_back(u8(n) + "=" + u8(fl));
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"BW_X=1", "BW_Z=1", "SW_X=1", "SW_Z=1", "PE_X=1", "PE_Z=1", "FL_X=1",
                                            "FL_Z=1", "SC_X=1", "SC_Z=1", "CL_X=1", "CL_Z=1", "SP_X=1", "SP_Z=1",
                                            "SK_X=1", "SK_Z=0"}));
  for (const char* f : {"CYLY.dxf", "ELLZ.dxf"}) std::filesystem::remove(p2d() + "/SYS/" + f);
  host_transcript_clear();
  EXPECT_EQ(sym_dwg_check(tsym), RTERROR);
  EXPECT_EQ(printed_count("**ERROR: missing file : "), 2) << host_transcript();
}

// XR1|VALVE becomes VALVE, its nested XR1|FLANGE copied first as FLANGE;
// attribute definitions go along only when asked.
TEST_F(sym_draw_test, local_block_copies) {
  model("XR1", [&] {
    block("FLANGE");
    block("VALVE", "", {"0 FLANGE"});
    const ads_point o = {0, 0, 0};
    for (const char* name : {"TAG1", "TAG2"}) {
      zstr n = zs(name);
      ads_name e;
      struct resbuf* b = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, n.c_str(), 8, ZT_T("0"), 10, o, 70, 2, 0);
      ASSERT_EQ(acdbEntMake(b), RTNORM);
      acutRelRb(b);
      b = acutBuildList(RTDXF0, ZT_T("ATTDEF"), 8, ZT_T("0"), 10, o, 40, 2.0, 1, ZT_T(""), 2, ZT_T("TAG"), 3,
                        ZT_T("Tag"), 70, 0, 0);
      ASSERT_EQ(acdbEntMake(b), RTNORM) << host_transcript();
      acutRelRb(b);
      b = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
      ASSERT_EQ(acdbEntMake(b), RTNORM);
      acutRelRb(b);
      insert("0", name, {0, 0, 0}, e);
    }
    ads_name e;
    insert("0", "VALVE", {0, 0, 0}, e);
  });
  zt_char out[SYM_NAME_CAP];
  ASSERT_EQ(blk_local_copy(ZT_T("XR1|VALVE"), ZT_T("XR1"), out, 1), RTNORM) << host_transcript();
  EXPECT_EQ(u8(out), "VALVE");
  auto inner = [](const char* block) {
    std::vector<std::string> out;
    ads_name e;
    if (block_first_ent(zs(block).c_str(), e) != RTNORM) return out;
    prof_walk* w = prof_walk_new(e);
    while (prof_walk_next(w, e) == RTNORM) {
      std::string t = grp_text(e, 0);
      out.push_back(t == "INSERT" ? t + " " + grp_text(e, 2) : t);
    }
    prof_walk_free(w);
    return out;
  };
  EXPECT_EQ(inner("VALVE"), (std::vector<std::string>{"INSERT FLANGE"}));
  EXPECT_EQ(inner("FLANGE"), (std::vector<std::string>{"LINE"}));
  struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), ZT_T("TAG1"), 0);
  EXPECT_EQ(rec, nullptr);
  ASSERT_EQ(blk_local_copy(ZT_T("XR1|TAG1"), ZT_T("XR1"), out, 1), RTNORM);
  ASSERT_EQ(blk_local_copy(ZT_T("XR1|TAG2"), ZT_T("XR1"), out, 0), RTNORM);
  EXPECT_EQ(inner("TAG1"), (std::vector<std::string>{"ATTDEF"}));
  EXPECT_EQ(inner("TAG2"), (std::vector<std::string>{}));
  rec = acdbTblSearch(ZT_T("BLOCK"), ZT_T("TAG1"), 0);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rb_find(70, rec)->resval.rint, 0) << "the flags are dropped";
  acutRelRb(rec);
  // A copy made before is kept; a name that is only the attached drawing's is refused.
  EXPECT_EQ(blk_local_copy(ZT_T("XR1|VALVE"), ZT_T("XR1"), out, 1), RTNORM);
  EXPECT_EQ(blk_local_copy(ZT_T("XR1|"), ZT_T("XR1"), out, 1), RTERROR);
}

// A LUV object drawn from the section of its SDL script: its sizes (DIM)
// are the script's parameters under the names of the P_NAMES= line; its
// void insert carries its data without HAXIS.
TEST_F(sym_draw_test, luv_objects_from_their_sdl_scripts) {
  zt_strcpy_s(path_luv, ZT_PATH_ZT_CAP, ZT_T("D:\\KALMIRO\\VORNEX-LUV"));
  ASSERT_EQ(luv_cmp_load(), RTNORM) << host_transcript();
  model("M1", [&] {
    ads_name e;
    insert("S3A", "DUCT", {100, 100, 0}, e);
    xdata(e, {{"CMP", {{1000, "XDUC001", {}}}},
              {"DIM", {{1040, "", {1000, 0, 0}}, {1040, "", {400, 0, 0}}, {1040, "", {200, 0, 0}}}},
              {"INT", {{1040, "", {0, 0, 0}}, {1040, "", {1000, 0, 0}}, {1040, "", {-200, 0, 0}},
                       {1040, "", {200, 0, 0}}, {1040, "", {-100, 0, 0}}, {1040, "", {100, 0, 0}}}},
              {"HAXIS", {{1000, "A", {}}}}},
          app_luv);
  });
  xref_row("M1");
  ASSERT_EQ(sym_extract_view(txref, apps, down, &v, tequ, tsym), RTNORM) << host_transcript();
  auto drawn = select(2, "DUCTZT");
  ASSERT_EQ(drawn.size(), 1u) << host_transcript();
  ads_name e = {drawn[0][0], drawn[0][1]};
  EXPECT_EQ(grp_text(e, 8), "V1PL_S");
  // The block's outline is the duct's 1000 x 400.
  std::vector<double> xs;
  ads_name in;
  ASSERT_EQ(block_first_ent(ZT_T("DUCTZT"), in), RTNORM);
  prof_walk* w = prof_walk_new(in);
  while (prof_walk_next(w, in) == RTNORM) {
    struct resbuf* d = acdbEntGet(in);
    xs.push_back(rb_find(11, d)->resval.rpoint[0]);
    acutRelRb(d);
  }
  prof_walk_free(w);
  EXPECT_EQ(xs, (std::vector<double>{1000, 1000, 0, 0}));
  ads_name vi;
  std::string h = h_of(e);
  ASSERT_EQ(acdbHandEnt(zs(h).c_str(), vi), RTNORM);
  auto gs = groups_of(vi);
  EXPECT_EQ(std::count(gs.begin(), gs.end(), "HAXIS"), 0);
  EXPECT_EQ(gs.back(), "VIEW");
  path_luv[0] = 0;
}

// The view loop: a chosen view alone, then every view, each after its
// question (a declined one is passed over), its earlier output erased first.
TEST_F(sym_draw_test, the_views_of_a_run) {
  model("M1", [&] {
    ads_name e;
    line("CLR1", {10, 10, 5}, {20, 10, 5}, e);
  });
  xref_row("M1");
  pl_ext_engine = 0;
  for (const char* name : {"V1", "V2"}) {
    view_def d;
    d.name = name;
    d.fl = "11100001000    25   3000";
    view(d);
  }
  dbf* views = dbf_new();
  int count = 0;
  ASSERT_EQ(view_table_define(views), RTNORM);
  ASSERT_EQ(view_collect_old(views, &count), RTNORM);
  ASSERT_EQ(count, 2);
  list_cell* apps_l = build_list(RTSTR, app_zt, RTSTR, app_luv, 0);
  pl_engine_args a{txref, 1, ZT_T("V2"), views, apps_l, 0, 0, nullptr, tsym};
  answers(ok("ok_can_hlp_1"));
  EXPECT_EQ(sym_extract_views(&a), RTNORM) << host_transcript();
  used_all();
  EXPECT_EQ(on_layer("V1PL_P1"), 0);
  EXPECT_EQ(on_layer("V2PL_P1"), 1);
  a.mode = 2;
  answers(no("ok_can_hlp_1") + "dialog yes_no_1\n  press accept\n" + ok("ok_can_hlp_1"));
  EXPECT_EQ(sym_extract_views(&a), RTNORM) << host_transcript();
  used_all();
  EXPECT_EQ(on_layer("V1PL_P1"), 0);
  EXPECT_EQ(on_layer("V2PL_P1"), 1);
  list_free(apps_l);
  dbf_free(views);
}

}  // namespace
