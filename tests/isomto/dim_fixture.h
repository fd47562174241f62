// Set-up of the dimension tests: the sample's isometric sheet drawing
// (ISOE\J24001, kind 2) emptied, with the dimension text style, and helpers
// that draw small sheets of component entities carrying the sheet data
// (LCC with the model point, D1, D2 ... with model and sheet points) and
// read back what the dimensions drew: the ISOD blocks with their texts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/imperial.h"
#include "cadkit/files.h"
#include "catalogue/cat_lookup.h"
#include "isomto/dim_draw.h"
#include "isomto/dim_sheet.h"
#include "isomto/dim_set.h"
#include "mto_fixture.h"
#include "records/ldwg.h"

namespace dim_test {

using namespace mto_test;

class dim_fixture : public mto_fixture {
 protected:
  // An insert command sent with its scales and rotation, the scales'
  // keyword in either of the host's forms ("_XYZ", "_X").
  static bool insert_seen(const std::string& head, const std::string& tail) {
    return journal_has("cmd", head + " _XYZ " + tail) || journal_has("cmd", head + " _X " + tail);
  }
  void SetUp() override {
    mto_fixture::SetUp();
    // The ISOD count is kept between calls within a drawing; each test
    // starts a fresh one (a Windows build runs all the program's tests in
    // one process).
    dim_isod_reset();
    if (HasFatalFailure()) return;
    ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-STYLE"), RTSTR, iso_def.dim_ts, RTSTR, ZT_T("txt"), RTREAL, 0.0, RTREAL,
                           1.0, RTREAL, 0.0, RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTNONE),
              RTNORM);
    zt_char old[100];
    ASSERT_EQ(set_sysvar_str(ZT_T("TEXTSTYLE"), ZT_T("Standard"), old, 100), RTNORM);
    clear_sheet();
    host_journal_clear();
    host_transcript_clear();
  }
  // Every answer given was taken.
  static void used_all() { EXPECT_EQ(host_answers_left(), 0) << journal_text(); }
  // Erases every entity of the drawing.
  static void clear_sheet() {
    ads_name e;
    while (acdbEntNext(nullptr, e) == RTNORM) acdbEntDel(e);
  }
  // A connection of a sheet entity: code, model point, sheet point, gap.
  struct sconn {
    std::string code;
    p3 model, sheet;
    double gap = -1;
  };
  // A component entity of the sheet on layer ISO: a line for a pipe (from
  // its first to its second sheet point), else an insert at the sheet point.
  void sheet_cmp(const std::string& cod, const p3& at, const p3& model, const std::vector<sconn>& conns, ads_name e,
                 const std::string& pcla = "B1A", const std::vector<group>& more = {}) {
    if (cod == "PIP")
      line("ISO", conns[0].sheet, conns[1].sheet, e);
    else
      insert("ISO", "CMP", at, e);
    std::vector<group> gs = {{"LCC", {{1000, lcc(cod, "10-W-001", pcla), {}}, {1010, "", model}}}};
    for (size_t i = 0; i < conns.size(); i++) {
      group g{"D" + std::to_string(i + 1),
              {{1000, conns[i].code, {}}, {1010, "", conns[i].model}, {1011, "", conns[i].sheet}}};
      // Components with face pairs carry second points: the centre's.
      if (has_face(cod)) {
        g.items.push_back({1010, "", model});
        g.items.push_back({1011, "", at});
      }
      if (conns[i].gap >= 0) g.items.push_back({1040, "", {conns[i].gap, 0, 0}});
      gs.push_back(g);
    }
    for (const group& g : more) gs.push_back(g);
    xdata(e, gs);
  }
  static bool has_face(const std::string& cod) {
    cmp_p r{};
    cmp_init(&r);
    zt_strcpy_s(r.cod, 8, zs(cod).c_str());
    return cod_lookup(&r) == RTNORM && r.face == 1;
  }
  std::string bw(const std::string& pcla = "B1A") { return dn("150", "BW", pcla); }
  std::string rf(const std::string& pcla = "B1A") { return dn("150", "RF", pcla); }
  // The ISOD blocks of the drawing: name, layer and the texts inside.
  struct isod {
    std::string name, layer;
    std::vector<std::string> texts;
    int lines = 0, inserts = 0;
  };
  static std::vector<isod> isods() {
    std::vector<isod> out;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return out;
    do {
      if (grp_text(e, 0) != "INSERT") continue;
      std::string name = grp_text(e, 2);
      if (name.rfind("ISOD", 0) != 0) continue;
      isod d{name, grp_text(e, 8), {}, 0, 0};
      struct resbuf* b = acdbTblSearch(ZT_T("BLOCK"), zs(name).c_str(), 0);
      ads_name sub = {0, 0};
      for (struct resbuf* r = b; r; r = r->rbnext)
        if (r->restype == -2) {
          sub[0] = r->resval.rlname[0];
          sub[1] = r->resval.rlname[1];
        }
      if (b) acutRelRb(b);
      for (bool more = sub[0] || sub[1]; more; more = acdbEntNext(sub, sub) == RTNORM) {
        std::string kind = grp_text(sub, 0);
        if (kind == "TEXT") d.texts.push_back(grp_text(sub, 1));
        if (kind == "LINE") d.lines++;
        if (kind == "INSERT") d.inserts++;
      }
      out.push_back(d);
    } while (acdbEntNext(e, e) == RTNORM);
    return out;
  }
  // Every text of the ISOD blocks, in drawing order.
  static std::vector<std::string> dim_texts() {
    std::vector<std::string> v;
    for (const isod& d : isods())
      for (const std::string& t : d.texts) v.push_back(t);
    return v;
  }
  // Dimensions the whole sheet; RTNORM expected.
  int dims(short spool = 0) {
    ads_name ss = {0, 0};
    int rc = iso_dim_sheet(2, 0, ss, spool, 0);
    return rc;
  }
};

}  // namespace dim_test
