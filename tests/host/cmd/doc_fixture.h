// An open drawing for command tests, with helpers for the UCS forms of the
// profile's host, the last entity and entity data.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "cmd_fixture.h"
#include "host/docs.h"

class CmdDocTest : public ::testing::Test {
 protected:
  host_doc* doc = nullptr;
  void SetUp() override {
    host_reset();
    std::string err;
    doc = host_doc_open("C:\\ZT_NO_SUCH_FOLDER\\CMDDOC.dwg", &err);
    ASSERT_NE(doc, nullptr) << err;
    host_journal_clear();
  }
  void TearDown() override {
    host_doc_close_all();
    host_reset();
  }
  static void last(ads_name n) { ASSERT_EQ(acdbEntLast(n), RTNORM); }
};

// A UCS through an origin, a point on its X axis and a point in its XY plane,
// in the form the profile's host takes.
inline int ucs_3pt(double ox, double oy, double oz, double xx, double xy, double xz, double yx, double yy,
                   double yz) {
#if ZT_HOST_PLATFORM == 2
  return cmd({"_UCS", "_3", T::pt(ox, oy, oz), T::pt(xx, xy, xz), T::pt(yx, yy, yz)});
#else
  return cmd({"_UCS", "_NEW", "_3", T::pt(ox, oy, oz), T::pt(xx, xy, xz), T::pt(yx, yy, yz)});
#endif
}

inline int set_int_var(const char* name, int v) {
  resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = (short)v;
  return acedSetVar(zt_from_utf8(name).c_str(), &rb);
}
inline int set_real_var(const char* name, double v) {
  resbuf rb;
  rb.restype = RTREAL;
  rb.resval.rreal = v;
  return acedSetVar(zt_from_utf8(name).c_str(), &rb);
}

// An entity's data with the extended data of every application (released
// by the caller).
inline resbuf* ent_all(const ads_name e) {
  resbuf* apps = acutBuildList(RTSTR, ZT_T("*"), 0);
  resbuf* rb = acdbEntGetX(e, apps);
  acutRelRb(apps);
  return rb;
}

inline std::string ent_type(const ads_name e) {
  resbuf* rb = acdbEntGet(e);
  std::string t = rb_text(rb, 0);
  acutRelRb(rb);
  return t;
}

// The number of live main entities of the current drawing.
inline size_t ent_count() { return host_db_handles(nullptr).size(); }

inline void expect_pt(const double* got, double x, double y, double z, const std::string& what, double tol = 1e-9) {
  EXPECT_NEAR(got[0], x, tol) << what << " x";
  EXPECT_NEAR(got[1], y, tol) << what << " y";
  EXPECT_NEAR(got[2], z, tol) << what << " z";
}
