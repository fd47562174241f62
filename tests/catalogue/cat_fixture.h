// Shared set-up of the catalogue tests: the sample installation and
// project after a full start-up in AREA100 (its catalogue tables, messages
// and dialog file loaded), and tables of a test's own put in place of a
// loaded one for as long as the test needs them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "base/dbft.h"
#include "catalogue/cmp_rec.h"
#include "entry/sample_fixture.h"

namespace cat_test {

using namespace sample;

// A text table in memory: its name (as a file path in messages), its fields
// and its rows, one value per field.
inline dbft* make_tab(const std::string& name, std::initializer_list<const char*> fields,
                      std::initializer_list<std::initializer_list<const char*>> rows) {
  dbft* t = dbft_new();
  txt_node* names = nullptr;
  for (const char* f : fields) names = txt_append(zs(f).c_str(), names);
  EXPECT_EQ(dbft_define_list(t, names), RTNORM);
  txt_free(names);
  for (const auto& r : rows) {
    EXPECT_EQ(dbft_append_blank(t), RTNORM);
    auto f = fields.begin();
    for (const char* v : r) EXPECT_EQ(dbft_replace(zs(*f++).c_str(), zs(v).c_str(), t), RTNORM);
  }
  zt_strcpy_s(t->name, DBF_PATH_CAP, zs(name).c_str());
  t->curr = t->head;
  return t;
}

class cat_fixture : public sample_test {
 protected:
  struct swapped {
    dbft** slot;
    dbft* kept;
  };
  std::vector<swapped> swaps;

  // A full start-up in AREA100.
  void start() {
    open(AREA100);
    zt_ini();
    ASSERT_NE(rec(), nullptr);
    ASSERT_EQ(rec()->zt_ok, 1) << host_transcript();
    host_journal_clear();
    host_transcript_clear();
  }
  // Puts the table in place of the loaded one until the end of the test.
  void use(dbft** slot, dbft* t) {
    swaps.push_back({slot, *slot});
    *slot = t;
  }
  void TearDown() override {
    for (auto it = swaps.rbegin(); it != swaps.rend(); ++it) {
      dbft_free(*it->slot);
      *it->slot = it->kept;
    }
    swaps.clear();
    sample_test::TearDown();
  }
  static std::string trim(const zt_char* s) {
    std::string t = u8(s);
    size_t e = t.find_last_not_of(' ');
    return e == std::string::npos ? "" : t.substr(0, e + 1);
  }
  static void set(zt_char* dst, size_t cap, const char* text) { zt_strcpy_s(dst, cap, zs(text).c_str()); }
#define CAT_SET(field, text) set(field, sizeof(field) / sizeof(zt_char), text)
};

}  // namespace cat_test
