// Every drawing of the reader's fuzz corpus (which holds the inputs fuzzing
// found) reads or is refused with a message; a drawing that reads saves to
// a text that reads back and saves to the same text again, and reading the
// same input twice saves the same text (nothing read before it is set).
// The drawing read back from the saved text holds what the first one held:
// the same table records, block definitions, entities with their handles,
// groups and extended data, and layouts.
#include "../db/db_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/control.h"
#include "host/db.h"
#include "drawing_content.h"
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
// What the drawing held after the save, when asked for.
bool read_and_save(const std::string& text, std::string* saved, std::string* err,
                   std::vector<std::string>* held = nullptr) {
  host_db* db = host_db_new();
  bool ok = host_dxf_read_text(db, text, err) == 0;
  if (ok) ok = host_dxf_write_text(db, saved, err) == 0;
  if (ok && held) *held = drawing_content(db);
  host_db_free(db);
  return ok;
}

// The corpus drawings the reader refuses, with what the refusal says; every
// other one reads.
const std::map<std::string, std::string> k_refused = {
    {"dimstyle-table-and-layout-in-entities.dxf", "ENDTAB is no entity"},
    {"dimstyle-table-in-entities.dxf", "ENDTAB is no entity"},
    {"dxf-structure-marker-as-entity.dxf", "EnDBLK is no entity"},
    {"xdata-of-unnamed-application.dxf", "extended data of an application without a name"},
};

// Each test starts from a reset host with a fresh drawing.
class DxfRoundTrip : public DbTest {};

TEST_F(DxfRoundTrip, EveryCorpusDrawingSavesAsItReads) {
  std::filesystem::path dir = std::filesystem::path(std::getenv("ZT_SOURCE_DIR")) / "tests/fuzz/corpus/dxf";
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 10u);
  for (const auto& f : files) {
    SCOPED_TRACE(f.filename().string());
    std::string input = read_all(f), first, again, second, err;
    std::vector<std::string> held, held_back;
    auto refused = k_refused.find(f.filename().string());
    if (!read_and_save(input, &first, &err, &held)) {
      EXPECT_FALSE(err.empty()) << "a refusal says why";
      if (refused == k_refused.end()) ADD_FAILURE() << "refused: " << err;
      else EXPECT_NE(err.find(refused->second), std::string::npos) << err;
      continue;
    }
    EXPECT_TRUE(refused == k_refused.end()) << "read, though it should be refused";
    ASSERT_TRUE(read_and_save(input, &again, &err)) << err;
    EXPECT_TRUE(first == again) << "two reads of one input save differently: " << first_difference(first, again);
    ASSERT_TRUE(read_and_save(first, &second, &err, &held_back)) << "the saved text is refused: " << err;
    EXPECT_TRUE(first == second) << "the saved text saves differently: " << first_difference(first, second);
    EXPECT_TRUE(held == held_back) << "the saved text reads back to another drawing: " << content_difference(held, held_back);
  }
  host_journal_clear();
}

// A block's description is saved with the drawing and read back.
TEST_F(DxfRoundTrip, BlockDescriptionIsSavedWithTheDrawing) {
  ads_point o = {0, 0, 0}, x = {1, 0, 0};
  resbuf* rb = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("VALVE"), 70, 0, 10, o, 4, ZT_T("Gate valve, flanged"), 0);
  ASSERT_EQ(acdbEntMake(rb), RTNORM);
  acutRelRb(rb);
  ASSERT_EQ(make_line(o, x), RTNORM);
  rb = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
  ASSERT_EQ(acdbEntMake(rb), RTNORM);
  acutRelRb(rb);
  std::string first, second, err;
  ASSERT_EQ(host_dxf_write_text(db, &first, &err), 0) << err;
  host_db* back = host_db_new();
  ASSERT_EQ(host_dxf_read_text(back, first, &err), 0) << err;
  ASSERT_EQ(host_dxf_write_text(back, &second, &err), 0) << err;
  EXPECT_TRUE(first == second) << first_difference(first, second);
  host_db_set_current(back);
  resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), ZT_T("VALVE"), 0);
  EXPECT_EQ(rb_text(rec, 4), "Gate valve, flanged");
  acutRelRb(rec);
  host_db_set_current(db);
  host_db_free(back);
}

}  // namespace
