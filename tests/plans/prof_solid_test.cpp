// Thin solids from wire and face entities, the primitive-block converters
// and the conversion of copied component inserts into solids.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/dbft.h"
#include "base/rb.h"
#include "cadkit/dbhelp.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/ucs.h"
#include "host/ss.h"
#include "plan_fixture.h"
#include "plans/prof.h"

using namespace plan_test;

namespace {

class prof_solid_test : public plan_fixture {
 protected:
  view_rec v{};
  void SetUp() override {
    plan_fixture::SetUp();
    zt_strcpy_s(v.view, VIEW_TXT_CAP, ZT_T("V1"));
    ucs_world();
  }
  static std::vector<double> extents(const ads_name e) {
    ads_point lo, hi;
    if (ent_extents(e, lo, hi) != RTNORM) return {};
    std::vector<double> out;
    for (int i = 0; i < 3; i++) out.push_back(std::round(lo[i] * 1000) / 1000);
    for (int i = 0; i < 3; i++) out.push_back(std::round(hi[i] * 1000) / 1000);
    return out;
  }
  static std::vector<double> last_extents() {
    ads_name e;
    if (ent_last(e) != RTNORM) return {};
    return extents(e);
  }
  static int32_t count(const ads_name ss) {
    int32_t n = 0;
    if (ss[0] || ss[1]) acedSSLength(ss, &n);
    return n;
  }
  // An insert of a block with its scales, rotation 0.
  static void scaled(const std::string& layer, const std::string& blk, const p3& at, const p3& s, ads_name e) {
    zstr ly = zs(layer), b = zs(blk);
    const ads_point p = {at[0], at[1], at[2]};
    make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ly.c_str(), 2, b.c_str(), 10, p, 41, s[0], 42, s[1], 43, s[2], 50,
                       0.0, 0),
         e);
  }
  // A block definition of the entities made by the list builders.
  static void def(const std::string& name, const std::vector<struct resbuf*>& ents) {
    zstr n = zs(name);
    const ads_point o = {0, 0, 0};
    struct resbuf* bl = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, n.c_str(), 8, ZT_T("0"), 10, o, 70, 0, 0);
    EXPECT_EQ(acdbEntMake(bl), RTNORM);
    acutRelRb(bl);
    for (struct resbuf* r : ents) {
      EXPECT_EQ(acdbEntMake(r), RTNORM) << host_transcript();
      acutRelRb(r);
    }
    struct resbuf* e = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
    EXPECT_EQ(acdbEntMake(e), RTNORM);
    acutRelRb(e);
  }
  int rebuild(const ads_name e, ads_name target, int* made, ads_name out) {
    struct resbuf* d = acdbEntGet(e);
    zt_char type[40];
    zt_strcpy_s(type, 40, rb_find(0, d)->resval.rstring);
    int rc = prof_ent_rebuild(e, d, type, out, 0, target, &v, made);
    acutRelRb(d);
    return rc;
  }
};

#if ZT_HOST_EXACT_SOLIDS
// Lines as thin boxes (0.01 and less refused with 889), an open polyline
// as boxes of its straight pieces only, a face with equal third and fourth
// corners as a triangular plate.
TEST_F(prof_solid_test, thin_solids_from_lines_polylines_and_faces) {
  ads_name l, s, ss = {0, 0};
  int made = 1;
  line("0", {0, 0, 0}, {0.01, 0, 0}, l);
  EXPECT_EQ(rebuild(l, ss, &made, s), RTERROR);
  EXPECT_EQ(printed_count("M445 M889 0.010000"), 1) << host_transcript();
  line("0", {0, 0, 0}, {100, 0, 0}, l);
  ASSERT_EQ(rebuild(l, ss, &made, s), RTNORM) << journal_text();
  EXPECT_EQ(extents(s), (std::vector<double>{0, -0.05, 0, 100, 0.05, 0.1}));
  // An open polyline: a line, an arc (bulge 1), a line.
  const ads_point p1 = {0, 0, 0}, p2 = {100, 0, 0}, p3_ = {100, 100, 0}, p4 = {0, 100, 0};
  ads_name pl;
  make(acutBuildList(RTDXF0, ZT_T("LWPOLYLINE"), 8, ZT_T("0"), 90, 4, 70, 0, 10, p1, 42, 0.0, 10, p2, 42, 1.0, 10, p3_,
                     42, 0.0, 10, p4, 0),
       pl);
  made = 1;
  ASSERT_EQ(rebuild(pl, ss, &made, s), RTNORM) << journal_text();
  EXPECT_EQ(made, 0);
  EXPECT_EQ(count(ss), 2);
  // The face: three corners.
  const ads_point c1 = {0, 0, 0}, c2 = {50, 0, 0}, c3 = {0, 50, 0}, c4 = {0, 50.005, 0};
  ads_name f;
  make(acutBuildList(RTDXF0, ZT_T("3DFACE"), 8, ZT_T("0"), 10, c1, 11, c2, 12, c3, 13, c4, 0), f);
  made = 1;
  host_journal_clear();
  ASSERT_EQ(rebuild(f, ss, &made, s), RTNORM) << journal_text();
  EXPECT_TRUE(journal_has("cmd", "_3DPOLY 0,0,0 50,0,0 0,50,0 _C")) << journal_text();
  EXPECT_EQ(extents(s), (std::vector<double>{0, 0, 0, 50, 50, 0.01}));
  if (ss[0] || ss[1]) acedSSFree(ss);
}

// The primitive converters in the insert's own system.
TEST_F(prof_solid_test, primitive_blocks_become_solids) {
  for (const char* b : {"CYL", "BOX", "CONE_1", "HESPH_1"}) block(b);
  struct c {
    const char* what;
    const char* blk;
    p3 at, scale;
    std::vector<double> ext;
  };
  const c cases[] = {
      {"cylinder", "CYL", {10, 0, 0}, {200, 0.05, 0.05}, {10, -50, -50, 210, 50, 50}},
      {"box", "BOX", {0, 0, 0}, {100, 20, 30}, {-50, -10, 0, 50, 10, 30}},
      {"cone", "CONE_1", {0, 0, 0}, {100, 10, 10}, {-100, -10, -10, 0, 10, 10}},
      {"half sphere snapped", "HESPH_1", {0, 0, 0}, {10.008, 10, 10}, {0, -10.008, -10.008, 10.008, 10.008, 10.008}},
      {"half ellipsoid", "HESPH_1", {0, 0, 0}, {10.004, 10, 10}, {0, -10, -10, 10.004, 10, 10}},
      {"flat cone", "HESPH_1", {0, 0, 0}, {0.1, 10, 10}, {0, -10, -10, 0.1, 10, 10}},
  };
  for (const c& k : cases) {
    ads_name e;
    scaled("0", k.blk, k.at, k.scale, e);
    ucs_world();
    std::string name = k.blk;
    int rc = name == "CYL"   ? solid_cyl_ucs(e, k.scale[0], k.scale[1], k.scale[2])
             : name == "BOX" ? solid_box_ucs(e, k.scale[0], k.scale[1], k.scale[2])
             : name[0] == 'C' ? solid_cone_ucs(e, k.scale[0], k.scale[1], k.scale[2])
                              : solid_hesph_ucs(e, k.scale[0], k.scale[1], k.scale[2]);
    ucs_world();
    ASSERT_EQ(rc, RTNORM) << k.what << journal_text();
    EXPECT_EQ(last_extents(), k.ext) << k.what;
    EXPECT_EQ(grp_text(e, 0), "INSERT") << "the insert stays";
  }
}

// Copied inserts: a stretched pipe exploded at X scale 1 with its nested
// primitive stretched and moved; Z scales next to 1 snapped; an insert that
// cannot be exploded, a piece without solid and a nested block that is no
// primitive go to LY_TEMP with their lines.
TEST_F(prof_solid_test, copied_inserts_become_solids) {
  block("CYL");
  const ads_point o = {0, 0, 0}, at = {100, 0, 0};
  def("PIPEX", {acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("0"), 2, ZT_T("CYL"), 10, at, 41, 10.0, 42, 0.05, 43, 0.05,
                              0)});
  ads_name pipe;
  component("CLR", "PIP", {0, 0, 0}, {{dn("80", "BW", "B1A"), {0, 0, 0}}}, pipe, "PIPEX");
  struct resbuf* d = acdbEntGet(pipe);
  struct resbuf* sx = rb_find(41, d);
  if (sx) sx->resval.rreal = 2.5;
  else rb_concat(acutBuildList(41, 2.5, 0), d);
  ASSERT_EQ(acdbEntMod(d), RTNORM);
  acutRelRb(d);
  // A block with a solid, inserted with Z 1.0000005 (snapped) and 1.00001 (not).
  ucs_world();
  const ads_point bc = {0, 0, 5};
  ASSERT_EQ(box_center(bc, 10, 10, 10), RTNORM);
  ads_name sol;
  ent_last(sol);
  struct resbuf* sd = acdbEntGet(sol);
  struct resbuf* keep = nullptr;
  for (struct resbuf* r = sd; r; r = r->rbnext)
    if (r->restype != -1 && r->restype != 5 && r->restype != 330 && r->restype != 360 && r->restype != 102)
      keep = rb_append_copy(r, keep);
  def("SOLB", {keep});
  acutRelRb(sd);
  acdbEntDel(sol);
  ads_name near, off;
  scaled("CLR", "SOLB", {500, 0, 0}, {1, 1, 1.0000005}, near);
  scaled("CLR", "SOLB", {800, 0, 0}, {1, 1, 1.00001}, off);
  // A piece too short for a thin solid and a nested block that is no primitive.
  const ads_point q = {0.005, 0, 0};
  block("PLAIN");
  def("MIXED", {acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("0"), 10, o, 11, q, 0),
                acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("0"), 2, ZT_T("PLAIN"), 10, o, 0)});
  ads_name mixed;
  scaled("CLR", "MIXED", {1200, 0, 0}, {1, 1, 1}, mixed);
  ads_name ins = {0, 0}, s3 = {0, 0};
  for (const ads_name* e : {&pipe, &near, &off, &mixed}) ss_add_ent(*e, ins);
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, RTSTR, app_luv, 0);
  host_transcript_clear();
  EXPECT_EQ(zt_solid_xref(ins, s3, apps, nullptr, &v), RTNORM) << journal_text();
  acutRelRb(apps);
  acedSSFree(ins);
  // The stretched cylinder: from 250 along X, 25 long; the snapped solid block.
  std::vector<std::vector<double>> got;
  for (int32_t i = 0; i < count(s3); i++) {
    ads_name e;
    acedSSName(s3, i, e);
    got.push_back(extents(e));
  }
  acedSSFree(s3);
  EXPECT_EQ(got.size(), 2u) << journal_text();
  EXPECT_NE(std::find(got.begin(), got.end(), std::vector<double>{250, -50, -50, 275, 50, 50}), got.end())
      << journal_text();
  EXPECT_NE(std::find(got.begin(), got.end(), std::vector<double>{495, -5, 0, 505, 5, 10}), got.end());
  EXPECT_EQ(grp_text(off, 8), "LY_TEMP");
  EXPECT_EQ(printed_count("M447 M1454 M1506 - M1455 SOLB - M598 CLR"), 1) << host_transcript();
  EXPECT_EQ(printed_count("M447 M1454 M1507 - M1455 MIXED - M598 CLR"), 1);
  EXPECT_EQ(printed_count("M447 M1454 M1508 - M1455 MIXED - M598 CLR\nM168 PLAIN"), 1);
  EXPECT_EQ(printed_count("M447 M1456 2"), 1);
  EXPECT_EQ(printed_count("M447 M1514: LY_TEMP"), 3);
}
// Two inserts of one TRCN block: the block is built from its name once in
// the call, and each insert becomes a solid.
TEST_F(prof_solid_test, a_trcn_block_is_built_once_per_call) {
  const char* name = "TRCN100-50-200-0";
  block(name);
  ads_name a, b;
  scaled("CLR", name, {0, 0, 0}, {1, 1, 1}, a);
  scaled("CLR", name, {500, 0, 0}, {1, 1, 1}, b);
  ads_name ins = {0, 0}, s3 = {0, 0};
  ss_add_ent(a, ins);
  ss_add_ent(b, ins);
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, RTSTR, app_luv, 0);
  host_journal_clear();
  EXPECT_EQ(zt_solid_xref(ins, s3, apps, nullptr, &v), RTNORM) << journal_text();
  acutRelRb(apps);
  acedSSFree(ins);
  int built = 0;
  for (const std::string& c : host_journal_of("cmd"))
    if (c.rfind(std::string("_-BLOCK ") + name + " ", 0) == 0) built++;
  EXPECT_EQ(built, 1) << journal_text();
  EXPECT_EQ(count(s3), 2);
  if (s3[0] || s3[1]) acedSSFree(s3);
}
#endif

// A block name is rebuilt once per call.
TEST_F(prof_solid_test, names_are_rebuilt_once_and_primitive_names_are_known) {
  dbft* t = dbft_new();
  ASSERT_EQ(dbft_define(t, ZT_T("B_NAME"), ZT_T("")), RTNORM);
  EXPECT_EQ(b_name_first(t, ZT_T("TRCN100-50-200-0")), RTNORM);
  EXPECT_EQ(b_name_first(t, ZT_T("TRCN100-50-200-0")), RTERROR);
  EXPECT_EQ(b_name_first(t, ZT_T("ELB-80")), RTNORM);
  dbft_free(t);
  for (const char* n : {"CYL", "FLG", "SOC", "BOX", "CONE_3", "HESPH_2", "TRCN100-50-200-0"})
    EXPECT_EQ(prim_blk_test(zs(n).c_str()), RTNORM) << n;
  for (const char* n : {"CYL1", "BOXX", "CONE", "PIPE", ""}) EXPECT_EQ(prim_blk_test(zs(n).c_str()), RTERROR) << n;
}

}  // namespace
