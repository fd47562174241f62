// Typed tables: definition, values, locate family and totals.
#include "base/dbf_sort.h"
#include "base/dbf_typed.h"
#include "dbf_fixture.h"

namespace {

list_cell* str_cell(const char* s) { return build_list(RTSTR, zs(s).c_str(), 0); }
list_cell* real_cell(double v) { return build_list(RTREAL, v, 0); }

std::string key_of(dbf* t, list_cell* row) {
  return zt_to_utf8(row->car->resval.rstring) + (row == t->curr ? "*" : "");
}

}  // namespace

class dbf_typed_test : public dbf_test {
 protected:
  void SetUp() override {
    dbf_test::SetUp();
    t = dbf_new();
  }
  void TearDown() override {
    t = dbf_free(t);
    dbf_test::TearDown();
  }
  // Appends a row (key text, quantity, point).
  void add(const char* key, double qty, double x = 0) {
    ads_point p = {x, 0, 0};
    ASSERT_EQ(dbf_append_row(build_list(1000, zs(key).c_str(), RTREAL, qty, 10, p, 0), t), RTNORM);
  }
  std::vector<std::string> keys(dbf* d) const {
    std::vector<std::string> out;
    for (list_cell* r = d->head; r; r = r->cdr) out.push_back(key_of(d, r));
    return out;
  }
  dbf* t = nullptr;
};

TEST_F(dbf_typed_test, define_maps_group_codes_and_refuses_other_types) {
  ASSERT_EQ(dbf_define(t, RTSTR, ZT_T("NAME"), 10, ZT_T("PT"), 1000, ZT_T("LCC_1000"), 62, ZT_T("COL"), 0), RTNORM);
  EXPECT_EQ(t->nf, 4);
  EXPECT_EQ(t->types[2], RT3DPOINT);
  EXPECT_EQ(t->types[3], RTSTR);
  EXPECT_EQ(t->types[4], RTSHORT);
  dbf* u = dbf_new();
  EXPECT_EQ(dbf_define(u, RTSTR, ZT_T("A"), 5007, ZT_T("B"), 0), RTERROR);
  EXPECT_EQ(u->ok, 0);
  EXPECT_EQ(dbf_define(u, RTSTR, ZT_T("A_NAME_OF_21_CHARSXXX"), 0), RTERROR);
  dbf_free(u);
}

TEST_F(dbf_typed_test, rows_values_and_replace) {
  ASSERT_EQ(dbf_define(t, RTSTR, ZT_T("KEY"), RTREAL, ZT_T("QTY"), RT3DPOINT, ZT_T("PT"), RTENAME, ZT_T("EN"),
                       RTSHORT, ZT_T("N"), 0),
            RTNORM);
  EXPECT_EQ(dbf_field(ZT_T("KEY"), t), nullptr);  // no current row
  ASSERT_EQ(dbf_append(t), RTNORM);
  list_cell* k = dbf_field(ZT_T("KEY"), t);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->restype, RTSTR);
  EXPECT_EQ(u8(k->resval.rstring), "");
  list_cell* v = str_cell("ABC");
  ASSERT_EQ(dbf_replace(ZT_T("KEY"), v, t), RTNORM);
  EXPECT_EQ(u8(dbf_field(ZT_T("KEY"), t)->resval.rstring), "ABC");
  list_cell* r = real_cell(2.5);
  EXPECT_EQ(dbf_replace(ZT_T("KEY"), r, t), RTERROR);  // a real into a text field
  EXPECT_EQ(u8(dbf_field(ZT_T("KEY"), t)->resval.rstring), "ABC");
  ASSERT_EQ(dbf_replace(ZT_T("QTY"), r, t), RTNORM);
  list_cell* g = build_list(1000, ZT_T("G"), 0);  // a group code of text type
  ASSERT_EQ(dbf_replace(ZT_T("KEY"), g, t), RTNORM);
  EXPECT_EQ(dbf_field(ZT_T("KEY"), t)->restype, 1000);
  EXPECT_EQ(dbf_replace(ZT_T("NOPE"), g, t), RTERROR);
  EXPECT_TRUE(printed("\n**-dbf_replace()-Field not found:NOPE"));
  EXPECT_EQ(dbf_field(ZT_T("NOPE"), t), nullptr);
  EXPECT_TRUE(printed("\n**dbf_field()-Field not found:NOPE"));
  int idx = -1;
  EXPECT_NE(dbf_field_i(ZT_T("PT"), t, &idx), nullptr);
  EXPECT_EQ(idx, 2);

  ASSERT_EQ(dbf_clear_rec(t), RTNORM);
  EXPECT_EQ(u8(dbf_field(ZT_T("KEY"), t)->resval.rstring), "");
  EXPECT_EQ(dbf_field(ZT_T("QTY"), t)->resval.rreal, 0.0);

  ASSERT_EQ(dbf_delete(t), RTNORM);
  EXPECT_EQ(t->head, nullptr);
  EXPECT_EQ(t->curr, nullptr);
  EXPECT_EQ(dbf_delete(t), RTERROR);
  EXPECT_EQ(dbf_print_struct(t, ZT_T("l_lin")), 0);
  EXPECT_TRUE(printed("\nStructure for dbf     : l_lin\nNumber of data records: 0"));
  EXPECT_TRUE(printed("\n    3  PT                   RT3DPOINT "));
  list_free(v);
  list_free(r);
  list_free(g);
}

TEST_F(dbf_typed_test, locate_by_prefix_in_full_and_within_a_tolerance) {
  ASSERT_EQ(dbf_define(t, RTSTR, ZT_T("LCC_1000"), RTREAL, ZT_T("QTY"), RT3DPOINT, ZT_T("PT"), 0), RTNORM);
  add("ABC", 1, 1.0);
  add("AB", 2, 2.0);
  add("XYZ", 3, 3.0);
  list_cell* ab = str_cell("AB");
  list_cell* two = real_cell(2.0);
  ads_point p = {2.04, 0, 0};
  list_cell* pt = build_list(RT3DPOINT, p, 0);

  EXPECT_EQ(dbf_locate_v(ZT_T("LCC"), ab, t, nullptr), RTNORM);  // AB finds ABC
  EXPECT_EQ(t->curr, t->head);
  EXPECT_EQ(dbf_locate_veq(ZT_T("LCC"), ab, t, nullptr), RTNORM);
  EXPECT_EQ(t->curr, t->head->cdr);
  EXPECT_EQ(dbf_locate_v(ZT_T("LCC"), ab, t, t->head->cdr->cdr), RTERROR);
  EXPECT_EQ(t->curr, t->head->cdr);
  EXPECT_EQ(dbf_locate_v(ZT_T("QTY"), two, t, nullptr), RTNORM);
  EXPECT_EQ(t->curr, t->head->cdr);
  EXPECT_EQ(dbf_locate_v(ZT_T("QTY"), ab, t, nullptr), RTERROR);  // types differ
  EXPECT_EQ(dbf_locate_tol(ZT_T("PT"), pt, t, nullptr, 0.05), RTNORM);
  EXPECT_EQ(t->curr, t->head->cdr);
  EXPECT_EQ(dbf_locate_tol(ZT_T("PT"), pt, t, nullptr, 0.01), RTERROR);
  EXPECT_EQ(dbf_locate_v(ZT_T("NOPE"), ab, t, nullptr), RTERROR);
  EXPECT_EQ(host_transcript(), "");
  list_free(ab);
  list_free(two);
  list_free(pt);
}

TEST_F(dbf_typed_test, totals_group_equal_keys_in_key_order) {
  ASSERT_EQ(dbf_define(t, RTSTR, ZT_T("K"), RTREAL, ZT_T("T"), RT3DPOINT, ZT_T("P"), 0), RTNORM);
  add("B", 1);
  add("A", 2);
  add("B", 3);
  dbf* d = dbf_new();
  list_cell* names = str_cell("K");
  ASSERT_EQ(dbf_total(ZT_T("K"), ZT_T("T"), t, d, names), RTNORM);
  EXPECT_EQ(keys(d), (std::vector<std::string>{"A*", "B"}));
  EXPECT_EQ(d->head->car->cdr->resval.rreal, 2.0);
  EXPECT_EQ(d->head->cdr->car->cdr->resval.rreal, 4.0);
  EXPECT_EQ(d->nf, 3);
  EXPECT_EQ(keys(t), (std::vector<std::string>{"A*", "B", "B"}));
  // The source order of equal keys is kept (stable): B/1 before B/3.
  EXPECT_EQ(t->head->cdr->car->cdr->resval.rreal, 1.0);
  dbf_free(d);

  struct bad {
    const char* key;
    const char* tot;
    bool names;
    const char* message;
  };
  const bad cases[] = {
      {"X", "T", true, "\n**ERROR: key_field is missing: X"},
      {"T", "T", true, "\n**ERROR: key_field is not RTSTR: 5001"},
      {"K", "X", true, "\n**ERROR: tot_field is missing: X"},
      {"K", "P", true, "\n**ERROR: tot_field is not RTREAL: 5009"},
      {"K", "T", false, "\n**ERROR: field_list is NULL"},
  };
  for (const bad& b : cases) {
    host_transcript_clear();
    d = dbf_new();
    EXPECT_EQ(dbf_total(zs(b.key).c_str(), zs(b.tot).c_str(), t, d, b.names ? names : nullptr), RTERROR);
    EXPECT_EQ(host_transcript(), b.message);
    dbf_free(d);
  }
  // A source without rows has no key value.
  dbf* empty = dbf_new();
  dbf_copy_struct(empty, t);
  d = dbf_new();
  host_transcript_clear();
  EXPECT_EQ(dbf_total(ZT_T("K"), ZT_T("T"), empty, d, names), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**ERROR: key_field is missing: K");
  dbf_free(d);
  dbf_free(empty);
  // A wrong name in the field list.
  list_cell* wrong = str_cell("Q");
  d = dbf_new();
  host_transcript_clear();
  EXPECT_EQ(dbf_total(ZT_T("K"), ZT_T("T"), t, d, wrong), RTERROR);
  EXPECT_TRUE(printed("\n**ERROR: field_list may be wrong"));
  dbf_free(d);
  list_free(wrong);
  list_free(names);
}

TEST_F(dbf_typed_test, copy_struct_and_fields) {
  ASSERT_EQ(dbf_define(t, RTSTR, ZT_T("K"), RTREAL, ZT_T("T"), 0), RTNORM);
  add("A", 7);
  dbf* d = dbf_new();
  ASSERT_EQ(dbf_copy_struct(d, t), RTNORM);
  EXPECT_EQ(d->ok, 1);
  EXPECT_EQ(d->head, nullptr);
  ASSERT_EQ(dbf_append(d), RTNORM);
  list_cell* names = build_list(RTSTR, ZT_T("T"), RTSTR, ZT_T("K"), 0);
  ASSERT_EQ(dbf_copy_fields(d, t, names), RTNORM);
  EXPECT_EQ(dbf_field(ZT_T("T"), d)->resval.rreal, 7.0);
  EXPECT_EQ(u8(dbf_field(ZT_T("K"), d)->resval.rstring), "A");
  list_cell* bad = build_list(RTSHORT, 1, 0);
  EXPECT_EQ(dbf_copy_fields(d, t, bad), RTERROR);
  list_free(bad);
  list_free(names);
  dbf_free(d);
}
