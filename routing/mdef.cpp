// MDEF: drawn objects made into a component block of a catalogue code and
// inserted in their place. Every step the designer cancels, and every
// failing step, ends the command with RTERROR; what was done before stays
// (the current layer and colour, the moved UCS until the command frame puts
// the saved one back, the connection data on the first selected object, a
// block already defined).
#include <cmath>

#include "base/str.h"
#include "cadkit/choice.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/ucs.h"
#include "catalogue/blk_check.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_line.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/cmp_xdata.h"
#include "catalogue/line.h"
#include "catalogue/spec.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/cat_tab.h"
#include "records/cmp_p.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/mdef.h"
#include "routing/routing.h"

namespace {

#define MDEF_TEXT_CAP 400
#define MDEF_HANDLE_CAP 40
// A face point this close to its connection point in every coordinate is
// taken as the same point.
#define MDEF_FACE_TOL 0.01

// The code chosen among the catalogue's codes, the first one proposed.
int ask_code(cmp_p* rec) {
  if (!tcod || !tcod->head || dbft_goto(tcod, 1) != RTNORM) return RTERROR;
  zt_char cod[8] = {0};
  if (dbft_field(ZT_T("COD"), tcod, cod) != RTNORM) return RTERROR;
  if (popup_1h(msg_text(300), msg_text(301), tcod, ZT_T("COD"), cod, 8, ZT_T("cmp_mdef")) != RTNORM) return RTERROR;
  rtrim(cod);
  cmp_init(rec);
  zt_strcpy_s(rec->cod, 8, cod);
  return cod_lookup(rec);
}

// The line fields: the current-line defaults in mode "A", else the line of
// a picked object.
int ask_line(cmp_p* rec) {
  if (ldwg_curr && zt_strcmp(ldwg_curr->line_ap.pa, ZT_T("A")) == 0) return cmp_line_from_ap(rec);
  zt_char lylr[33], lycm[33];
  if (pick_line_layers(lylr, 33, lycm, 33) != RTNORM) return RTERROR;
  return cmp_line_from_layer(lylr, rec);
}

// Connection i: its point, its face point, its diameter (and from the third
// connection on its end) and its class mark.
int ask_connection(cmp_p* rec, int i) {
  zt_char prompt[MDEF_TEXT_CAP];
  zt_snprintf(prompt, MDEF_TEXT_CAP, ZT_T("%s %d "), msg_text(235), i);
  acedInitGet(RSG_NONULL, nullptr);
  if (acedGetPoint(nullptr, prompt, rec->pt[i]) != RTNORM) return RTERROR;
  if (rec->face == 1) {
    zt_snprintf(prompt, MDEF_TEXT_CAP, ZT_T("%s %d "), msg_text(733), i);
    if (acedGetPoint(rec->pt[i], prompt, rec->pt_face[i]) != RTNORM) return RTERROR;
    bool same = true;
    for (int k = 0; k < 3; k++) same = same && std::fabs(rec->pt_face[i][k] - rec->pt[i][k]) <= MDEF_FACE_TOL;
    if (same) {
      acutPrintf(ZT_T("\n%s %s %d"), msg_text(445), msg_text(634), i);
      return RTERROR;
    }
  }
  zt_char title[MDEF_TEXT_CAP], label[MDEF_TEXT_CAP];
  zt_snprintf(title, MDEF_TEXT_CAP, ZT_T("%s %s %d"), msg_text(300), msg_text(114), i);
  zt_snprintf(label, MDEF_TEXT_CAP, ZT_T("%s:"), msg_text(50));
  // Connection 1 proposes the line's diameter, the others connection 1's.
  if (i > 1) zt_strcpy_s(rec->diam[i], 20, rec->diam[1]);
  int rc;
  if (i <= 2) {
    rc = popup_1h(title, label, tdiam, ZT_T("DIAM"), rec->diam[i], 20, ZT_T("diam_mdef"));
  } else {
    zt_strcpy_s(rec->end[i], 6, rec->end[1]);
    rc = popup_2h(title, label, msg_text(336), tdiam, tend, ZT_T("DIAM"), ZT_T("END"), rec->diam[i], 20, rec->end[i],
                  6, ZT_T("diam_mdef"));
  }
  if (rc != RTNORM) return RTERROR;
  zt_strcpy_s(rec->pcla_n[i], 12, rec->imp);
  return RTNORM;
}

// The parameters (no empty answer) and the six interference values (an
// empty answer keeps 0).
int ask_numbers(cmp_p* rec) {
  zt_char prompt[MDEF_TEXT_CAP];
  for (int i = 1; i <= rec->npar && i <= 9; i++) {
    zt_snprintf(prompt, MDEF_TEXT_CAP, ZT_T("%s %d: "), msg_text(907), i);
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetReal(prompt, &rec->param[i]) != RTNORM) return RTERROR;
  }
  for (int i = 1; i <= 6; i++) {
    zt_snprintf(prompt, MDEF_TEXT_CAP, ZT_T("%s %d: "), msg_text(36), i);
    rec->int_v[i] = 0;
    int rc = acedGetReal(prompt, &rec->int_v[i]);
    if (rc == RTNONE) rec->int_v[i] = 0;
    else if (rc != RTNORM) return RTERROR;
  }
  return RTNORM;
}

// The designer's selection; its first object gets the connection data of
// a block definition.
int select_objects(const cmp_p* rec, ads_name ss, ads_name first) {
  acutPrintf(ZT_T("\n%s"), msg_text(236));
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return RTERROR;
  if (acedSSName(ss, 0, first) != RTNORM || conn_xdata_put(first, rec, 1) != RTNORM) {
    acedSSFree(ss);
    return RTERROR;
  }
  return RTNORM;
}

// Defines the block from the selection (freed here) with the base point at
// the UCS origin; an existing name is refused unless test is set, then
// redefined.
int define_block(const zt_char* name, const ads_name ss, short test) {
  struct resbuf* had = acdbTblSearch(ZT_T("BLOCK"), name, 0);
  if (had) acutRelRb(had);
  if (had && test == 0) {
    acedSSFree(ss);
    zt_char title[MDEF_TEXT_CAP];
    zt_snprintf(title, MDEF_TEXT_CAP, ZT_T("%s %s"), msg_text(447), msg_text(908));
    ok_help_1(dcl_id, title, name, ZT_T("mdef_err1"));
    return RTERROR;
  }
  const ads_point o = {0, 0, 0};
  int rc = had ? acedCommandS(RTSTR, ZT_T("_-BLOCK"), RTSTR, name, RTSTR, ZT_T("_Y"), RT3DPOINT, o, RTPICKS, ss,
                              RTSTR, ZT_T(""), RTNONE)
               : acedCommandS(RTSTR, ZT_T("_-BLOCK"), RTSTR, name, RT3DPOINT, o, RTPICKS, ss, RTSTR, ZT_T(""),
                              RTNONE);
  acedSSFree(ss);
  struct resbuf* now = rc == RTNORM ? acdbTblSearch(ZT_T("BLOCK"), name, 0) : nullptr;
  if (!now) return RTERROR;
  acutRelRb(now);
  return RTNORM;
}

// The block checked against the record and inserted where the check puts
// it, with the component's data.
int insert_component(cmp_p* rec, const zt_char* name, const zt_char* date) {
  ads_point base = {0, 0, 0};
  double ang = 0, elev_ang = 0;
  int align = 1, elev = 0;
  struct resbuf* blk = acdbTblSearch(ZT_T("BLOCK"), name, 0);
  int rc = blk ? cmp_block_check(blk, rec, name, base, &ang, ZT_T("L"), ZT_T("C"), &align, &elev, &elev_ang)
               : RTERROR;
  if (blk) acutRelRb(blk);
  if (rc != RTNORM) {
    acutPrintf(ZT_T("\n%s%s"), msg_text(226), name);
    return RTERROR;
  }
  if (insert_blk(name, base, 1, 1, 1.0000001, ang) != RTNORM) return RTERROR;
  ads_name ins;
  if (acdbEntLast(ins) != RTNORM) return RTERROR;
  return cmp_xdata_build(ins, rec, date);
}

// A copy of the text without its trailing blanks.
void trimmed(const zt_char* s, zt_char* out, size_t cap) {
  zt_strcpy_s(out, cap, s);
  rtrim(out);
}

}  // namespace

int mdef_block_name(const cmp_p* rec, const zt_char* handle, zt_char* out, size_t cap) {
  if (!out || cap == 0) return RTERROR;
  out[0] = 0;
  if (!rec || !handle) return RTERROR;
  zt_char par[MDEF_TEXT_CAP], rat[8], e1[8], e2[8];
  int n = zt_snprintf(par, MDEF_TEXT_CAP, ZT_T("-%.0f-"), rec->param[1]);
  if (n < 0 || n >= MDEF_TEXT_CAP) return RTERROR;
  trimmed(rec->rat, rat, 8);
  trimmed(rec->end[1], e1, 8);
  trimmed(rec->end[2], e2, 8);
  n = zt_snprintf(out, cap, ZT_T("%s-M-%s%s%s%s%s%s%s"), rec->cod_key, handle, par, rec->dd[1],
                  rec->ncp >= 2 ? rec->dd[2] : ZT_T(""), rat, e1, e2);
  if (n < 0 || (size_t)n >= cap) {
    out[0] = 0;
    return RTERROR;
  }
  return RTNORM;
}

int mdef_cmd(short test_mode) {
  cmp_p rec{};
  if (ask_code(&rec) != RTNORM) return RTERROR;
  if (zt_strcmp(rec.cls, ZT_T("PIPE  ")) == 0) {
    ok_help_1(dcl_id, msg_text(448), msg_text(1028), ZT_T("man_pipe"));
    return RTERROR;
  }
  if (layer_set_cur(ZT_T("0")) != RTNORM ||
      acedCommandS(RTSTR, ZT_T("_-COLOR"), RTSTR, ZT_T("_BYLAYER"), RTNONE) != RTNORM)
    return RTERROR;
  zt_char date[CDATE_TEXT_CAP] = {0};
  cdate_text(date, CDATE_TEXT_CAP);
  if (ask_line(&rec) != RTNORM) return RTERROR;

  ads_point base;
  acedInitGet(RSG_NONULL, nullptr);
  if (acedGetPoint(nullptr, msg_text(234), base) != RTNORM || ucs_origin(base) != RTNORM) return RTERROR;
  for (int i = 1; i <= rec.ncp && i <= 9; i++)
    if (ask_connection(&rec, i) != RTNORM) return RTERROR;
  if (ask_numbers(&rec) != RTNORM) return RTERROR;
  if (spec_lookup(&rec, rec.diam[1], rec.dia_n == 1 ? ZT_T("      ") : rec.diam[2], SPEC_MODE_CHOOSE) != RTNORM)
    return RTERROR;

  ads_name ss, first;
  if (select_objects(&rec, ss, first) != RTNORM) return RTERROR;
  zt_char handle[MDEF_HANDLE_CAP], name[MDEF_NAME_CAP];
  bool ok = ent_handle(first, handle, MDEF_HANDLE_CAP) == RTNORM;
  rec.dd[2][0] = 0;
  for (int i = 1; ok && i <= rec.ncp && i <= 9; i++) ok = diam_dd(rec.diam[i], rec.dd[i], 5) == RTNORM;
  if (!ok || mdef_block_name(&rec, handle, name, MDEF_NAME_CAP) != RTNORM) {
    acedSSFree(ss);
    return RTERROR;
  }
  if (define_block(name, ss, test_mode) != RTNORM) return RTERROR;
  return insert_component(&rec, name, date);
}
