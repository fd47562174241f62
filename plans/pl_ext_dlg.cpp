// "pl_ext": the views of the plan drawing listed, picked, added, changed,
// filtered and deleted, and the choice of one view or all views to extract.
#include "base/dbf_typed.h"
#include "base/rb.h"
#include "base/dbf_sort.h"
#include "base/str.h"
#include "cadkit/choice.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/xdata.h"
#include "host/cmd.h"
#include "host/input.h"
#include "plans/plans.h"
#include "plans/view.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

struct pe_state {
  dlg_def d;
  view_form f;
  dbf* views;
  dbf* tvp;
  dbft* layouts;
  int solid;
  int count;
};

int read_view(pe_state* s, view_rec* v) { return s->solid ? view_read(v) : view_read_old(v); }

int collect(pe_state* s) {
  s->views->head = list_free(s->views->head);
  s->views->curr = nullptr;
  dbf_touch(s->views);
  int rc = s->solid ? view_collect(s->views, &s->count, s->tvp) : view_collect_old(s->views, &s->count);
  if (rc != RTNORM) return RTERROR;
  if (s->count > 1 && dbf_sort(ZT_T("VIEW"), s->views) != RTNORM) return RTERROR;
  return RTNORM;
}

// The view of the table's row at the 0-based index into the record.
int row_view(pe_state* s, int idx, view_rec* v) {
  list_cell* r = s->views->head;
  for (int i = 0; r && i < idx; i++) r = r->cdr;
  if (!r) return RTERROR;
  s->views->curr = r;
  list_cell* en = dbf_field(ZT_T("EN"), s->views);
  if (!en) return RTERROR;
  list_get_ename(v->en, en);
  v->tvp = s->tvp;
  return read_view(s, v);
}

void select_name(pe_state* s, const zt_char* name) {
  if (popup_idx_dbf(s->views, ZT_T("VIEW"), name, s->f.idx) != RTNORM) zt_strcpy_s(s->f.idx, 11, ZT_T("0"));
}

// The form on the first row after the list changed under it; an empty list
// leaves the form on no insert.
void form_first(pe_state* s) {
  zt_strcpy_s(s->f.idx, 11, ZT_T("0"));
  view_rec v{};
  if (row_view(s, 0, &v) == RTNORM) {
    view_form_put(&v, &s->f);
  } else {
    s->f.en[0] = s->f.en[1] = 0;
  }
  zt_strcpy_s(s->f.idx, 11, ZT_T("0"));
}

void setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* s = (pe_state*)data;
  ads_set_tile(h, ZT_T("pl_ext"), d->title);
  ads_set_tile(h, ZT_T("view_t"), msg_text(457));
  def_popup_dbf(h, s->views, ZT_T("VIEW"), 1, 50, ZT_T("view"), s->f.idx, msg_text(s->solid ? 1518 : 498));
  ads_set_tile(h, ZT_T("ext_t"), msg_text(459));
  for (const zt_char* k : {ZT_T("pick"), ZT_T("view"), ZT_T("add"), ZT_T("mod_dim"), ZT_T("mod_par"), ZT_T("mod_fil"),
                           ZT_T("del"), ZT_T("ext_one"), ZT_T("ext_all"), ZT_T("help")}) {
    ads_action_tile(h, k, pl_ext_action);
    ads_client_data_tile(h, k, s);
  }
}

// The insert's layer against the layer of the view's name; a rename of the
// layer is offered when they differ.
void layer_follow(const view_rec* v) {
  zt_char want[VIEW_TXT_CAP], have[VIEW_TXT_CAP];
  zt_snprintf(want, VIEW_TXT_CAP, ZT_T("%s_%s"), gen_def.view_2d_ly, v->view);
  for (zt_char* p = want; *p; p++)
    if (*p == ZT_T(' ')) *p = ZT_T('_');
  zt_strupr(want);
  if (ent_layer(v->en, have, VIEW_TXT_CAP) != RTNORM || zt_stricmp(have, want) == 0) return;
  zt_char title[3 * VIEW_TXT_CAP], text[2 * VIEW_TXT_CAP];
  zt_snprintf(title, 3 * VIEW_TXT_CAP, ZT_T("%s %s %s"), msg_text(447), msg_text(986), v->view);
  zt_snprintf(text, 2 * VIEW_TXT_CAP, ZT_T("%s %s ?"), msg_text(987), want);
  if (ok_can_hlp_1(dcl_id, title, text, ZT_T("view2d-e09"), 1) != RTNORM) return;
  // The command-line form: "_RENAME" opens the host's dialog.
  acedCommandS(RTSTR, ZT_T("_-RENAME"), RTSTR, ZT_T("_LAYER"), RTSTR, have, RTSTR, want, RTNONE);
}

void unreadable_offer(const ads_name en) {
  if (ok_can_hlp_1(dcl_id, msg_text(445), msg_text(952), ZT_T("view2d-e01"), 1) == RTNORM) acdbEntDel(en);
}

int work(int status, dlg_def*, void* data) {
  auto* s = (pe_state*)data;
  view_form* f = &s->f;
  switch (status) {
    case 5: {
      ads_name en;
      zt_char name[VIEW_TXT_CAP];
      if (view_pick(en, name, VIEW_TXT_CAP) != RTNORM) return RTNORM;
      view_rec v{};
      v.en[0] = en[0];
      v.en[1] = en[1];
      v.tvp = s->tvp;
      if (read_view(s, &v) == RTNORM) {
        view_form_put(&v, f);
        select_name(s, v.view);
      } else if (ok_can_hlp_1(dcl_id, msg_text(445), msg_text(952), ZT_T("view2d-e01"), 1) == RTNORM) {
        acdbEntDel(en);
        if (collect(s) != RTNORM) return RTERROR;
        form_first(s);
      }
      return RTNORM;
    }
    case 6: {
      view_rec v{};
      if (view_add(s->layouts, s->views, &v, s->count) != RTNORM) return RTNORM;
      view_form_put(&v, f);
      if (collect(s) != RTNORM) return RTERROR;
      select_name(s, v.view);
      return RTNORM;
    }
    case 7: {
      view_rec v{};
      view_form_get(f, &v);
      v.tvp = s->tvp;
      zt_char old_name[VIEW_TXT_CAP], old_layout[VIEW_TXT_CAP], old_vp[VIEW_H_CAP];
      zt_strcpy_s(old_name, VIEW_TXT_CAP, v.view);
      zt_strcpy_s(old_layout, VIEW_TXT_CAP, v.layout);
      zt_strcpy_s(old_vp, VIEW_H_CAP, v.vport_h);
      if (dlg_mod_view(s->layouts, s->views, &v, 0) != RTNORM) return RTNORM;
      list_cell* nm = build_list(RTSTR, v.view, 0);
      if (s->solid) {
        if (!is(old_name, v.view)) {
          list_cell* was = build_list(RTSTR, old_name, 0);
          if (was && dbf_locate_veq(ZT_T("VIEW"), was, s->views, nullptr) == RTNORM)
            dbf_replace(ZT_T("VIEW"), nm, s->views);
          list_free(was);
          layer_follow(&v);
        }
      } else {
        int idx = (int)zt_strtol(f->idx, nullptr, 10);
        list_cell* r = s->views->head;
        for (int i = 0; r && i < idx; i++) r = r->cdr;
        if (r) {
          s->views->curr = r;
          dbf_replace(ZT_T("VIEW"), nm, s->views);
        }
        layer_follow(&v);
      }
      list_free(nm);
      view_form_put(&v, f);
      select_name(s, v.view);
      if (view_insert_put(&v) != RTNORM) return RTERROR;
      int whole = (is(old_layout, ZT_T("-")) || is(old_vp, ZT_T("-"))) ? 1 : 0;
      if (view_write(&v, whole) != RTNORM) return RTERROR;
      return RTNORM;
    }
    case 8:
      if (view_del(f->en, f->view) == RTNORM) {
        if (collect(s) != RTNORM) return RTERROR;
        form_first(s);
      }
      return RTNORM;
    default:
      return RTNORM;
  }
}

int run(int* mode, zt_char* name, size_t cap, dbft* layouts, dbf* tvp, int solid) {
  pe_state* s = new pe_state{};
  s->solid = solid;
  s->tvp = tvp;
  s->layouts = layouts;
  s->views = dbf_new();
  int rc = RTERROR;
  view_rec v{};
  dlg_rec_reset(&s->d);
  if (!s->views || view_table_define(s->views) != RTNORM || collect(s) != RTNORM) goto done;
  if (s->count == 0) {
    if (ok_can_hlp_1(dcl_id, msg_text(448), msg_text(966), ZT_T("view2d-e04"), 1) != RTNORM) goto done;
    view_rec nv{};
    if (view_add(layouts, s->views, &nv, 0) != RTNORM || collect(s) != RTNORM) goto done;
  }
  if (row_view(s, 0, &v) != RTNORM) {
    if (s->views->head) {
      s->views->curr = s->views->head;
      list_cell* en = dbf_field(ZT_T("EN"), s->views);
      ads_name e = {0, 0};
      if (en) list_get_ename(e, en);
      unreadable_offer(e);
    }
    goto done;
  }
  view_form_put(&v, &s->f);
  s->f.views = s->views;
  s->f.tvp = tvp;
  zt_strcpy_s(s->f.idx, 11, ZT_T("0"));
  dlg_put(s->d.name, ZT_T("pl_ext"));
  dlg_put(s->d.title, msg_text(271));
  dlg_put(s->d.help_key, solid ? ZT_T("pl_ext_0") : ZT_T("pl_ext"));
  dlg_put(s->d.tut_page, ZT_T("_c08"));
  {
    int status = 0;
    if (dlg_run(dcl_id, &s->d, nullptr, DLG_MISSING_MSG, setup, work, s, &status) != RTNORM) goto done;
    if (status != DLGOK) goto done;
    // Extraction keys leave the choice in the descriptor's numbers.
    *mode = s->d.num_s[0] == 2 ? 2 : 1;
    if (*mode == 1 && popup_val_dbf(s->views, s->f.idx, ZT_T("VIEW"), name, cap) != RTNORM) goto done;
    rc = RTNORM;
  }
done:
  dbf_free(s->views);
  delete s;
  return rc;
}

}  // namespace

int pl_ext_dlg(int* mode, zt_char* name, size_t cap, dbft* layouts, dbf* tvp) {
  return run(mode, name, cap, layouts, tvp, 1);
}

int pl_ext_dlg_old(int* mode, zt_char* name, size_t cap, dbft* layouts) {
  return run(mode, name, cap, layouts, nullptr, 0);
}

void pl_ext_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* s = (pe_state*)cpkt->client_data;
  if (!s) return;
  ads_hdlg h = cpkt->dialog;
  struct kst {
    const zt_char* key;
    int status;
  };
  static const kst ends[] = {{ZT_T("pick"), 5}, {ZT_T("add"), 6}, {ZT_T("mod_dim"), 7}, {ZT_T("del"), 8}};
  for (const kst& e : ends)
    if (is(key, e.key)) {
      ads_done_dialog(h, e.status);
      return;
    }
  if (is(key, ZT_T("ext_one")) || is(key, ZT_T("ext_all"))) {
    s->d.num_s[0] = is(key, ZT_T("ext_all")) ? 2 : 1;
    ads_done_dialog(h, 1);
  } else if (is(key, ZT_T("view"))) {
    int idx = (int)zt_strtol(cpkt->value ? cpkt->value : ZT_T("0"), nullptr, 10);
    view_rec v{};
    if (row_view(s, idx, &v) == RTNORM) {
      view_form_put(&v, &s->f);
      zt_snprintf(s->f.idx, 11, ZT_T("%d"), idx);
    }
  } else if (is(key, ZT_T("mod_par"))) {
    if (s->solid) pl_view_dlg(&s->f);
    else pl_view_old_dlg(&s->f);
  } else if (is(key, ZT_T("mod_fil"))) {
    pl_filter_dlg(&s->f);
  } else if (is(key, ZT_T("help"))) {
    win_help_v(s->d.help_key, s->d.title, s->d.tut_page, nullptr);
  }
}

int view_pick(ads_name en, zt_char* view, size_t cap) {
  ads_point p;
  if (acedEntSel(msg_text(957), en, p) != RTNORM) return RTERROR;
  zt_char blk[VIEW_TXT_CAP];
  if (ins_blk_name(en, blk, VIEW_TXT_CAP) == RTNORM && zt_stricmp(blk, gen_def.view_2d_bl) == 0 &&
      xdata_get(en, app_zt, ZT_T("VIEW"), 1000, view, cap) == RTNORM)
    return RTNORM;
  ok_help_1(dcl_id, msg_text(445), msg_text(958), ZT_T("view2d-e02"));
  return RTERROR;
}

int view_vport_pick(dbft* layouts, view_form* f) {
  int32_t tile = 0, old = 0;
  get_sysvar_int(ZT_T("TILEMODE"), &tile);
  zt_char lay[VIEW_TXT_CAP];
  zt_strcpy_s(lay, VIEW_TXT_CAP, f->layout);
  if (popup_1h(msg_text(1445), msg_text(1459), layouts, ZT_T("LAYOUT"), lay, VIEW_TXT_CAP, ZT_T("view2d-e20")) !=
      RTNORM)
    return RTERROR;
  zt_strcpy_s(f->layout, VIEW_TXT_CAP, lay);
  layout_set(lay);
  acedCommandS(RTSTR, ZT_T("_PSPACE"), RTNONE);
  for (;;) {
    acedInitGet(1, nullptr);
    ads_name en;
    ads_point p;
    if (acedEntSel(msg_text(1436), en, p) != RTNORM) {
      acutPrintf(ZT_T("\n"));
      ok_1(dcl_id, msg_text(446), msg_text(1452));
      if (tile == 1) set_sysvar_int(ZT_T("TILEMODE"), 1, &old);
      return RTERROR;
    }
    struct resbuf* d = acdbEntGet(en);
    struct resbuf* ty = d ? rb_find(0, d) : nullptr;
    if (!ty || zt_strcmp(ty->resval.rstring, ZT_T("VIEWPORT")) != 0) {
      acutRelRb(d);
      ok_1(dcl_id, msg_text(446), msg_text(1045));
      continue;
    }
    struct resbuf* dir = rb_find(16, d);
    if (!dir || !vport_dir_ok(dir->resval.rpoint)) {
      acutRelRb(d);
      ok_help_2(dcl_id, msg_text(446), msg_text(1450), msg_text(1451), ZT_T("view2d-e18"));
      continue;
    }
    struct resbuf* h = rb_find(5, d);
    struct resbuf* lo = rb_find(410, d);
    if (h) zt_strcpy_s(f->vport_h, VIEW_H_CAP, h->resval.rstring);
    if (lo) {
      zt_strcpy_s(f->layout, VIEW_TXT_CAP, lo->resval.rstring);
      rtrim(f->layout);
    }
    acutRelRb(d);
    if (tile == 1) set_sysvar_int(ZT_T("TILEMODE"), 1, &old);
    return RTNORM;
  }
}
