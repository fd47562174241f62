// The host program with --answers: a bad file is refused naming its line,
// a run that leaves answers unused exits with 1 and says why.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "input_fixture.h"

namespace {

struct run_result {
  int status;
  std::string err;
};

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

run_result run_zthost(const std::string& name, const std::string& answers_text, const std::string& script) {
  std::string dir = ::testing::TempDir();
  std::string base = dir + "/zthost-answers-" + name + "-" + std::to_string(getpid());
  std::ofstream(base + ".ans", std::ios::binary) << answers_text;
  std::ofstream(base + ".lsp", std::ios::binary) << script;
  std::string cmd = "cd " + dir + " && " + std::string(ZT_TEST_BIN_DIR) + "/zthost --answers " +
                    base + ".ans -s " + base + ".lsp " + base + ".dwg </dev/null >" + base + ".out 2>" + base + ".err";
  int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(base + ".err")};
}

TEST(ZthostAnswers, BadFileUnusedAnswersAndAGoodRun) {
  run_result r = run_zthost("bad", "# answers\nfrob 1\n", "(princ 1)\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(".ans:2: unknown answer \"frob\""), std::string::npos) << r.err;
  r = run_zthost("unused", "type 5\n", "(princ 1)\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("answers: 1 answer was not used, the first at "), std::string::npos) << r.err;
  r = run_zthost("good", "# nothing is asked\n", "(princ 1)\n");
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace
