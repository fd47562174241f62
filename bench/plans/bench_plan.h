// What the plan-extraction benchmarks share: entities made from lists, the
// component code of a code on a line, and view inserts over a model of n
// components on a grid of 50 per row (600 x 300 apart).
#pragma once

#include <cstdio>
#include <string>

#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "catalogue/cmp_rec.h"
#include "host/control.h"
#include "host/db.h"
#include "host/ss.h"
#include "plans/plans.h"
#include "plans/view.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"

namespace bench_plan {

inline bool make(struct resbuf* rb) {
  if (!rb) return false;
  int rc = acdbEntMake(rb);
  acutRelRb(rb);
  return rc == RTNORM;
}

// The component code string of the code on the line 10-W-001.
inline std::string code_lcc(const zt_char* cod) {
  cmp_p r{};
  cmp_init(&r);
  zt_strcpy_s(r.line, 40, ZT_T("10-W-001"));
  zt_strcpy_s(r.cod, 8, cod);
  zt_strcpy_s(r.pcla, 12, ZT_T("B1A"));
  zt_char out[LCC_CMP_LEN + 1];
  lcc_pack(out, LCC_CMP_LEN + 1, &r);
  return zt_to_utf8(out);
}

inline std::string vport_handle() {
  struct resbuf* f = acutBuildList(RTDXF0, ZT_T("VIEWPORT"), 0);
  ads_name ss, e;
  std::string h;
  if (acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss) == RTNORM) {
    if (acedSSName(ss, 0, e) == RTNORM) h = host_db_handle(e);
    acedSSFree(ss);
  }
  acutRelRb(f);
  return h;
}

// A view insert over the whole model with the flag string in the form of
// the engine (1 solid-profile, 0 symbolic).
inline bool add_view(const std::string& name, int n, short engine, const zt_char* fl) {
  view_rec v{};
  std::basic_string<zt_char> nm = zt_from_utf8(name), vh = zt_from_utf8(vport_handle());
  zt_strcpy_s(v.view, VIEW_TXT_CAP, nm.c_str());
  view_rec_init(&v);
  if (engine == 1) view_fl_parse(&v, fl);
  else view_fl_parse_old(&v, fl);
  zt_strcpy_s(v.layout, VIEW_TXT_CAP, ZT_T("Layout1"));
  zt_strcpy_s(v.vport_h, VIEW_H_CAP, vh.c_str());
  v.ins_pt[0] = -100, v.ins_pt[1] = -100, v.ins_pt[2] = 0;
  v.scale[0] = 50 * 600 + 200, v.scale[1] = (n / 50 + 1) * 300.0 + 200, v.scale[2] = 1000;
  v.normal[2] = 1;
  const ads_point o = {0, 0, 0}, x = {1, 0, 0};
  struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), gen_def.view_2d_bl, 0);
  if (rec) {
    acutRelRb(rec);
  } else if (!make(acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, gen_def.view_2d_bl, 8, ZT_T("0"), 10, o, 70, 0, 0)) ||
             !make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("0"), 10, o, 11, x, 0)) ||
             !make(acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0))) {
    return false;
  }
  if (insert_blk(gen_def.view_2d_bl, o, 1, 1, 1, 0) != RTNORM || ent_last(v.en) != RTNORM) return false;
  return view_insert_put(&v) == RTNORM && view_write(&v, 1) == RTNORM;
}

// A set-up step that failed, named on standard error.
inline bool fail(const char* bench, const std::string& what) {
  std::fprintf(stderr, "%s: %s failed\n%s\n", bench, what.c_str(), host_transcript().c_str());
  return false;
}

}  // namespace bench_plan
