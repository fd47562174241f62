// Writing the extended data of a component insert and of its block
// definition.
#include "catalogue/cmp_xdata.h"

#include "base/dbf_typed.h"
#include "base/list.h"
#include "cadkit/ent.h"
#include "cadkit/layer.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "host/db.h"
#include "host/zt_char.h"
#include "records/code_str.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

const zt_char* const k_app = ZT_T("3R-EZ");

bool cls_is(const cmp_p* rec, const zt_char* cls) { return zt_strcmp(rec->cls, cls) == 0; }

// The points are kept as given for accessories (order "A") and polyline
// components, whose points are already in WCS.
bool keep_points(const cmp_p* rec) {
  return zt_strcmp(rec->ord, ZT_T("A")) == 0 || zt_strncmp(rec->cls, ZT_T("PLINE "), 6) == 0;
}

// Appends a group (its item list, the name first) to the list of groups being built; false when
// it could not be built.
// The append drops the group when the cell holding it cannot be had: the
// list must have grown by one.
size_t cells(const list_cell* l) {
  size_t n = 0;
  for (; l; l = l->cdr) n++;
  return n;
}
bool add_group(list_cell** spec, list_cell* items) {
  if (!items) return false;
  const size_t before = cells(*spec);
  *spec = list_append_sub(items, *spec);
  return cells(*spec) == before + 1;
}

// Appends the item (a list of one cell) to the group; a missing item (no
// memory) releases the group: NULL.
list_cell* push(list_cell* item, list_cell* g) {
  if (!g || !item) {
    list_free(item);
    return list_free(g);
  }
  return list_concat(item, g);
}

// The group's name cell followed by n reals.
list_cell* reals_group(const zt_char* name, const double* v, int n) {
  list_cell* g = build_list(1000, name, 0);
  for (int i = 0; g && i < n; i++) g = push(build_list(1040, v[i], 0), g);
  return g;
}

// D<n> of the insert: the connection code, the point, the face point, the
// gap.
list_cell* conn_group(cmp_p* rec, int n, bool convert, bool* trans_failed) {
  zt_char name[8], code[DN_LEN + 1];
  zt_snprintf(name, 8, ZT_T("D%d"), n);
  if (dn_pack(rec->diam[n], rec->end[n], rec->pcla_n[n], ZT_T(""), ZT_T(""), 0, code, DN_LEN + 1) != RTNORM)
    return nullptr;
  if (convert) {
    if (trans_pt(rec->pt[n], 1, 0, rec->pt[n]) != RTNORM ||
        (rec->face == 1 && trans_pt(rec->pt_face[n], 1, 0, rec->pt_face[n]) != RTNORM)) {
      *trans_failed = true;
      return nullptr;
    }
  }
  list_cell* g = build_list(1000, name, 1000, code, 1011, rec->pt[n], 0);
  if (rec->face == 1) g = push(build_list(1011, rec->pt_face[n], 0), g);
  if (rec->gap[n] != 0) g = push(build_list(1040, rec->gap[n], 0), g);
  return g;
}

// The whole data of the insert, or NULL (*trans_failed tells a refused
// conversion from a lack of memory).
list_cell* insert_spec(cmp_p* rec, bool* trans_failed) {
  list_cell* spec = build_list(1001, k_app, 0);
  zt_char lcc[LCC_CMP_LEN + 1];
  if (!spec || lcc_pack(lcc, LCC_CMP_LEN + 1, rec) != RTNORM ||
      !add_group(&spec, build_list(1000, ZT_T("LCC"), 1000, lcc, 0)))
    return list_free(spec);
  const bool convert = !keep_points(rec);
  for (int n = 1; n <= rec->ncp && n <= 9; n++)
    if (!add_group(&spec, conn_group(rec, n, convert, trans_failed))) return list_free(spec);
  if (!add_group(&spec, reals_group(ZT_T("INT"), rec->int_v + 1, 6))) return list_free(spec);
  if (rec->npar >= 1 && rec->npar <= 9 && !add_group(&spec, reals_group(ZT_T("PARAM"), rec->param + 1, rec->npar)))
    return list_free(spec);
  if (cls_is(rec, ZT_T("ELBOW ")) && rec->trim_ang != 0 &&
      !add_group(&spec, reals_group(ZT_T("TRIM_ANG"), &rec->trim_ang, 1)))
    return list_free(spec);
  return spec;
}

// The definition insert of the line whose route layer is lylr, from the
// drawing's line list: RTNORM, RTREJ when the list has no such line,
// RTERROR when it cannot be searched.
int line_insert_find(const zt_char* lylr, ads_name line) {
  dbf* l_lin = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  list_cell* want = build_list(RTSTR, lylr, 0);
  int found = (l_lin && want) ? dbf_locate_veq(ZT_T("8"), want, l_lin, nullptr) : RTERROR;
  list_free(want);
  if (found != RTNORM) return l_lin && want ? RTREJ : RTERROR;
  list_cell* e = dbf_field(ZT_T("-1"), l_lin);
  if (!e || (e->resval.rlname[0] == 0 && e->resval.rlname[1] == 0)) return RTERROR;
  line[0] = e->resval.rlname[0];
  line[1] = e->resval.rlname[1];
  return RTNORM;
}

// Replaces the date of the line whose route layer is lylr.
int line_date_renew(const cmp_p* rec, const zt_char* date) {
  ads_name line;
  int found = line_insert_find(rec->lylr, line);
  if (found != RTNORM) {
    // Out of memory is already reported; a line not in the list is named.
    if (found == RTREJ) acutPrintf(ZT_T("%s %s"), msg_text(41), rec->lylr);
    return RTERROR;
  }
  list_cell* spec = build_list(1001, k_app, 0);
  if (!spec || !add_group(&spec, build_list(1000, ZT_T("DAT"), 1000, date ? date : ZT_T(""), 0))) {
    list_free(spec);
    return RTERROR;
  }
  int rc = xdata_put(line, spec);
  list_free(spec);
  return rc;
}

}  // namespace

int cmp_xdata_build(const ads_name ins, cmp_p* rec, const zt_char* date) {
  if (!rec) return RTERROR;
  if (rec->mode == 0) {
    int old = 0;
    if (layer_color(rec->lycm, &old, rec->color) != RTNORM) return RTERROR;
  }
  if (ent_set_layer(ins, rec->lycm) != RTNORM) return RTERROR;
  bool trans_failed = false;
  list_cell* spec = insert_spec(rec, &trans_failed);
  if (!spec) return RTERROR;
  int rc = xdata_set(ins, spec);
  list_free(spec);
  if (rc != RTNORM) return RTERROR;
  if (rec->lylr[0] && line_date_renew(rec, date) != RTNORM) return RTERROR;
  return RTNORM;
}

int cmp_line_data_keep(const cmp_p* rec, struct resbuf** was) {
  if (!was) return RTERROR;
  *was = nullptr;
  if (!rec) return RTERROR;
  if (!rec->lylr[0]) return RTNORM;
  ads_name line;
  int rc = line_insert_find(rec->lylr, line);
  if (rc != RTNORM) return rc;
  struct resbuf* apps = acutBuildList(RTSTR, k_app, 0);
  *was = apps ? acdbEntGetX(line, apps) : nullptr;
  if (apps) acutRelRb(apps);
  return *was ? RTNORM : RTERROR;
}

void cmp_line_data_restore(struct resbuf* was) {
  if (!was) return;
  acdbEntMod(was);
  acutRelRb(was);
}

int conn_xdata_put(const ads_name ent, const cmp_p* rec, int int_flag) {
  if (!rec) return RTERROR;
  list_cell* spec = build_list(1001, k_app, 0);
  if (!spec) return RTERROR;
  for (int n = 1; n <= rec->ncp && n <= 9; n++) {
    zt_char name[8];
    zt_snprintf(name, 8, ZT_T("D%d"), n);
    list_cell* g = build_list(1000, name, 1010, rec->pt[n], 0);
    if (rec->face == 1) g = push(build_list(1010, rec->pt_face[n], 0), g);
    if (!add_group(&spec, g)) return list_free(spec), RTERROR;
  }
  if (int_flag && !add_group(&spec, reals_group(ZT_T("INT"), rec->int_v + 1, 6))) return list_free(spec), RTERROR;
  int rc = xdata_set(ent, spec);
  list_free(spec);
  return rc == RTNORM ? RTNORM : RTERROR;
}

void name_sep_to_us(zt_char* text) {
  if (!text) return;
  for (int i = 0; i < 6 && text[i]; i++)
    if (text[i] == ZT_T('.') || text[i] == ZT_T(',')) text[i] = ZT_T('_');
}
