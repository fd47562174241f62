// The name clash of a merged line or equipment definition: the user gives
// it a new name or lets it join the item of the same name.
#include "cadkit/edit_dlg.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/xdata.h"
#include "checks/merge_3d.h"
#include "equipment/equ_data.h"
#include "host/db.h"
#include "host/files.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/line_ap.h"
#include "records/msg_table.h"

namespace {

#define MR_TEXT_CAP 600

void say(int log_flag, FILE* log, const zt_char* text) {
  acutPrintf(ZT_T("%s"), text);
  if (log_flag && log) zt_fprintf(log, ZT_T("%s"), text);
}

// The text cut or blank-padded to n characters.
void pad(zt_char* s, size_t n) {
  size_t k = zt_strlen(s);
  if (k > n) k = n;
  for (; k < n; k++) s[k] = ZT_T(' ');
  s[n] = 0;
}

// The layer of the row of the list whose name field matches the name (the
// line list: LCC_1000 begins with it; the equipment index: EQU_1000 equals
// it); false when there is none.
bool lookup(dbf* t, const zt_char* field, const zt_char* name, bool prefix, zt_char* layer) {
  if (!t || !t->ok) return false;
  for (list_cell* r = t->head; r; r = r->cdr) {
    t->curr = r;
    list_cell* v = dbf_field(field, t);
    const zt_char* s = v && v->restype != RTENAME ? v->resval.rstring : nullptr;
    if (!s) continue;
    bool hit = prefix ? zt_strncmp(s, name, zt_strlen(name)) == 0 : zt_strcmp(s, name) == 0;
    if (!hit) continue;
    list_cell* ly = dbf_field(ZT_T("8"), t);
    zt_strcpy_s(layer, MERGE_LAYER_CAP, ly && ly->resval.rstring ? ly->resval.rstring : ZT_T(""));
    return true;
  }
  return false;
}

// The items of a kind: messages, help keys, name width.
struct clash_kind {
  const zt_char* item;  // the item that holds the name
  const zt_char* field;
  bool prefix;
  int question, console, text, title, mode;
  const zt_char* help;
  size_t width;
};

const clash_kind k_kinds[] = {
    {ZT_T("LCC"), ZT_T("LCC_1000"), true, 66, 371, 856, 173, 1, ZT_T("merge_lich"), 35},
    {ZT_T("EQU"), ZT_T("EQU_1000"), false, 490, 738, 857, 185, 3, ZT_T("merge_eqch"), 25},
};

// The renamed insert's data: a line's code and date, or an item's name
// and empty status.
int write_name(const ads_name ent, short kind, line_ap_rec* line, const zt_char* name) {
  if (kind == 2) {
    // The name is kept without its trailing blanks, as an item's name is.
    zt_char trimmed[MERGE_CELL_CAP];
    zt_strcpy_s(trimmed, MERGE_CELL_CAP, name);
    for (size_t k = zt_strlen(trimmed); k > 0 && trimmed[k - 1] == ZT_T(' '); k--) trimmed[k - 1] = 0;
    return equ_xdata_put(ent, trimmed);
  }
  zt_strcpy_s(line->line, sizeof line->line / sizeof(zt_char), name);
  zt_char lcc[LCC_LINE_LEN + 1], date[40];
  if (lcc_line_pack(lcc, LCC_LINE_LEN + 1, line) != RTNORM) return RTERROR;
  cdate_text(date, 40);
  if (xdata_text_put(ent, app_zt, ZT_T("LCC"), lcc, 0) != RTNORM) return RTERROR;
  return xdata_text_put(ent, app_zt, ZT_T("DAT"), date, 1);
}

}  // namespace

int merge_dup_rename(const ads_name ent, zt_char* cell, short kind, zt_char* layer, dbft* tly, int log_flag,
                     FILE* log) {
  if ((kind != 1 && kind != 2) || !ldwg_curr || !cell || !layer) return RTERROR;
  const clash_kind& k = k_kinds[kind - 1];
  layer[0] = 0;
  zt_char text[MERGE_CELL_CAP];
  if (xdata_get(ent, app_zt, k.item, 1000, text, MERGE_CELL_CAP) != RTNORM) return RTERROR;
  line_ap_rec line{};
  if (kind == 1) {
    lcc_line_unpack(text, &line);
    zt_strcpy_s(cell, MERGE_CELL_CAP, line.line);
  } else {
    zt_strcpy_s(cell, MERGE_CELL_CAP, text);
  }
  pad(cell, k.width);
  dbf* list = kind == 1 ? ldwg_curr->l_lin : ldwg_curr->l_equ;
  txt_node* row = tly ? tly->curr : nullptr;
  bool renamed = false;
  for (;;) {
    zt_char existing[MERGE_LAYER_CAP];
    if (!lookup(list, k.field, cell, k.prefix, existing)) {
      if (!renamed) return RTNORM;
      if (write_name(ent, kind, &line, cell) != RTNORM) return RTERROR;
      if (tly) {
        tly->curr = row;
        if (dbft_replace(ZT_T("LIN_EQU"), cell, tly) != RTNORM || dbft_replace(ZT_T("CHG_CMP"), ZT_T("1"), tly) != RTNORM)
          return RTERROR;
      }
      zt_char t[MR_TEXT_CAP];
      zt_snprintf(t, MR_TEXT_CAP, ZT_T("\n%s %s"), msg_text(1178), cell);
      say(log_flag, log, t);
      return RTNORM;
    }
    zt_char question[MR_TEXT_CAP], t[MR_TEXT_CAP];
    zt_snprintf(question, MR_TEXT_CAP, ZT_T("%s %s %s"), msg_text(447), msg_text(k.question), cell);
    zt_strcpy_s(layer, MERGE_LAYER_CAP, existing);
    zt_snprintf(t, MR_TEXT_CAP, ZT_T("\n%s %s: %s"), msg_text(447), msg_text(k.console), cell);
    say(log_flag, log, t);
    zt_char typed[MERGE_CELL_CAP];
    if (ok_can_hlp_1(dcl_id, question, msg_text(k.text), k.help, 2) != RTNORM ||
        edit_1h_ren(cell, typed, MERGE_CELL_CAP, msg_text(k.title), (short)k.mode) != RTNORM) {
      zt_snprintf(t, MR_TEXT_CAP, ZT_T("\n%s"), msg_text(1177));
      say(log_flag, log, t);
      return RTERROR;
    }
    zt_strcpy_s(cell, MERGE_CELL_CAP, typed);
    pad(cell, k.width);
    renamed = true;
  }
}
