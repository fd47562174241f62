// zt_cmd ANNO_UPDATE: the annotations of a plan view matched with the void
// inserts of a new extraction, refreshed, and deleted when their object is
// gone.
#include <algorithm>
#include <vector>

#include "annotation/ann_update.h"
#include "annotation/annotation.h"
#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/rb.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "cadkit/ss_tab.h"
#include "cadkit/sysvar.h"
#include "cadkit/xdata.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/ann3d.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_name_cap = 33;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

list_cell* cell_at(list_cell* row, int pos) {
  list_cell* c = row ? row->car : nullptr;
  for (int i = 1; c && i < pos; i++) c = c->cdr;
  return c;
}
const zt_char* text_at(list_cell* row, int pos) {
  list_cell* c = cell_at(row, pos);
  return c && c->resval.rstring ? c->resval.rstring : ZT_T("");
}

// The viewport of a layout made active: the user picks it in paper space.
int viewport_on() {
  if (acedCommandS(RTSTR, ZT_T("_PSPACE"), RTNONE) != RTNORM) return RTERROR;
  ads_name vp;
  ads_point at;
  if (acedEntSel(msg_text(1044), vp, at) != RTNORM) return RTERROR;
  struct resbuf* d = acdbEntGet(vp);
  struct resbuf* g0 = d ? rb_find(0, d) : nullptr;
  bool ok = g0 && g0->resval.rstring && is(g0->resval.rstring, ZT_T("VIEWPORT"));
  rb_release(d);
  if (!ok) {
    ok_1(dcl_id, msg_text(446), msg_text(1045));
    return RTERROR;
  }
  return acedCommandS(RTSTR, ZT_T("_-VPORTS"), RTSTR, ZT_T("_ON"), RTENAME, vp, RTSTR, ZT_T(""), RTNONE);
}

// Step 1: where the user stands decides the space of the update.
int space_check() {
  int32_t tile = 1;
  if (get_sysvar_int(ZT_T("TILEMODE"), &tile) != RTNORM) return RTERROR;
  zt_char title[301];
  if (tile == 0 && gen_def.pl_lay_mod == 1) return viewport_on();
  if (tile == 0) {
    zt_snprintf(title, 301, ZT_T("%s %s"), msg_text(445), msg_text(51));
    if (ok_can_hlp_1(dcl_id, title, msg_text(975), ZT_T("err_ann_03"), 1) != RTNORM) return RTERROR;
    int32_t old = 0;
    return set_sysvar_int(ZT_T("TILEMODE"), 1, &old);
  }
  if (gen_def.pl_lay_mod == 1) {
    zt_snprintf(title, 301, ZT_T("%s %s"), msg_text(445), msg_text(967));
    ok_help_1(dcl_id, title, msg_text(968), ZT_T("err_ann_01"));
    return RTERROR;
  }
  return RTNORM;
}

list_cell* ann_codes() { return build_list(RTSHORT, 8, RTSHORT, -1, RTSHORT, 67, RTSHORT, 5, 0); }

list_cell* ann_request() {
  list_cell* req = build_list(RTSTR, app_zt, 0);
  req = list_append_sub(build_list(RTSTR, ZT_T("KEY"), RTSHORT, 1000, 0), req);
  req = list_append_sub(build_list(RTSTR, ZT_T("H3D"), RTSHORT, 1000, RTSHORT, 1010, 0), req);
  req = list_append_sub(build_list(RTSTR, ZT_T("XREF"), RTSHORT, 1000, 0), req);
  req = list_append_sub(build_list(RTSTR, ZT_T("VIEW"), RTSHORT, 1000, 0), req);
  req = list_append_sub(build_list(RTSTR, ZT_T("CODE"), RTSHORT, 1000, RTSHORT, 1010, 0), req);
  req = list_append_sub(build_list(RTSTR, ZT_T("DIAM"), RTSHORT, 1000, 0), req);
  req = list_append_sub(build_list(RTSTR, ZT_T("FL"), RTSHORT, 1070, 0), req);
  return req;
}

// Step 3: the annotations the user selects on the annotation and lines
// layers, as the annotation table.
int ann_table(dbf* t) {
  zt_char ly[k_name_cap], ll[k_name_cap], filter_ly[2 * k_name_cap + 8];
  zt_strcpy_s(ly, k_name_cap, ann3d_set.ly);
  zt_strcpy_s(ll, k_name_cap, ann3d_set.ll);
  rtrim(ly);
  rtrim(ll);
  zt_snprintf(filter_ly, 2 * k_name_cap + 8, ZT_T("*_%s,*_%s"), ly, ll);
  acutPrintf(ZT_T("%s"), msg_text(1100));
  struct resbuf* filter = build_rb_list(8, filter_ly, 0);
  list_cell* codes = ann_codes();
  list_cell* req = ann_request();
  int rc = filter && codes && req ? ssget_xdata_tab(filter, codes, req, nullptr, nullptr, nullptr, 0, t) : RTERROR;
  rb_release(filter);
  list_free(codes);
  list_free(req);
  if (rc != RTNORM || !t->head) {
    ok_help_1(dcl_id, msg_text(448), msg_text(973), ZT_T("ann_upd_03"));
    return RTERROR;
  }
  return RTNORM;
}

// The positions of the columns the update reads.
struct cols {
  int ent, key, h3d, xref, view, fl;
};

// Step 4: the keys of the rows; every row of the first row's view.
int keys_set(dbf* t, const cols& c) {
  const zt_char* view0 = text_at(t->head, c.view);
  for (list_cell* row = t->head; row; row = row->cdr) {
    if (!is(text_at(row, c.view), view0)) {
      ok_help_1(dcl_id, msg_text(446), msg_text(1101), ZT_T("err_ann_04"));
      return RTERROR;
    }
    zt_char key[ANN_KEY_CAP];
    if (ann_match_key(text_at(row, c.h3d), text_at(row, c.xref), text_at(row, c.view), key, ANN_KEY_CAP) != RTNORM)
      return RTERROR;
    list_cell* v = build_list(1000, key, 0);
    t->curr = row;
    int rc = v ? dbf_replace(ZT_T("KEY_1000"), v, t) : RTERROR;
    list_free(v);
    if (rc != RTNORM) return RTERROR;
  }
  return RTNORM;
}

bool key_less(list_cell* a, list_cell* b, int pos) { return zt_strcmp(text_at(a, pos), text_at(b, pos)) < 0; }

// Step 5: the rows sorted on the key (stable: rows of one key keep their
// drawing order); the sorted rows, also relinked in the table.
int rows_sort(dbf* t, int key_pos, std::vector<list_cell*>& rows) {
  dbf_touch(t);
  for (list_cell* row = t->head; row; row = row->cdr) rows.push_back(row);
  std::stable_sort(rows.begin(), rows.end(), [&](list_cell* a, list_cell* b) { return key_less(a, b, key_pos); });
  for (size_t i = 0; i < rows.size(); i++) rows[i]->cdr = i + 1 < rows.size() ? rows[i + 1] : nullptr;
  t->head = t->curr = rows.empty() ? nullptr : rows[0];
  return RTNORM;
}

// The first row of a key in the sorted rows, or NULL.
list_cell* first_of(const std::vector<list_cell*>& rows, int key_pos, const zt_char* key) {
  auto it = std::lower_bound(rows.begin(), rows.end(), key, [&](list_cell* row, const zt_char* k) {
    return zt_strcmp(text_at(row, key_pos), k) < 0;
  });
  return it != rows.end() && is(text_at(*it, key_pos), key) ? *it : nullptr;
}

// The link of a void insert: its key and current model point. 0 when it has
// no H3D group, its key cannot be made or it has no point.
int void_link(const ads_name ins, zt_char* key, ads_point pt, bool* has_pt) {
  *has_pt = false;
  struct resbuf* apps = build_rb_list(RTSTR, app_zt, 0);
  struct resbuf* d = apps ? acdbEntGetX(ins, apps) : nullptr;
  rb_release(apps);
  struct resbuf* h = d ? xdata_find_item(d, ZT_T("H3D"), 1000) : nullptr;
  struct resbuf* hp = d ? xdata_find_item(d, ZT_T("H3D"), 1010) : nullptr;
  struct resbuf* x = d ? xdata_find_item(d, ZT_T("XREF"), 1000) : nullptr;
  struct resbuf* v = d ? xdata_find_item(d, ZT_T("VIEW"), 1000) : nullptr;
  int rc = 0;
  if (h && h->resval.rstring && v && v->resval.rstring && (gen_def.void_3d_n == 0 || (x && x->resval.rstring)) &&
      ann_match_key(h->resval.rstring, x && x->resval.rstring ? x->resval.rstring : ZT_T(""), v->resval.rstring,
                    key, ANN_KEY_CAP) == RTNORM) {
    rc = 1;
    if (hp) {
      pt[0] = hp->resval.rpoint[0], pt[1] = hp->resval.rpoint[1], pt[2] = hp->resval.rpoint[2];
      *has_pt = true;
    }
  }
  rb_release(d);
  return rc;
}

// Steps 5 and 6: every void insert of the drawing refreshes the annotations
// of its key. *none set when the drawing holds no void insert.
int voids_match(dbf* t, const cols& c, const std::vector<list_cell*>& rows, bool* none) {
  *none = false;
  zt_char blk[33];
  zt_strcpy_s(blk, 33, gen_def.void_3d);
  rtrim(blk);
  struct resbuf* filter = build_rb_list(RTDXF0, ZT_T("INSERT"), 2, blk, 0);
  ads_name ss = {0, 0};
  int32_t n = 0;
  int got = filter ? acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, ss) : RTERROR;
  rb_release(filter);
  if (got != RTNORM || acedSSLength(ss, &n) != RTNORM || n == 0) {
    if (got == RTNORM) acedSSFree(ss);
    ok_help_1(dcl_id, msg_text(448), msg_text(972), ZT_T("ann_upd_02"));
    *none = true;
    return RTNORM;
  }
  for (int32_t i = 0; i < n; i++) {
    ads_name ins;
    zt_char key[ANN_KEY_CAP];
    ads_point pt;
    bool has_pt = false;
    if (acedSSName(ss, i, ins) != RTNORM || !void_link(ins, key, pt, &has_pt) || !has_pt) continue;
    list_cell* first = first_of(rows, c.key, key);
    if (!first) continue;
    t->curr = first;
    // A failed refresh is reported; the other objects are still updated.
    if (ann_refresh(t, ins, pt, key) != RTNORM) acutPrintf(ZT_T("\n%s %s"), msg_text(1046), key);
  }
  acedSSFree(ss);
  return RTNORM;
}

// Step 7: the annotations not kept are deleted.
void unkept_delete(dbf* t, const cols& c) {
  for (list_cell* row = t->head; row; row = row->cdr) {
    list_cell* f = cell_at(row, c.fl);
    list_cell* e = cell_at(row, c.ent);
    if (!f || !e || f->resval.rint == 1) continue;
    ads_name ent = {e->resval.rlname[0], e->resval.rlname[1]};
    acdbEntDel(ent);
  }
}

int update(dbf* t) {
  if (space_check() != RTNORM) return RTERROR;
  if (ok_can_hlp_1(dcl_id, msg_text(970), msg_text(971), ZT_T("ann_upd_01"), 2) != RTNORM) return RTERROR;
  if (ann_table(t) != RTNORM) return RTERROR;
  cols c = {dbf_field_pos(t, ZT_T("-1")),       dbf_field_pos(t, ZT_T("KEY_1000")),  dbf_field_pos(t, ZT_T("H3D_1000")),
            dbf_field_pos(t, ZT_T("XREF_1000")), dbf_field_pos(t, ZT_T("VIEW_1000")), dbf_field_pos(t, ZT_T("FL_1070"))};
  if (c.ent <= 0 || c.key <= 0 || c.h3d <= 0 || c.xref <= 0 || c.view <= 0 || c.fl <= 0) return RTERROR;
  if (keys_set(t, c) != RTNORM) return RTERROR;
  std::vector<list_cell*> rows;
  rows.reserve(4096);
  if (rows_sort(t, c.key, rows) != RTNORM) return RTERROR;
  bool none = false;
  if (voids_match(t, c, rows, &none) != RTNORM) return RTERROR;
  if (none) return RTNORM;
  unkept_delete(t, c);
  return RTNORM;
}

}  // namespace

int ann_match_key(const zt_char* handle, const zt_char* xref, const zt_char* view, zt_char* key, size_t cap) {
  if (!handle || !xref || !view || !key || cap == 0) return RTERROR;
  int n = gen_def.void_3d_n != 0 ? zt_snprintf(key, cap, ZT_T("%s%s%s"), handle, xref, view)
                                 : zt_snprintf(key, cap, ZT_T("%s%s"), handle, view);
  if (n < 0 || (size_t)n >= cap || n > ANN_KEY_CAP - 1) {
    key[0] = 0;
    return RTERROR;
  }
  return RTNORM;
}

int anno_update() {
  dbf* t = dbf_new();
  if (!t) return RTERROR;
  int rc = RTERROR;
  try {
    rc = update(t);
  } catch (...) {
    rc = RTERROR;
  }
  dbf_free(t);
  return rc;
}
