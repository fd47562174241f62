// The updates of the project registers <prj>LIN.DBF and <prj>EQU.DBF.
#include "base/dbfe.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "catalogue/registers.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

const int k_text_cap = 301;

struct reg_kind {
  const zt_char* suffix;    // "LIN" or "EQU"
  const zt_char* key;       // LINE or EQUIP
  const zt_char* help_938;  // row not found
  const zt_char* help_open_new;
  const zt_char* help_open_old;
};

const reg_kind k_lin = {ZT_T("LIN"), ZT_T("LINE"), ZT_T("dwg_lin_1"), ZT_T("dwg_lin_2"), ZT_T("dwg_lin_3")};
const reg_kind k_equ = {ZT_T("EQU"), ZT_T("EQUIP"), ZT_T("dwg_equ_1"), ZT_T("dwg_equ_2"), ZT_T("dwg_equ_3")};

void reg_path(const reg_kind& k, zt_char* out, size_t cap) {
  zt_snprintf(out, cap, ZT_T("%s\\%s%s.DBF"), path_dbf, prj_code, k.suffix);
}

void box_938(const zt_char* path, const zt_char* help) {
  zt_char title[k_text_cap];
  zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(938));
  acutPrintf(ZT_T("\n%s %s"), title, path);
  ok_help_1(dcl_id, title, path, help);
}

// Opens the register for update, asking to try again as often as the user
// accepts. Mode 1 selects the fields only; modes 2 and 3 read this
// drawing's rows. The stream is closed again: the writers open the file by
// its path.
int reg_open(const zt_char* path, const txt_node* names, dbfe* t, short mode, const zt_char* key,
             const zt_char* help) {
  for (;;) {
    int rc = mode == 1 ? dbfe_open_new(path, nullptr, ZT_T("rb+"), names, t)
                       : dbfe_read_cond(path, nullptr, ZT_T("rb+"), names, t, ZT_T("FILE"), key, 0);
    if (t->file.is_open) dbf_close(&t->file);
    if (rc == RTNORM) return RTNORM;
    zt_char title[k_text_cap];
    zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(23));
    acutPrintf(ZT_T("\n%s %s"), title, path);
    if (ok_can_hlp_1(dcl_id, title, path, help, 1) != RTNORM) return RTERROR;
  }
}

// The value padded to the width of the selected field, as the rows hold it.
void padded(const dbfe* t, const zt_char* field, const zt_char* value, zt_char* out, size_t cap) {
  zt_strcpy_s(out, cap, value);
  int pos = dbfe_sel_pos(t, field);
  if (pos) str_pad(out, cap, t->sel[pos].len);
}

txt_node* names_of(const zt_char* const* names) {
  txt_node* l = nullptr;
  for (; *names; names++) l = txt_append(*names, l);
  return l;
}

const zt_char* const k_lin_fields[] = {ZT_T("FILE"), ZT_T("LINE"), ZT_T("PCLA"), ZT_T("ICLA"),
                                       ZT_T("DIAM"), ZT_T("GAS"),  ZT_T("GAP"),  nullptr};
const zt_char* const k_equ_fields[] = {ZT_T("FILE"), ZT_T("EQUIP"), nullptr};

int set_line_fields(dbfe* t, const line_ap_rec* l) {
  zt_char gas[20], gap[20];
  zt_snprintf(gas, 20, ZT_T("%6.2f"), l->gas_fl);
  zt_snprintf(gap, 20, ZT_T("%6.2f"), l->gap_bw);
  if (dbfe_replace(ZT_T("LINE"), l->line, t) != RTNORM) return RTERROR;
  if (dbfe_replace(ZT_T("PCLA"), l->pcla, t) != RTNORM) return RTERROR;
  if (dbfe_replace(ZT_T("ICLA"), l->icla, t) != RTNORM) return RTERROR;
  if (dbfe_replace(ZT_T("DIAM"), l->d1, t) != RTNORM) return RTERROR;
  if (dbfe_replace(ZT_T("GAS"), gas, t) != RTNORM) return RTERROR;
  if (dbfe_replace(ZT_T("GAP"), gap, t) != RTNORM) return RTERROR;
  return RTNORM;
}

// The shared body of both registers. name: the row's new key value (mode 1
// and 2) or the key to delete (mode 3); old: the key of the row to change
// (mode 2).
int reg_update(const reg_kind& k, const line_ap_rec* line, const zt_char* name, const zt_char* old, short mode) {
  if (mode < 1 || mode > 3) return RTERROR;
  zt_char key[LDWG_TEXT_CAP];
  if (reg_dwg_key(key, LDWG_TEXT_CAP) != RTNORM) return RTERROR;
  zt_char path[k_text_cap];
  reg_path(k, path, k_text_cap);
  txt_node* names = names_of(line ? k_lin_fields : k_equ_fields);
  dbfe* t = dbfe_new();
  int rc = RTERROR;
  if (names && t &&
      reg_open(path, names, t, mode, key, mode == 1 ? k.help_open_new : k.help_open_old) == RTNORM) {
    zt_char want[k_text_cap];
    if (mode == 1) {
      if (dbfe_append_blank(t) != RTNORM) {
        box_938(path, k.help_938);
      } else if (dbfe_replace(ZT_T("FILE"), key, t) == RTNORM &&
                 (line ? set_line_fields(t, line) : dbfe_replace(k.key, name, t)) == RTNORM) {
        rc = dbfe_write_new(path, t, nullptr, nullptr, msg_text(23), 0);
      }
    } else {
      padded(t, k.key, mode == 2 ? old : name, want, k_text_cap);
      if (!t->head || dbfe_locate(k.key, t, want, ZT_T("E"), nullptr) != RTNORM) {
        box_938(path, k.help_938);
      } else if (mode == 2) {
        if ((line ? set_line_fields(t, line) : dbfe_replace(k.key, name, t)) == RTNORM)
          rc = dbfe_write(path, t, nullptr, nullptr, msg_text(23), 0);
      } else {
        rc = dbfe_delete_rec(path, t, k.key, want, msg_text(23), 1);
      }
    }
  }
  dbfe_free(t);
  txt_free(names);
  return rc == RTNORM ? RTNORM : RTERROR;
}

}  // namespace

int reg_dwg_key(zt_char* out, size_t cap) {
  if (!ldwg_curr || !out || !cap) return RTERROR;
  if (zt_strcpy_s(out, cap, ldwg_curr->name) != 0) return RTERROR;
  int w = gen_def.n_file_max > 0 ? gen_def.n_file_max : 25;
  return str_pad(out, cap, w) ? RTNORM : RTERROR;
}

int lin_dbf_update(const line_ap_rec* line, short mode) {
  if (!line) return RTERROR;
  return reg_update(k_lin, line, line->line, line->line_prev, mode);
}

int equ_dbf_update(const zt_char* new_name, const zt_char* old_name, short mode) {
  if (!new_name || (mode == 2 && !old_name)) return RTERROR;
  return reg_update(k_equ, nullptr, new_name, old_name, mode);
}

int lin_dbf_undo_append(const line_ap_rec* line) {
  if (!line) return RTERROR;
  zt_char key[LDWG_TEXT_CAP], path[k_text_cap], want[k_text_cap];
  if (reg_dwg_key(key, LDWG_TEXT_CAP) != RTNORM) return RTERROR;
  reg_path(k_lin, path, k_text_cap);
  txt_node* names = names_of(k_lin_fields);
  dbfe* t = dbfe_new();
  int rc = RTERROR;
  if (names && t && dbfe_read_cond(path, nullptr, ZT_T("rb+"), names, t, ZT_T("FILE"), key, 0) == RTNORM) {
    dbf_close(&t->file);
    padded(t, ZT_T("LINE"), line->line, want, k_text_cap);
    // The appended record is the last of the file: take the last match.
    txt_node* last = nullptr;
    for (txt_node* r = t->head; r; r = r->next) {
      if (dbfe_locate(ZT_T("LINE"), t, want, ZT_T("E"), r) != RTNORM) break;
      last = t->curr;
      r = t->curr;
    }
    if (last) {
      t->curr = last;
      rc = dbfe_delete_rec(path, t, nullptr, nullptr, msg_text(23), 0);
    }
  } else if (t && t->file.is_open) {
    dbf_close(&t->file);
  }
  dbfe_free(t);
  txt_free(names);
  return rc == RTNORM ? RTNORM : RTERROR;
}
