// Set-up of the tests of picks, snaps and the insertion dialogs: the sample
// project after a full start-up in AREA100 (catalogue, loaded pipe class
// B1A, the drawing set up), every message given the text "M<n>", and
// helpers that make fixture objects: component inserts carrying the groups
// LCC and D1, D2 ... of "3R-EZ" as the block builder leaves them, blocks
// holding primitives, auxiliary entities with an owner handle H, objects of
// the LUV module and an attached drawing made in place.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/list.h"
#include "cadkit/ent.h"
#include "xdata_groups.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/line_list.h"
#include "entry/sample_fixture.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/code_str.h"
#include "records/line_ap.h"

namespace pick_test {

using namespace sample;
typedef std::array<double, 3> p3;

class pick_fixture : public sample_test {
 protected:
  // The drawing the set-up opens; a test class may name another one of the
  // sample in its constructor.
  std::string start_dwg = AREA100;
  void SetUp() override {
    sample_test::SetUp();
    open(start_dwg);
    zt_ini();
    ASSERT_NE(rec(), nullptr);
    ASSERT_EQ(rec()->zt_ok, 1) << host_transcript();
    messages_in_memory();
    host_journal_clear();
    host_transcript_clear();
  }

  static void make(struct resbuf* rb, ads_name e) {
    ASSERT_NE(rb, nullptr);
    int rc = acdbEntMakeX(rb, e);
    acutRelRb(rb);
    ASSERT_EQ(rc, RTNORM) << host_transcript();
  }
  static std::string handle_of(const ads_name e) { return host_db_handle(e); }
  // A block definition holding one line on layer "0" (nothing when the block
  // exists); xref_path makes it an attached drawing's block.
  static void block(const std::string& name, const std::string& xref_path = "",
                    const std::vector<std::string>& inner = {}) {
    zstr n = zs(name);
    struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), n.c_str(), 0);
    if (rec) {
      acutRelRb(rec);
      return;
    }
    const ads_point o = {0, 0, 0}, a = {0, 0, 0}, b = {10, 0, 0};
    zstr path = zs(xref_path);
    struct resbuf* bl = xref_path.empty()
                            ? acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, n.c_str(), 8, ZT_T("0"), 10, o, 70, 0, 0)
                            : acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, n.c_str(), 8, ZT_T("0"), 10, o, 70, 4, 1,
                                            path.c_str(), 0);
    EXPECT_EQ(acdbEntMake(bl), RTNORM) << host_transcript();
    acutRelRb(bl);
    if (inner.empty()) {
      struct resbuf* l = acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("0"), 10, a, 11, b, 0);
      EXPECT_EQ(acdbEntMake(l), RTNORM);
      acutRelRb(l);
    }
    for (const std::string& in : inner) {
      // "INSERT layer block" entries, made inside the definition.
      size_t s1 = in.find(' ');
      zstr ly = zs(in.substr(0, s1)), bn = zs(in.substr(s1 + 1));
      struct resbuf* i = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ly.c_str(), 2, bn.c_str(), 10, o, 0);
      EXPECT_EQ(acdbEntMake(i), RTNORM) << host_transcript();
      acutRelRb(i);
    }
    struct resbuf* e = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
    EXPECT_EQ(acdbEntMake(e), RTNORM) << host_transcript();
    acutRelRb(e);
  }
  static void insert(const std::string& layer, const std::string& blk, const p3& at, ads_name e) {
    block(blk);
    const ads_point p = {at[0], at[1], at[2]};
    zstr ly = zs(layer), b = zs(blk);
    make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ly.c_str(), 2, b.c_str(), 10, p, 0), e);
  }
  static void line(const std::string& layer, const p3& a, const p3& b, ads_name e) {
    const ads_point p = {a[0], a[1], a[2]}, q = {b[0], b[1], b[2]};
    zstr ly = zs(layer);
    make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ly.c_str(), 10, p, 11, q, 0), e);
  }

  using item = xd_item;
  using group = xd_group;
  // Replaces the entity's data of the application (registered first; the
  // system's own when app is null) by the groups.
  static void xdata(const ads_name e, const std::vector<group>& groups, const zt_char* app = nullptr) {
    acdbRegApp(app ? app : app_zt);
    xd_put_groups(e, groups, app);
  }
  // The component code string of a code on a line, and a connection code.
  static std::string lcc(const std::string& cod, const std::string& line = "10-W-001", const std::string& pcla = "B1A",
                         const std::string& coda = "") {
    cmp_p r{};
    cmp_init(&r);
    zt_strcpy_s(r.line, 40, zs(line).c_str());
    zt_strcpy_s(r.cod, 8, zs(cod).c_str());
    zt_strcpy_s(r.pcla, 12, zs(pcla).c_str());
    zt_strcpy_s(r.coda, 21, zs(coda).c_str());
    zt_char out[LCC_CMP_LEN + 1];
    EXPECT_EQ(lcc_pack(out, LCC_CMP_LEN + 1, &r), RTNORM);
    return u8(out);
  }
  static std::string dn(const std::string& diam, const std::string& end, const std::string& pcla) {
    zt_char out[DN_LEN + 1];
    EXPECT_EQ(dn_pack(zs(diam).c_str(), zs(end).c_str(), zs(pcla).c_str(), ZT_T(""), ZT_T(""), 0, out, DN_LEN + 1),
              RTNORM);
    return u8(out);
  }
  // A connection: its code string, point, face point (when face), gap.
  struct conn {
    std::string code;
    p3 pt;
    bool face = false;
    p3 fp = {0, 0, 0};
    double gap = -1;  // below 0: no gap item
  };
  // A component insert of the code with its connections, on the layer.
  void component(const std::string& layer, const std::string& cod, const p3& at, const std::vector<conn>& conns,
                 ads_name e, const std::string& blk = "CMP", const std::string& pcla = "B1A") {
    insert(layer, blk, at, e);
    std::vector<group> gs = {{"LCC", {{1000, lcc(cod, "10-W-001", pcla), {}}}}};
    for (size_t i = 0; i < conns.size(); i++) {
      group g{"D" + std::to_string(i + 1), {{1000, conns[i].code, {}}, {1011, "", conns[i].pt}}};
      if (conns[i].face) g.items.push_back({1011, "", conns[i].fp});
      if (conns[i].gap >= 0) g.items.push_back({1040, "", {conns[i].gap, 0, 0}});
      gs.push_back(g);
    }
    xdata(e, gs);
  }
  // The handle of the first entity of a block definition, for nested picks.
  static std::string first_in(const std::string& name) {
    ads_name e = {0, 0};
    block_first_ent(zs(name).c_str(), e);
    return handle_of(e);
  }
  // The class column of a connection group (D1 ..) of a component, trailing
  // blanks cut ("?" when it has no such group).
  static std::string column(const ads_name e, const char* grp) {
    zt_char t[101], d[21], en[11], c[41], l[5], n[11];
    double num;
    if (xdata_get(e, app_zt, zs(grp).c_str(), 1000, t, 101) != RTNORM) return "?";
    dn_unpack(d, 21, en, 11, c, 41, l, 5, n, 11, &num, t);
    std::string r = u8(c);
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
  }
  // The last text of the group code in the entity's data ("" when none).
  static std::string grp_text(const ads_name e, int code) {
    struct resbuf* d = acdbEntGet(e);
    std::string v;
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == code && r->resval.rstring) v = u8(r->resval.rstring);
    acutRelRb(d);
    return v;
  }
  // The live main entities of the drawing on the layer.
  static int count_on(const std::string& layer) {
    int n = 0;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return 0;
    do n += grp_text(e, 8) == layer;
    while (acdbEntNext(e, e) == RTNORM);
    return n;
  }
  // Every entity on the layer erased with the host's "_ERASE".
  static void erase_layer(const std::string& layer) {
    zstr ly = zs(layer);
    struct resbuf* f = acutBuildList(8, ly.c_str(), 0);
    ads_name ss;
    ASSERT_EQ(acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss), RTNORM);
    acutRelRb(f);
    ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, ss, RTSTR, ZT_T(""), RTNONE), RTNORM);
    acedSSFree(ss);
  }
  // The reals (1040 items) of a group of the system's data, in order.
  static std::vector<double> group_reals(const ads_name e, const char* grp) {
    std::vector<double> out;
    struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
    struct resbuf* d = acdbEntGetX(e, apps);
    acutRelRb(apps);
    for (int k = 1;; k++) {
      struct resbuf* r = xdata_find_item_n(d, zs(grp).c_str(), 1040, k);
      if (!r) break;
      out.push_back(r->resval.rreal);
    }
    acutRelRb(d);
    return out;
  }
  // The connection points D1 .. D<n> of a component insert's data (WCS).
  static std::vector<p3> conn_points(const std::string& h) {
    ads_name e;
    if (acdbHandEnt(zs(h).c_str(), e) != RTNORM) return {};
    return xd_conn_points(e);
  }
  // Gives the line defined on the route layer the gasket thickness and the
  // butt-weld gap (the code of its LINE insert) and rebuilds the drawing's
  // line list from it.
  static void line_gaps_set(const std::string& layer, double gas_fl, double gap_bw) {
    zstr ly = zs(layer);
    struct resbuf* f = acutBuildList(RTDXF0, ZT_T("INSERT"), 2, ZT_T("LINE"), 8, ly.c_str(), 0);
    ads_name ss, e;
    ASSERT_EQ(acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss), RTNORM);
    acutRelRb(f);
    ASSERT_EQ(acedSSName(ss, 0, e), RTNORM);
    acedSSFree(ss);
    zt_char code[LCC_LINE_LEN + 1];
    ASSERT_EQ(xdata_get(e, app_zt, ZT_T("LCC"), 1000, code, LCC_LINE_LEN + 1), RTNORM);
    line_ap_rec l{};
    lcc_line_unpack(code, &l);
    l.gas_fl = gas_fl;
    l.gap_bw = gap_bw;
    ASSERT_EQ(lcc_line_pack(code, LCC_LINE_LEN + 1, &l), RTNORM);
    list_cell* spec = build_list(1001, app_zt, 0);
    spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, code, 0), spec);
    ASSERT_EQ(xdata_put(e, spec), RTNORM);
    list_free(spec);
    ASSERT_EQ(line_list_refresh(), RTNORM);
  }
  // The journal lines of the message boxes shown, as "box{title|text}".
  static std::vector<std::string> boxes() {
    std::vector<std::string> out;
    std::string cur, title;
    for (const std::string& l : host_journal_of("dialog")) {
      size_t sp = l.find(' ');
      if (sp == std::string::npos) continue;
      std::string name = l.substr(0, sp), rest = l.substr(sp + 1);
      if (rest == "open" || rest.rfind("open at ", 0) == 0) {
        cur = name;
        title.clear();
      } else if (name == cur && rest.rfind("set title=", 0) == 0) {
        title = rest.substr(10);
      } else if (name == cur && rest.rfind("set t1=", 0) == 0) {
        out.push_back(name + "{" + title + "|" + rest.substr(7) + "}");
      }
    }
    return out;
  }
};

}  // namespace pick_test
