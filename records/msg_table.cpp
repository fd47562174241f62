// The message table: loading the interface language's column of
// ZT_MSG_G.DBF, the built-in texts used before it is loaded, and the lookup
// by number.
#include "records/msg_table.h"

#include "base/dbft.h"
#include "base/mem.h"
#include "base/str.h"
#include "records/globals.h"

zt_char* msg_table[MSG_COUNT + 1];

namespace {

const zt_char* const k_header = ZT_T("VORNEX-Piping GRAPHIC MESSAGE VARIABLES");
const size_t k_header_len = 39;
const size_t k_path_cap = 300;
const size_t k_text_cap = 700;

void slot_put(int n, zt_char* text) {
  mem_free(msg_table[n]);
  msg_table[n] = text;
}

// Prints a fixed text on a new line and shows it in an alert box.
void report(const zt_char* text) {
  acutPrintf(ZT_T("\n%s"), text);
  acedAlert(text);
}

// The number in the first four characters of the row's N_MSG (-1 when the
// row has no such field).
long msg_number(dbft* t) {
  zt_char buf[300];
  if (dbft_field(ZT_T("N_MSG"), t, buf) != RTNORM) return -1;
  if (zt_strlen(buf) > 4) buf[4] = 0;
  return zt_strtol(buf, nullptr, 10);
}

}  // namespace

const zt_char* msg_text(int n) {
  if (n < 1 || n > MSG_COUNT || !msg_table[n]) return ZT_T("");
  return msg_table[n];
}

int msg_set_builtin() {
  struct builtin {
    int n;
    const zt_char* text;
  };
  const builtin texts[] = {{73, ZT_T("**ERROR: VORNEX-Piping environment not set")},
                           {446, ZT_T("**ERROR**")},
                           {936, ZT_T("3D Model File Name too long =")},
                           {1319, ZT_T("Folder Name too long =")}};
  for (const builtin& b : texts) {
    zt_char* copy = str_dup(b.text);
    if (!copy) return RTERROR;
    slot_put(b.n, copy);
  }
  return RTNORM;
}

void msg_table_free() {
  for (int i = 0; i <= MSG_COUNT; i++) slot_put(i, nullptr);
}

int load_msg_table(short expected) {
  zt_char path[k_path_cap], text[k_text_cap], line[k_text_cap];
  zt_snprintf(path, k_path_cap, ZT_T("%s\\ZT_MSG_G.DBF"), path_zt);
  dbf_file f;
  dbf_file_init(&f);
  if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    acutPrintf(ZT_T("\n**ERROR: missing System Messages file: \n%s"), path);
    zt_snprintf(text, k_text_cap, ZT_T("**ERROR: missing System Messages file: %s"), path);
    acedAlert(text);
    return RTERROR;
  }
  zt_char bad[k_text_cap];
  zt_snprintf(bad, k_text_cap, ZT_T("**ERROR: System Messages file bad format: %s"), path);
  dbft* t = dbft_new();
  int rc = t ? dbft_load(&f, t) : RTERROR;
  dbf_close(&f);
  if (rc != RTNORM) {
    dbft_free(t);
    report(bad);
    return RTERROR;
  }
  // The table must hold the header and exactly the expected messages, and
  // they must fit the slots of this version.
  if (expected < 1 || expected > MSG_COUNT || t->nrec != (int32_t)expected + 1) {
    zt_snprintf(text, k_text_cap, ZT_T("**ERROR: file from incompatible version: %s"), path);
    zt_snprintf(line, k_text_cap, ZT_T("%s n_rec=%d"), text, (int)t->nrec);
    dbft_free(t);
    report(line);
    return RTERROR;
  }
  zt_char column[20];
  zt_snprintf(column, 20, ZT_T("MSG_%s"), gen_def.lang);
  dbft_goto(t, 1);
  if (dbft_field_pos(t, column) == 0) {
    zt_snprintf(line, k_text_cap, ZT_T("%s msg_field=%s"), bad, column);
    dbft_free(t);
    report(line);
    return RTERROR;
  }
  zt_char value[300];
  if (msg_number(t) != expected || dbft_field(column, t, value) != RTNORM ||
      zt_strncmp(value, k_header, k_header_len) != 0 || zt_strlen(value) < k_header_len) {
    dbft_free(t);
    report(bad);
    return RTERROR;
  }
  long i = 1;
  for (txt_node* row = t->head->next; row; row = row->next, i++) {
    t->curr = row;
    if (msg_number(t) != i || dbft_field(column, t, value) != RTNORM) {
      dbft_free(t);
      report(bad);
      return RTERROR;
    }
    rtrim(value);
    const zt_char* from = value;
    zt_char* copy;
    if (value[0] == ZT_T('\\') && value[1] == ZT_T('n')) {
      value[1] = ZT_T('\n');
      from = value + 1;
    }
    copy = str_dup(from);
    if (!copy) {
      dbft_free(t);
      return RTERROR;
    }
    slot_put((int)i, copy);
  }
  dbft_free(t);
  return RTNORM;
}
