// The expression evaluator: precedence, the operand readers, the refusals
// and their messages.
#include <numbers>

#include "pdl_fixture.h"

namespace {

class expr : public pdl_test {};

struct expr_case {
  const char* text;
  bool ok;
  double value;      // when ok
  const char* said;  // what the transcript holds, when not ok
};

TEST_F(expr, evaluates_and_refuses_as_the_table_says) {
  var("P1", 2.5);
  ctx.s[3] = 7.0;
  const expr_case cases[] = {
      {"2+3*4", true, 14, nullptr},
      {"8/4/2", true, 1, nullptr},
      {"1-2+3", true, 2, nullptr},
      {" 2 * 3 - 1 ", true, 5, nullptr},
      {"0-1", true, -1, nullptr},
      {"SQRT(16)+POW2(3)", true, 13, nullptr},
      {"FABS(0-2)", true, 2, nullptr},
      {"(2+3)*2", true, 10, nullptr},
      {"P1", true, 2.5, nullptr},
      {"P1*2", true, 5, nullptr},
      {"S3+S0", true, 7, nullptr},
      {"SCH", true, 0, nullptr},  // every token that begins with S reads the S table
      {"12.5", true, 12.5, nullptr},
      {"ATAN(1)*4", true, std::numbers::pi, nullptr},
      {"COS(0)+SIN(0)+TAN(0)", true, 1, nullptr},
      {"ASIN(1)+ACOS(1)", true, std::numbers::pi / 2, nullptr},
      // Refusals.
      {"-1", false, 0, "M402 -1"},
      {"", false, 0, ""},
      {"1,5", false, 0, ""},
      {"1.2.3", false, 0, "M402 1.2.3"},
      {"XYZ+1", false, 0, "M402 XYZ+1"},
      {"2+XYZ", false, 0, "M402 XYZ"},
      {"SIN((1))", false, 0, "M617M402 (1"},
      {"ASIN(2)", false, 0, "M6192.000000M402 ASIN(2)"},
      {"SQRT(0-1)", false, 0, "M620-1.000000M402 SQRT(0-1)"},
      {"1/0", false, 0, "M302"},
      {"SIN()", false, 0, "M618"},
      {"(1", false, 0, "M617M402 (1"},
      {"1+", false, 0, "M402 1+"},
      {"S21", false, 0, "M402 S21"},
      {".", false, 0, "M402 ."},
  };
  for (const expr_case& c : cases) {
    start();
    bool ok = false;
    double v = ev(c.text, &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    if (c.ok) {
      EXPECT_NEAR(v, c.value, 1e-9) << c.text;
    } else {
      EXPECT_EQ(v, -12345.0) << c.text << ": nothing written";
      if (!*c.said) {
        EXPECT_EQ(said(), "") << c.text;
      } else {
        EXPECT_NE(said().find(c.said), std::string::npos) << c.text << ": " << said();
      }
    }
  }
}

TEST_F(expr, an_empty_token_names_no_variable) {
  // A parenthesis left by a failed function reading must not read the
  // first variable by prefix.
  var("GAS", 3.0);
  bool ok = true;
  ev(")+1", &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(said(), "M402 )+1");
  size_t pos = 0;
  double v = 0;
  EXPECT_EQ(expr_variable(ZT_T("(1"), &ctx, &v, &pos), 1);
  EXPECT_EQ(pos, 0u);
}

TEST_F(expr, variables_are_found_by_the_prefix_of_their_token) {
  var("R1", 10.0);
  var("R10", 100.0);
  var("GAS", 3.0);
  bool ok = false;
  EXPECT_EQ(ev("R1+0", &ok), 10.0);
  EXPECT_EQ(ev("R10+0", &ok), 100.0);
  EXPECT_EQ(ev("G+0", &ok), 3.0);  // G finds GAS
  EXPECT_TRUE(ok);
  // A token longer than every name finds nothing; a one-character rest is
  // no variable.
  ev("GASX+0", &ok);
  EXPECT_FALSE(ok);
  ev("0+G", &ok);
  EXPECT_FALSE(ok);
  // The reader leaves the position at the token's last character.
  size_t pos = 2;
  double v = 0;
  EXPECT_EQ(expr_variable(ZT_T("1+R10*2"), &ctx, &v, &pos), 0);
  EXPECT_EQ(pos, 4u);
  EXPECT_EQ(v, 100.0);
}

TEST_F(expr, the_operator_tables_hold_one_hundred) {
  std::string e = "1";
  for (int i = 0; i < 100; i++) e += "+1";
  bool ok = false;
  EXPECT_EQ(ev(e, &ok), 101.0);
  EXPECT_TRUE(ok);
  e += "+1";  // 101 operators
  start();
  double v = ev(e, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(v, -12345.0);
  EXPECT_EQ(said(), "M402 " + e);
  // As many operands without operators.
  std::string d = "1";
  for (int i = 0; i < 101; i++) d += " 1";
  start();
  ev(d, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(said(), "M402 " + d);
}

TEST_F(expr, number_reader_stops_at_operators_and_refuses_other_characters) {
  size_t pos = 0;
  double v = 0;
  EXPECT_EQ(expr_number(ZT_T("25)"), &v, &pos), 0);
  EXPECT_EQ(v, 25.0);
  EXPECT_EQ(pos, 1u);
  pos = 0;
  EXPECT_EQ(expr_number(ZT_T("1E5"), &v, &pos), 1);
  EXPECT_EQ(pos, 0u);
  pos = 0;
  EXPECT_EQ(expr_function(ZT_T("POW2(3)*2"), &ctx, &v, &pos), 0);
  EXPECT_EQ(v, 9.0);
  EXPECT_EQ(pos, 6u);
}

}  // namespace
