// Solids saved and opened again: the construction records read back equal
// and the volumes and extents evaluated from them are the same, for the
// kinds with and without closed forms; the saved file passes the
// independent reader's audit.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../../test_paths.h"
#include "../cmd/doc_fixture.h"
#include "../dxf/drawing_content.h"
#include "../dxf/ezdxf_helpers.h"
#include "host/db.h"
#include "host/dxf.h"

namespace {

struct evaluated {
  std::string handle;
  double vol;
  ads_point lo, hi;
};

class SolidSaveTest : public ::testing::Test {
 protected:
  std::string dir;
  host_doc* doc = nullptr;
  void SetUp() override {
    host_reset();
    dir = zt_test_temp_dir("solid_save");
    ASSERT_FALSE(dir.empty());
    std::string err;
    doc = host_doc_open(win("SOLIDS.dwg"), &err);
    ASSERT_NE(doc, nullptr) << err;
  }
  void TearDown() override {
    host_doc_close_all();
    host_reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string win(const std::string& name) { return zt_test_win_path(dir + "/" + name); }
};

std::string last_handle() {
  ads_name e;
  EXPECT_EQ(acdbEntLast(e), RTNORM);
  return host_db_handle(e);
}

}  // namespace

TEST_F(SolidSaveTest, RecordsAndEvaluatedVolumesComeBackEqual) {
  if (!ZT_HOST_EXACT_SOLIDS) GTEST_SKIP() << "skipped without the exact solid evaluator: booleans and sweeps";
  ASSERT_EQ(set_int_var("DELOBJ", 1), RTNORM);
  std::vector<std::string> handles;
  ASSERT_EQ(cmd({"_BOX", T::pt(0, 0, 0), "_L", 4.0, 2.0, 3.0}), RTNORM);
  handles.push_back(last_handle());
  ASSERT_EQ(cmd({"_CYLINDER", T::pt(10, 0, 0), 2.0, -5.0}), RTNORM);
  handles.push_back(last_handle());
  ASSERT_EQ(cmd({"_CONE", "_E", "_C", T::pt(20, 0, 0), T::pt(23, 0, 0), 2.0, 6.0}), RTNORM);
  handles.push_back(last_handle());
  // A box less a cylinder (the box keeps its handle) and a circle swept
  // along a quarter arc, both without a closed-form volume.
  ASSERT_EQ(cmd({"_BOX", T::pt(30, 0, 0), "_L", 10.0, 10.0, 10.0}), RTNORM);
  ads_name a, b;
  ASSERT_EQ(acdbEntLast(a), RTNORM);
  ASSERT_EQ(cmd({"_CYLINDER", T::pt(35, 5, -1), 2.0, 12.0}), RTNORM);
  ASSERT_EQ(acdbEntLast(b), RTNORM);
  ASSERT_EQ(cmd({"_SUBTRACT", T::ent(a), "", T::ent(b), ""}), RTNORM);
  handles.push_back(host_db_handle(a));
  // The section: a circle as a closed ELLIPSE across the arc's start.
  ads_point c = {70, 0, 0}, mj = {1, 0, 0}, n = {0, 1, 0};
  resbuf* el = acutBuildList(RTDXF0, ZT_T("ELLIPSE"), 10, c, 11, mj, 210, n, 40, 1.0, 41, 0.0, 42, 2 * M_PI, 0);
  ASSERT_EQ(acdbEntMake(el), RTNORM);
  acutRelRb(el);
  ads_name sec, arc;
  ASSERT_EQ(acdbEntLast(sec), RTNORM);
  ASSERT_EQ(cmd({"_ARC", "_C", T::pt(60, 0, 0), T::pt(70, 0, 0), T::pt(60, 10, 0)}), RTNORM);
  ASSERT_EQ(acdbEntLast(arc), RTNORM);
  ASSERT_EQ(cmd({"_EXTRUDE", T::ent(sec), "", "_P", T::ent(arc)}), RTNORM);
  handles.push_back(last_handle());
  // A closed polyline with an arc and a region of an ellipse extruded
  // straight: the records keep their profiles.
  ASSERT_EQ(cmd({"_PLINE", T::pt(100, 0), T::pt(104, 0), "_A", T::pt(104, 2), "_L", T::pt(100, 2), "_C"}), RTNORM);
  ads_name pl;
  ASSERT_EQ(acdbEntLast(pl), RTNORM);
#if ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006
  ASSERT_EQ(cmd({"_EXTRUDE", T::ent(pl), "", 3.0, 0.0}), RTNORM);
#else
  ASSERT_EQ(cmd({"_EXTRUDE", T::ent(pl), "", 3.0}), RTNORM);
#endif
  handles.push_back(last_handle());
  ads_point ec = {120, 0, 0}, emj = {3, 0, 0}, en = {0, 0, 1};
  el = acutBuildList(RTDXF0, ZT_T("ELLIPSE"), 10, ec, 11, emj, 210, en, 40, 0.5, 41, 0.0, 42, 2 * M_PI, 0);
  ASSERT_EQ(acdbEntMake(el), RTNORM);
  acutRelRb(el);
  ads_name ee, rg;
  ASSERT_EQ(acdbEntLast(ee), RTNORM);
  ASSERT_EQ(cmd({"_REGION", T::ent(ee), ""}), RTNORM);
  ASSERT_EQ(acdbEntLast(rg), RTNORM);
#if ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MAX <= 2006
  ASSERT_EQ(cmd({"_EXTRUDE", T::ent(rg), "", 2.0, 0.0}), RTNORM);
#else
  ASSERT_EQ(cmd({"_EXTRUDE", T::ent(rg), "", 2.0}), RTNORM);
#endif
  handles.push_back(last_handle());
  // Turned and moved: the transform is part of the record.
  ASSERT_EQ(cmd({"_ROTATE", T::ent(a), "", T::pt(0, 0, 0), 30.0}), RTNORM);

  std::vector<evaluated> before;
  for (const std::string& h : handles) {
    ads_name e;
    ASSERT_EQ(acdbHandEnt(zt_from_utf8(h).c_str(), e), RTNORM) << h;
    evaluated v{h, 0, {0, 0, 0}, {0, 0, 0}};
    ASSERT_EQ(host_solid_massprop(e, v.lo, v.hi, &v.vol), RTNORM) << h;
    EXPECT_GT(v.vol, 0) << h;
    before.push_back(v);
  }
  std::vector<std::string> content = drawing_content(host_db_current());
  std::string err;
  ASSERT_EQ(host_doc_save(doc, "", &err), RTNORM) << err;
  host_doc_close_all();
  host_solid_cache_clear();
  doc = host_doc_open(win("SOLIDS.dwg"), &err);
  ASSERT_NE(doc, nullptr) << err;
  EXPECT_EQ(drawing_content(host_db_current()), content);
  for (const evaluated& v : before) {
    SCOPED_TRACE(v.handle);
    ads_name e;
    ASSERT_EQ(acdbHandEnt(zt_from_utf8(v.handle).c_str(), e), RTNORM);
    ads_point lo, hi;
    double vol = 0;
    ASSERT_EQ(host_solid_massprop(e, lo, hi, &vol), RTNORM);
    EXPECT_NEAR(vol, v.vol, 1e-9 * v.vol);
    for (int k = 0; k < 3; k++) {
      EXPECT_NEAR(lo[k], v.lo[k], 1e-9);
      EXPECT_NEAR(hi[k], v.hi[k], 1e-9);
    }
  }
  if (!have_ezdxf()) {
    std::printf("skipped without python3-ezdxf: the independent audit of the saved solids\n");
    return;
  }
  std::vector<std::string> out = ezdxf_read(dir + "/SOLIDS.dxf");
  std::string text;
  for (auto& l : out) text += l + "\n";
  auto has = [&](const std::string& l) { return std::find(out.begin(), out.end(), l) != out.end(); };
  EXPECT_TRUE(has("audit-errors 0")) << text;
  EXPECT_TRUE(has("audit-fixes 0")) << text;
  EXPECT_EQ(std::count(out.begin(), out.end(), "entity 3DSOLID 0"), (long)handles.size()) << text;
}
