// List cells and text nodes: builders, comparisons, searches, releases.
#include <cstring>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/util.h"
#include "base_fixture.h"

namespace {
class lists : public base_test {};

const zt_char* cell_str(const list_cell* c) { return c->resval.rstring; }

list_cell* str_cell(short type, const zt_char* s) { return build_list(type, s, 0); }

txt_node* txt_list(const std::vector<std::string>& v) {
  txt_node* l = nullptr;
  for (const std::string& s : v) l = txt_append(zt_from_utf8(s).c_str(), l);
  return l;
}

std::vector<std::string> texts_of(const txt_node* n) {
  std::vector<std::string> out;
  for (; n; n = n->next) out.push_back(u8(n->txt));
  return out;
}
}  // namespace

TEST_F(lists, build_list_stores_every_value_type_and_keeps_the_type_given) {
  ads_point p = {1.5, -2.25, 3.0};
  ads_point q = {7.0, 8.0, 9.0};
  ads_name en = {11, 22};
  zt_char text[] = ZT_T("A");
  list_cell* l = build_list(RTSTR, text, 8, ZT_T("0"), 10, p, RTREAL, 2.5, RTANG, 0.75, RTSHORT, 70000, RTPOINT, q,
                            RT3DPOINT, q, RTENAME, en, -1, en, 40, 4.0, 62, 3, 1000, ZT_T("X"), 1070, -2, 0);
  ASSERT_EQ(list_len(l), 14);
  const short types[] = {RTSTR, 8, 10, RTREAL, RTANG, RTSHORT, RTPOINT, RT3DPOINT, RTENAME, -1, 40, 62, 1000, 1070};
  for (int i = 0; i < 14; i++) EXPECT_EQ(list_nth(i, l)->restype, types[i]) << "cell " << i;
  // The text is a copy: the caller's buffer stays its own.
  EXPECT_NE(cell_str(list_nth(0, l)), text);
  text[0] = ZT_T('Z');
  EXPECT_EQ(u8(cell_str(list_nth(0, l))), "A");
  EXPECT_EQ(u8(cell_str(list_nth(1, l))), "0");
  const list_cell* c10 = list_nth(2, l);
  EXPECT_EQ(c10->resval.rpoint[0], 1.5);
  EXPECT_EQ(c10->resval.rpoint[1], -2.25);
  EXPECT_EQ(c10->resval.rpoint[2], 3.0);
  EXPECT_EQ(list_nth(3, l)->resval.rreal, 2.5);
  EXPECT_EQ(list_nth(4, l)->resval.rreal, 0.75);
  EXPECT_EQ(list_nth(5, l)->resval.rint, (short)(70000 & 0xFFFF));  // low 16 bits
  const list_cell* c2d = list_nth(6, l);
  EXPECT_EQ(c2d->resval.rpoint[0], 7.0);
  EXPECT_EQ(c2d->resval.rpoint[1], 8.0);
  EXPECT_EQ(list_nth(7, l)->resval.rpoint[2], 9.0);
  EXPECT_EQ(list_nth(8, l)->resval.rlname[0], 11);
  EXPECT_EQ(list_nth(8, l)->resval.rlname[1], 22);
  EXPECT_EQ(list_nth(9, l)->resval.rlname[1], 22);
  EXPECT_EQ(list_nth(10, l)->resval.rreal, 4.0);
  EXPECT_EQ(list_nth(11, l)->resval.rint, 3);
  EXPECT_EQ(u8(cell_str(list_nth(12, l))), "X");
  EXPECT_EQ(list_nth(13, l)->resval.rint, -2);
  for (int i = 0; i < 14; i++) {
    EXPECT_EQ(list_nth(i, l)->car, nullptr);
    EXPECT_EQ(list_nth(i, l)->fl, 0);
  }
  l = list_free(l);
  EXPECT_EQ(l, nullptr);
}

TEST_F(lists, build_list_ends_at_a_type_without_a_value_kind) {
  struct row {
    const char* what;
    list_cell* built;
    int cells;
  };
  ads_point p = {0, 0, 0};
  std::vector<row> rows = {
      {"first type 0", build_list(0), 0},
      {"RTLONG first", build_list(RTLONG, 7, 0), 0},
      {"RTSHORT then RTLB", build_list(RTSHORT, 1, RTLB, 0), 1},
      {"RTNONE ends", build_list(RTSTR, ZT_T("a"), RTNONE, RTSTR, ZT_T("b"), 0), 1},
      {"group 1006 has no value kind", build_list(8, ZT_T("L"), 1006, ZT_T("x"), 0), 1},
      {"group 92 has no value kind", build_list(10, p, 92, 5, 0), 1},
      {"all pairs", build_list(RTSHORT, 1, RTSHORT, 2, RTSHORT, 3, 0), 3},
  };
  for (auto& r : rows) {
    EXPECT_EQ(list_len(r.built), r.cells) << r.what;
    if (r.cells == 0) {
      EXPECT_EQ(r.built, nullptr) << r.what;
    }
    list_free(r.built);
  }
}

TEST_F(lists, constructors_stop_when_the_allocator_gives_nothing) {
#if ZT_NARROW
  // The 8-bit build aborts the host with the same text.
  EXPECT_EXIT(
      {
        host_alloc_fail_after(1);
        list_new();
      },
      ::testing::ExitedWithCode(70), "Out of memory");
#else
  // Fail each allocation of a three-cell build in turn: nothing leaks, the
  // build gives NULL and the failure is reported once.
  for (long n = 1; n <= 6; n++) {
    host_journal_clear();
    long live = host_alloc_live();
    host_alloc_fail_after(n);
    list_cell* l = build_list(RTSTR, ZT_T("A"), 8, ZT_T("B"), RTSHORT, 1, 0);
    host_alloc_fail_after(0);
    if (n <= 5) {
      EXPECT_EQ(l, nullptr) << n;
      EXPECT_EQ(host_alloc_live(), live) << n;
      ASSERT_EQ(host_journal_of("fail").size(), 1u) << n;
      EXPECT_EQ(host_journal_of("fail")[0], "Out of memory");
    } else {
      EXPECT_EQ(list_len(l), 3);
      EXPECT_TRUE(host_journal_of("fail").empty());
    }
    list_free(l);
  }
  host_alloc_fail_after(1);
  EXPECT_EQ(list_new(), nullptr);
  host_alloc_fail_after(1);
  EXPECT_EQ(txt_new(), nullptr);
  host_alloc_fail_after(1);
  EXPECT_EQ(mem_alloc(10), nullptr);
  host_alloc_fail_after(1);
  EXPECT_EQ(wstr_alloc(10), nullptr);
  // An appender that cannot have its cell keeps the caller's list.
  list_cell* l = build_list(RTSHORT, 1, 0);
  list_cell* v = build_list(RTSTR, ZT_T("x"), 0);
  host_alloc_fail_after(1);
  EXPECT_EQ(list_append_copy(v, l), l);
  host_alloc_fail_after(2);  // the cell is had, its text copy is not
  EXPECT_EQ(list_append_copy(v, l), l);
  EXPECT_EQ(list_len(l), 1);
  host_alloc_fail_after(1);
  EXPECT_EQ(list_append_sub(build_list(RTSHORT, 2, 0), l), l);  // sub-list released
  txt_node* t = txt_append(ZT_T("a"), nullptr);
  host_alloc_fail_after(2);
  EXPECT_EQ(txt_append(ZT_T("b"), t), t);
  EXPECT_EQ(t->next, nullptr);
  long before = host_alloc_live();
  txt_node* handed = txt_append(ZT_T("v"), nullptr);
  host_alloc_fail_after(2);  // the node is had, its text copy is not: the handed row goes
  EXPECT_EQ(txt_append_sub(ZT_T("b"), handed, t), t);
  EXPECT_EQ(t->next, nullptr);
  EXPECT_EQ(host_alloc_live(), before);
  txt_free(t);
  list_free(v);
  list_free(l);
#endif
}

TEST_F(lists, sizes_of_the_raw_allocations) {
  long live = host_alloc_live();
  void* b = mem_alloc(0);
  zt_char* s = wstr_alloc(3);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s[0], 0);
  std::memset(b, 1, 1);  // size + 1 bytes
  for (int i = 0; i < 3; i++) s[i] = ZT_T('x');
  s[3] = 0;  // room for n characters and the terminator
  EXPECT_EQ(host_alloc_live(), live + 2);
  host_transcript_clear();
  EXPECT_EQ(mem_alloc(-1), nullptr);
  EXPECT_EQ(wstr_alloc(-5), nullptr);
  EXPECT_EQ(mem_alloc(70000), nullptr);  // never cut down to a small block
  EXPECT_EQ(wstr_alloc(32768), nullptr);
  EXPECT_EQ(host_transcript(),
            "\n**INTERNAL ERROR: mem_alloc() size -1 out of range"
            "\n**INTERNAL ERROR: wstr_alloc() size -5 out of range"
            "\n**INTERNAL ERROR: mem_alloc() size 70000 out of range"
            "\n**INTERNAL ERROR: wstr_alloc() size 32768 out of range");
  zt_char* top = wstr_alloc(32767);
  ASSERT_NE(top, nullptr);
  top[32767] = 0;
  mem_free(top);
  mem_free(b);
  mem_free(s);
}

TEST_F(lists, value_comparisons_exact_prefix_and_tolerance) {
  ads_point p1 = {1, 2, 3}, p2 = {1, 2, 3}, p3 = {1, 2, 3.5};
  ads_name n1 = {5, 6}, n2 = {5, 6}, n3 = {5, 7};
  struct row {
    const char* what;
    list_cell* value;
    list_cell* cell;
    bool eq, eqx;
  };
  std::vector<row> rows = {
      {"prefix AB of ABC", str_cell(RTSTR, ZT_T("AB")), str_cell(RTSTR, ZT_T("ABC")), true, false},
      {"ABC is no prefix of AB", str_cell(RTSTR, ZT_T("ABC")), str_cell(RTSTR, ZT_T("AB")), false, false},
      {"equal texts", str_cell(RTSTR, ZT_T("ABC")), str_cell(RTSTR, ZT_T("ABC")), true, true},
      {"empty text is a prefix of any", str_cell(RTSTR, ZT_T("")), str_cell(RTSTR, ZT_T("Q")), true, false},
      {"case counts", str_cell(RTSTR, ZT_T("ab")), str_cell(RTSTR, ZT_T("ABC")), false, false},
      {"group 8 and RTSTR share a type", str_cell(8, ZT_T("L1")), str_cell(RTSTR, ZT_T("L1")), true, true},
      {"text and real differ", str_cell(RTSTR, ZT_T("1")), build_list(RTREAL, 1.0, 0), false, false},
      {"equal reals", build_list(RTREAL, 1.25, 0), build_list(40, 1.25, 0), true, true},
      {"reals need exact equality", build_list(RTREAL, 1.0, 0), build_list(RTREAL, 1.0 + 1e-12, 0), false, false},
      {"angles", build_list(RTANG, 0.5, 0), build_list(50, 0.5, 0), true, true},
      {"shorts", build_list(RTSHORT, 7, 0), build_list(62, 7, 0), true, true},
      {"shorts differ", build_list(RTSHORT, 7, 0), build_list(RTSHORT, 8, 0), false, false},
      {"3D points", build_list(RT3DPOINT, p1, 0), build_list(10, p2, 0), true, true},
      {"3D points differ in z", build_list(RT3DPOINT, p1, 0), build_list(RT3DPOINT, p3, 0), false, false},
      {"2D points never match", build_list(RTPOINT, p1, 0), build_list(RTPOINT, p2, 0), false, false},
      {"entity names", build_list(RTENAME, n1, 0), build_list(-1, n2, 0), true, true},
      {"entity names differ", build_list(RTENAME, n1, 0), build_list(RTENAME, n3, 0), false, false},
      {"missing value", nullptr, build_list(RTSHORT, 1, 0), false, false},
  };
  for (auto& r : rows) {
    EXPECT_EQ(list_val_eq(r.value, r.cell) == r.cell && r.cell != nullptr, r.eq) << r.what;
    EXPECT_EQ(list_val_eqx(r.value, r.cell) == r.cell && r.cell != nullptr, r.eqx) << r.what;
    list_free(r.value);
    list_free(r.cell);
  }
  EXPECT_EQ(list_val_eq(nullptr, nullptr), nullptr);
}

TEST_F(lists, carcmp_r_is_strict_and_takes_only_reals_angles_and_3d_points) {
  list_cell* a = build_list(RTREAL, 1.0, 0);
  list_cell* b = build_list(RTREAL, 1.5, 0);
  EXPECT_EQ(carcmp_r(a, b, 0.6), b);
  EXPECT_EQ(carcmp_r(a, b, 0.5), nullptr);  // |b - a| == tol is no match
  ads_point p = {0, 0, 0}, q = {0.1, -0.1, 0.05};
  list_cell* pa = build_list(RT3DPOINT, p, 0);
  list_cell* pb = build_list(11, q, 0);
  EXPECT_EQ(carcmp_r(pa, pb, 0.2), pb);
  EXPECT_EQ(carcmp_r(pa, pb, 0.1), nullptr);
  EXPECT_EQ(carcmp_r(a, pa, 10), nullptr);  // different types
  host_transcript_clear();
  list_cell* s = str_cell(RTSTR, ZT_T("A"));
  EXPECT_EQ(carcmp_r(s, s, 1.0), nullptr);
  EXPECT_EQ(host_transcript(), "\n**carcmp_r-rtype != RTREAL and RTANG and RT3DPOINT");
  list_cell* list = build_list(RTREAL, 5.0, RTREAL, 1.4, 0);
  EXPECT_EQ(list_has_tol(a, list, 0.5), RTNORM);
  EXPECT_EQ(list_has_tol(a, list, 0.3), RTERROR);
  EXPECT_EQ(list_has(a, list), RTERROR);
  EXPECT_EQ(list_has(b, nullptr), RTERROR);
  EXPECT_EQ(list_has(nullptr, list), RTERROR);
  for (list_cell* c : {a, b, pa, pb, s, list}) list_free(c);
}

TEST_F(lists, searches_walk_the_list_and_give_cells_of_it) {
  // ((K1 1) (K2 2 (K9)) (K3))
  list_cell* l = nullptr;
  l = list_append_sub(build_list(RTSTR, ZT_T("K1"), RTSHORT, 1, 0), l);
  list_cell* second = build_list(RTSTR, ZT_T("K2"), RTSHORT, 2, 0);
  second->cdr->car = build_list(RTSTR, ZT_T("K9"), 0);
  l = list_append_sub(second, l);
  l = list_append_sub(build_list(RTSTR, ZT_T("K3"), 0), l);
  EXPECT_EQ(list_append_sub(nullptr, l), l);
  ASSERT_EQ(list_len(l), 3);
  EXPECT_EQ(l->restype, RTNONE);

  list_cell* k2 = str_cell(RTSTR, ZT_T("K2"));
  list_cell* k9 = str_cell(RTSTR, ZT_T("K9"));
  list_cell* k = str_cell(RTSTR, ZT_T("K"));
  list_cell* two = build_list(RTSHORT, 2, 0);
  EXPECT_EQ(list_find_sub(k2, l), second);
  EXPECT_EQ(list_find_sub(k, l), l->car);  // prefix: the first element
  EXPECT_EQ(list_find_sub(k9, l), nullptr);  // only first cells of sub-lists
  EXPECT_EQ(list_find_deep(k9, l), second->cdr->car);
  EXPECT_EQ(list_find_deep(two, l), second->cdr);
  EXPECT_EQ(list_find_deep(k, l), l->car);  // depth first: K1 before K2

  EXPECT_EQ(list_nth(0, l), l);
  EXPECT_EQ(list_nth(-3, l), l);
  EXPECT_EQ(list_nth(2, l), l->cdr->cdr);
  EXPECT_EQ(list_nth(3, l), nullptr);
  EXPECT_EQ(list_nth(0, nullptr), nullptr);
  EXPECT_EQ(list_len(nullptr), 0);

  // Deleting a sub-list: the middle, the head, and a value no element holds.
  list_cell* none = str_cell(RTSTR, ZT_T("Z"));
  EXPECT_EQ(list_del_sub(none, l), l);
  EXPECT_EQ(list_len(l), 3);
  l = list_del_sub(k2, l);
  ASSERT_EQ(list_len(l), 2);
  EXPECT_EQ(u8(l->cdr->car->resval.rstring), "K3");
  l = list_del_sub(k, l);  // K1, the head
  ASSERT_EQ(list_len(l), 1);
  EXPECT_EQ(u8(l->car->resval.rstring), "K3");

  // list_pop: the caller keeps the car.
  list_cell* sub = l->car;
  l = list_pop(l);
  EXPECT_EQ(l, nullptr);
  EXPECT_EQ(u8(sub->resval.rstring), "K3");
  list_free(sub);
  for (list_cell* c : {k2, k9, k, two, none}) list_free(c);
}

TEST_F(lists, concat_links_and_never_drops_a_list) {
  list_cell* a = build_list(RTSHORT, 1, RTSHORT, 2, 0);
  list_cell* b = build_list(RTSHORT, 3, 0);
  EXPECT_EQ(list_concat(nullptr, nullptr), nullptr);
  EXPECT_EQ(list_concat(b, nullptr), b);
  EXPECT_EQ(list_concat(nullptr, a), a);
  EXPECT_EQ(list_len(a), 2);
  a = list_concat(b, a);
  EXPECT_EQ(list_len(a), 3);
  EXPECT_EQ(list_nth(2, a), b);
  // list_append_copy copies value and marker, not the links.
  a->fl = 9;
  a->car = build_list(RTSHORT, 99, 0);
  list_cell* c = list_append_copy(a, nullptr);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->resval.rint, 1);
  EXPECT_EQ(c->fl, 9);
  EXPECT_EQ(c->car, nullptr);
  EXPECT_EQ(c->cdr, nullptr);
  EXPECT_EQ(list_append_copy(nullptr, c), c);
  list_free(c);
  list_free(a);
}

TEST_F(lists, cell_values_copy_points_and_names) {
  list_cell* t = build_list(RTSTR, ZT_T("old"), 0);
  list_cell* s = build_list(1000, ZT_T("new"), 0);
  s->fl = 4;
  t->car = build_list(RTSHORT, 1, 0);
  EXPECT_EQ(list_set_val(t, s), RTNORM);
  EXPECT_EQ(t->restype, 1000);
  EXPECT_EQ(t->fl, 4);
  EXPECT_NE(t->resval.rstring, s->resval.rstring);
  EXPECT_EQ(u8(t->resval.rstring), "new");
  EXPECT_NE(t->car, nullptr);  // car untouched
  EXPECT_EQ(list_set_val(t, t), RTNORM);
  EXPECT_EQ(u8(t->resval.rstring), "new");
  EXPECT_EQ(list_set_val(nullptr, s), RTERROR);

  ads_point p = {1, 2, 3}, out = {9, 9, 9};
  EXPECT_EQ(list_set_pt(t, p), RTNORM);  // the text is released (leak check)
  EXPECT_EQ(t->restype, RT3DPOINT);
  EXPECT_EQ(list_get_pt(out, t), RTNORM);
  EXPECT_EQ(out[2], 3);
  EXPECT_EQ(list_set_pt(t, nullptr), RTERROR);
  list_cell* p2 = build_list(RTPOINT, p, 0);
  ads_point o2 = {9, 9, 9};
  EXPECT_EQ(list_get_pt(o2, p2), RTNORM);
  EXPECT_EQ(o2[0], 1);
  EXPECT_EQ(o2[1], 2);
  EXPECT_EQ(o2[2], 0);
  ads_point o3 = {9, 9, 9};
  EXPECT_EQ(list_get_pt(o3, s), RTERROR);
  EXPECT_EQ(o3[0], 9);  // untouched
  EXPECT_EQ(list_get_pt(o3, nullptr), RTERROR);

  ads_name en = {3, 4}, eo = {0, 0};
  EXPECT_EQ(list_set_ename(s, en), RTNORM);
  EXPECT_EQ(s->restype, RTENAME);
  EXPECT_EQ(list_get_ename(eo, s), RTNORM);
  EXPECT_EQ(eo[1], 4);
  EXPECT_EQ(list_get_ename(eo, t), RTERROR);
  EXPECT_EQ(list_set_ename(s, nullptr), RTERROR);
  for (list_cell* c : {t, s, p2}) list_free(c);
}

TEST_F(lists, text_nodes_append_index_and_release) {
  txt_node* l = nullptr;
  l = txt_append(ZT_T("a"), l);
  l = txt_append(ZT_T("b"), l);
  l = txt_append(nullptr, l);
  l->sub = txt_append(ZT_T("row value"), nullptr);
  ASSERT_NE(txt_nth(2, l), nullptr);
  EXPECT_EQ(u8(txt_nth(-1, l)->txt), "a");
  EXPECT_EQ(u8(txt_nth(1, l)->txt), "b");
  EXPECT_EQ(txt_nth(2, l)->txt, nullptr);
  EXPECT_EQ(txt_nth(3, l), nullptr);
  txt_node* copy = txt_append(ZT_T("x"), nullptr);
  EXPECT_EQ(txt_free_each(copy), nullptr);
  EXPECT_EQ(txt_free(l), nullptr);
  // A row: its text and the value list it takes over, appended at the end.
  txt_node* rows = txt_append_sub(ZT_T("17"), txt_list({"a", "b"}), nullptr);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(txt_append_sub(nullptr, txt_list({"c"}), rows), rows);
  EXPECT_EQ(u8(rows->txt), "17");
  EXPECT_EQ(texts_of(rows->sub), (std::vector<std::string>{"a", "b"}));
  ASSERT_NE(rows->next, nullptr);
  EXPECT_EQ(rows->next->txt, nullptr);
  EXPECT_EQ(texts_of(rows->next->sub), (std::vector<std::string>{"c"}));
  txt_free(rows);
}

TEST_F(lists, long_lists_release_without_deep_recursion) {
  // Built back to front so that building stays linear.
  list_cell* l = nullptr;
  txt_node* t = nullptr;
  for (int i = 0; i < 200000; i++) {
    list_cell* c = list_new();
    c->cdr = l;
    l = c;
    txt_node* n = txt_new();
    n->next = t;
    t = n;
  }
  EXPECT_EQ(list_free(l), nullptr);
  EXPECT_EQ(txt_free(t), nullptr);
  l = build_list(RTSHORT, 1, RTSHORT, 2, 0);
  l->car = build_list(RTSTR, ZT_T("s"), 0);
  EXPECT_EQ(list_free_each(l), nullptr);
}

TEST_F(lists, small_helpers) {
  EXPECT_EQ(flag_has_bit(5, 4), 1);
  EXPECT_EQ(flag_has_bit(5, 2), 0);
  EXPECT_EQ(flag_has_bit(5, 1), 1);
  EXPECT_EQ(flag_has_bit(2047, 1024), 1);
  EXPECT_EQ(flag_has_bit(1023, 1024), 0);
  EXPECT_EQ(flag_has_bit(0, 1), 0);
  ads_point a = {1, -2, 3}, b = {1.05, -2, 3}, c = {-1, 2, -3};
  EXPECT_EQ(pt_differ(a, b, 0.1), 0);
  EXPECT_EQ(pt_differ(a, b, 0.01), 1);
  EXPECT_EQ(pt_differ(a, c, 0.01), 1);
  EXPECT_EQ(pt_differ_abs(a, c, 0.01), 0);
  EXPECT_EQ(real_eq_abs(-2.0, 2.0, 0.001), 1);
  EXPECT_EQ(real_eq_abs(2.0, 2.5, 0.5), 0);  // strict
  ads_point d;
  pt_copy(d, a);
  EXPECT_EQ(d[0], 1);
  EXPECT_EQ(d[1], -2);
  EXPECT_EQ(d[2], 3);
}
