// The fixture of the model maintenance commands on the sample drawing
// AREA100 (lines 24001-CW-150-B1A on LR1 and 24002-CR-150-B1A on LR2, the
// pump P-2401A on EE1): components, nozzles and definitions made in place,
// selections answered by handle, layers looked up.
#pragma once

#include <string>
#include <vector>

#include "catalogue/line_list.h"
#include "host/ss.h"
#include "records/code_str.h"
#include "records/line_ap.h"
#include "routing/pick_fixture.h"

namespace model_test {

using namespace pick_test;

class model_fixture : public pick_fixture {
 protected:
  // A component insert of the code on the line (its LCC and D1 groups).
  std::string cmp(const std::string& layer, const std::string& cod, const std::string& line, const p3& at,
                  const std::string& pcla = "B1A", const std::string& diam = "150", const std::string& coda = "") {
    ads_name e;
    insert(layer, "CMP", at, e);
    xdata(e, {{"LCC", {{1000, lcc(cod, line, pcla, coda), {}}}},
              {"D1", {{1000, dn(diam, "BW", pcla), {}}, {1011, "", at}}}});
    return handle_of(e);
  }
  // A LINE definition of the name on the layer, and an EQUIP definition.
  std::string line_def(const std::string& layer, const std::string& name) {
    line_ap_rec l = {};
    zt_strcpy_s(l.line, 40, zs(name).c_str());
    zt_strcpy_s(l.pcla, 12, ZT_T("B1A"));
    zt_strcpy_s(l.d1, 7, ZT_T("150"));
    zt_char code[LCC_LINE_LEN + 1];
    EXPECT_EQ(lcc_line_pack(code, LCC_LINE_LEN + 1, &l), RTNORM);
    ads_name e;
    insert(layer, "LINE", {0, 0, 0}, e);
    xdata(e, {{"LCC", {{1000, u8(code), {}}}}, {"DAT", {{1000, "20241003.0930", {}}}}});
    return handle_of(e);
  }
  std::string equ_def(const std::string& layer, const std::string& name) {
    ads_name e;
    insert(layer, "EQUIP", {0, 0, 0}, e);
    xdata(e, {{"EQU", {{1000, name, {}}}}, {"ST", {{1000, "", {}}}}});
    return handle_of(e);
  }
  static void lists() {
    ASSERT_EQ(line_list_refresh(), RTNORM);
    ASSERT_EQ(equ_index_build(), RTNORM);
  }
  std::string route(const std::string& layer, double y) {
    ads_name e;
    line(layer, {0, y, 0}, {100, y, 0}, e);
    return handle_of(e);
  }
  static std::string layer(const std::string& h) {
    ads_name e;
    if (acdbHandEnt(zs(h).c_str(), e) != RTNORM) return "<gone>";
    return grp_text(e, 8);
  }
  static bool alive(const std::string& h) {
    ads_name e;
    return acdbHandEnt(zs(h).c_str(), e) == RTNORM;
  }
  static bool layer_exists(const std::string& name) {
    struct resbuf* r = acdbTblSearch(ZT_T("LAYER"), zs(name).c_str(), 0);
    if (!r) return false;
    acutRelRb(r);
    return true;
  }
  static int layer_colour(const std::string& name) {
    struct resbuf* r = acdbTblSearch(ZT_T("LAYER"), zs(name).c_str(), 0);
    int c = -1;
    for (struct resbuf* p = r; p; p = p->rbnext)
      if (p->restype == 62) c = p->resval.rint;
    if (r) acutRelRb(r);
    return c < 0 ? -c : c;
  }
  // Handles of the inserts of a block (on the layer, "" any).
  static std::vector<std::string> inserts_of(const std::string& blk, const std::string& ly = "") {
    zstr b = zs(blk), l = zs(ly);
    struct resbuf* f = ly.empty() ? acutBuildList(RTDXF0, ZT_T("INSERT"), 2, b.c_str(), 0)
                                  : acutBuildList(RTDXF0, ZT_T("INSERT"), 2, b.c_str(), 8, l.c_str(), 0);
    std::vector<std::string> out;
    ads_name ss;
    if (acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss) == RTNORM) {
      int32_t n = 0;
      acedSSLength(ss, &n);
      for (int32_t i = 0; i < n; i++) {
        ads_name e;
        acedSSName(ss, i, e);
        out.push_back(handle_of(e));
      }
      acedSSFree(ss);
    }
    acutRelRb(f);
    return out;
  }
  static std::string ok() { return "dialog ok_1\n  press accept\n"; }
  static std::string yes(const std::string& box = "ok_can_hlp_1") { return "dialog " + box + "\n  press accept\n"; }
  static std::string no(const std::string& box = "ok_can_hlp_1") { return "dialog " + box + "\n  press cancel\n"; }
  static std::string select(const std::vector<std::string>& hs) {
    std::string s = "select";
    for (const std::string& h : hs) s += " " + h;
    return s + "\n";
  }
};

}  // namespace model_test
