// The built plug-in loaded by the host program: a LISP call reaches its
// handler, and p answers nil.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "zthost_run.h"

TEST(entry_zthost, zt_cmd_reaches_its_handler_and_p_answers_nil) {
  std::filesystem::path bin = zt_test_binary_dir(ZT_TEST_BINARY_DIR);
  std::string host = zt_program(bin / "bin", "zthost");
  std::filesystem::path plugin =
      bin / "bin" / (std::string(ZT_PROFILE_NAME) + (ZT_HOST_PLATFORM == 2 ? ".zrx" : ".arx"));
  if (!std::filesystem::exists(host)) GTEST_SKIP() << "the host program is not built: " << host;
  ASSERT_TRUE(std::filesystem::exists(plugin)) << plugin;
  std::filesystem::path dir = bin / "tests" / "entry";
  std::filesystem::path script = dir / "zthost_entry.lsp";
  {
    std::ofstream s(script);
    s << "(zt_cmd \"X\")\n"
         "(setq r (p))\n"
         "(princ (if (null r) \"\\np answered nil\" \"\\np answered a value\"))\n";
  }
  std::filesystem::path journal = dir / "zthost_entry.journal";
  zt_run_result r = zt_run(host, {"--new", "-p", zt_arg_path(plugin), "--journal", zt_arg_path(journal), "-s",
                                  zt_arg_path(script), "C:\\PRJ\\MODEL.dwg"});
  std::ifstream j(journal);
  std::string jtext((std::istreambuf_iterator<char>(j)), std::istreambuf_iterator<char>());
  // Before zt_ini set the drawing up, zt_cmd refuses with the environment
  // alert.
  EXPECT_NE(jtext.find("alert **ERROR: VORNEX-Piping environment not set"), std::string::npos) << jtext;
  EXPECT_NE(r.out.find("\nel programa p termino'"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\np answered nil"), std::string::npos) << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
}
