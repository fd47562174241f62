// Stable sorts with their limits, the table sorts and the key index.
#include "base/dbf_sort.h"
#include "dbf_fixture.h"

namespace {

// A text list of the texts in order.
txt_node* texts(const std::vector<zstr>& v) {
  txt_node* l = nullptr;
  txt_node** link = &l;
  for (const zstr& s : v) {
    *link = txt_new();
    (*link)->txt = acad_strdup(s.c_str());
    link = &(*link)->next;
  }
  return l;
}

// A list of n RTSHORT rows (mode "N", position 1), keys from a function.
template <typename F>
list_cell* short_rows(long n, F key) {
  list_cell* head = nullptr;
  list_cell** link = &head;
  for (long i = 0; i < n; i++) {
    *link = list_new();
    (*link)->car = build_list(RTSHORT, key(i), RTSHORT, (int)(i % 30000), 0);
    link = &(*link)->cdr;
  }
  return head;
}

}  // namespace

class dbf_sort_test : public dbf_test {};

TEST_F(dbf_sort_test, sort_t_is_stable_and_ascending) {
  txt_node* l = nullptr;
  for (const char* s : {"B", "A", "B2", "A"}) l = txt_append(zs(s).c_str(), l);
  txt_node* first_a = l->next;
  txt_node* sorted = sort_t(ZT_T("S"), 0, l);
  ASSERT_NE(sorted, nullptr);
  EXPECT_EQ(texts_of(sorted), (std::vector<std::string>{"A", "A", "B", "B2"}));
  EXPECT_EQ(sorted, first_a);
  EXPECT_EQ(sort_t(ZT_T("X"), 0, sorted), nullptr);
  txt_free(sorted);
}

TEST_F(dbf_sort_test, keys_at_the_ceiling_fail_and_leave_the_table_as_it_was) {
  dbft* t = dbft_new();
  ASSERT_EQ(dbft_define(t, ZT_T("K"), ZT_T("")), RTNORM);
  zstr ceiling(1, (zt_char)0xFF);
  for (const zstr& k : {zs("B"), ceiling + zs("A"), zs("A")}) {
    dbft_append_blank(t);
    dbft_replace(ZT_T("K"), k.c_str(), t);
  }
  std::vector<std::string> before = rows_of(t);
  EXPECT_EQ(dbft_sort(ZT_T("K"), t), RTERROR);
  EXPECT_TRUE(printed("\n***INTERNAL ERROR in sort_t: ASCII >= 255"));
  EXPECT_EQ(rows_of(t), before);
  EXPECT_EQ(dbft_sort(ZT_T("Q"), t), RTERROR);
  ASSERT_EQ(dbft_goto(t, 2), RTNORM);
  dbft_replace(ZT_T("K"), ZT_T("C"), t);
  ASSERT_EQ(dbft_sort(ZT_T("K"), t), RTNORM);
  EXPECT_EQ(rows_of(t), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(t->curr, t->head);
  dbft_free(t);
}

TEST_F(dbf_sort_test, sort_t_row_limit_and_missing_keys) {
  std::vector<zstr> v;
  for (int i = 0; i < SORT_T_MAX_ROWS; i++) v.push_back(zs(std::to_string((i * 7919) % 20011)));
  txt_node* l = texts(v);
  txt_node* s = sort_t(ZT_T("S"), 0, l);
  ASSERT_NE(s, nullptr);
  long n = 0;
  bool ordered = true;
  for (txt_node* p = s; p->next; p = p->next, n++)
    if (zt_strcmp(p->txt, p->next->txt) > 0) ordered = false;
  EXPECT_TRUE(ordered);
  EXPECT_EQ(n + 1, SORT_T_MAX_ROWS);
  s = txt_append(ZT_T("0"), s);
  EXPECT_EQ(sort_t(ZT_T("S"), 0, s), nullptr);
  EXPECT_TRUE(printed("\n**ERROR: records to be sorted > 20000"));
  txt_free_each(s);

  // Mode "N": a row without a value at the position.
  dbft* t = dbft_new();
  dbft_define(t, ZT_T("A"), ZT_T("B"), ZT_T(""));
  dbft_append_row(txt_list({"1", "x"}), t);
  dbft_append_row(txt_list({"2"}), t);
  EXPECT_EQ(sort_t(ZT_T("N"), 2, t->head), nullptr);
  EXPECT_TRUE(printed("\n**ERROR: NULL value in field_pos=1-"));
  dbft_free(t);
}

TEST_F(dbf_sort_test, sort_l_ceilings_and_row_limit) {
  list_cell* l = build_list(RTSHORT, 3, RTSHORT, 32766, 0);
  EXPECT_EQ(sort_l(ZT_T("S"), 0, l), nullptr);
  EXPECT_TRUE(printed("\n***INTERNAL ERROR in sort_l"));
  EXPECT_EQ(l->resval.rint, 3);
  l->cdr->resval.rint = 32765;
  l->resval.rint = 32765;
  l->cdr->resval.rint = 3;
  list_cell* s = sort_l(ZT_T("S"), 0, l);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->resval.rint, 3);
  EXPECT_EQ(s->cdr->resval.rint, 32765);
  list_free(s);

  // 30000 rows sort (stable on equal keys), 30001 do not.
  list_cell* rows = short_rows(SORT_L_MAX_ROWS, [](long i) { return (int)(9 - i % 10); });
  s = sort_l(ZT_T("N"), 1, rows);
  ASSERT_NE(s, nullptr);
  bool ok = true;
  for (list_cell* p = s; p->cdr; p = p->cdr) {
    int k1 = p->car->resval.rint, k2 = p->cdr->car->resval.rint;
    if (k1 > k2 || (k1 == k2 && p->car->cdr->resval.rint > p->cdr->car->cdr->resval.rint)) ok = false;
  }
  EXPECT_TRUE(ok);
  list_cell* extra = short_rows(1, [](long) { return 1; });
  list_concat(extra, s);
  host_transcript_clear();
  EXPECT_EQ(sort_l(ZT_T("N"), 1, s), nullptr);
  EXPECT_EQ(host_transcript(), "\n**ERROR: records to be sorted > 30000");
  list_free_each(s);

  // Text keys at the ceiling; keys of another type than the first.
  zstr ceiling(1, (zt_char)0xFF);
  l = build_list(RTSTR, ZT_T("B"), RTSTR, ceiling.c_str(), 0);
  host_transcript_clear();
  EXPECT_EQ(sort_l(ZT_T("S"), 0, l), nullptr);
  EXPECT_EQ(host_transcript(), "\n***INTERNAL ERROR in sort_l: ASCII > 255");
  list_free(l);
  l = build_list(RTREAL, 2.0, RTSHORT, 1, 0);
  EXPECT_EQ(sort_l(ZT_T("S"), 0, l), nullptr);
  list_free(l);
  ads_point p = {1, 2, 0};
  l = build_list(RTPOINT, p, RTPOINT, p, 0);
  EXPECT_EQ(sort_l(ZT_T("S"), 0, l), nullptr);
  list_free(l);
}

TEST_F(dbf_sort_test, dbf_sort_on_points_and_on_a_2d_point_field) {
  dbf* t = dbf_new();
  ASSERT_EQ(dbf_define(t, RT3DPOINT, ZT_T("P"), RTPOINT, ZT_T("Q"), 0), RTNORM);
  ads_point pts[] = {{1, 2, 3}, {1, 1, 9}, {0, 5, 5}, {1, 1, 9}};
  for (auto& pt : pts) dbf_append_row(build_list(RT3DPOINT, pt, RTPOINT, pt, 0), t);
  list_cell* second = t->head->cdr;
  EXPECT_EQ(dbf_sort(ZT_T("Q"), t), RTERROR);
  EXPECT_EQ(t->head->car->resval.rpoint[2], 3);
  ASSERT_EQ(dbf_sort(ZT_T("P"), t), RTNORM);
  EXPECT_EQ(t->head->car->resval.rpoint[0], 0);
  EXPECT_EQ(t->head->cdr, second);  // the first of the two equal points
  EXPECT_EQ(t->head->cdr->cdr->car->resval.rpoint[1], 1);
  EXPECT_EQ(t->head->cdr->cdr->cdr->car->resval.rpoint[2], 3);
  dbf_free(t);
}

// Two stable sorts, the minor field first, order the rows on two fields.
TEST_F(dbf_sort_test, sorting_on_two_fields) {
  dbft* t = dbft_new();
  dbft_define(t, ZT_T("A"), ZT_T("B"), ZT_T(""));
  for (auto r : std::vector<std::vector<std::string>>{{"2", "b"}, {"1", "b"}, {"2", "a"}, {"1", "a"}})
    dbft_append_row(txt_list(r), t);
  ASSERT_EQ(dbft_sort(ZT_T("B"), t), RTNORM);
  ASSERT_EQ(dbft_sort(ZT_T("A"), t), RTNORM);
  EXPECT_EQ(rows_of(t), (std::vector<std::string>{"1|a", "1|b", "2|a", "2|b"}));
  dbft_free(t);
}

class dbf_index_test : public dbf_test {
 protected:
  void SetUp() override {
    dbf_test::SetUp();
    t = dbft_new();
    dbft_define(t, ZT_T("COD"), ZT_T("DIAM"), ZT_T("ID"), ZT_T(""));
  }
  void TearDown() override {
    index = dbft_index_free(index);
    list_free(keys);
    t = dbft_free(t);
    dbf_test::TearDown();
  }
  void rows(const std::vector<std::vector<std::string>>& v) {
    for (const auto& r : v) dbft_append_row(txt_list(r), t);
  }
  void build(int w1, int w2) {
    keys = build_list(RTSTR, ZT_T("COD"), RTSHORT, w1, 0);
    keys = list_append_sub(build_list(RTSTR, ZT_T("DIAM"), RTSHORT, w2, 0), list_append_sub(keys, nullptr));
    index = dbft_index(t, keys);
    ASSERT_NE(index, nullptr);
  }
  std::string id(const dbft_key* e) const { return e ? zt_to_utf8(e->row->sub->next->next->txt) : "none"; }
  std::string find(const char* key, int mode, dbft_key* start = nullptr) {
    return id(dbft_index_find(zs(key).c_str(), t, index, start, mode));
  }
  dbft* t = nullptr;
  list_cell* keys = nullptr;
  dbft_key* index = nullptr;
};

TEST_F(dbf_index_test, keys_are_padded_parts_and_sorted) {
  rows({{"ABC", "12", "r1"}, {"AB", "4", "r2"}, {"ABCDEFGH", "123456", "r3"}});
  build(6, 4);
  EXPECT_EQ(t->nrec, 3);
  EXPECT_EQ(t->curr, nullptr);
  EXPECT_EQ(u8(index[0].key), "AB    4   ");
  EXPECT_EQ(u8(index[1].key), "ABC   12  ");
  EXPECT_EQ(u8(index[2].key), "ABCDEF1234");
  EXPECT_EQ(id(&index[2]), "r3");
}

TEST_F(dbf_index_test, find_modes) {
  rows({{"B", "1", "b1"}, {"A", "1", "a1"}, {"A", "1", "a2"}, {"AA", "1", "aa"}, {"AB", "2", "ab"}});
  build(2, 1);
  // Mode 1: equal in full; the first of equal keys, also at the index start.
  EXPECT_EQ(find("A 1", 1), "a1");
  EXPECT_EQ(u8(t->curr->sub->next->next->txt), "a1");
  dbft_key* e = dbft_index_find(ZT_T("A 1"), t, index, nullptr, 1);
  EXPECT_EQ(find("A 1", 1, e), "a2");
  EXPECT_EQ(find("A 1", 1, e + 1), "none");
  EXPECT_EQ(u8(t->curr->sub->next->next->txt), "a2");  // unchanged by a miss
  EXPECT_EQ(find("A", 1), "none");
  // Mode 2: the entry begins with the key.
  EXPECT_EQ(find("A", 2), "a1");
  EXPECT_EQ(find("AB", 2), "ab");
  EXPECT_EQ(find("C", 2), "none");
  // Mode 3: the entry is the beginning of the key. The key is longer than
  // the entries, so the entry sought sorts before it: a plain bisection
  // toward the key would pass it by.
  EXPECT_EQ(find("A 1xyz", 3), "a1");
  EXPECT_EQ(find("AB2", 3), "ab");
  EXPECT_EQ(find("AA1-", 3), "aa");
  EXPECT_EQ(find("A 2", 3), "none");
  EXPECT_EQ(find("A", 3), "none");
}

TEST_F(dbf_index_test, mode_3_walks_every_match_in_index_order) {
  rows({{"B", "1", "b1"}, {"A", "1", "a1"}, {"A", "1", "a2"}, {"AA", "1", "aa"}, {"A", "1", "a3"}});
  build(2, 1);
  std::vector<std::string> found;
  for (dbft_key* e = dbft_index_find(ZT_T("A 1/5"), t, index, nullptr, 3); e;
       e = dbft_index_find(ZT_T("A 1/5"), t, index, e, 3))
    found.push_back(id(e));
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].substr(0, 1), "a");
  EXPECT_NE(found[0], found[1]);
  EXPECT_NE(found[1], found[2]);
}

TEST_F(dbf_index_test, refused_indexes) {
  rows({{"A", "1", "x"}, {"B"}});
  keys = build_list(RTSTR, ZT_T("COD"), RTSHORT, 2, 0);
  keys = list_append_sub(build_list(RTSTR, ZT_T("DIAM"), RTSHORT, 2, 0), list_append_sub(keys, nullptr));
  EXPECT_EQ(dbft_index(t, keys), nullptr);
  EXPECT_TRUE(printed("\nNULL value in field_pos=2-"));
  list_free(keys);
  keys = list_append_sub(build_list(RTSTR, ZT_T("NOPE"), RTSHORT, 2, 0), nullptr);
  EXPECT_EQ(dbft_index(t, keys), nullptr);
  list_free(keys);
  keys = list_append_sub(build_list(RTSTR, ZT_T("COD"), RTSHORT, 201, 0), nullptr);
  EXPECT_EQ(dbft_index(t, keys), nullptr);
  list_free(keys);
  keys = list_append_sub(build_list(RTSTR, ZT_T("COD"), RTREAL, 2.0, 0), nullptr);
  EXPECT_EQ(dbft_index(t, keys), nullptr);
  EXPECT_EQ(dbft_index(t, nullptr), nullptr);
}
