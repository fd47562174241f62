// Adding a view and the view dialog ("mod_view" for the solid-profile
// engine, "mod_view_old" for the symbolic one): name, layout and viewport,
// insertion point and box.
#include <cmath>

#include "annotation/ann_engine.h"
#include "base/dbf_typed.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/edit_dlg.h"
#include "cadkit/ent.h"
#include "cadkit/files.h"
#include "cadkit/hcmd.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "host/files.h"
#include "host/input.h"
#include "plans/plans.h"
#include "plans/view.h"
#include "plans/view_dlg.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

struct mv_state {
  dlg_def* d;
  view_form* f;
};

// The row of the view table whose VIEW equals the name, compared without
// regard to case: names are stored upper-cased.
bool name_taken(dbf* views, const zt_char* name) {
  if (!views) return false;
  for (list_cell* r = views->head; r; r = r->cdr) {
    views->curr = r;
    list_cell* c = dbf_field(ZT_T("VIEW"), views);
    if (c && c->resval.rstring && zt_stricmp(c->resval.rstring, name) == 0) return true;
  }
  return false;
}

void duplicate_box(const zt_char* name) {
  zt_char title[2 * VIEW_TXT_CAP];
  zt_snprintf(title, 2 * VIEW_TXT_CAP, ZT_T("%s %s"), msg_text(445), name);
  ok_help_1(dcl_id, title, msg_text(981), ZT_T("view2d-e07"));
}

zt_char* num_field(view_form* f, const zt_char* key) {
  struct kf {
    const zt_char* key;
    zt_char* field;
  };
  const kf all[] = {{ZT_T("x"), f->x},       {ZT_T("y"), f->y},       {ZT_T("z"), f->z},
                    {ZT_T("xs"), f->xs},     {ZT_T("ys"), f->ys},     {ZT_T("zs"), f->zs},
                    {ZT_T("ang"), f->ang},   {ZT_T("x210"), f->x210}, {ZT_T("y210"), f->y210},
                    {ZT_T("z210"), f->z210}};
  for (const kf& k : all)
    if (is(k.key, key)) return k.field;
  return nullptr;
}

void setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* s = (mv_state*)data;
  view_form* f = s->f;
  const bool solid = pl_ext_engine == 1;
  ads_set_tile(h, d->name, d->title);
  ads_set_tile(h, ZT_T("view_t"), msg_text(962));
  ads_set_tile(h, ZT_T("view"), f->view);
  if (solid) {
    zt_char t[3 * VIEW_TXT_CAP];
    zt_snprintf(t, 3 * VIEW_TXT_CAP, ZT_T("%s: %s/%s"), msg_text(1437), f->layout, f->vport_h);
    ads_set_tile(h, ZT_T("layout_t"), t);
  }
  ads_set_tile(h, ZT_T("pt_t"), msg_text(960));
  ads_set_tile(h, ZT_T("dim_t"), msg_text(961));
  for (const zt_char* k : {ZT_T("x"), ZT_T("y"), ZT_T("z"), ZT_T("xs"), ZT_T("ys"), ZT_T("zs")})
    ads_set_tile(h, k, num_field(f, k));
  if (!solid) {
    zt_char t[VIEW_TXT_CAP];
    zt_snprintf(t, VIEW_TXT_CAP, ZT_T("%s:"), msg_text(964));
    ads_set_tile(h, ZT_T("ang_t"), t);
    ads_set_tile(h, ZT_T("210_t"), msg_text(965));
    for (const zt_char* k : {ZT_T("ang"), ZT_T("x210"), ZT_T("y210"), ZT_T("z210")}) ads_set_tile(h, k, num_field(f, k));
  }
  for (const zt_char* k : {ZT_T("view"), ZT_T("x"), ZT_T("y"), ZT_T("z"), ZT_T("pick"), ZT_T("xs"), ZT_T("ys"),
                           ZT_T("zs"), ZT_T("help")}) {
    ads_action_tile(h, k, mod_view_action);
    ads_client_data_tile(h, k, s);
  }
  const zt_char* more_solid[] = {ZT_T("layout_mod")};
  const zt_char* more_sym[] = {ZT_T("ang"), ZT_T("x210"), ZT_T("y210"), ZT_T("z210")};
  if (solid)
    for (const zt_char* k : more_solid) {
      ads_action_tile(h, k, mod_view_action);
      ads_client_data_tile(h, k, s);
    }
  else
    for (const zt_char* k : more_sym) {
      ads_action_tile(h, k, mod_view_action);
      ads_client_data_tile(h, k, s);
    }
}

}  // namespace

int dlg_mod_view(dbft* layouts, dbf* views, view_rec* v, int new_view) {
  const bool solid = pl_ext_engine == 1;
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, solid ? ZT_T("mod_view") : ZT_T("mod_view_old"));
  dlg_put(d.title, msg_text(959));
  dlg_put(d.help_key, solid ? ZT_T("mod_view") : ZT_T("mod_view_o"));
  view_form f{};
  view_form_put(v, &f);
  zt_char stored[VIEW_TXT_CAP];
  zt_strcpy_s(stored, VIEW_TXT_CAP, v->view);
  mv_state s{&d, &f};
  int st = 4;
  while (st > 1) {
    ads_hdlg h;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    setup(h, &d, &s);
    st = 0;
    if (ads_start_dialog(h, &st) != RTNORM) st = 0;
    if (st == 5) {
      ads_point p;
      if (acedGetPoint(nullptr, msg_text(69), p) == RTNORM) {
        zt_snprintf(f.x, VF_NUM_CAP, ZT_T("%.2f"), p[0]);
        zt_snprintf(f.y, VF_NUM_CAP, ZT_T("%.2f"), p[1]);
        zt_snprintf(f.z, VF_NUM_CAP, ZT_T("%.2f"), p[2]);
      }
    } else if (st == 6 && solid) {
      view_vport_pick(layouts, &f);
    } else if (st == 1) {
      zt_char clean[VIEW_TXT_CAP];
      if (name_sanitize(f.view, clean, VIEW_TXT_CAP) == RTNORM) zt_strcpy_s(f.view, VIEW_TXT_CAP, clean);
      bool same = !new_view && zt_stricmp(f.view, stored) == 0;
      if (!same && name_taken(views, f.view)) {
        duplicate_box(f.view);
        st = 4;
      } else if (solid && (is(f.layout, ZT_T("-")) || is(f.vport_h, ZT_T("-")))) {
        zt_char title[2 * VIEW_TXT_CAP];
        zt_snprintf(title, 2 * VIEW_TXT_CAP, ZT_T("%s %s"), msg_text(447), msg_text(1441));
        ok_help_1(dcl_id, title, msg_text(1442), ZT_T("view2d-e12"));
        st = 4;
      }
    }
  }
  if (st == 0) return RTERROR;
  view_form_get(&f, v);
  return RTNORM;
}

void mod_view_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* s = (mv_state*)cpkt->client_data;
  if (!s) return;
  ads_hdlg h = cpkt->dialog;
  if (is(key, ZT_T("pick"))) {
    ads_done_dialog(h, 5);
  } else if (is(key, ZT_T("layout_mod"))) {
    ads_done_dialog(h, 6);
  } else if (is(key, ZT_T("view"))) {
    view_text_cut(s->f->view, VIEW_TXT_CAP, cpkt->value);
  } else if (is(key, ZT_T("help"))) {
    win_help(s->d->help_key, s->d->title);
  } else if (zt_char* field = num_field(s->f, key)) {
    zt_char t[VF_NUM_CAP * 4];
    view_text_cut(t, VF_NUM_CAP * 4, cpkt->value);
    ltrim(t);
    zt_char label[DLG_KEY_CAP];
    if (ads_get_attr(h, key, ZT_T("label"), label, DLG_KEY_CAP) != RTNORM || !label[0])
      zt_strcpy_s(label, DLG_KEY_CAP, key);
    zt_char probe[VF_NUM_CAP * 4];
    zt_strcpy_s(probe, VF_NUM_CAP * 4, t);
    zt_char box[3 * DLG_ROW_CAP];
    if (!str_is_real(probe)) {
      zt_snprintf(box, 3 * DLG_ROW_CAP, ZT_T("%s %s %s"), msg_text(445), label, msg_text(424));
      ok_1(dcl_id, msg_text(446), box);
      ads_mode_tile(h, key, MODE_SETFOCUS);
      ads_mode_tile(h, key, MODE_SETSEL);
    }
    double v = zt_strtod(t, nullptr);
    if ((is(key, ZT_T("xs")) || is(key, ZT_T("ys")) || is(key, ZT_T("zs"))) && v < 0) {
      zt_snprintf(box, 3 * DLG_ROW_CAP, ZT_T("%s %s %s"), msg_text(445), label, msg_text(1255));
      ok_1(dcl_id, msg_text(446), box);
      v = std::fabs(v);
    }
    zt_snprintf(field, VF_NUM_CAP, ZT_T("%.2f"), v);
    ads_set_tile(h, key, field);
  }
}

int view_add(dbft* layouts, dbf* views, view_rec* v, int count) {
  zt_char name[VIEW_TXT_CAP];
  zt_snprintf(name, VIEW_TXT_CAP, ZT_T("%d"), count + 1);
  for (;;) {
    if (edit_n(40, msg_text(982), name, VIEW_TXT_CAP) != RTNORM) return RTERROR;
    zt_char t[VIEW_TXT_CAP];
    zt_strcpy_s(t, VIEW_TXT_CAP, name);
    ltrim(t);
    rtrim(t);
    if (!t[0]) {
      ok_1(dcl_id, msg_text(446), msg_text(980));
      zt_snprintf(name, VIEW_TXT_CAP, ZT_T("%d"), count + 1);
      continue;
    }
    zt_char clean[VIEW_TXT_CAP];
    if (name_sanitize(name, clean, VIEW_TXT_CAP) != RTNORM) continue;
    if (count > 0 && name_taken(views, clean)) {
      duplicate_box(clean);
      continue;
    }
    zt_strcpy_s(v->view, VIEW_TXT_CAP, clean);
    break;
  }
  view_rec_init(v);
  zt_char prompt[VIEW_TXT_CAP];
  zt_snprintf(prompt, VIEW_TXT_CAP, ZT_T("\n%s: "), msg_text(960));
  ads_point p;
  if (acedGetPoint(v->ins_pt, prompt, p) != RTNORM) return RTERROR;
  trans_pt(p, 1, 0, v->ins_pt);
  if (dlg_mod_view(layouts, views, v, 1) != RTNORM) return RTERROR;
  zt_char base[ZT_PATH_CAP], file[ZT_PATH_CAP], found[ZT_PATH_CAP];
  zt_snprintf(base, ZT_PATH_CAP, ZT_T("%s\\%s"), path_zt, gen_def.view_2d_bl);
  zt_snprintf(file, ZT_PATH_CAP, ZT_T("%s.DWG"), base);
  if (acedFindFile(file, found, ZT_PATH_CAP) != RTNORM) {
    zt_char t[ZT_PATH_CAP + 200];
    zt_snprintf(t, ZT_PATH_CAP + 200, ZT_T("%s %s"), msg_text(23), file);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), t);
    ok_help_1(dcl_id, msg_text(446), t, ZT_T("view2d-e03"));
    return RTERROR;
  }
  ads_point at;
  trans_pt(v->ins_pt, 0, 1, at);
  // The block by its file for the drawing's first view, by its name once
  // a view insert has defined it (the file again would ask to redefine it).
  if (ann_insert_file(base, at, v->scale[0], v->scale[1], v->scale[2], 0) != RTNORM) return RTERROR;
  if (ent_last(v->en) != RTNORM) return RTERROR;
  zt_char layer[VIEW_TXT_CAP];
  zt_snprintf(layer, VIEW_TXT_CAP, ZT_T("%s_%s"), gen_def.view_2d_ly, v->view);
  zt_strupr(layer);
  int old = 0;
  if (layer_color(layer, &old, (int)gen_def.view_2d_ly_n) != RTNORM) return RTERROR;
  if (ent_set_layer(v->en, layer) != RTNORM) return RTERROR;
  if (view_write(v, 1) != RTNORM) return RTERROR;
  acdbEntUpd(v->en);
  return RTNORM;
}
