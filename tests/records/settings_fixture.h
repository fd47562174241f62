// Shared set-up of the tests of settings rows, the message table and the
// system settings: a private folder mapped to drive D:, tables made with the
// table tool from text sources, the system's dialog file, messages "M<n>"
// and the global records emptied before each test.
#pragma once
#include "host/dcl/dialog_checks.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "base/dbf_fixture.h"
#include "host/dcl.h"
#include "host/input.h"
#include "host/win_control.h"
#include "records/globals.h"
#include "records/msg_table.h"

inline std::string source_dir() {
  const char* s = std::getenv("ZT_SOURCE_DIR");
  return s ? s : ".";
}

class settings_test : public dbf_test {
 protected:
  void SetUp() override {
    dbf_test::SetUp();
    host_fs_map_drive('D', dir.string());
    std::filesystem::create_directories(dir / "VX");
    std::memset(&gen_def, 0, sizeof gen_def);
    std::memset(&iso_def, 0, sizeof iso_def);
    std::memset(&line_frm, 0, sizeof line_frm);
    std::memset(&tag_att_set, 0, sizeof tag_att_set);
    std::memset(iso_ann_tab, 0, sizeof iso_ann_tab);
    zt_strcpy_s(path_zt, ZT_PATH_ZT_CAP, ZT_T("D:\\VX"));
    zstr dcl = zs(source_dir() + "/data/install/ZTE.DCL");
    ASSERT_EQ(ads_load_dialog(dcl.c_str(), &dcl_id), RTNORM) << host_dcl_last_error();
    host_journal_clear();
  }
  void TearDown() override {
    EXPECT_NO_REFUSED_TILE_KEYS();
    ads_term_dialog();
    ads_unload_dialog(dcl_id);
    dcl_id = -1;
    path_zt[0] = 0;
    msg_table_free();
    EXPECT_EQ(host_input_failures(), 0);
    dbf_test::TearDown();
  }
  // Gives messages the texts "M<n>" so that lines built from them can be
  // compared.
  static void messages(std::initializer_list<int> numbers) {
    for (int n : numbers) {
      acad_free(msg_table[n]);
      msg_table[n] = acad_strdup(zs("M" + std::to_string(n)).c_str());
    }
  }
  void answers(const std::string& text) {
    std::string err;
    ASSERT_EQ(host_answers_load_text(text, "answers", &err), 0) << err;
  }
  // A loaded text table of a table source.
  dbft* load(const std::string& name, const std::string& source) {
    make_table(name, source);
    dbf_file f;
    dbf_file_init(&f);
    EXPECT_EQ(dbf_open(zpath(name).c_str(), &f, ZT_T("rb")), 0);
    dbft* t = dbft_new();
    EXPECT_EQ(dbft_load(&f, t), RTNORM);
    dbf_close(&f);
    return t;
  }
  static std::vector<std::string> alerts() { return host_journal_of("alert"); }
};

// The source of a settings table: the rows given ("CODE|VALUE_C|VALUE_R|
// VALUE_N", values quoted by the caller where blanks count), then filler
// rows up to count live rows.
inline std::string settings_source(const std::vector<std::string>& rows, int count, int c_len = 60) {
  std::string s = "field CODE C 10\nfield VALUE_C C " + std::to_string(c_len) +
                  "\nfield VALUE_R N 12 3\nfield VALUE_N N 5\nrows\n";
  int live = 0;
  for (const std::string& r : rows) {
    s += r + "\n";
    if (r.rfind("* ", 0) != 0) live++;
  }
  for (int i = live; i < count; i++) s += "FILL_" + std::to_string(i) + " | filler | 0 | 0\n";
  return s;
}
