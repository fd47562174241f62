// A line's component table as the line commands select it: every insert on
// the layers (a filter text such as "CLR1,XLR1") with the columns -1, 2, 10
// and the groups of "3R-EZ" that the connectivity model reads (LCC, COD,
// PDL, ORD, CLS as texts; FL, FCMP, FACE, NCP, CNT, IMP as shorts). The
// table is the caller's; RTERROR when nothing is selected.
#pragma once

#include <string>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "cadkit/ss_tab.h"
#include "records/globals.h"
#include "host/zt_char.h"

inline int select_line_table(const char* layers, dbf* t) {
  list_cell* codes = build_list(RTSHORT, -1, RTSHORT, 2, RTSHORT, 10, 0);
  list_cell* req = build_list(RTSTR, app_zt, 0);
  for (const char* g : {"LCC", "COD", "PDL", "ORD", "CLS"})
    req = list_append_sub(build_list(RTSTR, zt_from_utf8(g).c_str(), RTSHORT, 1000, 0), req);
  for (const char* g : {"FL", "FCMP", "FACE", "NCP", "CNT", "IMP"})
    req = list_append_sub(build_list(RTSTR, zt_from_utf8(g).c_str(), RTSHORT, 1070, 0), req);
  struct resbuf* filter = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, zt_from_utf8(layers).c_str(), 0);
  int rc = ssget_xdata_tab(filter, codes, req, ZT_T("_X"), nullptr, nullptr, 0, t);
  acutRelRb(filter);
  list_free(codes);
  list_free(req);
  return rc;
}
