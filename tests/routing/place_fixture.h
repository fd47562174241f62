// Set-up of the placement tests: the pick fixture with the tolerances of
// these tests, a component record filled from the catalogue by its code
// and the current line placed "A" (the components take its data).
#pragma once

#include "cadkit/trans.h"
#include "catalogue/cat_lookup.h"
#include "pick_fixture.h"

namespace place_test {

using namespace pick_test;

class place_fixture : public pick_fixture {
 protected:
  void SetUp() override {
    pick_fixture::SetUp();
    gen_def.to_dim = 0.5;
    gen_def.to_ang = 1;
    gen_def.min_pipe = 0;
    cmp_init(&r);
    cmp_init(&p);
    cnpt_init(&t);
    set5(rec()->line_ap.pa, "A");
    set5(rec()->line_ap.lr_ref, "C");
  }
  void used_all() { EXPECT_EQ(host_answers_left(), 0) << journal_text(); }
  static void set5(zt_char* f, const char* v) { zt_strcpy_s(f, 5, zs(v).c_str()); }
  // r from the catalogue by its code.
  void code(const char* cod) {
    cmp_init(&r);
    zt_strcpy_s(r.cod, 8, zs(cod).c_str());
    ASSERT_EQ(cod_lookup(&r), RTNORM) << host_transcript();
  }
  static void pt(ads_point out, const p3& v) {
    for (int k = 0; k < 3; k++) out[k] = v[k];
  }
  // The world point of a point of the current UCS.
  static p3 wcs(const p3& u) {
    ads_point a = {u[0], u[1], u[2]}, w = {0, 0, 0};
    EXPECT_EQ(trans_pt(a, 1, 0, w), RTNORM);
    return {w[0], w[1], w[2]};
  }
  cmp_p r{}, p{};
  cnpt_rec t{};
};

}  // namespace place_test
