// The host program as a command-line user meets it: help, usage errors, a
// script run with the test plug-in, LISP errors in a script, the message
// protocol over several drawings and the interactive prompt.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string bin_dir() { return ZT_TEST_BIN_DIR; }
std::string src_dir() { return ZT_TEST_SRC_DIR; }
std::string plugin() {
#if ZT_HOST_PLATFORM == 2
  return bin_dir() + "/testplugin.zrx";
#else
  return bin_dir() + "/testplugin.arx";
#endif
}

std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

struct run_result {
  int status;
  std::string out, err;
};

// Runs zthost with the arguments (already quoted for the shell) and the text
// as its standard input.
run_result run(const std::string& args, const std::string& input = "") {
  // ctest runs the tests in parallel: every test has files of its own.
  std::string dir = testing::TempDir();
  std::string base = dir + "zthost-" + testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                     std::to_string(getpid());
  std::string in = base + ".in", out = base + ".out", err = base + ".err";
  std::ofstream(in, std::ios::binary) << input;
  std::string cmd = "cd " + dir + " && " + bin_dir() + "/zthost " + args + " <" + in + " >" + out + " 2>" + err;
  int rc = std::system(cmd.c_str());
  return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, slurp(out), slurp(err)};
}

TEST(Zthost, HelpAndVersion) {
  run_result r = run("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: zthost [OPTION]... [DRAWING]...", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("--script FILE"), std::string::npos);
  EXPECT_TRUE(r.err.empty());
  r = run("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind(std::string("zthost ") + ZT_PROFILE_NAME, 0), 0u) << r.out;
}

TEST(Zthost, UsageErrorsExitWithStatusTwo) {
  for (const char* args : {"--bogus", "-s", "--drive Q", "--journal"}) {
    run_result r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args;
    EXPECT_EQ(r.err.rfind("zthost: ", 0), 0u) << args << ": " << r.err;
    EXPECT_NE(r.err.find("Try 'zthost --help'"), std::string::npos) << args;
  }
  run_result r = run("-s /no/such/script.lsp");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zthost: cannot read script '/no/such/script.lsp'\n");
  r = run("-p /no/such/plugin.arx -s " + src_dir() + "/sample.lsp");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot load /no/such/plugin.arx"), std::string::npos) << r.err;
}

TEST(Zthost, TheSampleScriptPrintsThePluginsResult) {
  run_result r = run("-p " + plugin() + " -s " + src_dir() + "/sample.lsp");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "testfn gives ABCABCABC\n");
  EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST(Zthost, ALispErrorAbortsOnlyItsExpression) {
  std::string script = testing::TempDir() + "zthost-error-" + std::to_string(getpid()) + ".lsp";
  std::ofstream(script) << "(princ \"one\\n\")\n(nosuch 1)\n(princ (strcat \"two\" 2))\n(princ \"three\")\n";
  run_result r = run("-p " + plugin() + " -s " + script);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "one\n; error: no function definition: NOSUCH\n; error: bad argument type: stringp 2\nthree\n");
  EXPECT_EQ(r.err, "zthost: 2 expressions of '" + script + "' failed\n");
}

TEST(Zthost, MessagesFollowTheDrawingsOfAScript) {
  std::string journal = testing::TempDir() + "zthost-journal-" + std::to_string(getpid()) + ".txt";
  run_result r = run("-p " + plugin() + " --journal " + journal + " -s " + src_dir() + "/drawings.lsp START");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "FIRST.dwg xx\n2\n");
  std::istringstream lines(slurp(journal));
  std::vector<std::string> seen;
  for (std::string l; std::getline(lines, l);)
    if (l.rfind("testplugin ", 0) == 0) seen.push_back(l.substr(11));
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "kInitAppMsg ?",
                      "kLoadDwgMsg START.dwg",
                      "kLoadDwgMsg FIRST.dwg",
                      "kLoadDwgMsg SECOND.dwg",
                      "kInvkSubrMsg code 0 FIRST.dwg",
                      "kUnloadDwgMsg SECOND.dwg",
                      "kUnloadDwgMsg FIRST.dwg",
                      "kUnloadDwgMsg START.dwg",
                      "kUnloadAppMsg ?",
                  }));
}

TEST(Zthost, WindowsOptionsMapDrivesAndTheRegistry) {
  std::string dir = testing::TempDir() + "zthost-drive-" + std::to_string(getpid());
  ASSERT_EQ(std::system(("mkdir -p " + dir + "/lib " + dir + "/inst").c_str()), 0);
  std::ofstream(dir + "/lib/Util.lsp") << "(defun util () \"from X\")\n";
  std::string script = dir + "/drive.lsp";
  std::ofstream(script) << "(zthost-open \"X:\\\\Work\\\\MODEL.dwg\")\n"
                           "(load \"x:\\\\LIB\\\\util\")\n"
                           "(princ (strcat (getvar \"DWGPREFIX\") \" \" (util)))\n";
  run_result r = run("--drive X=" + dir + " --install " + dir + "/inst --windows-dir C:\\\\WINNT -s " + script);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "X:\\Work\\ from X\n");
  r = run("--drive X=/no/such/folder -s " + script);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zthost: no folder '/no/such/folder' for drive X:\n");
  r = run("--registry /no/such/registry.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("zthost: cannot load registry '/no/such/registry.txt'", 0), 0u) << r.err;
}

TEST(Zthost, TheCommandPromptEvaluatesAndEchoes) {
  run_result r = run("-p " + plugin(), "(+ 1 2)\n(strcat \"a\"\n\"b\")\n(car 1)\ntpcmd\nQUIT\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Command: (+ 1 2)\n3\n"
            "Command: (strcat \"a\"\n(_> \"b\")\n\"ab\"\n"
            "Command: (car 1)\n; error: bad argument type: listp 1\n"
            "Command: tpcmd\n\ntpcmd ran in the current drawing\n"
            "Command: QUIT\n");
  // The end of the input ends the session too.
  r = run("-p " + plugin(), "(princ \"x\")");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Command: (princ \"x\")\nx\"x\"\nCommand: \n");
}

}  // namespace
