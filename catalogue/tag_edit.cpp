// The tag editor "edi_tag" and the list of tags already used on a line.
#include "records/code_str.h"
#include "base/dbf_file.h"
#include "base/dbft.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/att.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_internal.h"
#include "catalogue/tag_edit.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "host/ss.h"

namespace {

const int k_text_cap = 301;

template <size_t N>
void put(zt_char (&dst)[N], const zt_char* src) {
  zt_strcpy_s(dst, N, src ? src : ZT_T(""));
}

// The attribute name of part j of a tag of n parts.
const zt_char* att_name(short n, int j) {
  if (n == 1) return tag_att_set.one;
  if (n == 2) return tag_att_set.two[j - 1];
  return tag_att_set.three[j - 1];
}

void trimmed(zt_char* out, size_t cap, const zt_char* src) {
  zt_strcpy_s(out, cap, src ? src : ZT_T(""));
  rtrim(out);
}

// The tiles that show the tag and its parts.
void show_parts(ads_hdlg h, tag_dlg_data* d) {
  zt_char t[k_text_cap];
  zt_snprintf(t, k_text_cap, ZT_T("%s %s"), msg_text(1291), d->tag);
  dlg_set_tile(h, ZT_T("edit_t"), t);
  for (int j = 1; j <= 3; j++) {
    zt_char key[8], key_t[8];
    zt_snprintf(key, 8, ZT_T("atr%d"), j);
    zt_snprintf(key_t, 8, ZT_T("atr%d_t"), j);
    if (j <= d->tag_n) {
      dlg_set_tile(h, key_t, att_name(d->tag_n, j));
      dlg_set_tile(h, key, d->part[j]);
    } else {
      ads_mode_tile(h, key, MODE_DISABLE);
    }
  }
}

struct edit_state {
  tag_dlg_data data;
  const cmp_p* rec;
};

void tag_setup(ads_hdlg h, dlg_def*, void* p) {
  auto* st = (edit_state*)p;
  tag_dlg_data* d = &st->data;
  dlg_set_tile(h, ZT_T("edi_tag"), msg_text(1290));
  dlg_set_tile(h, ZT_T("tit_type"), st->rec->des);
  dlg_set_tile(h, ZT_T("cp_tag_t"), msg_text(1292));
  show_parts(h, d);
  if (d->offer) def_list_dbft(h, d->offer, ZT_T("TAG"), ZT_T("tag_list"), 0, msg_text(390));
  else ads_mode_tile(h, ZT_T("tag_list"), MODE_DISABLE);
  const zt_char* keys[] = {ZT_T("atr1"), ZT_T("atr2"), ZT_T("atr3"), ZT_T("tag_list"), ZT_T("help")};
  for (const zt_char* k : keys) {
    ads_client_data_tile(h, k, d);
    ads_action_tile(h, k, edi_tag_action);
  }
}

// Splits a listed tag at the separator into the parts of the dialog.
void split_tag(tag_dlg_data* d, const zt_char* tag) {
  for (int j = 1; j <= 3; j++) d->part[j][0] = 0;
  const zt_char* rest = tag;
  for (int j = 1; j <= d->tag_n && rest; j++) {
    const zt_char* at = j < d->tag_n ? zt_strchr(rest, tag_att_set.sep) : nullptr;
    if (!at) {
      put(d->part[j], rest);
      rest = nullptr;
    } else {
      size_t n = (size_t)(at - rest);
      if (n >= TAG_TEXT_CAP) n = TAG_TEXT_CAP - 1;
      for (size_t i = 0; i < n; i++) d->part[j][i] = rest[i];
      d->part[j][n] = 0;
      rest = at + 1;
    }
  }
}

// The P&ID rows of the line and code, without the tags already used; NULL
// when none are offered. *used gets the used-tags table (or NULL).
dbft* pid_offer(const cmp_p* rec, const ads_name ins, short write_flag, dbft** used) {
  *used = nullptr;
  zt_char krm[k_text_cap], line[k_text_cap], text[k_text_cap], title[k_text_cap];
  trimmed(krm, k_text_cap, rec->krm);
  if (!krm[0]) {
    ok_help_1(dcl_id, msg_text(446), msg_text(1287), ZT_T("krm_link2"));
    acutPrintf(ZT_T("\n%s - %s %s"), msg_text(1287), rec->cod, rec->des);
    return nullptr;
  }
  zt_char path[ZT_PATH_CAP + 64];
  zt_snprintf(path, ZT_PATH_CAP + 64, ZT_T("%s\\DBF_D\\%s%s.DBF"), path_prj, prj_code, krm);
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(23));
    ok_1(dcl_id, title, path);
    acutPrintf(ZT_T("\n%s"), path);
    return nullptr;
  }
  acutPrintf(ZT_T("%s%s"), msg_text(89), path);
  trimmed(line, k_text_cap, rec->line);
  dbft* rows = dbft_new();
  int rc = rows ? dbft_load_cond(&f, rows, ZT_T("LINE"), line, 0, nullptr, nullptr, nullptr) : RTERROR;
  dbf_close(&f);
  if (rc != RTNORM || !rows->head) {
    zt_snprintf(title, k_text_cap, ZT_T("%s %s %s=%s"), msg_text(445), msg_text(93), ZT_T("LINE"), line);
    ok_help_1(dcl_id, title, path, ZT_T("krm_link4"));
    dbft_free(rows);
    return nullptr;
  }
  dbft* u = dbft_new();
  if (u && tags_used_on_line(rec, u, ins, write_flag) == RTNORM) {
    *used = u;
    for (txt_node* r = u->head; r; r = r->next) {
      u->curr = r;
      zt_char tag[k_text_cap];
      if (dbft_field(ZT_T("TAG"), u, tag, k_text_cap) != RTNORM) continue;
      rtrim(tag);
      while (dbf_locate_trim(ZT_T("TAG"), tag, rows, nullptr) == RTNORM) dbft_delete(rows);
    }
    if (!rows->head) {
      zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(447), msg_text(1288));
      zt_snprintf(text, k_text_cap, ZT_T("%s %s"), msg_text(49), line);
      ok_help_1(dcl_id, title, text, ZT_T("krm_link5"));
      dbft_free(rows);
      return nullptr;
    }
  } else {
    dbft_free(u);
  }
  return rows;
}

// 1 when the new tag passes the tests (or the designer confirmed it), 0
// when the dialog is to be shown again.
int tag_accepted(const tag_dlg_data* d, dbft* used) {
  zt_char tag[TAG_TEXT_CAP], title[k_text_cap];
  trimmed(tag, TAG_TEXT_CAP, d->tag);
  if (!tag[0]) {
    ok_help_1(dcl_id, msg_text(446), msg_text(1293), ZT_T("tag_blank"));
    return 0;
  }
  int strict = tag_att_set.krm_mode == 1;
  if (used && dbf_locate_trim(ZT_T("TAG"), tag, used, nullptr) == RTNORM) {
    if (strict) {
      ok_help_1(dcl_id, msg_text(448), msg_text(1297), ZT_T("krm_link8"));
      return 0;
    }
    zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(447), msg_text(1297));
    if (ok_can_hlp_1(dcl_id, title, msg_text(1296), ZT_T("krm_link9"), 2) != RTNORM) return 0;
  }
  if (!fl_krm_lin) return 1;
  if (d->offer && dbf_locate_trim(ZT_T("TAG"), tag, d->offer, nullptr) == RTNORM) return 1;
  if (strict) {
    ok_help_1(dcl_id, msg_text(448), msg_text(1294), ZT_T("krm_link6"));
    return 0;
  }
  zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(447), msg_text(1294));
  return ok_can_hlp_1(dcl_id, title, msg_text(1296), ZT_T("krm_link7"), 2) == RTNORM ? 1 : 0;
}

}  // namespace

void tag_join(tag_dlg_data* d) {
  zt_strcpy_s(d->tag, TAG_TEXT_CAP, d->part[1]);
  for (int j = 2; j <= d->tag_n && j <= 3; j++) {
    zt_char sep[2] = {tag_att_set.sep, 0};
    zt_strcat_s(d->tag, TAG_TEXT_CAP, sep);
    zt_strcat_s(d->tag, TAG_TEXT_CAP, d->part[j]);
  }
}

void edi_tag_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  auto* d = (tag_dlg_data*)cpkt->client_data;
  if (dlg_cb_key(cpkt, key) != RTNORM || !d) return;
  if (zt_strncmp(key, ZT_T("atr"), 3) == 0 && key[3] >= ZT_T('1') && key[3] <= ZT_T('3') && !key[4]) {
    put(d->part[key[3] - ZT_T('0')], cpkt->value);
    tag_join(d);
    zt_char t[k_text_cap];
    zt_snprintf(t, k_text_cap, ZT_T("%s %s"), msg_text(1291), d->tag);
    dlg_set_tile(cpkt->dialog, ZT_T("edit_t"), t);
  } else if (zt_strcmp(key, ZT_T("tag_list")) == 0) {
    zt_char tag[TAG_TEXT_CAP];
    if (!d->offer || popup_val(d->offer, cpkt->value ? cpkt->value : ZT_T("0"), ZT_T("TAG"), tag, TAG_TEXT_CAP) != RTNORM)
      return;
    rtrim(tag);
    put(d->tag, tag);
    split_tag(d, tag);
    show_parts(cpkt->dialog, d);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("att_edit"), msg_text(1290));
  }
}

int load_tag(const ads_name ins, cmp_p* rec, short write_flag) {
  if (!rec) return RTERROR;
  if (rec->mode == 0) {
    rec->tag_n = 0;
    rec->tag[0] = 0;
    if (get_tag_attr(ins, rec, 0, 0) != RTNORM) {
      ok_help_1(dcl_id, msg_text(446), msg_text(1021), ZT_T("load_tag_1"));
      return RTERROR;
    }
  }
  return dlg_edi_tag(ins, write_flag, rec);
}

int dlg_edi_tag(const ads_name ins, short write_flag, cmp_p* rec) {
  if (!rec || rec->tag_n < 1 || rec->tag_n > 3) return RTERROR;
  dlg_def dd;
  dlg_rec_reset(&dd);
  dlg_put(dd.name, ZT_T("edi_tag"));
  edit_state st = {};
  st.rec = rec;
  tag_dlg_data* d = &st.data;
  d->tag_n = (short)rec->tag_n;
  dbft* used = nullptr;
  int is_s = zt_strncmp(rec->ord, ZT_T("S"), 1) == 0;
  if (fl_krm_lin && !is_s) d->offer = pid_offer(rec, ins, write_flag, &used);
  for (int j = 1; j <= 3; j++) put(d->part[j], j <= d->tag_n ? rec->tag_part[j] : ZT_T(""));
  put(d->tag, rec->tag);
  zt_char start[TAG_TEXT_CAP];
  put(start, rec->tag);

  int status = DLGCANCEL;
  int rc = RTERROR;
  for (;;) {
    if (dlg_run(dcl_id, &dd, nullptr, DLG_MISSING_MSG, tag_setup, nullptr, &st, &status) != RTNORM) {
      status = -99;
      break;
    }
    tag_join(d);
    if (status != DLGOK || zt_strcmp(d->tag, start) == 0 || is_s || tag_accepted(d, used)) break;
  }
  if (status == DLGOK) {
    if (write_flag == 1 && zt_strcmp(d->tag, start) == 0) {
      zt_char title[k_text_cap];
      zt_snprintf(title, k_text_cap, ZT_T("%s %s %s"), msg_text(447), msg_text(1291), d->tag);
      ok_1(dcl_id, title, msg_text(1295));
    } else {
      rc = RTNORM;
      for (int j = 1; j <= d->tag_n; j++) {
        if (att_set(ins, att_name(d->tag_n, j), d->part[j], 1) != RTNORM) rc = RTERROR;
        if (write_flag == 1) put(rec->tag_part[j], d->part[j]);
      }
      if (write_flag == 1) put(rec->tag, d->tag);
    }
  }
  dbft_free(d->offer);
  dbft_free(used);
  return rc;
}

int tags_used_on_line(const cmp_p* rec, dbft* out, const ads_name ins, short include_ins) {
  if (!rec || !out) return RTERROR;
  if (!out->ok) {
    if (dbft_define(out, ZT_T("LINE"), ZT_T("TAG"), ZT_T("KRM"), ZT_T("")) != RTNORM) return RTERROR;
    zt_strcpy_s(out->name, DBF_PATH_CAP, ZT_T("ttag_lin"));
  }
  zt_char layers[80];
  zt_snprintf(layers, 80, ZT_T("%s,X%s"), rec->lycm, rec->lycm[0] ? rec->lycm + 1 : rec->lycm);
  struct resbuf* filter = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, layers, 0);
  ads_name ss;
  int got = filter && acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, ss) == RTNORM;
  acutRelRb(filter);
  if (!got) return RTERROR;
  zt_char want[k_text_cap];
  trimmed(want, k_text_cap, rec->krm);
  int32_t n = 0;
  acedSSLength(ss, &n);
  int appended = 0;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM) continue;
    if (!include_ins && ins && e[0] == ins[0] && e[1] == ins[1]) continue;
    if (ins_has_attribs(e) != RTNORM) continue;
    cmp_p other = {};
    if (get_tag_attr(e, &other, 0, 0) != RTNORM) continue;
    zt_char lcc[LCC_CMP_LEN + 1];
    if (xdata_get(e, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 1) != RTNORM) continue;
    lcc_unpack(lcc, &other);
    zt_char cod[k_text_cap], krm[k_text_cap];
    trimmed(cod, k_text_cap, other.cod);
    // The code's row by its key, as every lookup of the code table finds it.
    if (!cod[0]) continue;
    zt_char key[16];
    cat_code(key, 16, cod, cat_w_cod_key());
    if (cat_find(tcod, ZT_T("COD"), key) != RTNORM) continue;
    if (dbft_field(ZT_T("KRM"), tcod, krm, k_text_cap) != RTNORM) continue;
    rtrim(krm);
    if (zt_strcmp(krm, want) != 0) continue;
    if (dbft_append_blank(out) != RTNORM) break;
    dbft_replace(ZT_T("LINE"), rec->line, out);
    dbft_replace(ZT_T("TAG"), other.tag, out);
    dbft_replace(ZT_T("KRM"), krm, out);
    appended = 1;
  }
  acedSSFree(ss);
  return appended ? RTNORM : RTERROR;
}
