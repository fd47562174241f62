// The dimension dialog "equ_sel_p2" of the parametric equipment: the
// variant of the type, dimensions P1 .. P9, the nozzle data, the name of the
// item and its insertion point and rotation.
#include "base/dbf_file.h"
#include "base/dbf_typed.h"
#include "base/str.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/registers.h"
#include "equipment/equ_dlg.h"
#include "equipment/param.h"
#include "equipment/pt_dlg.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

// Both values lie above 1, so the loop in dlg_equ_sel_p2 opens the dialog again: 5 after the point
// dialog has run, 6 at once, to show another variant's defaults.
enum { ST_POS = 5, ST_VARIANT = 6 };

// Indexed by parameter number, so slot 0 is only a filler.
const zt_char* k_par_keys[EQU_PAR_MAX + 1] = {ZT_T(""),  ZT_T("1"), ZT_T("2"), ZT_T("3"), ZT_T("4"),
                                              ZT_T("5"), ZT_T("6"), ZT_T("7"), ZT_T("8"), ZT_T("9")};

// The current nozzle, 1 .. n_noz (1 when the index is out of range).
int cur_noz(const equ_p2_state* st) {
  // List indexes count from 0 and nozzles from 1: "2" means nozzle 3. Without nozzles the result
  // is 1, still a valid slot of the arrays, which run to EQU_NOZ_MAX.
  long n = zt_strtol(st->noz_idx, nullptr, 10) + 1;
  return n < 1 || n > st->par->n_noz ? 1 : (int)n;
}

// The name cut to 25 characters and padded with blanks.
void pad_name(zt_char* out, const zt_char* text) {
  // The fixed width matters: reg_row_of and in_index compare the blanks too. "P-101" gets 20 of
  // them.
  zt_char v[256];
  zt_strcpy_s(v, 256, text ? text : ZT_T(""));
  v[EQU_P_NAME_W] = 0;
  str_pad(v, 256, EQU_P_NAME_W);
  zt_strcpy_s(out, EQU_P_NAME_W + 1, v);
}

// A field's first n characters from the current row of a text table; false
// when the table lacks it.
bool first_chars(dbft* t, const zt_char* name, int n, zt_char* out, size_t cap) {
  zt_char v[256];
  if (dbft_field_pos(t, name) < 1 || dbft_field(name, t, v, 256) != RTNORM) return false;
  strsub(out, cap, v, 1, n);
  return true;
}

// A number typed into a tile: stored in the text with the format, or
// refused with the box 446/424 and the focus back.
bool typed_number(ads_callback_packet* cpkt, const zt_char* key, const zt_char* fmt, zt_char* text, size_t cap) {
  zt_char v[DLG_S_CAP];
  zt_strcpy_s(v, DLG_S_CAP, cpkt->value ? cpkt->value : ZT_T(""));
  ltrim(v);
  rtrim(v);
  if (!tile_number_ok(v, 1)) {
    ok_1(dcl_id, msg_text(446), msg_text(424));
    ads_mode_tile(cpkt->dialog, key, MODE_SETFOCUS);
    return false;
  }
  // The formatted text goes back to the tile, so rounding is visible: with "%6.0f", 1250.4 is
  // shown as 1250 behind two blanks.
  zt_snprintf(text, cap, fmt, zt_strtod(v, nullptr));
  ads_set_tile(cpkt->dialog, key, text);
  return true;
}

// The tiles of the current nozzle.
void show_nozzle(ads_hdlg h, equ_p2_state* st) {
  // Called at each opening and when another nozzle is chosen; popups and texts come from this
  // nozzle's own slots, so what was entered for the others is kept.
  int n = cur_noz(st);
  def_popup(h, tpip, ZT_T("DIAM"), ZT_T("dia"), st->dia[n], msg_text(494));
  def_popup(h, tend, ZT_T("END"), ZT_T("end"), st->end[n], msg_text(494));
  def_popup(h, trat, ZT_T("RAT"), ZT_T("rat"), st->rat[n], msg_text(494));
  def_popup(h, tsch, ZT_T("SCH"), ZT_T("sch"), st->sch[n], msg_text(494));
  ads_set_tile(h, ZT_T("len"), st->len[n]);
  ads_set_tile(h, ZT_T("gap"), st->gap[n]);
}

void p2_setup(ads_hdlg h, equ_p2_state* st) {
  dlg_def* d = st->d;
  const equ_par* par = st->par;
  ads_set_tile(h, ZT_T("equ_sel_p2"), d->title);
  tile_slide(h, ZT_T("equ_sel_p2"), ZT_T("slide"), path_edl, nullptr, par->code, msg_text(663), msg_text(664), 0, 1,
             0, 0, 0);
  ads_set_tile(h, ZT_T("name_t"), msg_text(490));
  ads_set_tile(h, ZT_T("name"), st->name);
  ads_set_tile(h, ZT_T("equ_t"), msg_text(940));
  // With registers the names come from the register table, otherwise from the drawing's own index.
  // An empty source leaves the list unfilled.
  if (st->reg) {
    if (st->reg->head) def_list_dbft(h, st->reg, ZT_T("EQUIP_FILE"), ZT_T("equ_list"), 0, msg_text(412));
  } else {
    dbf* l = ldwg_curr ? ldwg_curr->l_equ : nullptr;
    if (l && l->head) def_popup_dbf(h, l, ZT_T("EQU_1000"), 1, EQU_P_NAME_W, ZT_T("equ_list"), st->equ_idx,
                                    msg_text(412));
  }
  if (!fl_krm_equ) ads_mode_tile(h, ZT_T("krm_copy"), MODE_DISABLE);
  ads_set_tile(h, ZT_T("type_t"), msg_text(492));
  def_popup(h, st->dims, ZT_T("DES"), ZT_T("type"), st->var_idx, msg_text(494));
  // Tiles beyond the type's own parameters are switched off; p2_take stores 0 for them.
  for (int i = 1; i <= EQU_PAR_MAX; i++) {
    if (i <= par->n_par) ads_set_tile(h, k_par_keys[i], st->ptext[i]);
    else ads_mode_tile(h, k_par_keys[i], MODE_DISABLE);
  }
  ads_set_tile(h, ZT_T("noz_t"), msg_text(282));
  ads_set_tile(h, ZT_T("dia_t"), msg_text(128));
  ads_set_tile(h, ZT_T("rat_t"), msg_text(283));
  ads_set_tile(h, ZT_T("len_t"), msg_text(669));
  ads_set_tile(h, ZT_T("gap_t"), msg_text(328));
  zt_char end_t[DLG_S_CAP];
  zt_snprintf(end_t, DLG_S_CAP, ZT_T("%s:"), msg_text(9));
  ads_set_tile(h, ZT_T("end_t"), end_t);
  const zt_char* noz_keys[] = {ZT_T("noz"), ZT_T("dia"), ZT_T("end"), ZT_T("rat"),
                               ZT_T("sch"), ZT_T("len"), ZT_T("gap")};
  if (par->n_noz < 1) {
    for (const zt_char* k : noz_keys) ads_mode_tile(h, k, MODE_DISABLE);
  } else {
    def_list_str(h, ZT_T("noz"), st->noz_list, st->noz_idx);
    show_nozzle(h, st);
  }
  ads_mode_tile(h, st->focus_name ? ZT_T("name") : ZT_T("type"), MODE_SETFOCUS);
  // The focus on the name holds for one opening only, hence the reset.
  st->focus_name = 0;
  for (const zt_char* k : {ZT_T("name"), ZT_T("equ_list"), ZT_T("krm_copy"), ZT_T("type"), ZT_T("noz"), ZT_T("dia"),
                           ZT_T("end"), ZT_T("rat"), ZT_T("sch"), ZT_T("len"), ZT_T("gap"), ZT_T("pos"),
                           ZT_T("help")}) {
    ads_client_data_tile(h, k, st);
    ads_action_tile(h, k, equ_sel_p2_action);
  }
  for (int i = 1; i <= EQU_PAR_MAX; i++) {
    ads_client_data_tile(h, k_par_keys[i], st);
    ads_action_tile(h, k_par_keys[i], equ_sel_p2_action);
  }
}

// The register's row whose EQUIP begins with the padded name, when there is
// one (it becomes current).
bool reg_row_of(dbft* reg, const zt_char* name) {
  zt_char v[256];
  size_t n = zt_strlen(name);
  for (txt_node* r = reg->head; r; r = r->next) {
    // dbft_field reads the current row, so the row is made current first; on a match it stays so,
    // and p2_checks reads its FILE from it.
    reg->curr = r;
    if (dbft_field(ZT_T("EQUIP"), reg, v, 256) != RTNORM) continue;
    // Padding keeps a shorter name from matching a longer one: "P-1" followed by blanks differs
    // from "P-10" at the fourth character.
    str_pad(v, 256, (int)n);
    if (zt_strncmp(v, name, n) == 0) return true;
  }
  return false;
}

// The drawing's equipment index holds the padded name in full.
bool in_index(const zt_char* name) {
  dbf* l = ldwg_curr ? ldwg_curr->l_equ : nullptr;
  for (list_cell* r = l ? l->head : nullptr; r; r = r->cdr) {
    l->curr = r;
    list_cell* c = dbf_field(ZT_T("EQU_1000"), l);
    if (c && c->resval.rstring && zt_strcmp(c->resval.rstring, name) == 0) return true;
  }
  return false;
}

// The P&ID module's list has a row whose EQUIP begins with the name.
bool in_krm(const zt_char* name) {
  zt_char want[EQU_P_NAME_W + 1], v[256];
  zt_strcpy_s(want, EQU_P_NAME_W + 1, name);
  // Without its blanks the name is compared as a prefix, so whatever follows it in the row does
  // not matter. An empty name would match the first readable row, but p2_checks has turned that
  // away before.
  rtrim(want);
  if (!tkrm_equ) return false;
  for (txt_node* r = tkrm_equ->head; r; r = r->next) {
    tkrm_equ->curr = r;
    if (dbft_field(ZT_T("EQUIP"), tkrm_equ, v, 256) == RTNORM && zt_strncmp(v, want, zt_strlen(want)) == 0)
      return true;
  }
  return false;
}

// The checks of OK, each with its box; false when one failed.
bool p2_checks(equ_p2_state* st) {
  const equ_par* par = st->par;
  // The parameter, nozzle and name checks run on after a failure, so one OK can bring several
  // boxes; only an empty name returns at once.
  bool ok = true;
  zt_char text[DLG_NAME_CAP * 2];
  // The test is written as "not above 0", which also refuses an empty text, read as 0. Only the
  // first bad parameter is reported.
  for (int i = 1; i <= par->n_par; i++)
    if (!(zt_strtod(st->ptext[i], nullptr) > 0)) {
      zt_snprintf(text, DLG_NAME_CAP * 2, ZT_T("%s P%d"), msg_text(495), i);
      ok_1(dcl_id, msg_text(446), text);
      ok = false;
      break;
    }
  for (int n = 1; n <= par->n_noz; n++) {
    zt_char flg[8] = ZT_T("");
    // The stored index counts from 0 and dbft_goto from 1, hence the + 1. A nozzle whose end row
    // cannot be read is passed over, not refused.
    if (dbft_goto(tend, zt_strtol(st->end[n], nullptr, 10) + 1) != RTNORM ||
        dbft_field(ZT_T("FLG_END"), tend, flg, 8) != RTNORM)
      continue;
    ltrim(flg);
    // A flanged end needs a rating, and index 0 counts as none chosen: with flag "1" and rating
    // index "0" the box names nozzle n.
    if (zt_strcmp(flg, ZT_T("1")) == 0 && zt_strtol(st->rat[n], nullptr, 10) == 0) {
      zt_snprintf(text, DLG_NAME_CAP * 2, ZT_T("%s %d"), msg_text(506), n);
      ok_1(dcl_id, msg_text(446), text);
      ok = false;
      break;
    }
  }
  zt_char bare[EQU_P_NAME_W + 1];
  zt_strcpy_s(bare, EQU_P_NAME_W + 1, st->name);
  rtrim(bare);
  if (!bare[0]) {
    ok_1(dcl_id, msg_text(446), msg_text(1));
    return false;
  }
  zt_char title[DLG_NAME_CAP];
  zt_snprintf(title, DLG_NAME_CAP, ZT_T("%s %s %s"), msg_text(445), msg_text(490), bare);
  if (st->reg) {
    if (reg_row_of(st->reg, st->name)) {
      zt_char file[256] = ZT_T("");
      dbft_field(ZT_T("FILE"), st->reg, file, 256);
      rtrim(file);
      // Only a row without a file sends the focus to the name at the next opening; otherwise the
      // box shows the row's file as well.
      if (!file[0]) {
        ok_help_1(dcl_id, title, msg_text(738), ZT_T("new_equ_u1"));
        st->focus_name = 1;
      } else {
        zt_snprintf(text, DLG_NAME_CAP * 2, ZT_T("%s %s"), msg_text(94), file);
        ok_help_2(dcl_id, title, msg_text(738), text, ZT_T("new_equ_u2"));
      }
      ok = false;
    }
  } else if (in_index(st->name)) {
    ok_1(dcl_id, msg_text(446), msg_text(738));
    ok = false;
  }
  // Asked last and only when nothing else failed, because the user may still accept a name that
  // the list lacks; any answer but RTNORM refuses the OK.
  if (ok && fl_krm_equ && !in_krm(st->name)) {
    zt_snprintf(title, DLG_NAME_CAP, ZT_T("%s %s %s"), msg_text(447), msg_text(490), bare);
    if (ok_can_hlp_1(dcl_id, title, msg_text(1392), ZT_T("new_equ_u3"), 2) != RTNORM) ok = false;
  }
  return ok;
}

// The accepted values into the record.
void p2_take(equ_p2_state* st) {
  equ_par* par = st->par;
  // The padding stays in the record; equ_param_cmd trims its own copy.
  zt_strcpy_s(par->name, 51, st->name);
  // All slots are written, so P1 .. P9 have a value for the script even when the type has fewer:
  // with n_par 3, P4 to P9 are 0.
  for (int i = 1; i <= EQU_PAR_MAX; i++) par->par[i] = i <= par->n_par ? zt_strtod(st->ptext[i], nullptr) : 0.0;
  for (int n = 1; n <= par->n_noz; n++) {
    popup_val(tpip, st->dia[n], ZT_T("DIAM"), par->dia[n], EQU_NOZ_TEXT_CAP);
    popup_val(tend, st->end[n], ZT_T("END"), par->end[n], EQU_NOZ_TEXT_CAP);
    popup_val(trat, st->rat[n], ZT_T("RAT"), par->rat[n], EQU_NOZ_TEXT_CAP);
    popup_val(tsch, st->sch[n], ZT_T("SCH"), par->sch[n], EQU_NOZ_TEXT_CAP);
    par->len[n] = zt_strtod(st->len[n], nullptr);
    par->gap[n] = zt_strtod(st->gap[n], nullptr);
  }
}

// The type's variants from EQU_DIM.DBF; RTERROR after the report.
int read_variants(const equ_par* par, dbft* dims) {
  zt_char path[ZT_PATH_CAP], text[ZT_PATH_CAP + 200], code[21];
  zt_snprintf(path, ZT_PATH_CAP, ZT_T("%s\\EQU_DIM.DBF"), path_edl);
  zt_strcpy_s(code, 21, par->code);
  rtrim(code);
  dbf_file f;
  dbf_file_init(&f);
  // dbf_open reports success as 0, unlike the RTNORM calls around it.
  if (dbf_open(path, &f, ZT_T("rb")) != 0) {
    zt_snprintf(text, ZT_PATH_CAP + 200, ZT_T("%s %s"), msg_text(23), path);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
    ok_1(dcl_id, msg_text(446), text);
    return RTERROR;
  }
  int rc = dbft_load_cond(&f, dims, ZT_T("CODE"), code, 0, nullptr, nullptr, nullptr);
  // Closed before rc is looked at, so a failed load leaves no open file.
  dbf_close(&f);
  if (rc != RTNORM) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(219), path);
    acutPrintf(ZT_T("\n%s CODE= %s\n%s: %s"), msg_text(56), code, msg_text(94), path);
    return RTERROR;
  }
  // An empty table is refused, so a successful return gives the caller a first row to make
  // current.
  if (!dims->head) {
    zt_snprintf(text, ZT_PATH_CAP + 200, ZT_T("%s %s %s"), msg_text(494), code, path);
    ok_1(dcl_id, msg_text(446), text);
    return RTERROR;
  }
  zt_strcpy_s(dims->name, DBF_PATH_CAP, path);
  return RTNORM;
}

}  // namespace

// Takes the values from dims->curr, so the caller makes the variant's row current first. It
// overwrites what was typed for the parameters and nozzles.
int equ_dim_defaults(equ_p2_state* st) {
  if (!st || !st->dims || !st->dims->curr) return RTERROR;
  dbft* t = st->dims;
  const equ_par* par = st->par;
  zt_char f[16], v[64];
  for (int i = 1; i <= par->n_par; i++) {
    zt_snprintf(f, 16, ZT_T("P%d"), i);
    if (!first_chars(t, f, 10, st->ptext[i], 11)) return RTERROR;
  }
  for (int n = 1; n <= par->n_noz; n++) {
    zt_snprintf(f, 16, ZT_T("DIA_%d"), n);
    if (!first_chars(t, f, 6, v, 64)) return RTERROR;
    popup_idx_trim(tpip, ZT_T("DIAM"), v, st->dia[n], DLG_IDX_CAP);
    zt_snprintf(f, 16, ZT_T("END_%d"), n);
    if (!first_chars(t, f, 4, v, 64)) return RTERROR;
    // Emptied first: an end that is unknown, or neither flanged nor fitting gap_bw, keeps a blank
    // gap, which p2_take reads as 0.
    st->gap[n][0] = 0;
    if (popup_idx_trim(tend, ZT_T("END"), v, st->end[n], DLG_IDX_CAP) == RTNORM) {
      zt_char flg[8] = ZT_T("");
      dbft_field(ZT_T("FLG_END"), tend, flg, 8);
      ltrim(flg);
      if (zt_strcmp(flg, ZT_T("1")) == 0) zt_snprintf(st->gap[n], EQU_P_TEXT_CAP, ZT_T("%6.2f"), gen_def.gas_fl);
      else if (end_compatible(v, gen_def.gap_bw) == RTNORM)
        zt_snprintf(st->gap[n], EQU_P_TEXT_CAP, ZT_T("%6.2f"), gen_def.gap_bw_r);
    }
    zt_snprintf(f, 16, ZT_T("RAT_%d"), n);
    if (!first_chars(t, f, 5, v, 64)) return RTERROR;
    popup_idx_trim(trat, ZT_T("RAT"), v, st->rat[n], DLG_IDX_CAP);
    zt_snprintf(f, 16, ZT_T("SCH_%d"), n);
    if (!first_chars(t, f, 6, v, 64)) return RTERROR;
    popup_idx_trim(tsch, ZT_T("SCH"), v, st->sch[n], DLG_IDX_CAP);
    zt_snprintf(f, 16, ZT_T("LEN_%d"), n);
    if (!first_chars(t, f, 64, v, 64)) return RTERROR;
    zt_snprintf(st->len[n], EQU_P_TEXT_CAP, ZT_T("%6.0f"), zt_strtod(v, nullptr));
  }
  return RTNORM;
}

// Stores each entry in st, where it outlives the dialog. "pos" and "type" end the dialog with
// their own status, since the point dialog and the tiles of a new variant are handled by the loop
// in dlg_equ_sel_p2.
void equ_sel_p2_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (!cpkt || dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* st = (equ_p2_state*)cpkt->client_data;
  if (!st) return;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  // Taken before the key is looked at, so an entry goes to the nozzle on show; "noz" changes
  // noz_idx, and show_nozzle then works out the number again.
  int n = cur_noz(st);
  if (zt_strcmp(key, ZT_T("name")) == 0) {
    zt_char v[256];
    zt_strcpy_s(v, 256, value);
    ltrim(v);
    pad_name(st->name, v);
    ads_set_tile(cpkt->dialog, ZT_T("name"), st->name);
  } else if (zt_strcmp(key, ZT_T("equ_list")) == 0) {
    zt_char v[256] = ZT_T("");
    int got = RTERROR;
    if (st->reg) {
      if (st->reg->head) got = popup_val(st->reg, value, ZT_T("EQUIP"), v);
    } else {
      dbf* l = ldwg_curr ? ldwg_curr->l_equ : nullptr;
      if (l && l->head) got = popup_val_dbf(l, value, ZT_T("EQU_1000"), v);
    }
    if ((st->reg && !st->reg->head) || (!st->reg && (!ldwg_curr || !ldwg_curr->l_equ || !ldwg_curr->l_equ->head))) {
      ok_1(dcl_id, msg_text(448), msg_text(412));
      return;
    }
    if (got != RTNORM) return;
    zt_strcpy_s(st->equ_idx, DLG_IDX_CAP, value);
    // The chosen name is only copied into the name tile, where it can be edited; p2_checks looks
    // it up at OK like a typed one.
    pad_name(st->name, v);
    ads_set_tile(cpkt->dialog, ZT_T("name"), st->name);
  } else if (zt_strcmp(key, ZT_T("krm_copy")) == 0) {
    if (dlg_krm_copy_e(st->d, st->reg) == RTNORM) {
      pad_name(st->name, st->d->val);
      ads_set_tile(cpkt->dialog, ZT_T("name"), st->name);
    }
  } else if (zt_strcmp(key, ZT_T("type")) == 0) {
    zt_strcpy_s(st->var_idx, DLG_IDX_CAP, value);
    // Moves dims to the chosen row, from which equ_dim_defaults reads: list index "2" is row 3.
    if (dbft_goto(st->dims, zt_strtol(value, nullptr, 10) + 1) != RTNORM) return;
    // The dialog closes only when the row had all its fields; the reopening is what puts the new
    // values into the tiles.
    if (equ_dim_defaults(st) == RTNORM) ads_done_dialog(cpkt->dialog, ST_VARIANT);
  } else if (key[0] >= ZT_T('1') && key[0] <= ZT_T('9') && key[1] == 0) {
    // The key is the parameter's number: "3" minus "0" gives slot 3.
    typed_number(cpkt, key, ZT_T("%6.0f"), st->ptext[key[0] - ZT_T('0')], 11);
  } else if (zt_strcmp(key, ZT_T("noz")) == 0) {
    zt_strcpy_s(st->noz_idx, DLG_IDX_CAP, value);
    show_nozzle(cpkt->dialog, st);
  } else if (zt_strcmp(key, ZT_T("dia")) == 0) {
    zt_strcpy_s(st->dia[n], DLG_IDX_CAP, value);
  } else if (zt_strcmp(key, ZT_T("end")) == 0) {
    zt_strcpy_s(st->end[n], DLG_IDX_CAP, value);
  } else if (zt_strcmp(key, ZT_T("rat")) == 0) {
    zt_strcpy_s(st->rat[n], DLG_IDX_CAP, value);
  } else if (zt_strcmp(key, ZT_T("sch")) == 0) {
    zt_strcpy_s(st->sch[n], DLG_IDX_CAP, value);
  } else if (zt_strcmp(key, ZT_T("len")) == 0) {
    typed_number(cpkt, key, ZT_T("%6.0f"), st->len[n], EQU_P_TEXT_CAP);
  } else if (zt_strcmp(key, ZT_T("gap")) == 0) {
    typed_number(cpkt, key, ZT_T("%6.2f"), st->gap[n], EQU_P_TEXT_CAP);
  } else if (zt_strcmp(key, ZT_T("pos")) == 0) {
    ads_done_dialog(cpkt->dialog, ST_POS);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help_v(st->d->help_key, st->d->title, st->d->tut_page, st->d->vid_page);
  }
}

int dlg_equ_sel_p2(equ_par* par) {
  // The arrays have slots up to these two maxima; a larger count would run past them.
  if (!par || par->n_noz < 0 || par->n_noz > EQU_NOZ_MAX || par->n_par < 0 || par->n_par > EQU_PAR_MAX)
    return RTERROR;
  par->pos[0] = par->pos[1] = par->pos[2] = 0.0;
  par->ang = 0.0;
  equ_p2_state st{};
  st.par = par;
  dlg_def d;
  dlg_rec_reset(&d);
  st.d = &d;
  // st.reg stays NULL without registers, and that alone decides in the later steps whether names
  // are looked up in the register or in the drawing's index.
  if (gen_def.ext_lr_ee) {
    st.reg = dbft_new();
    if (!st.reg || dbft_define(st.reg, ZT_T("EQUIP_FILE"), ZT_T("FILE"), ZT_T("EQUIP"), ZT_T("")) != RTNORM ||
        check_lin_equ_dwg(st.reg, 2) != RTNORM) {
      dbft_free(st.reg);
      return RTERROR;
    }
    zt_strcpy_s(st.reg->name, DBF_PATH_CAP, ZT_T("dcl_pos.dbft"));
  }
  dlg_put(d.name, ZT_T("equ_sel_p2"));
  zt_char title[DLG_NAME_CAP];
  zt_snprintf(title, DLG_NAME_CAP, ZT_T("%s: %s"), msg_text(750), par->des);
  dlg_put(d.title, title);
  dlg_put(d.help_key, ZT_T("equ_sel_p2"));
  dlg_put(d.tut_page, ZT_T("_c04"));
  dlg_put(d.vid_page, ZT_T("_04_01"));
  zt_strcpy_s(st.var_idx, DLG_IDX_CAP, ZT_T("0"));
  zt_strcpy_s(st.noz_idx, DLG_IDX_CAP, ZT_T("0"));
  zt_strcpy_s(st.equ_idx, DLG_IDX_CAP, ZT_T("0"));
  pad_name(st.name, ZT_T(""));
  // For three nozzles the list becomes "1\2\3\"; five need 10 of the 16 characters.
  for (int n = 1; n <= par->n_noz; n++) {
    zt_char item[4];
    zt_snprintf(item, 4, ZT_T("%d\\"), n);
    zt_strcat_s(st.noz_list, 16, item);
  }
  for (int n = 0; n <= EQU_NOZ_MAX; n++) {
    for (zt_char* idx : {st.dia[n], st.end[n], st.rat[n], st.sch[n]}) zt_strcpy_s(idx, DLG_IDX_CAP, ZT_T("0"));
  }
  st.dims = dbft_new();
  int rc = st.dims ? read_variants(par, st.dims) : RTERROR;
  if (rc == RTNORM) {
    // The first row matches var_idx "0", so the list shows the variant whose defaults are loaded.
    st.dims->curr = st.dims->head;
    equ_dim_defaults(&st);
  }
  int status = 4;
  while (rc == RTNORM && status > 1) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
      rc = RTERROR;
      break;
    }
    p2_setup(h, &st);
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
    // The point dialog gets the record's own pos and ang to fill. The status stays 5, so the loop
    // opens this dialog again; a failure there ends the whole dialog with RTERROR.
    if (status == ST_POS) {
      if (dlg_pt_ang(msg_text(493), msg_text(134), msg_text(129), par->pos, &par->ang) != RTNORM) rc = RTERROR;
    } else if (status == DLGOK) {
      if (!p2_checks(&st)) status = 4;
    }
  }
  if (rc == RTNORM && status == DLGOK) p2_take(&st);
  else rc = RTERROR;
  dbft_free(st.dims);
  dbft_free(st.reg);
  return rc;
}
