// The host program with --answers: a bad file is refused naming its line,
// a run that leaves answers unused exits with 1 and says why.
#include <filesystem>
#include <fstream>

#include "input_fixture.h"
#include "zthost_run.h"
#include "test_paths.h"

namespace {

zt_run_result run_zthost(const std::string& name, const std::string& answers_text, const std::string& script) {
  // A folder of its own, so that builds running at once do not share it.
  std::string made = zt_test_temp_dir(("zthost-answers-" + name).c_str());
  if (made.empty()) {
    ADD_FAILURE() << "no temporary folder";
    return zt_run_result{};
  }
  std::filesystem::path dir = made;
  std::ofstream(dir / "answers.ans") << answers_text;
  std::ofstream(dir / "script.lsp") << script;
  zt_run_spec s;
  s.program = zt_program(ZT_TEST_BIN_DIR, "zthost");
  s.args = {"--new", "--answers", zt_arg_path(dir / "answers.ans"), "-s", zt_arg_path(dir / "script.lsp"),
            zt_arg_path(dir / "new.dwg")};
  s.work_dir = dir.string();
  s.err_apart = true;
  return zt_run(s);
}

TEST(ZthostAnswers, BadFileUnusedAnswersAndAGoodRun) {
  zt_run_result r = run_zthost("bad", "# answers\nfrob 1\n", "(princ 1)\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("answers.ans:2: unknown answer \"frob\""), std::string::npos) << r.err;
  r = run_zthost("unused", "type 5\n", "(princ 1)\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("answers: 1 answer was not used, the first at "), std::string::npos) << r.err;
  r = run_zthost("good", "# nothing is asked\n", "(princ 1)\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
