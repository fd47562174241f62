// Set-up of the tests of the help windows, list viewer, choice and edit
// dialogs, text styles and the small helpers: the toolkit's test set-up
// (clean host, one drawing, the system's dialog file), and besides it drive
// C: mapped to a private folder, every message given the text "M<n>", the
// interface language E with the installation folder C:\ZT, and helpers that
// make files and tables there.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/win_control.h"
#include "tabletool.h"
#include "toolkit_fixture.h"

class kit_test : public toolkit_test {
 protected:
  void SetUp() override {
    toolkit_test::SetUp();
    const char* bin = std::getenv("ZT_BINARY_DIR");
    std::filesystem::path root = bin ? std::filesystem::path(bin) / "test-work" : std::filesystem::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = root / (std::string("kit_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "ZT");
    host_fs_map_drive('C', dir.string());
    for (int n = 1; n <= MSG_COUNT; n++) message(n);
    gen_def = gen_def_rec{};
    cad_def = cad_def_rec{};
    zt_strcpy_s(gen_def.lang, 2, ZT_T("E"));
    zt_strcpy_s(path_zt, ZT_PATH_ZT_CAP, ZT_T("C:\\ZT"));
    cad_def.platform = 1;
    host_journal_clear();
    host_transcript_clear();
  }
  void TearDown() override {
    toolkit_test::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  // A file under the private folder (a path relative to drive C:, with "/").
  void make_file(const std::string& rel, const std::string& bytes = "x") {
    std::filesystem::path p = dir / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // A table file made from a table-tool source.
  void make_table(const std::string& rel, const std::string& source) {
    tt_table t;
    std::string err;
    ASSERT_TRUE(tt_parse(source, t, err)) << err;
    std::vector<unsigned char> b = tt_build(t);
    std::filesystem::path p = dir / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write((const char*)b.data(), (std::streamsize)b.size());
  }
  static void start() {
    host_journal_clear();
    host_transcript_clear();
  }
  // Journal lines of a kind, and of those the ones that contain a text.
  static std::vector<std::string> journal(const std::string& kind) { return host_journal_of(kind); }
  static std::vector<std::string> journal_with(const std::string& kind, const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& l : host_journal_of(kind))
      if (l.find(part) != std::string::npos) out.push_back(l);
    return out;
  }

  std::filesystem::path dir;
};
