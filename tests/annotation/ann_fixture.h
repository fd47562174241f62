// Set-up of the annotation tests: the sample installation and project after
// a full start-up in AREA100, with helpers that make entities carrying
// system data, read them back and put definitions of a test's own in place
// of the loaded ones.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/list.h"
#include "xdata_groups.h"
#include "cadkit/sysvar.h"
#include "cadkit/xdata.h"
#include "host/cmd.h"
#include "catalogue/cat_fixture.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/ann3d.h"
#include "records/cmp_p.h"
#include "records/globals.h"

namespace ann_test {

using namespace sample;

class ann_fixture : public cat_test::cat_fixture {
 protected:
  ann_kind kept3d[ANN3D_KINDS + 1];
  ann_kind kept_iso[ISO_ANN_KINDS + 1];
  gen_def_rec kept_gen;

  void SetUp() override {
    cat_fixture::SetUp();
    start();
    for (int i = 0; i <= ANN3D_KINDS; i++) kept3d[i] = ann3d_tab[i];
    for (int i = 0; i <= ISO_ANN_KINDS; i++) kept_iso[i] = iso_ann_tab[i];
    kept_gen = gen_def;
    styles();
  }
  // The annotation text styles of the settings in the drawing, with their
  // font in the host's font folder; Standard stays current.
  void styles() {
    std::filesystem::path fonts = dir / "CADHOST" / "fonts";
    std::filesystem::create_directories(fonts);
    std::ofstream(fonts / "txt.shx") << "font";
    host_fs_map_drive('C', (dir / "CADHOST").string());
    zt_strcpy_s(cad_def.host_dir, ZT_HOST_DIR_CAP, ZT_T("C:\\"));
    for (const zt_char* n : {(const zt_char*)ann3d_set.ts, (const zt_char*)iso_def.ann_ts}) {
      ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-STYLE"), RTSTR, n, RTSTR, ZT_T("txt"), RTREAL, 0.0, RTREAL, 1.0, RTREAL,
                             0.0, RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTNONE),
                RTNORM)
          << journal_text();
    }
    zt_char old[100];
    ASSERT_EQ(set_sysvar_str(ZT_T("TEXTSTYLE"), ZT_T("Standard"), old, 100), RTNORM);
    host_journal_clear();
  }
  void TearDown() override {
    for (int i = 0; i <= ANN3D_KINDS; i++) ann3d_tab[i] = kept3d[i];
    for (int i = 0; i <= ISO_ANN_KINDS; i++) iso_ann_tab[i] = kept_iso[i];
    gen_def = kept_gen;
    cat_fixture::TearDown();
  }

  static zstr z(const std::string& s) { return zs(s); }
  static void put(ads_point p, double x, double y, double zz) {
    p[0] = x;
    p[1] = y;
    p[2] = zz;
  }
  // Makes an entity from a list and gives its name.
  static void make(struct resbuf* rb, ads_name e) {
    ASSERT_NE(rb, nullptr);
    int rc = acdbEntMakeX(rb, e);
    acutRelRb(rb);
    ASSERT_EQ(rc, RTNORM);
  }
  static void line(const char* layer, double x1, double y1, double x2, double y2, ads_name e) {
    ads_point a = {x1, y1, 0}, b = {x2, y2, 0};
    zstr ly = zs(layer);
    make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ly.c_str(), 10, a, 11, b, 0), e);
  }
  using item = xd_item;
  using group = xd_group;
  // Replaces the entity's "3R-EZ" data by the groups.
  static void xdata(const ads_name e, const std::vector<group>& groups) { xd_put_groups(e, groups); }
  // The groups and items of the entity's "3R-EZ" data as text lines
  // "GROUP code value".
  static std::vector<std::string> xdata_lines(const ads_name e) {
    std::vector<std::string> out;
    struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
    struct resbuf* d = acdbEntGetX(e, apps);
    acutRelRb(apps);
    bool in = false;
    for (struct resbuf* r = d; r; r = r->rbnext) {
      if (r->restype == 1001) in = true;
      if (!in) continue;
      if (r->restype == 1002) continue;
      if (r->restype == 1001) continue;
      char buf[200];
      if (r->restype == 1000 || r->restype == 1005) {
        out.push_back(std::to_string(r->restype) + " " + u8(r->resval.rstring));
      } else if (r->restype >= 1010 && r->restype <= 1013) {
        std::snprintf(buf, sizeof buf, "%d %g,%g,%g", r->restype, r->resval.rpoint[0], r->resval.rpoint[1],
                      r->resval.rpoint[2]);
        out.push_back(buf);
      } else if (r->restype == 1040) {
        std::snprintf(buf, sizeof buf, "%d %g", r->restype, r->resval.rreal);
        out.push_back(buf);
      } else {
        out.push_back(std::to_string(r->restype));
      }
    }
    acutRelRb(d);
    return out;
  }
  // The last n of them.
  static std::vector<std::string> last_of(const char* type, int code, size_t n) {
    std::vector<std::string> v = ents_of(type, code);
    if (v.size() > n) v.erase(v.begin(), v.end() - (long)n);
    return v;
  }
  static std::string text_of(const zt_char* s) { return u8(s); }
  static std::string handle_of(const ads_name e) { return host_db_handle(e); }
  // Entities of a type, in drawing order, as their data lists' values of a
  // group code (texts, or points as "x,y,z").
  static std::vector<std::string> ents_of(const char* type, int code) {
    std::vector<std::string> v;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return v;
    do {
      struct resbuf* d = acdbEntGet(e);
      std::string t, val;
      for (struct resbuf* r = d; r; r = r->rbnext) {
        if (r->restype == 0) t = u8(r->resval.rstring);
        if (r->restype == code) {
          char buf[120];
          if (code >= 10 && code < 40) {
            std::snprintf(buf, sizeof buf, "%g,%g,%g", r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]);
            val = buf;
          } else if (code >= 40 && code < 60) {
            std::snprintf(buf, sizeof buf, "%g", r->resval.rreal);
            val = buf;
          } else if (code >= 60 && code < 80) {
            val = std::to_string(r->resval.rint);
          } else {
            val = u8(r->resval.rstring);
          }
        }
      }
      acutRelRb(d);
      if (t == type) v.push_back(val);
    } while (acdbEntNext(e, e) == RTNORM);
    return v;
  }
};

}  // namespace ann_test
