// Set-up of the isometric annotation tests: the sheet ISOE\J24001 of the
// sample emptied, every annotation switch off, every kind a text without
// leader at the offsets (0, 0), and helpers that make sheet entities with
// their connection groups and read back what the annotation drew.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "cadkit/att.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "host/ss.h"
#include "isomto/iso_ann.h"
#include "isomto/mto_sheet.h"
#include "mto_fixture.h"

namespace ann_test {

using namespace mto_test;

class ann_fixture : public mto_fixture {
 protected:
  iso_ann_kind kept_tab[ISO_ANN_KINDS + 1];
  ads_name ss = {0, 0};
  void SetUp() override {
    mto_fixture::SetUp();
    if (HasFatalFailure()) return;
    for (int k = 0; k <= ISO_ANN_KINDS; k++) kept_tab[k] = iso_ann_tab[k];
    ads_name e;
    while (acdbEntNext(nullptr, e) == RTNORM) acdbEntDel(e);
    zt_strcpy_s(iso_def.ann_ly, 33, ZT_T("ISO_ANN"));
    zt_strcpy_s(iso_def.ann_ll, 33, ZT_T("ANN_LEADER"));
    zt_strcpy_s(iso_def.ann_ts, 35, iso_def.set[0].mto_ts);
    iso_def.ann_th = 2.5;
    iso_def.ann_tw = 1;
    iso_def.ann_ti = 5;
    iso_def.ann_coord_row = 1;
    iso_def.gap = 3;
    gen_def.to_dim = 0.5;
    gen_def.fl_spool = 1;
    gen_def.fl_joint = 1;
    gen_def.dim_mm_inc = 0;
    for (int k = 1; k <= ISO_ANN_KINDS; k++) {
      ann_kind& a = iso_ann_tab[k];
      a.text[0] = 0;
      a.pos = 1;
      a.leader = a.ucs = a.elev = a.apos = 0;
      a.dx = a.dy = 0;
      a.num[0] = a.num[1] = a.num[2] = 0;
    }
  }
  void TearDown() override {
    if (ss[0] || ss[1]) acedSSFree(ss);
    for (int k = 0; k <= ISO_ANN_KINDS; k++) iso_ann_tab[k] = kept_tab[k];
    mto_fixture::TearDown();
  }
  // The switch of a kind (slot 0 create, 1 coordinates, 2 elevations).
  static void on(int kind, int slot = 0) { iso_ann_tab[kind].num[slot] = 1; }

  // A component code string: code, line, spool and nozzle name (CODA).
  static std::string code(const std::string& cod, const std::string& line, const std::string& spool = "",
                          const std::string& coda = "") {
    cmp_p r{};
    cmp_init(&r);
    zt_strcpy_s(r.line, 40, zs(line).c_str());
    zt_strcpy_s(r.cod, 8, zs(cod).c_str());
    zt_strcpy_s(r.pcla, 12, ZT_T("B1A"));
    zt_strcpy_s(r.spool, 5, zs(spool).c_str());
    zt_strcpy_s(r.coda, 21, zs(coda).c_str());
    zt_char out[LCC_CMP_LEN + 1];
    EXPECT_EQ(lcc_pack(out, LCC_CMP_LEN + 1, &r), RTNORM);
    return u8(out);
  }
  // One connection of a sheet entity: its sheet point, model point, class
  // field and joint (letter and number), gap (below 0: none).
  struct cp {
    p3 iso;
    p3 model = {0, 0, 0};
    std::string cls = "0B1A";
    std::string jl = "", jn = "";
    double gap = -1;
    bool face = false;  // with the face point (sheet and model)
    p3 fiso = {0, 0, 0}, fmodel = {0, 0, 0};
  };
  // A sheet entity: a line from its insertion point (first connection, or
  // at) carrying LCC (with its model point m3) and D1, D2 ...
  struct ent_def {
    std::string layer, cod, line;
    std::vector<cp> cps;
    p3 at = {0, 0, 0};
    p3 m3 = {0, 0, 0};
    std::string spool = "", coda = "";
    int iso_n = -1;
  };
  std::string ent(const ent_def& d) {
    p3 a = d.cps.empty() ? d.at : d.cps[0].iso;
    p3 b = d.cps.size() > 1 ? d.cps[1].iso : p3{a[0] + 1, a[1], a[2]};
    if (d.at != p3{0, 0, 0}) a = d.at;
    ads_name e;
    line(d.layer, a, b, e);
    std::vector<group> gs = {{"LCC", {{1000, code(d.cod, d.line, d.spool, d.coda), {}}, {1010, "", d.m3}}}};
    for (size_t i = 0; i < d.cps.size(); i++) {
      const cp& c = d.cps[i];
      zt_char out[DN_LEN + 1];
      EXPECT_EQ(dn_pack(ZT_T("150"), ZT_T("BW"), zs(c.cls).c_str(), zs(c.jl).c_str(), zs(c.jn).c_str(), 0, out,
                        DN_LEN + 1),
                RTNORM);
      group g{"D" + std::to_string(i + 1), {{1000, u8(out), {}}, {1010, "", c.model}, {1011, "", c.iso}}};
      if (c.gap >= 0) g.items.push_back({1040, "", {c.gap, 0, 0}});
      if (c.face) g.items.insert(g.items.end(), {{1010, "", c.fmodel}, {1011, "", c.fiso}});
      gs.push_back(g);
    }
    if (d.iso_n >= 0) gs.push_back({"ISO_N", {{1070, "", {(double)d.iso_n, 0, 0}}}});
    xdata(e, gs);
    return handle_of(e);
  }
  // A pipe of the sheet's own line between two points.
  std::string pipe(const p3& a, const p3& b, const std::string& line = "24001-CW-150-B1A",
                   const std::string& spool = "") {
    return ent({"ISO", "PIP", line, {{a}, {b}}, {0, 0, 0}, {0, 0, 0}, spool});
  }

  // What the annotation drew on its text layer: the text (or the block's
  // ANNO), the kind's code and the annotated point of its link (empty when
  // not linked), its handle and the leader it names.
  struct seen {
    std::string type, text, code, at, handle, ref;
  };
  static std::string fmt(const ads_point p) {
    char b[80];
    std::snprintf(b, 80, "%g,%g,%g", p[0], p[1], p[2]);
    return b;
  }
  static std::vector<seen> drawn(const char* layer = "ISO_ANN") {
    std::vector<seen> v;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return v;
    do {
      if (grp_text(e, 8) != layer) continue;
      seen s;
      s.type = grp_text(e, 0);
      s.handle = handle_of(e);
      if (s.type == "TEXT") s.text = grp_text(e, 1);
      zt_char t[200];
      if (s.type == "INSERT" && att_get(e, ZT_T("ANNO"), t, 200, 0) == RTNORM) s.text = u8(t);
      if (xdata_get_n(e, app_zt, ZT_T("ANN_CODE"), 1000, t, 200, 1) == RTNORM) s.code = u8(t);
      ads_point p;
      if (xdata_get_pt(e, app_zt, ZT_T("ANN_CODE"), 1011, p) == RTNORM) s.at = fmt(p);
      if (xdata_get(e, app_zt, ZT_T("REF_HNDL"), 1005, t, 200) == RTNORM) s.ref = u8(t);
      v.push_back(s);
    } while (acdbEntNext(e, e) == RTNORM);
    return v;
  }
  // "code text @point" of every linked annotation drawn.
  static std::vector<std::string> linked() {
    std::vector<std::string> v;
    for (const seen& s : drawn()) v.push_back(s.code + " " + s.text + " @" + s.at);
    return v;
  }
  // The whole sheet annotated as the extraction does (into ss).
  int run_sheet(short show = 0) { return iso_ann_gen(2, 1, ss, show); }
};

}  // namespace ann_test
