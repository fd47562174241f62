// The rebuild of placed components: the new insert takes the old one's
// place, turn and connection points, and the old insert stays when the
// rebuild fails.
#include <array>
#include <cmath>
#include <vector>

#include "body_fixture.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "xdata_groups.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_line.h"
#include "catalogue/rebuild.h"
#include "catalogue/spec.h"
#include "records/globals.h"

using namespace body_test;

namespace {
class rebuild : public body_fixture {
 protected:
  static cmp_p part(const char* cod, const char* d1, double length = 1000) {
    cmp_p c{};
    cmp_init(&c);
    CAT_SET(c.cod, cod);
    EXPECT_EQ(cod_lookup(&c), RTNORM) << host_transcript();
    EXPECT_EQ(cmp_line_from_layer(ZT_T("LR1"), &c), RTNORM) << host_transcript();
    std::string a = d1;
    a.resize(6, ' ');
    CAT_SET(c.diam[1], a.c_str());
    CAT_SET(c.diam[2], a.c_str());
    EXPECT_EQ(spec_lookup(&c, zs(a).c_str(), ZT_T("      "), SPEC_MODE_PRINT), RTNORM) << host_transcript();
    c.length = length;
    return c;
  }
  struct placed {
    std::string block;
    double pos[3];
    double rot;
    // The connection points D1 .. D<n> of the insert's data (WCS).
    std::vector<std::array<double, 3>> conn;
  };
  static placed read(const ads_name e) {
    placed p{};
    struct resbuf* d = acdbEntGet(e);
    for (struct resbuf* r = d; r; r = r->rbnext) {
      if (r->restype == 2) p.block = u8(r->resval.rstring);
      if (r->restype == 10)
        for (int k = 0; k < 3; k++) p.pos[k] = r->resval.rpoint[k];
      if (r->restype == 50) p.rot = r->resval.rreal;
    }
    acutRelRb(d);
    p.conn = xd_conn_points(e);
    return p;
  }
  // The live inserts of the block.
  static int inserts_of(const std::string& block) {
    int n = 0;
    ads_name e, nx;
    if (acdbEntNext(nullptr, e) != RTNORM) return 0;
    do {
      struct resbuf* d = acdbEntGet(e);
      bool ins = false, named = false;
      for (struct resbuf* r = d; r; r = r->rbnext) {
        if (r->restype == 0) ins = u8(r->resval.rstring) == "INSERT";
        if (r->restype == 2) named = u8(r->resval.rstring) == block;
      }
      acutRelRb(d);
      if (ins && named) n++;
      if (ent_next_main(e, nx) != RTNORM) break;
    } while (true);
    return n;
  }
  // Places the component in a UCS turned a quarter about Z at (100, 200, 300)
  // and goes back to the world UCS; the insert's name.
  static void place(cmp_p* c, ads_name ins) {
    const ads_point at = {100, 200, 300};
    ASSERT_EQ(ucs_origin(at), RTNORM);
    ASSERT_EQ(ucs_axis(ZT_T("_Z"), 90), RTNORM);
    ASSERT_EQ(cmp_block_3d(c, 0, 0, ZT_T("C"), ZT_T(""), ZT_T("20241007.0930")), RTNORM) << host_transcript();
    ASSERT_EQ(acdbEntLast(ins), RTNORM);
    ASSERT_EQ(ucs_world(), RTNORM);
  }
};
}  // namespace

// The supply line's butt-weld gap is 0, the project's setting GAP_BW 2: the
// rebuilt component keeps the gaps it was placed with, so that its
// connection points still meet its neighbours'.
TEST_F(rebuild, the_new_insert_takes_the_place_turn_and_connection_points_of_the_old) {
  ASSERT_EQ(gen_def.gap_bw_n, 1);
  ASSERT_GT(gen_def.gap_bw_r, 0);
  for (const char* cod : {"FLG", "PIP", "ELB"}) {
    SCOPED_TRACE(cod);
    cmp_p c = part(cod, "150", 1500);
    ads_name old;
    place(&c, old);
    placed before = read(old);
    // The sample's supply line has inserts of the same blocks.
    const int had = inserts_of(before.block);
    cmp_p r = part(cod, "150", 1500);
    r.loaded = 0;
    clear();
    ASSERT_EQ(rebuild_cmp(&r, old, 0), RTNORM) << host_transcript();
    ads_name now;
    ASSERT_EQ(acdbEntLast(now), RTNORM);
    placed after = read(now);
    EXPECT_EQ(after.block, before.block);
    EXPECT_EQ(inserts_of(before.block), had) << "the new insert in place of the old";
    for (int k = 0; k < 3; k++) EXPECT_NEAR(after.pos[k], before.pos[k], 1e-6) << k;
    EXPECT_NEAR(after.rot, before.rot, 1e-9);
    ASSERT_GE(before.conn.size(), 2u);
    expect_same_conn_points(before.conn, after.conn);
    ent_del_live(now);
  }
}

TEST_F(rebuild, a_failed_rebuild_leaves_the_old_insert) {
  cmp_p c = part("FLG", "150");
  ads_name old;
  place(&c, old);
  placed before = read(old);
  const int had = inserts_of(before.block);  // with the sample's supply line's
  // A complete record whose script is missing: the build fails.
  cmp_p r = c;
  r.loaded = 1;
  CAT_SET(r.pdl, "NOS");
  answers(accept("ok_help_1"));
  EXPECT_EQ(rebuild_cmp(&r, old, 0), RTERROR);
  used_all();
  EXPECT_EQ(inserts_of(before.block), had);
  EXPECT_EQ(read(old).block, before.block);
  // An insert without the component's extended data cannot be read back.
  const ads_point o = {0, 0, 0};
  struct resbuf* l = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("CLR1"), 2, zs(before.block).c_str(), 10, o, 0);
  ASSERT_EQ(acdbEntMake(l), RTNORM);
  acutRelRb(l);
  ads_name bare;
  ASSERT_EQ(acdbEntLast(bare), RTNORM);
  cmp_p q = part("FLG", "150");
  q.loaded = 0;
  clear();
  EXPECT_EQ(rebuild_cmp(&q, bare, 0), RTERROR);
  EXPECT_EQ(cmds(), "");
  EXPECT_EQ(inserts_of(before.block), had + 1);
}
