// Set-up of the material-list tests: the sample project started in the
// isometric sheet ISOE\J24001 (kind 2; messages "M<n>"), with helpers for
// form tables and the settings dialogs' entries seen through the hook.
#pragma once

#include <string>
#include <vector>

#include "isomto/mto.h"
#include "records/cmd_entry.h"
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
