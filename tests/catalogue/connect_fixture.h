// Set-up of the connectivity tests: the catalogue tests' drawing and
// project, a small code table, and helpers that place components as the
// block builder leaves them (an insert on a line's component layer with the
// groups LCC, D1, D2 ... and FL, FCMP of "3R-EZ") and build a line's
// component table with the working columns filled from the test's own
// table of orders and classes.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "cadkit/ss_tab.h"
#include "catalogue/connect.h"
#include "line_table.h"
#include "lines_fixture.h"

typedef std::array<double, 3> p3;

class connect_test : public lines_test {
 protected:
  void SetUp() override {
    lines_test::SetUp();
    tcod = mem_table("STD/COD.DBF",
                     "field COD C 6\nfield ORD C 1\nfield CLS C 6\nrows\nPIP001 | 1 | PIPE\nVAL001 | 1 | VALVE\n"
                     "GAS001 | C | GASKET\nNOZ001 | 1 | NOZZLE\nTEE001 | 1 | TEE\nOLE001 | A | OLET\n");
  }
  void TearDown() override {
    for (dbf** t : {&tcmp, &lpt, &tcnpt, &tcnpt_pipe}) *t = dbf_free(*t);
    list = list_free(list);
    lines_test::TearDown();
  }

  struct comp {
    std::string layer;
    std::string cod;               // VAL001, PIP001 ...; empty: no LCC
    std::vector<p3> pts;           // D1, D2 ...
    std::vector<int> groups = {};  // the group numbers (default 1, 2, ...)
    int fcmp = 0;
    std::string line = "10-W-001";
    std::string nozzle_code = "";
  };
  struct cols {
    std::string ord, cls;
    int ncp, face;
  };
  std::map<std::string, cols> info;  // by handle

  std::string place(const comp& c) {
    empty_block(ZT_T("CMP"));
    ads_name e;
    const ads_point at = {c.pts[0][0], c.pts[0][1], c.pts[0][2]};
    make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, zs(c.layer).c_str(), 2, ZT_T("CMP"), 10, at, 0), e);
    std::vector<group> gs;
    if (!c.cod.empty()) {
      cmp_p r = {};
      zt_strcpy_s(r.line, 40, zs(c.line).c_str());
      zt_strcpy_s(r.cod, 8, zs(c.cod).c_str());
      zt_strcpy_s(r.coda, 21, zs(c.nozzle_code).c_str());
      zt_char lcc[LCC_CMP_LEN + 1];
      EXPECT_EQ(lcc_pack(lcc, LCC_CMP_LEN + 1, &r), RTNORM);
      gs.push_back({"LCC", {{1000, u8(lcc), {}}}});
    }
    for (size_t i = 0; i < c.pts.size(); i++) {
      int n = c.groups.empty() ? (int)i + 1 : c.groups[i];
      gs.push_back({"D" + std::to_string(n), {{1000, "150   RF  B1A", {}}, {1011, "", {c.pts[i][0], c.pts[i][1], c.pts[i][2]}}}});
    }
    gs.push_back({"FL", {{1070, "", {0, 0, 0}}}});
    if (c.fcmp) gs.push_back({"FCMP", {{1070, "", {1, 0, 0}}}});
    xdata(e, gs);
    std::string h = handle_of(e);
    std::string cls = "VALVE ";
    std::string ord = "1";
    if (c.cod.rfind("PIP", 0) == 0) cls = "PIPE  ";
    if (c.cod.rfind("GAS", 0) == 0) ord = "C";
    if (c.cod.rfind("OLE", 0) == 0) cls = "OLET  ";
    info[h] = {ord, cls, (int)c.pts.size(), 0};
    return h;
  }

  // The line's component table of the layers, with the working columns.
  void line_table(const char* layers) {
    tcmp = dbf_free(tcmp);
    tcmp = dbf_new();
    ASSERT_EQ(select_line_table(layers, tcmp), RTNORM);
    for (list_cell* r = tcmp->head; r; r = r->cdr) {
      tcmp->curr = r;
      ads_name e;
      list_get_ename(e, dbf_field(ZT_T("-1"), tcmp));
      const cols& c = info[handle_of(e)];
      set_text("ORD_1000", c.ord);
      set_text("CLS_1000", c.cls);
      set_short("NCP_1070", c.ncp);
      set_short("FACE_1070", c.face);
    }
  }
  void set_text(const char* f, const std::string& v) {
    list_cell* c = build_list(RTSTR, zs(v).c_str(), 0);
    EXPECT_EQ(dbf_replace(zs(f).c_str(), c, tcmp), RTNORM);
    list_free(c);
  }
  void set_short(const char* f, int v) {
    list_cell* c = build_list(RTSHORT, v, 0);
    EXPECT_EQ(dbf_replace(zs(f).c_str(), c, tcmp), RTNORM);
    list_free(c);
  }
  // The connection list and lpt of the line's table.
  void model(short on_pipe = 0) {
    list = list_free(list);
    lpt = dbf_free(lpt);
    list = cmp_cnpt_list(tcmp, 1011, 0, 0, 0, 1, tcnpt, on_pipe, 0, 0);
    ASSERT_NE(list, nullptr);
    lpt = dbf_new();
    dbf_define(lpt, RT3DPOINT, ZT_T("PT"), RTENAME, ZT_T("EN"), RTSTR, ZT_T("D"), 0);
    ASSERT_EQ(build_lpt(list, lpt, 0), RTNORM);
  }
  void points(short mode, const char* l1 = "", const char* l2 = "") {
    tcnpt = dbf_free(tcnpt);
    tcnpt_pipe = dbf_free(tcnpt_pipe);
    tcnpt = dbf_new();
    tcnpt_pipe = dbf_new();
    ASSERT_EQ(zt_cnpt_all(tcnpt, tcnpt_pipe, mode, zs(l1).c_str(), zs(l2).c_str()), RTNORM);
  }
  // The rows of a typed table as "handle:field" texts of a text field, or
  // points "x,y,z".
  static std::string cell_text(list_cell* c) {
    if (!c) return "<none>";
    ads_point p;
    if (list_get_pt(p, c) == RTNORM) {
      char b[100];
      snprintf(b, 100, "%g,%g,%g", p[0], p[1], p[2]);
      return b;
    }
    ads_name e;
    if (list_get_ename(e, c) == RTNORM) return host_db_handle(e);
    if (c->resval.rstring && (c->restype == RTSTR || c->restype == 1000)) return u8(c->resval.rstring);
    return std::to_string(c->resval.rint);
  }
  static std::vector<std::string> rows(dbf* t, std::vector<const char*> fields) {
    std::vector<std::string> out;
    for (list_cell* r = t ? t->head : nullptr; r; r = r->cdr) {
      t->curr = r;
      std::string s;
      for (const char* f : fields) s += (s.empty() ? "" : " ") + cell_text(dbf_field(zs(f).c_str(), t));
      out.push_back(s);
    }
    return out;
  }
  std::string handle_at(int row) {
    list_cell* r = list_nth(row, tcmp->head);
    tcmp->curr = r;
    return cell_text(dbf_field(ZT_T("-1"), tcmp));
  }

  dbf* tcmp = nullptr;
  dbf* lpt = nullptr;
  dbf* tcnpt = nullptr;
  dbf* tcnpt_pipe = nullptr;
  list_cell* list = nullptr;
};
