// The links between a support structure and the piping components it
// carries: the link dialog of a picked structure, linking, unlinking and
// the review of the linked components.
#include "base/list.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "equipment/supp.h"
#include "host/db.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define SUPP_BLK_CAP 201
#define SUPP_HANDLE_CAP 101
#define SUPP_REVIEW_CAP 1001

int put_group(const ads_name e, const zt_char* group, const zt_char* text) {
  return xdata_text_put(e, app_zt, group, text, 1);
}

// The component record of a linked entity; RTERROR when it has no code or
// the catalogue does not know it.
int cmp_of(const ads_name e, cmp_p* rec) {
  zt_char lcc[LCC_CMP_LEN + 2];
  if (xdata_get(e, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 2) != RTNORM) return RTERROR;
  cmp_init(rec);
  lcc_unpack(lcc, rec);
  return cod_lookup(rec);
}

// The next handle of a chain from *at; RTERROR at its end.
int next_handle(const zt_char** at, zt_char* out, size_t cap) {
  const zt_char* s = *at;
  if (!s || !*s) return RTERROR;
  const zt_char* dash = zt_strchr(s, ZT_T('-'));
  size_t n = dash ? (size_t)(dash - s) : zt_strlen(s);
  size_t k = n < cap - 1 ? n : cap - 1;
  for (size_t i = 0; i < k; i++) out[i] = s[i];
  out[k] = 0;
  *at = dash ? dash + 1 : s + n;
  return RTNORM;
}

}  // namespace

void str_sup_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("ref")) == 0) {
    dlg_def* d = (dlg_def*)cpkt->client_data;
    if (d && cpkt->value) zt_strcpy_s(d->s1, DLG_S_CAP, cpkt->value);
  } else if (zt_strcmp(key, ZT_T("col_rev")) == 0) {
    zt_char* idx = (zt_char*)cpkt->client_data;
    if (idx && cpkt->value) zt_strcpy_s(idx, DLG_IDX_CAP, cpkt->value);
  } else if (zt_strcmp(key, ZT_T("suplnk")) == 0) {
    ads_done_dialog(cpkt->dialog, 5);
  } else if (zt_strcmp(key, ZT_T("supulnk")) == 0) {
    ads_done_dialog(cpkt->dialog, 6);
  } else if (zt_strcmp(key, ZT_T("suprev")) == 0) {
    ads_done_dialog(cpkt->dialog, 7);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    const dlg_def* d = (const dlg_def*)cpkt->client_data;
    if (d) win_help(ZT_T("str_sup"), d->title);
  }
}

int supp_link_pick(dlg_def* rev) {
  ads_name e;
  ads_point p;
  if (acedEntSel(msg_text(1303), e, p) != RTNORM) return RTERROR;
  zt_char blk[SUPP_BLK_CAP], handle[SUPP_HANDLE_CAP], ref[SUPP_REF_CAP];
  if (ins_blk_name(e, blk, SUPP_BLK_CAP) != RTNORM) {
    ok_help_1(dcl_id, msg_text(446), msg_text(206), ZT_T("err_supp03"));
    return RTERROR;
  }
  if (ent_handle(e, handle, SUPP_HANDLE_CAP) != RTNORM) return RTERROR;
  if (xdata_get(e, app_zt, ZT_T("STRREF"), 1000, ref, SUPP_REF_CAP) != RTNORM) {
    ok_help_1(dcl_id, msg_text(446), msg_text(1305), ZT_T("err_supp04"));
    return RTERROR;
  }
  return dlg_str_sup(e, handle, blk, ref, SUPP_REF_CAP, rev);
}

int dlg_str_sup(const ads_name str, const zt_char* handle, const zt_char* blk, zt_char* ref, size_t ref_cap,
                dlg_def* rev) {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("str_sup"));
  dlg_put(d.title, msg_text(1306));
  dlg_put(d.help_key, ZT_T("str_sup"));
  dlg_put(d.s1, ref);
  zt_char chain[SUPP_CHAIN_CAP] = {0};
  if (xdata_get(str, app_zt, ZT_T("STRSUP"), 1000, chain, SUPP_CHAIN_CAP) != RTNORM) chain[0] = 0;
  rtrim(chain);
  short linked = chain[0] ? 1 : 0;
  if (!linked) ok_help_1(dcl_id, msg_text(448), msg_text(1310), ZT_T("err_supp02"));
  zt_char col_idx[DLG_IDX_CAP];
  list_str_idx(msg_text(524), ZT_T("4"), col_idx);
  int status = 4;
  while (status > 1) {
    ads_hdlg h;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    dlg_set_tile(h, ZT_T("str_sup"), d.title);
    dlg_set_tile(h, ZT_T("name_t"), msg_text(168));
    dlg_set_tile(h, ZT_T("name"), blk);
    ads_mode_tile(h, ZT_T("name"), MODE_DISABLE);
    dlg_set_tile(h, ZT_T("ref_t"), msg_text(1326));
    dlg_set_tile(h, ZT_T("ref"), d.s1);
    dlg_set_tile(h, ZT_T("col_rev_t"), msg_text(1312));
    def_list_str(h, ZT_T("col_rev"), msg_text(524), col_idx);
    ads_client_data_tile(h, ZT_T("ref"), &d);
    ads_client_data_tile(h, ZT_T("help"), &d);
    ads_client_data_tile(h, ZT_T("col_rev"), col_idx);
    for (const zt_char* k : {ZT_T("ref"), ZT_T("col_rev"), ZT_T("suplnk"), ZT_T("supulnk"), ZT_T("suprev"),
                             ZT_T("help")})
      ads_action_tile(h, k, str_sup_action);
    status = 0;
    if (ads_start_dialog(h, &status) != RTNORM) status = 0;
    if (status == 5) {
      supp_link(str, handle, chain, &linked);
    } else if (status == 6) {
      supp_unlink(str, handle, chain, &linked);
    } else if (status == 7) {
      zt_char col[DLG_S_CAP];
      list_str_val(msg_text(524), col_idx, col);
      supp_review(chain, linked, col, rev);
    } else if (status == 1) {
      rtrim(d.s1);
      if (zt_strcmp(d.s1, ref) != 0) {
        zt_char t[DLG_ROW_CAP];
        zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s %s"), msg_text(1327), d.s1);
        if (ok_cancel_1(dcl_id, msg_text(448), t) != RTNORM) status = 4;
      }
    }
  }
  if (status == 0) return RTERROR;
  if (zt_strcmp(d.s1, ref) == 0) return RTNORM;
  zt_strcpy_s(ref, ref_cap, d.s1);
  list_cell* spec = build_list(1001, app_zt, 0);
  list_cell* items = build_list(1000, ZT_T("STRREF"), 1000, d.s1, 0);
  if (!spec || !items) {
    list_free(spec);
    list_free(items);
    return RTERROR;
  }
  spec = list_append_sub(items, spec);
  int rc = xdata_put(str, spec);
  list_free(spec);
  return rc;
}

int supp_link(const ads_name str, const zt_char* handle, zt_char* chain, short* linked) {
  acutPrintf(ZT_T("\n%s"), msg_text(1304));
  ads_name ss;
  int rc = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
  if (rc == RTCAN) return RTERROR;
  int32_t n = 0;
  if (rc == RTNORM) acedSSLength(ss, &n);
  zt_char next[SUPP_CHAIN_CAP] = {0};
  int count = 0;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM) continue;
    cmp_p rec{};
    if (cmp_of(e, &rec) != RTNORM) continue;
    if (zt_strcmp(rec.ord, ZT_T("S")) != 0 && zt_strcmp(rec.ord, ZT_T("1")) != 0 && zt_strcmp(rec.ord, ZT_T("2")) != 0)
      continue;
    zt_char h[SUPP_HANDLE_CAP];
    if (ent_handle(e, h, SUPP_HANDLE_CAP) != RTNORM) continue;
    // At most 30 components, and a chain that fits one text item.
    size_t len = zt_strlen(next) + (count ? 1 : 0) + zt_strlen(h);
    if (count + 1 > SUPP_LINKS_MAX || len > SUPP_CHAIN_CAP - 1) {
      ok_help_1(dcl_id, msg_text(448), msg_text(1307), ZT_T("err_supp05"));
      break;
    }
    count++;
    if (count > 1) zt_strcat_s(next, SUPP_CHAIN_CAP, ZT_T("-"));
    zt_strcat_s(next, SUPP_CHAIN_CAP, h);
    put_group(e, ZT_T("STRSUP"), handle);
  }
  if (rc == RTNORM) acedSSFree(ss);
  if (count == 0) {
    ok_help_1(dcl_id, msg_text(448), msg_text(1308), ZT_T("err_supp06"));
    return RTNORM;
  }
  zt_strcpy_s(chain, SUPP_CHAIN_CAP, next);
  put_group(str, ZT_T("STRSUP"), chain);
  zt_char t[DLG_ROW_CAP];
  zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s %d"), msg_text(1309), count);
  ok_help_1(dcl_id, msg_text(446), t, ZT_T("supp_lnk"));
  *linked = 1;
  return RTNORM;
}

int supp_unlink(const ads_name str, const zt_char*, zt_char* chain, short* linked) {
  if (!*linked) {
    ok_help_1(dcl_id, msg_text(448), msg_text(1310), ZT_T("err_supp02"));
    return RTERROR;
  }
  if (ok_can_hlp_1(dcl_id, msg_text(448), msg_text(1311), ZT_T("supp_ulnk"), 2) != RTNORM) return RTERROR;
  const zt_char* at = chain;
  zt_char h[SUPP_HANDLE_CAP];
  while (next_handle(&at, h, SUPP_HANDLE_CAP) == RTNORM) {
    ads_name e;
    if (acdbHandEnt(h, e) == RTNORM) xdata_del_group(e, app_zt, ZT_T("STRSUP"));
  }
  chain[0] = 0;
  put_group(str, ZT_T("STRSUP"), ZT_T(""));
  ok_1(dcl_id, msg_text(448), msg_text(1313));
  *linked = 0;
  return RTNORM;
}

void supp_rev_action(ads_callback_packet* cpkt) { dlg_pos_done_action(cpkt); }

int dlg_supp_rev(dlg_def* rev, const cmp_p* rec) {
  int status = 4;
  while (status > 1) {
    ads_hdlg h;
    if (dlg_open(dcl_id, rev, 1, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    dlg_set_tile(h, ZT_T("supp_rev"), rev->title);
    zt_char t[DLG_ROW_CAP], des[31];
    zt_strcpy_s(des, 31, rec->des);
    zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s: %s %s"), msg_text(109), rec->cod, des);
    dlg_set_tile(h, ZT_T("t1"), t);
    zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s: %s"), msg_text(110), rec->line);
    dlg_set_tile(h, ZT_T("t2"), t);
    for (const zt_char* k : {ZT_T("accept"), ZT_T("cancel")}) {
      ads_client_data_tile(h, k, rev);
      ads_action_tile(h, k, supp_rev_action);
    }
    status = 0;
    if (ads_start_dialog(h, &status) != RTNORM) status = 0;
  }
  return status == 1 ? RTNORM : RTERROR;
}

int supp_review(const zt_char* chain, short linked, const zt_char*, dlg_def* rev) {
  if (!linked) {
    ok_help_1(dcl_id, msg_text(448), msg_text(1310), ZT_T("err_supp07"));
    return RTERROR;
  }
  zt_char copy[SUPP_REVIEW_CAP];
  zt_strcpy_s(copy, SUPP_REVIEW_CAP, chain);
  const zt_char* at = copy;
  zt_char h[SUPP_HANDLE_CAP];
  while (next_handle(&at, h, SUPP_HANDLE_CAP) == RTNORM) {
    ads_name e;
    if (acdbHandEnt(h, e) != RTNORM) continue;
    cmp_p rec{};
    if (cmp_of(e, &rec) != RTNORM) return RTERROR;
    acedRedraw(e, 3);
    redraw_all();
    int rc = dlg_supp_rev(rev, &rec);
    acedRedraw(e, 4);
    redraw_all();
    if (rc != RTNORM) return RTERROR;
  }
  return RTNORM;
}
