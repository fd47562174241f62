// zt_ini as a user meets it: the host program loads the built plug-in with a
// small installation named by a registry file, and a script calls zt_ini in
// a first drawing, in a second one, and again after every drawing has been
// closed. The transcript shows the full start-up, the short path and the
// drawing set-up stopping at the project the small installation lacks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tabletool.h"
#include "zthost_run.h"

namespace {

bool make_table(const std::string& source, const std::filesystem::path& file, std::string& err) {
  tt_table t;
  if (!tt_parse(source, t, err)) return false;
  std::vector<unsigned char> b = tt_build(t);
  std::ofstream(file, std::ios::binary).write((const char*)b.data(), (std::streamsize)b.size());
  return true;
}

TEST(startup_zthost, zt_ini_runs_the_full_start_up_then_the_short_path) {
  std::filesystem::path bin = zt_test_binary_dir(ZT_TEST_BINARY_DIR);
  const char* src = std::getenv("ZT_SOURCE_DIR");
  ASSERT_TRUE(src && *src);
  std::string host = zt_program(bin / "bin", "zthost");
  if (!std::filesystem::exists(host)) GTEST_SKIP() << "the host program is not built: " << host;

  // The installation: system settings, messages (two of them with the texts
  // of the start-up banner), the dialog file; and the registry naming it.
  std::filesystem::path dir = bin / "test-work" / "startup_zthost";
  std::filesystem::remove_all(dir);
  std::filesystem::path inst = dir / "KALMIRO" / "VORNEX-PIPING";
  std::filesystem::create_directories(inst);
  std::filesystem::create_directories(dir / "P1");
  std::string err;
  ASSERT_TRUE(make_table(zt_read_file(std::string(src) + "/tests/entry/data/zt_set.txt"), inst / "ZT_SET.DBF", err))
      << err;
  std::string msgs = "field N_MSG C 6\nfield MSG_E C 80\nrows\n1529 | VORNEX-Piping GRAPHIC MESSAGE VARIABLES\n";
  for (int n = 1; n <= 1529; n++) {
    std::string text = "M" + std::to_string(n);
    if (n == 258) text = "\"VORNEX-Piping - sample installation\"";
    if (n == 75) text = "\"\\\\n Messages, settings and dialogs are loaded.\"";  // a leading \n: a new line
    msgs += std::to_string(n) + " | " + text + "\n";
  }
  ASSERT_TRUE(make_table(msgs, inst / "ZT_MSG_G.DBF", err)) << err;
  std::filesystem::copy_file(std::string(src) + "/data/install/ZTE.DCL", inst / "ZTE.DCL");
  std::ofstream(dir / "registry.txt") << "[HKLM\\SOFTWARE\\Wow6432Node\\Kalmiro\\VORNEX-Piping]\n"
                                         "\"DestinationPath\"=\"C:\\\\KALMIRO\\\\VORNEX-PIPING\"\n";
  std::ofstream(dir / "startup.lsp") << "(princ \"\\n-- first drawing\")\n"
                                        "(zt_ini \"C:\\\\ACAD\\\\\")\n"
                                        "(princ \"\\n-- second drawing\")\n"
                                        "(zthost-open \"C:\\\\P1\\\\SECOND.dwg\")\n"
                                        "(zt_ini \"C:\\\\ACAD\\\\\")\n"
                                        "(princ \"\\n-- every drawing closed, the first one opened again\")\n"
                                        "(zthost-close \"SECOND.dwg\")\n"
                                        "(zthost-close \"MODEL.dwg\")\n"
                                        "(zthost-open \"C:\\\\P1\\\\MODEL.dwg\")\n"
                                        "(zt_ini \"C:\\\\ACAD\\\\\")\n";
  // The installation has no project: both full start-ups stop at the
  // project settings with a box.
  std::ofstream(dir / "answers.txt") << "dialog ok_help_1\n  press accept\n"
                                        "dialog ok_help_1\n  press accept\n";

  zt_run_result r = zt_run(host, {"--new", "--registry", zt_arg_path(dir / "registry.txt"), "--drive",
                                  "C=" + zt_arg_path(dir), "--answers", zt_arg_path(dir / "answers.txt"), "-s",
                                  zt_arg_path(dir / "startup.lsp"), "C:\\P1\\MODEL.dwg"});
  const std::string full =
      "\nVORNEX-Piping - sample installation"
      "\n Messages, settings and dialogs are loaded."
      "\nM448 M23 C:\\P1\\DBF\\P1SET.DBF";
  // The second drawing of the project is not set up: the full start-up did
  // not read the project's settings.
  const std::string expected = "\n-- first drawing" + full +
                               "\n-- second drawing"
                               "\nM73"
                               "\n-- every drawing closed, the first one opened again" +
                               full + "\n";
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.status, 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
