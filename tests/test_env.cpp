// Linked into every test program: a program run by hand, outside ctest,
// finds the source and build folders by itself. ctest sets ZT_SOURCE_DIR and
// ZT_BINARY_DIR; when they are not set, the folders the program was built
// from and into are used.
#include <cstdlib>
#include <string>

namespace {

void set_default(const char* name, const char* value) {
  if (std::getenv(name)) return;
#if defined(_WIN32)
  static std::string entries[2];
  static int used = 0;
  if (used < 2) {
    entries[used] = std::string(name) + "=" + value;
    _putenv(entries[used++].c_str());
  }
#else
  setenv(name, value, 0);
#endif
}

struct test_env_defaults {
  test_env_defaults() {
    set_default("ZT_SOURCE_DIR", ZT_TEST_SOURCE_DIR);
    set_default("ZT_BINARY_DIR", ZT_TEST_BUILD_DIR);
  }
} test_env_defaults_instance;

}  // namespace
