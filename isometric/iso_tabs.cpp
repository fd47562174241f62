// The working tables of a line's sheets and the continuation list.
#include "base/dbf_typed.h"
#include "base/list.h"
#include "cadkit/ss_tab.h"
#include "isometric/iso_sheet.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "host/ss.h"
#include "records/globals.h"

int iso_xref_define(dbf* t) {
  return dbf_define(t, RTENAME, ZT_T("EN_3D"), RTENAME, ZT_T("EN_ISO"), RTSHORT, ZT_T("TYPE"), RTSHORT, ZT_T("SHEET"),
                    RTSHORT, ZT_T("CNT"), 0);
}

int iso_spool_define(dbf* t) {
  return dbf_define(t, RTSTR, ZT_T("SPOOL"), RTENAME, ZT_T("EN_ISO"), RTSHORT, ZT_T("CURR_TYPE"), 0);
}

int iso_line_fields(list_cell** codes, list_cell** request) {
  if (!codes || !request) return RTERROR;
  *codes = build_list(RTSHORT, -1, RTSHORT, 2, RTSHORT, 8, RTSHORT, 10, RTSHORT, 41, 0);
  static const ss_req_item fields[] = {
      {ZT_T("FL"), 1070},   {ZT_T("LCC"), 1000},  {ZT_T("D1"), 1000},     {ZT_T("D2"), 1000},  {ZT_T("SP"), 1000},
      {ZT_T("COD"), 1000},  {ZT_T("PDL"), 1000},  {ZT_T("ORD"), 1000},    {ZT_T("CLS"), 1000}, {ZT_T("FACE"), 1070},
      {ZT_T("NCP"), 1070},  {ZT_T("IMP"), 1070},  {ZT_T("ISO"), 1070},    {ZT_T("GAP1"), 1040}, {ZT_T("GAP2"), 1040},
      {ZT_T("CNT"), 1070},  {ZT_T("FCMP"), 1070}, {ZT_T("STRSUP"), 1000}};
  list_cell* req = ss_request(app_zt, fields, sizeof fields / sizeof fields[0]);
  *request = req;
  if (!*codes || !*request) {
    *codes = list_free(*codes);
    *request = list_free(*request);
    return RTERROR;
  }
  return RTNORM;
}

list_cell* iso_cont_free(list_cell* cont) {
  while (cont) {
    list_cell* next = cont->cdr;
    list_cell* node = cont->car;
    if (node) {
      // The copied component cell, its entry cell and its one link; the
      // link's car is the route tree's own cell.
      list_cell* link = node->cdr;
      if (link) {
        link->car = nullptr;
        link->cdr = nullptr;
      }
      list_free(node);
    }
    cont->car = nullptr;
    cont->cdr = nullptr;
    list_free(cont);
    cont = next;
  }
  return nullptr;
}
