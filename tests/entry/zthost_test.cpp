// The built plug-in loaded by the host program: a LISP call reaches its
// handler, and p answers nil.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {
std::string run(const std::string& cmd) {
  std::string out;
  FILE* f = popen(cmd.c_str(), "r");
  if (!f) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  pclose(f);
  return out;
}

bool exists(const std::string& path) {
  std::ifstream f(path);
  return f.good();
}
}  // namespace

TEST(entry_zthost, zt_cmd_reaches_its_handler_and_p_answers_nil) {
  const char* bin = std::getenv("ZT_BINARY_DIR");
  if (!bin || !*bin) bin = ZT_TEST_BINARY_DIR;
  std::string host = std::string(bin) + "/bin/zthost";
  std::string plugin = std::string(bin) + "/bin/" + ZT_PROFILE_NAME + (ZT_HOST_PLATFORM == 2 ? ".zrx" : ".arx");
  if (!exists(host)) GTEST_SKIP() << "the host program is not built: " << host;
  ASSERT_TRUE(exists(plugin)) << plugin;
  std::string dir = std::string(bin) + "/tests/entry";
  std::string script = dir + "/zthost_entry.lsp";
  {
    std::ofstream s(script);
    s << "(zt_cmd \"X\")\n"
         "(setq r (p))\n"
         "(princ (if (null r) \"\\np answered nil\" \"\\np answered a value\"))\n";
  }
  std::string journal = dir + "/zthost_entry.journal";
  std::string out = run("'" + host + "' -p '" + plugin + "' --journal '" + journal + "' -s '" + script +
                        "' 'C:\\PRJ\\MODEL.dwg' 2>&1");
  std::ifstream j(journal);
  std::string jtext((std::istreambuf_iterator<char>(j)), std::istreambuf_iterator<char>());
  // Before zt_ini set the drawing up, zt_cmd refuses with the environment
  // alert.
  EXPECT_NE(jtext.find("alert **ERROR: VORNEX-Piping environment not set"), std::string::npos) << jtext;
  EXPECT_NE(out.find("\nel programa p termino'"), std::string::npos) << out;
  EXPECT_NE(out.find("\np answered nil"), std::string::npos) << out;
}
