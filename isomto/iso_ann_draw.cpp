// The annotations of one kind on a sheet, one per row of its table: a text
// (with the kind's prefix), a block with the attribute "ANNO", or the two
// coordinate texts; laid into the plane of the annotated component or of
// the view, placed at the kind's offsets or at a free place, turned to read
// from the viewer's side, with their leader and their link groups.
#include <cmath>

#include "annotation/ann_engine.h"
#include "annotation/ann_text.h"
#include "base/dbf_typed.h"
#include "base/pt.h"
#include "base/str.h"
#include "cadkit/att.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "isomto/iso_ann.h"
#include "isomto/mto.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_text_cap = 301;
const size_t k_path_cap = ZT_PATH_CAP * 2;

void copy_pt(const ads_real* from, ads_real* to) { to[0] = from[0], to[1] = from[1], to[2] = from[2]; }

// The value field of a kind's rows, NULL for the kinds not drawn here.
const zt_char* value_field(int kind) {
  switch (kind) {
    case ISO_ANN_LIN:
    case ISO_ANN_LIC: return ZT_T("LINE");
    case ISO_ANN_NLC: return ZT_T("ISO_N");
    case ISO_ANN_NOZ: return ZT_T("NOZ");
    case ISO_ANN_EQU: return ZT_T("EQU");
    case ISO_ANN_ECL:
    case ISO_ANN_ELB:
    case ISO_ANN_COI: return ZT_T("PT_3D");
    case ISO_ANN_SPL: return ZT_T("SPOOL");
    case ISO_ANN_JNT: return ZT_T("ID");
    default: return nullptr;
  }
}

// Kinds annotated in the plane of their own entity when no pipe gives it,
// and whose rows carry no base point.
bool own_plane(int kind) {
  return kind == ISO_ANN_LIN || kind == ISO_ANN_SPL || kind == ISO_ANN_JNT || kind == ISO_ANN_ELB;
}

// The current row's value cells; a missing field ends the kind (the table
// engine reports it).
bool cell_pt(dbf* t, const zt_char* name, ads_point out) {
  list_cell* c = dbf_field(name, t);
  if (!c) return false;
  list_get_pt(out, c);
  return true;
}
bool cell_text(dbf* t, const zt_char* name, zt_char* out, size_t cap) {
  list_cell* c = dbf_field(name, t);
  if (!c) return false;
  zt_strcpy_s(out, cap, c->resval.rstring ? c->resval.rstring : ZT_T(""));
  return true;
}

struct kind_run {
  int kind;
  const ann_kind* f;
  short mode, leader, view, second, apos;
  short fixed_h, from_ext;
  ads_name ss;
  zt_char prefix[101];
  zt_char file[k_path_cap];
  double th, tw;
};

int add(kind_run* k, const ads_name e, const zt_char* layer) {
  if (ent_set_layer(e, layer) != RTNORM) return RTERROR;
  if (k->from_ext && ss_add_ent(e, k->ss) != RTNORM) return RTERROR;
  return RTNORM;
}

double width_of(const kind_run* k, const zt_char* text) { return (double)zt_strlen(text) * k->th * k->tw; }

// The plane of the row (without the view flag).
int row_plane(kind_run* k, dbf* t, const ads_point r, const ads_point s) {
  list_cell* fp = dbf_field(ZT_T("FL_PIPE"), t);
  if (!fp) return RTERROR;
  ads_point u, v;
  if (fp->resval.rint == 1) {
    if (!cell_pt(t, ZT_T("PT1"), u) || !cell_pt(t, ZT_T("PT2"), v)) return RTERROR;
    pt_round(u);
    pt_round(v);
  } else {
    copy_pt(r, u);
    copy_pt(s, v);
  }
  // Kinds of their own plane, and a component annotated at its own
  // insertion point (which gives no direction), take the entity's system.
  if ((fp->resval.rint != 1 && own_plane(k->kind)) || (u[0] == v[0] && u[1] == v[1] && u[2] == v[2])) {
    list_cell* en = dbf_field(ZT_T("EN"), t);
    if (!en) return RTERROR;
    ads_name e;
    list_get_ename(e, en);
    return ucs_world() == RTNORM && ucs_object(e) == RTNORM ? RTNORM : RTERROR;
  }
  ads_point third;
  copy_pt(u, third);
  double ax = std::fabs(u[0] - v[0]), ay = std::fabs(u[1] - v[1]), az = std::fabs(u[2] - v[2]);
  if (az > ax && az > ay)
    third[0] -= 1000;  // a vertical run: the plane through X
  else
    third[2] += 1000;
  if (ucs_world() != RTNORM) return RTERROR;
  return ucs_3pt(u, v, third);
}

// The text W (and W2 for coordinates) of the current row.
int row_texts(kind_run* k, dbf* t, zt_char* w, zt_char* w2) {
  w[0] = w2[0] = 0;
  const zt_char* field = value_field(k->kind);
  if (k->kind == ISO_ANN_ECL || k->kind == ISO_ANN_ELB || k->kind == ISO_ANN_COI) {
    ads_point p;
    if (!cell_pt(t, field, p)) return RTERROR;
    if (k->kind != ISO_ANN_COI) return ann_len_text(p[2], 1, w, k_text_cap);
    if (iso_def.ann_coord_row == 1)
      return ann_len_text(p[0], 1, w, k_text_cap) == RTNORM && ann_len_text(p[1], 1, w2, k_text_cap) == RTNORM
                 ? RTNORM
                 : RTERROR;
    zt_char a[ANN_COORD_CAP], b[ANN_COORD_CAP];
    if (coord_ne_text(gen_def.north_ang, p, a, b) != RTNORM) return RTERROR;
    zt_strcpy_s(w, k_text_cap, a);
    zt_strcpy_s(w2, k_text_cap, b);
    return RTNORM;
  }
  if (!cell_text(t, field, w, k_text_cap)) return RTERROR;
  rtrim(w);
  if (k->second) {
    zt_char n[k_text_cap];
    if (!cell_text(t, ZT_T("ISO_N"), n, k_text_cap)) return RTERROR;
    rtrim(n);
    if (n[0]) {
      zt_strcat_s(w, k_text_cap, ZT_T(" "));
      zt_strcat_s(w, k_text_cap, n);
    }
  }
  return RTNORM;
}

int block_missing(kind_run* k, short show_err) {
  zt_char t1[k_text_cap], t2[k_text_cap];
  zt_snprintf(t1, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(23));
  zt_snprintf(t2, k_text_cap, ZT_T("%s %s"), msg_text(248), k->f->label);
  acutPrintf(ZT_T("\n%s %s"), t1, k->file);
  acutPrintf(ZT_T("\n%s"), t2);
  if (show_err) ok_help_2(dcl_id, t1, k->file, t2, ZT_T("err_annblc"));
  return RTERROR;
}

// The leader of a text laid into the view: the underline, and a line down
// (or up) to the annotated point when the underline is off its level.
int view_leader(kind_run* k, const ads_point z, const ads_point y, double width) {
  ads_point a = {z[0], z[1] - k->th / 2, z[2]}, b = {z[0] + width, z[1] - k->th / 2, z[2]};
  ads_name e;
  if (draw_line(a, b) != RTNORM || acdbEntLast(e) != RTNORM || add(k, e, iso_def.ann_ll) != RTNORM) return RTERROR;
  if (std::fabs(a[1] - y[1]) <= 0.5) return RTNORM;
  int rc = std::fabs(b[0] - y[0]) > std::fabs(a[0] - y[0]) ? draw_line(a, y) : draw_line(y, b);
  if (rc != RTNORM || acdbEntLast(e) != RTNORM) return RTERROR;
  return add(k, e, iso_def.ann_ll);
}

int draw_row(kind_run* k, dbf* t, short show_err) {
  ads_point r, s;
  if (!cell_pt(t, ZT_T("PT"), r)) return RTERROR;
  pt_round(r);
  copy_pt(r, s);
  if (!own_plane(k->kind)) {
    if (!cell_pt(t, ZT_T("PT_OP"), s)) return RTERROR;
    pt_round(s);
  }
  bool view = k->view || (k->kind == ISO_ANN_COI && k->mode == 2);
  if (!view && row_plane(k, t, r, s) != RTNORM) return RTERROR;
  zt_char w[k_text_cap], w2[k_text_cap];
  if (row_texts(k, t, w, w2) != RTNORM) return RTERROR;
  ads_point y;
  if (trans_pt(r, 0, 1, y) != RTNORM) return RTERROR;
  ads_point z;
  copy_pt(y, z);
  if (!k->apos || tag_free_place(z, width_of(k, w), 2 * k->th) != RTNORM) {
    z[0] = y[0] + k->f->dx;
    z[1] = y[1] + k->f->dy;
    z[2] = y[2];
  }
  ads_point zw;
  if (trans_pt(z, 1, 0, zw) != RTNORM) return RTERROR;
  ads_name a;
  double width = 0;
  if (k->mode == 1) {
    zt_char text[k_text_cap * 2];
    if (k->prefix[0])
      zt_snprintf(text, k_text_cap * 2, ZT_T("%s %s"), k->prefix, w);
    else
      zt_strcpy_s(text, k_text_cap * 2, w);
    rtrim(text);
    width = width_of(k, text);
    if (draw_text(k->fixed_h, z, 0, k->th, text) != RTNORM || acdbEntLast(a) != RTNORM ||
        add(k, a, iso_def.ann_ly) != RTNORM)
      return RTERROR;
    if (!view && ann_link_put(a, k->kind, r, 0, nullptr, ANN_FAMILY_ISO) != RTNORM) return RTERROR;
    if (k->kind == ISO_ANN_COI) {
      ads_point z2 = {z[0], z[1] - iso_def.ann_ti, z[2]};
      ads_name a2;
      if (draw_text(k->fixed_h, z2, 0, k->th, w2) != RTNORM || acdbEntLast(a2) != RTNORM ||
          add(k, a2, iso_def.ann_ly) != RTNORM)
        return RTERROR;
      if (!view) {
        short side2 = 0;
        if (ann_link_put(a2, k->kind, r, 0, nullptr, ANN_FAMILY_ISO) != RTNORM ||
            ann_orient(a2, k->mode, r, width, k->f->dx, s, &side2) != RTNORM)
          return RTERROR;
      }
    }
  } else if (k->kind == ISO_ANN_COI) {
    return ann_draw_texts(1, k->from_ext, k->ss, k->fixed_h, w, w2, r, k->file, k->f->dx);
  } else {
    if (ann_insert_file(k->file, z, 1, 1, 1, 0) != RTNORM || acdbEntLast(a) != RTNORM) return RTERROR;
    if (att_set(a, ZT_T("ANNO"), w, 1) != RTNORM) {
      zt_char text[k_text_cap * 2];
      zt_snprintf(text, k_text_cap * 2, ZT_T("%s %s %s %s"), msg_text(237), k->file, msg_text(489), ZT_T("ANNO"));
      acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
      if (show_err) ok_help_1(dcl_id, msg_text(446), text, ZT_T("err_annann"));
      return RTERROR;
    }
    if (add(k, a, iso_def.ann_ly) != RTNORM) return RTERROR;
    if (!view && !k->leader && ann_link_put(a, k->kind, r, 0, nullptr, ANN_FAMILY_ISO) != RTNORM) return RTERROR;
    width = width_of(k, w);
  }
  short side = 0;
  if (!view && ann_orient(a, k->mode, r, width, k->f->dx, s, &side) != RTNORM) return RTERROR;
  if (!k->leader) return RTNORM;
  if (k->mode == 1 && view) return view_leader(k, z, y, width);
  ads_point p1, p2;
  if (k->mode == 1) {
    double dx = k->f->dx, dy = k->f->dy;
    p1[0] = side ? -dx - 5 : -dx + 5;
    p2[0] = side ? -2 * dx - width : width;
    p1[1] = p2[1] = -dy;
    p1[2] = p2[2] = 0;
  } else {
    // From the annotated point to the placement point, both taken into the
    // UCS now current (a block moved to the other side keeps its leader to
    // the placement point).
    if (trans_pt(r, 0, 1, p1) != RTNORM || trans_pt(zw, 0, 1, p2) != RTNORM) return RTERROR;
  }
  ads_name line;
  if (draw_line(p1, p2) != RTNORM || acdbEntLast(line) != RTNORM || add(k, line, iso_def.ann_ll) != RTNORM)
    return RTERROR;
  if (k->mode == 2 && view) return ann_link_put(a, k->kind, r, 1, line, ANN_FAMILY_ISO);
  return RTNORM;
}

}  // namespace

int iso_ann_kind_draw(int kind, dbf* rows, short fixed_h, short show_err, short sw, short from_ext, ads_name ss) {
  if (sw == 0) return RTNORM;
  if (kind < 1 || kind > ISO_ANN_KINDS || !rows) return RTERROR;
  if (!value_field(kind)) return RTNORM;
  kind_run k{};
  k.kind = kind;
  k.f = &iso_ann_tab[kind];
  k.mode = k.f->pos;
  k.leader = k.f->leader;
  k.view = k.f->ucs;
  k.second = k.f->elev;
  k.apos = k.f->apos;
  k.fixed_h = fixed_h;
  k.from_ext = from_ext;
  if (ss) k.ss[0] = ss[0], k.ss[1] = ss[1];
  k.th = iso_def.ann_th;
  k.tw = iso_def.ann_tw;
  zt_strcpy_s(k.prefix, 101, k.f->text);
  rtrim(k.prefix);
  if (k.mode != 1 && k.mode != 2) return RTNORM;
  if (k.view && (ucs_world() != RTNORM || ucs_view() != RTNORM)) return RTERROR;
  if (k.mode == 2) {
    zt_char base[k_path_cap];
    zt_snprintf(base, k_path_cap, ZT_T("%s\\%s"), path_iso, k.prefix);
    zt_snprintf(k.file, k_path_cap, ZT_T("%s.DWG"), base);
    zt_char found[k_path_cap];
    if (acedFindFile(k.file, found, k_path_cap) != RTNORM) return block_missing(&k, show_err);
  }
  int rc = RTNORM;
  for (rows->curr = rows->head; rows->curr && rc == RTNORM; rows->curr = rows->curr->cdr) {
    list_cell* keep = rows->curr;
    rc = draw_row(&k, rows, show_err);
    rows->curr = keep;
  }
  if (ss && from_ext) ss[0] = k.ss[0], ss[1] = k.ss[1];
  return rc;
}

int ann_orient(const ads_name ann, short mode, const ads_point r, double w, double dx, const ads_point s,
               short* side) {
  (void)mode;
  if (!ann || !r || !s) return RTERROR;
  ads_point n = {0, 0, 1}, nd;
  struct resbuf* d = acdbEntGet(ann);
  if (d) {
    for (struct resbuf* p = d; p; p = p->rbnext)
      if (p->restype == 210) copy_pt(p->resval.rpoint, n);
    acutRelRb(d);
  }
  if (trans_vec(n, 0, 2, nd) != RTNORM) return RTERROR;
  ads_point ru;
  if (nd[2] < 0) {
    // Facing away: turned over about an axis along its own direction.
    if (ucs_object(ann) != RTNORM || ucs_axis(ZT_T("_Y"), 90) != RTNORM || trans_pt(r, 0, 1, ru) != RTNORM ||
        rotate_ent(ann, ru, 180, 1) != RTNORM)
      return RTERROR;
  }
  if (ucs_object(ann) != RTNORM) return RTERROR;
  ads_point o = {0, 0, 0}, x = {1, 0, 0}, od, xd;
  if (trans_pt(o, 1, 2, od) != RTNORM || trans_pt(x, 1, 2, xd) != RTNORM) return RTERROR;
  if ((xd[1] <= od[1] && xd[0] <= od[0] + 0.01) || (xd[1] > od[1] && xd[0] <= od[0] - 0.01)) {
    // Reading right to left: half round in its own plane.
    if (trans_pt(r, 0, 1, ru) != RTNORM || rotate_ent(ann, ru, 180, 1) != RTNORM || ucs_object(ann) != RTNORM)
      return RTERROR;
  }
  ads_point rs, ss;
  if (trans_pt(r, 0, 1, rs) != RTNORM || trans_pt(s, 0, 1, ss) != RTNORM) return RTERROR;
  if (rs[0] > ss[0]) {
    ads_point from = {0, 0, 0}, to = {-(w + 2 * dx), 0, 0};
    if (acedCommandS(RTSTR, ZT_T("_MOVE"), RTENAME, ann, RTSTR, ZT_T(""), RT3DPOINT, from, RT3DPOINT, to, RTNONE) !=
        RTNORM)
      return RTERROR;
    if (side) *side = 1;
  }
  return RTNORM;
}
