// A fresh drawing database for each test, set as the current one.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/control.h"
#include "host/db.h"
#include "host/geom.h"
#include "host/ss.h"

class DbTest : public ::testing::Test {
 protected:
  host_db* db = nullptr;
  void SetUp() override {
    host_reset();
    db = host_db_new();
    host_db_set_current(db);
  }
  void TearDown() override {
    host_db_set_current(nullptr);
    host_db_free(db);
    host_reset();
  }
};

// The value of the first group of a code in a list (NULL when absent).
inline const resbuf* rb_find(const resbuf* rb, int code) {
  for (; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

inline std::string rb_text(const resbuf* rb, int code) {
  const resbuf* r = rb_find(rb, code);
  return r && r->resval.rstring ? zt_to_utf8(r->resval.rstring) : std::string("<none>");
}

// Codes of a list in order, for comparing shapes of lists.
inline std::vector<int> rb_codes(const resbuf* rb) {
  std::vector<int> v;
  for (; rb; rb = rb->rbnext) v.push_back(rb->restype);
  return v;
}

inline int make_line(const ads_point a, const ads_point b, const zt_char* layer = ZT_T("0")) {
  resbuf* rb = acutBuildList(RTDXF0, ZT_T("LINE"), 8, layer, 10, a, 11, b, 0);
  int rc = acdbEntMake(rb);
  acutRelRb(rb);
  return rc;
}
