// Component, line and connection code strings: columns, continuations,
// number formats, the old class tail and the guards against overrunning.
#include <cstring>
#include <string>

#include "base/base_fixture.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/line_ap.h"

namespace {
class code_str : public base_test {};
using zstr = std::basic_string<zt_char>;

// Returns the string by value, so Z(x).c_str() may go straight into a call, where the temporary
// lives until the full expression ends; a pointer kept from it would dangle.
zstr Z(const char* s) { return zt_from_utf8(s); }
std::string B(int n) { return std::string((size_t)n, ' '); }
// Pads a text with blanks to width w.
std::string P(const std::string& s, size_t w) { return s.size() >= w ? s : s + B((int)(w - s.size())); }

// Taking the field as an array reference makes N its real capacity. A text may have at most N - 1
// characters, since the terminator is copied too. A failed ASSERT_LT returns before the copy, but
// only from set: the calling test goes on with the field unchanged.
template <size_t N>
void set(zt_char (&f)[N], const char* s) {
  zstr z = Z(s);
  ASSERT_LT(z.size(), N);
  std::memcpy(f, z.c_str(), (z.size() + 1) * sizeof(zt_char));
}

cmp_p filled() {
  cmp_p c;
  std::memset(&c, 0, sizeof c);
  set(c.line, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");  // 30 characters
  set(c.pcla, "P12345678");
  set(c.icla, "IC1");
  set(c.cod, "ELB90");
  set(c.coda, "CODA567890123456");
  set(c.rat, "12345");
  set(c.sch, "40");
  set(c.mat, "CS");
  set(c.spool, "7");
  set(c.rat2, "300");
  set(c.sch2, "80S");
  set(c.std, "DIN");
  return c;
}
}  // namespace

TEST_F(code_str, component_short_layout_columns_and_continuations) {
  cmp_p c = filled();
  zt_char out[LCC_CMP_LEN + 1];
  ASSERT_EQ(lcc_pack(out, LCC_CMP_LEN + 1, &c), RTNORM);
  std::string s = u8(out);
  ASSERT_EQ(s.size(), 113u);
  struct col {
    int from, width;
    std::string want;
  };
  // Columns count from 1. The rest of a split field stands behind std: rat "12345" puts "1234" at
  // 50 and "5" at 89, coda goes on at 91, line at 101 and pcla at 111. Column 90 is the fifth
  // character of rat2, blank for "300".
  const col cols[] = {
      {1, 25, "ABCDEFGHIJKLMNOPQRSTUVWXY"}, {26, 6, "P12345"}, {32, 6, "IC1   "}, {38, 6, "ELB90 "},
      {44, 6, "CODA56"},   {50, 4, "1234"},  {54, 6, "40    "},  {60, 6, "CS    "},  {66, 3, "7  "},
      {69, 4, "300 "},     {73, 6, "80S   "}, {79, 10, "DIN       "}, {89, 1, "5"}, {90, 1, " "},
      {91, 10, "7890123456"}, {101, 10, "Z0123     "}, {111, 3, "678"},
  };
  for (const col& k : cols) EXPECT_EQ(s.substr((size_t)k.from - 1, (size_t)k.width), k.want) << "column " << k.from;

  cmp_p r;
  std::memset(&r, 0, sizeof r);
  set(r.des, "kept");
  lcc_unpack(out, &r);
  // Padding survives unpacking: 25 characters plus the ten-wide continuation "Z0123     " give 35,
  // so the 30-character name comes back with five blanks. Code that compares unpacked fields with
  // unpadded ones has to allow for this.
  EXPECT_EQ(u8(r.line), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123" + B(5));
  EXPECT_EQ(u8(r.pcla), "P12345678");
  EXPECT_EQ(u8(r.coda), "CODA567890123456");
  EXPECT_EQ(u8(r.rat), "12345");
  EXPECT_EQ(u8(r.rat2), "300  ");  // five characters after its continuation
  EXPECT_EQ(u8(r.icla), "IC1   ");
  EXPECT_EQ(u8(r.spool), "7  ");
  EXPECT_EQ(u8(r.std), "DIN       ");
  EXPECT_EQ(u8(r.des), "kept");  // fields outside the code are not touched

  // Full width: every field in its own slot.
  ASSERT_EQ(lcc_pack35(out, LCC_CMP_LEN + 1, &c), RTNORM);
  // The widths 35+9+6+6+16+5+6+6+3+5+6+10 also add up to 113, so the length of a text does not
  // tell the two component layouts apart.
  EXPECT_EQ(u8(out), P("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 35) + "P12345678" + "IC1   " + "ELB90 " + "CODA567890123456" +
                         "12345" + "40    " + "CS    " + "7  " + "300  " + "80S   " + "DIN       ");
}

TEST_F(code_str, component_unpack_of_a_short_text_gives_short_pieces) {
  cmp_p r;
  std::memset(&r, 0, sizeof r);
  // Only the first six columns exist here. cod has no continuation and comes back empty, while
  // pcla, coda and rat get just the blanks of theirs: three, ten and one.
  lcc_unpack(ZT_T("LINE-1"), &r);
  EXPECT_EQ(u8(r.line), "LINE-1" + B(10));  // its piece, then the padded continuation
  EXPECT_EQ(u8(r.pcla), B(3));
  EXPECT_EQ(u8(r.cod), "");
  EXPECT_EQ(u8(r.coda), B(10));
  EXPECT_EQ(u8(r.rat), " ");
  EXPECT_EQ(u8(r.std), B(10));
}

TEST_F(code_str, line_layouts_and_number_formats) {
  line_ap_rec l;
  std::memset(&l, 0, sizeof l);
  set(l.line, "L-0001-ABCDEFGHIJKLMNOPQRSTUVWXYZ");  // 33 characters
  set(l.pcla, "A1B2C3D4E");
  set(l.icla, "H50");
  set(l.d1, "100");
  struct row {
    double v;
    const char* want;
  };
  // Numbers take six columns with two decimals, right-aligned. Longer results keep their first six
  // characters: 1234.50 becomes "1234.5" and 1e9 becomes "100000", still with RTNORM, whereas
  // dn_pack refuses a number that is too wide.
  const row nums[] = {{2.5, "  2.50"}, {1234.5, "1234.5"}, {-12.5, "-12.50"}, {0, "  0.00"}, {1e9, "100000"}};
  for (const row& n : nums) {
    l.gas_fl = n.v;
    l.gap_bw = 1;
    zt_char out[LCC_LINE_LEN + 1];
    ASSERT_EQ(lcc_line_pack(out, LCC_LINE_LEN + 1, &l), RTNORM);
    std::string s = u8(out);
    // 25+6+6+6 for the texts, 6+6 for the numbers, then the continuations of line (10) and pcla
    // (3) make 68. The substr offsets below count from 0, unlike the component table.
    ASSERT_EQ(s.size(), 68u);
    EXPECT_EQ(s.substr(43, 6), n.want) << n.v;
    EXPECT_EQ(s.substr(49, 6), "  1.00");
    EXPECT_EQ(s.substr(0, 25), "L-0001-ABCDEFGHIJKLMNOPQR");
    EXPECT_EQ(s.substr(55, 10), "STUVWXYZ  ");
    EXPECT_EQ(s.substr(65, 3), "D4E");
  }

  // Short, unpacked, then full width: the same text as the record's own.
  l.gas_fl = 3.0;
  // Three decimals, so that the text has to round: 1.257 is written as 1.26, which is also what
  // unpacking returns.
  l.gap_bw = 1.257;
  zt_char s1[LCC_LINE_LEN + 1], f1[LCC_LINE_LEN + 1], f2[LCC_LINE_LEN + 1];
  ASSERT_EQ(lcc_line_pack(s1, LCC_LINE_LEN + 1, &l), RTNORM);
  ASSERT_EQ(lcc_line_pack35(f1, LCC_LINE_LEN + 1, &l), RTNORM);
  line_ap_rec back;
  std::memset(&back, 0, sizeof back);
  set(back.lylr, "LR7");
  lcc_line_unpack(s1, &back);
  EXPECT_EQ(u8(back.line), "L-0001-ABCDEFGHIJKLMNOPQRSTUVWXYZ  ");
  EXPECT_EQ(u8(back.pcla), "A1B2C3D4E");
  EXPECT_DOUBLE_EQ(back.gas_fl, 3.0);
  EXPECT_EQ(u8(back.lylr), "LR7");
  ASSERT_EQ(lcc_line_pack35(f2, LCC_LINE_LEN + 1, &back), RTNORM);
  // The texts are compared, not the records: back holds padded strings and the rounded 1.26, yet
  // both records must pack to the same columns.
  EXPECT_EQ(u8(f2), u8(f1));

  line_ap_rec w;
  std::memset(&w, 0, sizeof w);
  lcc_line_unpack35(f1, &w);
  EXPECT_EQ(u8(w.line), "L-0001-ABCDEFGHIJKLMNOPQRSTUVWXYZ  ");
  EXPECT_EQ(u8(w.icla), "H50   ");
  EXPECT_EQ(u8(w.d1), "100   ");
  EXPECT_DOUBLE_EQ(w.gap_bw, 1.26);
  // Columns that are no number read as 0.
  lcc_line_unpack35(ZT_T("X"), &w);
  // w still held 3.0 from f1, so this shows that the field is overwritten with 0 and not merely
  // skipped.
  EXPECT_EQ(w.gas_fl, 0);

  zt_char name[26];
  ASSERT_EQ(lcc_line_name(ZT_T("SHORT"), name, 26), RTNORM);
  EXPECT_EQ(u8(name), P("SHORT", 25));
  ASSERT_EQ(lcc_line_name(f1, name, 26), RTNORM);
  EXPECT_EQ(u8(name), "L-0001-ABCDEFGHIJKLMNOPQR");
}

TEST_F(code_str, connection_code_forms) {
  struct row {
    const char *diam, *end, *pcla, *jl, *jn;
    double num;
    std::string want;
  };
  // The columns are diameter 6, end 4, class 10, letter 1, joint number 3 and number 5. Unused
  // parts at the end are left out, and a number of 0 counts as unused; a later part forces blanks
  // for those before it. A one-character class stays unpadded, so "X" ends the text at 11
  // characters, while "A1" is filled to ten.
  const row rows[] = {
      {"100", "BW", "", "", "", 0, "100   BW  "},
      {"100", "BW", "X", "", "", 0, "100   BW  X"},
      {"100", "BW", "A1", "", "", 0, "100   BW  A1        "},
      {"100", "BW", "A1", "W", "5", 0, "100   BW  A1        W  5"},
      {"100", "BW", "A1", "", "", 12, "100   BW  A1" + B(8) + B(4) + "   12"},
      {"100", "BW", "", "", "", 12, "100   BW  " + B(10) + B(4) + "   12"},
      {"100", "FL", "A1", "W", "12", 3, "100   FL  A1        W 12" "    3"},
      // The letter is cut to one character and the joint number to three.
      {"100", "FL", "A1", "WXY", "12345", 3, "100   FL  A1        W123    3"},
      {"1234567", "FLANG", "CLASS-LONG-X", "", "", 0, "123456FLANCLASS-LONG"},
      {"100", "BW", "A1", "", "", 2.5, "100   BW  A1" + B(8) + B(4) + "    2"},
  };
  for (const row& r : rows) {
    zt_char out[DN_LEN + 1];
    ASSERT_EQ(dn_pack(Z(r.diam).c_str(), Z(r.end).c_str(), Z(r.pcla).c_str(), Z(r.jl).c_str(), Z(r.jn).c_str(),
                      r.num, out, DN_LEN + 1),
              RTNORM)
        << r.want;
    EXPECT_EQ(u8(out), r.want);
  }
  zt_char wide[DN12_LEN + 1];
  ASSERT_EQ(dn_pack12(ZT_T("DN100-LONGER"), ZT_T("BW"), ZT_T("A1"), ZT_T("W"), ZT_T("5"), 12, wide, DN12_LEN + 1),
            RTNORM);
  // Only the diameter column differs from dn_pack: it is 12 wide instead of 6, which moves every
  // later column by six.
  EXPECT_EQ(u8(wide), "DN100-LONGERBW  A1        W  5   12");

  // A number that needs more than five columns is refused, not written
  // past the layout.
  zt_char out[DN_LEN + 1] = ZT_T("old");
  EXPECT_EQ(dn_pack(ZT_T("100"), ZT_T("BW"), ZT_T("A1"), ZT_T("W"), ZT_T("5"), 123456, out, DN_LEN + 1), RTERROR);
  EXPECT_EQ(u8(out), "");
  // So is a buffer too small for the text.
  zt_char small[10];
  EXPECT_EQ(dn_pack(ZT_T("100"), ZT_T("BW"), ZT_T("A1"), ZT_T(""), ZT_T(""), 0, small, 10), RTERROR);
  EXPECT_EQ(u8(small), "");
}

TEST_F(code_str, connection_unpack_and_the_old_class_tail) {
  struct row {
    std::string text;
    std::string diam, end, pcla, jl, jn;
    double num;
  };
  // The last three characters of a full ten-character class are blanked when they read as a
  // number: "012", "-12" and even "1 2" go, while "X12", "HIJ" and a lone "+" stay. The removed
  // tail is not handed on as joint number or number.
  const row rows[] = {
      {"100   BW  A1        W 12    3", "100   ", "BW  ", "A1        ", "W", " 12", 3},
      {"100   BW  A1     012", "100   ", "BW  ", "A1" + B(8), "", "", 0},
      {"100   BW  A1     -12", "100   ", "BW  ", "A1" + B(8), "", "", 0},
      {"100   BW  A1     X12", "100   ", "BW  ", "A1     X12", "", "", 0},
      {"100   BW  A1     1 2", "100   ", "BW  ", "A1" + B(8), "", "", 0},
      {"100   BW  A1     +  ", "100   ", "BW  ", "A1     +  ", "", "", 0},
      {"100   BW  ABCDEFGHIJ", "100   ", "BW  ", "ABCDEFGHIJ", "", "", 0},
      {"100   BW  ", "100   ", "BW  ", "", "", "", 0},
      {"100   BW  X", "100   ", "BW  ", "X", "", "", 0},
      {"100   BW  A1" + B(8) + B(4) + "   12", "100   ", "BW  ", "A1        ", " ", "   ", 12},
  };
  for (const row& r : rows) {
    zt_char d[8], e[8], p[12], jl[4], jn[8];
    // Starts at -1 so that the rows expecting 0 prove that dn_unpack sets the number even when the
    // text ends before its column.
    double num = -1;
    ASSERT_EQ(dn_unpack(d, 8, e, 8, p, 12, jl, 4, jn, 8, &num, Z(r.text.c_str()).c_str()), RTNORM) << r.text;
    EXPECT_EQ(u8(d), r.diam) << r.text;
    EXPECT_EQ(u8(e), r.end) << r.text;
    EXPECT_EQ(u8(p), r.pcla) << r.text;
    EXPECT_EQ(u8(jl), r.jl) << r.text;
    EXPECT_EQ(u8(jn), r.jn) << r.text;
    EXPECT_EQ(num, r.num) << r.text;
  }
  // An output too small for its piece is an error and left empty.
  zt_char d[4], e[8], p[12], jl[4], jn[8];
  double num = 0;
  // The diameter piece needs six characters and a terminator, but d holds four. The class is still
  // delivered after that failure, so filled outputs do not mean success; only the return code
  // does.
  EXPECT_EQ(dn_unpack(d, 4, e, 8, p, 12, jl, 4, jn, 8, &num, ZT_T("100000BW  A1")), RTERROR);
  EXPECT_EQ(u8(d), "");
  EXPECT_EQ(u8(p), "A1");
}

TEST_F(code_str, writers_refuse_a_buffer_that_is_too_small) {
  cmp_p c = filled();
  // One element short: 113 characters need 114 with the terminator. The preset "old" shows that a
  // refused call empties the buffer.
  zt_char out[113] = ZT_T("old");
  EXPECT_EQ(lcc_pack(out, 113, &c), RTERROR);
  EXPECT_EQ(u8(out), "");
  EXPECT_EQ(lcc_pack35(out, 113, &c), RTERROR);
  line_ap_rec l;
  std::memset(&l, 0, sizeof l);
  // Again one short of 68 characters plus terminator. The record is all zero, so the refusal
  // depends on the fixed layout width and not on how much text the fields hold.
  zt_char lo[68];
  EXPECT_EQ(lcc_line_pack(lo, 68, &l), RTERROR);
  EXPECT_EQ(lcc_line_pack35(lo, 68, &l), RTERROR);
  zt_char n[25];
  EXPECT_EQ(lcc_line_name(ZT_T("X"), n, 25), RTERROR);
}
