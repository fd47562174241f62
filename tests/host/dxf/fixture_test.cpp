// The drawing fixtures the drawing tool builds (data/fixtures): a plan
// drawing with an attached model drawing and its dependent layers, a layout
// with a floating viewport and view-linked objects, and isometric and spool
// sheets whose entities carry their component's data; each is read back
// here and audited by the independent reader.
#include <algorithm>
#include <cstdlib>

#include "../db/db_fixture.h"
#include "ezdxf_helpers.h"
#include "host/dxf.h"

namespace {
std::string fixture(const char* name) {
  const char* b = std::getenv("ZT_BINARY_DIR");
  return std::string(b ? b : ZT_TEST_BUILD_DIR) + "/fixtures/" + name;
}

class FixtureTest : public DbTest {
 protected:
  void load(const char* name) {
#if defined(_WIN32)
    GTEST_SKIP() << "the drawing fixtures are not built in Windows builds";
#endif
    std::string err;
    ASSERT_EQ(host_dxf_read(db, fixture(name), &err), 0) << err;
  }
  // The items of one group of an entity's "3R-EZ" data, as "code:value".
  static std::vector<std::string> group(const ads_name e, const char* name) {
    resbuf* apps = acutBuildList(RTSTR, ZT_T("3R-EZ"), 0);
    resbuf* rb = acdbEntGetX(e, apps);
    acutRelRb(apps);
    std::vector<std::string> out;
    bool in = false;
    for (const resbuf* r = rb_find(rb, -3); r; r = r->rbnext) {
      if (r->restype == 1002) {
        if (zt_to_utf8(r->resval.rstring) == "}") in = false;
        continue;
      }
      if (r->restype == 1000 && !in && out.empty() && zt_to_utf8(r->resval.rstring) == name) {
        in = true;
        continue;
      }
      if (!in) continue;
      char b[128];
      if (r->restype == 1010 || r->restype == 1011)
        std::snprintf(b, sizeof b, "%d:%g,%g,%g", r->restype, r->resval.rpoint[0], r->resval.rpoint[1],
                      r->resval.rpoint[2]);
      else if (r->restype == 1040)
        std::snprintf(b, sizeof b, "%d:%g", r->restype, r->resval.rreal);
      else
        std::snprintf(b, sizeof b, "%d:%s", r->restype, zt_to_utf8(r->resval.rstring).c_str());
      out.push_back(b);
    }
    acutRelRb(rb);
    return out;
  }
  static void audited(const char* name) {
    if (!have_ezdxf()) return;
    std::vector<std::string> out = lines_of(run("/usr/bin/python3 " + script() + " read " + fixture(name) + " 2>&1"));
    std::string all;
    for (auto& l : out) all += l + "\n";
    EXPECT_NE(std::find(out.begin(), out.end(), "audit-errors 0"), out.end()) << all;
  }
};
}  // namespace

TEST_F(FixtureTest, PlanDrawingWithAttachedModelLayoutViewportAndViewLinks) {
  load("PL100.dxf");
  if (IsSkipped()) return;
  resbuf* b = acdbTblSearch(ZT_T("BLOCK"), ZT_T("AREA100"), 0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(rb_find(b, 70)->resval.rint & 4, 4);
  EXPECT_EQ(rb_text(b, 1), "D:\\PROJECTS\\P2417\\AREA100.DWG");
  acutRelRb(b);
  for (const char* l : {"AREA100|LR1", "AREA100|CLR1", "AREA100|EE1"}) {
    resbuf* r = acdbTblSearch(ZT_T("LAYER"), zt_from_utf8(l).c_str(), 0);
    ASSERT_NE(r, nullptr) << l;
    EXPECT_EQ(rb_find(r, 70)->resval.rint & 48, 48) << l;
    acutRelRb(r);
  }
  ads_name e;
  ASSERT_EQ(acdbEntNext(nullptr, e), RTNORM);
  bool viewport = false;
  std::string void_handle;
  int owned = 0;
  do {
    resbuf* rb = acdbEntGet(e);
    std::string type = rb_text(rb, 0);
    if (type == "VIEWPORT" && rb_find(rb, 69)->resval.rint == 2) {
      viewport = true;
      EXPECT_EQ(rb_text(rb, 410), "Layout1");
    }
    if (type == "INSERT" && rb_text(rb, 2) == "VOID") {
      void_handle = rb_text(rb, 5);
      EXPECT_EQ(group(e, "H3D"), (std::vector<std::string>{"1000:45", "1010:100,0,1200"}));
      EXPECT_EQ(group(e, "XREF"), (std::vector<std::string>{"1000:AREA100"}));
      EXPECT_EQ(group(e, "VIEW"), (std::vector<std::string>{"1000:V1"}));
    }
    if (type == "LINE" && rb_text(rb, 8) == "CLR1") {
      EXPECT_EQ(group(e, "H"), (std::vector<std::string>{"1005:" + void_handle}));
      owned++;
    }
    acutRelRb(rb);
  } while (acdbEntNext(e, e) == RTNORM);
  EXPECT_TRUE(viewport);
  EXPECT_FALSE(void_handle.empty());
  EXPECT_EQ(owned, 2);
  audited("PL100.dxf");
}

TEST_F(FixtureTest, IsometricAndSpoolSheetsCarryTheComponentData) {
  load("ISO24001.dxf");
  if (IsSkipped()) return;
  ads_name e;
  ASSERT_EQ(acdbEntNext(nullptr, e), RTNORM);
  std::vector<std::string> lcc, d1;
  do {
    resbuf* rb = acdbEntGet(e);
    if (rb_text(rb, 8) == "ISO_CMP") {
      lcc = group(e, "LCC");
      d1 = group(e, "D1");
    }
    acutRelRb(rb);
  } while (acdbEntNext(e, e) == RTNORM);
  ASSERT_EQ(lcc.size(), 2u);
  EXPECT_EQ(lcc[0].size(), 5u + 113u);
  EXPECT_EQ(lcc[1], "1010:0,0,1200");
  std::string code = "150   RF  B1A";
  code.resize(29, ' ');
  EXPECT_EQ(d1, (std::vector<std::string>{"1000:" + code, "1010:0,0,1200", "1011:50,50,0",
                                          "1010:20,0,1200", "1011:50.8,50.4,0", "1040:1"}));
  audited("ISO24001.dxf");
  load("SP24001.dxf");
  ASSERT_EQ(acdbEntNext(nullptr, e), RTNORM);
  while (true) {
    resbuf* rb = acdbEntGet(e);
    bool pipe = rb_text(rb, 8) == "ISO_PIPE";
    acutRelRb(rb);
    if (pipe) break;
    ASSERT_EQ(acdbEntNext(e, e), RTNORM);
  }
  std::vector<std::string> sl = group(e, "LCC");
  ASSERT_EQ(sl.size(), 2u);
  EXPECT_EQ(sl[0].substr(5 + 65, 3), "S01");
  audited("SP24001.dxf");
}
