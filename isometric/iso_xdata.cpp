// The data of a sheet entity: where the component's connection points lie
// in the model and on the sheet, and what of the 3D component it carries.
#include <cmath>
#include <cstring>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/pt.h"
#include "base/util.h"
#include "cadkit/ent.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "isometric/iso_sheet.h"
#include "isometric/iso_work.h"
#include "records/code_str.h"
#include "records/cmp_p.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_text_cap = 501;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

void log_text(short log_flag, FILE* log, const zt_char* text) {
  if (log_flag && log) zt_fprintf(log, ZT_T("%s"), text);
}

// The symbol block's errors: the line, the box and the log line.
int symbol_error(const iso_cmp_rec* rec, int kind, short msg_flag, short log_flag, FILE* log) {
  zt_char name[k_text_cap], text[k_text_cap];
  zt_snprintf(name, k_text_cap, ZT_T("%s%s"), msg_text(226), rec->blk);
  if (kind == 4) {
    zt_snprintf(text, k_text_cap, ZT_T("%s %s %s"), msg_text(445), msg_text(226), rec->blk);
    acutPrintf(ZT_T("\n%s"), text);
    if (msg_flag) ok_help_1(dcl_id, text, msg_text(783), ZT_T("err_iso_p1"));
    if (log_flag && log) zt_fprintf(log, ZT_T("\n%s"), text);
    return RTERROR;
  }
  if (kind == 3)
    zt_snprintf(text, k_text_cap, ZT_T("\n%s %s\n%s"), msg_text(445), name, msg_text(211));
  else
    zt_snprintf(text, k_text_cap, ZT_T("\n%s %s"), msg_text(445), name);
  acutPrintf(ZT_T("%s"), text);
  if (msg_flag) {
    if (kind == 1) ok_help_1(dcl_id, msg_text(446), text, ZT_T("err_iso_pu"));
    else if (kind == 2) ok_help_2(dcl_id, msg_text(446), msg_text(91), text, ZT_T("err_iso_pu"));
    else ok_help_1(dcl_id, msg_text(211), text, ZT_T("err_iso_op"));
  }
  log_text(log_flag, log, text);
  return RTERROR;
}

int max_error(short log_flag, FILE* log) {
  const zt_char* t = ZT_T("\n**ERROR: max number of connection pts (100) exceded");
  acutPrintf(ZT_T("%s"), t);
  log_text(log_flag, log, t);
  return RTERROR;
}

// The sheet points of a symbol from the first entity of its block.
int symbol_points(iso_cmp_rec* rec, ads_point centre, short msg_flag, short log_flag, FILE* log) {
  ads_name first;
  if (!rec->blk[0] || block_first_ent(rec->blk, first) != RTNORM) return symbol_error(rec, 1, msg_flag, log_flag, log);
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  struct resbuf* data = apps ? acdbEntGetX(first, apps) : nullptr;
  acutRelRb(apps);
  if (!data) return symbol_error(rec, 1, msg_flag, log_flag, log);
  int rc = RTNORM;
  if (rec->ncp <= 0) rc = symbol_error(rec, 4, msg_flag, log_flag, log);
  else if (rec->ncp > ISO_CNPT_MAX) rc = max_error(log_flag, log);
  if (rc != RTNORM) {
    acutRelRb(data);
    return rc;
  }
  if (ucs_object(rec->ent) != RTNORM) {
    acutRelRb(data);
    return RTERROR;
  }
  for (int i = 1; i <= rec->ncp && rc == RTNORM; i++) {
    zt_char grp[8];
    zt_snprintf(grp, 8, ZT_T("D%d"), i);
    struct resbuf* item = xdata_find_group(data, grp);
    if (!item) {
      rc = symbol_error(rec, 4, msg_flag, log_flag, log);
      break;
    }
    if (item->restype != 1010) {
      rc = symbol_error(rec, 2, msg_flag, log_flag, log);
      break;
    }
    if (trans_pt(item->resval.rpoint, 1, 0, rec->pt_iso[i]) != RTNORM) rc = RTERROR;
    if (rc == RTNORM && rec->face == 1) {
      struct resbuf* f = item->rbnext;
      if (!f || f->restype != 1010) rc = symbol_error(rec, 3, msg_flag, log_flag, log);
      else if (trans_pt(f->resval.rpoint, 1, 0, rec->pt_face[i]) != RTNORM) rc = RTERROR;
    }
  }
  acutRelRb(data);
  if (ucs_prev() != RTNORM) return RTERROR;
  if (rc != RTNORM) return rc;
  return ent_pt_wcs(rec->ent, 10, centre);
}

// The sheet points of a straight pipe along its drawn segments; *pt_off
// collects the PT_OFF items.
int pipe_points(iso_cmp_rec* rec, list_cell** pt_off, short log_flag, FILE* log) {
  double ratio = rec->len_real > 0 ? rec->len_drawn / rec->len_real : 1.0;
  ads_point pos = {rec->ins[0] - rec->len_drawn / 2, rec->ins[1], rec->ins[2]};
  if (trans_pt(pos, 1, 0, rec->pt_iso[1]) != RTNORM) return RTERROR;
  int count = 1;
  const list_cell* segs = rec->segs;
  list_cell one = {};
  list_cell one_end = {};
  if (!segs) {
    // A pipe the length list does not know: one segment to its end.
    one.restype = RTREAL;
    one.resval.rreal = rec->len_real > 0 ? rec->len_real : rec->len_drawn;
    one_end.restype = RTSHORT;
    one_end.resval.rint = 2;
    one.car = &one_end;
    segs = &one;
  }
  ads_point axis = {pos[0], pos[1], pos[2]};
  for (const list_cell* s = segs; s; s = s->cdr) {
    if (!s->car) return RTERROR;
    int n = s->car->resval.rint;
    if (n >= ISO_CNPT_MAX) return max_error(log_flag, log);
    axis[0] += s->resval.rreal * ratio;
    ads_point p = {axis[0], axis[1], axis[2]};
    const list_cell* dy = s->car->cdr;
    const list_cell* dz = dy ? dy->cdr : nullptr;
    ads_point w;
    if (dy && dz) {
      double sum = std::fabs(dy->resval.rreal) + std::fabs(dz->resval.rreal);
      if (sum > 0) {
        p[1] += iso_def.frm_of * dy->resval.rreal / sum;
        p[2] += iso_def.frm_of * dz->resval.rreal / sum;
      }
      if (trans_pt(p, 1, 0, w) != RTNORM) return RTERROR;
      double d = std::sqrt(dy->resval.rreal * dy->resval.rreal + dz->resval.rreal * dz->resval.rreal);
      list_cell* pair = build_list(1040, d, 1011, w, 0);
      if (!pair) return RTERROR;
      *pt_off = list_concat(pair, *pt_off);
    } else if (trans_pt(p, 1, 0, w) != RTNORM) {
      return RTERROR;
    }
    pt_copy(rec->pt_iso[n], w);
    count++;
  }
  rec->ncp = (int16_t)count;
  return RTNORM;
}

int bent_points(iso_cmp_rec* rec) {
  double r = rec->radius, a = rec->angle * M_PI / 180.0;
  double t = r * std::tan(a / 2);
  ads_point p1 = {rec->ins[0] + t, rec->ins[1], rec->ins[2]};
  ads_point p2 = {rec->ins[0] + t - r * std::sin(a), rec->ins[1] + r - r * std::cos(a), rec->ins[2]};
  if (trans_pt(p1, 1, 0, rec->pt_iso[1]) != RTNORM || trans_pt(p2, 1, 0, rec->pt_iso[2]) != RTNORM) return RTERROR;
  return RTNORM;
}

void text_of(list_cell* c, zt_char* out, size_t cap) {
  out[0] = 0;
  if (c && c->resval.rstring) zt_strcpy_s(out, cap, c->resval.rstring);
}

// A support takes the standard of the structure it is linked to into its
// code string.
int support_std(dbf* t, zt_char* lcc, size_t cap) {
  zt_char h[40];
  text_of(dbf_field(ZT_T("STRSUP_1000"), t), h, 40);
  size_t n = zt_strlen(h);
  while (n && h[n - 1] == ZT_T(' ')) h[--n] = 0;
  ads_name s;
  if (!h[0] || acdbHandEnt(h, s) != RTNORM) return RTNORM;
  zt_char ref[100];
  if (xdata_get(s, app_zt, ZT_T("STRREF"), 1000, ref, 100) != RTNORM) return RTNORM;
  cmp_p c{};
  cmp_init(&c);
  lcc_unpack(lcc, &c);
  zt_char cut[11];
  size_t k = 0;
  for (; k < 10 && ref[k]; k++) cut[k] = ref[k];
  cut[k] = 0;
  zt_strcpy_s(c.std, sizeof c.std / sizeof(zt_char), cut);
  return lcc_pack(lcc, cap, &c);
}

int add_group(list_cell* spec, list_cell* items) {
  if (!items) return RTERROR;
  list_append_sub(items, spec);
  return RTNORM;
}

}  // namespace

void iso_rec_init(iso_cmp_rec* rec) { std::memset(rec, 0, sizeof *rec); }

int iso_n_put(const ads_name ent, int value) {
  list_cell* spec = build_list(1001, app_zt, 0);
  list_cell* items = spec ? build_list(1000, ZT_T("ISO_N"), 1070, value, 0) : nullptr;
  if (!items) {
    list_free(spec);
    return RTERROR;
  }
  list_append_sub(items, spec);
  int rc = xdata_put_add(ent, spec);
  list_free(spec);
  return rc;
}

int iso_pt_estimate(const ads_name, iso_cmp_rec* rec, int n, ads_point out) {
  ads_point v;
  if (trans_pt(rec->pt3d[n], 0, 1, v) != RTNORM) return RTERROR;
  double c = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  double plan = std::atan2(v[1], v[0]);
  double elev = c > 0 ? std::asin(v[2] / c) : 0.0;
  ads_point ins_w;
  if (trans_pt(rec->ins, 1, 0, ins_w) != RTNORM) return RTERROR;
  double sum3 = 0, sum_iso = 0;
  int m = rec->ncp < ISO_CNPT_MAX ? rec->ncp : ISO_CNPT_MAX;
  for (int i = 1; i <= m; i++) {
    ads_point u;
    if (trans_pt(rec->pt3d[i], 0, 1, u) != RTNORM) return RTERROR;
    sum3 += std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    double dx = rec->pt_iso[i][0] - ins_w[0], dy = rec->pt_iso[i][1] - ins_w[1], dz = rec->pt_iso[i][2] - ins_w[2];
    sum_iso += std::sqrt(dx * dx + dy * dy + dz * dz);
  }
  double len = sum3 > 0 ? c * (sum_iso / sum3) : 0.0;
  ads_point p = {rec->ins[0] + len * std::cos(elev) * std::cos(plan), rec->ins[1] + len * std::cos(elev) * std::sin(plan),
                 rec->ins[2] + len * std::sin(elev)};
  if (trans_pt(p, 1, 0, out) != RTNORM) return RTERROR;
  pt_copy(rec->pt_iso[n], out);
  return RTNORM;
}

int iso_xdata_copy(dbf* tcmp_line, list_cell* list, dbf*, const ads_name ent3d, iso_cmp_rec* rec, short msg_flag,
                   short log_flag, FILE* log, iso_work* work) {
  if (!tcmp_line || !rec) return RTERROR;
  bool pipe = is(rec->ord, ZT_T("1")) && is(rec->cls, ZT_T("PIPE  "));
  bool bent = is(rec->ord, ZT_T("1")) && is(rec->cls, ZT_T("CPIPE "));
  bool symbol = !is(rec->ord, ZT_T("1")) || is(rec->cls, ZT_T("PLINE "));
  ads_point centre = {0, 0, 0};
  list_cell* pt_off = nullptr;
  int rc;
  if (symbol) rc = symbol_points(rec, centre, msg_flag, log_flag, log);
  else if (pipe) rc = pipe_points(rec, &pt_off, log_flag, log);
  else if (bent) rc = bent_points(rec);
  else rc = RTERROR;
  if (rc == RTNORM && !symbol) rc = trans_pt(rec->ins, 1, 0, centre);
  if (rc != RTNORM) {
    list_free(pt_off);
    return RTERROR;
  }
  // The 3D component's row: its insertion point and code string.
  if (!iso_row_find(tcmp_line, ent3d, work)) {
    list_free(pt_off);
    return RTERROR;
  }
  ads_point ins3d = {0, 0, 0};
  list_get_pt(ins3d, dbf_field(ZT_T("10"), tcmp_line));
  zt_char lcc[k_text_cap];
  text_of(dbf_field(ZT_T("LCC_1000"), tcmp_line), lcc, k_text_cap);
  double gap_row[3] = {0, 0, 0};
  for (int g = 1; g <= 2; g++) {
    list_cell* c = dbf_field(g == 1 ? ZT_T("GAP1_1040") : ZT_T("GAP2_1040"), tcmp_line);
    if (c) gap_row[g] = c->resval.rreal;
  }
  if (is(rec->ord, ZT_T("S")) && support_std(tcmp_line, lcc, k_text_cap) != RTNORM) {
    list_free(pt_off);
    return RTERROR;
  }
  list_cell* spec = build_list(1001, app_zt, 0);
  if (!spec || add_group(spec, build_list(1000, ZT_T("LCC"), 1000, lcc, 1010, ins3d, 0)) != RTNORM) {
    list_free(pt_off);
    list_free(spec);
    return RTERROR;
  }
  list_cell* lp_en = iso_lp_find(list, ent3d, work);
  int i = 1;
  for (list_cell* p = lp_en ? lp_en->cdr : nullptr; p && rc == RTNORM; p = p->cdr, i++) {
    if (i > ISO_CNPT_MAX) {
      rc = max_error(log_flag, log);
      break;
    }
    pt_copy(rec->pt3d[i], p->resval.rpoint);
    const list_cell* text = p->car;
    const list_cell* gap_c = text ? text->car : nullptr;
    const list_cell* face3d = text ? text->cdr : nullptr;
    if (i > rec->ncp && !pipe) {
      pt_copy(rec->pt_face[i], centre);
      ads_point est;
      if (iso_pt_estimate(ent3d, rec, i, est) != RTNORM) {
        rc = RTERROR;
        break;
      }
    }
    double gap = gap_c ? gap_c->resval.rreal : 0.0;
    bool has_gap = gap_c != nullptr;
    if (iso_def.ext433 == 1 && !has_gap && i <= 2 && gap_row[i] > 0) {
      gap = gap_row[i];
      has_gap = true;
    }
    if (!is(rec->ord, ZT_T("1")) && !is(rec->cls, ZT_T("PIPE  ")) && gap > 0) {
      // A gap shows between connected symbols: the point moves away from
      // the face point, or the centre, by ISO_GAP.
      const double* ref = rec->face == 1 ? rec->pt_face[i] : centre;
      ads_point moved;
      if (pt_at_dist(rec->pt_iso[i], ref, -iso_def.gap, moved) == RTNORM) pt_copy(rec->pt_iso[i], moved);
    }
    zt_char grp[8];
    zt_snprintf(grp, 8, ZT_T("D%d"), i);
    list_cell* items = build_list(1000, grp, 1000, text && text->resval.rstring ? text->resval.rstring : ZT_T(""), 1010,
                                  rec->pt3d[i], 1011, rec->pt_iso[i], 0);
    if (items && rec->face == 1) {
      ads_point f3;
      pt_copy(f3, face3d ? face3d->resval.rpoint : rec->pt3d[i]);
      items = list_concat(build_list(1010, f3, 1011, rec->pt_face[i], 0), items);
    }
    if (items && has_gap) items = list_concat(build_list(1040, gap, 0), items);
    if (add_group(spec, items) != RTNORM) rc = RTERROR;
  }
  if (rc == RTNORM && rec->npar >= 1 && rec->npar <= 9) {
    list_cell* items = build_list(1000, ZT_T("PARAM"), 0);
    for (int k = 1; k <= rec->npar && items; k++) items = list_concat(build_list(1040, rec->param[k], 0), items);
    rc = add_group(spec, items);
  }
  if (rc == RTNORM && rec->has_ptref)
    rc = add_group(spec, build_list(1000, ZT_T("PTREF"), 1000, rec->ref_name, 1000,
                                    rec->ref_kind[0] ? rec->ref_kind : ZT_T("C"), 1010, rec->ref_pt, 0));
  if (rc == RTNORM && is(rec->cls, ZT_T("ELBOW ")) && rec->trim_ang != 0)
    rc = add_group(spec, build_list(1000, ZT_T("TRIM_ANG"), 1040, rec->trim_ang, 0));
  if (rc == RTNORM && pt_off) {
    list_cell* items = build_list(1000, ZT_T("PT_OFF"), 0);
    if (items) {
      items->cdr = pt_off;
      pt_off = nullptr;
    }
    rc = add_group(spec, items);
  }
  if (rc == RTNORM && rec->has_tag) rc = add_group(spec, build_list(1000, ZT_T("TAG"), 1000, rec->tag, 0));
  if (rc == RTNORM) rc = xdata_set(rec->ent, spec);
  list_free(pt_off);
  list_free(spec);
  return rc == RTNORM ? RTNORM : RTERROR;
}
