// One component on the sheet: a straight pipe as a line, a bent pipe as an
// arc, any other component as an insert of its isometric symbol, placed so
// that its entry connection meets the exit of the component drawn before.
#include <cmath>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/util.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "isometric/iso_sheet.h"
#include "isometric/iso_work.h"
#include "isomto/cmp_ptref.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_text_cap = 501;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

void text_of(list_cell* c, zt_char* out, size_t cap) {
  out[0] = 0;
  if (c && c->resval.rstring) zt_strcpy_s(out, cap, c->resval.rstring);
}
short short_of(list_cell* c) { return c ? (short)c->resval.rint : 0; }

// The first n characters of a text.
void head_of(const zt_char* src, size_t n, zt_char* out) {
  size_t k = 0;
  for (; k < n && src[k]; k++) out[k] = src[k];
  out[k] = 0;
}

// The end code of a connection text (columns 7 to 10), blanks cut.
void end_of(const zt_char* dn, zt_char out[8]) {
  size_t k = 0;
  size_t len = zt_strlen(dn);
  for (size_t i = 6; i < 10 && i < len; i++) out[k++] = dn[i];
  out[k] = 0;
  while (k && out[k - 1] == ZT_T(' ')) out[--k] = 0;
}

bool block_exists(const zt_char* name) {
  struct resbuf* r = acdbTblSearch(ZT_T("BLOCK"), name, 0);
  if (!r) return false;
  acutRelRb(r);
  return true;
}

bool dwg_exists(const zt_char* path) {
  zt_char file[ZT_PATH_CAP], found[ZT_PATH_CAP];
  zt_snprintf(file, ZT_PATH_CAP, ZT_T("%s.DWG"), path);
  return acedFindFile(file, found, ZT_PATH_CAP) == RTNORM;
}

// The symbol drawing of the name, or DUM_ISO in its place; RTERROR when
// the user cancels or DUM_ISO is missing too.
int symbol_path(iso_cmp_rec* rec, zt_char* path, size_t cap, short msg_flag, short log_flag, FILE* log) {
  zt_snprintf(path, cap, ZT_T("%s\\%s"), path_iso, rec->blk);
  if (dwg_exists(path)) return RTNORM;
  zt_char text[k_text_cap];
  zt_snprintf(text, k_text_cap, ZT_T("%s %s.DWG"), msg_text(23), path);
  acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
  if (log_flag && log) zt_fprintf(log, ZT_T("\n%s %s"), msg_text(445), text);
  if (msg_flag && ok_can_hlp_1(dcl_id, msg_text(446), text, ZT_T("err_isosym"), 1) != RTNORM) return RTERROR;
  zt_strcpy_s(rec->blk, ISO_BLK_CAP, ZT_T("DUM_ISO"));
  zt_snprintf(path, cap, ZT_T("%s\\%s"), path_iso, rec->blk);
  if (dwg_exists(path)) return RTNORM;
  zt_snprintf(text, k_text_cap, ZT_T("%s %s.DWG"), msg_text(23), path);
  acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
  if (msg_flag) ok_help_1(dcl_id, msg_text(446), text, ZT_T("err_isodum"));
  if (log_flag && log) zt_fprintf(log, ZT_T("\n%s %s"), msg_text(445), text);
  return RTERROR;
}

int made_since(const ads_name before, ads_name out) {
  ads_name last;
  if (ent_last(last) != RTNORM) return RTERROR;
  if (last[0] == before[0] && last[1] == before[1]) return RTERROR;
  // The last main entity: an insert's attributes end with its SEQEND.
  if (acdbEntLast(out) != RTNORM) return RTERROR;
  return RTNORM;
}

}  // namespace

void pt_scale(ads_point pt, double factor) {
  pt[0] *= factor;
  pt[1] *= factor;
  pt[2] *= factor;
}

int iso_cmp_draw(list_cell* route, ads_name ent_out, dbf* t, list_cell* list, const list_cell* lens, dbf* tiso_xref,
                 iso_cmp_rec* rec, short* type, const zt_char*, const zt_char* entry_name, const zt_char* spool,
                 ads_point pt, iso_work* work, short* cnt, short msg_flag, short not_first, short iso_n, short log_flag,
                 FILE* log, double largest, short sheet) {
  if (!route || !t || !rec || !type || !cnt) return RTERROR;
  ads_name ent3d = {route->resval.rlname[0], route->resval.rlname[1]};
  if (!t->curr) return RTERROR;
  zt_char blk3d[k_text_cap], layer[k_text_cap], cod[k_text_cap], pdl[k_text_cap], d1[k_text_cap], d2[k_text_cap];
  text_of(dbf_field(ZT_T("2"), t), blk3d, k_text_cap);
  text_of(dbf_field(ZT_T("8"), t), layer, k_text_cap);
  text_of(dbf_field(ZT_T("COD_1000"), t), cod, k_text_cap);
  text_of(dbf_field(ZT_T("PDL_1000"), t), pdl, k_text_cap);
  text_of(dbf_field(ZT_T("D1_1000"), t), d1, k_text_cap);
  text_of(dbf_field(ZT_T("D2_1000"), t), d2, k_text_cap);
  iso_rec_init(rec);
  text_of(dbf_field(ZT_T("ORD_1000"), t), rec->ord, 2);
  text_of(dbf_field(ZT_T("CLS_1000"), t), rec->cls, ISO_CLS_CAP);
  rec->ncp = short_of(dbf_field(ZT_T("NCP_1070"), t));
  rec->face = short_of(dbf_field(ZT_T("FACE_1070"), t));
  rec->iso = short_of(dbf_field(ZT_T("ISO_1070"), t));
  *cnt = short_of(dbf_field(ZT_T("CNT_1070"), t));
  head_of(cod, 3, rec->cod_key);
  head_of(pdl, 3, rec->pdl);
  list_cell* xs_c = dbf_field(ZT_T("41"), t);
  double xs = xs_c && xs_c->resval.rreal != 0 ? xs_c->resval.rreal : 1.0;
  bool old = layer[0] == ZT_T('X');
  cmp_ptref_rec pr;
  if (cmp_param_ptref_read(ent3d, &pr) != RTNORM) return RTERROR;
  rec->npar = pr.npar;
  for (int k = 1; k <= 9; k++) rec->param[k] = pr.param[k];
  rec->has_ptref = pr.has_ptref;
  zt_strcpy_s(rec->ref_name, ISO_TEXT_CAP, pr.ref_name);
  zt_strcpy_s(rec->ref_kind, 11, pr.ref_kind);
  pt_copy(rec->ref_pt, pr.ref_pt);
  rec->has_tag = pr.has_tag;
  zt_strcpy_s(rec->tag, ISO_TEXT_CAP, pr.tag);
  if (ucs_object(ent3d) != RTNORM) return RTERROR;
  bool pline = is(rec->cls, ZT_T("PLINE "));
  if (xs < 0 && !pline && ucs_axis(ZT_T("_Y"), 180.0) != RTNORM) return RTERROR;

  bool pipe = is(rec->cls, ZT_T("PIPE  "));
  bool bent = is(rec->cls, ZT_T("CPIPE "));
  zt_char path[ZT_PATH_CAP] = {0};
  zt_char es1[16] = {0}, es2[16] = {0};
  if (!pipe && !bent) {
    *type = 0;
    rec->len_drawn = rec->len_real = 1;
    zt_char e1[8], e2[8];
    end_of(d1, e1);
    end_of(d2, e2);
    if (e1[0] && end_iso_sym(e1, es1, 16) != RTNORM) return RTERROR;
    if (e2[0] && end_iso_sym(e2, es2, 16) != RTNORM) return RTERROR;
    if (!pline) {
      if (rec->iso) {
        zt_strcpy_s(rec->blk, ISO_BLK_CAP, rec->cod_key);
        if (iso_pdl_symbol(rec, es1, es2, ent3d, log_flag, log) != RTNORM) return RTERROR;
      } else {
        bool two = !is(es1, es2) && rec->ncp > 1;
        if (zt_snprintf(rec->blk, ISO_BLK_CAP, ZT_T("%s%s%s"), rec->cod_key, es1, two ? es2 : ZT_T("")) < 0)
          return RTERROR;
        if (symbol_path(rec, path, ZT_PATH_CAP, msg_flag, log_flag, log) != RTNORM) return RTERROR;
      }
    } else {
      const list_cell* segs = iso_segs_find(lens, ent3d, work);
      double drawn = 0;
      for (const list_cell* s = segs; s; s = s->cdr) drawn += s->resval.rreal;
      double factor = largest > 0 ? drawn / largest : 1.0;
      layer_unlock_on(ZT_T("VX_PLINE"));
      int rc = pline_iso(ent3d, route, list, rec, es1, es2, msg_flag, log_flag, log, factor);
      layer_off(ZT_T("VX_PLINE"));
      if (rc != RTNORM) return RTERROR;
      rec->len_drawn = rec->len_real = 1;
    }
  } else {
    *type = 1;
    rec->segs = iso_segs_find(lens, ent3d, work);
    double drawn = 0;
    for (const list_cell* s = rec->segs; s; s = s->cdr) drawn += s->resval.rreal;
    rec->len_drawn = rec->len_real = drawn;
    zt_strcpy_s(rec->blk, ISO_BLK_CAP, rec->cod_key);
    if (*cnt) rec->len_drawn = iso_def.frm_mi;
  }

  ads_point p;
  if (trans_pt(pt, 0, 1, p) != RTNORM) return RTERROR;
  pt_copy(rec->ins, p);
  ads_name before;
  if (ent_last(before) != RTNORM) before[0] = before[1] = 0;
  double l = rec->len_drawn;
  if (pipe) {
    ads_point a = {p[0] - l / 2, p[1], p[2]}, b = {p[0] + l / 2, p[1], p[2]};
    if (draw_line(a, b) != RTNORM) return RTERROR;
  } else if (bent) {
    if (rec->npar < 2 || rec->param[1] == 0 || rec->param[2] == 0) {
      // The angle and the radius are the ratios of the first two
      // parameters: without them (or with a 0) there is no arc.
      zt_char text[k_text_cap];
      zt_snprintf(text, k_text_cap, ZT_T("%s %s"), msg_text(923), rec->cod_key);
      acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
      if (msg_flag) ok_help_1(dcl_id, msg_text(446), text, ZT_T("pic_param_"));
      if (log_flag && log) zt_fprintf(log, ZT_T("\n%s %s"), msg_text(445), text);
      return RTERROR;
    }
    double ang = rec->param[1] / rec->param[2];
    double r = l * rec->param[2] / rec->param[1];
    rec->radius = r;
    rec->angle = ang * 180.0 / M_PI;
    ads_point s = {p[0] + r * std::tan(ang / 2), p[1], p[2]};
    ads_point c = {s[0], s[1] + r, s[2]};
    if (acedCommandS(RTSTR, ZT_T("_ARC"), RT3DPOINT, s, RTSTR, ZT_T("_CE"), RT3DPOINT, c, RTSTR, ZT_T("_A"), RTREAL,
                     -rec->angle, RTNONE) != RTNORM)
      return RTERROR;
  } else {
    if (is(rec->cls, ZT_T("ELBOW "))) {
      list_cell* fc = dbf_field(ZT_T("FACE_1070"), t);
      if (fc && fc->resval.rint != 0) {
        zt_char text[k_text_cap];
        zt_snprintf(text, k_text_cap, ZT_T("%s %s"), msg_text(150), rec->cod_key);
        if (msg_flag) ok_help_1(dcl_id, msg_text(448), text, ZT_T("err_iso_cu"));
        else acutPrintf(ZT_T("%s %s %s"), msg_text(447), msg_text(150), rec->cod_key);
        if (log_flag && log) zt_fprintf(log, ZT_T("%s %s %s"), msg_text(447), msg_text(150), rec->cod_key);
      } else if (iso_elbow_trim_blk(ent3d, blk3d, rec, es1) != RTNORM) {
        return RTERROR;
      }
    }
    const zt_char* what = block_exists(rec->blk) || !path[0] ? rec->blk : path;
    if (insert_blk(what, p, pline ? xs : 1.0, 1.0, 1.0, 0.0) != RTNORM) return RTERROR;
  }
  if (made_since(before, rec->ent) != RTNORM) return RTERROR;
  ent_out[0] = rec->ent[0];
  ent_out[1] = rec->ent[1];

  zt_char ly[k_text_cap];
  zt_char sp[8];
  head_of(spool ? spool : ZT_T(""), 3, sp);
  size_t n = zt_strlen(sp);
  while (n && sp[n - 1] == ZT_T(' ')) sp[--n] = 0;
  if (old) zt_strcpy_s(ly, k_text_cap, iso_def.mtonoe);
  else if (*cnt == 1) zt_strcpy_s(ly, k_text_cap, iso_def.mto_no);
  else if (!sp[0]) zt_strcpy_s(ly, k_text_cap, ZT_T("ISO"));
  else zt_snprintf(ly, k_text_cap, ZT_T("ISO_%s"), sp);
  if (ent_set_layer(rec->ent, ly) != RTNORM) return RTERROR;

  if (!iso_row_find(t, ent3d, work)) return RTERROR;
  if (iso_xdata_copy(t, list, nullptr, ent3d, rec, msg_flag, log_flag, log, work) != RTNORM) return RTERROR;
  if (iso_n > 0 && iso_n_put(rec->ent, iso_n) != RTNORM) return RTERROR;
  if (iso_xref_add(tiso_xref, ent3d, rec->ent, *type, sheet, work) != RTNORM) return RTERROR;
  if (not_first) {
    ads_point entry_w, entry_u;
    if (xdata_get_pt(rec->ent, app_zt, entry_name, 1011, entry_w) != RTNORM) return RTERROR;
    if (trans_pt(entry_w, 0, 1, entry_u) != RTNORM) return RTERROR;
    if (acedCommandS(RTSTR, ZT_T("_MOVE"), RTENAME, rec->ent, RTSTR, ZT_T(""), RT3DPOINT, entry_u, RT3DPOINT, p,
                     RTNONE) != RTNORM)
      return RTERROR;
    // The record keeps the sheet points where they are now.
    ads_point dw;
    ads_point pw;
    if (trans_pt(p, 1, 0, pw) != RTNORM) return RTERROR;
    for (int k = 0; k < 3; k++) dw[k] = pw[k] - entry_w[k];
    for (int i = 1; i <= ISO_CNPT_MAX; i++)
      for (int k = 0; k < 3; k++) {
        rec->pt_iso[i][k] += dw[k];
        rec->pt_face[i][k] += dw[k];
      }
    for (int k = 0; k < 3; k++) rec->ins[k] += p[k] - entry_u[k];
  }
  return RTNORM;
}
