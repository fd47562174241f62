// The dialogs of the specification lookup: the choice among fitting rows
// ("pcla_pop") and the data of a component of the wildcard class ("outsp").
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "catalogue/codes.h"
#include "catalogue/spec.h"
#include "host/files.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_text_cap = 400;
const size_t k_path_cap = 600;

// ---- pcla_pop ------------------------------------------------------------

struct pcla_pop_state {
  dbft* rows;
  const zt_char* pcla;
  const zt_char* diam1;
  txt_node* fields;
  zt_char idx[DLG_IDX_CAP];
};

void pcla_pop_setup(ads_hdlg h, dlg_def*, void* data) {
  auto* st = (pcla_pop_state*)data;
  zt_char text[k_text_cap];
  zt_snprintf(text, k_text_cap, ZT_T("%s %s - D1=%s"), msg_text(447), msg_text(672), st->diam1);
  ads_set_tile(h, ZT_T("title"), text);
  zt_snprintf(text, k_text_cap, ZT_T("%s: %s  - %s"), msg_text(111), st->pcla, msg_text(673));
  ads_set_tile(h, ZT_T("title_1"), text);
  zt_snprintf(text, k_text_cap, ZT_T("%s%s"), msg_text(674), msg_text(999));
  ads_set_tile(h, ZT_T("pop1_t"), text);
  zt_strcpy_s(st->idx, DLG_IDX_CAP, ZT_T("0"));
  def_list_popup_dbft(h, st->rows, st->fields, ZT_T("pop1"), st->idx, msg_text(390));
  for (const zt_char* k : {ZT_T("pop1"), ZT_T("help")}) {
    ads_client_data_tile(h, k, st->idx);
    ads_action_tile(h, k, dlg_pcla_pop_cb);
  }
}

// ---- outsp ----------------------------------------------------------------

#define OUTSP_LISTS 9
enum { L_RAT, L_SCH, L_E1, L_E2, L_MAT, L_CODA, L_RAT2, L_SCH2, L_STD };

struct outsp_state {
  const cmp_p* rec;
  dbft* stds;
  zt_char idx[OUTSP_LISTS][DLG_IDX_CAP];
  zt_char spool[DLG_S_CAP];
};

const zt_char* const k_list_keys[OUTSP_LISTS] = {ZT_T("rat"),  ZT_T("sch"),  ZT_T("e1"),   ZT_T("e2"), ZT_T("mat"),
                                                 ZT_T("coda"), ZT_T("rat2"), ZT_T("sch2"), ZT_T("std")};

dbft* list_table(const outsp_state* st, int i) {
  switch (i) {
    case L_RAT:
    case L_RAT2: return trat;
    case L_SCH:
    case L_SCH2: return tsch;
    case L_E1:
    case L_E2: return tend;
    case L_MAT: return tmat;
    case L_CODA: return tcoda;
    default: return st->stds;
  }
}
const zt_char* list_field(int i) {
  switch (i) {
    case L_RAT:
    case L_RAT2: return ZT_T("RAT");
    case L_SCH:
    case L_SCH2: return ZT_T("SCH");
    case L_E1:
    case L_E2: return ZT_T("END");
    case L_MAT: return ZT_T("MAT");
    case L_CODA: return ZT_T("CODA");
    default: return ZT_T("NAME");
  }
}
bool second_end_list(int i) { return i == L_E2 || i == L_RAT2 || i == L_SCH2; }

void outsp_setup(ads_hdlg h, dlg_def*, void* data) {
  auto* st = (outsp_state*)data;
  zt_char text[k_text_cap];
  ads_set_tile(h, ZT_T("outsp"), msg_text(8));
  ads_set_tile(h, ZT_T("rat_t"), msg_text(283));
  ads_set_tile(h, ZT_T("sch_t"), msg_text(284));
  zt_snprintf(text, k_text_cap, ZT_T("%s 1:"), msg_text(9));
  ads_set_tile(h, ZT_T("e1_t"), text);
  zt_snprintf(text, k_text_cap, ZT_T("%s 2:"), msg_text(9));
  ads_set_tile(h, ZT_T("e2_t"), text);
  ads_set_tile(h, ZT_T("mat_t"), msg_text(11));
  ads_set_tile(h, ZT_T("coda_t"), msg_text(12));
  ads_set_tile(h, ZT_T("rat2_t"), msg_text(389));
  ads_set_tile(h, ZT_T("sch2_t"), msg_text(404));
  ads_set_tile(h, ZT_T("std_t"), msg_text(516));
  if (gen_def.fl_spool == 2) ads_set_tile(h, ZT_T("spool_t"), msg_text(607));
  bool one_end = st->rec->ncp < 2;
  for (int i = 0; i < OUTSP_LISTS; i++) {
    if (one_end && second_end_list(i)) continue;
    def_popup(h, list_table(st, i), list_field(i), k_list_keys[i], st->idx[i], msg_text(390));
  }
  if (one_end)
    for (const zt_char* k : {ZT_T("e2_t"), ZT_T("e2"), ZT_T("rat2_t"), ZT_T("rat2"), ZT_T("sch2_t"), ZT_T("sch2")})
      ads_mode_tile(h, k, MODE_DISABLE);
  if (gen_def.fl_spool == 2)
    ads_set_tile(h, ZT_T("spool"), st->spool);
  else
    ads_mode_tile(h, ZT_T("spool"), MODE_DISABLE);
  ads_mode_tile(h, ZT_T("rat"), MODE_SETFOCUS);
  for (int i = 0; i < OUTSP_LISTS; i++) {
    ads_client_data_tile(h, k_list_keys[i], st->idx[i]);
    ads_action_tile(h, k_list_keys[i], dlg_outsp_cb);
  }
  ads_client_data_tile(h, ZT_T("spool"), st->spool);
  ads_action_tile(h, ZT_T("spool"), dlg_outsp_cb);
  ads_action_tile(h, ZT_T("help"), dlg_outsp_cb);
}

// The standards: the entries of the catalogue folder without an extension
// (its standards' folders), upper case. RTERROR when there is none.
int std_folders(dbft* t) {
  zt_char pattern[k_path_cap];
  zt_snprintf(pattern, k_path_cap, ZT_T("%s\\*."), path_std);
  zt_find_data fd;
  zt_find* f = zt_find_first(pattern, &fd);
  if (!f) return RTERROR;
  int added = 0;
  do {
    if (fd.name[0] == ZT_T('.')) continue;
    zt_char name[sizeof fd.name / sizeof fd.name[0]];
    zt_strcpy_s(name, sizeof name / sizeof name[0], fd.name);
    zt_strupr(name);
    if (dbft_append_blank(t) != RTNORM || dbft_replace(ZT_T("NAME"), name, t) != RTNORM) break;
    added++;
  } while (zt_find_next(f, &fd));
  zt_find_close(f);
  return added ? RTNORM : RTERROR;
}

// The value of a list at its index, cut to the width, into the field.
int take(dbft* t, const zt_char* idx, const zt_char* field, zt_char* out, size_t cap, int width) {
  zt_char v[256];
  if (popup_val(t, idx, field, v) != RTNORM) return RTERROR;
  if (width > 0 && zt_strlen(v) > (size_t)width) v[width] = 0;
  return zt_strcpy_s(out, cap, v) == 0 ? RTNORM : RTERROR;
}

}  // namespace

void dlg_pcla_pop_cb(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("pop1")) == 0 && cpkt->client_data)
    zt_strcpy_s((zt_char*)cpkt->client_data, DLG_IDX_CAP, cpkt->value ? cpkt->value : ZT_T("0"));
  else if (zt_strcmp(key, ZT_T("help")) == 0)
    win_help(ZT_T("pcla_al"), msg_text(672));
}

int dlg_pcla_pop(dbft* rows, const zt_char* pcla, const zt_char* diam1) {
  if (!rows) return RTERROR;
  pcla_pop_state st = {rows, pcla ? pcla : ZT_T(""), diam1 ? diam1 : ZT_T(""), nullptr, {0}};
  for (const zt_char* f : {ZT_T("COD"), ZT_T("OPE"), ZT_T("E1"), ZT_T("E2"), ZT_T("RAT"), ZT_T("RAT2"), ZT_T("SCH"),
                           ZT_T("SCH2"), ZT_T("MAT"), ZT_T("CODA"), ZT_T("GAS"), ZT_T("STU"), ZT_T("THCK"),
                           ZT_T("STD")})
    st.fields = txt_append(f, st.fields);
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("pcla_pop"));
  int status = DLGCANCEL;
  int rc = dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, pcla_pop_setup, nullptr, &st, &status);
  txt_free(st.fields);
  if (rc != RTNORM || status != DLGOK) return RTERROR;
  long n = zt_strtol(st.idx, nullptr, 10);
  return dbft_goto(rows, n + 1) == RTNORM ? RTNORM : RTERROR;
}

void dlg_outsp_cb(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("outsp_inp"), msg_text(8));
    return;
  }
  if (!cpkt->client_data) return;
  size_t cap = zt_strcmp(key, ZT_T("spool")) == 0 ? DLG_S_CAP : DLG_IDX_CAP;
  zt_strcpy_s((zt_char*)cpkt->client_data, cap, cpkt->value ? cpkt->value : ZT_T(""));
}

int dlg_outsp(cmp_p* rec) {
  if (!rec) return RTERROR;
  outsp_state st = {};
  st.rec = rec;
  st.stds = dbft_new();
  if (!st.stds || dbft_define(st.stds, ZT_T("NAME"), ZT_T("")) != RTNORM) {
    dbft_free(st.stds);
    return RTERROR;
  }
  if (std_folders(st.stds) != RTNORM) {
    dbft_free(st.stds);
    return RTERROR;
  }
  for (int i = 0; i < OUTSP_LISTS; i++) zt_strcpy_s(st.idx[i], DLG_IDX_CAP, ZT_T("0"));
  zt_char std[DLG_S_CAP];
  zt_strcpy_s(std, DLG_S_CAP, gen_def.std);
  rtrim(std);
  popup_idx(st.stds, ZT_T("NAME"), std, st.idx[L_STD]);

  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("outsp"));
  int status = DLGCANCEL;
  int rc = dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, outsp_setup, nullptr, &st, &status);
  if (rc != RTNORM || status != DLGOK) {
    dbft_free(st.stds);
    return RTERROR;
  }
  // Every value is read before the record is written, so that a list
  // without the chosen row leaves the record as it was.
  zt_char rat[8], sch[8], e1[6], e2[6], mat[8], coda[21], rat2[8], sch2[8], stdv[12];
  struct pick {
    int list;
    zt_char* out;
    size_t cap;
    int width;
  } const picks[] = {{L_RAT, rat, 8, 5},    {L_SCH, sch, 8, 6},     {L_E1, e1, 6, 4},     {L_E2, e2, 6, 4},
                     {L_MAT, mat, 8, 6},    {L_CODA, coda, 21, 16}, {L_RAT2, rat2, 8, 5}, {L_SCH2, sch2, 8, 6},
                     {L_STD, stdv, 12, 10}};
  rc = RTNORM;
  for (const pick& p : picks)
    if (take(list_table(&st, p.list), st.idx[p.list], list_field(p.list), p.out, p.cap, p.width) != RTNORM)
      rc = RTERROR;
  dbft_free(st.stds);
  if (rc != RTNORM) return RTERROR;
  zt_strcpy_s(rec->rat, sizeof rec->rat / sizeof rec->rat[0], rat);
  zt_strcpy_s(rec->sch, sizeof rec->sch / sizeof rec->sch[0], sch);
  zt_strcpy_s(rec->end[1], sizeof rec->end[1] / sizeof rec->end[1][0], e1);
  zt_strcpy_s(rec->end[2], sizeof rec->end[2] / sizeof rec->end[2][0], e2);
  zt_strcpy_s(rec->mat, sizeof rec->mat / sizeof rec->mat[0], mat);
  zt_strcpy_s(rec->coda, sizeof rec->coda / sizeof rec->coda[0], coda);
  zt_strcpy_s(rec->rat2, sizeof rec->rat2 / sizeof rec->rat2[0], rat2);
  zt_strcpy_s(rec->sch2, sizeof rec->sch2 / sizeof rec->sch2[0], sch2);
  zt_strcpy_s(rec->std, sizeof rec->std / sizeof rec->std[0], stdv);
  zt_strcpy_s(rec->gas, sizeof rec->gas / sizeof rec->gas[0], gen_def.def_gas);
  str_pad(rec->gas, sizeof rec->gas / sizeof rec->gas[0], 6);
  ltrim(st.spool);
  st.spool[3] = 0;
  zt_strcpy_s(rec->spool, sizeof rec->spool / sizeof rec->spool[0], st.spool);
  return RTNORM;
}
