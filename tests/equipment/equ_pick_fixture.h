// Set-up of the equipment tests: the picks fixture of the routing tests
// (the sample drawing AREA100 after start-up) with helpers that make
// equipment items (the EQUIP anchor with EQU and ST on its layer, a body
// on the same layer) and rebuild the drawing's equipment index.
#pragma once

#include "cadkit/layer.h"
#include "catalogue/line_list.h"
#include "equipment/equipment.h"
#include "equipment/equ_data.h"
#include "routing/pick_fixture.h"

namespace equ_test {

using namespace pick_test;

class equ_fixture : public pick_fixture {
 protected:
  void used_all() { EXPECT_EQ(host_answers_left(), 0) << journal_text(); }
  // An equipment item: its anchor on the layer with the name and status,
  // and a body (a line) on the same layer; the index is rebuilt.
  void item(const std::string& layer, const std::string& name, ads_name anchor, ads_name body,
            const std::string& status = "") {
    insert(layer, "EQUIP", {0, 0, 0}, anchor);
    xdata(anchor, {{"EQU", {{1000, name, {}}}}, {"ST", {{1000, status, {}}}}});
    line(layer, {0, 0, 0}, {100, 0, 0}, body);
    ASSERT_EQ(equ_index_build(), RTNORM);
  }
  // An auxiliary entity naming its owner through H.
  void aux(const std::string& handle, ads_name e, const std::string& layer = "DIM") {
    line(layer, {0, 0, 0}, {1, 0, 0}, e);
    xdata(e, {{"H", {{1005, handle, {}}}}});
  }
  // The names of the groups of the entity's "3R-EZ" data, in order.
  static std::vector<std::string> groups(const ads_name e) {
    std::vector<std::string> out;
    struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
    struct resbuf* d = acdbEntGetX(e, apps);
    acutRelRb(apps);
    bool next_is_name = false;
    for (struct resbuf* r = d; r; r = r->rbnext) {
      if (r->restype == 1002) next_is_name = zt_to_utf8(r->resval.rstring) == "{";
      else if (next_is_name && r->restype == 1000) {
        out.push_back(zt_to_utf8(r->resval.rstring));
        next_is_name = false;
      }
    }
    acutRelRb(d);
    return out;
  }
  static std::string text(const ads_name e, const char* group) {
    zt_char t[256];
    if (xdata_get(e, app_zt, zs(group).c_str(), 1000, t, 256) != RTNORM) return "<none>";
    return u8(t);
  }
  static std::string pad25(const std::string& s) { return s + std::string(25 - s.size(), ' '); }
  // A nozzle of the sample's code NOZ on the layer, for the equipment name.
  void nozzle(const std::string& layer, const std::string& equ, ads_name e) {
    insert(layer, "NOZ_BLK", {0, 0, 0}, e);
    xdata(e, {{"LCC", {{1000, lcc("NOZ", equ, "B1A"), {}}}}, {"D1", {{1000, dn("80", "RF", "B1A"), {}}, {1011, "", {0, 0, 0}}}}});
  }
};

}  // namespace equ_test
