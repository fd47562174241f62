// Set-up of the tests of the equipment commands: the sample project after
// a full start-up in AREA100 (the pump P-2401A on EE1 with two bodies, the
// register keeping it), every message "M<n>", and helpers that run eq_cmd,
// find objects and read their data and the register back.
#pragma once

#include <string>
#include <vector>

#include "../routing/pick_fixture.h"
#include "base/dbf_file.h"
#include "base/dbft.h"
#include "cadkit/xdata.h"
#include "host/lisp.h"
#include "host/ss.h"

namespace equ_cmd_test {

using namespace pick_test;

class equ_cmd_fixture : public pick_fixture {
 protected:
  static void eq_cmd(const std::string& kw) {
    host_lisp_result r{};
    host_lisp_eval(("(eq_cmd \"" + kw + "\")").c_str(), &r);
  }
  // The main entities on the layer, in drawing order.
  static std::vector<std::string> on_layer(const std::string& layer) {
    std::vector<std::string> out;
    zstr l = zs(layer);
    struct resbuf* f = acutBuildList(8, l.c_str(), 0);
    ads_name ss;
    int rc = acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss);
    acutRelRb(f);
    if (rc != RTNORM) return out;
    int32_t n = 0;
    acedSSLength(ss, &n);
    for (int32_t i = 0; i < n; i++) {
      ads_name e;
      acedSSName(ss, i, e);
      out.push_back(handle_of(e));
    }
    acedSSFree(ss);
    return out;
  }
  static std::string group_of(const ads_name e, int code) {
    std::string v;
    struct resbuf* d = acdbEntGet(e);
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == code && (code == 0 || code == 8 || code == 2)) v = u8(r->resval.rstring);
    acutRelRb(d);
    return v;
  }
  static std::string xd(const ads_name e, const char* group) {
    zt_char out[300] = ZT_T("");
    zstr g = zs(group);
    if (xdata_get(e, app_zt, g.c_str(), 1000, out, 300) != RTNORM) return "<none>";
    return u8(out);
  }
  static bool by_handle(const std::string& h, ads_name e) {
    zstr z = zs(h);
    return acdbHandEnt(z.c_str(), e) == RTNORM;
  }
  // The rows "FILE|EQUIP" of a register table of the copy (trailing blanks
  // cut).
  std::vector<std::string> reg_rows(const std::string& rel = "DBF/P2417EQU.DBF") {
    std::vector<std::string> out;
    zstr p = zs(std::string(PRJ) + "\\" + rel);
    for (zt_char& c : p)
      if (c == ZT_T('/')) c = ZT_T('\\');
    dbf_file f;
    dbf_file_init(&f);
    if (dbf_open(p.c_str(), &f, ZT_T("rb")) != 0) return out;
    dbft* t = dbft_new();
    dbft_load(&f, t);
    dbf_close(&f);
    for (txt_node* r = t->head; r; r = r->next) {
      t->curr = r;
      zt_char a[100], b[100];
      dbft_field(ZT_T("FILE"), t, a, 100);
      dbft_field(ZT_T("EQUIP"), t, b, 100);
      std::string s = u8(a), q = u8(b);
      s = s.substr(0, s.find_last_not_of(' ') + 1);
      q = q.substr(0, q.find_last_not_of(' ') + 1);
      out.push_back(s + "|" + q);
    }
    dbft_free(t);
    return out;
  }
  // A nozzle of the item: an insert of a block NOZ on the layer whose LCC
  // names the item, with its connection D1 at the face.
  void nozzle(const std::string& layer, const std::string& item, const p3& at, const p3& face, ads_name e) {
    insert(layer, "NOZ", at, e);
    xdata(e, {{"LCC", {{1000, lcc("NOZ", item, "*", "N1"), {}}}},
              {"D1", {{1000, "100   RF  0", {}}, {1011, "", face}, {1040, "", {1.5, 0, 0}}}},
              {"PARAM", {{1040, "", {150, 0, 0}}}}});
  }
  // The entity of a handle.
  static void ent_of(const std::string& h, ads_name e) { ASSERT_TRUE(by_handle(h, e)) << h; }
  static std::string line_field(const ads_name e) { return xd(e, "LCC").substr(0, 25); }
  static int index_rows() {
    int n = 0;
    for (list_cell* r = rec()->l_equ ? rec()->l_equ->head : nullptr; r; r = r->cdr) n++;
    return n;
  }
};

}  // namespace equ_cmd_test
