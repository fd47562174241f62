// Set-up of the material-list tests: the sample project started in the
// isometric sheet ISOE\J24001 (kind 2; messages "M<n>"), with helpers for
// form tables and the settings dialogs' entries seen through the hook.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "cadkit/sysvar.h"
#include "cadkit/trans.h"
#include "host/cmd.h"
#include "isomto/isomto.h"

#include "isomto/mto.h"
#include "records/cmd_entry.h"
#include "records/code_str.h"
#include "routing/pick_fixture.h"

namespace mto_test {

using namespace pick_test;

class mto_fixture : public pick_fixture {
 protected:
  gen_def_rec kept_gen;
  iso_def_rec kept_iso;
  void SetUp() override {
    start_dwg = PRJ "\\ISOE\\J24001.dwg";
    pick_fixture::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(rec()->kind, 2);
    kept_gen = gen_def;
    kept_iso = iso_def;
    entries().clear();
    cmd_entry_hook_set(hook);
    styles();
  }
  // A connection code: diameter, end, class field and joint number.
  static std::string conn(const std::string& diam, const std::string& end, const std::string& cls,
                          double num = 0) {
    zt_char out[DN_LEN + 1];
    EXPECT_EQ(dn_pack(zs(diam).c_str(), zs(end).c_str(), zs(cls).c_str(), ZT_T(""), ZT_T(""), num, out, DN_LEN + 1),
              RTNORM);
    return u8(out);
  }
  // The list's text styles in the current drawing, with their font in the
  // host's font folder; Standard stays current.
  void styles() {
    std::filesystem::path fonts = dir / "CADHOST" / "fonts";
    std::filesystem::create_directories(fonts);
    std::ofstream(fonts / "txt.shx") << "font";
    host_fs_map_drive('C', (dir / "CADHOST").string());
    zt_strcpy_s(cad_def.host_dir, ZT_HOST_DIR_CAP, ZT_T("C:\\"));
    for (const zt_char* n : {(const zt_char*)iso_def.set[0].mto_ts, (const zt_char*)iso_def.set[1].mto_ts}) {
      ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-STYLE"), RTSTR, n, RTSTR, ZT_T("txt"), RTREAL, 0.0, RTREAL, 1.0, RTREAL,
                             0.0, RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTNONE),
                RTNORM)
          << journal_text();
    }
    zt_char old[100];
    ASSERT_EQ(set_sysvar_str(ZT_T("TEXTSTYLE"), ZT_T("Standard"), old, 100), RTNORM);
    host_journal_clear();
  }
  // Opens a drawing of the sample and sets it up with the list's styles.
  void open_dwg(const std::string& path) {
    open(path);
    zt_ini();
    styles();
  }
  void TearDown() override {
    cmd_entry_hook_set(nullptr);
    gen_def = kept_gen;
    iso_def = kept_iso;
    stud_table_free();
    pick_fixture::TearDown();
  }
  // The not-built entries called, as "name(args)".
  static std::vector<std::string>& entries() {
    static std::vector<std::string> v;
    return v;
  }
  static int hook(const zt_char* name, const zt_char* args, void* const*) {
    entries().push_back(u8(name) + "(" + u8(args) + ")");
    return RTERROR;
  }
  // The texts of a layer, in drawing order.
  static std::vector<std::string> list_texts(const char* layer = "ISO_MTO") {
    std::vector<std::string> v;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return v;
    do
      if (grp_text(e, 0) == "TEXT" && grp_text(e, 8) == layer) v.push_back(grp_text(e, 1));
    while (acdbEntNext(e, e) == RTNORM);
    return v;
  }
  static constexpr double k_pi = 3.14159265358979323846;
  // A form table of the copy: the field lines of the sample's form and the
  // rows given.
  void form_table(const std::string& file, const std::vector<std::string>& rows) {
    std::string src = read_text(source_dir() + "/data/project/P2417/DBF/P2417MTO.txt");
    src = src.substr(0, src.find("rows\n") + 5);
    for (const std::string& r : rows) src += r + "\n";
    make_table(prj_file("DBF/" + file), src);
  }
};

}  // namespace mto_test
