// Drawing one entity of an attached drawing into a view: from its script,
// from its primitives, or as an unchanged copy; then onto the output layer
// with its link data, and the axis lines of pipes.
#include <cmath>

#include "base/rb.h"
#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/ent_chain.h"
#include "cadkit/hcmd.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "host/db.h"
#include "host/ss.h"
#include "plans/sym.h"
#include "records/cmp_p.h"
#include "records/globals.h"

namespace {
bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }
bool begins(const zt_char* s, const zt_char* prefix) { return zt_strncmp(s, prefix, zt_strlen(prefix)) == 0; }

bool any_prim(const prim_rec* p) {
  return p->has_cyl || p->has_flg || p->has_soc || p->has_line || p->has_cone || p->has_box || p->has_trcn ||
         p->has_hesph;
}

const zt_char* out_layer(const view_rec* v, short kind) {
  switch (kind) {
    case 1: return v->layer_pip1[0];
    case 2: return v->layer_pip2[0];
    case 3: return v->layer_equ[0];
    default: return v->layer_luv[0];
  }
}

struct prim_walk_data {
  cmp_p* c;
  prim_rec* p;
  double pip_d1, pipe_xs;
  int rc;
};

int prim_visit(const ads_name e, void* data) {
  prim_walk_data* w = static_cast<prim_walk_data*>(data);
  struct resbuf* d = acdbEntGet(e);
  struct resbuf* t = d ? rb_find(0, d) : nullptr;
  int rc = RTNORM;
  const ads_point o = {0, 0, 0}, n = {0, 0, 1};
  if (t && t->resval.rstring && is(t->resval.rstring, ZT_T("INSERT"))) {
    struct resbuf* b = rb_find(2, d);
    if (!b || !b->resval.rstring) {
      rc = RTERROR;
    } else {
      const zt_char* name = b->resval.rstring;
      prim_rec* p = w->p;
      zt_char cmp[6][SYM_NAME_CAP];
      const zt_char* base[6] = {ZT_T("CYL"), ZT_T("FLG"), ZT_T("SOC"), ZT_T("BOX"), ZT_T("CONE"), ZT_T("TRCN")};
      for (int k = 0; k < 6; k++) {
        if (p->xref_flag) zt_snprintf(cmp[k], SYM_NAME_CAP, ZT_T("%s|%s"), p->xref_name, base[k]);
        else zt_strcpy_s(cmp[k], SYM_NAME_CAP, base[k]);
      }
      zt_char hesph[SYM_NAME_CAP];
      if (p->xref_flag) zt_snprintf(hesph, SYM_NAME_CAP, ZT_T("%s|HESPH"), p->xref_name);
      else zt_strcpy_s(hesph, SYM_NAME_CAP, ZT_T("HESPH"));
      if (is(name, cmp[0])) rc = prim_cyl_read(d, 1, o, n, 0, 1, w->pip_d1, w->pipe_xs, p);
      else if (is(name, cmp[1])) rc = prim_flg_read(d, 1, o, n, 0, p);
      else if (is(name, cmp[2])) rc = prim_soc_read(d, 1, o, n, 0, p);
      else if (is(name, cmp[3])) rc = prim_box_read(d, 1, o, n, 0, 1, w->pip_d1, p);
      else if (begins(name, cmp[4])) rc = prim_cone_read(d, 1, o, n, 0, p);
      else if (begins(name, cmp[5])) rc = prim_trcn_read(d, 1, o, n, 0, name, e, p);
      else if (begins(name, hesph)) rc = prim_hesph_read(d, 1, o, n, 0, name, e, p);
    }
  } else if (t && t->resval.rstring && is(t->resval.rstring, ZT_T("LINE"))) {
    rc = prim_line_read(d, w->p);
  } else if (!t) {
    rc = RTERROR;
  }
  rb_release(d);
  if (rc != RTNORM) w->rc = RTERROR;
  return rc;
}

// The unchanged copy of the entity in the plan drawing, on layer "0".
int entity_copy(const xref_ctx* x, const obj_par* o, ads_name out) {
  struct resbuf* m = ent_copy_list(o->elist, ZT_T("0"));
  if (!m) return RTERROR;
  if (o->is_insert) {
    zt_char local[SYM_NAME_CAP];
    struct resbuf* b = rb_find(2, m);
    struct resbuf* name = nullptr;
    if (!b || blk_local_copy(o->block, x->name, local, 1) != RTNORM || !(name = build_rb_list(2, local, 0)) ||
        rb_set(b, name) != RTNORM) {
      rb_release(name);
      rb_release(m);
      return RTERROR;
    }
    rb_release(name);
    // An insert without columns keeps none.
    struct resbuf* cols = rb_find(70, m);
    if (cols) cols->resval.rint = 0;
  }
  int rc = acdbEntMake(m);
  rb_release(m);
  if (rc != RTNORM) return RTERROR;
  if (o->is_insert && o->attribs) {
    struct resbuf* end = build_rb_list(RTDXF0, ZT_T("SEQEND"), 0);
    rc = end ? acdbEntMake(end) : RTERROR;
    rb_release(end);
    if (rc != RTNORM) return RTERROR;
  }
  return ss_add_last(out);
}

void set_free(ads_name ss) {
  if (ss[0] || ss[1]) acedSSFree(ss);
  ss[0] = ss[1] = 0;
}
}  // namespace

int prim_walk(const zt_char* block, cmp_p* c, struct resbuf* d, prim_rec* p, double pip_d1) {
  prim_walk_data w{c, p, pip_d1, 0, RTNORM};
  if (zt_strcmp(c->cls, ZT_T("PIPE  ")) == 0) {
    struct resbuf* s = rb_find(41, d);
    if (!s) return RTERROR;
    w.pipe_xs = s->resval.rreal;
  }
  ads_name first;
  if (block_first_ent(block, first) != RTNORM) return RTERROR;
  ent_chain_walk_from(first, prim_visit, &w, nullptr, nullptr);
  return w.rc;
}

int axis_lines_draw(const obj_par*, const cmp_p* c, const zt_char* axis_layer) {
  for (int i = 1; i <= c->ncp && i <= 9; i++) {
    bool differ = false;
    for (int k = 0; k < 3; k++) differ = differ || std::fabs(c->pt[i][k] - c->pt_face[i][k]) > gen_def.to_dim;
    if (!differ) continue;
    ads_point a, b;
    ads_name l;
    if (trans_pt(c->pt[i], 0, 1, a) != RTNORM || trans_pt(c->pt_face[i], 0, 1, b) != RTNORM) return RTERROR;
    if (draw_line(a, b) != RTNORM || ent_last(l) != RTNORM || ent_set_layer(l, axis_layer) != RTNORM)
      return RTERROR;
  }
  return RTNORM;
}

int sym_entity_draw(view_rec* v, const xref_ctx* x, obj_par* o, const ads_point view_dir, cmp_p* c, prim_rec* p,
                    dbft* tsym) {
  const zt_char* layer = out_layer(v, o->kind);
  if (o->has_data && o->attribs && sym_att_collect(o, p) != RTNORM) p->att_found = 0;
  int axis = 0;
  zt_char letter[SYM_LETTER_CAP] = ZT_T("A");
  if (!o->skip) {
    const ads_point xu = {1, 0, 0}, yu = {0, 1, 0}, zu = {0, 0, 1};
    ads_point dir;
    if (ucs_entity(o->ins_pt, o->normal, o->rot_deg, o->mirrored, 1) != RTNORM ||
        ucs_save(ZT_T("PL_UCS_EN")) != RTNORM || trans_vec(view_dir, 0, 1, dir) != RTNORM)
      return RTERROR;
    view_axis_class(xu, yu, zu, dir, &axis, c->nx, letter);
    if (!o->prim_block) {
      if (prim_walk(o->block, c, o->elist, p, v->pip_d1) != RTNORM) return RTERROR;
      if (!any_prim(p) && !is(c->pic, ZT_T("2")) && c->dia_n < 2 && !is(c->cls, ZT_T("CPIPE ")) && o->kind != 4)
        o->skip = 1;
    } else {
      if (prim_top_collect(o->block, o, o->elist, p) != RTNORM) return RTERROR;
      zt_strcpy_s(c->ord, 3, ZT_T("0"));
      zt_strcpy_s(c->pic, 3, ZT_T("0"));
      c->nx = 0;
      zt_strcpy_s(c->pdl, 10, ZT_T("---"));
    }
  }
  ads_name out = {0, 0};
  bool drawn = false;
  if (!o->skip) {
    if (is(c->cls, ZT_T("PIPE  ")) || is(c->cls, ZT_T("ELBOW "))) o->by_script = 0;
    int flip = 1, ucs_changed = 0;
    if (o->small) {
      if (script_sym_draw(axis, letter, v->op_row, o, c, test_mode, out, tsym, &flip, &ucs_changed) == RTNORM)
        drawn = true;
      else
        o->small = 0, o->by_script = 1;
    }
    if (o->kind == 4) o->by_script = 1;
    if (o->by_script && !drawn) {
      if (script_sym_draw(axis, letter, v->op_row, o, c, test_mode, out, tsym, &flip, &ucs_changed) == RTNORM)
        drawn = true;
      else
        o->by_script = 0, o->small = 0;
    }
    if (!o->small) {
      if (ucs_changed && ucs_restore(ZT_T("PL_UCS_EN")) != RTNORM) {
        set_free(out);
        return RTERROR;
      }
      if (prim_sym_draw(axis, c, p, o->elist, view_dir, out, o->by_script, v->op_row, o) == RTNORM) drawn = true;
      if (!o->by_script && o->has_data && is(c->pic, ZT_T("2")) &&
          elbow_sym_draw(axis, c, p, o, out, v->op_row) == RTNORM)
        drawn = true;
    }
    if (!drawn && !any_prim(p)) o->skip = 1;
  }
  if (o->skip && entity_copy(x, o, out) != RTNORM) {
    set_free(out);
    return RTERROR;
  }
  int32_t n = 0;
  if (!(out[0] || out[1]) || acedSSLength(out, &n) != RTNORM || n == 0) {
    // Nothing was drawn: no link data without a drawing.
    set_free(out);
    return RTERROR;
  }
  int rc = ss_set_layer(out, layer);
  int mode = o->has_data || o->kind == 4 ? 1 : o->kind == 3 ? 2 : 0;
  if (rc == RTNORM && mode)
    rc = sym_xdata_put(o, out, layer, v->view, x, mode, p->att_found, p->att_list);
  set_free(out);
  if (rc != RTNORM) return RTERROR;
  if (o->kind == 1 && v->axis_tog == 1) return axis_lines_draw(o, c, v->axis_layer);
  return RTNORM;
}
