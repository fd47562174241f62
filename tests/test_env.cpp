// Linked into every test program: a program run by hand, outside ctest,
// finds the source and build folders by itself. ctest sets ZT_SOURCE_DIR and
// ZT_BINARY_DIR; when they are not set, the folders the program was built
// from and into are used.
#include <cstdlib>

namespace {

void set_default(const char* name, const char* value) {
  if (std::getenv(name)) return;
#if defined(_WIN32)
  _putenv_s(name, value);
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
