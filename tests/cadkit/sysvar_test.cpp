// System variables: writes only on a change, the drawing aids saved and
// restored symmetrically in the set of the build's host, and the CDATE
// texts.
#include <map>

#include "cadkit/sysvar.h"
#include "host/docs.h"
#include "toolkit_fixture.h"

namespace {

class SysvarTest : public toolkit_test {};

int var_int(const char* name) { return std::stoi(host_sysvar_text(host_doc_current(), name)); }

TEST_F(SysvarTest, TypedReadersGiveTheValueOrRefuse) {
  int32_t i = 77;
  double r = 7.5;
  zt_char s[40];
  EXPECT_EQ(get_sysvar_int(ZT_T("OSMODE"), &i), RTNORM);
  EXPECT_EQ(i, 4133);
  EXPECT_EQ(get_sysvar_real(ZT_T("USERR1"), &r), RTNORM);
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(get_sysvar_str(ZT_T("FONTALT"), s, 40), RTNORM);
  EXPECT_EQ(u8(s), "simplex.shx");
  // Unknown names and wrong types: RTERROR, the output as it was.
  i = 77;
  EXPECT_EQ(get_sysvar_int(ZT_T("NO_SUCH"), &i), RTERROR);
  EXPECT_EQ(get_sysvar_int(ZT_T("FONTALT"), &i), RTERROR);
  EXPECT_EQ(i, 77);
  // A text longer than the caller's buffer is refused, not cut.
  EXPECT_EQ(get_sysvar_str(ZT_T("FONTALT"), s, 5), RTERROR);
  EXPECT_EQ(u8(s), "");
}

TEST_F(SysvarTest, WritersWriteOnlyOnAChange) {
  int32_t old = -1;
  EXPECT_EQ(set_sysvar_int(ZT_T("OSMODE"), 4133, &old), RTNORM);
  EXPECT_EQ(old, 4133);
  EXPECT_EQ(journal_count("setvar"), 0);
  EXPECT_EQ(set_sysvar_int(ZT_T("OSMODE"), 0, &old), RTNORM);
  EXPECT_EQ(old, 4133);
  EXPECT_TRUE(journal_has("setvar OSMODE 0"));

  double rold = -1;
  EXPECT_EQ(set_sysvar_real(ZT_T("USERR2"), 0.0, &rold), RTNORM);
  EXPECT_EQ(journal_count("setvar"), 1);
  EXPECT_EQ(set_sysvar_real(ZT_T("USERR2"), 1e-300, &rold), RTNORM);  // not exactly equal
  EXPECT_EQ(journal_count("setvar"), 2);

  zt_char sold[40];
  EXPECT_EQ(set_sysvar_str(ZT_T("FONTALT"), ZT_T("simplex.shx"), sold, 40), RTNORM);
  EXPECT_EQ(journal_count("setvar"), 2);
  EXPECT_EQ(set_sysvar_str(ZT_T("FONTALT"), ZT_T("SIMPLEX.SHX"), sold, 40), RTNORM);  // case counts
  EXPECT_EQ(u8(sold), "simplex.shx");
  EXPECT_EQ(journal_count("setvar"), 3);
}

TEST_F(SysvarTest, RefusedWritesKeepTheOldValue) {
  int32_t old = -1;
  host_sysvar_set_readonly("GRIDMODE", true);
  EXPECT_EQ(set_sysvar_int(ZT_T("GRIDMODE"), 0, &old), RTERROR);
  EXPECT_EQ(old, 1);  // read before the refused write
  EXPECT_EQ(set_sysvar_int(ZT_T("NO_SUCH"), 0, &old), RTERROR);
  // A 16-bit variable does not take a wider value (it is not cut).
  EXPECT_EQ(set_sysvar_int(ZT_T("USERI1"), 70000, &old), RTERROR);
  EXPECT_EQ(var_int("USERI1"), 0);
  EXPECT_EQ(journal_count("setvar"), 0);
}

// The drawing aids of the build's host, in the order they are visited.
std::vector<std::string> aids() {
#if ZT_NARROW
  return {"OSMODE", "SNAPMODE", "GRIDMODE", "COORDS", "BLIPMODE"};
#elif ZT_HOST_PLATFORM == 2
  return {"OSMODE", "SNAPMODE", "OSNAPZ", "GRIDMODE", "COORDS", "BLIPMODE", "DYNMODE", "BTMARKDISPLAY"};
#else
  return {"OSMODE",   "SNAPMODE", "3DOSMODE", "OSNAPZ",        "GRIDMODE",
          "COORDS",   "BLIPMODE", "DYNMODE",  "BTMARKDISPLAY"};
#endif
}

std::vector<std::string> all_aids() {
  return {"OSMODE", "SNAPMODE", "3DOSMODE", "OSNAPZ", "GRIDMODE", "COORDS", "BLIPMODE", "DYNMODE", "BTMARKDISPLAY"};
}

TEST_F(SysvarTest, DrawingAidsSavedAndRestoredInTheHostsSet) {
  // Every aid not 0, but SNAPMODE 0 already: it is written neither way.
  for (const std::string& v : all_aids())
    if (v != "SNAPMODE") host_sysvar_put_text(host_doc_current(), v, "3");
  std::map<std::string, std::string> before;
  for (const std::string& v : all_aids()) before[v] = host_sysvar_text(host_doc_current(), v);

  svar_save s{};
  save_sysvars(&s);
  std::vector<std::string> expect;
  for (const std::string& v : aids())
    if (v != "SNAPMODE") expect.push_back(v + " 0");
  EXPECT_EQ(host_journal_of("setvar"), expect);
  for (const std::string& v : aids()) EXPECT_EQ(host_sysvar_text(host_doc_current(), v), "0") << v;

  host_journal_clear();
  rest_sysvars(&s);
  expect.clear();
  for (const std::string& v : aids())
    if (v != "SNAPMODE") expect.push_back(v + " 3");
  EXPECT_EQ(host_journal_of("setvar"), expect);
  for (const std::string& v : all_aids()) EXPECT_EQ(host_sysvar_text(host_doc_current(), v), before[v]) << v;
}

TEST_F(SysvarTest, OsnapSetAndTheLargerSets) {
  svar_save s{};
  save_osnap(&s);
#if ZT_NARROW
  // The 8-bit build's osnap set is the whole set of five.
  EXPECT_EQ(var_int("GRIDMODE"), 0);
#else
  EXPECT_EQ(var_int("GRIDMODE"), 1);
#endif
  EXPECT_EQ(var_int("OSMODE"), 0);
  rest_osnap(&s);
  EXPECT_EQ(var_int("OSMODE"), 4133);

  host_journal_clear();
  save_sysvars_icon(&s);
  EXPECT_EQ(var_int("REGENMODE"), 0);
  EXPECT_EQ(var_int("UCSICON"), 0);
  std::vector<std::string> w = host_journal_of("setvar");
  ASSERT_GE(w.size(), 2u);
  EXPECT_EQ(w[w.size() - 2], "REGENMODE 0");
  EXPECT_EQ(w.back(), "UCSICON 0");
  rest_sysvars_icon(&s);
  EXPECT_EQ(var_int("REGENMODE"), 1);
  EXPECT_EQ(var_int("UCSICON"), 3);
  EXPECT_EQ(var_int("GRIDMODE"), 1);

  save_delobj(&s);
  EXPECT_EQ(var_int("DELOBJ"), 0);
  EXPECT_EQ(rest_delobj(&s), RTNORM);
  EXPECT_EQ(var_int("DELOBJ"), 3);
}

TEST_F(SysvarTest, AnUnknownOrRefusedAidDoesNotStopTheOthers) {
  host_sysvar_forget("OSMODE");
  host_sysvar_set_readonly("GRIDMODE", true);
  svar_save s{};
  save_sysvars(&s);
  EXPECT_EQ(var_int("BLIPMODE"), 0);
  EXPECT_EQ(var_int("COORDS"), 0);
  rest_sysvars(&s);
  EXPECT_EQ(var_int("COORDS"), 1);
}

struct cdate_case {
  host_time t;
  const char* text;
  const char* stamp;
};

TEST_F(SysvarTest, CdateTextsAndStamps) {
  const cdate_case cases[] = {
      {{2024, 3, 15, 14, 5, 30, 200}, "20240315.1405", "2024-03-15-14-05-30"},
      {{2024, 3, 15, 0, 0, 0, 0}, "20240315.0000", "2024-03-15-00-00-00"},
      {{2024, 3, 15, 14, 5, 30, 0}, "20240315.1405", "2024-03-15-14-05-30"},
      // Cut, not rounded: no second or minute 60.
      {{2024, 3, 15, 14, 5, 59, 999}, "20240315.1405", "2024-03-15-14-05-59"},
      {{2024, 3, 15, 14, 59, 59, 999}, "20240315.1459", "2024-03-15-14-59-59"},
      {{2024, 12, 31, 23, 59, 59, 999}, "20241231.2359", "2024-12-31-23-59-59"},
      {{2024, 12, 31, 23, 59, 30, 0}, "20241231.2359", "2024-12-31-23-59-30"},
      {{2000, 1, 1, 9, 9, 9, 9}, "20000101.0909", "2000-01-01-09-09-09"},
  };
  for (const cdate_case& c : cases) {
    host_clock_set(c.t);
    zt_char text[CDATE_TEXT_CAP], stamp[CDATE_STAMP_CAP];
    EXPECT_EQ(cdate_text(text, CDATE_TEXT_CAP), RTNORM);
    EXPECT_EQ(cdate_stamp(stamp, CDATE_STAMP_CAP), RTNORM);
    EXPECT_EQ(u8(text), c.text);
    EXPECT_EQ(u8(stamp), c.stamp);
  }
  // Seconds all through a day, with milliseconds a double can tell from the
  // next second (it holds CDATE to about 2 ms), are cut to the second.
  for (int sec = 0; sec < 86400; sec += 7) {
    host_clock_set({2024, 3, 15, sec / 3600, sec / 60 % 60, sec % 60, sec * 37 % 991});
    zt_char stamp[CDATE_STAMP_CAP];
    ASSERT_EQ(cdate_stamp(stamp, CDATE_STAMP_CAP), RTNORM);
    char want[40];
    std::snprintf(want, sizeof want, "2024-03-15-%02d-%02d-%02d", sec / 3600, sec / 60 % 60, sec % 60);
    ASSERT_EQ(u8(stamp), want);
  }
}

TEST_F(SysvarTest, CdateUnreadableGivesEmptyTexts) {
  // A buffer too small for the stamp is refused.
  zt_char small[10];
  EXPECT_EQ(cdate_stamp(small, 10), RTERROR);
  EXPECT_EQ(u8(small), "");
  host_sysvar_forget("CDATE");
  zt_char text[CDATE_TEXT_CAP] = ZT_T("x"), stamp[CDATE_STAMP_CAP] = ZT_T("x");
  EXPECT_EQ(cdate_text(text, CDATE_TEXT_CAP), RTERROR);
  EXPECT_EQ(cdate_stamp(stamp, CDATE_STAMP_CAP), RTERROR);
  EXPECT_EQ(u8(text), "");
  EXPECT_EQ(u8(stamp), "");
}

}  // namespace
