// The stud sets of a connection from the stud tables of a standard:
// STUD.DBF, or for the connection marks 7 and 8 the component's own table
// <key>_STUD.DBF. The table read last is kept with its name until another
// one is asked for.
#include "base/dbf_file.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "host/files.h"
#include "isomto/mto.h"
#include "records/msg_table.h"

namespace {

dbft* stud_tab = nullptr;
zt_char stud_name[64] = ZT_T("");
txt_node* last_match = nullptr;

const int k_cap = 21;

bool begins(const zt_char* s, const zt_char* prefix) { return zt_strncmp(s, prefix, zt_strlen(prefix)) == 0; }

// Reads the table of the path under the name; false after the report.
bool table_read(const zt_char* path, const zt_char* name, short box, short log_flag, FILE* log) {
  stud_table_free();
  dbf_file f;
  zt_char text[DBF_PATH_CAP + 100];
  if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    zt_snprintf(text, DBF_PATH_CAP + 100, ZT_T("%s %s"), msg_text(23), path);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
    if (log_flag && log) zt_fprintf(log, ZT_T("\n%s %s"), msg_text(445), text);
    if (box) ok_1(dcl_id, msg_text(446), text);
    return false;
  }
  stud_tab = dbft_new();
  int rc = stud_tab ? dbft_load(&f, stud_tab) : RTERROR;
  dbf_close(&f);
  if (rc != RTNORM) {
    zt_snprintf(text, DBF_PATH_CAP + 100, ZT_T("%s %s"), msg_text(219), path);
    acutPrintf(ZT_T("\n%s"), text);
    if (log_flag && log) zt_fprintf(log, ZT_T("\n%s"), text);
    stud_table_free();
    return false;
  }
  zt_strcpy_s(stud_name, 64, name);
  return true;
}

// The first 6 characters of a field with trailing blanks removed; false
// when the table has no such field.
bool field6(const zt_char* name, zt_char* out) {
  zt_char v[256] = ZT_T("");
  if (dbft_field_pos(stud_tab, name) == 0 || dbft_field(name, stud_tab, v, 256) != RTNORM) return false;
  v[6] = 0;
  rtrim(v);
  zt_strcpy_s(out, k_cap, v);
  return true;
}

}  // namespace

void stud_table_free() {
  stud_tab = dbft_free(stud_tab);
  stud_name[0] = 0;
  last_match = nullptr;
}

int stud_lookup(zt_char* stud, const zt_char* rat, const zt_char* diam, const zt_char* end, int32_t* count,
                zt_char* d_stud, zt_char* len, const zt_char* std_in, const zt_char* cod_key, short mark, short set,
                short box, short log_flag, FILE* log) {
  if (!stud || !rat || !diam || !end || !count || !d_stud || !len) return RTERROR;
  bool own = mark == 7 || mark == 8;
  txt_node* start = nullptr;
  if (set <= 1) {
    zt_char std[64];
    zt_strcpy_s(std, 64, std_in ? std_in : ZT_T(""));
    rtrim(std);
    if (!std[0]) zt_strcpy_s(std, 64, gen_def.std);
    rtrim(std);
    zt_char name[64], path[DBF_PATH_CAP];
    if (own) {
      zt_snprintf(name, 64, ZT_T("%s_%s"), std, cod_key ? cod_key : ZT_T(""));
      zt_snprintf(path, DBF_PATH_CAP, ZT_T("%s\\%s\\%s_STUD.DBF"), path_std, std, cod_key ? cod_key : ZT_T(""));
    } else {
      zt_strcpy_s(name, 64, std);
      zt_snprintf(path, DBF_PATH_CAP, ZT_T("%s\\%s\\STUD.DBF"), path_std, std);
    }
    if ((!stud_tab || zt_strcmp(name, stud_name) != 0) && !table_read(path, name, box, log_flag, log))
      return RTERROR;
    last_match = nullptr;
  } else {
    if (!stud_tab || !last_match) return RTERROR;
    start = last_match->next;
    if (!start) return RTERROR;
  }
  // The row of the rating and the diameter.
  zt_char d6[16];
  zt_strcpy_s(d6, 16, diam);
  rtrim(d6);
  txt_node* found = nullptr;
  for (txt_node* r = start ? start : stud_tab->head; r; r = r->next) {
    stud_tab->curr = r;
    zt_char r_rat[64] = ZT_T(""), r_diam[64] = ZT_T("");
    dbft_field(ZT_T("RAT"), stud_tab, r_rat, 64);
    dbft_field(ZT_T("DIAM"), stud_tab, r_diam, 64);
    rtrim(r_diam);
    zt_char want_rat[16];
    zt_strcpy_s(want_rat, 16, rat);
    rtrim(want_rat);
    if (begins(r_rat, want_rat) && zt_strcmp(r_diam, d6) == 0) {
      found = r;
      break;
    }
  }
  if (!found) return RTERROR;
  last_match = found;
  stud_tab->curr = found;
  zt_char n[k_cap] = ZT_T("");
  field6(ZT_T("N_STU"), n);
  *count = (int32_t)zt_strtol(n, nullptr, 10);
  if (!field6(gen_def.def_stu_n == 2 ? ZT_T("D_STU_MM") : ZT_T("D_STU_IN"), d_stud)) d_stud[0] = 0;
  if (own) {
    zt_char c[k_cap] = ZT_T("");
    if (field6(ZT_T("COD"), c) && c[0]) zt_strcpy_s(stud, 7, c);
  }
  zt_char key[8], e[8], col[DBFT_NAME_CAP + 8];
  zt_strcpy_s(key, 8, stud);
  key[3] = 0;
  rtrim(key);
  zt_strcpy_s(e, 8, end);
  rtrim(e);
  zt_snprintf(col, DBFT_NAME_CAP + 8, ZT_T("L_%s_%s"), key, e);
  if (!field6(col, len)) return RTERROR;
  return RTNORM;
}
