// Set-up of the PCF tests: the sample project started in AREA100 (its
// catalogue, pipe class B1A and stud tables), a code map and an end map of
// the test's own, PCF settings in millimetres with the internal item code
// CODA, and helpers that place the components of small lines (as the block
// builder leaves them: an insert with the groups LCC, D1, D2 ... of
// "3R-EZ") and write a line's PCF file.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "catalogue/connect.h"
#include "exports/pcf.h"
#include "isomto/mto.h"
#include "pcf_check.h"
#include "routing/pick_fixture.h"

namespace pcf_test {

using namespace pick_test;

class pcf_fixture : public pick_fixture {
 protected:
  gen_def_rec kept_gen;
  pcf_set set{};
  dbft* codmap = nullptr;
  dbft* endmap = nullptr;
  dbf* tcnpt = nullptr;
  dbf* tcnpt_pipe = nullptr;
  list_cell* codes = nullptr;
  list_cell* request = nullptr;
  std::string folder = PRJ "\\PCF\\DWG";

  void SetUp() override {
    pick_fixture::SetUp();
    if (HasFatalFailure()) return;
    kept_gen = gen_def;
    gen_def.int_code = 1;
    zt_strcpy_s(gen_def.int_code_c, 301, ZT_T("CODA"));
    zt_strcpy_s(set.bore, PCF_UNIT_CAP, ZT_T("MM"));
    zt_strcpy_s(set.coords, PCF_UNIT_CAP, ZT_T("MM"));
    zt_strcpy_s(set.weight, PCF_UNIT_CAP, ZT_T("KGS"));
    zt_strcpy_s(set.bolt_dia, PCF_UNIT_CAP, ZT_T("MM"));
    zt_strcpy_s(set.bolt_len, PCF_UNIT_CAP, ZT_T("MM"));
    set.item_mode = 1;
    zt_strcpy_s(set.tpl, PCF_TPL_CAP, ZT_T("COD_DES+\" DN\"+DD1+\" \"+MAT"));
    set.des_width = 50;
    codmap = text_table({"COD", "E1", "E2", "SKEY", "PCF_ID"},
                        {{"PIP", "", "", "#", "PIPE"},
                         {"FLG", "RF", "", "FLWN", "FLANGE"},
                         {"FLG", "FF", "", "FLWF", "FLANGE"},
                         {"VGA", "FF", "FF", "VVFL", "VALVE"},
                         {"GAS", "", "", "GK", "GASKET"},
                         {"STU", "", "", "BT", "BOLT"},
                         {"ELB", "", "", "ELBW", "ELBOW"},
                         {"TEE", "", "", "TEBW", "TEE"},
                         {"OLT", "", "", "WOBW", "OLET"},
                         {"CAP", "", "", "CPBW", "CAP"}},
                        "D:\\CODMAP.DBF");
    endmap = text_table({"END", "PCF_END"}, {{"BW", "BW"}, {"RF", "FL"}, {"FF", "FL"}, {"PE", "PL"}}, "D:\\ENDMAP.DBF");
    std::filesystem::create_directories(prj_file("PCF/DWG"));
    // The PCF geometry knows tees as class BRANCH and olets as OLET.
    class_of("TEE", "BRANCH");
    class_of("OLT", "OLET  ");
    ASSERT_EQ(pcf_line_fields(&codes, &request), RTNORM);
  }
  void TearDown() override {
    dbft_free(codmap);
    dbft_free(endmap);
    dbf_free(tcnpt);
    dbf_free(tcnpt_pipe);
    list_free(codes);
    list_free(request);
    stud_table_free();
    gen_def = kept_gen;
    pick_fixture::TearDown();
  }

  static dbft* text_table(const std::vector<std::string>& fields, const std::vector<std::vector<std::string>>& rows,
                          const std::string& name) {
    dbft* t = dbft_new();
    txt_node* names = nullptr;
    for (const std::string& f : fields) names = txt_append(zs(f).c_str(), names);
    EXPECT_EQ(dbft_define_list(t, names), RTNORM);
    txt_free(names);
    for (const auto& r : rows) {
      EXPECT_EQ(dbft_append_blank(t), RTNORM);
      for (size_t i = 0; i < r.size(); i++) {
        std::string v = r[i];
        if (fields[i] == "COD" || fields[i] == "SKEY") v.resize(6, ' ');
        if (fields[i] == "E1" || fields[i] == "E2" || fields[i] == "END") v.resize(4, ' ');
        EXPECT_EQ(dbft_replace(zs(fields[i]).c_str(), zs(v).c_str(), t), RTNORM);
      }
    }
    zt_strcpy_s(t->name, DBF_PATH_CAP, zs(name).c_str());
    return t;
  }
  // The catalogue's class of a code key, and the class in the class table.
  static void class_of(const std::string& key, const std::string& cls) {
    ASSERT_EQ(dbf_locate(ZT_T("COD"), zs(key).c_str(), tcod, nullptr), RTNORM);
    ASSERT_EQ(dbft_replace(ZT_T("CLS"), zs(cls).c_str(), tcod), RTNORM);
    if (dbf_locate(ZT_T("CLS"), zs(cls).c_str(), tcls, nullptr) != RTNORM) {
      ASSERT_EQ(dbft_append_blank(tcls), RTNORM);
      ASSERT_EQ(dbft_replace(ZT_T("CLS"), zs(cls).c_str(), tcls), RTNORM);
    }
  }

  // ---- Components along a line on CLR77 ----
  std::string layer = "CLR77";
  static std::string cn(const std::string& diam, const std::string& end, const std::string& mark = "0") {
    return dn(diam, end, mark + "B1A");
  }
  // An insert of the code on the line's layer with its connections and
  // further groups.
  std::string place(const std::string& cod, const p3& at, const std::vector<conn>& conns,
                    const std::vector<group>& more = {}, const std::string& line = "10-W-001",
                    const std::string& on_layer = "", const std::string& coda = "") {
    ads_name e;
    insert(on_layer.empty() ? layer : on_layer, "CMP", at, e);
    static const std::map<std::string, std::string> k_coda = {
        {"PIP", "B1A-PIP-S3"}, {"FLG", "B1A-FLWN-PN16"}, {"VGA", "B1A-VGA-PN16"}, {"TEE", "B1A-TEE"},
        {"OLT", "B1A-WOL"},    {"CAP", "B1A-CAP"},       {"ELB", "B1A-ELB90-3D"}};
    auto k = k_coda.find(cod);
    std::string cd = !coda.empty() ? coda : k != k_coda.end() ? k->second : "";
    std::vector<group> gs = {{"LCC", {{1000, lcc(cod, line, "B1A", cd), {}}}}};
    for (size_t i = 0; i < conns.size(); i++) {
      group g{"D" + std::to_string(i + 1), {{1000, conns[i].code, {}}, {1011, "", conns[i].pt}}};
      if (conns[i].face) g.items.push_back({1011, "", conns[i].fp});
      if (conns[i].gap >= 0) g.items.push_back({1040, "", {conns[i].gap, 0, 0}});
      gs.push_back(g);
    }
    for (const group& g : more) gs.push_back(g);
    xdata(e, gs);
    return handle_of(e);
  }
  // A pipe from a to b (inserted at a).
  std::string pipe(const p3& a, const p3& b, const std::string& diam = "250", int fcmp = 0) {
    std::vector<group> more;
    if (fcmp) more.push_back({"FCMP", {{1070, "", {1, 0, 0}}}});
    return place("PIP", a, {{cn(diam, "BW"), a}, {cn(diam, "BW"), b}}, more);
  }
  // Components with face points (FACE 1): each connection's face point lies
  // 10 inside, towards the insertion point.
  std::string faced(const std::string& cod, const p3& at, const std::vector<std::pair<std::string, p3>>& conns,
                    const std::vector<double>& gaps, const std::vector<double>& params = {}) {
    std::vector<conn> cs;
    for (size_t i = 0; i < conns.size(); i++) {
      const p3& p = conns[i].second;
      double l = std::sqrt((at[0] - p[0]) * (at[0] - p[0]) + (at[1] - p[1]) * (at[1] - p[1]) +
                           (at[2] - p[2]) * (at[2] - p[2]));
      p3 f = p;
      if (l > 0)
        for (int k = 0; k < 3; k++) f[k] = p[k] + (at[k] - p[k]) * 10.0 / l;
      cs.push_back({conns[i].first, p, true, f, i < gaps.size() ? gaps[i] : -1});
    }
    std::vector<group> more;
    if (!params.empty()) {
      group g{"PARAM", {}};
      for (double v : params) g.items.push_back({1040, "", {v, 0, 0}});
      more.push_back(g);
    }
    return place(cod, at, cs, more);
  }
  // Plain components (FACE 0): elbows, tees, olets, caps.
  std::string plain(const std::string& cod, const p3& at, const std::vector<std::pair<std::string, p3>>& conns) {
    std::vector<conn> cs;
    for (const auto& c : conns) cs.push_back({c.first, c.second});
    return place(cod, at, cs);
  }

  // ---- Writing ----
  int write_line(const std::string& line = "10-W-001", short interactive = 0, FILE* log = nullptr) {
    if (!tcnpt) {
      tcnpt = dbf_new();
      tcnpt_pipe = dbf_new();
      EXPECT_EQ(zt_cnpt_all(tcnpt, tcnpt_pipe, 0, nullptr, nullptr), RTNORM);
    }
    zstr l = zs(line), c = zs(layer), x = zs("X" + layer.substr(1)), f = zs(folder);
    pcf_line_args a{l.c_str(), c.c_str(), x.c_str(), interactive, codes, request, tcnpt, tcnpt_pipe,
                    codmap,    endmap,    &set,      f.c_str(),   (short)(log ? 1 : 0), log, 0};
    return pcf_write_line(&a);
  }
  // The line's file (the isometric name of "10-W-001" is "10-W").
  std::filesystem::path out_file(const std::string& name = "10-W") { return prj_file("PCF/DWG/" + name + ".pcf"); }
  std::string out_bytes(const std::string& name = "10-W") {
    std::ifstream in(out_file(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The file against its golden copy in tests/exports/data (written anew
  // when ZT_GOLDEN_UPDATE is set), and through the checker.
  void golden(const std::string& name, const std::string& golden_name) {
    std::string got = out_bytes(name);
    std::string path = source_dir() + "/tests/exports/data/" + golden_name + ".pcf";
    if (std::getenv("ZT_GOLDEN_UPDATE")) std::ofstream(path, std::ios::binary | std::ios::trunc) << got;
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    EXPECT_EQ(got, s.str()) << golden_name;
    std::vector<std::string> faults = pcf_check(got);
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << golden_name << ":\n" << all;
  }
};

}  // namespace pcf_test
