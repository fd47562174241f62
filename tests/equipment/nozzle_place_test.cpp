// Nozzles placed on the sample's pump P-2401A from the script NOZ.PDL and
// changed: the face where length and half gasket put it, a change of name
// only rewriting the code, of the length making a new insert, of the
// position only moving it, and a failed build keeping the old nozzle.
#include <algorithm>

#include "cadkit/ent.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/pdl/dim_table.h"
#include "equipment/equ_cmd_fixture.h"
#include "equipment/nozzle.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/lisp.h"

namespace equ_cmd_test {
namespace {

class nozzle_place_test : public equ_cmd_fixture {
 protected:
  void SetUp() override {
    equ_cmd_fixture::SetUp();
    for (const std::string& h : on_layer("EE1")) {
      ads_name e;
      by_handle(h, e);
      if (group_of(e, 0) == "CIRCLE") body = h;
    }
  }
  void TearDown() override {
    dim_cache_free_all();
    equ_cmd_fixture::TearDown();
  }
  // The record the component placement hands over for the code NOZ.
  static cmp_p placed_record() {
    cmp_p r{};
    cmp_init(&r);
    zt_strcpy_s(r.cod, 8, ZT_T("NOZ"));
    EXPECT_EQ(cod_lookup(&r), RTNORM) << host_transcript();
    zt_strcpy_s(r.diam[1], 20, ZT_T("100"));
    zt_strcpy_s(r.end[1], 6, ZT_T("RF"));
    zt_strcpy_s(r.rat, 7, ZT_T("PN16"));
    zt_strcpy_s(r.std, 55, ZT_T("DIN"));
    r.gas_fl = 2;
    return r;
  }
  // A nozzle placed at the root (x, 0, 0) of the world, its face typed or
  // its root; the new insert.
  void place(const std::string& dialog, ads_name out) {
    cmp_p r = placed_record();
    answers("pick " + body + "\ndialog nozzle\n" + dialog + "  press accept\n");
    ASSERT_EQ(nozzle_place(&r, 1), RTNORM) << journal_text() << host_transcript();
    ASSERT_EQ(acdbEntLast(out), RTNORM);
    ASSERT_EQ(rest_ucs_vx(), RTNORM);
  }
  static void face_of(const ads_name e, ads_point p) { ASSERT_EQ(xdata_get_pt(e, app_zt, ZT_T("D1"), 1011, p), RTNORM); }
  static double real_of(const ads_name e, const char* group) {
    list_cell* v = list_new();
    double r = -1;
    if (xdata_get_val(e, app_zt, zs(group).c_str(), 1040, v) == RTNORM) r = v->resval.rreal;
    list_free(v);
    return r;
  }
  int change(const std::string& dialog, const std::string& after = "") {
    cmp_p r{};
    cmp_init(&r);
    answers("pick " + noz_h + "\ndialog nozzle\n" + dialog + "  press accept\n" + after);
    int rc = nozzle_place(&r, 0);
    rest_ucs_vx();
    return rc;
  }
  static bool live(const std::string& h) {
    ads_name e;
    if (!by_handle(h, e)) return false;
    struct resbuf* d = acdbEntGet(e);
    acutRelRb(d);
    return d != nullptr;
  }
  static std::vector<std::string> journal_with_cmd(const std::string& word) {
    std::vector<std::string> out;
    for (const std::string& l : host_journal_of("cmd"))
      if (l.rfind(word + " ", 0) == 0) out.push_back(l);
    return out;
  }
  std::string body, noz_h;
};

TEST_F(nozzle_place_test, a_new_nozzle_stands_on_the_item_with_its_face_length_and_half_gasket_out) {
  ASSERT_EQ(save_ucs_vx(), RTNORM);
  ads_name n;
  place("  set len 150\n  set gas 3\n  set rb_ori rb2\n  set x 1000\n", n);
  EXPECT_EQ(group_of(n, 8), "EE1");
  EXPECT_EQ(line_field(n), "P-2401A                  ");
  ads_point root, face;
  ASSERT_EQ(ent_pt_wcs(n, 10, root), RTNORM);
  face_of(n, face);
  EXPECT_NEAR(root[0], 848.5, 1e-9);
  EXPECT_NEAR(face[0], 1000, 1e-9);
  EXPECT_NEAR(face[1], 0, 1e-9);
  EXPECT_NEAR(real_of(n, "D1"), 1.5, 1e-9);
  EXPECT_NEAR(real_of(n, "PARAM"), 150, 1e-9);
}

// The face taken from a connection point of piping: the nozzle's face is
// that connection point (not where the pick landed on the component), and
// the root lies length + gasket / 2 = 151.5 back along the nozzle's axis.
TEST_F(nozzle_place_test, a_face_picked_at_a_connection_point_puts_the_root_151_5_back) {
  ASSERT_EQ(save_ucs_vx(), RTNORM);
  ads_name flg, inner;
  component("CLR1", "FLG", {2000, 0, 1000}, {{dn("100", "RF", "1B1A"), {2000, 0, 1000}, true, {2001, 0, 1000}}}, flg);
  ASSERT_EQ(block_first_ent(ZT_T("CMP"), inner), RTNORM);
  ads_name n;
  place("  set len 150\n  set gas 3\n  press pick_conn\npick " + handle_of(inner) + " at 2008,0,1000 in " +
            handle_of(flg) + "\ndialog ok_1\n  press accept\ndialog nozzle\n",
        n);
  EXPECT_TRUE(journal_has("dialog", "nozzle set rb_ori=rb2")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "nozzle set x=2000.000"));
  ads_point root, face;
  ASSERT_EQ(ent_pt_wcs(n, 10, root), RTNORM);
  face_of(n, face);
  EXPECT_NEAR(root[0], 1848.5, 1e-9);
  EXPECT_NEAR(root[1], 0, 1e-9);
  EXPECT_NEAR(root[2], 1000, 1e-9);
  EXPECT_NEAR(face[0], 2000, 1e-9);
  EXPECT_NEAR(face[2], 1000, 1e-9);
}

TEST_F(nozzle_place_test, a_change_rewrites_moves_or_rebuilds_and_keeps_the_old_nozzle_on_a_failed_build) {
  ASSERT_EQ(save_ucs_vx(), RTNORM);
  ads_name n;
  place("  set len 150\n  set gas 3\n  set x 500\n", n);
  noz_h = handle_of(n);
  // The name only: the same insert, its code rewritten.
  host_journal_clear();
  ASSERT_EQ(change("  set name N7\n"), RTNORM) << journal_text();
  ads_name e;
  ASSERT_TRUE(by_handle(noz_h, e));
  EXPECT_NE(xd(e, "LCC").find("N7"), std::string::npos) << xd(e, "LCC");
  EXPECT_TRUE(journal_with_cmd("_MOVE").empty());
  // The position only: moved.
  host_journal_clear();
  ASSERT_EQ(change("  set x 10\n  set y 20\n  set z 30\n"), RTNORM);
  EXPECT_FALSE(journal_with_cmd("_MOVE").empty()) << journal_text();
  ads_point root;
  ASSERT_EQ(ent_pt_wcs(e, 10, root), RTNORM);
  EXPECT_NEAR(root[0], 10, 1e-6);
  EXPECT_NEAR(root[2], 30, 1e-6);
  // A longer nozzle: a new insert, the old one gone.
  ASSERT_EQ(change("  set len 200\n"), RTNORM);
  EXPECT_FALSE(live(noz_h));
  ads_name now;
  ASSERT_EQ(acdbEntLast(now), RTNORM);
  EXPECT_NEAR(real_of(now, "PARAM"), 200, 1e-9);
  // A build that fails keeps the nozzle as it was.
  noz_h = handle_of(now);
  host_cmd_refuse("_-INSERT");
  EXPECT_EQ(change("  set len 250\n", "dialog ok_1\n  press accept\n"), RTERROR);
  host_cmd_refuse("_-INSERT", false);
  ASSERT_TRUE(by_handle(noz_h, e));
  EXPECT_NEAR(real_of(e, "PARAM"), 200, 1e-9);
}

TEST_F(nozzle_place_test, a_change_refuses_an_object_that_is_no_nozzle) {
  noz_h = body;
  cmp_p r{};
  cmp_init(&r);
  answers("pick " + body + "\ndialog ok_1\n  press accept\n");
  EXPECT_EQ(nozzle_place(&r, 0), RTERROR);
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=M55")) << journal_text();
}

}  // namespace
}  // namespace equ_cmd_test

namespace equ_cmd_test {
namespace {

// The component placement reaches the nozzles: cmp with the code NOZ places
// one at a typed root and, after the go-on dialog, one by its flange face;
// both stand on the picked item with its name and their faces where length
// and half gasket put them.
// The answers of a run of cmp with the code NOZ that places two nozzles on
// the item whose body is given.
std::string two_nozzles(const std::string& body) {
  return "pick " + body + "\ndialog nozzle\n  set len 150\n  set end 3\n  set rat 2\n  set gas 3\n  set x 4500\n  set y 3200\n"
         "  set z 1050\n  press accept\ndialog cmp_yes_no\n  press accept\n"
         "pick " + body + "\ndialog nozzle\n  set len 200\n  set end 3\n  set rat 2\n  set gas 3\n  set rb_ori rb2\n  set x 5500\n"
         "  set y 3200\n  set z 600\n  press accept\ndialog cmp_yes_no\n  press cancel\n";
}

TEST_F(nozzle_place_test, the_component_placement_places_nozzles_at_a_root_and_by_a_face) {
  answers(two_nozzles(body));
  host_lisp_result r{};
  host_lisp_eval("(cmp \"NOZ\" 0)", &r);
  std::vector<std::string> noz;
  for (const std::string& h : on_layer("EE1")) {
    ads_name e;
    ent_of(h, e);
    if (group_of(e, 0) == "INSERT" && group_of(e, 2).rfind("NOZ", 0) == 0) noz.push_back(h);
  }
  ASSERT_EQ(noz.size(), 2u) << journal_text() << host_transcript();
  ads_name a, b;
  ent_of(noz[0], a);
  ent_of(noz[1], b);
  EXPECT_EQ(line_field(a), "P-2401A                  ");
  EXPECT_EQ(line_field(b), "P-2401A                  ");
  ads_point fa, fb, rb;
  face_of(a, fa);
  face_of(b, fb);
  ASSERT_EQ(ent_pt_wcs(b, 10, rb), RTNORM);
  // The first: root typed, face 151.5 out along the UCS X axis.
  EXPECT_NEAR(fa[0], 4651.5, 1e-6);
  EXPECT_NEAR(fa[2], 1050, 1e-6);
  // The second: face typed, root 201.5 back.
  EXPECT_NEAR(fb[0], 5500, 1e-6);
  EXPECT_NEAR(rb[0], 5298.5, 1e-6);
}

// An allocation that fails, once or from some point on, ends the run and
// takes back the nozzles it placed: the item is as it was before.
TEST_F(nozzle_place_test, an_allocation_that_fails_takes_back_the_nozzles_of_the_run) {
#if ZT_NARROW
  GTEST_SKIP() << "the 8-bit build ends the host program when memory runs out";
#else
  const std::vector<std::string> item = on_layer("EE1");
  auto run = [this] {
    answers(two_nozzles(body));
    host_lisp_result r{};
    host_lisp_eval("(cmp \"NOZ\" 0)", &r);
  };
  // A first run (the scripts' tables are cached after it), then the one
  // that gives the allocations of a run; each run's nozzles erased.
  auto erase_new = [&item] {
    for (const std::string& h : on_layer("EE1"))
      if (std::find(item.begin(), item.end(), h) == item.end()) {
        ads_name e;
        ent_of(h, e);
        acdbEntDel(e);
      }
  };
  long allocs = 0;
  for (int k = 0; k < 2; k++) {
    const long at = host_alloc_count();
    run();
    allocs = host_alloc_count() - at;
    ASSERT_EQ(on_layer("EE1").size(), item.size() + 2) << journal_text();
    erase_new();
  }
  for (bool sticky : {false, true})
    for (double part : {0.4, 0.7, 0.9}) {
      SCOPED_TRACE(std::to_string(part) + (sticky ? " and later" : " once"));
      const long refused = host_alloc_refused();
      host_alloc_fail_after(std::max(1L, (long)(allocs * part)), sticky);
      run();
      host_alloc_fail_after(0);
      host_input_failures_clear();
      ASSERT_GT(host_alloc_refused(), refused);
      EXPECT_EQ(on_layer("EE1"), item) << host_transcript();
      erase_new();
    }
#endif
}

}  // namespace
}  // namespace equ_cmd_test
