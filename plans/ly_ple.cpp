// LY_PLE: the layer manager of plan drawings. The layer families of the
// attached drawings (equipment, lines with insulation, LUV objects), the
// layers of the view blocks and the output layers of each view are listed
// in "zt_ly_ps"; the rows marked ON or OFF are thawed or frozen in one
// picked viewport only, by one "_VPLAYER" command.
#include "annotation/msel.h"
#include "base/dbf_sort.h"
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "base/rb.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/trans.h"
#include "cadkit/xref.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/input.h"
#include "host/ss.h"
#include "plans/ly_ple.h"
#include "plans/plans.h"
#include "plans/view.h"
#include "records/globals.h"
#include "records/msg_table.h"

void ly_ple_action(ads_callback_packet* cpkt);

namespace {

#define LP_TEXT_CAP 601
#define LP_NAME_CAP 256

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// Upper-cased copy (cut to the capacity).
void upper(zt_char* out, size_t cap, const zt_char* s) {
  zt_strcpy_s(out, cap, s ? s : ZT_T(""));
  zt_strupr(out);
}

bool starts_n(const zt_char* s, const zt_char* p, size_t n) { return zt_strncmp(s, p, n) == 0; }

// Walks the layer table, handing each upper-cased name to f until it
// answers true.
template <class F>
int layer_walk(F f) {
  for (struct resbuf* rec = acdbTblNext(ZT_T("LAYER"), 1); rec; rec = acdbTblNext(ZT_T("LAYER"), 0)) {
    const struct resbuf* n = rb_find(2, rec);
    zt_char name[LP_NAME_CAP];
    upper(name, LP_NAME_CAP, n && n->resval.rstring ? n->resval.rstring : ZT_T(""));
    const bool stop = f(name);
    acutRelRb(rec);
    if (stop) break;
  }
  return RTNORM;
}

int row_set(dbft* t, const zt_char* code, const zt_char* view, const zt_char* msg) {
  if (dbft_append_blank(t) != RTNORM) return RTERROR;
  if (dbft_replace(ZT_T("CODE"), code, t) != RTNORM || dbft_replace(ZT_T("VIEW"), view, t) != RTNORM ||
      dbft_replace(ZT_T("MSG"), msg, t) != RTNORM)
    return RTERROR;
  return RTNORM;
}

// 1 when some row of the attached-drawing table has the family's field
// "1".
bool any_family(dbft* txl, const zt_char* field) {
  for (txl->curr = txl->head; txl->curr; txl->curr = txl->curr->next) {
    zt_char v[4];
    if (dbft_field(field, txl, v) == RTNORM && is(v, ZT_T("1"))) return true;
  }
  return false;
}

// The layer list of a family row for one attached drawing.
void family_layers(const zt_char* code, const zt_char* x, zt_char* out, size_t cap) {
  if (is(code, ZT_T("E")))
    zt_snprintf(out, cap, ZT_T("%s|EE*,%s|XE*"), x, x);
  else if (is(code, ZT_T("L")))
    zt_snprintf(out, cap, ZT_T("%s|LR*,%s|CLR*,%s|XLR*,%s|INS3D_*,%s|XNS3D_*"), x, x, x, x, x);
  else
    zt_snprintf(out, cap, ZT_T("%s|S3*,%s|X3*,%s|T3*,%s|H3*"), x, x, x, x);
}

// The tokens of one switched layer list into the command list.
struct resbuf* switch_toks(struct resbuf* toks, bool on, const zt_char* layers, const ads_name vp) {
  struct resbuf* t = build_rb_list(RTSTR, on ? ZT_T("_T") : ZT_T("_F"), RTSTR, layers, RTSTR, ZT_T("_S"), RTENAME,
                                   vp, RTSTR, ZT_T(""), 0);
  if (!t) {
    rb_release(toks);
    return nullptr;
  }
  return toks ? rb_concat(t, toks) : t;
}

// The "_VPLAYER" command of the marked rows for the viewport.
int send_vplayer(dbft* tl, dbft* txl, const ads_name vp) {
  struct resbuf* toks = build_rb_list(RTSTR, ZT_T("_VPLAYER"), 0);
  for (tl->curr = tl->head; tl->curr && toks; tl->curr = tl->curr->next) {
    zt_char code[4], st[8], view[VIEW_TXT_CAP];
    if (dbft_field(ZT_T("CODE"), tl, code) != RTNORM || dbft_field(ZT_T("STATUS"), tl, st) != RTNORM ||
        dbft_field(ZT_T("VIEW"), tl, view) != RTNORM) {
      rb_release(toks);
      return RTERROR;
    }
    const bool on = is(st, ZT_T("ON"));
    if (!on && !is(st, ZT_T("OFF"))) continue;
    zt_char layers[LP_TEXT_CAP];
    if (is(code, ZT_T("E")) || is(code, ZT_T("L")) || is(code, ZT_T("S"))) {
      txt_node* keep = tl->curr;
      for (txl->curr = txl->head; txl->curr && toks; txl->curr = txl->curr->next) {
        zt_char has[4], name[LP_NAME_CAP];
        if (dbft_field(code, txl, has) != RTNORM || !is(has, ZT_T("1"))) continue;
        if (dbft_field(ZT_T("NAME"), txl, name) != RTNORM) continue;
        family_layers(code, name, layers, LP_TEXT_CAP);
        toks = switch_toks(toks, on, layers, vp);
      }
      tl->curr = keep;
    } else {
      zt_snprintf(layers, LP_TEXT_CAP, ZT_T("%s*"), is(code, ZT_T("B")) ? gen_def.view_2d_bl : view);
      toks = switch_toks(toks, on, layers, vp);
    }
  }
  if (!toks) return RTERROR;
  struct resbuf* end = build_rb_list(RTSTR, ZT_T(""), 0);
  if (!end) {
    rb_release(toks);
    return RTERROR;
  }
  toks = rb_concat(end, toks);
  const int rc = acedCmdS(toks);
  rb_release(toks);
  return rc == RTNORM ? RTNORM : RTERROR;
}

// 1 when some entity lies on a layer of the view-block name.
bool view_block_layers() {
  zt_char pat[LP_TEXT_CAP];
  zt_snprintf(pat, LP_TEXT_CAP, ZT_T("%s*"), gen_def.view_2d_bl);
  struct resbuf* f = build_rb_list(8, pat, 0);
  if (!f) return false;
  ads_name ss;
  const int rc = acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss);
  rb_release(f);
  if (rc != RTNORM) return false;
  acedSSFree(ss);
  return true;
}

struct lp_state {
  dlg_def d;
  ads_name vp;
  bool vp_ok;
};

void refill(ads_hdlg h) { def_listfm_dbft(h, msel_table, msel_cols, ZT_T("list"), 0, msel_idx, msg_text(1047)); }

bool any_status(dbft* tl) {
  for (tl->curr = tl->head; tl->curr; tl->curr = tl->curr->next) {
    zt_char st[8];
    if (dbft_field(ZT_T("STATUS"), tl, st) == RTNORM && (is(st, ZT_T("ON")) || is(st, ZT_T("OFF")))) return true;
  }
  return false;
}

// The dialog loop; RTNORM with the viewport chosen after OK.
int run_dialog(lp_state* s, dbft* tl) {
  int st = 4;
  while (st > 1) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &s->d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    dlg_set_tile(h, ZT_T("title"), s->d.title);
    dlg_set_tile(h, ZT_T("list_t"), msg_text(1042));
    dlg_set_tile(h, ZT_T("ly_t"), msg_text(549));
    refill(h);
    ads_mode_tile(h, ZT_T("accept"), s->vp_ok ? MODE_ENABLE : MODE_DISABLE);
    for (const zt_char* k : {ZT_T("list"), ZT_T("view_sel"), ZT_T("ly_on"), ZT_T("ly_off"), ZT_T("help")}) {
      ads_client_data_tile(h, k, &s->d);
      ads_action_tile(h, k, ly_ple_action);
    }
    st = DLGCANCEL;
    if (ads_start_dialog(h, &st) != RTNORM) st = DLGCANCEL;
    if (st == 5) {
      ads_name e;
      ads_point at;
      if (acedEntSel(msg_text(1044), e, at) == RTNORM) {
        struct resbuf* d = acdbEntGet(e);
        const struct resbuf* t = d ? rb_find(0, d) : nullptr;
        if (t && t->resval.rstring && is(t->resval.rstring, ZT_T("VIEWPORT"))) {
          s->vp[0] = e[0];
          s->vp[1] = e[1];
          s->vp_ok = true;
        } else {
          ok_1(dcl_id, msg_text(446), msg_text(1045));
        }
        acutRelRb(d);
      }
    } else if (st == DLGOK && !any_status(tl)) {
      ok_help_1(dcl_id, msg_text(448), msg_text(1043), ZT_T("ly_ps_err3"));
      st = 4;
    }
  }
  return st == DLGOK && s->vp_ok ? RTNORM : RTERROR;
}

// The work between the tables' making and freeing.
int manage(dbf* views, int count, dbft* txref, dbft* txl, dbft* tl) {
  if (count == 0 && !txref->head) {
    ok_help_1(dcl_id, msg_text(448), msg_text(1037), ZT_T("ly_ps_err1"));
    return RTERROR;
  }
  for (txref->curr = txref->head; txref->curr; txref->curr = txref->curr->next) {
    zt_char name[LP_NAME_CAP];
    if (dbft_field(ZT_T("NAME"), txref, name) != RTNORM) return RTERROR;
    short e = 0, l = 0, s = 0;
    if (xref_layer_families(name, &e, &l, &s) != RTNORM) return RTERROR;
    if (!e && !l && !s) continue;
    if (dbft_append_blank(txl) != RTNORM || dbft_replace(ZT_T("NAME"), name, txl) != RTNORM ||
        dbft_replace(ZT_T("E"), e ? ZT_T("1") : ZT_T(""), txl) != RTNORM ||
        dbft_replace(ZT_T("L"), l ? ZT_T("1") : ZT_T(""), txl) != RTNORM ||
        dbft_replace(ZT_T("S"), s ? ZT_T("1") : ZT_T(""), txl) != RTNORM)
      return RTERROR;
  }
  const struct {
    const zt_char* code;
    int msg;
  } fams[] = {{ZT_T("E"), 1038}, {ZT_T("L"), 1039}, {ZT_T("S"), 1040}};
  for (const auto& f : fams)
    if (any_family(txl, f.code) && row_set(tl, f.code, ZT_T(""), msg_text(f.msg)) != RTNORM) return RTERROR;
  if (view_block_layers() && row_set(tl, ZT_T("B"), ZT_T(""), msg_text(1167)) != RTNORM) return RTERROR;
  for (list_cell* r = views->head; r; r = r->cdr) {
    views->curr = r;
    list_cell* v = dbf_field(ZT_T("VIEW"), views);
    if (!v || !v->resval.rstring) continue;
    short flag = 0;
    if (layer_prefix_exists(v->resval.rstring, &flag) != RTNORM) return RTERROR;
    if (!flag) continue;
    zt_char msg[LP_TEXT_CAP];
    zt_snprintf(msg, LP_TEXT_CAP, ZT_T("%s %s"), msg_text(1048), v->resval.rstring);
    if (row_set(tl, ZT_T("V"), v->resval.rstring, msg) != RTNORM) return RTERROR;
  }
  if (!tl->head) {
    ok_help_1(dcl_id, msg_text(448), msg_text(1047), ZT_T("ly_ps_err2"));
    return RTERROR;
  }
  lp_state* s = new lp_state{};
  dlg_rec_reset(&s->d);
  dlg_put(s->d.name, ZT_T("zt_ly_ps"));
  dlg_put(s->d.title, msg_text(1041));
  dlg_put(s->d.help_key, ZT_T("zt_ly_ps_d"));
  msel_table = tl;
  msel_idx = txt_free(msel_idx);
  msel_cols = txt_free(msel_cols);
  msel_cols = txt_append(ZT_T("MSG"), msel_cols);
  msel_cols = txt_append(ZT_T("STATUS"), msel_cols);
  int rc = run_dialog(s, tl);
  msel_table = nullptr;
  msel_idx = txt_free(msel_idx);
  msel_cols = txt_free(msel_cols);
  if (rc == RTNORM) rc = send_vplayer(tl, txl, s->vp);
  delete s;
  return rc;
}

}  // namespace

int layer_prefix_exists(const zt_char* prefix, short* flag) {
  if (!flag) return RTERROR;
  *flag = 0;
  zt_char p[LP_NAME_CAP];
  upper(p, LP_NAME_CAP, prefix);
  const size_t n = zt_strlen(p);
  return layer_walk([&](const zt_char* name) {
    if (starts_n(name, p, n)) *flag = 1;
    return *flag == 1;
  });
}

int xref_layer_families(const zt_char* xref, short* equ, short* lines, short* luv) {
  if (!xref || !equ || !lines || !luv) return RTERROR;
  *equ = *lines = *luv = 0;
  zt_char x[LP_NAME_CAP];
  upper(x, LP_NAME_CAP, xref);
  zt_char ee[LP_NAME_CAP], xe[LP_NAME_CAP], clr[LP_NAME_CAP], xlr[LP_NAME_CAP], lr[LP_NAME_CAP], ins[LP_NAME_CAP],
      xns[LP_NAME_CAP], s3[LP_NAME_CAP], t3[LP_NAME_CAP], h3[LP_NAME_CAP], x3[LP_NAME_CAP];
  zt_snprintf(ee, LP_NAME_CAP, ZT_T("%s|EE"), x);
  zt_snprintf(xe, LP_NAME_CAP, ZT_T("%s|XE"), x);
  zt_snprintf(clr, LP_NAME_CAP, ZT_T("%s|CLR"), x);
  zt_snprintf(xlr, LP_NAME_CAP, ZT_T("%s|XLR"), x);
  zt_snprintf(lr, LP_NAME_CAP, ZT_T("%s|LR"), x);
  zt_snprintf(ins, LP_NAME_CAP, ZT_T("%s|INS3D_"), x);
  zt_snprintf(xns, LP_NAME_CAP, ZT_T("%s|XNS3D_"), x);
  zt_snprintf(s3, LP_NAME_CAP, ZT_T("%s|S3"), x);
  zt_snprintf(t3, LP_NAME_CAP, ZT_T("%s|T3"), x);
  zt_snprintf(h3, LP_NAME_CAP, ZT_T("%s|H3"), x);
  zt_snprintf(x3, LP_NAME_CAP, ZT_T("%s|X3"), x);
  const size_t n_ee = zt_strlen(ee), n_ins = zt_strlen(ins);
  return layer_walk([&](const zt_char* name) {
    if (starts_n(name, ee, n_ee) || starts_n(name, xe, n_ee)) *equ = 1;
    if (starts_n(name, clr, n_ee + 1) || starts_n(name, xlr, n_ee + 1) || starts_n(name, lr, n_ee) ||
        starts_n(name, ins, n_ins) || starts_n(name, xns, n_ins))
      *lines = 1;
    if (starts_n(name, s3, n_ee) || starts_n(name, t3, n_ee) || starts_n(name, h3, n_ee) || starts_n(name, x3, n_ee))
      *luv = 1;
    return *equ && *lines && *luv;
  });
}

void ly_ple_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  if (is(key, ZT_T("list"))) {
    msel_read(cpkt->value ? cpkt->value : ZT_T(""));
    return;
  }
  if (is(key, ZT_T("help"))) {
    auto* d = (dlg_def*)cpkt->client_data;
    win_help(ZT_T("zt_ly_ps_d"), d ? d->title : msg_text(1041));
    return;
  }
  if (is(key, ZT_T("ly_on"))) msel_set_field(ZT_T("STATUS"), ZT_T("ON"), 0);
  else if (is(key, ZT_T("ly_off"))) msel_set_field(ZT_T("STATUS"), ZT_T("OFF"), 0);
  refill(cpkt->dialog);
  if (is(key, ZT_T("view_sel"))) ads_done_dialog(cpkt->dialog, 5);
}

int ly_ple_cmd() {
  int32_t tile = 1;
  get_sysvar_int(ZT_T("TILEMODE"), &tile);
  if (tile != 0) {
    ok_help_1(dcl_id, msg_text(446), msg_text(968), ZT_T("ly_ps_err0"));
    return RTERROR;
  }
  int paper = 1;
  const bool back_to_model = in_paper_space(&paper) == RTNORM && paper == 0;
  if (back_to_model) acedCommandS(RTSTR, ZT_T("_PSPACE"), RTNONE);
  dbf* views = dbf_new();
  dbft* txref = dbft_new();
  dbft* txl = dbft_new();
  dbft* tl = dbft_new();
  int rc = RTERROR;
  int count = 0;
  if (views && txref && txl && tl && view_table_define(views) == RTNORM &&
      view_collect_old(views, &count) == RTNORM && (count < 2 || dbf_sort(ZT_T("VIEW"), views) == RTNORM) &&
      txref_fill(txref) == RTNORM &&
      dbft_define(txl, ZT_T("NAME"), ZT_T("E"), ZT_T("L"), ZT_T("S"), ZT_T("")) == RTNORM &&
      dbft_define(tl, ZT_T("CODE"), ZT_T("STATUS"), ZT_T("VIEW"), ZT_T("MSG"), ZT_T("")) == RTNORM) {
    zt_strcpy_s(txl->name, DBF_PATH_CAP, ZT_T("txref_ly"));
    zt_strcpy_s(tl->name, DBF_PATH_CAP, ZT_T("tlayer"));
    rc = manage(views, count, txref, txl, tl);
  }
  dbft_free(tl);
  dbft_free(txl);
  dbft_free(txref);
  dbf_free(views);
  if (back_to_model) acedCommandS(RTSTR, ZT_T("_MSPACE"), RTNONE);
  return rc;
}
