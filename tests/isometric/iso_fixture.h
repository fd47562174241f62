// Set-up of the sheet tests: the sample project after a full start-up in
// AREA100 (catalogue, pipe class B1A, messages "M<n>"), the sheet settings
// at fixed values, and helpers that make a fixture line of components on
// CLR9 (inserts with LCC and D1, D2 ... as the block builder leaves them),
// symbol drawings in the sample's symbol folder (a block whose first
// entity carries D1, D2 ... with 1010 points, written out with "_WBLOCK"),
// and the line's tables, connection list, route and pipe lengths as the
// extraction builds them. A sheet is then drawn with iso_dwg.
#pragma once

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "cadkit/ss_tab.h"
#include "cadkit/ucs.h"
#include "catalogue/connect.h"
#include "catalogue/row_put.h"
#include "host/cmd.h"
#include "host/ss.h"
#include "isometric/iso_sheet.h"
#include "routing/pick_fixture.h"

namespace iso_test {

using namespace pick_test;

class iso_fixture : public pick_fixture {
 protected:
  void SetUp() override {
    pick_fixture::SetUp();
    if (HasFatalFailure()) return;
    iso_def.frm_mi = 10;
    iso_def.frm_ma = 20;
    iso_def.frm_ma_n = 1;
    iso_def.frm_m3 = 1e9;
    iso_def.frm_m3_n = 3;
    iso_def.frm_of = 5;
    iso_def.frm_ct = 0;
    iso_def.gap = 3;
    iso_def.helb = 1.5;
    iso_def.ext433 = 0;
    zt_strcpy_s(iso_def.mto_no, 33, ZT_T("ISO_MTO_NO"));
    zt_strcpy_s(iso_def.mtonoe, 33, ZT_T("ISO_NOE"));
    gen_def.to_dim = 0.5;
  }
  void TearDown() override {
    free_all();
    iso_dwg_release();
    pick_fixture::TearDown();
  }
  void free_all() {
    for (dbf** t : {&tcmp, &lpt, &tcnpt, &tcnpt_pipe, &xref, &spools}) *t = dbf_free(*t);
    list = list_free(list);
    tree = list_free(tree);
    lens = list_free(lens);
    cont = iso_cont_free(cont);
    if (ss[0] || ss[1]) acedSSFree(ss);
    ss[0] = ss[1] = 0;
  }

  // ---- Fixture objects ----
  struct c3 {
    std::string end;
    p3 pt;
    p3 fp = {0, 0, 0};
    bool face = false;
    double gap = -1;
  };
  // A component of line 10-W-001 on the layer, its insert at the first
  // point turned by rot degrees about Z; returns its handle.
  std::string part(const std::string& cod, const std::vector<c3>& conns, double rot = 0, const std::string& layer = "CLR9",
                   const std::vector<group>& extra = {}, double xscale = 1, const std::string& blk = "CMP") {
    block(blk);
    const ads_point p = {conns[0].pt[0], conns[0].pt[1], conns[0].pt[2]};
    zstr ly = zs(layer), b = zs(blk);
    ads_name e;
    make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ly.c_str(), 2, b.c_str(), 10, p, 41, xscale, 50, rot * M_PI / 180.0, 0),
         e);
    std::vector<group> gs = {{"LCC", {{1000, lcc(cod), {}}}}};
    for (size_t i = 0; i < conns.size(); i++) {
      group g{"D" + std::to_string(i + 1), {{1000, dn("150", conns[i].end, "B1A"), {}}, {1011, "", conns[i].pt}}};
      if (conns[i].face) g.items.push_back({1011, "", conns[i].fp});
      if (conns[i].gap >= 0) g.items.push_back({1040, "", {conns[i].gap, 0, 0}});
      gs.push_back(g);
    }
    for (const group& g : extra) gs.push_back(g);
    xdata(e, gs);
    return handle_of(e);
  }
  // Removes the sample's symbol drawing of the name.
  void remove_symbol(const std::string& name) {
    std::error_code ec;
    std::filesystem::remove(dir / "KALMIRO" / "VORNEX-PIPING" / "ISO" / "ISO_DIN" / (name + ".dxf"), ec);
  }
  // Sets a real of the current row of the component table.
  int row_put_real(dbf* t, const char* field, double v) {
    list_cell* c = build_list(RTREAL, v, 0);
    int rc = dbf_replace(zs(field).c_str(), c, t);
    list_free(c);
    return rc;
  }
  static std::string win_iso(const std::string& name) { return std::string(INST "\\ISO\\ISO_DIN\\") + name; }
  // A symbol drawing: a block of a line whose first entity carries the
  // groups D1 .. (1010 points; with faces a second 1010 each), written to
  // the symbol folder; the block stays in the drawing.
  void symbol(const std::string& name, const std::vector<p3>& pts, const std::vector<p3>& faces = {},
              bool write = true) {
    zstr n = zs(name);
    const ads_point o = {0, 0, 0}, a = {0, 0, 0}, b = {1, 0, 0};
    struct resbuf* bl = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, n.c_str(), 8, ZT_T("0"), 10, o, 70, 0, 0);
    ASSERT_EQ(acdbEntMake(bl), RTNORM);
    acutRelRb(bl);
    std::vector<group> gs;
    for (size_t i = 0; i < pts.size(); i++) {
      group g{"D" + std::to_string(i + 1), {{1010, "", pts[i]}}};
      if (i < faces.size()) g.items.push_back({1010, "", faces[i]});
      gs.push_back(g);
    }
    list_cell* spec = build_list(1001, app_zt, 0);
    for (const group& g : gs) {
      list_cell* items = build_list(1000, zs(g.name).c_str(), 0);
      for (const item& it : g.items) {
        const ads_point q = {it.pt[0], it.pt[1], it.pt[2]};
        items = list_concat(build_list(1010, q, 0), items);
      }
      spec = list_append_sub(items, spec);
    }
    struct resbuf* l = acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("0"), 10, a, 11, b, 0);
    struct resbuf* tail = l;
    while (tail->rbnext) tail = tail->rbnext;
    tail->rbnext = xdata_spec_rb(spec);
    list_free(spec);
    ASSERT_EQ(acdbEntMake(l), RTNORM) << host_transcript();
    acutRelRb(l);
    struct resbuf* e = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
    ASSERT_EQ(acdbEntMake(e), RTNORM);
    acutRelRb(e);
    if (write) {
      // In place of the sample's drawing of that name, if it has one.
      remove_symbol(name);
      ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_WBLOCK"), RTSTR, zs(win_iso(name)).c_str(), RTSTR, n.c_str(), RTNONE), RTNORM)
          << host_transcript();
    }
  }
  // The -3 part of an entity list for a spec (the caller's list takes it).
  static struct resbuf* xdata_spec_rb(const list_cell* spec) {
    struct resbuf* head = acutBuildList(-3, 1001, spec->resval.rstring, 0);
    struct resbuf* t = head;
    while (t->rbnext) t = t->rbnext;
    auto add = [&](struct resbuf* r) {
      t->rbnext = r;
      while (t->rbnext) t = t->rbnext;
    };
    for (const list_cell* g = spec->cdr; g; g = g->cdr) {
      add(acutBuildList(1002, ZT_T("{"), 0));
      for (const list_cell* i = g->car; i; i = i->cdr) {
        if (i->restype == 1000) add(acutBuildList(1000, i->resval.rstring, 0));
        else add(acutBuildList(i->restype, i->resval.rpoint, 0));
      }
      add(acutBuildList(1002, ZT_T("}"), 0));
    }
    return head;
  }
  // The common symbols of the fixture lines.
  void symbols() {
    symbol("FLGFLBW", {{0, 0, 0}, {2, 0, 0}}, {{0.5, 0, 0}, {1.5, 0, 0}});
    symbol("VGAFL", {{0, 0, 0}, {6, 0, 0}}, {{1, 0, 0}, {5, 0, 0}});
    symbol("TEEBW", {{0, 0, 0}, {4, 0, 0}, {2, 2, 0}});
  }

  // ---- The line's tables ----
  // scripts: keep the ISO flags of the catalogue (symbols from the
  // isometric scripts where the script table says so).
  void tables(const char* layers = "CLR9,XLR9", bool scripts = false) {
    free_all();
    tcmp = dbf_new();
    list_cell *codes = nullptr, *req = nullptr;
    ASSERT_EQ(iso_line_fields(&codes, &req), RTNORM);
    zstr ly = zs(layers);
    struct resbuf* filter = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ly.c_str(), 0);
    ASSERT_EQ(ssget_xdata_tab(filter, codes, req, ZT_T("_X"), nullptr, nullptr, 0, tcmp), RTNORM);
    acutRelRb(filter);
    list_free(codes);
    list_free(req);
    tcnpt = dbf_new();
    tcnpt_pipe = dbf_new();
    std::string l1 = layers, l2;
    size_t comma = l1.find(',');
    if (comma != std::string::npos) l2 = l1.substr(comma + 1), l1 = l1.substr(0, comma);
    ASSERT_EQ(zt_cnpt_all(tcnpt, tcnpt_pipe, 1, zs(l1).c_str(), zs(l2).c_str()), RTNORM);
    list = cmp_cnpt_list(tcmp, 1011, 1, 1, 0, 1, tcnpt, 1, 1, 1);
    ASSERT_NE(list, nullptr) << host_transcript();
    // The fixture's symbols come from drawings, not from scripts.
    for (list_cell* r = scripts ? nullptr : tcmp->head; r; r = r->cdr) {
      tcmp->curr = r;
      ASSERT_EQ(row_put_short(tcmp, ZT_T("ISO_1070"), 0), RTNORM);
    }
    lpt = dbf_new();
    dbf_define(lpt, RT3DPOINT, ZT_T("PT"), RTENAME, ZT_T("EN"), RTSTR, ZT_T("D"), 0);
    ASSERT_EQ(build_lpt(list, lpt, 0), RTNORM);
  }
  // The row of a handle, made current.
  void row(const std::string& h) {
    ads_name e;
    ASSERT_EQ(acdbHandEnt(zs(h).c_str(), e), RTNORM);
    for (list_cell* r = tcmp->head; r; r = r->cdr) {
      tcmp->curr = r;
      list_cell* c = dbf_field(ZT_T("-1"), tcmp);
      if (c->resval.rlname[0] == e[0] && c->resval.rlname[1] == e[1]) return;
    }
    FAIL() << "no row " << h;
  }
  void route(const std::string& from = "") {
    ads_name s = {0, 0};
    if (from.empty()) ASSERT_EQ(route_start_cmp(tcmp, s, list, lpt, 0), RTNORM);
    else ASSERT_EQ(acdbHandEnt(zs(from).c_str(), s), RTNORM);
    int fail = 0;
    tree = build_lt_en(tcmp, list, lpt, &fail, 0, 1, s, 0, nullptr);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(fail, 0) << host_transcript();
    lens = iso_pipe_lengths(tcmp, list, &largest);
    ASSERT_NE(lens, nullptr);
  }
  // Draws sheet number n (1 first); RTNORM or RTERROR.
  int sheet(short n, double width = 1e6, double height = 1e6, short spool = 0, short msg = 0) {
    if (!xref) {
      xref = dbf_new();
      iso_xref_define(xref);
      spools = dbf_new();
      iso_spool_define(spools);
      cont = list_new();
      ucs_world();
      ucs_view();
      ucs_save(ZT_T("UCS_ISO_V"));
    }
    if (ss[0] || ss[1]) acedSSFree(ss);
    ss[0] = ss[1] = 0;
    for (int k = 0; k < 3; k++) ext_min[k] = 1e20, ext_max[k] = -1e20;
    const ads_point dir = {0, 0, 1};
    more = 1;
    return iso_dwg(tcmp, list, tree, lens, xref, nullptr, spool, spools, n, ss, dir, ext_min, ext_max, ZT_T("10-W-001"),
                   width, height, msg, &more, cont, 0, nullptr, largest);
  }

  // ---- Reading the sheet ----
  // The sheet entity of a 3D handle on a sheet (the first row; CNT -1 rows
  // too), or {0, 0}.
  void sheet_ent(const std::string& h, ads_name out, int sheet_no = 1) {
    out[0] = out[1] = 0;
    ads_name e;
    acdbHandEnt(zs(h).c_str(), e);
    for (list_cell* r = xref->head; r; r = r->cdr) {
      xref->curr = r;
      list_cell* a = dbf_field(ZT_T("EN_3D"), xref);
      if (a->resval.rlname[0] != e[0] || a->resval.rlname[1] != e[1]) continue;
      if (dbf_field(ZT_T("SHEET"), xref)->resval.rint != sheet_no) continue;
      list_cell* b = dbf_field(ZT_T("EN_ISO"), xref);
      out[0] = b->resval.rlname[0];
      out[1] = b->resval.rlname[1];
      return;
    }
  }
  // The groups of the entity's data: "NAME(codes...)" joined by blanks.
  static std::string groups(const ads_name e) {
    struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
    struct resbuf* d = acdbEntGetX(e, apps);
    acutRelRb(apps);
    std::string out;
    bool open = false, named = false;
    for (struct resbuf* r = d; r; r = r->rbnext) {
      if (r->restype == 1002) {
        open = r->resval.rstring && r->resval.rstring[0] == ZT_T('{');
        named = false;
        if (!open) out += ")";
        continue;
      }
      if (!open) continue;
      if (!named) {
        out += (out.empty() ? "" : " ") + u8(r->resval.rstring) + "(";
        named = true;
        continue;
      }
      out += (out.back() == '(' ? "" : ",") + std::to_string(r->restype);
    }
    acutRelRb(d);
    return out;
  }
  static p3 pt_of(const ads_name e, const std::string& grp, int code = 1011, int n = 1) {
    ads_point p = {0, 0, 0};
    xdata_get_pt_n(e, app_zt, zs(grp).c_str(), code, p, n);
    return {p[0], p[1], p[2]};
  }
  static std::string layer_of(const ads_name e) { return grp_text(e, 8); }
  // The number of entities of a block definition (-1 without the block).
  static int block_count(const std::string& name) {
    struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), zs(name).c_str(), 0);
    if (!rec) return -1;
    ads_name e = {0, 0};
    for (struct resbuf* r = rec; r; r = r->rbnext)
      if (r->restype == -2) e[0] = r->resval.rlname[0], e[1] = r->resval.rlname[1];
    acutRelRb(rec);
    int n = 0;
    while (e[0] || e[1]) {
      n++;
      ads_name next;
      if (acdbEntNext(e, next) != RTNORM) break;
      e[0] = next[0], e[1] = next[1];
    }
    return n;
  }
  static int short_item(const ads_name e, const std::string& grp) {
    list_cell v = {};
    if (xdata_get_val(e, app_zt, zs(grp).c_str(), 1070, &v) != RTNORM) return -999;
    return v.resval.rint;
  }
  static double dist(const p3& a, const p3& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
  }

  dbf* tcmp = nullptr;
  dbf* lpt = nullptr;
  dbf* tcnpt = nullptr;
  dbf* tcnpt_pipe = nullptr;
  dbf* xref = nullptr;
  dbf* spools = nullptr;
  list_cell* list = nullptr;
  list_cell* tree = nullptr;
  list_cell* lens = nullptr;
  list_cell* cont = nullptr;
  double largest = 0;
  ads_name ss = {0, 0};
  ads_point ext_min = {0, 0, 0}, ext_max = {0, 0, 0};
  short more = 1;
};

}  // namespace iso_test
