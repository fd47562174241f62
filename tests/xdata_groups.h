// Extended data of test fixtures written from plain tables: groups of
// (code, text) or (code, point / real / integer) items under an
// application, replacing what the entity had of that application.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/list.h"
#include "cadkit/xdata.h"
#include "host/db.h"
#include "host/zt_char.h"
#include "records/globals.h"

// One item: codes 1010-1013 take pt, 1040-1042 pt[0], 1070 pt[0] as an
// integer; every other code takes the text.
struct xd_item {
  int code;
  std::string text;
  std::array<double, 3> pt;
};
struct xd_group {
  std::string name;
  std::vector<xd_item> items;
};

// Replaces the entity's data of the application (the system's own when app
// is null, which the start-up has registered) by the groups.
inline void xd_put_groups(const ads_name e, const std::vector<xd_group>& groups, const zt_char* app = nullptr) {
  if (!app) app = app_zt;
  list_cell* spec = build_list(1001, app, 0);
  for (const xd_group& g : groups) {
    std::basic_string<zt_char> n = zt_from_utf8(g.name);
    list_cell* items = build_list(1000, n.c_str(), 0);
    for (const xd_item& it : g.items) {
      list_cell* c;
      if (it.code >= 1010 && it.code <= 1013) {
        const ads_point p = {it.pt[0], it.pt[1], it.pt[2]};
        c = build_list(it.code, p, 0);
      } else if (it.code >= 1040 && it.code <= 1042) {
        c = build_list(it.code, it.pt[0], 0);
      } else if (it.code == 1070) {
        c = build_list(it.code, (int)it.pt[0], 0);
      } else {
        std::basic_string<zt_char> t = zt_from_utf8(it.text);
        c = build_list(it.code, t.c_str(), 0);
      }
      items = list_concat(c, items);
    }
    spec = list_append_sub(items, spec);
  }
  EXPECT_EQ(xdata_set(e, spec), RTNORM);
  list_free(spec);
}

// The connection points D1 .. D<n> of a component insert's data (WCS), up
// to the first group that has none.
inline std::vector<std::array<double, 3>> xd_conn_points(const ads_name e) {
  std::vector<std::array<double, 3>> out;
  for (int n = 1;; n++) {
    zt_char grp[8];
    zt_snprintf(grp, 8, ZT_T("D%d"), n);
    ads_point pt;
    if (xdata_get_pt(e, app_zt, grp, 1011, pt) != RTNORM) break;
    out.push_back({pt[0], pt[1], pt[2]});
  }
  return out;
}

// Two inserts' connection points are the same ones, D<n> by D<n>.
inline void expect_same_conn_points(const std::vector<std::array<double, 3>>& before,
                                    const std::vector<std::array<double, 3>>& after) {
  ASSERT_EQ(after.size(), before.size());
  for (size_t k = 0; k < before.size(); k++)
    for (int i = 0; i < 3; i++) EXPECT_NEAR(after[k][i], before[k][i], 1e-6) << "D" << k + 1 << " " << i;
}
