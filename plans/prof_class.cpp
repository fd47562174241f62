// Classification of the entities of an attached drawing for the
// solid-profile engine: which go into a view and as what, and the
// component data of those that carry them.
#include <cmath>

#include "base/dbft.h"
#include "base/lbox.h"
#include "base/rb.h"
#include "base/str.h"
#include "cadkit/att.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "host/db.h"
#include "plans/prof.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"

void obj_par_reset(obj_par* o, const view_rec* v) {
  rb_release(o->elist);
  rb_release(o->xd);
  rb_release(o->xd2);
  short old = o->is_old;
  *o = obj_par{};
  o->is_old = old;
  if (v)
    for (int i = 0; i < 3; i++) o->view_dir[i] = v->vport_dir[i];
  o->normal[2] = 1;
  o->x_scale = 1;
  if (v) o->by_script = v->pip_sym;
}

int prof_type_ok(const zt_char* type) {
  for (const zt_char* t : {ZT_T("INSERT"), ZT_T("3DSOLID"), ZT_T("LWPOLYLINE"), ZT_T("LINE"), ZT_T("CIRCLE"),
                           ZT_T("ARC"), ZT_T("3DFACE")})
    if (type && zt_strcmp(type, t) == 0) return RTNORM;
  return RTERROR;
}

int xref_ctx_make(const zt_char* name, xref_ctx* x) {
  *x = xref_ctx{};
  if (!name || zt_strlen(name) + 8 >= PROF_H_CAP) return RTERROR;
  zt_strcpy_s(x->name, PROF_NAME_CAP, name);
  x->len = (int)zt_strlen(name);
  struct {
    zt_char* out;
    const zt_char* fmt;
  } f[] = {{x->clr, ZT_T("%s|CLR")},        {x->xlr, ZT_T("%s|XLR")},        {x->ee, ZT_T("%s|EE")},
           {x->xe, ZT_T("%s|XE")},          {x->s3, ZT_T("%s|S3")},          {x->x3, ZT_T("%s|X3")},
           {x->t3, ZT_T("%s|T3")},          {x->h3, ZT_T("%s|H3")},          {x->ins3d, ZT_T("%s|INS3D_")},
           {x->xns3d, ZT_T("%s|XNS3D_")}};
  for (auto& g : f) zt_snprintf(g.out, PROF_NAME_CAP, g.fmt, name);
  zt_snprintf(x->xref_line, PROF_H_CAP, ZT_T("%s|LINE"), name);
  zt_snprintf(x->xref_equip, PROF_H_CAP, ZT_T("%s|EQUIP"), name);
  zt_snprintf(x->xref_anchor, PROF_H_CAP, ZT_T("%s|ZT_AP"), name);
  zt_snprintf(x->xref_temp, PROF_H_CAP, ZT_T("%s|W~TEMP"), name);
  zt_strcpy_s(x->anon_prefix, 4, ZT_T("*U"));
  return RTNORM;
}

double prof_od(const zt_char* diam, const zt_char* std, double fallback) {
  zt_char s[55], p[11];
  zt_strcpy_s(s, 55, std ? std : ZT_T(""));
  rtrim(s);
  zt_strcpy_s(p, 11, gen_def.std);
  rtrim(p);
  double od = 0;
  // A component without a standard of its own has the project's.
  int rc = !s[0] || zt_strcmp(s, p) == 0 ? diam_val(diam, &od) : pip_val_std(s, diam, &od);
  return rc == RTNORM && od > 0 ? od : fallback;
}

namespace {
bool begins(const zt_char* s, const zt_char* prefix) {
  return zt_strncmp(s, prefix, zt_strlen(prefix)) == 0;
}

const zt_char* text_of(struct resbuf* list, int code) {
  struct resbuf* r = rb_find(code, list);
  return r && r->resval.rstring ? r->resval.rstring : nullptr;
}

// The end of one application's data: the next 1001 item or the list's end.
bool same_app(struct resbuf* r) { return r && r->restype != 1001; }

// The first item after the group name of the group in this application's data.
struct resbuf* group_in(struct resbuf* app, const zt_char* name) {
  for (struct resbuf* r = app ? app->rbnext : nullptr; same_app(r); r = r->rbnext)
    if (r->restype == 1002 && r->resval.rstring && zt_strcmp(r->resval.rstring, ZT_T("{")) == 0 && r->rbnext &&
        r->rbnext->restype == 1000 && r->rbnext->resval.rstring && zt_strcmp(r->rbnext->resval.rstring, name) == 0)
      return r->rbnext->rbnext;
  return nullptr;
}

void trim_fields(cmp_p* c) {
  for (zt_char* f : {c->line, c->pcla, c->icla, c->cod, c->coda, c->rat, c->sch, c->mat, c->spool, c->rat2, c->sch2,
                     c->std})
    rtrim(f);
}

// The extended data from the -3 marker on, as a copy.
struct resbuf* xdata_copy(struct resbuf* elist) {
  for (struct resbuf* r = elist; r; r = r->rbnext)
    if (r->restype == -3) return rb_copy(r);
  return nullptr;
}

struct resbuf* tail_of(struct resbuf* r) {
  while (r && r->rbnext) r = r->rbnext;
  return r;
}

int append_tag(struct resbuf* xd, const zt_char* tag) {
  struct resbuf* add = build_rb_list(1002, ZT_T("{"), 1000, ZT_T("TAG"), 1000, ZT_T("TAG"), 1000, tag, 1002, ZT_T("}"), 0);
  if (!add) return RTERROR;
  tail_of(xd)->rbnext = add;
  return RTNORM;
}
}  // namespace

int cmp_xdata_read(struct resbuf* x, const zt_char* block, cmp_p* c, const ads_point ins, short read_pts) {
  struct resbuf* lcc = group_in(x, ZT_T("LCC"));
  if (!lcc || lcc->restype != 1000 || !lcc->resval.rstring) return RTERROR;
  lcc_unpack(lcc->resval.rstring, c);
  trim_fields(c);
  if (cod_lookup(c) != RTNORM) prof_say(ZT_T("%s %s %s"), msg_text(22), c->cod, msg_text(7));
  int n = 0;
  for (int i = 1; i <= 9; i++) {
    zt_char name[8];
    zt_snprintf(name, 8, ZT_T("D%d"), i);
    struct resbuf* g = group_in(x, name);
    if (!g) break;
    if (g->restype == 1000 && g->resval.rstring) {
      zt_char jl[4], jn[8];
      double num = 0;
      dn_unpack(c->diam[i], 20, c->end[i], 6, c->pcla_n[i], 12, jl, 4, jn, 8, &num, g->resval.rstring);
    }
    c->rad[i] = prof_od(c->diam[i], c->std, 100) / 2;
    if (read_pts) {
      struct resbuf* p = rb_find_in_group(g, 1011);
      if (!p) return RTERROR;
      for (int k = 0; k < 3; k++) {
        c->pt[i][k] = p->resval.rpoint[k];
        c->pt_face[i][k] = ins[k];
      }
      if (c->face == 1) {
        struct resbuf* q = p->rbnext;
        if (q && q->restype == 1011) {
          for (int k = 0; k < 3; k++) c->pt_face[i][k] = q->resval.rpoint[k];
        } else {
          zt_char title[600], text[600];
          zt_snprintf(title, 600, ZT_T("%s %s %s"), msg_text(445), msg_text(237), block);
          zt_snprintf(text, 600, ZT_T("%s: %s"), msg_text(621), msg_text(703));
          ok_help_1(dcl_id, title, text, ZT_T("err_pt_op0"));
        }
      }
    }
    n = i;
  }
  c->ncp = n;
  if (n == 0) {
    prof_say(ZT_T("%s %s"), msg_text(106), block);
    return RTERROR;
  }
  return RTNORM;
}

int xref_ent_classify(view_rec* v, const xref_ctx* x, struct resbuf*, obj_par* o, cmp_p* c, dbft* tequ, lbox* boxes,
                      int* count) {
  o->is_old = 0;
  const zt_char* type = text_of(o->elist, 0);
  if (!type || prof_type_ok(type) != RTNORM) return RTERROR;
  zt_strcpy_s(o->type, PROF_H_CAP, type);
  const zt_char* layer = text_of(o->elist, 8);
  if (!layer || zt_strlen(layer) >= PROF_NAME_CAP) return RTERROR;
  zt_strcpy_s(o->layer, PROF_NAME_CAP, layer);
  if (zt_strcmp(layer, ZT_T("0")) == 0) return RTERROR;
  // Insulation bodies are never drawn.
  if (begins(layer, x->ins3d) || begins(layer, x->xns3d)) return RTERROR;
  if (v->ly_tog == 1) {
    struct resbuf* rec = acdbTblSearch(ZT_T("LAYER"), layer, 0);
    struct resbuf* col = rec ? rb_find(62, rec) : nullptr;
    bool on = col && col->resval.rint >= 1;
    rb_release(rec);
    if (!on) return RTERROR;
  }
  o->kind = 0;
  if (v->pip_tog == 1) {
    if (begins(layer, x->clr)) {
      if (v->new_tog != 1) return RTERROR;
      o->kind = 1;
    } else if (begins(layer, x->xlr)) {
      if (v->old_tog == 0) return RTERROR;
      o->kind = 1, o->is_old = 1;
    }
  }
  if (v->equ_tog == 1 && o->kind == 0) {
    if (begins(layer, x->ee)) {
      if (v->new_tog != 1) return RTERROR;
      o->kind = 3;
    } else if (begins(layer, x->xe)) {
      if (v->old_tog == 0) return RTERROR;
      o->kind = 3, o->is_old = 1;
    }
  }
  if (v->luv_tog == 1 && o->kind == 0) {
    if (begins(layer, x->s3) || begins(layer, x->t3) || begins(layer, x->h3)) {
      if (v->new_tog != 1) return RTERROR;
      o->kind = 4;
    } else if (begins(layer, x->x3)) {
      if (v->old_tog == 0) return RTERROR;
      o->kind = 4, o->is_old = 1;
    }
  }
  if (v->ext_tog == 1 && o->kind == 0) {
    bool family = false;
    for (const zt_char* p : {x->clr, x->xlr, x->ee, x->xe, x->s3, x->t3, x->h3}) family = family || begins(layer, p);
    if (!family) o->kind = 5;
  }
  if (o->kind == 0) return RTERROR;

  if (zt_strcmp(type, ZT_T("3DSOLID")) == 0) {
    o->is_solid = 1;
  } else if (zt_strcmp(type, ZT_T("INSERT")) == 0) {
    o->is_insert = 1;
    const zt_char* blk = text_of(o->elist, 2);
    if (!blk || zt_strlen(blk) >= PROF_NAME_CAP) return RTERROR;
    zt_strcpy_s(o->block, PROF_NAME_CAP, blk);
    zt_strcpy_s(o->block_rest, PROF_NAME_CAP, (int)zt_strlen(blk) > x->len + 1 ? blk + x->len + 1 : ZT_T(""));
    if (test_mode) acutPrintf(ZT_T("\nblock_name=%s-"), blk);
    if (zt_strcmp(blk, x->xref_line) == 0 || zt_strcmp(blk, x->xref_equip) == 0 ||
        zt_strcmp(blk, x->xref_anchor) == 0 || begins(blk, x->xref_temp) || begins(blk, x->anon_prefix))
      return RTERROR;
    struct resbuf* att = rb_find(66, o->elist);
    o->has_att = att && att->resval.rint > 0 ? 1 : 0;
  }
  if (prof_box_test(v, o, nullptr, 0) != RTNORM) return RTERROR;
  const zt_char* h = text_of(o->elist, 5);
  if (!h) return RTERROR;
  zt_strcpy_s(o->handle, PROF_H_CAP, h);

  int link = 0;
  if (o->kind == 3) {
    o->is_equ = 1;
    link = 1;
    if (tequ && dbf_locate(ZT_T("LY"), layer, tequ, nullptr) == RTNORM) {
      if (dbft_field(ZT_T("NAME"), tequ, o->eq_name, PROF_NAME_CAP) != RTNORM || !o->eq_name[0]) return RTERROR;
    }
  }
  struct resbuf* app = nullptr;
  for (struct resbuf* r = o->elist; r; r = r->rbnext)
    if (r->restype == 1001) {
      app = r;
      break;
    }
  if (o->kind >= 1 && o->kind <= 3 && app) {
    struct resbuf* p10 = rb_find(10, o->elist);
    struct resbuf* p210 = rb_find(210, o->elist);
    if (!p10 || !p210) return RTERROR;
    for (int i = 0; i < 3; i++) {
      o->ins_pt[i] = p10->resval.rpoint[i];
      o->normal[i] = p210->resval.rpoint[i];
    }
    if (std::fabs(o->normal[0]) > 1e-5 || std::fabs(o->normal[1]) > 1e-5 || std::fabs(o->normal[2] - 1) > 1e-5) {
      if (trans_from_ecs(o->ins_pt, o->ename, 0, o->ins_pt) != RTNORM) return RTERROR;
    }
    if (cmp_xdata_read(app, o->block, c, o->ins_pt, v->axis_tog) == RTNORM) {
      o->has_data = 1;
      link = 1;
      if (zt_strcmp(c->ord, ZT_T("C")) == 0) return RTERROR;
      zt_strcpy_s(o->cls, 8, c->cls);
      double d = 2 * c->rad[1];
      if (v->d_min_tog == 1 && v->d_min_val > d) return RTERROR;
      if (v->d_max_tog == 1 && d > v->d_max_val) return RTERROR;
      o->xd = xdata_copy(o->elist);
      if (!o->xd) return RTERROR;
      if (zt_strncmp(o->cls, ZT_T("ELBOW "), 6) == 0 || zt_strncmp(o->cls, ZT_T("PIPE  "), 6) == 0) {
        o->xd2 = xdata_copy(o->elist);
        if (!o->xd2) return RTERROR;
      }
      cmp_p t{};
      if (o->has_att == 1 && get_tag_attr(o->ename, &t, 0, 0) == RTNORM) {
        o->has_tag = 1;
        rtrim(t.tag);
        if (append_tag(o->xd, t.tag) != RTNORM) return RTERROR;
      }
    }
  }
  if (o->kind == 4) {
    o->xd = xdata_copy(o->elist);
    if (!o->xd) return RTERROR;
    o->has_data = 1;
    link = 1;
  }
  if (link && void_insert_put(o, v, x->name) != RTNORM) return RTERROR;
  lbox* node = lbox_new();
  if (!node) return RTERROR;
  if (link) {
    node->ename[0] = o->void_en[0];
    node->ename[1] = o->void_en[1];
    zt_strcpy_s(node->handle, LBOX_HANDLE_CAP, o->void_handle);
  }
  int rc = prof_view_box(o->pt_min, o->pt_max, o->view_dir, node->pt_min, node->pt_max);
  if (rc == RTNORM) rc = lbox_add_car(boxes, node);
  lbox_free(node);
  if (rc != RTNORM) return RTERROR;
  (*count)++;
  return RTNORM;
}
