// The prompt functions answered from the answers script: acedInitGet flags
// and keywords, numbers, points, distances, angles, texts, cancels, empty
// answers and running out of answers.
#include <cmath>

#include "input_fixture.h"

namespace {

const double pi = 3.14159265358979323846;

TEST_F(InputTest, InitGetOneRefusesAnEmptyAnswerAndAsksAgain) {
  answers("enter\ntype \"\"\ntype 5\nenter\n");
  int n = 0;
  acedInitGet(RSG_NONULL, nullptr);
  EXPECT_EQ(acedGetInt(ZT_T("\nCount: "), &n), RTNORM);
  EXPECT_EQ(n, 5);
  EXPECT_TRUE(journal_has("prompt getint 1 \\nCount: "));
  EXPECT_EQ(host_journal_of("answer"),
            (std::vector<std::string>{"refused empty answer", "refused empty answer", "int 5"}));
  // The flags hold for one prompt only: now Enter is an answer.
  n = 9;
  EXPECT_EQ(acedGetInt(ZT_T("\nCount: "), &n), RTNONE);
  EXPECT_EQ(n, 9);
  EXPECT_EQ(host_input_finish(), 0);
}

TEST_F(InputTest, AnyTextWithInitGet128IsAKeyword) {
  answers("type abc\ntype 30\ntype y\n");
  ads_real a = -1;
  acedInitGet(RSG_OTHER, nullptr);
  EXPECT_EQ(acedGetAngle(nullptr, ZT_T("\nAngle: "), &a), RTKWORD);
  zt_char buf[20];
  EXPECT_EQ(acedGetInput(buf, 20), RTNORM);
  EXPECT_EQ(u8(buf), "abc");
  EXPECT_EQ(a, -1);
  // A number is still the angle (degrees in, radians out).
  acedInitGet(RSG_OTHER, nullptr);
  EXPECT_EQ(acedGetAngle(nullptr, ZT_T("\nAngle: "), &a), RTNORM);
  EXPECT_NEAR(a, pi / 6, 1e-12);
  // Declared keywords come first and give their full name.
  acedInitGet(RSG_OTHER, ZT_T("Yes No"));
  ads_real r;
  EXPECT_EQ(acedGetReal(ZT_T("\nValue: "), &r), RTKWORD);
  EXPECT_EQ(acedGetInput(buf, 20), RTNORM);
  EXPECT_EQ(u8(buf), "Yes");
  EXPECT_TRUE(journal_has("prompt getreal 128 [Yes No] \\nValue: "));
}

struct kw_case {
  const char* kwl;
  const char* typed;
  const char* result;  // NULL: not accepted (the prompt asks again)
};

TEST_F(InputTest, KeywordMatching) {
  const kw_case cases[] = {
      {"Yes No", "y", "Yes"},
      {"Yes No", "NO", "No"},
      {"Yes No", "ye", "Yes"},
      {"Yes No", "yess", nullptr},
      {"Left Right", "ri", "Right"},
      {"eXit Undo", "x", "eXit"},
      {"eXit Undo", "exit", "eXit"},
      {"eXit Undo", "ex", nullptr},
      {"LTYPE,LT Layer", "lt", "LTYPE"},
      {"LTYPE,LT Layer", "lty", "LTYPE"},
      {"LTYPE,LT Layer", "l", "Layer"},
      {"LTYPE,LT Layer", "layer", "Layer"},
      {"Ja Nein _Yes No", "j", "Yes"},
      {"Ja Nein _Yes No", "_No", "No"},
      {"Ja Nein _Yes No", "_Nein", nullptr},
      {"all", "al", nullptr},
      {"all", "ALL", "all"},
  };
  for (const kw_case& c : cases) {
    host_reset();
    answers(std::string("type ") + c.typed + "\ncancel\n");
    std::basic_string<zt_char> kwl = zt_from_utf8(c.kwl);
    acedInitGet(0, kwl.c_str());
    zt_char buf[40] = {0};
    int rc = acedGetKword(ZT_T("\nOption: "), buf, 40);
    if (c.result) {
      EXPECT_EQ(rc, RTNORM) << c.kwl << " / " << c.typed;
      EXPECT_EQ(u8(buf), c.result) << c.kwl << " / " << c.typed;
    } else {
      EXPECT_EQ(rc, RTCAN) << c.kwl << " / " << c.typed;
      EXPECT_TRUE(journal_has("answer refused Invalid option keyword.")) << c.kwl << " / " << c.typed;
    }
  }
}

TEST_F(InputTest, RunningOutOfAnswersCancels) {
  ads_real r = 3;
  // No answers at all, then an empty script.
  EXPECT_EQ(acedGetReal(ZT_T("\nValue: "), &r), RTCAN);
  answers("# nothing\n");
  ads_point p;
  EXPECT_EQ(acedGetPoint(nullptr, ZT_T("\nPoint: "), p), RTCAN);
  EXPECT_EQ(r, 3);
  EXPECT_EQ(host_journal_of("answer"), (std::vector<std::string>{"out of answers", "out of answers"}));
  EXPECT_EQ(host_input_finish(), 0);
}

TEST_F(InputTest, NumbersAndTheirChecks) {
  answers(
      "type abc\ntype 1,5\ntype 12.5\n"          // getreal
      "type 0\ntype -1\ntype 2\n"                // initget 6
      "type 40000\ntype 3.5\ntype -7\n"          // getint
      "cancel\n");
  ads_real r = 0;
  EXPECT_EQ(acedGetReal(ZT_T("R: "), &r), RTNORM);
  EXPECT_EQ(r, 12.5);
  acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  EXPECT_EQ(acedGetReal(ZT_T("R: "), &r), RTNORM);
  EXPECT_EQ(r, 2);
  int n = 0;
  EXPECT_EQ(acedGetInt(ZT_T("N: "), &n), RTNORM);
  EXPECT_EQ(n, -7);
  EXPECT_EQ(acedGetInt(ZT_T("N: "), &n), RTCAN);
  EXPECT_EQ(n, -7);
  EXPECT_EQ(host_journal_of("answer"),
            (std::vector<std::string>{"refused Requires numeric value.", "refused Requires numeric value.",
                                      "real 12.5", "refused Value must be nonzero.",
                                      "refused Value must be positive.", "real 2",
                                      "refused Requires an integer between -32768 and 32767.",
                                      "refused Requires an integer value.", "int -7", "cancel"}));
}

TEST_F(InputTest, PointsTypedAndPicked) {
  answers(
      "type 1,2\n"
      "type @1,2\n"
      "type abc\npoint 3,4,5\n"
      "pick 2F at 7,8\n"
      "point 5,5\n");
  ads_point base = {10, 10, 5}, p;
  ASSERT_EQ(acedGetPoint(nullptr, ZT_T("P: "), p), RTNORM);
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[1], 2);
  EXPECT_EQ(p[2], 0);
  ASSERT_EQ(acedGetPoint(base, ZT_T("P: "), p), RTNORM);
  EXPECT_EQ(p[0], 11);
  EXPECT_EQ(p[1], 12);
  EXPECT_EQ(p[2], 5);
  ASSERT_EQ(acedGetPoint(base, ZT_T("P: "), p), RTNORM);
  EXPECT_EQ(p[2], 5);
  ASSERT_EQ(acedGetPoint(nullptr, ZT_T("P: "), p), RTNORM);
  EXPECT_EQ(p[0], 7);
  EXPECT_EQ(p[1], 8);
  EXPECT_EQ(acedGetCorner(nullptr, ZT_T("C: "), p), RTERROR);
  ASSERT_EQ(acedGetCorner(base, ZT_T("C: "), p), RTNORM);
  EXPECT_EQ(p[0], 5);
  EXPECT_TRUE(journal_has("answer refused Invalid point."));
  EXPECT_TRUE(journal_has("answer point 11,12,5"));
  EXPECT_EQ(host_input_finish(), 0);
}

TEST_F(InputTest, DistancesAndAngles) {
  answers(
      "type 12\n"
      "point 3,4\n"
      "point 3,4,12\n"
      "point 0,0\npoint 0,2\n"
      "type 90\ntype -90\n"
      "point 0,-1\n"
      "point 1,1\npoint 1,3\n"
      "type -3\ntype 3\n");
  ads_point o = {0, 0, 0};
  ads_real v;
  ASSERT_EQ(acedGetDist(o, ZT_T("D: "), &v), RTNORM);
  EXPECT_EQ(v, 12);
  ASSERT_EQ(acedGetDist(o, ZT_T("D: "), &v), RTNORM);
  EXPECT_EQ(v, 5);
  acedInitGet(RSG_2D, nullptr);
  ASSERT_EQ(acedGetDist(o, ZT_T("D: "), &v), RTNORM);
  EXPECT_EQ(v, 5);
  // Without a base point a picked distance takes a second point.
  ASSERT_EQ(acedGetDist(nullptr, ZT_T("D: "), &v), RTNORM);
  EXPECT_EQ(v, 2);
  EXPECT_TRUE(journal_has("prompt getpoint 0 \\nSecond point: "));
  ASSERT_EQ(acedGetAngle(nullptr, ZT_T("A: "), &v), RTNORM);
  EXPECT_NEAR(v, pi / 2, 1e-12);
  ASSERT_EQ(acedGetAngle(nullptr, ZT_T("A: "), &v), RTNORM);
  EXPECT_NEAR(v, 3 * pi / 2, 1e-12);
  ASSERT_EQ(acedGetOrient(o, ZT_T("A: "), &v), RTNORM);
  EXPECT_NEAR(v, 3 * pi / 2, 1e-12);
  ASSERT_EQ(acedGetAngle(nullptr, ZT_T("A: "), &v), RTNORM);
  EXPECT_NEAR(v, pi / 2, 1e-12);
  acedInitGet(RSG_NONEG, nullptr);
  ASSERT_EQ(acedGetDist(o, ZT_T("D: "), &v), RTNORM);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(host_input_finish(), 0);
}

TEST_F(InputTest, TextsWithAndWithoutBlanks) {
  std::string longtext(200, 'x');
  answers(
      "type hello world\n"
      "type hello world\n"
      "type \"  x \"\n"
      "enter\n"
      "type abcdef\n"
      "type " + longtext + "\n"
      "point 1,1\ncancel\n");
  zt_char buf[300];
  ASSERT_EQ(acedGetString(0, ZT_T("S: "), buf, 300), RTNORM);
  EXPECT_EQ(u8(buf), "hello");
  ASSERT_EQ(acedGetString(1, ZT_T("S: "), buf, 300), RTNORM);
  EXPECT_EQ(u8(buf), "hello world");
  ASSERT_EQ(acedGetString(1, ZT_T("S: "), buf, 300), RTNORM);
  EXPECT_EQ(u8(buf), "  x ");
  ASSERT_EQ(acedGetString(1, ZT_T("S: "), buf, 300), RTNORM);
  EXPECT_EQ(u8(buf), "");
  zt_char small[4];
  EXPECT_EQ(acedGetString(1, ZT_T("S: "), small, 4), RTINPUTTRUNCATED);
  EXPECT_EQ(u8(small), "abc");
  EXPECT_EQ(acedGetString(1, ZT_T("S: "), buf), RTINPUTTRUNCATED);
  EXPECT_EQ(u8(buf), std::string(132, 'x'));
  // A picked point is no text; then a cancel.
  EXPECT_EQ(acedGetString(1, ZT_T("S: "), buf, 300), RTCAN);
  EXPECT_TRUE(journal_has("answer refused Requires a text."));
  EXPECT_TRUE(journal_has("answer cancel"));
}

TEST_F(InputTest, APromptAnsweredWithADialogLineFailsTheRun) {
  answers("dialog t_edit\npress accept\n");
  ads_real r;
  EXPECT_EQ(acedGetReal(ZT_T("Value: "), &r), RTCAN);
  EXPECT_EQ(host_input_failures(), 1);
  EXPECT_TRUE(journal_has(
      "script \"Value: \" asks for an answer to a prompt: type, enter, cancel, point, pick or miss but answers:1 has "
      "\"dialog t_edit\""))
      << journal_text();
  // The line stays for the dialog it belongs to.
  EXPECT_EQ(host_answers_left(), 2);
}

TEST_F(InputTest, BreakSnapAndSelection) {
  answers(
      "break\n"
      "snap 1,2,3\n"
      "nosnap\n"
      "select 2F 30\n"
      "enter\n"
      "cancel\n"
      "type 1\n");
  EXPECT_EQ(acedUsrBrk(), 1);
  EXPECT_EQ(acedUsrBrk(), 0);
  ads_point p = {0.5, 0.5, 0}, r;
  ASSERT_EQ(acedOsnap(p, ZT_T("_NEAREST"), r), RTNORM);
  EXPECT_EQ(r[2], 3);
  EXPECT_EQ(acedOsnap(p, ZT_T("_NEAREST"), r), RTERROR);
  std::vector<std::string> h;
  ASSERT_EQ(host_input_selection(ZT_T("\nSelect objects: "), &h), RTNORM);
  EXPECT_EQ(h, (std::vector<std::string>{"2F", "30"}));
  ASSERT_EQ(host_input_selection(ZT_T("\nSelect objects: "), &h), RTNORM);
  EXPECT_TRUE(h.empty());
  EXPECT_EQ(host_input_selection(ZT_T("\nSelect objects: "), &h), RTCAN);
  // A typed answer is no object snap.
  EXPECT_EQ(acedOsnap(p, ZT_T("_END"), r), RTERROR);
  EXPECT_EQ(host_input_failures(), 1);
  EXPECT_TRUE(journal_has("prompt osnap _NEAREST at 0.5,0.5,0"));
  EXPECT_TRUE(journal_has("answer snap 1,2,3"));
  EXPECT_TRUE(journal_has("answer select 2F 30"));
}

}  // namespace
