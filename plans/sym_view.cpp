// The symbolic engine's walk: each chosen view, and in it each entity of
// every attached drawing, classified and drawn.
#include <cmath>

#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "base/rb.h"
#include "cadkit/ent.h"
#include "cadkit/ent_chain.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xref.h"
#include "catalogue/cmp_rec.h"
#include "host/db.h"
#include "host/ss.h"
#include "plans/progress_win.h"
#include "plans/sym.h"
#include "records/cmp_p.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

struct walk_data {
  view_rec* v;
  const xref_ctx* x;
  struct resbuf* apps;
  const double* view_dir;
  dbft* tequ;
  dbft* tsym;
  obj_par* o;
  cmp_p* c;
  prim_rec* p;
  int rc;
};

int entity_visit(const ads_name e, void* data) {
  walk_data* w = static_cast<walk_data*>(data);
  obj_par* o = w->o;
  cmp_init(w->c);
  obj_par_reset(o, w->v);
  o->ename[0] = e[0], o->ename[1] = e[1];
  o->elist = acdbEntGetX(e, w->apps);
  if (!o->elist) return RTNORM;
  if (ucs_restore(ZT_T("PL_PROJ")) != RTNORM) {
    w->rc = RTERROR;
    return RTERROR;
  }
  if (sym_classify(w->v, w->x, w->apps, o, w->c, w->tequ) == RTNORM) {
    prim_rec_clear(w->p);
    zt_strcpy_s(w->p->xref_name, SYM_NAME_CAP, w->x->name);
    w->p->xref_len = w->x->len;
    sym_entity_draw(w->v, w->x, o, w->view_dir, w->c, w->p, w->tsym);
  }
  return RTNORM;
}

// The insertion point of the attached drawing's first insert; RTNORM
// with *none 1 when the drawing has no insert.
int xref_insert_pt(const zt_char* name, ads_point at, int* none) {
  *none = 0;
  struct resbuf* f = build_rb_list(RTDXF0, ZT_T("INSERT"), 2, name, 0);
  ads_name sel, ins;
  int got = f ? acedSSGet(ZT_T("_X"), nullptr, nullptr, f, sel) : RTERROR;
  rb_release(f);
  if (got != RTNORM) {
    *none = 1;
    return RTNORM;
  }
  int rc = acedSSName(sel, 0, ins);
  acedSSFree(sel);
  if (rc != RTNORM) {
    *none = 1;
    return RTNORM;
  }
  return ent_pt_wcs(ins, 10, at);
}

// One attached drawing walked for the view.
int xref_walk(const zt_char* name, walk_data* w) {
  struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), name, 0);
  if (!rec) return RTERROR;
  rb_release(rec);
  xref_ctx x;
  if (xref_ctx_make(name, &x) != RTNORM) return RTERROR;
  ads_name first;
  if (block_first_ent(name, first) != RTNORM) return RTNORM;
  ads_point at;
  int none = 0;
  if (xref_insert_pt(name, at, &none) != RTNORM) return RTERROR;
  if (none) return RTNORM;
  double t = gen_def.to_dim;
  if (std::fabs(at[0]) > t || std::fabs(at[1]) > t || std::fabs(at[2]) > t) {
    // The symbolic engine works only on drawings attached at the origin.
    zt_char title[600];
    zt_snprintf(title, 600, ZT_T("%s %s: %s"), msg_text(445), msg_text(240), name);
    ok_help_1(dcl_id, title, msg_text(976), ZT_T("view2d-e05"));
    return RTNORM;
  }
  w->x = &x;
  w->rc = RTNORM;
  ent_chain_walk_from(first, entity_visit, w, nullptr, nullptr);
  w->x = nullptr;
  return w->rc;
}

}  // namespace

int sym_extract_view(dbft* txref, struct resbuf* apps, const ads_point view_dir, view_rec* v, dbft* tequ,
                     dbft* tsym) {
  if (!txref || !txref->head) return RTERROR;
  const double* s = v->scale;
  const double corner[8][3] = {{0, 0, 0},       {s[0], 0, 0},    {s[0], s[1], 0},    {0, s[1], 0},
                               {0, 0, s[2]},    {s[0], 0, s[2]}, {s[0], s[1], s[2]}, {0, s[1], s[2]}};
  for (int i = 0; i < 8; i++) {
    for (int k = 0; k < 3; k++) v->box_vertex[i][k] = corner[i][k];
    if (trans_pt(v->box_vertex[i], 1, 0, v->box_vertex[i + 8]) != RTNORM) return RTERROR;
  }
  obj_par o{};
  cmp_p c{};
  prim_rec p;
  prim_rec_init(&p, ZT_T(""));
  walk_data w{v, nullptr, apps, view_dir, tequ, tsym, &o, &c, &p, RTNORM};
  int rc = RTNORM;
  for (txref->curr = txref->head; txref->curr && rc == RTNORM; txref->curr = txref->curr->next) {
    zt_char name[PROF_NAME_CAP];
    if (dbft_field(ZT_T("NAME"), txref, name, PROF_NAME_CAP) != RTNORM) rc = RTERROR;
    else rc = xref_walk(name, &w);
  }
  obj_par_reset(&o, v);
  prim_rec_free(&p);
  txref->curr = txref->head;
  return rc;
}

int sym_extract_views(const pl_engine_args* a) {
  dbft* tequ = tequ_make(a->txref);
  if (!tequ) return RTERROR;
  struct resbuf* apps = apps_rb(a->apps);
  int rc = RTNORM;
  for (list_cell* row = a->views ? a->views->head : nullptr; row && rc == RTNORM; row = row->cdr) {
    list_cell* en_c = row->car;
    list_cell* view_c = en_c ? en_c->cdr : nullptr;
    if (a->mode == 1 && !(view_c && view_c->resval.rstring && a->view && zt_strcmp(view_c->resval.rstring, a->view) == 0))
      continue;
    view_rec v{};
    if (!en_c || list_get_ename(v.en, en_c) != RTNORM) continue;
    if (view_read_old(&v) != RTNORM) {
      if (ok_can_hlp_1(dcl_id, msg_text(445), msg_text(952), ZT_T("view2d-e01"), 1) == RTNORM) acdbEntDel(v.en);
      continue;
    }
    zt_snprintf(v.axis_layer, VIEW_TXT_CAP, ZT_T("%sX"), v.layer_pip1[0]);
    if (v.pip_tog == 1) {
      layer_clear(v.layer_pip1[0]);
      layer_clear(v.axis_layer);
      layer_clear(v.layer_pip2[0]);
    }
    if (v.equ_tog == 1) layer_clear(v.layer_equ[0]);
    if (v.luv_tog == 1) layer_clear(v.layer_luv[0]);
    zt_char title[600];
    zt_snprintf(title, 600, ZT_T("%s %s %s"), msg_text(447), msg_text(962), v.view);
    if (ok_can_hlp_1(dcl_id, title, msg_text(977), ZT_T("view2d-e06"), 1) != RTNORM) continue;
    const ads_point up = {0, 0, 1};
    ads_point dir;
    if (ucs_object(v.en) != RTNORM || trans_vec(up, 1, 0, dir) != RTNORM || ucs_save(ZT_T("PL_PROJ")) != RTNORM) {
      rc = RTERROR;
      break;
    }
    HWND win = progress_win(msg_text(271), msg_text(297));
    rc = sym_extract_view(a->txref, apps, dir, &v, tequ, a->tsym);
    if (win) DestroyWindow(win);
  }
  rb_release(apps);
  dbft_free(tequ);
  return rc;
}
