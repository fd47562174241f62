// The fixture of the symbolic engine's tests: the plan drawing PL110 with
// its UCS "PL_PROJ" at the world, a view record V1 of a box 1000 x 1000 x
// 1000 at the origin taking every family of new objects, the application
// list and the calls of the entries that are not built yet.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/rb.h"
#include "cadkit/ucs.h"
#include "catalogue/cmp_rec.h"
#include "plan_fixture.h"
#include "plans/prof.h"
#include "plans/sym.h"
#include "records/cmd_entry.h"
#include "records/cmp_p.h"

namespace sym_test_ns {

using namespace plan_test;
using ent_list = std::vector<std::array<intptr_t, 2>>;

class sym_fixture : public plan_fixture {
 protected:
  view_rec v{};
  struct resbuf* apps = nullptr;
  static inline std::vector<std::string> entries;
  static int hook(const zt_char* name, const zt_char*, void* const*) {
    entries.push_back(u8(name));
    return 0;
  }
  void SetUp() override {
    plan_fixture::SetUp();
    zt_strcpy_s(v.view, VIEW_TXT_CAP, ZT_T("V1"));
    for (int i = 0; i < 3; i++) v.scale[i] = 1000;
    v.pip_tog = v.equ_tog = v.luv_tog = 1;
    v.new_tog = 1;
    v.pip_d1 = 100;
    v.pip_d2 = 80;
    for (auto [f, n] : {std::pair{v.layer_pip1[0], "V1PL_P1"}, {v.layer_pip2[0], "V1PL_P2"},
                        {v.layer_equ[0], "V1PL_E"}, {v.layer_luv[0], "V1PL_S"}, {v.axis_layer, "V1PL_P1X"}})
      zt_strcpy_s(f, VIEW_TXT_CAP, zs(n).c_str());
    apps = acutBuildList(RTSTR, app_zt, RTSTR, app_luv, 0);
    acdbRegApp(app_luv);
    ASSERT_EQ(void_block_def(), RTNORM);
    ASSERT_EQ(ucs_world(), RTNORM);
    ASSERT_EQ(ucs_save(ZT_T("PL_PROJ")), RTNORM);
    entries.clear();
    cmd_entry_hook_set(hook);
    host_journal_clear();
    host_transcript_clear();
  }
  void TearDown() override {
    cmd_entry_hook_set(nullptr);
    acutRelRb(apps);
    plan_fixture::TearDown();
  }
  // The entities of the attached drawing's block, in chain order.
  static ent_list ents_of(const std::string& xref) {
    ent_list out;
    ads_name e;
    zstr n = zs(xref);
    if (block_first_ent(n.c_str(), e) != RTNORM) return out;
    prof_walk* w = prof_walk_new(e);
    while (prof_walk_next(w, e) == RTNORM) out.push_back({e[0], e[1]});
    prof_walk_free(w);
    return out;
  }
  // A catalogue row of a code made for a test (order, class, script).
  static void code_row(const char* cod, const char* ord, const char* cls = "VALVE ", const char* pdl = "VAL") {
    ASSERT_EQ(dbft_append_blank(tcod), RTNORM);
    for (auto [f, val] : {std::pair{"COD", cod}, {"GRA", "1"}, {"ORD", ord}, {"CLS", cls}, {"PDL", pdl},
                          {"DIA_N", "1"}, {"PIC", "1"}})
      ASSERT_EQ(dbft_replace(zs(f).c_str(), zs(val).c_str(), tcod), RTNORM);
  }
  // The entity e of xref x classified into o and c.
  int classify(const ads_name e, const xref_ctx& x, obj_par* o, cmp_p* c, dbft* tequ = nullptr) {
    obj_par_reset(o, &v);
    cmp_init(c);
    o->ename[0] = e[0], o->ename[1] = e[1];
    o->elist = acdbEntGetX(e, apps);
    return sym_classify(&v, &x, apps, o, c, tequ);
  }
  // Entities on a layer of the plan drawing.
  static int on_layer(const std::string& layer) { return (int)select(8, layer).size(); }
  // The handle of the first item 1005 of group H of the entity ("" without).
  std::string h_of(const ads_name e) const {
    struct resbuf* d = acdbEntGetX(e, apps);
    struct resbuf* r = d ? xdata_find_item(d, ZT_T("H"), 1005) : nullptr;
    std::string h = r ? u8(r->resval.rstring) : "";
    acutRelRb(d);
    return h;
  }
  // The group names of the entity's data of the system, in order.
  std::vector<std::string> groups_of(const ads_name e) const {
    struct resbuf* d = acdbEntGetX(e, apps);
    std::vector<std::string> out;
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == 1002 && u8(r->resval.rstring) == "{" && r->rbnext) out.push_back(u8(r->rbnext->resval.rstring));
    acutRelRb(d);
    return out;
  }
};

}  // namespace sym_test_ns
