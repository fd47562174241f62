// The host program as a command-line user meets it: help, usage errors, a
// script run with the test plug-in, arguments with spaces and quotes, LISP
// errors in a script, the message protocol over several drawings, the drive
// and registry options and the command prompt fed from standard input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zthost_run.h"
#include "test_paths.h"

namespace {

std::filesystem::path bin_dir() { return ZT_TEST_BIN_DIR; }
std::string src_file(const char* name) { return zt_arg_path(std::filesystem::path(ZT_TEST_SRC_DIR) / name); }
// The plug-in's file extension depends on the host platform the tests are built for.
std::string plugin() {
#if ZT_HOST_PLATFORM == 2
  return zt_arg_path(bin_dir() / "testplugin.zrx");
#else
  return zt_arg_path(bin_dir() / "testplugin.arx");
#endif
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a journal that
// was not written shows up as a failed comparison.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Each test runs zthost in a scratch folder of its own (ctest runs the tests
// in parallel), with the arguments and a text as its standard input; the
// output and the error apart.
class Zthost : public ::testing::Test {
 protected:
  std::filesystem::path dir;
  void SetUp() override {
    // A folder of its own, so that builds running at once do not share it.
    std::string made =
        zt_test_temp_dir((std::string("zthost-") + testing::UnitTest::GetInstance()->current_test_info()->name()).c_str());
    ASSERT_FALSE(made.empty());
    dir = made;
  }
  void TearDown() override {
    std::error_code ec;
    // The folder is kept after a failure so that its scripts and journal can be examined. This
    // also covers a failed SetUp, where dir is still empty.
    if (!HasFailure()) std::filesystem::remove_all(dir, ec);
  }
  // Writes the input to a file and uses that as standard input; without an input the file is
  // empty, so a run that reads the prompt meets the end at once instead of waiting. Options are
  // passed after "--new".
  zt_run_result run(const std::vector<std::string>& args, const std::string& input = "") {
    std::filesystem::path in = dir / "input.txt";
    std::ofstream(in, std::ios::binary) << input;
    zt_run_spec s;
    s.program = zt_program(bin_dir(), "zthost");
    // The drawings these runs name are new ones.
    s.args = {"--new"};
    s.args.insert(s.args.end(), args.begin(), args.end());
    s.input = in.string();
    s.work_dir = dir.string();
    s.err_apart = true;
    return zt_run(s);
  }
  std::string file(const char* name) const { return zt_arg_path(dir / name); }
};

}  // namespace

TEST_F(Zthost, HelpAndVersion) {
  zt_run_result r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  // Comparing rfind at position 0 with 0 tests that the text starts with this line; the rest of
  // the help may change freely.
  EXPECT_EQ(r.out.rfind("Usage: zthost [OPTION]... [DRAWING]...", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("--script FILE"), std::string::npos);
  EXPECT_TRUE(r.err.empty());
  r = run({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind(std::string("zthost ") + ZT_PROFILE_NAME, 0), 0u) << r.out;
}

TEST_F(Zthost, UsageErrorsExitWithStatusTwo) {
  // An unknown option, an option without its value, a drive without "=FOLDER", and again a missing
  // value. The option under test comes last on the command line, so nothing after it can be taken
  // as its value.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"-s"}, {"--drive", "Q"}, {"--journal"}}) {
    zt_run_result r = run(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_TRUE(r.out.empty()) << args[0];
    EXPECT_EQ(r.err.rfind("zthost: ", 0), 0u) << args[0] << ": " << r.err;
    EXPECT_NE(r.err.find("Try 'zthost --help'"), std::string::npos) << args[0];
  }
  // The command line is well formed here, but a file it names cannot be read: that is status 1,
  // not 2.
  zt_run_result r = run({"-s", "/no/such/script.lsp"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zthost: cannot read script '/no/such/script.lsp'\n");
  r = run({"-p", "/no/such/plugin.arx", "-s", src_file("sample.lsp")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot load /no/such/plugin.arx"), std::string::npos) << r.err;
}

// A drawing named on the command line must exist: a mistyped name is an
// error, not a new empty drawing; --new starts one. Without a name the
// host starts a new Drawing1.dwg.
TEST_F(Zthost, AMissingDrawingIsAnErrorUnlessANewOneIsAsked) {
  std::ofstream(dir / "names.lsp") << "(foreach d (zthost-drawings) (princ d) (princ \"\\n\"))\n";
  // Built by hand because run() always adds "--new", the very option whose absence is tested.
  zt_run_spec s;
  s.program = zt_program(bin_dir(), "zthost");
  s.work_dir = dir.string();
  s.err_apart = true;
  std::string missing = "Q:\\NOPE\\MISSING.dwg";
  s.args = {"-s", file("names.lsp"), missing};
  zt_run_result r = zt_run(s);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("zthost: no drawing '" + missing + "'", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("--new starts a new drawing"), std::string::npos) << r.err;
  // Same script and same name as before; only "--new" differs, and the name that was refused is
  // now accepted and listed unchanged.
  s.args = {"--new", "-s", file("names.lsp"), missing};
  r = zt_run(s);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, missing + "\n");
  s.args = {"-s", file("names.lsp")};
  r = zt_run(s);
  EXPECT_EQ(r.status, 0) << r.err;
  // Searched for rather than compared whole, so a folder in front of the name is accepted.
  EXPECT_NE(r.out.find("Drawing1.dwg\n"), std::string::npos) << r.out;
}

TEST_F(Zthost, TheSampleScriptPrintsThePluginsResult) {
  zt_run_result r = run({"-p", plugin(), "-s", src_file("sample.lsp")});
  EXPECT_EQ(r.status, 0) << r.err;
  // The whole output is compared: a script run prints what the script prints, with no prompt and
  // no echo of its expressions.
  EXPECT_EQ(r.out, "testfn gives ABCABCABC\n");
  EXPECT_TRUE(r.err.empty()) << r.err;
}

// Spaces, quotes and backslashes in arguments reach the program unchanged
// (on Windows they are quoted on its command line).
TEST_F(Zthost, ArgumentsArriveAsTheyWereGiven) {
  std::ofstream(dir / "names.lsp") << "(foreach d (zthost-drawings) (princ d) (princ \"\\n\"))\n";
  // A blank, a pair of quotes, a backslash directly before a quote, and a tab. The third is the
  // hard one, as Windows command-line parsing treats backslashes before a quote as escapes.
  std::vector<std::string> names = {"Q:\\two words\\A.dwg", "Q:\\say \"hi\"\\B.dwg", "Q:\\x\\\"y\\C.dwg",
                                    "Q:\\tab\there\\D.dwg"};
  std::vector<std::string> args = {"-s", file("names.lsp")};
  std::string want;
  for (const std::string& n : names) {
    args.push_back(n);
    want += n + "\n";
  }
  // The files need not exist, since run() passes "--new"; the script prints the drawings in the
  // order they were given.
  zt_run_result r = run(args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, want);
}

TEST_F(Zthost, ALispErrorAbortsOnlyItsExpression) {
  // Four expressions: the second calls an unknown function and the third passes a number to
  // strcat, while the first and last are sound and must both print.
  std::ofstream(dir / "error.lsp") << "(princ \"one\\n\")\n(nosuch 1)\n(princ (strcat \"two\" 2))\n(princ \"three\")\n";
  zt_run_result r = run({"-p", plugin(), "-s", file("error.lsp")});
  EXPECT_EQ(r.status, 1);
  // The LISP errors appear on standard output, in sequence with the script's own text; only the
  // summary with the count goes to standard error. The status is 1 although the script ran to its
  // end.
  EXPECT_EQ(r.out,
            "one\n; error: no function definition: NOSUCH\n; error: bad argument type: stringp 2\nthree\n");
  EXPECT_EQ(r.err, "zthost: 2 expressions of '" + file("error.lsp") + "' failed\n");
}

TEST_F(Zthost, MessagesFollowTheDrawingsOfAScript) {
  zt_run_result r = run({"-p", plugin(), "--journal", file("journal.txt"), "-s", src_file("drawings.lsp"), "START"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "FIRST.dwg xx\n2\n");
  std::istringstream lines(slurp(dir / "journal.txt"));
  std::vector<std::string> seen;
  // Keeps only the test plug-in's lines and cuts the 11 characters of "testplugin " from them.
  for (std::string l; std::getline(lines, l);)
    if (l.rfind("testplugin ", 0) == 0) seen.push_back(l.substr(11));
  // The drawings are unloaded in the reverse order of loading, between the application's first and
  // last message. The two application messages show "?" instead of a drawing. The function call
  // arrives with FIRST current although SECOND was loaded after it.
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

TEST_F(Zthost, WindowsOptionsMapDrivesAndTheRegistry) {
  std::filesystem::create_directories(dir / "X" / "lib");
  std::filesystem::create_directories(dir / "X" / "inst");
  std::ofstream(dir / "X" / "lib" / "Util.lsp") << "(defun util () \"from X\")\n";
  // Four backslashes in the C++ literal become two in the script, which LISP reads as one.
  std::ofstream(dir / "drive.lsp") << "(zthost-open \"X:\\\\Work\\\\MODEL.dwg\")\n"
                                      "(load \"x:\\\\LIB\\\\util\")\n"
                                      "(princ (strcat (getvar \"DWGPREFIX\") \" \" (util)))\n";
  std::string x = file("X");
  zt_run_result r = run({"--drive", "X=" + x, "--install", zt_arg_path(dir / "X" / "inst"), "-s", file("drive.lsp")});
  EXPECT_EQ(r.status, 0) << r.err;
  // The folder Work does not exist under X: the prefix comes from the new drawing's name, not from
  // the disk.
  EXPECT_EQ(r.out, "X:\\Work\\ from X\n");
#if defined(_WIN32)
  // The Windows folder is the machine's own there.
  r = run({"--drive", "X=" + x, "--windows-dir", "C:\\WINNT", "-s", file("drive.lsp")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zthost: the Windows folder cannot be set on Windows (it is the machine's own)\n");
#else
  r = run({"--drive", "X=" + x, "--windows-dir", "C:\\WINNT", "-s", file("drive.lsp")});
  EXPECT_EQ(r.status, 0) << r.err;
#endif
  r = run({"--drive", "X=/no/such/folder", "-s", file("drive.lsp")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zthost: no folder '/no/such/folder' for drive X:\n");
  r = run({"--registry", "/no/such/registry.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("zthost: cannot load registry '/no/such/registry.txt'", 0), 0u) << r.err;
}

TEST_F(Zthost, HeldFilesAreNotReplacedAndSupportFoldersAreSearched) {
  std::filesystem::create_directories(dir / "X");
  // The held file is SHEET.dxf while the script saves SHEET.dwg; the hold has to be recognised
  // across the two extensions.
  std::ofstream(dir / "X" / "SHEET.dxf") << "held";
  // FILEDIA 0 makes SAVEAS take the file name from the command's arguments instead of a dialog.
  std::ofstream(dir / "held.lsp") << "(setvar \"FILEDIA\" 0)\n"
                                     "(command \"_SAVEAS\" \"\" \"X:\\\\SHEET.dwg\" \"_YES\")\n"
                                     "(princ (strcat \"\\n\" (getvar \"DWGNAME\")))\n";
  std::string x = "X=" + file("X");
  zt_run_result r = run({"--drive", x, "--held", zt_arg_path(dir / "X" / "SHEET.dxf"), "-s", file("held.lsp"),
                         "X:\\MODEL.dwg"});
  EXPECT_NE(r.out.find("Cannot write X:\\SHEET.dwg: the file is in use by another program."), std::string::npos)
      << r.out << r.err;
  // The drawing keeps its old name, as a refused save must not rename it.
  EXPECT_NE(r.out.find("\nMODEL.dwg"), std::string::npos) << r.out;
  // The old content proves that the file was neither replaced nor emptied before the save was
  // refused.
  EXPECT_EQ(slurp(dir / "X" / "SHEET.dxf"), "held");
#if !defined(_WIN32)
  // A held file given as a Windows path needs a mapped drive; only X: is mapped here.
  r = run({"--drive", x, "--held", "Q:\\NO.dwg", "-s", file("held.lsp")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zthost: no drive is mapped to the held file 'Q:\\NO.dwg'\n");
#endif
#ifdef ZT_TEST_SAMPLE_DIR
  // The linetypes the sheets load come from the host's own folder.
  std::ofstream(dir / "lin.lsp") << "(command \"_-LINETYPE\" \"_L\" \"DASHED\" \"acad.lin\" \"_S\" \"DASHED\" \"\")\n"
                                    "(command \"_-LINETYPE\" \"_L\" \"HIDDEN\" \"zwcad.lin\" \"\")\n"
                                    "(princ (strcat \"\\n\" (getvar \"CELTYPE\")))\n";
  // The sample folder becomes D:, so the support folder D:\HOST lies inside it.
  std::string sample = "D=" + zt_arg_path(ZT_TEST_SAMPLE_DIR);
  r = run({"--drive", sample, "--drive", x, "--support", "D:\\HOST", "-s", file("lin.lsp"), "X:\\MODEL.dwg"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // The first command also sets DASHED as current; loading HIDDEN afterwards must leave CELTYPE
  // alone.
  EXPECT_NE(r.out.find("\nDASHED"), std::string::npos) << r.out << r.err;
  r = run({"--drive", x, "-s", file("lin.lsp"), "X:\\MODEL.dwg"});  // not found without the folder
  EXPECT_EQ(r.out.find("\nDASHED"), std::string::npos) << r.out;
#endif
}

TEST_F(Zthost, TheCommandPromptEvaluatesAndEchoes) {
  // The second expression is split over two lines, so the prompt changes to "(_> " until its
  // parenthesis is closed. The error in (car 1) neither ends the session nor changes its status,
  // unlike an error in a script.
  zt_run_result r = run({"-p", plugin()}, "(+ 1 2)\n(strcat \"a\"\n\"b\")\n(car 1)\ntpcmd\nQUIT\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Command: (+ 1 2)\n3\n"
            "Command: (strcat \"a\"\n(_> \"b\")\n\"ab\"\n"
            "Command: (car 1)\n; error: bad argument type: listp 1\n"
            "Command: tpcmd\n\ntpcmd ran in the current drawing\n"
            "Command: QUIT\n");
  // The end of the input ends the session too.
  r = run({"-p", plugin()}, "(princ \"x\")");
  EXPECT_EQ(r.status, 0);
  // princ prints x, and the prompt then shows the returned string in quotes, giving x"x". The last
  // prompt meets the end of the input and is closed with a line break.
  EXPECT_EQ(r.out, "Command: (princ \"x\")\nx\"x\"\nCommand: \n");
}
