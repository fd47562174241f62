// "_TRIM" in the form the annotation sends (two edges, Enter, "_PROJECT"
// "_UCS", "_FENCE" two points, Enter, Enter): the part of each LINE or ARC
// that the fence crosses between the edges goes; a part cut from the middle
// leaves a second entity with the old one's properties and extended data.
#include <cmath>

#include "doc_fixture.h"

namespace {
class TrimTest : public CmdDocTest {
 protected:
  void SetUp() override {
    CmdDocTest::SetUp();
    ASSERT_EQ(acdbRegApp(ZT_T("3R-EZ")), RTNORM);
  }
  // A line with a colour, a line type and extended data.
  static void pipe_line(const ads_point a, const ads_point b, ads_name out) {
    resbuf* rb = acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("CLR4"), 62, 5, 6, ZT_T("ByBlock"), 10, a, 11, b, 0);
    resbuf* tail = rb;
    while (tail->rbnext) tail = tail->rbnext;
    tail->rbnext = acutBuildList(-3, 1001, ZT_T("3R-EZ"), 1000, ZT_T("LCC"), 1000, ZT_T("P-100"), 0);
    ASSERT_EQ(acdbEntMake(rb), RTNORM);
    acutRelRb(rb);
    ASSERT_EQ(acdbEntLast(out), RTNORM);
  }
  struct line_now {
    std::string type, layer, ltype, xdata;
    int color = 0;
    double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
  };
  static line_now read(const std::string& handle) {
    line_now l;
    ads_name e;
    EXPECT_EQ(acdbHandEnt(zt_from_utf8(handle).c_str(), e), RTNORM) << handle;
    resbuf* rb = ent_all(e);
    l.type = rb_text(rb, 0);
    l.layer = rb_text(rb, 8);
    l.ltype = rb_text(rb, 6);
    if (const resbuf* c = rb_find(rb, 62)) l.color = c->resval.rint;
    if (const resbuf* p = rb_find(rb, 10)) std::copy(p->resval.rpoint, p->resval.rpoint + 3, l.a);
    if (const resbuf* p = rb_find(rb, 11)) std::copy(p->resval.rpoint, p->resval.rpoint + 3, l.b);
    for (const resbuf* r = rb_find(rb, -3); r; r = r->rbnext)
      if (r->restype == 1000) l.xdata += zt_to_utf8(r->resval.rstring) + ";";
    acutRelRb(rb);
    return l;
  }
  static double len(const line_now& l) {
    return std::sqrt((l.b[0] - l.a[0]) * (l.b[0] - l.a[0]) + (l.b[1] - l.a[1]) * (l.b[1] - l.a[1]) +
                     (l.b[2] - l.a[2]) * (l.b[2] - l.a[2]));
  }
  // The form the annotation sends, with cut lines at x1 and x2 across y 0.
  static int cut(double x1, double x2, double y, double reach) {
    ads_name e1, e2;
    ads_point a = {x1, y + reach, 0}, b = {x1, y - reach, 0}, c = {x2, y + reach, 0}, d = {x2, y - reach, 0};
    EXPECT_EQ(make_line(a, b), RTNORM);
    acdbEntLast(e1);
    EXPECT_EQ(make_line(c, d), RTNORM);
    acdbEntLast(e2);
    double mx = (x1 + x2) / 2;
    int rc = cmd({"_TRIM", T::ent(e1), T::ent(e2), "", "_PROJECT", "_UCS", "_FENCE", T::pt(mx, y + reach),
                  T::pt(mx, y - reach), "", ""});
    acdbEntDel(e1);
    acdbEntDel(e2);
    return rc;
  }
};
}  // namespace

TEST_F(TrimTest, FenceBetweenTwoCrossLinesLeavesTwoLinesOfExactLengths) {
  // A pipe drawn as two lines at y = +-2 and a centre line, rising in z so
  // that the cut happens in the UCS projection.
  ads_name top, bot;
  ads_point a = {0, 2, 0}, b = {100, 2, 50}, c = {0, -2, 0}, d = {100, -2, 0};
  pipe_line(a, b, top);
  pipe_line(c, d, bot);
  std::string ht = host_db_handle(top), hb = host_db_handle(bot);
  size_t before = host_db_handles(host_db_current()).size();
  ASSERT_EQ(cut(30, 50, 0, 1.1 * 2), RTNORM);
  std::vector<std::string> h = host_db_handles(host_db_current());
  ASSERT_EQ(h.size(), before + 2);  // two new pieces (the cut lines were erased)
  line_now t1 = read(ht), b1 = read(hb), t2 = read(h[h.size() - 2]), b2 = read(h[h.size() - 1]);
  const double full = std::sqrt(100.0 * 100 + 50 * 50);
  EXPECT_NEAR(len(t1), full * 0.3, 1e-9);
  EXPECT_NEAR(len(t2), full * 0.5, 1e-9);
  EXPECT_NEAR(len(b1), 30, 1e-12);
  EXPECT_NEAR(len(b2), 50, 1e-12);
  expect_pt(t2.a, 50, 2, 25, "second piece starts at the cut, at its height");
  expect_pt(b1.b, 30, -2, 0, "first piece ends at the cut");
  for (const line_now* l : {&t1, &t2, &b1, &b2}) {
    EXPECT_EQ(l->type, "LINE");
    EXPECT_EQ(l->layer, "CLR4");
    EXPECT_EQ(l->ltype, "ByBlock");
    EXPECT_EQ(l->color, 5);
    EXPECT_EQ(l->xdata, "LCC;P-100;");
  }
  EXPECT_TRUE(host_db_highlighted().empty());
}

TEST_F(TrimTest, TheSameOnAnExplodedPolylineAndAnArcEnd) {
  // A polyline of a straight run and a half circle, exploded as the
  // annotation does before its cut.
  resbuf* rb = acutBuildList(RTDXF0, ZT_T("LWPOLYLINE"), 8, ZT_T("CLR4"), 90, 3, 70, 0, 0);
  resbuf* tail = rb;
  while (tail->rbnext) tail = tail->rbnext;
  ads_point p0 = {0, 0, 0}, p1 = {40, 0, 0}, p2 = {40, 20, 0};
  tail->rbnext = acutBuildList(10, p0, 42, 0.0, 10, p1, 42, 1.0, 10, p2, 42, 0.0, 0);
  ASSERT_EQ(acdbEntMake(rb), RTNORM);
  acutRelRb(rb);
  ads_name pl;
  last(pl);
  ASSERT_EQ(cmd({"_EXPLODE", T::ent(pl), ""}), RTNORM);
  std::vector<std::string> h = host_db_handles(host_db_current());
  ASSERT_EQ(h.size(), 2u);
  ASSERT_EQ(cut(10, 25, 0, 3), RTNORM);
  std::vector<std::string> after = host_db_handles(host_db_current());
  ASSERT_EQ(after.size(), 3u);
  line_now l1 = read(h[0]), l2 = read(after[2]);
  EXPECT_NEAR(len(l1), 10, 1e-12);
  EXPECT_NEAR(len(l2), 15, 1e-12);
  EXPECT_EQ(l2.layer, "CLR4");
  // The arc (centre (40,10), radius 10, from -90 to 90 degrees): a fence
  // across its upper end beyond a cut line at y 15 takes the end off.
  ads_name arc, edge;
  ASSERT_EQ(acdbHandEnt(zt_from_utf8(h[1]).c_str(), arc), RTNORM);
  ads_point ea = {40, 15, 0}, eb = {60, 15, 0};
  ASSERT_EQ(make_line(ea, eb), RTNORM);
  last(edge);
  ASSERT_EQ(cmd({"_TRIM", T::ent(edge), "", "_FENCE", T::pt(45, 30), T::pt(45, 17), "", ""}), RTNORM);
  resbuf* ar = acdbEntGet(arc);
  EXPECT_NEAR(rb_find(ar, 50)->resval.rreal, 3 * M_PI / 2, 1e-12);
  EXPECT_NEAR(rb_find(ar, 51)->resval.rreal, std::asin(0.5), 1e-12);
  acutRelRb(ar);
}

TEST_F(TrimTest, MalformedTrimsAreRefusedAndNothingWithoutEdgesChanges) {
  ads_name l;
  ads_point a = {0, 0, 0}, b = {10, 0, 0};
  ASSERT_EQ(make_line(a, b), RTNORM);
  last(l);
  const std::vector<std::vector<T>> bad = {
      {"_TRIM", "", "_PROJECT", "_SIDEWAYS", ""},
      {"_TRIM", "", "_FENCE", T::pt(5, 1), "", ""},
      {"_TRIM", "", "_ERASE", ""},
      {"_TRIM", "", 5, ""},
  };
  for (const auto& k : bad) {
    host_journal_clear();
    int rc = RTNORM;
    switch (k.size()) {
      case 5: rc = cmd({k[0], k[1], k[2], k[3], k[4]}); break;
      case 6: rc = cmd({k[0], k[1], k[2], k[3], k[4], k[5]}); break;
      case 4: rc = cmd({k[0], k[1], k[2], k[3]}); break;
    }
    EXPECT_EQ(rc, RTERROR);
    EXPECT_EQ(host_journal_of("cmd-error").size(), 1u);
  }
  // A fence that crosses the line where no edge cuts it: the line stays.
  ASSERT_EQ(cmd({"_TRIM", T::ent(l), "", "_FENCE", T::pt(5, 1), T::pt(5, -1), "", ""}), RTNORM);
  resbuf* rb = acdbEntGet(l);
  EXPECT_DOUBLE_EQ(rb_find(rb, 11)->resval.rpoint[0], 10);
  acutRelRb(rb);
  EXPECT_NE(host_transcript().find("Object does not intersect an edge."), std::string::npos);
}
