// Set-up of the tests of point picking on sheets and pipes: the catalogue
// tests' drawing and project with the installation's code, script, order
// and class tables, and helpers that draw sheet entities as the isometric
// extraction leaves them (an insert, a LINE, an ARC or a CIRCLE on an "ISO"
// layer with the groups LCC and D1, D2 ... of "3R-EZ") and model pipes
// with their connection points.
#pragma once

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cadkit/trans.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/lines_fixture.h"
#include "records/cat_tab.h"
#include "records/code_str.h"

typedef std::array<double, 3> p3;

class sheet_test : public lines_test {
 protected:
  void SetUp() override {
    lines_test::SetUp();
    zt_strcpy_s(gen_def.des_col, 6, ZT_T("DES_E"));
    gen_def.w.cod = 6;
    gen_def.w.cod_key = 3;
    for (auto t : {std::make_pair(&tcod, "COD"), std::make_pair(&tpdl, "PDL"), std::make_pair(&tord, "ORD"),
                   std::make_pair(&tcls, "CLS")})
      *t.first = mem_table(std::string("STD/") + t.second + ".DBF", install_source(t.second));
    iso_def.gap = 2;
    gen_def.snap_cross = 5;
    start();
  }
  void TearDown() override {
    for (dbft** t : {&tpdl, &tord, &tcls}) *t = dbft_free(*t);
    lines_test::TearDown();
  }
  static std::string install_source(const std::string& name) {
    std::ifstream in(source_dir() + "/data/install/STD/" + name + ".txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // A connection of a sheet entity: its model point (1010), its sheet point
  // (1011), a gap (1040, left out when 0) and, for FACE components, the
  // face points.
  struct conn {
    p3 model, sheet;
    double gap = 0;
    bool face = false;
    p3 model2 = {0, 0, 0}, sheet2 = {0, 0, 0};
  };
  // The groups LCC (code string of the code, base point) and D1 ... Dn.
  static void sheet_data(const ads_name e, const char* cod, const p3& base, const std::vector<conn>& conns,
                         bool with_lcc = true) {
    std::vector<group> gs;
    if (with_lcc) {
      cmp_p r;
      cmp_init(&r);
      zt_strcpy_s(r.line, 40, ZT_T("10-W-001"));
      zt_strcpy_s(r.cod, 8, zs(cod).c_str());
      zt_strcpy_s(r.pcla, 12, ZT_T("B1A"));
      zt_strcpy_s(r.std, 55, ZT_T("DIN"));
      zt_char lcc[LCC_CMP_LEN + 1];
      EXPECT_EQ(lcc_pack(lcc, LCC_CMP_LEN + 1, &r), RTNORM);
      gs.push_back({"LCC", {{1000, u8(lcc), {}}, {1010, "", {base[0], base[1], base[2]}}}});
    }
    for (size_t i = 0; i < conns.size(); i++) {
      const conn& c = conns[i];
      group g{"D" + std::to_string(i + 1), {{1000, "100   BW  1", {}}, {1010, "", {c.model[0], c.model[1], c.model[2]}}}};
      if (c.face) g.items.push_back({1010, "", {c.model2[0], c.model2[1], c.model2[2]}});
      g.items.push_back({1011, "", {c.sheet[0], c.sheet[1], c.sheet[2]}});
      if (c.face) g.items.push_back({1011, "", {c.sheet2[0], c.sheet2[1], c.sheet2[2]}});
      if (c.gap != 0) g.items.push_back({1040, "", {c.gap, 0, 0}});
      gs.push_back(g);
    }
    xdata(e, gs);
  }
  static void sheet_insert(const char* layer, const char* cod, const p3& at, const p3& base,
                           const std::vector<conn>& conns, ads_name e) {
    empty_block(ZT_T("SYM"));
    const ads_point p = {at[0], at[1], at[2]};
    make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, zs(layer).c_str(), 2, ZT_T("SYM"), 10, p, 0), e);
    sheet_data(e, cod, base, conns);
  }
  static void sheet_line(const char* layer, const char* cod, const p3& a, const p3& b, const p3& base,
                         const std::vector<conn>& conns, ads_name e) {
    const ads_point pa = {a[0], a[1], a[2]}, pb = {b[0], b[1], b[2]};
    make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, zs(layer).c_str(), 10, pa, 11, pb, 0), e);
    sheet_data(e, cod, base, conns);
  }
  static void sheet_circle(const char* cod, const p3& c, ads_name e) {
    const ads_point pc = {c[0], c[1], c[2]};
    make(acutBuildList(RTDXF0, ZT_T("CIRCLE"), 8, ZT_T("ISO_SYM"), 10, pc, 40, 2.0, 0), e);
    sheet_data(e, cod, {0, 0, 0}, {{{1, 1, 1}, {c[0] + 2, c[1], 0}}});
  }
  static std::string pt(const double* p) {
    char b[120];
    snprintf(b, sizeof b, "%.3f,%.3f,%.3f", p[0], p[1], p[2]);
    return b;
  }
  static std::string pt(const p3& p) { return pt(p.data()); }
};
