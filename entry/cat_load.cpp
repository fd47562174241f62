// Loading the catalogue tables once per full start-up.
#include "entry/cat_load.h"

#include "base/dbf_file.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

const size_t k_path_cap = 600;
const size_t k_text_cap = 800;

enum read_kind { RD_ALL, RD_COND, RD_UNIQ };

// How one table is read and what its failures are.
struct tab_job {
  dbft** dst;              // the global that receives the table
  const zt_char* path;
  read_kind kind;
  const zt_char* field;    // RD_COND: the condition's field; RD_UNIQ: the distinct field
  const zt_char* value;    // RD_COND: the text the field begins with
  bool progress;           // print message 89 and the path first
  int title;               // the title message of the box of a missing table; 0: optional
  bool read_fatal;         // a read failure ends the loading (else the table is left out)
};

// Results of read_table besides RTNORM and RTERROR: an optional table that
// is not there (or could not be read) and was left out.
const int k_left_out = 1;

void replace_table(dbft** dst, dbft* t) {
  if (*dst) dbft_free(*dst);
  *dst = t;
}

// Opens and reads one table into its global. A fatal table that cannot be
// opened is reported in a box; a read failure is printed.
int read_table(const tab_job& j) {
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(j.path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    if (!j.title) {
      replace_table(j.dst, nullptr);
      return k_left_out;
    }
    zt_char title[k_text_cap];
    zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(j.title), msg_text(23));
    acutPrintf(ZT_T("\n%s %s"), title, j.path);
    ok_1(dcl_id, title, j.path);
    return RTERROR;
  }
  if (j.progress) acutPrintf(ZT_T("\n%s %s"), msg_text(89), j.path);
  dbft* t = dbft_new();
  int rc = RTERROR;
  if (t) {
    switch (j.kind) {
      case RD_ALL: rc = dbft_load(&f, t); break;
      case RD_COND: rc = dbft_load_cond(&f, t, j.field, j.value, 0, nullptr, nullptr, nullptr); break;
      case RD_UNIQ: rc = dbft_load_uniq(&f, t, j.field, 1, 0); break;
    }
  }
  dbf_close(&f);
  if (rc != RTNORM) {
    if (t) dbft_free(t);
    acutPrintf(ZT_T("\n%s %s"), msg_text(219), j.path);
    if (!j.read_fatal) {
      replace_table(j.dst, nullptr);
      return k_left_out;
    }
    return RTERROR;
  }
  replace_table(j.dst, t);
  return RTNORM;
}

int fatal(dbft** dst, const zt_char* path, read_kind kind, bool progress, int title, const zt_char* field = nullptr,
          const zt_char* value = nullptr) {
  tab_job j = {dst, path, kind, field, value, progress, title, true};
  return read_table(j);
}

// An optional table: RTNORM when it was read, k_left_out when it is not
// there (or, unless read_fatal, could not be read); RTERROR when a read
// failure ends the loading.
int optional(dbft** dst, const zt_char* path, read_kind kind, bool read_fatal, const zt_char* field = nullptr,
             const zt_char* value = nullptr) {
  tab_job j = {dst, path, kind, field, value, true, 0, read_fatal};
  return read_table(j);
}

// A row appended to a table with one field set; the others stay empty.
int append_with(dbft* t, const zt_char* field, const zt_char* value) {
  if (dbft_append_blank(t) != RTNORM) return RTERROR;
  return dbft_replace(field, value, t);
}

// The rows of the sheet-frame table whose FL_ISO_SPL is 1 and 2.
int count_mappings() {
  for (txt_node* row = tiso_spl->head; row; row = row->next) {
    tiso_spl->curr = row;
    zt_char v[64];
    if (dbft_field(ZT_T("FL_ISO_SPL"), tiso_spl, v) != RTNORM) return RTERROR;
    long n = zt_strtol(v, nullptr, 10);
    if (n == 1) n_iso_map++;
    else if (n == 2) n_spl_map++;
  }
  tiso_spl->curr = tiso_spl->head;
  return RTNORM;
}

}  // namespace

int load_tables() {
  zt_char p[k_path_cap];
  n_iso_map = 0;
  n_spl_map = 0;

  zt_snprintf(p, k_path_cap, ZT_T("%s\\COD.DBF"), path_std);
  if (fatal(&tcod, p, RD_COND, true, 445, ZT_T("GRA"), ZT_T("1")) != RTNORM) return RTERROR;
  if (tcod->head && dbft_sort(ZT_T("COD"), tcod) != RTNORM) return RTERROR;
  zt_snprintf(p, k_path_cap, ZT_T("%s\\PDL.DBF"), path_std);
  if (fatal(&tpdl, p, RD_ALL, true, 445) != RTNORM) return RTERROR;
  zt_snprintf(p, k_path_cap, ZT_T("%s\\ORD.DBF"), path_std);
  if (fatal(&tord, p, RD_ALL, false, 445) != RTNORM) return RTERROR;
  zt_snprintf(p, k_path_cap, ZT_T("%s\\CLS.DBF"), path_std);
  if (fatal(&tcls, p, RD_ALL, false, 445) != RTNORM) return RTERROR;
  zt_snprintf(p, k_path_cap, ZT_T("%s\\MAT.DBF"), path_std);
  if (fatal(&tmat, p, RD_ALL, true, 446) != RTNORM) return RTERROR;
  zt_snprintf(p, k_path_cap, ZT_T("%s\\END.DBF"), path_std);
  if (fatal(&tend, p, RD_ALL, true, 446) != RTNORM) return RTERROR;
  zt_snprintf(p, k_path_cap, ZT_T("%s\\RAT.DBF"), path_std);
  if (fatal(&trat, p, RD_ALL, true, 445) != RTNORM) return RTERROR;
  zt_snprintf(p, k_path_cap, ZT_T("%s\\SCH.DBF"), path_std);
  if (fatal(&tsch, p, RD_ALL, true, 445) != RTNORM) return RTERROR;
  zt_snprintf(p, k_path_cap, ZT_T("%s\\USR_MSG.DBF"), path_std);
  if (fatal(&tusr_msg, p, RD_ALL, true, 445) != RTNORM) return RTERROR;

  // The LUV module's components: empty until the clash check reads them.
  replace_table(&tcmp_luv, dbft_new());
  if (!tcmp_luv) return RTERROR;

  zt_snprintf(p, k_path_cap, ZT_T("%s\\%s\\PIP.DBF"), path_std, gen_def.std);
  if (fatal(&tpip, p, RD_ALL, true, 445) != RTNORM) return RTERROR;
  if (fatal(&tdiam, p, RD_COND, false, 445, ZT_T("LINE_D"), ZT_T("1")) != RTNORM) return RTERROR;
  zt_snprintf(p, k_path_cap, ZT_T("%s\\STD\\ZT_COL.DBF"), path_zt);
  if (fatal(&tcol, p, RD_ALL, true, 445) != RTNORM) return RTERROR;
  zt_snprintf(p, k_path_cap, ZT_T("%s\\%sIN.DBF"), path_dbf, prj_code);
  if (fatal(&ticla, p, RD_ALL, true, 445) != RTNORM) return RTERROR;

  // The pipe classes. The class loaded in the drawing and the tables that
  // commands read per standard are forgotten first: they are read again at
  // their next use.
  for (int k = 0; k < STD_TAB_KEYS; k++) std_tab_key[k][0] = 0;
  if (ldwg_curr) ldwg_curr->pcla_load[0] = 0;
  fl_prj_pcla = 0;
  zt_snprintf(p, k_path_cap, ZT_T("%s\\%sSP.DBF"), path_dbf, prj_code);
  if (fatal(&tpcla_uni, p, RD_UNIQ, false, 445, ZT_T("PCLA")) != RTNORM) return RTERROR;
  if (tpcla_uni->head) {
    fl_prj_pcla = 1;
    if (ldwg_curr) ldwg_curr->fl_pcla = 1;
  }
  if (gen_def.fl_out_spe == 1) {
    zt_char star[LDWG_PCLA_CAP] = ZT_T("*");
    str_pad(star, LDWG_PCLA_CAP, gen_def.w.pcla);
    if (append_with(tpcla_uni, ZT_T("PCLA"), star) != RTNORM) return RTERROR;
  }

  zt_snprintf(p, k_path_cap, ZT_T("%s\\%sIN.DBF"), path_dbf, prj_code);
  if (fatal(&ticla_uni, p, RD_UNIQ, false, 445, ZT_T("ICLA")) != RTNORM) return RTERROR;
  {
    zt_char blank[16];
    str_blanks(blank, 16, gen_def.w.icla);
    if (append_with(ticla_uni, ZT_T("ICLA"), blank) != RTNORM) return RTERROR;
  }
  if (gen_def.ext_code == 1 && ext_code_tab.t) ext_code_tab.loaded = 1;
  if (gen_def.alt_code == 1 && alt_code_tab.t) alt_code_tab.loaded = 1;

  if (gen_def.fl_elink == 1) {
    zt_snprintf(p, k_path_cap, ZT_T("%s\\%sLNK.DBF"), path_dbf, prj_code);
    if (fatal(&tlnk, p, RD_ALL, true, 445) != RTNORM) return RTERROR;
  } else {
    replace_table(&tlnk, nullptr);
  }
  zt_snprintf(p, k_path_cap, ZT_T("%s\\%sFLU.DBF"), path_dbf, prj_code);
  if (fatal(&tflu, p, RD_ALL, true, 445) != RTNORM) return RTERROR;
  zt_snprintf(p, k_path_cap, ZT_T("%s\\%sE1.DBF"), path_dbf, prj_code);
  if (fatal(&tend_prj, p, RD_ALL, true, 445) != RTNORM) return RTERROR;

  // The P&ID module's lists and the sheet-frame attributes taken from them.
  fl_krm_lin = 0;
  fl_krm_equ = 0;
  zt_snprintf(p, k_path_cap, ZT_T("%s\\DBF_D\\%sLIN.DBF"), path_prj, prj_code);
  if (optional(&tkrm_lin, p, RD_COND, false, ZT_T("FL1"), ZT_T(" ")) == RTNORM) fl_krm_lin = 1;
  replace_table(&tiso_spl, nullptr);
  if (fl_krm_lin) {
    zt_snprintf(p, k_path_cap, ZT_T("%s\\%sISO.DBF"), path_dbf, prj_code);
    int rc = optional(&tiso_spl, p, RD_ALL, true);
    if (rc == RTERROR) return RTERROR;
    if (rc == RTNORM && count_mappings() != RTNORM) return RTERROR;
  }
  zt_snprintf(p, k_path_cap, ZT_T("%s\\DBF_D\\%sEQU.DBF"), path_prj, prj_code);
  if (optional(&tkrm_equ, p, RD_ALL, false) == RTNORM) fl_krm_equ = 1;

  if (ldwg_curr) ldwg_curr->zt_ok = 1;
  return RTNORM;
}
