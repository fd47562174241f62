// The console's words of any drawing with a record: the word list, entity
// and file probes, the folders and ready flags, the current line, the
// tables in memory and the settings.
#include <cstdio>

#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/dump.h"
#include "base/rb.h"
#include "cadkit/msgbox.h"
#include "cadkit/shell.h"
#include "cadkit/trans.h"
#include "catalogue/catalogue.h"
#include "entry/console.h"
#include "host/db.h"
#include "host/files.h"
#include "host/input.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

// ---- Helpers ---------------------------------------------------------------------

int console_pick(const zt_char* prompt, ads_name ent, ads_point pt) {
  return acedEntSel(prompt, ent, pt) == RTNORM ? RTNORM : RTERROR;
}

int console_kind_ok() {
  if (ldwg_curr && (ldwg_curr->kind == DWG_KIND_3D || ldwg_curr->kind == DWG_KIND_TIP)) return RTNORM;
  ok_1(dcl_id, msg_text(446), msg_text(360));
  return RTERROR;
}

int console_text(int cronly, const zt_char* prompt, zt_char* buf, size_t cap) {
  int rc = acedGetString(cronly, prompt, buf, cap);
  if (rc == RTNORM || rc == RTINPUTTRUNCATED) return RTNORM;
  buf[0] = 0;
  return RTCAN;
}

void console_table_dump(dbft* t, const zt_char* title) {
  if (!t) return;
  dbft_print_struct(t, title);
  txt_print(t->head);
}

// ---- Words -----------------------------------------------------------------------

namespace {
const zt_char* const k_word_list[] = {
    ZT_T("exx"),         ZT_T("zt"),          ZT_T("line"),         ZT_T("tcod"),         ZT_T("tmat"),
    ZT_T("tcoda"),       ZT_T("tpcla"),       ZT_T("tbra"),         ZT_T("ticla"),        ZT_T("tpip"),
    ZT_T("tend"),        ZT_T("tcls"),        ZT_T("tord"),         ZT_T("tflu"),         ZT_T("tend_prj"),
    ZT_T("t_uni"),       ZT_T("l_lin"),       ZT_T("l_equ"),        ZT_T("def"),          ZT_T("line_frm"),
    ZT_T("LINE_LIST"),   ZT_T("EQU_LIST"),    ZT_T("COD_COD"),      ZT_T("COD_DES"),      ZT_T("MAT_MAT"),
    ZT_T("MAT_DES"),     ZT_T("CODA"),        ZT_T("PCLA"),         ZT_T("ICLA"),         ZT_T("PIP"),
    ZT_T("ISO_NAME"),    ZT_T("ISO_NAME_"),   ZT_T("ACAD_conv"),    ZT_T("eed"),          ZT_T("eed_f"),
    ZT_T("eed_luv"),     ZT_T("cod_change"),  ZT_T("pcla_change"),  ZT_T("icla_change"),  ZT_T("std_change"),
    ZT_T("eEd_chan Ge"), ZT_T("eEd_chan Fi"), ZT_T("UCS-E"),        ZT_T("TRANS-UCS"),    ZT_T("TRANS-PT"),
    ZT_T("acad-color"),  ZT_T("fluid-color"), ZT_T("mm_inches"),    ZT_T("time_debug"),   ZT_T("zt_repo_nav"),
    ZT_T("date_time"),   ZT_T("rand"),        ZT_T("vports"),       ZT_T("solprof"),      ZT_T("get_bbox"),
    ZT_T("del_eed_res"), ZT_T("line_up"),     ZT_T("cross"),        ZT_T("cyl_cut"),
};

// The first word of an entity name as the 64-bit conversion reads it.
long long name_word(const ads_name n) { return (long long)n[0]; }

// The text tables of the table words: the current record's for tpcla and
// tbra, the catalogue's for the others.
dbft* table_of(const zt_char* word) {
  struct named {
    const zt_char* word;
    dbft** t;
  };
  const named tabs[] = {
      {ZT_T("tcod"), &tcod}, {ZT_T("tmat"), &tmat}, {ZT_T("tcoda"), &tcoda}, {ZT_T("ticla"), &ticla},
      {ZT_T("tpip"), &tpip}, {ZT_T("tend"), &tend}, {ZT_T("tcls"), &tcls},   {ZT_T("tord"), &tord},
      {ZT_T("tflu"), &tflu}, {ZT_T("tend_prj"), &tend_prj},
  };
  if (zt_strcmp(word, ZT_T("tpcla")) == 0) return ldwg_curr->tpcla;
  if (zt_strcmp(word, ZT_T("tbra")) == 0) return ldwg_curr->tbra;
  for (const named& n : tabs)
    if (zt_strcmp(word, n.word) == 0) return *n.t;
  return nullptr;
}
}  // namespace

int cw_list_all(const zt_char*) {
  for (const zt_char* w : k_word_list) acutPrintf(ZT_T("\n_%s"), w);
  return RTNORM;
}

int cw_exx(const zt_char*) {
  ads_name ent;
  ads_point pick;
  if (console_pick(msg_text(53), ent, pick) != RTNORM) return RTERROR;
  struct resbuf* data = acdbEntGet(ent);
  if (!data) return RTNORM;
  ads_point dir, vec;
  struct resbuf* n = rb_find(210, data);
  if (!n || rb_get_pt(dir, n) != RTNORM || trans_vec(dir, 0, 2, vec) != RTNORM) {
    rb_release(data);
    return RTERROR;
  }
  rb_print(data);
  rb_release(data);
  pt_print(vec, ZT_T("210 pt display"));
  return RTNORM;
}

int cw_xxx(const zt_char*) {
  zt_char path[ZT_PATH_CAP + 20], found[FIND_FILE_CAP];
  zt_snprintf(path, ZT_PATH_CAP + 20, ZT_T("%s\\363571.dwg"), path_isoe);
  if (acedFindFile(path, found, FIND_FILE_CAP) != RTNORM) {
    ok_1(dcl_id, path, ZT_T("no existe"));
    return RTNORM;
  }
  ok_1(dcl_id, path, ZT_T("existe"));
  // Opened for appending and closed again: nothing is written.
  FILE* fp = zt_fopen(path, ZT_T("a"));
  if (fp) std::fclose(fp);
  ok_1(dcl_id, path, fp ? ZT_T("lo puede abrir") : ZT_T("no lo puede abrir"));
  return RTNORM;
}

int cw_zt(const zt_char*) {
  acedTextScr();
  acutPrintf(ZT_T("\npath_zt=%s-path_std=%s-path_p2d=%s-path_iso=%s-path_pdl=%s"), path_zt, path_std, path_p2d,
             path_iso, path_pdl);
  acutPrintf(ZT_T("\nldwg_curr->zt_ok =%d-ldwg_curr->line_ok =%d-"), (int)ldwg_curr->zt_ok, (int)ldwg_curr->line_ok);
  acutPrintf(ZT_T("\nldwg_curr->curr_dir=%s-path_dbf=%s-prj_code=%s"), ldwg_curr->curr_dir, path_dbf, prj_code);
  acutPrintf(ZT_T("\n<en_zt_ap: %8I64x>"), name_word(ldwg_curr->anchor));
  return RTNORM;
}

int cw_line(const zt_char*) {
  const line_ap_rec& l = ldwg_curr->line_ap;
  acedTextScr();
  acutPrintf(ZT_T("\nline_ap.line =%s-\nline_ap.pcla =%s-"), l.line, l.pcla);
  acutPrintf(ZT_T("\nline_ap.icla =%s-\nline_ap.d1 =%s-"), l.icla, l.d1);
  acutPrintf(ZT_T("\nline_ap.pa =%s-\nline_ap.gas_fl =%f-\nline_ap.gap_bw =%f-\nline_ap.lylr =%s-"), l.pa, l.gas_fl,
             l.gap_bw, l.lylr);
  acutPrintf(ZT_T("\nline_ap.lycm =%s-\nline_ap.lr_ref =%s-"), l.lycm, l.lr_ref);
  acutPrintf(ZT_T("\nldwg_curr->pcla_load=%s-dcl_id=%d-"), ldwg_curr->pcla_load, dcl_id);
  acutPrintf(ZT_T("\nglo_par=%s-"), glo_par);
  return RTNORM;
}

int cw_table(const zt_char* word) {
  console_table_dump(table_of(word), word);
  return RTNORM;
}

int cw_t_uni(const zt_char*) {
  console_table_dump(tpcla_uni, ZT_T("tpcla_uni"));
  console_table_dump(ticla_uni, ZT_T("ticla_uni"));
  return RTNORM;
}

int cw_l_tab(const zt_char* word) {
  if (console_kind_ok() != RTNORM) return RTERROR;
  dbf* t = zt_strcmp(word, ZT_T("l_lin")) == 0 ? ldwg_curr->l_lin : ldwg_curr->l_equ;
  if (!t) return RTNORM;
  dbf_print_struct(t, word);
  list_print(t->head);
  return RTNORM;
}

// The settings the developers check most often, from gen_def and iso_def.
int cw_def(const zt_char*) {
  acutPrintf(ZT_T("\nco_lr=%d-co_cm=%d-co_eq=%d-to_el=%.2f-to_di=%.2f"), (int)gen_def.lr_co, (int)gen_def.cmp_co,
             (int)gen_def.ee_co, gen_def.to_ang, gen_def.to_dim);
  acutPrintf(ZT_T("\nto_cyl=%.0f-iso_min=%.0f-iso_max=%.0f-"), gen_def.tol_pipe, iso_def.frm_mi, iso_def.frm_ma);
  acutPrintf(ZT_T("\nisodim_th=%.2f"), iso_def.dim_th);
  acutPrintf(ZT_T("\nr_conex=%.1f-std_1=%d-std_2=%d-std_3=%d-ste_1=%d"), gen_def.snap_cross, (int)gen_def.std_1,
             (int)gen_def.std_2, (int)gen_def.std_3, (int)gen_def.ste_1);
  acutPrintf(ZT_T("-ste_2=%d-ste_3=%d"), (int)gen_def.ste_2, (int)gen_def.ste_3);
  return RTNORM;
}

int cw_line_frm(const zt_char*) {
  for (int i = 1; i <= line_frm.n_sep && i <= LINE_FRM_MAX_PARTS; i++) {
    zt_char sep[2] = {line_frm.sep[i - 1], 0};
    acutPrintf(ZT_T("\nline_sep[%d]=%s"), i, sep);
  }
  for (int i = 1; i <= 5; i++) {
    acutPrintf(ZT_T("\nline_field_name[%d]=%s"), i, line_frm.item[i - 1].name);
    acutPrintf(ZT_T("\nline_field_val[%d]=%s"), i, line_frm.item[i - 1].parts);
  }
  return RTNORM;
}
