// Text routines and number tests.
#include <string>
#include <vector>

#include "base/list.h"
#include "base/rb.h"
#include "base/str.h"
#include "base_fixture.h"

namespace {
// Checks the text routines, the number tests on text, the ordering of list cells, rb_put and the
// splitting of a line at blanks. Most tests are tables: a row's UTF-8 text is converted into a
// zt_char buffer, the routine works on that buffer in place, and the result is turned back with u8
// for the comparison. Since the routines change their argument, each one gets a fresh copy.
// Capacities are passed separately, so the limits can be tested without a real overrun.
class strings : public base_test {};
using zstr = std::basic_string<zt_char>;
}  // namespace

TEST_F(strings, strsub_cases) {
  struct row {
    int pos, n;
    const char* want;  // nullptr: the destination stays as it was
  };
  // Positions count from 1, and a length of 0 or less means up to the end: (4, 0) gives DEF and
  // (3, -1) gives CDEF. A start behind the end gives an empty text, while a start below 1 leaves
  // the destination alone.
  const row rows[] = {{2, 3, "BCD"}, {4, 0, "DEF"}, {5, 9, "EF"}, {6, 1, "F"},  {1, 6, "ABCDEF"},
                      {7, 1, ""},    {9, 0, ""},    {0, 3, nullptr}, {-2, 1, nullptr}, {3, -1, "CDEF"}};
  for (const row& r : rows) {
    zt_char dst[20] = ZT_T("keep");
    zt_char* got = strsub(dst, 20, ZT_T("ABCDEF"), r.pos, r.n);
    EXPECT_EQ(got, dst) << r.pos << "," << r.n;
    EXPECT_EQ(u8(dst), r.want ? r.want : "keep") << r.pos << "," << r.n;
  }
}

TEST_F(strings, strsub_in_place_and_its_limits) {
  zt_char s[20] = ZT_T("XABC");
  EXPECT_EQ(strsub(s, 20, s, 2, 0), s);  // drops the first character
  EXPECT_EQ(u8(s), "ABC");
  zt_char t[20] = ZT_T("ABCDEF");
  // The source t + 2 is CDEF, and two characters from position 2 are DE. They are written to the
  // start of the same array, so the copy must cope with overlap.
  EXPECT_EQ(strsub(t, 20, t + 2, 2, 2), t);  // overlapping source and destination
  EXPECT_EQ(u8(t), "DE");

  // A source of 2000 characters is taken, one of 2001 refused.
  zstr big(2000, ZT_T('a'));
  // The destination is larger than the 2000-character limit, so only the length of the source can
  // cause the refusal.
  std::vector<zt_char> out(2100, ZT_T('#'));
  host_transcript_clear();
  EXPECT_NE(strsub(out.data(), out.size(), big.c_str(), 1, 0), nullptr);
  EXPECT_EQ(zt_strlen(out.data()), 2000u);
  big += ZT_T('b');
  out[0] = ZT_T('#');
  out[1] = 0;
  // Only three characters are asked for and they would fit; the call is still refused, because the
  // limit applies to the whole source and not to the piece.
  EXPECT_EQ(strsub(out.data(), out.size(), big.c_str(), 1, 3), nullptr);
  EXPECT_EQ(host_transcript(), "\n**INTERNAL ERROR: strsub() len > 2000");
  EXPECT_EQ(u8(out.data()), "#");  // nothing written

  // A substring that does not fit the destination is refused, not cut.
  zt_char small[4] = ZT_T("xyz");
  host_transcript_clear();
  // Four characters and the terminator need five places. The call further down with three
  // characters fills the array exactly.
  EXPECT_EQ(strsub(small, 4, ZT_T("ABCDEF"), 1, 4), nullptr);
  EXPECT_EQ(u8(small), "xyz");
  EXPECT_NE(host_transcript().find("**INTERNAL ERROR: strsub()"), std::string::npos);
  EXPECT_EQ(strsub(small, 4, ZT_T("ABCDEF"), 1, 3), small);
  EXPECT_EQ(u8(small), "ABC");
}

TEST_F(strings, padding_blanks_and_trimming) {
  struct row {
    const char* in;
    int w;
    const char* want;
  };
  const row pads[] = {{"AB", 5, "AB   "}, {"AB", 1, "A"}, {"AB", 0, ""}, {"AB", 2, "AB"}, {"", 3, "   "}};
  for (const row& r : pads) {
    // str_pad and str_pad2 must agree on these rows: a width above the length adds blanks, and a
    // smaller one cuts the text.
    for (int which = 0; which < 2; which++) {
      zt_char b[8];
      zt_strcpy_s(b, 8, zt_from_utf8(r.in).c_str());
      zt_char* got = which ? str_pad2(b, 8, r.w) : str_pad(b, 8, r.w);
      EXPECT_EQ(got, b);
      EXPECT_EQ(u8(b), r.want) << r.in << " " << r.w;
    }
  }
  zt_char b[4] = ZT_T("AB");
  EXPECT_EQ(str_pad(b, 4, 4), nullptr);  // 4 characters need a capacity of 5
  EXPECT_EQ(u8(b), "AB");
  EXPECT_EQ(str_pad(b, 4, 3), b);
  EXPECT_EQ(u8(b), "AB ");
  EXPECT_EQ(str_blanks(b, 4, 3), b);
  EXPECT_EQ(u8(b), "   ");
  EXPECT_EQ(str_blanks(b, 4, 4), nullptr);
  // Every blank turns into a 0, the outer ones too, and the length stays the same.
  zt_char z[] = ZT_T(" 1 2 ");
  EXPECT_EQ(u8(str_blank0(z)), "01020");

  struct trim {
    const char* in;
    const char* r;
    const char* l;
    const char* none;
  };
  const trim trims[] = {{"  A  B C  ", "  A  B C", "A  B C  ", "ABC"},
                        {"    ", "", "", ""},
                        {"", "", "", ""},
                        {"\tA\t ", "\tA\t", "\tA\t ", "\tA\t"}};  // only the space is a blank
  for (const trim& t : trims) {
    zstr in = zt_from_utf8(t.in);
    // Three copies, because the trimming routines work in place and each must see the untrimmed
    // input.
    zt_char a[16], c[16], d[16];
    zt_strcpy_s(a, 16, in.c_str());
    zt_strcpy_s(c, 16, in.c_str());
    zt_strcpy_s(d, 16, in.c_str());
    EXPECT_EQ(rtrim(a), 0);
    ltrim(c);
    EXPECT_EQ(str_noblank(d), d);
    EXPECT_EQ(u8(a), t.r) << t.in;
    EXPECT_EQ(u8(c), t.l) << t.in;
    EXPECT_EQ(u8(d), t.none) << t.in;
  }
}

TEST_F(strings, position_and_duplicate) {
  // The result counts from 1, and 0 means not found. An empty search text is found at 1, but in an
  // empty text nothing is found.
  EXPECT_EQ(str_pos(ZT_T("ABCBC"), ZT_T("BC")), 2);
  EXPECT_EQ(str_pos(ZT_T("ABC"), ZT_T("")), 1);
  EXPECT_EQ(str_pos(ZT_T(""), ZT_T("")), 0);
  EXPECT_EQ(str_pos(ZT_T("AB"), ZT_T("ABC")), 0);
  EXPECT_EQ(str_pos(ZT_T("ABC"), ZT_T("c")), 0);
  EXPECT_EQ(str_pos(nullptr, ZT_T("A")), 0);
  EXPECT_EQ(str_pos(ZT_T("A"), nullptr), 0);
  zt_char* d = str_dup(ZT_T("text"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(u8(d), "text");
  // The duplicate belongs to the caller and goes back through acad_free.
  acad_free(d);
#if !ZT_NARROW
  host_alloc_fail_after(1);
  EXPECT_EQ(str_dup(ZT_T("x")), nullptr);
  ASSERT_EQ(host_journal_of("fail").size(), 1u);
  EXPECT_EQ(host_journal_of("fail")[0], "Out of memory");
#endif
}

TEST_F(strings, replace_is_bounded_and_goes_on_after_the_new_text) {
  struct row {
    const char* in;
    const char* old_t;
    const char* new_t;
    size_t cap;
    int count;
    const char* want;
  };
  // AABB with AB replaced by A becomes AAB, which holds AB again; it stays, since the search goes
  // on behind the written text. AAA with BB needs six characters and the terminator, so a capacity
  // of 7 is enough and 6 gives RTERROR with the text unchanged.
  const row rows[] = {
      {"ABC", "AB", "X", 16, 1, "XC"},
      {"A B C", " ", "_", 16, 2, "A_B_C"},
      {"0A0", "0", "1", 16, 2, "1A1"},
      {"AXA", "A", "AA", 16, 2, "AAXAA"},        // the new text holds the old one
      {"aaa", "a", "aa", 16, 3, "aaaaaa"},
      {"AABB", "AB", "A", 16, 1, "AAB"},         // no search back into what was written
      {"ABAB", "AB", "", 16, 2, ""},
      {"ABC", "X", "Y", 16, 0, "ABC"},
      {"AAA", "A", "BB", 7, 3, "BBBBBB"},        // exactly fits
      {"AAA", "A", "BB", 6, RTERROR, "AAA"},     // would not fit: unchanged
      {"ABC", "", "X", 16, 0, "ABC"},
  };
  for (const row& r : rows) {
    zt_char b[16];
    zt_strcpy_s(b, 16, zt_from_utf8(r.in).c_str());
    // The array always has 16 places; the capacity passed may be smaller, which lets the refusal
    // be tested within real memory.
    int n = str_replace(b, r.cap, zt_from_utf8(r.old_t).c_str(), zt_from_utf8(r.new_t).c_str());
    EXPECT_EQ(n, r.count) << r.in << " " << r.old_t << "->" << r.new_t;
    EXPECT_EQ(u8(b), r.want) << r.in << " " << r.old_t << "->" << r.new_t;
  }
  zt_char b[8] = ZT_T("AB");
  EXPECT_EQ(str_replace(nullptr, 8, ZT_T("A"), ZT_T("B")), 0);
  EXPECT_EQ(str_replace(b, 8, nullptr, ZT_T("B")), 0);
  EXPECT_EQ(str_replace(b, 8, ZT_T("A"), nullptr), 0);
  EXPECT_EQ(u8(b), "AB");
}

TEST_F(strings, number_tests_cut_the_callers_text) {
  struct row {
    const char* in;
    int is_int, is_real;
    const char* left;  // the caller's text afterwards
  };
  // The text is cut at the first blank before it is tested, so "12 mm" counts as 12, while " 12"
  // becomes empty and is no number. A sign alone passes both tests and a point alone passes as a
  // real, so a yes does not promise a digit.
  const row rows[] = {
      {"12 mm", 1, 1, "12"}, {" 12", 0, 0, ""},   {"1.5", 0, 1, "1.5"}, {"+", 1, 1, "+"},     {"-", 1, 1, "-"},
      {"-7", 1, 1, "-7"},    {"", 0, 0, ""},      {"1a", 0, 0, "1a"},   {"-.5", 0, 1, "-.5"}, {".5", 0, 1, ".5"},
      {".", 0, 1, "."},      {"1.2.3", 0, 0, "1.2.3"}, {"1-2", 0, 0, "1-2"}, {"+.5", 0, 1, "+.5"}, {".-5", 0, 0, ".-5"},
      {"12.", 0, 1, "12."},  {"3.0 x", 0, 1, "3.0"},
  };
  for (const row& r : rows) {
    // Both tests cut their argument, so each gets its own copy; otherwise the second would see
    // text that is already cut.
    zt_char a[16], b[16];
    zt_strcpy_s(a, 16, zt_from_utf8(r.in).c_str());
    zt_strcpy_s(b, 16, zt_from_utf8(r.in).c_str());
    EXPECT_EQ(str_is_int(a), r.is_int) << "'" << r.in << "'";
    EXPECT_EQ(str_is_real(b), r.is_real) << "'" << r.in << "'";
    EXPECT_EQ(u8(a), r.left) << "'" << r.in << "'";
    EXPECT_EQ(u8(b), r.left) << "'" << r.in << "'";
  }
  zt_char w[16] = ZT_T("AB CD EF");
  str_first_word(w);
  EXPECT_EQ(u8(w), "AB");
}

TEST_F(strings, split_number_and_extremes) {
  struct row {
    const char* in;
    int rc;
    double r;
    const char* rest;
  };
  // The first dash splits the text, even when it is a sign: "-5-X" gives the value -5 but leaves
  // "5-X". Without a dash nothing is left over, and text that does not start with a number gives
  // 0.
  const row rows[] = {
      {"150-ABC", 1, 150, "ABC"}, {"150", 1, 150, ""},   {"", 0, -99, ""},        {"2.5-", 1, 2.5, ""},
      {"X-Y", 1, 0, "Y"},         {"-5-X", 1, -5, "5-X"}, {"12.25", 1, 12.25, ""}, {"7A-B-C", 1, 7, "B-C"},
  };
  for (const row& r : rows) {
    zt_char b[16];
    zt_strcpy_s(b, 16, zt_from_utf8(r.in).c_str());
    // The empty row wants -99 back, which shows that a result of 0 leaves the number unwritten.
    double v = -99;
    EXPECT_EQ(str_split_num(b, &v), r.rc) << r.in;
    EXPECT_DOUBLE_EQ(v, r.r) << r.in;
    EXPECT_EQ(u8(b), r.rest) << r.in;
  }
  EXPECT_EQ(max_real(3, 2.0, 5.0, -1.0), 5.0);
  EXPECT_EQ(min_real(3, 2.0, 5.0, -1.0), -1.0);
  EXPECT_EQ(max_real(0), 0.0);
  EXPECT_EQ(min_real(0), 0.0);
  // A single negative value must come back as it is; a maximum that started from 0 would give 0
  // here.
  EXPECT_EQ(max_real(1, -3.5), -3.5);
}

TEST_F(strings, ordering_of_cells) {
  ads_point p = {1, 2, 3}, q = {1, 2, 4};
  ads_name n1 = {1, 5}, n2 = {1, 6}, n3 = {-1, 9};
  struct row {
    const char* what;
    list_cell* a;
    list_cell* b;
    int want;
  };
  // Cells of different kinds give 1 in either order, so a result of 1 does not prove that the
  // first is greater. Codes of one kind do compare, such as RTREAL with 40. The words of a name
  // are signed: 1 is above -1, which would be the largest value if read as unsigned.
  std::vector<row> rows = {
      {"text against real", build_list(RTSTR, ZT_T("A"), 0), build_list(RTREAL, 1.0, 0), 1},
      {"real against text", build_list(RTREAL, 1.0, 0), build_list(RTSTR, ZT_T("A"), 0), 1},
      {"reals below", build_list(RTREAL, 1.0, 0), build_list(40, 2.0, 0), -1},
      {"reals equal", build_list(RTANG, 2.0, 0), build_list(50, 2.0, 0), 0},
      {"reals above", build_list(RTREAL, 3.0, 0), build_list(RTREAL, 2.0, 0), 1},
      {"shorts", build_list(RTSHORT, -2, 0), build_list(70, 1, 0), -1},
      {"texts", build_list(RTSTR, ZT_T("AB"), 0), build_list(8, ZT_T("AC"), 0), -1},
      {"text prefix first", build_list(RTSTR, ZT_T("A"), 0), build_list(RTSTR, ZT_T("AB"), 0), -1},
      {"texts equal", build_list(RTSTR, ZT_T("AB"), 0), build_list(RTSTR, ZT_T("AB"), 0), 0},
      {"unsigned codes", build_list(RTSTR, ZT_T("\xE9"), 0), build_list(RTSTR, ZT_T("z"), 0), 1},
      {"names second word", build_list(RTENAME, n1, 0), build_list(RTENAME, n2, 0), -1},
      {"names signed first word", build_list(RTENAME, n1, 0), build_list(-1, n3, 0), 1},
      {"points by z", build_list(RT3DPOINT, p, 0), build_list(10, q, 0), -1},
      {"points equal", build_list(RT3DPOINT, p, 0), build_list(RT3DPOINT, p, 0), 0},
      {"2D points are another type", build_list(RTPOINT, p, 0), build_list(RTPOINT, q, 0), 1},
  };
  // The cells are owned by the table and released here, each row right after its comparison.
  for (auto& r : rows) {
    EXPECT_EQ(list_val_cmp(r.a, r.b), r.want) << r.what;
    list_free(r.a);
    list_free(r.b);
  }
}

TEST_F(strings, rb_put_sets_or_appends) {
  resbuf* l = build_rb_list(8, ZT_T("L1"), 62, 3, 0);
  resbuf* v = build_rb_list(8, ZT_T("L2"), 0);
  // The list already has a group 8, so its value is replaced in place and the head stays the same.
  // Group 6 below is missing and is added at the end.
  EXPECT_EQ(rb_put(8, v, l), l);
  EXPECT_EQ(u8(l->resval.rstring), "L2");
  resbuf* c = build_rb_list(6, ZT_T("DASHED"), 0);
  EXPECT_EQ(rb_put(6, c, l), l);
  ASSERT_NE(l->rbnext->rbnext, nullptr);
  EXPECT_EQ(u8(l->rbnext->rbnext->resval.rstring), "DASHED");
  // Without a list the copy itself becomes the new list. That it differs from c matters, because
  // both are released below.
  resbuf* n = rb_put(6, c, nullptr);
  ASSERT_NE(n, nullptr);
  EXPECT_NE(n, c);
  rb_release(n);
  rb_release(c);
  rb_release(v);
  rb_release(l);
}

// Blank-separated pieces: runs of blanks and the ends give no empty pieces,
// a piece keeps at most 250 characters, and the old list is released.
TEST_F(strings, split_at_blanks_into_a_new_list) {
  struct row {
    std::string in;
    std::vector<std::string> out;
  };
  // Of the 300 characters 250 are kept. The other 50 are dropped and do not become a piece of
  // their own, so the next piece is 5.
  const std::string long_piece(300, 'x');
  const row rows[] = {
      {"1 2 3", {"1", "2", "3"}},
      {"  12   34 ", {"12", "34"}},
      {"", {}},
      {"   ", {}},
      {long_piece + " 5", {std::string(250, 'x'), "5"}},
  };
  for (const row& r : rows) {
    // The old list is handed over to str_split_blank and must not be used or released afterwards,
    // even when the input holds no piece.
    txt_node* old = txt_append(ZT_T("old"), nullptr);
    txt_node* l = str_split_blank(zt_from_utf8(r.in).c_str(), old);
    std::vector<std::string> got;
    for (txt_node* n = l; n; n = n->next) got.push_back(u8(n->txt));
    EXPECT_EQ(got, r.out) << r.in;
    txt_free(l);
  }
  EXPECT_EQ(str_split_blank(nullptr, nullptr), nullptr);
}
