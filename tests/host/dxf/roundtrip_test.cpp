// Every drawing of the reader's fuzz corpus (which holds the inputs fuzzing
// found) reads or is refused with a message; a drawing that reads saves to
// a text that reads back and saves to the same text again, and reading the
// same input twice saves the same text (nothing read before it is set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/control.h"
#include "host/db.h"
#include "host/dxf.h"

namespace {

std::string read_all(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The first line where two texts differ, with a few lines of each.
std::string first_difference(const std::string& a, const std::string& b) {
  std::istringstream ia(a), ib(b);
  std::string la, lb;
  for (int n = 1;; n++) {
    bool ga = (bool)std::getline(ia, la), gb = (bool)std::getline(ib, lb);
    if (!ga && !gb) return "no difference";
    if (!ga || !gb || la != lb) {
      std::string out = "line " + std::to_string(n) + ": \"" + (ga ? la : "<end>") + "\" then \"" + (gb ? lb : "<end>") + "\"";
      for (int k = 0; k < 4 && std::getline(ia, la) && std::getline(ib, lb); k++) out += "\n  \"" + la + "\" / \"" + lb + "\"";
      return out;
    }
  }
}

// Reads a text into a new database and saves it; false when it is refused.
bool read_and_save(const std::string& text, std::string* saved, std::string* err) {
  host_db* db = host_db_new();
  bool ok = host_dxf_read_text(db, text, err) == 0;
  if (ok) ok = host_dxf_write_text(db, saved, err) == 0;
  host_db_free(db);
  return ok;
}

TEST(DxfRoundTrip, EveryCorpusDrawingSavesAsItReads) {
  host_reset();
  std::filesystem::path dir = std::filesystem::path(std::getenv("ZT_SOURCE_DIR")) / "tests/fuzz/corpus/dxf";
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 10u);
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    std::string input = read_all(f), first, again, second, err;
    if (!read_and_save(input, &first, &err)) {
      EXPECT_FALSE(err.empty()) << "a refusal says why";
      continue;
    }
    ASSERT_TRUE(read_and_save(input, &again, &err)) << err;
    EXPECT_TRUE(first == again) << "two reads of one input save differently: " << first_difference(first, again);
    ASSERT_TRUE(read_and_save(first, &second, &err)) << "the saved text is refused: " << err;
    EXPECT_TRUE(first == second) << "the saved text saves differently: " << first_difference(first, second);
  }
  host_journal_clear();
}

}  // namespace
