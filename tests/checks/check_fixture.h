// The fixture of the specification checks: the sample drawing AREA100 set
// up, components placed on the supply line as the block builder places
// them (their codes from the pipe class B1A), a component code edited in
// place, and the newest log of a check read back.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_line.h"
#include "catalogue/pdl/pdl_build.h"
#include "catalogue/spec.h"
#include "routing/pick_fixture.h"

namespace check_test {

using namespace pick_test;

class check_fixture : public pick_fixture {
 protected:
  // A component of the code at the diameters, built and inserted at x on
  // the supply line; its handle.
  std::string place(const char* cod, const char* d1, const char* d2, double x, double y = 0) {
    cmp_p c{};
    cmp_init(&c);
    zt_strcpy_s(c.cod, 8, zs(cod).c_str());
    EXPECT_EQ(cod_lookup(&c), RTNORM) << host_transcript();
    EXPECT_EQ(cmp_line_from_layer(ZT_T("LR1"), &c), RTNORM) << host_transcript();
    std::string a = d1, b = d2;
    a.resize(6, ' ');
    b.resize(6, ' ');
    for (int k = 1; k <= 9; k++) zt_strcpy_s(c.diam[k], 20, zs(k == 1 || c.dia_n == 1 ? a : b).c_str());
    EXPECT_EQ(spec_lookup(&c, zs(a).c_str(), zs(c.dia_n > 1 ? b : std::string(6, ' ')).c_str(), SPEC_MODE_PRINT),
              RTNORM)
        << host_transcript();
    const ads_point at = {x, y, 0};
    EXPECT_EQ(ucs_origin(at), RTNORM);
    EXPECT_EQ(cmp_block_3d(&c, 0, 0, ZT_T("C"), ZT_T(""), ZT_T("20241007.0930")), RTNORM) << host_transcript();
    EXPECT_EQ(ucs_world(), RTNORM);
    ads_name e;
    EXPECT_EQ(acdbEntLast(e), RTNORM);
    host_journal_clear();
    host_transcript_clear();
    return handle_of(e);
  }
  static bool ent_of(const std::string& h, ads_name e) { return acdbHandEnt(zs(h).c_str(), e) == RTNORM; }
  static std::string lcc_of(const std::string& h) {
    ads_name e;
    zt_char t[200];
    if (!ent_of(h, e) || xdata_get(e, app_zt, ZT_T("LCC"), 1000, t, 200) != RTNORM) return "<none>";
    return u8(t);
  }
  // The component code of the insert after the edit of its record.
  template <class F>
  static void edit_lcc(const std::string& h, F edit) {
    cmp_p r{};
    cmp_init(&r);
    lcc_unpack(zs(lcc_of(h)).c_str(), &r);
    edit(&r);
    zt_char out[LCC_CMP_LEN + 1];
    ASSERT_EQ(lcc_pack(out, LCC_CMP_LEN + 1, &r), RTNORM);
    ads_name e;
    ASSERT_TRUE(ent_of(h, e));
    list_cell* spec = build_list(1001, app_zt, 0);
    spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, out, 0), spec);
    ASSERT_EQ(xdata_put(e, spec), RTNORM);
    list_free(spec);
  }
  static void set(zt_char* f, size_t cap, const char* v) { zt_strcpy_s(f, cap, zs(v).c_str()); }
  static std::string field(const std::string& h, zt_char* (*get)(cmp_p*)) {
    cmp_p r{};
    cmp_init(&r);
    lcc_unpack(zs(lcc_of(h)).c_str(), &r);
    std::string s = u8(get(&r));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
  static std::string layer_of(const std::string& h) {
    ads_name e;
    return ent_of(h, e) ? grp_text(e, 8) : "<none>";
  }
  // The newest log whose name holds the word, read back ("" when none).
  std::string log_of(const std::string& word) const {
    std::filesystem::path best;
    for (const auto& f : std::filesystem::directory_iterator(prj_file(""))) {
      std::string n = f.path().filename().string();
      if (n.find("_" + word + "_") != std::string::npos && n.size() > 4 && n.substr(n.size() - 4) == ".log" &&
          (best.empty() || f.last_write_time() >= std::filesystem::last_write_time(best)))
        best = f.path();
    }
    if (best.empty()) return "";
    return read_text_lines(best.string());
  }
  void clear_logs() const {
    for (const auto& f : std::filesystem::directory_iterator(prj_file("")))
      if (f.path().extension() == ".log") std::filesystem::remove(f.path());
  }
  // Adds d to the n-th real of the group PARAM of the insert.
  static void shift_param(const std::string& h, int n, double d) {
    ads_name e;
    ASSERT_TRUE(ent_of(h, e));
    struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
    struct resbuf* data = acdbEntGetX(e, apps);
    acutRelRb(apps);
    struct resbuf* r = xdata_find_item_n(data, ZT_T("PARAM"), 1040, n);
    ASSERT_NE(r, nullptr);
    r->resval.rreal += d;
    EXPECT_EQ(acdbEntMod(data), RTNORM);
    acutRelRb(data);
  }
  // Removes the group from the insert's data.
  static void drop_group(const std::string& h, const char* grp) {
    ads_name e;
    ASSERT_TRUE(ent_of(h, e));
    EXPECT_EQ(xdata_del_group(e, app_zt, zs(grp).c_str()), RTNORM);
  }
  static std::string select(const std::vector<std::string>& hs) {
    std::string s = "select";
    for (const std::string& h : hs) s += " " + h;
    return s + "\n";
  }
  static std::string ok() { return "dialog ok_1\n  press accept\n"; }
};

}  // namespace check_test
