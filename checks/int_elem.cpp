// The clash-element readers: components with their catalogue face codes and
// insulation thickness, LUV objects with the face codes of the LUV module's
// component table, and equipment primitives by block name and scale.
#include <cmath>

#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "checks/int_elem.h"
#include "host/db.h"
#include "records/cat_tab.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define ELEM_TEXT_CAP 260

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }
bool begins(const zt_char* s, const zt_char* p) { return zt_strncmp(s, p, zt_strlen(p)) == 0; }

// The current row's value of a field that the table may lack: false, and
// nothing printed, when the field is not there.
bool field_of(dbft* t, const zt_char* name, zt_char* out, size_t cap) {
  out[0] = 0;
  if (!t || !dbft_field_pos(t, name)) return false;
  return dbft_field(name, t, out, cap) == RTNORM;
}

// The first n characters of a text into out.
void head_of(const zt_char* s, int n, zt_char* out, size_t cap) {
  zt_strcpy_s(out, cap, ZT_T(""));
  strsub(out, cap, s, 1, n);
}

// The entity's main data: its type, block name; false when it is no insert
// with a block name.
bool insert_name(const struct resbuf* data, zt_char* blk, size_t cap) {
  bool insert = false, named = false;
  for (const struct resbuf* r = data; r; r = r->rbnext) {
    if (r->restype == -3) break;
    if (r->restype == 0 && r->resval.rstring) insert = is(r->resval.rstring, ZT_T("INSERT"));
    if (r->restype == 2 && r->resval.rstring) named = zt_strcpy_s(blk, cap, r->resval.rstring) == 0;
  }
  return insert && named;
}

// True when the list carries extended data of the application.
bool has_app(const struct resbuf* data, const zt_char* app) {
  bool x = false;
  for (const struct resbuf* r = data; r; r = r->rbnext) {
    if (r->restype == -3) x = true;
    if (x && r->restype == 1001 && r->resval.rstring && is(r->resval.rstring, app)) return true;
  }
  return false;
}

// The line of a group that the object lacks (or holds too little of).
void group_missing(const zt_char* code, const zt_char* group) {
  acutPrintf(ZT_T("\n%s %s\n%s %s %s %s"), msg_text(445), msg_text(91), msg_text(301), code, msg_text(650), group);
}

// The six face codes from a table's TOL_GAP (its name printed when the
// field is missing).
void face_codes_from(dbft* t, cmp_p* rec) {
  zt_char v[ELEM_TEXT_CAP];
  if (!field_of(t, ZT_T("TOL_GAP"), v, ELEM_TEXT_CAP)) {
    acutPrintf(ZT_T("\n%s %s %s %s TOL_GAP"), msg_text(445), msg_text(94), t->name, msg_text(95));
    return;
  }
  head_of(v, 6, rec->tol_gap, 8);
}

// Steps of a component before its box: the catalogue's face codes and the
// insulation thickness. false: no element.
bool component_data(struct resbuf* data, cmp_p* rec, short ins) {
  zt_char lcc[ELEM_TEXT_CAP];
  if (xdata_list_get(data, ZT_T("LCC"), 1000, lcc, ELEM_TEXT_CAP) != RTNORM) return false;
  lcc_unpack(lcc, rec);
  head_of(rec->cod, 3, rec->cod_key, 5);
  rec->cod[6] = 0;
  zt_strcpy_s(rec->tol_gap, 8, ZT_T("000000"));
  if (!tcod || dbf_locate(ZT_T("COD"), rec->cod_key, tcod, nullptr) != RTNORM) {
    acutPrintf(ZT_T("%s %s %s"), msg_text(22), rec->cod_key, msg_text(7));
  } else {
    zt_char v[ELEM_TEXT_CAP];
    if (field_of(tcod, ZT_T("ORD"), v, ELEM_TEXT_CAP)) {
      head_of(v, 1, rec->ord, 3);
      if (is(rec->ord, ZT_T("X"))) return false;
    }
    if (field_of(tcod, ZT_T("CLS"), v, ELEM_TEXT_CAP)) head_of(v, 6, rec->cls, 8);
    if (!field_of(tcod, ZT_T("PDL"), v, ELEM_TEXT_CAP)) return false;
    zt_char key[8];
    head_of(v, 3, key, 8);
    if (!tpdl || dbf_locate(ZT_T("PDL"), key, tpdl, nullptr) != RTNORM)
      acutPrintf(ZT_T("\n%s %s PDL=%s %s %s"), msg_text(445), msg_text(93), key, msg_text(94),
                 tpdl ? tpdl->name : ZT_T(""));
    else
      face_codes_from(tpdl, rec);
  }
  rec->ins_thk = 0;
  zt_char icla[8];
  zt_strcpy_s(icla, 8, rec->icla);
  rtrim(icla);
  if (ins && icla[0]) {
    zt_char d1[ELEM_TEXT_CAP];
    if (xdata_list_get(data, ZT_T("D1"), 1000, d1, ELEM_TEXT_CAP) != RTNORM) return false;
    zt_char diam[20], end[8], pcla[16], jl[8], jn[8];
    double num = 0;
    dn_unpack(diam, 20, end, 8, pcla, 16, jl, 8, jn, 8, &num, d1);
    zt_char mm[40];
    if (ticla && dbf_locate_ex(ZT_T("ICLA"), ZT_T("DIAM"), rec->icla, diam, ticla, nullptr) == RTNORM &&
        field_of(ticla, ZT_T("I_MM"), mm, 40))
      rec->ins_thk = zt_strtod(mm, nullptr);
  }
  zt_strcpy_s(rec->int_kind, 3, ZT_T("P"));
  return true;
}

// Steps of an LUV object before its box. false: no element.
bool luv_data(struct resbuf* data, cmp_p* rec) {
  if (xdata_find_group(data, ZT_T("CMP_2D"))) return false;
  zt_char cmp[ELEM_TEXT_CAP];
  if (xdata_list_get(data, ZT_T("CMP"), 1000, cmp, ELEM_TEXT_CAP) != RTNORM) return false;
  zt_strcpy_s(rec->tol_gap, 8, ZT_T("000000"));
  strsub(rec->cod, 8, cmp, 2, 6);
  if (tcmp_luv && tcmp_luv->head) {
    if (dbf_locate(ZT_T("CMP"), rec->cod, tcmp_luv, nullptr) == RTNORM) {
      face_codes_from(tcmp_luv, rec);
      zt_char v[ELEM_TEXT_CAP];
      if (field_of(tcmp_luv, ZT_T("CLS"), v, ELEM_TEXT_CAP)) head_of(v, 6, rec->cls, 8);
    } else {
      acutPrintf(ZT_T("\n%s %s %s %s %s"), msg_text(445), msg_text(56), rec->cod, msg_text(94), tcmp_luv->name);
      acutPrintf(ZT_T("\n%s %s"), msg_text(445), msg_text(651));
      rec->cod[0] = 0;
    }
  }
  rtrim(rec->cod);
  zt_strcpy_s(rec->int_kind, 3, ZT_T("S"));
  if (!xdata_find_group(data, ZT_T("DIM"))) {
    group_missing(rec->cod, ZT_T("DIM"));
    return false;
  }
  return true;
}

// The six reals of the group INT; fewer make no element.
bool int_values(struct resbuf* data, cmp_p* rec) {
  struct resbuf* r = xdata_find_group(data, ZT_T("INT"));
  int n = 0;
  for (; r && r->restype == 1040 && n < 6; r = r->rbnext) rec->int_v[++n] = r->resval.rreal;
  if (n < 6) {
    group_missing(rec->cod, ZT_T("INT"));
    return false;
  }
  return true;
}

// The four numbers a-b-c-d of a TRCN name from the text after "TRCN"; the
// fourth may carry its own sign. false when one is missing or no number.
bool trcn_values(const zt_char* s, double v[4]) {
  for (int k = 0; k < 4; k++) {
    if (!*s) return false;
    zt_char* end = nullptr;
    v[k] = zt_strtod(s, &end);
    if (end == s) return false;
    s = end;
    if (k < 3) {
      if (*s != ZT_T('-')) return false;
      s++;
    }
  }
  return *s == 0;
}

}  // namespace

void int_elem_clear(cmp_p* rec) {
  cmp_init(rec);
  for (int k = 0; k < 7; k++) rec->int_v[k] = 0;
  rec->ins_thk = 0;
  rec->int_kind[0] = 0;
}

int int_elem_cmp(int reading, const struct resbuf* apps, const ads_name ent, zt_char* blk, size_t blk_cap,
                 cmp_p* rec, short ins) {
  if (reading != 1 && reading != 2) return RTERROR;
  struct resbuf* data = acdbEntGetX(ent, apps);
  if (!data) return RTERROR;
  const zt_char* app = reading == 1 ? app_zt : app_luv;
  bool ok = insert_name(data, blk, blk_cap) && has_app(data, app);
  if (ok) ok = reading == 1 ? component_data(data, rec, ins) : luv_data(data, rec);
  if (ok) ok = int_values(data, rec);
  acutRelRb(data);
  return ok ? RTNORM : RTERROR;
}

int int_equ_box(const zt_char* name, double sx, double sy, double sz, double box[6]) {
  if (is(name, ZT_T("CYL")) || is(name, ZT_T("FLG"))) {
    const double b[6] = {0, sx, -1000 * sy, 1000 * sy, -1000 * sz, 1000 * sz};
    for (int k = 0; k < 6; k++) box[k] = b[k];
  } else if (begins(name, ZT_T("HESPH"))) {
    const double b[6] = {0, sx, -sy, sy, -sz, sz};
    for (int k = 0; k < 6; k++) box[k] = b[k];
  } else if (is(name, ZT_T("BOX"))) {
    const double b[6] = {-sx / 2, sx / 2, -sy / 2, sy / 2, 0, sz};
    for (int k = 0; k < 6; k++) box[k] = b[k];
  } else if (begins(name, ZT_T("CONE"))) {
    const double b[6] = {-sx, 0, -sy, sy, -sz, sz};
    for (int k = 0; k < 6; k++) box[k] = b[k];
  } else if (begins(name, ZT_T("TRCN"))) {
    // Large radius a at x = 0, small radius b at x = c, its centre offset
    // to z = -d: the box holds both ends.
    double v[4];
    if (!trcn_values(name + 4, v)) return RTERROR;
    const double a = std::fabs(v[0]), b = std::fabs(v[1]), c = v[2], d = v[3];
    const double r = a > b ? a : b;
    const double z_lo = -a < -d - b ? -a : -d - b, z_hi = a > -d + b ? a : -d + b;
    const double bx[6] = {c < 0 ? c : 0, c < 0 ? 0 : c, -r, r, z_lo, z_hi};
    for (int k = 0; k < 6; k++) box[k] = bx[k];
  } else {
    return RTERROR;
  }
  return RTNORM;
}

int int_elem_equ(const struct resbuf* apps, const ads_name ent, zt_char* blk, size_t blk_cap, cmp_p* rec,
                 short prefix_flag, const zt_char* prefix) {
  struct resbuf* data = acdbEntGetX(ent, apps);
  if (!data) return RTERROR;
  double s[3] = {0, 0, 0};
  bool got[3] = {false, false, false};
  bool ok = insert_name(data, blk, blk_cap);
  for (const struct resbuf* r = data; r; r = r->rbnext) {
    if (r->restype == -3) break;
    if (r->restype >= 41 && r->restype <= 43) {
      s[r->restype - 41] = r->resval.rreal;
      got[r->restype - 41] = true;
    }
  }
  acutRelRb(data);
  if (!ok || !got[0] || !got[1] || !got[2]) return RTERROR;
  const zt_char* name = blk;
  zt_char head[ELEM_TEXT_CAP];
  if (prefix_flag) {
    zt_snprintf(head, ELEM_TEXT_CAP, ZT_T("%s|"), prefix ? prefix : ZT_T(""));
    if (!begins(blk, head)) return RTERROR;
    name = blk + zt_strlen(head);
  }
  double box[6];
  if (int_equ_box(name, s[0], s[1], s[2], box) != RTNORM) {
    // A TRCN name without its four numbers has no box to give.
    if (begins(name, ZT_T("TRCN"))) group_missing(ZT_T(""), blk);
    return RTERROR;
  }
  zt_strcpy_s(rec->int_kind, 3, ZT_T("E"));
  rec->cod[0] = 0;
  zt_strcpy_s(rec->cod_key, 5, ZT_T("EQU"));
  zt_strcpy_s(rec->cls, 8, ZT_T("EQUIP "));
  zt_strcpy_s(rec->tol_gap, 8, ZT_T("000000"));
  for (int k = 0; k < 6; k++) rec->int_v[k + 1] = box[k];
  return RTNORM;
}

int int_elem_read(const ads_name ent, const struct resbuf* apps_zt, const struct resbuf* apps_luv, double tol,
                  short ins, cmp_p* rec, double box[6], int_frame_rec* f) {
  int_elem_clear(rec);
  zt_char blk[ELEM_TEXT_CAP];
  if (int_elem_cmp(1, apps_zt, ent, blk, ELEM_TEXT_CAP, rec, ins) != RTNORM) {
    int_elem_clear(rec);
    if (int_elem_cmp(2, apps_luv, ent, blk, ELEM_TEXT_CAP, rec, ins) != RTNORM) {
      int_elem_clear(rec);
      if (int_elem_equ(apps_zt, ent, blk, ELEM_TEXT_CAP, rec, 0, nullptr) != RTNORM) return RTERROR;
    }
  }
  // Only components carry an insulation thickness.
  const double ti = is(rec->int_kind, ZT_T("P")) ? rec->ins_thk : 0;
  int_box_widen(rec->int_v + 1, rec->tol_gap, tol, ti, ins, gen_def.to_dim, box);
  struct resbuf* data = acdbEntGet(ent);
  int rc = data ? int_frame_of(data, f) : RTERROR;
  acutRelRb(data);
  return rc;
}

int int_elem_box(const ads_name ent, int i, const struct resbuf* apps_zt, const struct resbuf* apps_luv, double tol,
                 short ins) {
  if (i < 1 || i > INT_ELEM_MAX) return RTERROR;
  cmp_p rec{};
  if (int_elem_read(ent, apps_zt, apps_luv, tol, ins, &rec, int_box[i], &int_frame[i]) != RTNORM) return RTERROR;
  zt_strcpy_s(int_kind[i][0], INT_KIND_CAP, rec.int_kind);
  zt_strcpy_s(int_kind[i][1], INT_KIND_CAP, rec.cod);
  ads_point c[9];
  int_box_corners(c, i);
  for (int k = 1; k <= 8; k++) {
    ads_point w;
    frame_to_wcs(&int_frame[i], c[k], w);
    for (int a = 0; a < 3; a++) {
      if (k == 1 || w[a] < int_wbox[i][2 * a]) int_wbox[i][2 * a] = w[a];
      if (k == 1 || w[a] > int_wbox[i][2 * a + 1]) int_wbox[i][2 * a + 1] = w[a];
    }
  }
  return RTNORM;
}
