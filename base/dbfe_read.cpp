// File-backed tables: opening a file, selecting its fields and reading its
// records with their positions.
#include <climits>

#include "base/dbfe.h"
#include "base/mem.h"

namespace {

// Opens the file into the table's handle and selects the named fields.
int open_select(const zt_char* path, const zt_char* mode, const txt_node* names, dbfe* t, bool name_in_msg) {
  if (!t) return RTERROR;
  if (!names) return RTERROR;
  // A table read again starts afresh.
  if (t->file.file) dbf_close(&t->file);
  t->head = txt_free_each(t->head);
  t->curr = nullptr;
  t->nrows = 0;
  t->nsel = 0;
  t->ok = 0;
  if (!mode || zt_strlen(mode) >= sizeof t->mode / sizeof t->mode[0]) return RTERROR;
  int rc = dbf_open(path, &t->file, mode);
  if (rc != DBF_OPEN_OK) return rc;
  zt_strcpy_s(t->mode, sizeof t->mode / sizeof t->mode[0], mode);
  int n = 0;
  for (const txt_node* nm = names; nm; nm = nm->next) {
    const zt_char* name = nm->txt ? nm->txt : ZT_T("");
    int k = dbf_field_no(&t->file, name);
    if (!k) {
      if (name_in_msg)
        acutPrintf(ZT_T("\n**Missing fields in text list:%s"), name);
      else
        acutPrintf(ZT_T("\n**Missing fields in text list"));
      return RTERROR;
    }
    if (n >= DBF_MAX_FIELDS) {
      acutPrintf(ZT_T("\n**ERROR: more than 70 fields selected"));
      return RTERROR;
    }
    if (t->file.desc[k].len > DBFE_VALUE_MAX) {
      acutPrintf(ZT_T("\n**ERROR: field %s is longer than 253 characters"), name);
      return RTERROR;
    }
    t->sel[++n] = t->file.desc[k];
  }
  t->nsel = (short)n;
  return RTNORM;
}

// Reads the live records (those whose condition field begins with the key
// when cond is not 0) into rows. RTNORM, -2 or RTERROR.
int read_rows(dbfe* t, int cond, const unsigned char* key, long klen) {
  dbf_walk* w = (dbf_walk*)mem_rec_alloc(sizeof(dbf_walk));
  if (!w) return RTERROR;
  int rc = dbf_walk_begin(w, &t->file);
  const fld_desc* cd = cond ? &t->sel[cond] : nullptr;
  txt_node* last = nullptr;
  while (rc == RTNORM) {
    int got = dbf_walk_next(w);
    if (got <= 0) {
      if (got < 0) rc = got;
      break;
    }
    if (cd && (klen < 0 || !dbf_bytes_begin_with(w->rec + cd->disp, cd->len, key, klen))) continue;
    if (w->pos > INT_MAX) {
      rc = DBF_IO_ERROR;
      break;
    }
    zt_char num[16];
    zt_snprintf(num, 16, ZT_T("%d"), (int)w->pos);
    txt_node* values = row_make(t->nsel, [&](int i) {
      const fld_desc& d = t->sel[i + 1];
      return dbf_value_dup(w->rec + d.disp, d.len, true);
    });
    txt_node* row = nullptr;
    if (values) {
      // Appended behind the last row, so each append costs one step.
      row = values->sub;
      values->sub = nullptr;
      txt_free(values);
      txt_node* head = txt_append_sub(num, row, last);
      row = last ? last->next : head;
    }
    if (!row) {
      rc = RTERROR;
      break;
    }
    if (!last) t->head = row;
    last = row;
    t->nrows++;
  }
  mem_free(w);
  t->curr = t->head;
  if (rc == RTNORM) t->ok = 1;
  return rc;
}

}  // namespace

int dbfe_read(const zt_char* path, const void*, const zt_char* mode, const txt_node* names, dbfe* t) {
  int rc = open_select(path, mode, names, t, true);
  if (rc != RTNORM) return rc;
  return read_rows(t, 0, nullptr, 0);
}

int dbfe_read_cond(const zt_char* path, const void*, const zt_char* mode, const txt_node* names, dbfe* t,
                   const zt_char* cond_name, const zt_char* value, int print) {
  int rc = open_select(path, mode, names, t, true);
  if (rc != RTNORM) return rc;
  if (t->file.nfields == 0) {
    acutPrintf(ZT_T("\n**There is not any field to be read"));
    return RTERROR;
  }
  if (t->file.nrec == 0) {
    t->ok = 1;
    return RTNORM;
  }
  if (!cond_name || !value) return RTERROR;
  int k = dbfe_sel_pos(t, cond_name);
  if (!k) {
    acutPrintf(ZT_T("\n**This field do not exist:%s"), cond_name);
    return RTERROR;
  }
  if (zt_strcmp(t->sel[k].type, ZT_T("C")) != 0) {
    acutPrintf(ZT_T("\n**Condition field:%s - must be Character only"), cond_name);
    return RTERROR;
  }
  unsigned char key[256];
  long klen = dbf_key_bytes(value, key, sizeof key);
  rc = read_rows(t, k, key, klen);
  if (rc == RTNORM && print)
    acutPrintf(ZT_T("\nData base: %s - Total records = %ld - Records read = %ld"), t->file.path, (long)t->file.nrec,
               (long)t->nrows);
  return rc;
}

int dbfe_open_new(const zt_char* path, const void*, const zt_char* mode, const txt_node* names, dbfe* t) {
  int rc = open_select(path, mode, names, t, false);
  if (rc != RTNORM) return rc;
  t->ok = 1;
  return RTNORM;
}
