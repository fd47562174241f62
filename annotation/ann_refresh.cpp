// The refresh of one object's annotations after a new extraction: the move
// by the object's displacement (in model space, or in paper space beyond
// the tolerance), the new link points and the text rebuilt from the void
// insert's data.
#include <cmath>
#include <cstdint>

#include "annotation/ann_text.h"
#include "annotation/ann_update.h"
#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/rb.h"
#include "base/rb_value.h"
#include "base/str.h"
#include "base/util.h"
#include "cadkit/att.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "host/cmd.h"
#include "host/db.h"
#include "records/ann3d.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

const size_t k_text_cap = ANN_VALUE_CAP + 101;
const int k_def_last = 17;  // the definitions a text is rebuilt from

bool begins(const zt_char* a, const zt_char* b) { return zt_strncmp(a, b, zt_strlen(b)) == 0; }
bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// The value cell of a field on a row (the table's field order).
list_cell* cell_of(dbf* t, list_cell* row, const zt_char* name) {
  int pos = dbf_field_pos(t, name);
  if (pos <= 0 || !row) return nullptr;
  list_cell* c = row->car;
  for (int i = 1; c && i < pos; i++) c = c->cdr;
  return c;
}
const zt_char* text_of(dbf* t, list_cell* row, const zt_char* name) {
  list_cell* c = cell_of(t, row, name);
  return c && c->resval.rstring ? c->resval.rstring : ZT_T("");
}
void point_of(dbf* t, list_cell* row, const zt_char* name, ads_point out) {
  list_cell* c = cell_of(t, row, name);
  out[0] = out[1] = out[2] = 0;
  if (c) pt_copy(out, c->resval.rpoint);
}

int space(const zt_char* cmd) { return acedCommandS(RTSTR, cmd, RTNONE); }

// A text entity's group 1 replaced.
int text_put(const ads_name ent, const zt_char* text) {
  struct resbuf* d = acdbEntGet(ent);
  struct resbuf* g = d ? rb_find(1, d) : nullptr;
  if (g) rb_value_release(g);
  int rc = g && rb_value_put_text(g, text) == RTNORM && acdbEntMod(d) == RTNORM ? RTNORM : RTERROR;
  rb_release(d);
  return rc;
}

// The tag's parts into the attributes the tag settings name for a tag of
// that many parts.
int tag_put(const ads_name ins, const cmp_p& rec) {
  int n = rec.tag_n < 1 ? 1 : rec.tag_n > 3 ? 3 : (int)rec.tag_n;
  for (int i = 0; i < n; i++) {
    const zt_char* att = n == 3 ? tag_att_set.three[i] : n == 2 ? tag_att_set.two[i] : tag_att_set.one;
    const zt_char* v = rec.tag_n >= 1 ? rec.tag_part[i + 1] : rec.tag;
    if (att[0] == 0 || att_set(ins, att, v, 1) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

bool same_text(const zt_char* a, const zt_char* b) {
  zt_char x[k_text_cap], y[k_text_cap];
  zt_strcpy_s(x, k_text_cap, a);
  zt_strcpy_s(y, k_text_cap, b);
  rtrim(x);
  rtrim(y);
  return is(x, y);
}

}  // namespace

int ann_text_refresh(dbf*, const ads_name ann, const ads_name void_ins, short form, const zt_char* type,
                     const zt_char* text, const ads_point, const ads_point conn_pt, short moved) {
  if (!type || !text) return RTERROR;
  const zt_char* us = zt_strchr(type, ZT_T('_'));
  if (!us || !begins(type, ZT_T("3D_"))) {
    zt_char title[301];
    zt_snprintf(title, 301, !us ? ZT_T("%s %s2") : ZT_T("%s %s1"), msg_text(445), type);
    ok_help_1(dcl_id, title, msg_text(513), ZT_T("err_anncod"));
    return RTERROR;
  }
  zt_char code[51];
  zt_strcpy_s(code, 51, us + 1);
  zt_strupr(code);
  bool elev = code[0] == ZT_T('E') && !is(code, ZT_T("EQU"));
  if (elev && !moved) return RTNORM;
  short kind = ldwg_curr ? ldwg_curr->kind : 0;
  if (!(kind == 0 || kind == 1 || kind == 4)) {
    ok_1(dcl_id, msg_text(446), msg_text(360));
    return RTNORM;
  }
  if (begins(code, ZT_T("COA")) || begins(code, ZT_T("COG"))) return RTNORM;
  const ann_kind* def = nullptr;
  for (int i = 1; i <= k_def_last && !def; i++)
    if (zt_strlen(ann3d_tab[i].code) >= 3 && zt_strlen(code) >= 3 && zt_strncmp(ann3d_tab[i].code, code, 3) == 0)
      def = &ann3d_tab[i];
  if (!def) return RTNORM;
  zt_char prefix[101] = ZT_T("");
  if (form == 1 && def->pos == 1) {
    zt_strcpy_s(prefix, 101, def->text);
    rtrim(prefix);
  }
  cmp_p rec;
  cmp_init(&rec);
  zt_char lcc[LCC_CMP_LEN + 1];
  bool has_lcc = xdata_get(void_ins, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 1) == RTNORM;
  if (has_lcc) lcc_unpack(lcc, &rec);
  zt_char value[ANN_VALUE_CAP] = ZT_T("");
  bool whole = false;  // the value is the whole text (no prefix)
  if (begins(code, ZT_T("LIN")) || is(code, ZT_T("NOZ"))) {
    if (!has_lcc) {
      ok_1(dcl_id, msg_text(448), msg_text(55));
      return RTNORM;
    }
    zt_strcpy_s(value, ANN_VALUE_CAP, begins(code, ZT_T("LIN")) ? rec.line : rec.coda);
  } else if (begins(code, ZT_T("CMP"))) {
    if (!has_lcc) {
      ok_1(dcl_id, msg_text(448), msg_text(55));
      return RTNORM;
    }
    if (anno_text_fmt(type, void_ins, &rec, value, ANN_VALUE_CAP) != RTNORM) return RTERROR;
    whole = true;
  } else if (is(code, ZT_T("EQU"))) {
    if (xdata_get(void_ins, app_zt, ZT_T("NAME"), 1000, value, ANN_VALUE_CAP) != RTNORM) {
      if (!has_lcc) {
        ok_1(dcl_id, msg_text(448), msg_text(146));
        return RTNORM;
      }
      zt_strcpy_s(value, ANN_VALUE_CAP, rec.line);
    }
  } else if (elev) {
    if (ann_len_text(conn_pt[2], 1, value, ANN_VALUE_CAP) != RTNORM) return RTERROR;
  } else if (begins(code, ZT_T("TAG"))) {
    if (get_tag_xdata(void_ins, &rec) != RTNORM) return RTERROR;
    strsub(value, ANN_VALUE_CAP, rec.tag, 1, 25);
  } else {
    return RTNORM;
  }
  rtrim(value);
  zt_char next[k_text_cap];
  if (!whole && prefix[0]) zt_snprintf(next, k_text_cap, ZT_T("%s %s"), prefix, value);
  else zt_strcpy_s(next, k_text_cap, value);
  if (same_text(next, text)) return RTNORM;
  if (form == 1) return text_put(ann, next);
  if (begins(code, ZT_T("TAG"))) return tag_put(ann, rec);
  return att_set(ann, ZT_T("ANNO"), next, 1);
}

namespace {

// The text of an annotation entity by its form: 0 none, 1 a TEXT, 2 a block
// with a value. RTERROR for an entity of another kind.
int form_of(const ads_name ent, const zt_char* type, short* form, zt_char* text, size_t cap) {
  *form = 0;
  text[0] = 0;
  struct resbuf* d = acdbEntGet(ent);
  struct resbuf* g0 = d ? rb_find(0, d) : nullptr;
  int rc = RTNORM;
  if (!g0 || !g0->resval.rstring) {
    rc = RTERROR;
  } else if (is(g0->resval.rstring, ZT_T("LINE"))) {
    *form = 0;
  } else if (is(g0->resval.rstring, ZT_T("TEXT"))) {
    struct resbuf* g1 = rb_find(1, d);
    *form = 1;
    if (g1 && g1->resval.rstring) zt_strcpy_s(text, cap, g1->resval.rstring);
  } else if (is(g0->resval.rstring, ZT_T("INSERT"))) {
    static const zt_char* const symbols[] = {ZT_T("3D_CUTH"), ZT_T("3D_CUTV"), ZT_T("3D_INSH"), ZT_T("3D_DIA1"),
                                             ZT_T("3D_INH1")};
    bool symbol = false;
    for (const zt_char* s : symbols) symbol = symbol || is(type, s);
    if (!symbol) {
      *form = 2;
      if (is(type, ZT_T("3D_TAG"))) {
        cmp_p rec;
        cmp_init(&rec);
        if (get_tag_attr(ent, &rec, 0, 0) == RTNORM) zt_strcpy_s(text, cap, rec.tag);
      } else {
        att_get(ent, ZT_T("ANNO"), text, cap, 0);
      }
    }
  } else {
    rc = RTERROR;
  }
  rb_release(d);
  return rc;
}

// The new place of a paper-space annotation: both points through the
// viewport; moved only beyond the tolerance in x or y.
int paper_points(const ads_point from, const ads_point to, ads_point p1, ads_point p2, bool* go) {
  *go = false;
  if (space(ZT_T("_MSPACE")) != RTNORM) return RTERROR;
  int rc = trans_ms_ps(from, 0, 0, p1);
  if (rc == RTNORM) rc = trans_ms_ps(to, 0, 0, p2);
  if (space(ZT_T("_PSPACE")) != RTNORM) rc = RTERROR;
  if (rc != RTNORM) return RTERROR;
  // The sheet is flat: the move stays in its plane.
  p2[2] = p1[2];
  *go = std::fabs(p2[0] - p1[0]) > gen_def.to_dim || std::fabs(p2[1] - p1[1]) > gen_def.to_dim;
  return RTNORM;
}

int move_ent(const ads_name ent, const ads_point from, const ads_point to) {
  ads_point a, b;
  if (trans_pt(from, 0, 1, a) != RTNORM || trans_pt(to, 0, 1, b) != RTNORM) return RTERROR;
  return acedCommandS(RTSTR, ZT_T("_MOVE"), RTENAME, ent, RTSTR, ZT_T(""), RT3DPOINT, a, RT3DPOINT, b, RTNONE);
}

// The link points of the annotation: H3D's point the object's current one,
// CODE's point the new connection point.
int link_points(const ads_name ent, const ads_point cur_pt, const ads_point conn) {
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("H3D"), 1010, cur_pt, 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("CODE"), 1010, conn, 0), spec);
  int rc = spec ? xdata_put(ent, spec) : RTERROR;
  list_free(spec);
  return rc;
}

// One annotation (the row) of a moved or unmoved object.
int refresh_one(dbf* t, list_cell* row, const ads_name void_ins, const ads_point cur_pt) {
  list_cell* en = cell_of(t, row, ZT_T("-1"));
  list_cell* sp = cell_of(t, row, ZT_T("67"));
  if (!en) return RTERROR;
  ads_name ent = {en->resval.rlname[0], en->resval.rlname[1]};
  short paper = sp && sp->resval.rint == 1;
  ads_point old_pt, conn, new_conn;
  point_of(t, row, ZT_T("H3D_1010"), old_pt);
  point_of(t, row, ZT_T("CODE_1010"), conn);
  const zt_char* type = text_of(t, row, ZT_T("CODE_1000"));
  // A point that changed sign counts as moved: the coordinates are
  // compared themselves, not their absolute values.
  short moved = (short)pt_differ(old_pt, cur_pt, gen_def.to_dim);
  for (int i = 0; i < 3; i++) new_conn[i] = conn[i] + cur_pt[i] - old_pt[i];
  short form = 0;
  zt_char text[k_text_cap];
  if (form_of(ent, type, &form, text, k_text_cap) != RTNORM) return RTERROR;
  if (moved) {
    if (paper) {
      ads_point p1, p2;
      bool go = false;
      if (paper_points(conn, new_conn, p1, p2, &go) != RTNORM) return RTERROR;
      if (go && acedCommandS(RTSTR, ZT_T("_MOVE"), RTENAME, ent, RTSTR, ZT_T(""), RT3DPOINT, p1, RT3DPOINT, p2,
                             RTNONE) != RTNORM)
        return RTERROR;
    } else {
      short switched = 0;
      if (gen_def.pl_lay_mod == 1) {
        int ps = 0;
        if (in_paper_space(&ps) == RTNORM && ps) {
          if (space(ZT_T("_MSPACE")) != RTNORM) return RTERROR;
          switched = 1;
        }
      }
      int rc = move_ent(ent, conn, new_conn);
      if (switched && space(ZT_T("_PSPACE")) != RTNORM) rc = RTERROR;
      if (rc != RTNORM) return RTERROR;
    }
    if (link_points(ent, cur_pt, new_conn) != RTNORM) return RTERROR;
  }
  if (form == 1 || form == 2)
    return ann_text_refresh(t, ent, void_ins, form, type, text, old_pt, moved ? new_conn : conn, moved);
  return RTNORM;
}

}  // namespace

int ann_refresh(dbf* t, const ads_name void_ins, const ads_point cur_pt, const zt_char* key) {
  if (!t || !t->curr || !key) return RTERROR;
  int fl = dbf_field_pos(t, ZT_T("FL_1070"));
  if (fl <= 0) return RTERROR;
  list_cell* first = t->curr;
  // Every row of the object is kept before any is worked on, so that an
  // annotation is not lost because the refresh of another failed.
  for (list_cell* row = first; row && is(text_of(t, row, ZT_T("KEY_1000")), key); row = row->cdr) {
    ads_point old_pt;
    point_of(t, row, ZT_T("H3D_1010"), old_pt);
    bool coord_moved = begins(text_of(t, row, ZT_T("CODE_1000")), ZT_T("3D_CO")) &&
                       pt_differ(old_pt, cur_pt, gen_def.to_dim);
    if (!coord_moved) cell_of(t, row, ZT_T("FL_1070"))->resval.rint = 1;
  }
  for (list_cell* row = first; row && is(text_of(t, row, ZT_T("KEY_1000")), key); row = row->cdr) {
    t->curr = row;
    list_cell* f = cell_of(t, row, ZT_T("FL_1070"));
    if (f->resval.rint != 1) continue;  // deleted by the caller
    if (refresh_one(t, row, void_ins, cur_pt) != RTNORM) return RTERROR;
  }
  return RTNORM;
}
