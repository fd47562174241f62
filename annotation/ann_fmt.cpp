// Component and parameter texts: a format of "+"-joined tokens, each a
// field name of the component or a quoted literal, expanded into one text
// of blank-separated values.
#include "annotation/ann_text.h"

#include "base/dbft.h"
#include "base/rb.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "cadkit/xdata.h"
#include "host/db.h"
#include "records/ann3d.h"
#include "records/cat_tab.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_tok_cap = 201;
const int k_des_len = 30;
const int k_cod_key_len = 3;

// The definition record whose text is the format of the type.
const ann_kind* format_def(const zt_char* type) {
  if (zt_strcmp(type, ZT_T("3D_CMP")) == 0) return &ann3d_tab[11];
  if (zt_strcmp(type, ZT_T("3D_PAR")) == 0) return &ann3d_tab[12];
  if (zt_strcmp(type, ZT_T("ISO_CMP")) == 0) return &iso_ann_tab[16];
  if (zt_strcmp(type, ZT_T("ISO_PAR")) == 0) return &iso_ann_tab[17];
  return nullptr;
}

// The diameter code (what 1) or end code (what 2) of connection group grp.
int conn_part(const ads_name ent, const zt_char* grp, int what, zt_char* out, size_t cap) {
  zt_char code[101], diam[20], end[11], pcla[21], jl[5], jn[11];
  double num = 0;
  if (xdata_get(ent, app_zt, grp, 1000, code, 101) != RTNORM) return RTERROR;
  if (dn_unpack(diam, 20, end, 11, pcla, 21, jl, 5, jn, 11, &num, code) != RTNORM) return RTERROR;
  zt_strcpy_s(out, cap, what == 1 ? diam : end);
  return RTNORM;
}

// Description column of the first row of t whose key field begins with
// value, cut to 30 characters. 1 found, 0 not found, -1 column missing
// (printed).
int describe(dbft* t, const zt_char* key, const zt_char* value, zt_char* out, size_t cap) {
  out[0] = 0;
  if (!t) return 0;
  if (dbft_field_pos(t, gen_def.des_col) == 0) {
    acutPrintf(ZT_T("%s %s - file: %s"), msg_text(95), gen_def.des_col, t->name);
    return -1;
  }
  if (dbf_locate(key, value, t, nullptr) != RTNORM) return 0;
  zt_char des[256];
  if (dbft_field(gen_def.des_col, t, des, 256) != RTNORM) return -1;
  strsub(out, cap, des, 1, k_des_len);
  return 1;
}

// Appends v and one blank after the output's trailing blanks are gone; the
// output is cut at its capacity.
void append_value(zt_char* out, size_t cap, const zt_char* v) {
  zt_strcat_s(out, cap, v);
  rtrim(out);
  zt_strcat_s(out, cap, ZT_T(" "));
}

}  // namespace

int ann_param_read(const ads_name ent, cmp_p* rec) {
  if (!ent || !rec) return RTERROR;
  struct resbuf* apps = build_rb_list(RTSTR, app_zt, 0);
  struct resbuf* data = apps ? acdbEntGetX(ent, apps) : nullptr;
  rb_release(apps);
  if (!data) return RTERROR;
  rec->npar = 0;
  for (int n = 1; n <= 9; n++) {
    struct resbuf* r = xdata_find_item_n(data, ZT_T("PARAM"), 1040, n);
    if (!r) break;
    rec->param[n] = r->resval.rreal;
    rec->npar = n;
  }
  struct resbuf* t = xdata_find_item(data, ZT_T("TRIM_ANG"), 1040);
  if (t) rec->trim_ang = t->resval.rreal;
  rb_release(data);
  return RTNORM;
}

int ann_param_text(const cmp_p* rec, const zt_char* token, zt_char* out, size_t cap) {
  if (!rec || !token || !out) return RTERROR;
  if (zt_strcmp(token, ZT_T("TRI_A")) == 0) {
    zt_snprintf(out, cap, ZT_T("%.1f"), rec->trim_ang);
    return RTNORM;
  }
  if (zt_strncmp(token, ZT_T("PAR["), 4) != 0 || zt_strlen(token) < 5) return RTERROR;
  zt_char d = token[4];
  if (d < ZT_T('1') || d > ZT_T('9')) return RTERROR;
  int n = d - ZT_T('0');
  if (n > rec->npar) return RTERROR;
  zt_snprintf(out, cap, ZT_T("%.2f"), rec->param[n]);
  return RTNORM;
}

int anno_text_fmt(const zt_char* type, const ads_name ent, cmp_p* rec, zt_char* out, size_t cap) {
  if (!out || cap == 0) return RTERROR;
  out[0] = 0;
  const ann_kind* def = type ? format_def(type) : nullptr;
  if (!def || !rec) return RTERROR;
  zt_char fmt[101];
  zt_strcpy_s(fmt, 101, def->text);
  rtrim(fmt);
  if (rec->cod_key[0] == 0) strsub(rec->cod_key, sizeof rec->cod_key / sizeof(zt_char), rec->cod, 1, k_cod_key_len);
  size_t len = zt_strlen(fmt), at = 0;
  short params_read = 0, params_ok = 0;
  while (at < len) {
    size_t end = at;
    while (end < len && fmt[end] != ZT_T('+')) end++;
    if (end == at) break;  // an empty token ends the expansion
    zt_char tok[k_tok_cap];
    strsub(tok, k_tok_cap, fmt, (int)at + 1, (int)(end - at));
    zt_char v[ANN_VALUE_CAP];
    v[0] = 0;
    short have = 1;
    size_t next = end + 1;
    if (zt_strcmp(tok, ZT_T("COD_DES")) == 0) {
      int f = describe(tcod, ZT_T("COD"), rec->cod_key, v, ANN_VALUE_CAP);
      if (f == 0) acutPrintf(ZT_T("%s %s %s"), msg_text(22), rec->cod_key, msg_text(7));
      if (f != 1) return RTNORM;
      zt_strcpy_s(rec->des, sizeof rec->des / sizeof(zt_char), v);
    } else if (zt_strcmp(tok, ZT_T("MAT_DES")) == 0) {
      zt_char mat[8];
      zt_strcpy_s(mat, 8, rec->mat);
      rtrim(mat);
      if (mat[0] != 0) {
        int f = describe(tmat, ZT_T("MAT"), rec->mat, v, ANN_VALUE_CAP);
        if (f < 0) return RTNORM;
        if (f == 0)
          acutPrintf(ZT_T("\n%s MAT=%s %s - file: %s"), msg_text(445), rec->mat, msg_text(7),
                     tmat ? tmat->name : ZT_T(""));
      }
      zt_strcpy_s(rec->mat_des, sizeof rec->mat_des / sizeof(zt_char), v);
    } else if (zt_strcmp(tok, ZT_T("D1")) == 0 || zt_strcmp(tok, ZT_T("D2")) == 0) {
      have = conn_part(ent, tok, 1, v, ANN_VALUE_CAP) == RTNORM;
    } else if (zt_strcmp(tok, ZT_T("COD")) == 0) {
      zt_strcpy_s(v, ANN_VALUE_CAP, rec->cod);
    } else if (zt_strcmp(tok, ZT_T("RAT")) == 0) {
      zt_strcpy_s(v, ANN_VALUE_CAP, rec->rat);
    } else if (zt_strcmp(tok, ZT_T("RAT2")) == 0) {
      zt_strcpy_s(v, ANN_VALUE_CAP, rec->rat2);
    } else if (zt_strcmp(tok, ZT_T("SCH")) == 0) {
      zt_strcpy_s(v, ANN_VALUE_CAP, rec->sch);
    } else if (zt_strcmp(tok, ZT_T("SCH2")) == 0) {
      zt_strcpy_s(v, ANN_VALUE_CAP, rec->sch2);
    } else if (zt_strcmp(tok, ZT_T("E1")) == 0 || zt_strcmp(tok, ZT_T("E2")) == 0) {
      const zt_char* grp = tok[1] == ZT_T('1') ? ZT_T("D1") : ZT_T("D2");
      have = conn_part(ent, grp, 2, v, ANN_VALUE_CAP) == RTNORM;
    } else if (zt_strcmp(tok, ZT_T("MAT")) == 0) {
      zt_strcpy_s(v, ANN_VALUE_CAP, rec->mat);
    } else if (zt_strcmp(tok, ZT_T("CODA")) == 0) {
      zt_strcpy_s(v, ANN_VALUE_CAP, rec->coda);
    } else if (zt_strcmp(tok, ZT_T("PCLA")) == 0) {
      zt_strcpy_s(v, ANN_VALUE_CAP, rec->pcla);
    } else if (zt_strcmp(tok, ZT_T("ICLA")) == 0) {
      zt_strcpy_s(v, ANN_VALUE_CAP, rec->icla);
    } else if (zt_strcmp(tok, ZT_T("STD")) == 0) {
      zt_strcpy_s(v, ANN_VALUE_CAP, rec->std);
    } else if (zt_strcmp(tok, ZT_T("SPOOL")) == 0) {
      zt_strcpy_s(v, ANN_VALUE_CAP, rec->spool);
    } else if (zt_strncmp(tok, ZT_T("PAR["), 4) == 0 || zt_strcmp(tok, ZT_T("TRI_A")) == 0) {
      if (!params_read) {
        params_read = 1;
        params_ok = ann_param_read(ent, rec) == RTNORM;
      }
      have = params_ok && ann_param_text(rec, tok, v, ANN_VALUE_CAP) == RTNORM;
    } else {
      // A literal: the opening quote is dropped, the text runs to the next
      // quote (it may hold "+").
      size_t q = at + 1;
      while (q < len && fmt[q] != ZT_T('"')) q++;
      if (q >= len) {
        ok_help_1(dcl_id, msg_text(779), fmt, ZT_T("err_ann_cm"));
        out[0] = 0;
        return RTERROR;
      }
      if (q > at + 1) strsub(v, ANN_VALUE_CAP, fmt, (int)at + 2, (int)(q - at - 1));
      next = q + 1;
      if (next < len && fmt[next] == ZT_T('+')) next++;
    }
    if (have) append_value(out, cap, v);
    at = next;
  }
  return RTNORM;
}
