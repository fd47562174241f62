// Tests that run the host program on a fresh copy of the built sample
// installation and project (drive D:, the sample's registry file), a script
// and an answers file, as a user runs it.
#pragma once

#include "host/dcl/dialog_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zthost_run.h"

class zthost_sample_test : public ::testing::Test {
 protected:
  std::filesystem::path bin, dir;
  // The copy is test-work/<prefix><test name> of the build folder.
  explicit zthost_sample_test(const char* prefix) : prefix_(prefix) {}
  void SetUp() override {
    bin = zt_test_binary_dir(ZT_TEST_BINARY_DIR);
    if (!std::filesystem::exists(zt_program(bin / "bin", "zthost"))) GTEST_SKIP() << "the host program is not built";
    dir = bin / "test-work" / (prefix_ + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir.parent_path());  // test-work, missing in a fresh build
    std::filesystem::copy(bin / "sample", dir, std::filesystem::copy_options::recursive);
  }
  void TearDown() override {
    // The host program's journal: no call named a tile its dialog lacks.
    std::vector<std::string> refused = refused_keys_in_journal(journal());
    EXPECT_TRUE(refused.empty()) << "calls named tiles the dialog does not have:\n" << refused_keys_text(refused);
    std::error_code ec;
    if (!HasFailure()) std::filesystem::remove_all(dir, ec);
  }
  // Runs the host program on the script and the answers; the transcript
  // and the exit status ("exit=N"). fresh: the drawing is a new one.
  std::string zthost(const std::string& script, const std::string& answers, const std::string& drawing,
                     bool fresh = false) {
    std::ofstream(dir / "script.lsp") << script;
    std::ofstream(dir / "answers.txt") << answers;
    std::vector<std::string> args = {"--drive", "D=" + zt_arg_path(dir), "--registry", zt_arg_path(dir / "registry.txt"),
                                     "--answers", zt_arg_path(dir / "answers.txt"), "--journal",
                                     zt_arg_path(dir / "journal.txt"), "-s", zt_arg_path(dir / "script.lsp"), drawing};
    if (fresh) args.insert(args.begin(), "--new");
    zt_run_result r = zt_run(zt_program(bin / "bin", "zthost"), args);
    return r.out + "exit=" + std::to_string(r.status) + "\n";
  }
  std::string journal() const { return zt_read_file(dir / "journal.txt"); }

 private:
  std::string prefix_;
};
