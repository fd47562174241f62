// The system-variable store: typed values per drawing, defaults of the
// profile, read-only and unknown variables, journaled writes, computed
// variables and the clock variables.
#include <gtest/gtest.h>

#include <string>

#include "host/control.h"
#include "host/docs.h"

namespace {

struct Sysvars : ::testing::Test {
  host_doc* a = nullptr;
  host_doc* b = nullptr;
  void SetUp() override {
    host_reset();
    a = host_doc_open("Z:\\PRJ\\A.dwg", nullptr);
    b = host_doc_open("Z:\\PRJ\\B.dwg", nullptr);
    host_journal_clear();
  }
  void TearDown() override { host_reset(); }
};

int set_short(const char* name, int v) {
  struct resbuf rb;
  rb.rbnext = nullptr;
  rb.restype = RTSHORT;
  rb.resval.rint = (short)v;
  std::basic_string<zt_char> n = zt_from_utf8(name);
  return acedSetVar(n.c_str(), &rb);
}

int get(const char* name, struct resbuf* rb) {
  std::basic_string<zt_char> n = zt_from_utf8(name);
  return acedGetVar(n.c_str(), rb);
}

TEST_F(Sysvars, WritesAreJournaledAndBelongToTheirDrawing) {
  EXPECT_EQ(set_short("osmode", 0), RTNORM);
  EXPECT_EQ(set_short("SNAPMODE", 1), RTNORM);
  EXPECT_EQ(host_journal_of("setvar"), (std::vector<std::string>{"OSMODE 0", "SNAPMODE 1"}));
  struct resbuf rb;
  ASSERT_EQ(get("OSMODE", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTSHORT);
  EXPECT_EQ(rb.resval.rint, 0);
  host_doc_switch(a);
  ASSERT_EQ(get("OSMODE", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 4133);  // the other drawing keeps its own value
  EXPECT_EQ(host_sysvar_text(b, "osmode"), "0");
  EXPECT_EQ(host_sysvar_text(a, "SNAPMODE"), "0");
}

TEST_F(Sysvars, UnknownReadOnlyAndWrongTypesAreRefused) {
  struct resbuf rb;
  EXPECT_EQ(get("NOSUCHVAR", &rb), RTERROR);
  EXPECT_EQ(set_short("NOSUCHVAR", 1), RTERROR);
  EXPECT_EQ(set_short("DWGNAME", 1), RTERROR);
  struct resbuf s;
  s.rbnext = nullptr;
  s.restype = RTSTR;
  s.resval.rstring = (zt_char*)ZT_T("X.dwg");
  EXPECT_EQ(acedSetVar(ZT_T("DWGNAME"), &s), RTERROR);
  EXPECT_EQ(acedSetVar(ZT_T("OSMODE"), &s), RTERROR);
  EXPECT_EQ(acedSetVar(ZT_T("PLATFORM"), &s), RTERROR);
  s.restype = RTLONG;
  s.resval.rlong = 40000;
  EXPECT_EQ(acedSetVar(ZT_T("OSMODE"), &s), RTERROR);  // out of 16-bit range
  EXPECT_TRUE(host_journal_of("setvar").empty());
  EXPECT_EQ(host_journal_of("refused"),
            (std::vector<std::string>{"setvar NOSUCHVAR: unknown variable", "setvar DWGNAME: read-only",
                                      "setvar DWGNAME: read-only", "setvar OSMODE: wrong value type",
                                      "setvar PLATFORM: read-only", "setvar OSMODE: wrong value type"}));

  // Test controls: force read-only, forget; host_reset undoes them.
  host_sysvar_set_readonly("GRIDMODE", true);
  EXPECT_EQ(set_short("GRIDMODE", 0), RTERROR);
  host_sysvar_forget("FILEDIA");
  EXPECT_EQ(get("FILEDIA", &rb), RTERROR);
  host_reset();
  host_doc_open("Z:\\PRJ\\A.dwg", nullptr);
  EXPECT_EQ(set_short("GRIDMODE", 0), RTNORM);
  EXPECT_EQ(get("FILEDIA", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 1);
}

TEST_F(Sysvars, TestsCanPutValuesAndDefineVariables) {
  EXPECT_EQ(host_sysvar_put_text(b, "PLATFORM", "Test platform"), RTNORM);  // read-only for the system
  struct resbuf rb;
  ASSERT_EQ(get("PLATFORM", &rb), RTNORM);
  EXPECT_EQ(zt_to_utf8(rb.resval.rstring), "Test platform");
  acad_free(rb.resval.rstring);
  EXPECT_TRUE(host_journal_of("setvar").empty());
  EXPECT_EQ(host_sysvar_put_text(b, "OSMODE", "abc"), RTERROR);

  host_sysvar_define("ZTTESTPT", RT3DPOINT, "1,2.5,-3", false);
  ASSERT_EQ(get("ZTTESTPT", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RT3DPOINT);
  EXPECT_EQ(rb.resval.rpoint[1], 2.5);
  rb.resval.rpoint[2] = 4;
  EXPECT_EQ(acedSetVar(ZT_T("ZTTESTPT"), &rb), RTNORM);
  EXPECT_EQ(host_journal_of("setvar").back(), "ZTTESTPT 1,2.5,4");
  host_sysvar_define("ZTTESTR", RTREAL, "0.1", false);
  EXPECT_EQ(host_sysvar_text(b, "ZTTESTR"), "0.1");
  EXPECT_EQ(set_short("ZTTESTR", 2), RTNORM);  // an integer is taken by a real variable
  EXPECT_EQ(host_sysvar_text(b, "ZTTESTR"), "2");
}

int computed_value = 5;
int get_computed(host_doc*, struct resbuf* out) {
  out->restype = RTSHORT;
  out->resval.rint = (short)computed_value;
  return RTNORM;
}
int set_computed(host_doc*, const struct resbuf* in) {
  if (in->resval.rint < 0) return RTERROR;
  computed_value = in->resval.rint;
  return RTNORM;
}

TEST_F(Sysvars, ComputedVariablesReadAndWriteThroughTheirOwner) {
  host_sysvar_define_computed("ZTTESTC", RTSHORT, get_computed, set_computed);
  struct resbuf rb;
  ASSERT_EQ(get("ZTTESTC", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 5);
  EXPECT_EQ(set_short("ZTTESTC", 9), RTNORM);
  EXPECT_EQ(computed_value, 9);
  EXPECT_EQ(set_short("ZTTESTC", -1), RTERROR);  // the owner refuses
  EXPECT_EQ(host_journal_of("setvar"), std::vector<std::string>{"ZTTESTC 9"});
  EXPECT_EQ(host_sysvar_text(b, "ZTTESTC"), "9");
}

TEST_F(Sysvars, ClockVariables) {
  host_clock_set({2024, 3, 15, 14, 5, 30, 200});
  struct resbuf rb;
  ASSERT_EQ(get("CDATE", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTREAL);
  EXPECT_DOUBLE_EQ(rb.resval.rreal, 20240315.1405302);
  zt_char buf[40];
  zt_snprintf(buf, 40, ZT_T("%.4f"), rb.resval.rreal);
  EXPECT_EQ(zt_to_utf8(buf), "20240315.1405");
  ASSERT_EQ(get("DATE", &rb), RTNORM);
  EXPECT_NEAR(rb.resval.rreal, 2460385.0 + (14 * 3600 + 5 * 60 + 30.2) / 86400.0, 1e-9);
  EXPECT_EQ(acedSetVar(ZT_T("CDATE"), &rb), RTERROR);
}

TEST_F(Sysvars, TheProfileDecidesTheVersionVariables) {
  struct resbuf rb;
#if ZT_HOST_PLATFORM == 1
  ASSERT_EQ(get("ACADVER", &rb), RTNORM);
  std::string v = zt_to_utf8(rb.resval.rstring);
  acad_free(rb.resval.rstring);
#if ZT_HOST_VER_MIN == 2021
  EXPECT_EQ(v, "24.0s (LMS Tech)");
#elif ZT_HOST_VER_MIN == 2004
  EXPECT_EQ(v, "16.0s (LMS Tech)");
#endif
  EXPECT_EQ(get("ZRXVERNUM", &rb), RTERROR);
#if ZT_HOST_VER_MIN >= 2007
  EXPECT_EQ(get("3DOSMODE", &rb), RTNORM);
#else
  EXPECT_EQ(get("3DOSMODE", &rb), RTERROR);
#endif
#else
  ASSERT_EQ(get("ZRXVERNUM", &rb), RTNORM);
  std::string v = zt_to_utf8(rb.resval.rstring);
  acad_free(rb.resval.rstring);
  EXPECT_EQ(v.substr(0, 5), std::to_string(ZT_HOST_VER_MIN) + ".");
  EXPECT_EQ(get("ACADVER", &rb), RTERROR);
  EXPECT_EQ(get("3DOSMODE", &rb), RTERROR);
#endif
  ASSERT_EQ(get("PLATFORM", &rb), RTNORM);
  acad_free(rb.resval.rstring);
}

TEST_F(Sysvars, NothingWithoutADrawing) {
  host_doc_close_all();
  struct resbuf rb;
  EXPECT_EQ(get("OSMODE", &rb), RTERROR);
  EXPECT_EQ(set_short("OSMODE", 0), RTERROR);
}

}  // namespace
