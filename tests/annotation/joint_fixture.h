// Set-up of the weld-joint tests: the sample project after a full start-up
// in AREA100, its end table with two more weld ends (TW of FLG_END 3, WL
// of 4), every message given the text "M<n>", and a fixture line L-90
// (route layer LR90, components on CLR90) with a branch:
//
//   F1 FLG -- P1 PIP -- T1 TEE -- P2 PIP -- V1 FLG       main run along X
//                        |
//                        P3 PIP -- X1 ELB -- F2 FLG -- O1 (line L-91)
//
// Spools: F1, P1, T1, P3, X1 "1"; P2, V1 "2"; F2 none. The pipes' ends are
// marked "0" (they give their joints up); X1 has FACE 1 with face points
// and gaps. F1 carries the first-component mark.
#pragma once

#include <map>

#include "cadkit/xdata.h"
#include "catalogue/line_list.h"
#include "records/code_str.h"
#include "routing/pick_fixture.h"

namespace joint_test {

using namespace pick_test;

class joint_fixture : public pick_fixture {
 protected:
  void SetUp() override {
    sample_test::SetUp();
    make_table(inst_file("STD/END.DBF"),
               data_source("install/STD/END.txt",
                           {{"SK ", "SK   | Socket, push-fit | 0 | SP | | | | 0 | 0 | 0 | 0 | 0 | SK\n"
                                    "TW   | Tee weld | 3 | TW | | | | 1 | 0 | 0 | 1 | 0 | BW\n"
                                    "WL   | Welded valve end | 4 | WL | | | | 1 | 0 | 0 | 1 | 0 | BW"}}));
    open(AREA100);
    zt_ini();
    ASSERT_NE(rec(), nullptr);
    ASSERT_EQ(rec()->zt_ok, 1) << host_transcript();
    messages_in_memory();
    host_journal_clear();
    host_transcript_clear();
  }

  struct jc {
    std::string end, mark;
    p3 pt;
    bool face = false;
    p3 fp = {0, 0, 0};
    double gap = -1;
  };
  static std::string lcc_of(const std::string& cod, const std::string& line, const std::string& spool) {
    cmp_p r{};
    cmp_init(&r);
    zt_strcpy_s(r.line, 40, zs(line).c_str());
    zt_strcpy_s(r.cod, 8, zs(cod).c_str());
    zt_strcpy_s(r.pcla, 12, ZT_T("B1A"));
    zt_strcpy_s(r.spool, 5, zs(spool).c_str());
    zt_char out[LCC_CMP_LEN + 1];
    EXPECT_EQ(lcc_pack(out, LCC_CMP_LEN + 1, &r), RTNORM);
    return u8(out);
  }
  // A component of the line on its layer, with its connections.
  void part(const std::string& name, const std::string& layer, const std::string& line, const std::string& cod,
            const std::string& spool, const std::vector<jc>& conns, bool face = false, bool fcmp = false) {
    ads_name e;
    insert(layer, "J_" + cod, conns[0].pt, e);
    std::vector<group> gs = {{"LCC", {{1000, lcc_of(cod, line, spool), {}}}}};
    for (size_t i = 0; i < conns.size(); i++) {
      const jc& c = conns[i];
      group g{"D" + std::to_string(i + 1), {{1000, dn("150", c.end, c.mark == "0" ? "0" : c.mark + "B1A"), {}},
                                           {1011, "", c.pt}}};
      // Every connection has its face point (the catalogue gives flanges
      // FACE 1); a distinct one only where the fixture says.
      g.items.push_back({1011, "", c.face ? c.fp : c.pt});
      if (c.gap >= 0) g.items.push_back({1040, "", {c.gap, 0, 0}});
      gs.push_back(g);
    }
    gs.push_back({"NCP", {{1070, "", {(double)conns.size(), 0, 0}}}});
    if (face) gs.push_back({"FACE", {{1070, "", {1, 0, 0}}}});
    if (fcmp) gs.push_back({"FCMP", {{1070, "", {1, 0, 0}}}});
    xdata(e, gs);
    ents[name] = {e[0], e[1]};
  }
  // A line definition (the block LINE on the route layer) in the line list.
  void line_def(const std::string& line, const std::string& lylr) {
    line_ap_rec l{};
    zt_strcpy_s(l.line, 40, zs(line).c_str());
    zt_strcpy_s(l.pcla, 12, ZT_T("B1A"));
    zt_strcpy_s(l.d1, 7, ZT_T("150"));
    zt_char code[200];
    ASSERT_EQ(lcc_line_pack(code, 200, &l), RTNORM);
    ads_name e;
    insert(lylr, "LINE", {0, -500, 0}, e);
    xdata(e, {{"LCC", {{1000, u8(code), {}}}}});
    ASSERT_EQ(line_list_refresh(), RTNORM);
  }
  void build_line(bool with_other = true) {
    line_def("L-90", "LR90");
    const std::string C = "CLR90", L = "L-90";
    part("F1", C, L, "FLG", "1", {{"RF", "3", {0, 0, 0}}, {"BW", "3", {10, 0, 0}}}, false, true);
    part("P1", C, L, "PIP", "1", {{"BW", "0", {10, 0, 0}}, {"BW", "0", {110, 0, 0}}});
    part("T1", C, L, "TEE", "1", {{"BW", "1", {110, 0, 0}}, {"BW", "1", {130, 0, 0}}, {"BW", "1", {120, 20, 0}}});
    part("P2", C, L, "PIP", "2", {{"BW", "0", {130, 0, 0}}, {"BW", "0", {230, 0, 0}}});
    part("V1", C, L, "FLG", "2", {{"WL", "1", {230, 0, 0}}, {"RF", "1", {240, 0, 0}}});
    part("P3", C, L, "PIP", "1", {{"BW", "0", {120, 20, 0}}, {"TW", "0", {120, 120, 0}}});
    part("X1", C, L, "ELB", "1",
         {{"TW", "1", {120, 120, 0}, true, {120, 118, 0}, 2.0}, {"RF", "1", {140, 120, 0}, true, {138, 120, 0}, 2.0}},
         true);
    part("F2", C, L, "FLG", "", {{"RF", "1", {140, 120, 0}}, {"RF", "0", {150, 120, 0}}});
    if (with_other) part("O1", "CLR91", "L-91", "FLG", "", {{"RF", "1", {150, 120, 0}}, {"RF", "1", {160, 120, 0}}});
  }
  std::string code(const std::string& name, int n) {
    zt_char t[64];
    ads_name e = {ents[name][0], ents[name][1]};
    if (xdata_get(e, app_zt, zs("D" + std::to_string(n)).c_str(), 1000, t, 64) != RTNORM) return "<none>";
    return u8(t);
  }
  // Columns 21-24 of a connection's code (blank when it has none).
  std::string joint(const std::string& name, int n) {
    std::string c = code(name, n);
    return c.size() >= 24 ? c.substr(20, 4) : "";
  }
  std::map<std::string, std::array<intptr_t, 2>> ents;
};

}  // namespace joint_test
