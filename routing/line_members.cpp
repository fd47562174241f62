// LINE_N: the line of a picked line definition, route line or component,
// its members highlighted (or, inside an attached drawing, its layers
// recoloured) while a small dialog shows the line's data, documents and
// P&ID record.
#include "base/list.h"
#include "base/str.h"
#include "cadkit/alloc_watch.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "cadkit/pick_fail.h"
#include "cadkit/ucs.h"
#include "host/docs.h"
#include "host/ss.h"
#include "host/input.h"
#include "records/cat_tab.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/line_ap.h"
#include "records/msg_table.h"
#include "routing/doc_link.h"
#include "routing/line_members.h"
#include "routing/pick.h"
#include "routing/routing.h"

#define CAP(f) (sizeof(f) / sizeof(zt_char))

namespace {

const size_t k_text_cap = 512;
const size_t k_layer_cap = 300;

struct line_name_state {
  zt_char name[64];
  dbft* docs;
};

void line_name_setup(ads_hdlg h, dlg_def*, void* data) {
  auto* st = (line_name_state*)data;
  if (st->name[0] && st->docs)
    ads_client_data_tile(h, ZT_T("edata"), st->docs);
  else
    ads_mode_tile(h, ZT_T("edata"), MODE_DISABLE);
  if (st->name[0] && fl_krm_lin)
    ads_client_data_tile(h, ZT_T("pdata"), st->name);
  else
    ads_mode_tile(h, ZT_T("pdata"), MODE_DISABLE);
  for (const zt_char* k : {ZT_T("edata"), ZT_T("pdata"), ZT_T("help")}) ads_action_tile(h, k, line_name_action);
}

struct texts {
  const zt_char *t1, *t2, *t3, *xr;
};

void line_name_texts(ads_hdlg h, dlg_def*, void* data) {
  auto* t = (texts*)data;
  dlg_set_tile(h, ZT_T("line_name"), msg_text(98));
  dlg_set_tile(h, ZT_T("line_t1"), t->t1);
  dlg_set_tile(h, ZT_T("line_t2"), t->t2);
  dlg_set_tile(h, ZT_T("line_t3"), t->t3);
  dlg_set_tile(h, ZT_T("line_t4"), t->xr);
}

struct both {
  texts* t;
  line_name_state* st;
};

void setup_both(ads_hdlg h, dlg_def* d, void* data) {
  auto* b = (both*)data;
  line_name_texts(h, d, b->t);
  line_name_setup(h, d, b->st);
}

// The selections of the line's route lines and component inserts.
int select_layer(const zt_char* types, const zt_char* layers, ads_name ss) {
  struct resbuf* f = acutBuildList(RTDXF0, types, 8, layers, 0);
  int rc = acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss);
  acutRelRb(f);
  return rc;
}

}  // namespace

int dlg_line_name(const zt_char* line_name, const zt_char* t1, const zt_char* t2, const zt_char* t3,
                  const zt_char* xr_text) {
  acutPrintf(ZT_T("\n\n%s\n%s\n%s"), t1, t2, t3);
  if (xr_text && xr_text[0]) acutPrintf(ZT_T("\n%s"), xr_text);
  line_name_state st{};
  zt_strcpy_s(st.name, CAP(st.name), line_name ? line_name : ZT_T(""));
  rtrim(st.name);
  ltrim(st.name);
  if (st.name[0]) {
    dbft* docs = dbft_new();
    if (docs) {
      zt_strcpy_s(docs->name, DBF_PATH_CAP, ZT_T("tedata"));
      dbft_define(docs, ZT_T("NAME"), ZT_T(""));
      if (gen_def.fl_elink == 1) {
        lnk_lookup(st.name, docs);
      } else {
        zt_char pattern[2 * ZT_PATH_CAP];
        zt_snprintf(pattern, CAP(pattern), gen_def.fl_edata == 1 ? ZT_T("%s\\%s.*") : ZT_T("%s\\%s*.*"), path_link,
                    st.name);
        dir_to_table(pattern, docs, 1);
      }
      st.docs = docs;
    }
  }
  if (st.docs && !st.docs->head) st.docs = dbft_free(st.docs);
  texts t{t1, t2, t3, xr_text ? xr_text : ZT_T("")};
  both b{&t, &st};
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("line_name"));
  int status = 0;
  int rc = dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, setup_both, nullptr, &b, &status);
  dbft_free(st.docs);
  return rc;
}

void line_name_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("help")) == 0)
    win_help(ZT_T("line_name"), msg_text(98));
  else if (zt_strcmp(key, ZT_T("edata")) == 0 && cpkt->client_data)
    edata_open((dbft*)cpkt->client_data);
  else if (zt_strcmp(key, ZT_T("pdata")) == 0 && cpkt->client_data)
    krm_data_win((const zt_char*)cpkt->client_data, ZT_T("LINE  "));
}

int line_n_cmd() {
  ads_name e;
  ads_point at;
  ads_matrix xf;
  struct resbuf* stack = nullptr;
  int rc = acedNEntSelP(msg_text(53), e, at, 0, xf, &stack);
  if (rc != RTNORM) {
    acutRelRb(stack);
    if (rc == RTCAN) return RTNORM;
    pick_fail_report();
    return RTNORM;
  }
  zt_char xr[256] = {0}, picked[k_layer_cap] = {0};
  short nested = 0;
  int plen = 0, kind = 0;
  ads_point ins;
  // A layer that could not be read for lack of memory is no sign of a
  // pick off the line layers: the failure was reported as such.
  alloc_watch failed;
  alloc_watch_start(&failed);
  rc = nested_layer_names(stack, e, xr, CAP(xr), &nested, &plen, &kind, picked, k_layer_cap, ins);
  acutRelRb(stack);
  if (alloc_watch_failed(&failed)) return RTERROR;
  if (rc != RTNORM || (kind != 1 && kind != 2)) {
    acutPrintf(ZT_T("\n%s"), msg_text(78));
    return RTNORM;
  }

  // The line layer, its own part (without the attached drawing's name),
  // and the component and old-component layers.
  zt_char lylr[k_layer_cap], own[k_layer_cap], lycm[k_layer_cap], lyx[k_layer_cap], xr_text[k_text_cap] = {0};
  if (xr[0]) {
    zt_snprintf(xr_text, k_text_cap, ZT_T("%s %s"), msg_text(339), xr);
    const size_t xl = zt_strlen(xr) + 1;  // the name and the bar
    const zt_char* rest = zt_strlen(picked) > xl ? picked + xl : ZT_T("");
    zt_strcpy_s(own, k_layer_cap, kind == 1 ? rest : (rest[0] ? rest + 1 : rest));
    zt_snprintf(lylr, k_layer_cap, ZT_T("%s|%s"), xr, own);
    zt_snprintf(lycm, k_layer_cap, ZT_T("%s|C%s"), xr, own);
    zt_snprintf(lyx, k_layer_cap, ZT_T("%s|X%s"), xr, own);
  } else {
    zt_strcpy_s(lylr, k_layer_cap, kind == 1 ? picked : picked + 1);
    zt_strcpy_s(own, k_layer_cap, lylr);
    zt_snprintf(lycm, k_layer_cap, ZT_T("C%s"), lylr);
    zt_snprintf(lyx, k_layer_cap, ZT_T("X%s"), lylr);
  }

  // The line's data.
  line_ap_rec l{};
  if (xr[0]) {
    zt_char lcc[LCC_LINE_LEN + 81] = {0};
    if (xref_find_xdata(xr, ZT_T("LINE"), ZT_T("LCC"), lylr, lcc, CAP(lcc)) != RTNORM || !lcc[0]) {
      acutPrintf(ZT_T("%s %s"), msg_text(41), lylr);
      return RTNORM;
    }
    lcc_line_unpack(lcc, &l);
  } else {
    dbf* l_lin = ldwg_curr ? ldwg_curr->l_lin : nullptr;
    list_cell* want = build_list(RTSTR, lylr, 0);
    int found = (l_lin && want) ? dbf_locate_veq(ZT_T("8"), want, l_lin, nullptr) : RTERROR;
    list_free(want);
    list_cell* v = found == RTNORM ? dbf_field(ZT_T("LCC_1000"), l_lin) : nullptr;
    if (!v || v->restype != RTSTR || !v->resval.rstring) {
      acutPrintf(ZT_T("%s %s"), msg_text(41), lylr);
      return RTNORM;
    }
    lcc_line_unpack35(v->resval.rstring, &l);
  }
  rtrim(l.line);
  zt_char t1[k_text_cap], t2[k_text_cap], t3[k_text_cap];
  zt_snprintf(t1, k_text_cap, ZT_T("%s %s"), msg_text(66), l.line);
  zt_snprintf(t2, k_text_cap, ZT_T("%s %s"), msg_text(84), l.d1);
  zt_snprintf(t3, k_text_cap, ZT_T("%s %s - %s %s"), msg_text(132), l.pcla, msg_text(175), l.icla);

  if (xr[0]) {
    const zt_char* layers[3] = {lylr, lycm, lyx};
    int old_color[3] = {0, 0, 0}, old_flags[3] = {0, 0, 0}, set[3] = {0, 0, 0};
    for (int i = 0; i < 3; i++)
      set[i] = layer_state(layers[i], (int)gen_def.xref_co, 0, &old_color[i], &old_flags[i]) == RTNORM;
    dlg_line_name(l.line, t1, t2, t3, xr_text);
    for (int i = 0; i < 3; i++)
      if (set[i]) layer_state(layers[i], old_color[i], old_flags[i], &old_color[i], &old_flags[i]);
    return RTNORM;
  }

  ads_name ss_l = {0, 0}, ss_c = {0, 0};
  zt_char cm[2 * k_layer_cap + 2];
  zt_snprintf(cm, CAP(cm), ZT_T("%s,%s"), lycm, lyx);
  const int have_l = select_layer(ZT_T("LINE,ARC,LWPOLYLINE,POLYLINE"), lylr, ss_l) == RTNORM;
  const int have_c = select_layer(ZT_T("INSERT"), cm, ss_c) == RTNORM;
  if (have_l) ss_redraw(ss_l, 3);
  if (have_c) ss_redraw(ss_c, 3);
  ucsicon_refresh();
  dlg_line_name(l.line, t1, t2, t3, xr_text);
  if (have_l) {
    ss_redraw(ss_l, 4);
    acedSSFree(ss_l);
  }
  if (have_c) {
    ss_redraw(ss_c, 4);
    acedSSFree(ss_c);
  }
  return RTNORM;
}
