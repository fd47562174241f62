// The fixture of the symbolic drawers' tests: an empty primitive record of
// the attached drawing M1, a component record, the output set, "PL_UCS_EN"
// at the world, and readers of the host commands the drawers sent.
#pragma once

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/rb.h"
#include "cadkit/ent.h"
#include "host/cmd.h"
#include "host/ss.h"
#include "sym_fixture.h"

namespace sym_test_ns {

// The scales 41, 42, 43 of a primitive insert.
inline struct resbuf* ins_data(double xs, double ys, double zs = 1) { return build_rb_list(41, xs, 42, ys, 43, zs, 0); }

// The point of an insert's "NAME x,y,z ..." text.
inline std::array<double, 3> ins_pt(const std::string& ins) {
  std::array<double, 3> p{};
  std::sscanf(ins.c_str() + ins.find(' ') + 1, "%lf,%lf,%lf", &p[0], &p[1], &p[2]);
  return p;
}

// Whether a command line equals the expected one, numbers and point
// coordinates within 1e-9.
inline bool same_cmd(const std::string& got, const std::string& want) {
  std::istringstream a(got), b(want);
  std::string x, y;
  while (true) {
    bool ax = bool(a >> x), by = bool(b >> y);
    if (ax != by) return false;
    if (!ax) return true;
    if (x == y) continue;
    double u[3] = {0, 0, 0}, v[3] = {0, 0, 0};
    int nu = std::sscanf(x.c_str(), "%lf,%lf,%lf", &u[0], &u[1], &u[2]);
    int nv = std::sscanf(y.c_str(), "%lf,%lf,%lf", &v[0], &v[1], &v[2]);
    if (nu < 1 || nu != nv) return false;
    for (int i = 0; i < nu; i++)
      if (std::fabs(u[i] - v[i]) > 1e-9) return false;
  }
}

class sym_prim_fixture : public sym_fixture {
 protected:
  prim_rec p{};
  cmp_p c{};
  ads_name out = {0, 0};
  const ads_point o = {0, 0, 0}, up = {0, 0, 1};
  void SetUp() override {
    sym_fixture::SetUp();
    prim_rec_init(&p, ZT_T("M1"));
    cmp_init(&c);
    ASSERT_EQ(ucs_save(ZT_T("PL_UCS_EN")), RTNORM);
    host_journal_clear();
  }
  void TearDown() override {
    prim_rec_free(&p);
    if (out[0] || out[1]) acedSSFree(out);
    sym_fixture::TearDown();
  }
  // The host commands sent, without "cmd ".
  static std::vector<std::string> cmds() { return host_journal_of("cmd"); }
  // The commands that begin with the word.
  static std::vector<std::string> cmds_of(const std::string& word) {
    std::vector<std::string> r;
    for (const std::string& l : cmds())
      if (l.rfind(word + " ", 0) == 0) r.push_back(l);
    return r;
  }
  // "NAME x,y,z xs ys zs rot" of each insert of a symbol drawing (the name
  // behind the folder).
  static std::vector<std::string> inserts() {
    std::vector<std::string> r;
    for (const std::string& l : cmds_of("_-INSERT")) {
      std::string s = l.substr(9);
      size_t bs = s.rfind('\\', s.find(' '));
      if (bs != std::string::npos) s = s.substr(bs + 1);
      // The scales' keyword in either of the host's forms ("_XYZ", "_X").
      size_t x = s.find(" _XYZ ");
      size_t len = 5;
      if (x == std::string::npos) x = s.find(" _X "), len = 3;
      r.push_back(x == std::string::npos ? s : s.substr(0, x) + s.substr(x + len));
    }
    return r;
  }
  int32_t drawn() const {
    int32_t n = 0;
    if ((out[0] || out[1]) && acedSSLength(out, &n) != RTNORM) return -1;
    return n;
  }
  void new_set() {
    if (out[0] || out[1]) acedSSFree(out);
    out[0] = out[1] = 0;
  }
  void cyl(const ads_point at, double l, double r, double ang, const ads_point n = nullptr) {
    struct resbuf* d = ins_data(l, r / 1000);
    ASSERT_EQ(prim_cyl_read(d, 0, at, n ? n : up, ang, 0, 1, 0, &p), RTNORM);
    rb_release(d);
  }
  void flg(const ads_point at, double l, double r, const ads_point n = nullptr) {
    struct resbuf* d = ins_data(l, r / 1000);
    ASSERT_EQ(prim_flg_read(d, 0, at, n ? n : up, 0, &p), RTNORM);
    rb_release(d);
  }
  int draw(int axis, int opaque, int by_script = 0, struct resbuf* d = nullptr) {
    return prim_sym_draw(axis, &c, &p, d, up, out, by_script, opaque, nullptr);
  }
};

}  // namespace sym_test_ns
