// The external and alternative item codes: loading their tables with the
// key index, the key of a component and the lookup.
#include <cstdarg>
#include <cstring>

#include "base/dbf_file.h"
#include "base/dbf_sort.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "catalogue/codes.h"
#include "host/files.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_path_cap = 600;
const size_t k_text_cap = 1200;
const int k_code_len = 50;   // ext_code, alt_code
const int k_des_len = 250;   // ext_des

// The key fields and the record's text each one takes.
const zt_char* const k_key_fields[] = {ZT_T("PCLA"), ZT_T("COD"),  ZT_T("D1"),   ZT_T("E1"), ZT_T("D2"),
                                       ZT_T("E2"),   ZT_T("ICLA"), ZT_T("CODA"), ZT_T("RAT2"), ZT_T("RAT"),
                                       ZT_T("SCH2"), ZT_T("SCH"),  ZT_T("MAT"),  ZT_T("STD")};

// Returns a pointer into the record, not a copy. Every name in k_key_fields needs an entry here
// too, or a table with that column loads but build_e_key then fails on it.
const zt_char* key_source(const cmp_p* r, const zt_char* name) {
  struct src {
    const zt_char* name;
    const zt_char* text;
  } const all[] = {{ZT_T("PCLA"), r->pcla}, {ZT_T("COD"), r->cod},   {ZT_T("D1"), r->diam[1]},
                   {ZT_T("E1"), r->end[1]}, {ZT_T("D2"), r->diam[2]}, {ZT_T("E2"), r->end[2]},
                   {ZT_T("ICLA"), r->icla}, {ZT_T("CODA"), r->coda}, {ZT_T("RAT"), r->rat},
                   {ZT_T("RAT2"), r->rat2}, {ZT_T("SCH"), r->sch},   {ZT_T("SCH2"), r->sch2},
                   {ZT_T("MAT"), r->mat},   {ZT_T("STD"), r->std}};
  for (const src& s : all)
    if (zt_strcmp(s.name, name) == 0) return s.text;
  return nullptr;
}

bool is_key_field(const zt_char* name) {
  for (const zt_char* k : k_key_fields)
    if (zt_strcmp(k, name) == 0) return true;
  return false;
}

// Any kind other than ITEM_EXT means the alternative table; code_field decides the same way, so
// table and code column stay paired.
item_code_tab& tab_of(short kind) { return kind == ITEM_EXT ? ext_code_tab : alt_code_tab; }
const zt_char* code_field(short kind) { return kind == ITEM_EXT ? ZT_T("EXT_CODE") : ZT_T("ALT_CODE"); }

// A report: printed, and with the log switch written to the log as well.
void report(short log_flag, FILE* log, const zt_char* fmt, ...) {
  zt_char text[k_text_cap];
  va_list ap;
  va_start(ap, fmt);
  zt_vsnprintf(text, k_text_cap, fmt, ap);
  va_end(ap);
  // The finished text goes out through "%s", so a percent sign in a path or message is not taken
  // as a format again.
  acutPrintf(ZT_T("%s"), text);
  if (log_flag && log) zt_fprintf(log, ZT_T("%s"), text);
}

// For the failure paths of ext_code_load, before the table entry has taken over the rows and the
// key list; either argument may be null.
void release(dbft* t, list_cell* keys) {
  if (keys) list_free(keys);
  if (t) dbft_free(t);
}

}  // namespace

// Loads the table of one kind once and fills its entry only when everything has succeeded, so a
// failed call leaves the entry as it was and a later call tries again.
int ext_code_load(short kind, short box, short log_flag, FILE* log) {
  item_code_tab& tab = tab_of(kind);
  if (tab.loaded) return RTNORM;
  zt_char path[k_path_cap];
  short from_std = kind == ITEM_EXT ? gen_def.ext_code_s : gen_def.alt_code_s;
  const zt_char* suffix = kind == ITEM_EXT ? ZT_T("CDE") : ZT_T("CDA");
  // With path_dbf "C:\dbf" and prj_code "P1", the project's external codes are read from
  // C:\dbf\P1CDE.DBF. The standard table has a fixed name that does not depend on the project.
  if (from_std)
    zt_snprintf(path, k_path_cap, ZT_T("%s\\STD\\ZT_%s.DBF"), path_zt, suffix);
  else
    zt_snprintf(path, k_path_cap, ZT_T("%s\\%s%s.DBF"), path_dbf, prj_code, suffix);
  const zt_char* code = code_field(kind);

  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    zt_char text[k_text_cap];
    zt_snprintf(text, k_text_cap, ZT_T("%s%s"), msg_text(23), path);
    report(log_flag, log, ZT_T("\n%s %s"), msg_text(445), text);
    // Only a file that cannot be opened is shown in the box; the later failures are at most
    // printed and logged.
    if (box) ok_1(dcl_id, msg_text(446), text);
    return RTERROR;
  }
  dbft* t = dbft_new();
  int rc = t ? dbft_load(&f, t) : RTERROR;
  if (rc != RTNORM) {
    report(log_flag, log, ZT_T("\n%s %s"), msg_text(219), path);
    dbf_close(&f);
    release(t, nullptr);
    return RTERROR;
  }
  dbf_close(&f);
  // An empty table is refused because the key widths below are taken from its first record.
  if (!t->head) {
    report(log_flag, log, ZT_T("%s %s"), msg_text(46), t->name);
    release(t, nullptr);
    return RTERROR;
  }

  // The fields in the table's order: the code, the two data fields and the
  // key fields, each key field as wide as its value in the first record.
  list_cell* keys = nullptr;
  bool has_code = false;
  // Fields count from 1. A column that is neither the code, EXT_WEI, EXT_DES nor a key field makes
  // the whole table unusable.
  for (int i = 1; i <= t->nf; i++) {
    const zt_char* name = t->names[i];
    if (zt_strcmp(name, code) == 0) {
      has_code = true;
    } else if (zt_strcmp(name, ZT_T("EXT_WEI")) == 0 || zt_strcmp(name, ZT_T("EXT_DES")) == 0) {
    } else if (is_key_field(name)) {
      txt_node* v = row_value(t->head, i);
      int width = v && v->txt ? (int)zt_strlen(v->txt) : 0;
      // Each key field becomes a sublist of name and width; build_e_key reads the name from its
      // first cell and the width from the next.
      list_cell* pair = build_list(RTSTR, name, RTSHORT, width, 0);
      size_t before = (size_t)list_len(keys);
      keys = list_append_sub(pair, keys);
      // An append that failed shows only in the list not having grown, hence the length taken
      // before it.
      if (!pair || (size_t)list_len(keys) == before) {
        release(t, keys);
        return RTERROR;
      }
    } else {
      report(log_flag, log, ZT_T("\n%s %s %s %s %s"), msg_text(445), msg_text(72), name, msg_text(94), path);
      release(t, keys);
      return RTERROR;
    }
  }
  if (!has_code) {
    report(log_flag, log, ZT_T("%s %s %s %s"), msg_text(95), code, msg_text(94), path);
    release(t, keys);
    return RTERROR;
  }
  // A table without any key field has no key list and therefore no index; it is refused without a
  // message.
  dbft_key* index = keys ? dbft_index(t, keys) : nullptr;
  if (!index) {
    release(t, keys);
    return RTERROR;
  }
  // From here the entry owns the rows, the key list and the index, so none of them is released on
  // this path.
  tab.t = t;
  tab.keys = keys;
  tab.index = index;
  tab.loaded = 1;
  return RTNORM;
}

// Joins the record's texts in the column order of the loaded table, so ext_code_load for the same
// kind must have succeeded before. With PCLA 3 wide and D1 4 wide, "A1" and "100" give "A1 100 ".
int build_e_key(zt_char* key, size_t cap, const cmp_p* rec, short kind) {
  if (!key || cap == 0 || !rec) return RTERROR;
  key[0] = 0;
  item_code_tab& tab = tab_of(kind);
  if (!tab.keys) return RTERROR;
  size_t at = 0;
  for (const list_cell* e = tab.keys; e; e = e->cdr) {
    const list_cell* name = e->car;
    const list_cell* width = name ? name->cdr : nullptr;
    if (!name || !width || !name->resval.rstring) return RTERROR;
    const zt_char* text = key_source(rec, name->resval.rstring);
    if (!text) {
      acutPrintf(ZT_T("\n**INTERNAL ERROR:build_e_key-field=%s-"), name->resval.rstring);
      key[0] = 0;
      return RTERROR;
    }
    // The index holds every key field cut or blank-padded to its width, so
    // the record's text is made the same.
    int w = width->resval.rint;
    // One place stays free for the terminator: with cap 10 and 6 characters written, a field of
    // width 3 fits and one of width 4 is refused.
    if (at + (size_t)w >= cap) {
      key[0] = 0;
      return RTERROR;
    }
    int i = 0;
    for (; i < w && text[i]; i++) key[at++] = text[i];
    for (; i < w; i++) key[at++] = ZT_T(' ');
    key[at] = 0;
  }
  return RTNORM;
}

// Expects a key made by build_e_key for the same kind. The record is changed only after every
// field has been read, so a failed lookup leaves its old code, description and weight.
int ext_code_get(const zt_char* key, cmp_p* rec, short kind, short log_flag, FILE* log) {
  if (!key || !rec) return RTERROR;
  item_code_tab& tab = tab_of(kind == ITEM_EXT ? ITEM_EXT : ITEM_ALT);
  if (!tab.loaded || !tab.t || !tab.index) return RTERROR;
  // The dbft_field calls below read the row that this lookup selects.
  if (!dbft_index_find(key, tab.t, tab.index, nullptr, 1)) {
    report(log_flag, log, ZT_T("%s %s-\n%s %s"), msg_text(299), key, msg_text(94), tab.t->name);
    return RTERROR;
  }
  zt_char code[256];
  if (dbft_field(code_field(kind == ITEM_EXT ? ITEM_EXT : ITEM_ALT), tab.t, code) != RTNORM) return RTERROR;
  if (zt_strlen(code) > (size_t)k_code_len) code[k_code_len] = 0;
  if (kind != ITEM_EXT) {
    zt_strcpy_s(rec->alt_code, sizeof rec->alt_code / sizeof rec->alt_code[0], code);
    return RTNORM;
  }
  zt_char des[256] = {0};
  // Without an EXT_DES column the description stays empty and still replaces the one in the
  // record.
  if (dbft_field_pos(tab.t, ZT_T("EXT_DES")) && dbft_field(ZT_T("EXT_DES"), tab.t, des) != RTNORM) return RTERROR;
  if (zt_strlen(des) > (size_t)k_des_len) des[k_des_len] = 0;
  double weight = 0;
  // With ext_wei on but no EXT_WEI column the weight stays 0, and that 0 is stored below; with
  // ext_wei off the record keeps its own weight.
  if (gen_def.ext_wei != 0 && dbft_field_pos(tab.t, ZT_T("EXT_WEI"))) {
    zt_char w[256];
    if (dbft_field(ZT_T("EXT_WEI"), tab.t, w) != RTNORM) return RTERROR;
    weight = zt_strtod(w, nullptr);
  }
  zt_strcpy_s(rec->ext_code, sizeof rec->ext_code / sizeof rec->ext_code[0], code);
  zt_strcpy_s(rec->ext_des, sizeof rec->ext_des / sizeof rec->ext_des[0], des);
  if (gen_def.ext_wei != 0) rec->weight = weight;
  return RTNORM;
}
