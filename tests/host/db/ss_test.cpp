// Selections: filters with the host's wildcards and escapes, logical
// groups, window and crossing selections, the set operations and the limit.
#include "db_fixture.h"
#include "host/input.h"

namespace {
std::vector<std::string> layers_of(const ads_name ss) {
  std::vector<std::string> out;
  int32_t n = 0;
  acedSSLength(ss, &n);
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    acedSSName(ss, i, e);
    resbuf* rb = acdbEntGet(e);
    out.push_back(rb_text(rb, 8));
    acutRelRb(rb);
  }
  return out;
}

std::vector<std::string> select(const resbuf* filter) {
  ads_name ss;
  if (acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, ss) != RTNORM) return {"<none>"};
  auto v = layers_of(ss);
  acedSSFree(ss);
  return v;
}
}  // namespace

TEST(Wcmatch, HostRules) {
  struct c {
    const zt_char* s;
    const zt_char* p;
    bool nocase, want;
  } cases[] = {
      {ZT_T("LR12"), ZT_T("LR*"), false, true},       {ZT_T("CLR12"), ZT_T("LR*"), false, false},
      {ZT_T("LR12"), ZT_T("LR##"), false, true},      {ZT_T("LR1A"), ZT_T("LR##"), false, false},
      {ZT_T("ab"), ZT_T("@@"), false, true},          {ZT_T("a-"), ZT_T("@."), false, true},
      {ZT_T("EE3"), ZT_T("LR*,EE*"), false, true},    {ZT_T("X1"), ZT_T("~X*"), false, false},
      {ZT_T("Y1"), ZT_T("~X*"), false, true},         {ZT_T("A*B"), ZT_T("A`*B"), false, true},
      {ZT_T("AxB"), ZT_T("A`*B"), false, false},      {ZT_T("A,B"), ZT_T("A`,B"), false, true},
      {ZT_T("B"), ZT_T("[ABC]"), false, true},        {ZT_T("D"), ZT_T("[~ABC]"), false, true},
      {ZT_T("C"), ZT_T("[A-C]"), false, true},        {ZT_T("c"), ZT_T("[A-C]"), false, false},
      {ZT_T("pipe"), ZT_T("PIPE"), true, true},       {ZT_T("pipe"), ZT_T("PIPE"), false, false},
      {ZT_T("PIPE|CLR1"), ZT_T("*|CLR*"), false, true}, {ZT_T(""), ZT_T("*"), false, true},
      {ZT_T("A"), ZT_T("?"), false, true},            {ZT_T(""), ZT_T("?"), false, false},
  };
  for (auto& k : cases)
    EXPECT_EQ(host_wcmatch(k.s, k.p, k.nocase), k.want) << zt_to_utf8(k.s) << " ~ " << zt_to_utf8(k.p);
}

TEST_F(DbTest, FiltersSelectByWildcardsLogicAndExtendedData) {
  ads_point a = {0, 0, 0}, b = {1, 1, 0};
  for (const zt_char* l : {ZT_T("LR1"), ZT_T("LR22"), ZT_T("CLR1"), ZT_T("EE5"), ZT_T("A#B"), ZT_T("A1B")})
    ASSERT_EQ(make_line(a, b, l), RTNORM);
  ASSERT_EQ(acdbRegApp(ZT_T("3R-EZ")), RTNORM);
  resbuf* c = acutBuildList(RTDXF0, ZT_T("CIRCLE"), 8, ZT_T("LR9"), 10, a, 40, 2.5, 62, 3, -3, 1001, ZT_T("3R-EZ"),
                            1000, ZT_T("x"), 0);
  ASSERT_EQ(acdbEntMake(c), RTNORM);
  acutRelRb(c);

  struct fcase {
    const char* what;
    resbuf* filter;
    std::vector<std::string> want;
  } cases[] = {
      {"wildcard", acutBuildList(8, ZT_T("lr*"), 0), {"LR1", "LR22", "LR9"}},
      {"digits", acutBuildList(8, ZT_T("LR#"), 0), {"LR1", "LR9"}},
      {"comma list", acutBuildList(8, ZT_T("EE*,CLR*"), 0), {"CLR1", "EE5"}},
      {"negation", acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("~*LR*"), 0), {"EE5", "A#B", "A1B"}},
      {"escape", acutBuildList(8, ZT_T("A`#B"), 0), {"A#B"}},
      {"no escape", acutBuildList(8, ZT_T("A#B"), 0), {"A1B"}},
      {"type and colour", acutBuildList(RTDXF0, ZT_T("CIRCLE"), 62, 3, 0), {"LR9"}},
      {"relational", acutBuildList(-4, ZT_T(">"), 40, 2.0, 0), {"LR9"}},
      {"or", acutBuildList(-4, ZT_T("<OR"), 8, ZT_T("EE5"), 8, ZT_T("CLR1"), -4, ZT_T("OR>"), 0), {"CLR1", "EE5"}},
      {"not", acutBuildList(-4, ZT_T("<NOT"), RTDXF0, ZT_T("LINE"), -4, ZT_T("NOT>"), 0), {"LR9"}},
      {"xor", acutBuildList(-4, ZT_T("<XOR"), 8, ZT_T("LR*"), RTDXF0, ZT_T("CIRCLE"), -4, ZT_T("XOR>"), 0), {"LR1", "LR22"}},
      {"extended data", acutBuildList(-3, 1001, ZT_T("3R-EZ"), 0), {"LR9"}},
      {"point operators", acutBuildList(-4, ZT_T("*,>=,*"), 11, b, 0), {"LR1", "LR22", "CLR1", "EE5", "A#B", "A1B"}},
      {"nothing", acutBuildList(8, ZT_T("ZZ"), 0), {"<none>"}},
      {"unclosed group", acutBuildList(-4, ZT_T("<OR"), 8, ZT_T("A"), 0), {"<none>"}},
      {"bad operator", acutBuildList(-4, ZT_T("~~"), 8, ZT_T("A"), 0), {"<none>"}},
  };
  for (auto& k : cases) {
    EXPECT_EQ(select(k.filter), k.want) << k.what;
    acutRelRb(k.filter);
  }
}

TEST_F(DbTest, WindowAndCrossingInTheCurrentUcs) {
  ads_point a = {0, 0, 0}, b = {4, 0, 0}, c = {10, 10, 0}, d = {12, 12, 0}, e = {3, -3, 0}, f = {3, 3, 0};
  ASSERT_EQ(make_line(a, b, ZT_T("IN")), RTNORM);      // inside the window
  ASSERT_EQ(make_line(c, d, ZT_T("OUT")), RTNORM);     // outside
  ASSERT_EQ(make_line(e, f, ZT_T("CROSS")), RTNORM);   // crosses the lower edge
  ads_point w1 = {-1, -1, 0}, w2 = {5, 2, 0};
  ads_name ss;
  ASSERT_EQ(acedSSGet(ZT_T("_W"), w1, w2, nullptr, ss), RTNORM);
  EXPECT_EQ(layers_of(ss), (std::vector<std::string>{"IN"}));
  acedSSFree(ss);
  ASSERT_EQ(acedSSGet(ZT_T("_C"), w2, w1, nullptr, ss), RTNORM);
  EXPECT_EQ(layers_of(ss), (std::vector<std::string>{"IN", "CROSS"}));
  acedSSFree(ss);
  // A crossing polygon that only the diagonal line passes through.
  ads_point q1 = {9, 12, 0}, q2 = {13, 12, 0}, q3 = {13, 13, 0};
  resbuf* poly = acutBuildList(RTPOINT, q1, RTPOINT, q2, RTPOINT, q3, 0);
  ASSERT_EQ(acedSSGet(ZT_T("_CP"), poly, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(layers_of(ss), (std::vector<std::string>{"OUT"}));
  acedSSFree(ss);
  EXPECT_EQ(acedSSGet(ZT_T("_WP"), poly, nullptr, nullptr, ss), RTERROR);
  acutRelRb(poly);
  // The layer filter applies to windows too.
  resbuf* flt = acutBuildList(8, ZT_T("CROSS"), 0);
  ASSERT_EQ(acedSSGet(ZT_T("_C"), w1, w2, flt, ss), RTNORM);
  EXPECT_EQ(layers_of(ss), (std::vector<std::string>{"CROSS"}));
  acedSSFree(ss);
  acutRelRb(flt);
}

TEST_F(DbTest, SetOperationsInteractiveInputAndTheLimit) {
  ads_point a = {0, 0, 0}, b = {1, 0, 0};
  ASSERT_EQ(make_line(a, b, ZT_T("A")), RTNORM);
  ads_name e1, e2, r;
  ads_name ss = {0, 0};  // a set variable that holds no set yet
  acdbEntLast(e1);
  ASSERT_EQ(make_line(a, b, ZT_T("B")), RTNORM);
  acdbEntLast(e2);
  int32_t n = -1;
  EXPECT_EQ(acedSSLength(ss, &n), RTERROR) << "an unset name is no set";
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, ss), RTNORM);
  ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(acedSSAdd(e1, ss, r), RTNORM);
  ASSERT_EQ(acedSSAdd(e1, ss, r), RTNORM);  // once only
  ASSERT_EQ(acedSSAdd(e2, ss, r), RTNORM);
  acedSSLength(ss, &n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(acedSSMemb(e2, ss), RTNORM);
  ASSERT_EQ(acedSSDel(e2, ss), RTNORM);
  EXPECT_EQ(acedSSMemb(e2, ss), RTERROR);
  EXPECT_EQ(acedSSDel(e2, ss), RTERROR);
  EXPECT_EQ(acedSSName(ss, 1, r), RTERROR);
  ASSERT_EQ(acedSSFree(ss), RTNORM);
  EXPECT_EQ(acedSSFree(ss), RTERROR);
  EXPECT_EQ(acedSSLength(ss, &n), RTERROR);
  // Interactive selection from the input; running out cancels.
  std::string err;
  ASSERT_EQ(host_answers_load_text("select " + host_db_handle(e2) + "\nselect\ncancel\n", "ss", &err), 0) << err;
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(layers_of(ss), (std::vector<std::string>{"B"}));
  acedSSFree(ss);
  EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTERROR);
  EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTCAN);
  EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTCAN);
  // The host's limit of open sets.
  std::vector<std::array<intptr_t, 2>> sets;
  for (;;) {
    ads_name s;
    if (acedSSAdd(e1, nullptr, s) != RTNORM) break;
    sets.push_back({s[0], s[1]});
    ASSERT_LE(sets.size(), 1000u);
  }
  EXPECT_EQ(sets.size(), 128u);
  ads_name s0 = {sets[0][0], sets[0][1]};
  acedSSFree(s0);
  EXPECT_EQ(acedSSGet(ZT_T("_X"), nullptr, nullptr, nullptr, ss), RTNORM);
}
