// The template evaluator on the examples and edge cases of its language,
// the internal item code of a record and the console's recursion test.
#include <gtest/gtest.h>

#include <string>

#include "catalogue/des_tpl.h"
#include "host/control.h"
#include "records/globals.h"

namespace {

typedef std::basic_string<zt_char> zstr;
zstr zs(const std::string& s) { return zt_from_utf8(s); }
std::string u8(const zt_char* s) { return zt_to_utf8(s); }

class des_tpl : public ::testing::Test {
 protected:
  void SetUp() override {
    host_reset();
    live = host_alloc_live();
    rec = cmp_p{};
    zt_strcpy_s(rec.cod, 8, ZT_T("ABC123"));
    zt_strcpy_s(rec.coda_des, 201, ZT_T("TEE EQUAL"));
    zt_strcpy_s(rec.coda, 21, ZT_T("B1A-TEE         "));
    zt_strcpy_s(rec.diam[1], 20, ZT_T("50    "));
    zt_strcpy_s(rec.std, 55, ZT_T("DIN"));
    // A code shorter than its 6 columns, as stored.
    shortc = cmp_p{};
    zt_strcpy_s(shortc.cod, 8, ZT_T("AB    "));
    host_transcript_clear();
  }
  void TearDown() override { EXPECT_EQ(host_alloc_live(), live); }

  // Evaluates a whole template; the rest of the input is left in rest.
  int eval(const std::string& tpl, const cmp_p* r, int trim, std::string* out, std::string* rest = nullptr,
           size_t out_cap = 201) {
    zt_char in[400], o[400] = {0};
    zt_strcpy_s(in, 400, zs(tpl).c_str());
    int number = 0, kind = 0;
    int rc = look_f(in, 400, o, out_cap, &number, &kind, r, ZT_T("\nNAME?"), trim);
    *out = u8(o);
    if (rest) *rest = u8(in);
    return rc;
  }

  cmp_p rec{}, shortc{};
  long live = 0;
};

TEST_F(des_tpl, examples_and_edge_cases_of_the_template_language) {
  struct tcase {
    const char* tpl;
    int trim;
    bool short_code;  // evaluated on the record whose code is "AB    "
    int rc;
    const char* out;
  } const cases[] = {
      {"'X' + COD", 0, false, RTNORM, "XABC123"},
      {"SUBSTR(CODA_DES, 1, 3)", 0, false, RTNORM, "TEE"},
      {"SUBSTR(CODA_DES, 1, AT(CODA_DES,' '))", 0, false, RTNORM, "TEE "},
      {"IIF(COD == 'ABC123', 'A', 'B')", 0, false, RTNORM, "A"},
      {"IIF(COD != 'ABC123', 'A', 'B')", 0, false, RTNORM, "B"},
      {"STRTRAN(CODA_DES, ' ', '-')", 0, false, RTNORM, "TEE-EQUAL"},
      {"", 0, false, RTNORM, ""},
      {"\"X\" + D1 + STD", 0, false, RTNORM, "X50    DIN"},
      {"CODA + 'x'", 1, false, RTNORM, "B1A-TEEx"},
      // Blanks of a short 6-column code stay with trim 0, go with trim 1.
      {"COD + 'X'", 0, true, RTNORM, "AB    X"},
      {"COD + 'X'", 1, true, RTNORM, "ABX"},
      // A number followed by a blank swallows the rest of the template.
      {"SUBSTR(CODA_DES, 1 , 3)", 0, false, RTERROR, ""},
      // After STRTRAN( only a "+" written directly behind it is read.
      {"STRTRAN(CODA_DES, ' ', '-') + 'X'", 0, false, RTNORM, "TEE-EQUAL"},
      {"STRTRAN(CODA_DES, ' ', '-')+'X'", 0, false, RTNORM, "TEE-EQUALX"},
      // AT( takes SUBSTR's closing parenthesis: the "+ 'X'" is lost.
      {"SUBSTR(CODA_DES, 1, AT(CODA_DES,' ')) + 'X'", 0, false, RTNORM, "TEE "},
      // Two quoted texts without a plus: the second.
      {"'A' 'B'", 0, false, RTNORM, "B"},
      // IIF( compares the whole field, blanks included, unless trimmed.
      {"IIF(COD == 'AB', 'Y', 'N')", 0, true, RTNORM, "N"},
      {"IIF(COD == 'AB', 'Y', 'N')", 1, true, RTNORM, "Y"},
      // Faults.
      {"CODX", 0, false, RTERROR, "ABC123"},
      {"'abc", 0, false, RTERROR, ""},
      {"''", 0, false, RTERROR, ""},
      {"IIF(COD, 'A', 'B')", 0, false, RTERROR, ""},
      {"- 'X'", 0, false, RTERROR, ""},
      {"COD + - 'X'", 0, false, RTERROR, "ABC123"},
      {"5 + 'X'", 0, false, RTNORM, ""},
  };
  for (const tcase& c : cases) {
    std::string out;
    EXPECT_EQ(eval(c.tpl, c.short_code ? &shortc : &rec, c.trim, &out), c.rc) << c.tpl;
    EXPECT_EQ(out, c.out) << c.tpl;
  }
}

TEST_F(des_tpl, faults_are_reported_on_the_command_line) {
  std::string out;
  struct tcase {
    const char* tpl;
    const char* line;
  } const cases[] = {
      {"CODX", "\nNAME?"},
      {"'abc", "\n***ERROR: missing closing '-"},
      {"'abc' + ''", "\n***ERROR: null text not allowed ''-"},
      {"IIF(COD, 'A', 'B')", "\n***ERROR: missing logical condition in IIF()-fl_cond=1-"},
  };
  for (const tcase& c : cases) {
    host_transcript_clear();
    EXPECT_EQ(eval(c.tpl, &rec, 0, &out), RTERROR) << c.tpl;
    EXPECT_EQ(host_transcript(), c.line) << c.tpl;
  }
}

TEST_F(des_tpl, without_a_record_a_name_is_left_unread) {
  std::string out, rest;
  EXPECT_EQ(eval("COD + 'X'", nullptr, 0, &out, &rest), RTNORM);
  EXPECT_EQ(out, "");
  EXPECT_EQ(rest, "COD + 'X'");
  EXPECT_EQ(eval("'X' + COD", nullptr, 0, &out, &rest), RTNORM);
  EXPECT_EQ(out, "X");
}

TEST_F(des_tpl, texts_that_do_not_fit_are_refused_without_overrun) {
  std::string out;
  // A rest of more than 200 characters is not read.
  std::string long_tpl = "'" + std::string(199, 'a') + "'";
  EXPECT_EQ(eval(long_tpl, &rec, 0, &out), RTERROR);
  EXPECT_EQ(out, "");
  EXPECT_NE(host_transcript().find("longer than 200 characters"), std::string::npos) << host_transcript();
  // A result longer than the output: the step is refused, the output keeps
  // what it held.
  EXPECT_EQ(eval("'abcdef' + 'ghijkl'", &rec, 0, &out, nullptr, 8), RTERROR);
  EXPECT_EQ(out, "abcdef");
  EXPECT_EQ(eval("'abcdefgh'", &rec, 0, &out, nullptr, 8), RTERROR);
  EXPECT_EQ(out, "");
  // A STRTRAN( that grows its text beyond 200 characters.
  std::string grow = "STRTRAN('" + std::string(60, 'a') + "', 'a', 'xyzw')";
  EXPECT_EQ(eval(grow, &rec, 0, &out), RTERROR);
  // Deep nesting within 200 characters is bounded by the length.
  std::string deep;
  while (deep.size() + 8 < 200) deep += "AT(";
  EXPECT_EQ(eval(deep, &rec, 0, &out), RTERROR);
}

TEST_F(des_tpl, des_eval_builds_the_internal_code_as_far_as_the_template_goes) {
  gen_def = gen_def_rec{};
  zt_strcpy_s(gen_def.int_code_c, 301, ZT_T("COD + '-' + SUBSTR(CODA_DES, 1, 3)"));
  zt_strcpy_s(rec.int_code, 101, ZT_T("old"));
  EXPECT_EQ(des_eval(&rec), RTNORM);
  EXPECT_EQ(u8(rec.int_code), "ABC123-TEE");
  // An empty template gives an empty code.
  gen_def.int_code_c[0] = 0;
  EXPECT_EQ(des_eval(&rec), RTNORM);
  EXPECT_EQ(u8(rec.int_code), "");
  // A fault after the first text keeps that text; a code of more than 100
  // characters keeps the 100 that fitted.
  zt_strcpy_s(gen_def.int_code_c, 301, ZT_T("COD + - 'X'"));
  EXPECT_EQ(des_eval(&rec), RTNORM);
  EXPECT_EQ(u8(rec.int_code), "ABC123");
  std::string hundred = "'" + std::string(100, 'h') + "' + 'more'";
  zt_strcpy_s(gen_def.int_code_c, 301, zs(hundred).c_str());
  EXPECT_EQ(des_eval(&rec), RTNORM);
  EXPECT_EQ(u8(rec.int_code), std::string(100, 'h'));
  gen_def = gen_def_rec{};
}

TEST_F(des_tpl, test_f_appends_one_x_per_character_beyond_three) {
  zt_char out[20] = {0};
  EXPECT_EQ(test_f(ZT_T("abcdef"), out, 20), RTNORM);
  EXPECT_EQ(u8(out), "xxx");
  EXPECT_EQ(host_transcript(),
            "\ntest_f-in_str=abcdef-out_str=-\ntest_f-in_str=abcde-out_str=-\ntest_f-in_str=abcd-out_str=-"
            "\ntest_f-in_str=abc-out_str=-\nout_str=x-\nout_str=xx-\nout_str=xxx-");
  out[0] = 0;
  EXPECT_EQ(test_f(ZT_T("abc"), out, 20), RTNORM);
  EXPECT_EQ(u8(out), "");
  // An output too small for the letters.
  zt_char small[3] = {0};
  EXPECT_EQ(test_f(ZT_T("abcdefg"), small, 3), RTERROR);
}

}  // namespace
