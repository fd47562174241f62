// The spool command: the spools of the current line in dialog "spool", a
// new number given to selected components, the spools shown in colour
// (through an undo mark, so that the components go back to their layers)
// or highlighted.
#include "annotation/annotation.h"
#include "annotation/spool.h"
#include "base/dbf_sort.h"
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "catalogue/line.h"
#include "host/cmd.h"
#include "host/input.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/line_ap.h"
#include "records/msg_table.h"

// On RTNORM ss is a new selection set that the caller must free.
int spool_layer_inserts(const zt_char* lycm, ads_name ss);  // spool_list.cpp

namespace {

#define SP_TEXT_CAP 300

// The state of one run of the command, kept while the dialog is repeated.
struct spool_state {
  dbft* list;
  // The line's own layer and the layer of its components; line_at derives the second by putting
  // "C" in front.
  zt_char lylr[SP_TEXT_CAP], lycm[SP_TEXT_CAP];
  zt_char line_idx[DLG_IDX_CAP];
  zt_char list_idx[DLG_IDX_CAP];
  zt_char number[8];
  zt_char colour_idx[DLG_IDX_CAP];
};
// The dialog callback gets only a packet, so it finds the state here. Set only around dlg_run;
// while it is null spool_action returns at once.
spool_state* running = nullptr;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

const zt_char* cell_text(const zt_char* name, dbf* t) {
  list_cell* c = dbf_field(name, t);
  return c && c->restype != RTNONE && c->resval.rstring ? c->resval.rstring : nullptr;
}

// The row of the line list at a 0-based index; the layers of that line.
bool line_at(const zt_char* idx, spool_state* s) {
  dbf* l = ldwg_curr->l_lin;
  long n = zt_strtol(idx, nullptr, 10), i = 0;
  for (l->curr = l->head; l->curr && i < n; l->curr = l->curr->cdr) i++;
  const zt_char* ly = l->curr ? cell_text(ZT_T("8"), l) : nullptr;
  l->curr = l->head;
  // An index past the last row, or a row without a layer, ends here with both layer names
  // unchanged.
  if (!ly) return false;
  zt_strcpy_s(s->lylr, SP_TEXT_CAP, ly);
  zt_snprintf(s->lycm, SP_TEXT_CAP, ZT_T("C%s"), ly);
  return true;
}

// The index of the first line row whose route layer begins with (or, when
// exact, equals) the layer; "0" when none.
void line_index_of(const zt_char* lylr, bool exact, zt_char* out) {
  dbf* l = ldwg_curr->l_lin;
  long i = 0, found = 0;
  for (l->curr = l->head; l->curr; l->curr = l->curr->cdr, i++) {
    const zt_char* ly = cell_text(ZT_T("8"), l);
    if (ly && (exact ? zt_strcmp(ly, lylr) == 0 : zt_strncmp(ly, lylr, zt_strlen(lylr)) == 0)) {
      found = i;
      break;
    }
  }
  l->curr = l->head;
  zt_snprintf(out, DLG_IDX_CAP, ZT_T("%ld"), found);
}

void first_number(spool_state* s) {
  zt_strcpy_s(s->list_idx, DLG_IDX_CAP, ZT_T("0"));
  s->list->curr = s->list->head;
  s->number[0] = 0;
  if (s->list->head) dbft_field(ZT_T("SPOOL"), s->list, s->number, 8);
}

bool new_list(spool_state* s) {
  // spool_line_list adds to the table it is given, so the table is defined anew before the next
  // line's spools go in.
  if (dbft_define(s->list, ZT_T("SPOOL"), ZT_T("")) != RTNORM) return false;
  return spool_line_list(s->lycm, s->list) == RTNORM;
}

// "_UNDO" "_M" before components go on layer "0"; RTNORM when accepted.
int undo_mark() { return acedCommandS(RTSTR, ZT_T("_UNDO"), RTSTR, ZT_T("_M"), 0) == RTNORM ? RTNORM : RTERROR; }

// After "_UNDO" "_B": every shown component back on its own layer.
void layers_back(const ads_name set, const zt_char* lycm) {
  int32_t n = 0;
  acedSSLength(set, &n);
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(set, i, e) != RTNORM) continue;
    struct resbuf* d = acdbEntGet(e);
    bool ok = false;
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == 8) ok = zt_strcmp(r->resval.rstring, lycm) == 0;
    acutRelRb(d);
    if (!ok) ent_set_layer(e, lycm);
  }
}

// Fills the tiles from the state, not from defaults, so the line, spool and colour chosen before a
// button closed the dialog show again when it reopens.
void spool_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* s = (spool_state*)data;
  ads_set_tile(h, ZT_T("spool"), msg_text(554));
  ads_set_tile(h, ZT_T("line_t"), msg_text(49));
  ads_set_tile(h, ZT_T("tspool_t"), msg_text(555));
  ads_set_tile(h, ZT_T("new_t"), msg_text(556));
  ads_set_tile(h, ZT_T("color_t"), msg_text(561));
  def_popup_dbf(h, ldwg_curr->l_lin, ZT_T("LCC_1000"), 1, 35, ZT_T("line"), s->line_idx, msg_text(498));
  def_popup(h, s->list, ZT_T("SPOOL"), ZT_T("tspool"), s->list_idx, msg_text(204));
  ads_set_tile(h, ZT_T("new"), s->number);
  def_list_str(h, ZT_T("color"), msg_text(560), s->colour_idx);
  static const zt_char* const keys[] = {ZT_T("pick"),  ZT_T("line"),    ZT_T("tspool"),   ZT_T("new"),
                                        ZT_T("change"), ZT_T("scan"),   ZT_T("scan_1"),   ZT_T("color"),
                                        ZT_T("zoom_in"), ZT_T("zoom_out"), ZT_T("zoom_pan"), ZT_T("help")};
  for (const zt_char* k : keys) ads_action_tile(h, k, spool_action);
  ads_client_data_tile(h, ZT_T("help"), d);
}

// Does the work of the buttons that need the drawing, after the dialog has closed. The status
// values are those of the ends table in spool_action and must stay the same in both.
int spool_work(int status, dlg_def*, void* data) {
  auto* s = (spool_state*)data;
  zt_char colour[40] = ZT_T("H");
  list_str_val(msg_text(560), s->colour_idx, colour, 40);
  switch (status) {
    case 6: {
      // Local buffers, so that a cancelled pick leaves the two layer names of the state as they
      // are.
      zt_char lylr[SP_TEXT_CAP], lycm[SP_TEXT_CAP];
      if (spool_pick_line(lylr, SP_TEXT_CAP, lycm, SP_TEXT_CAP, s->list) == RTNORM) {
        zt_strcpy_s(s->lylr, SP_TEXT_CAP, lylr);
        zt_strcpy_s(s->lycm, SP_TEXT_CAP, lycm);
        line_index_of(lylr, true, s->line_idx);
        first_number(s);
      }
      break;
    }
    case 7: spool_show(s->lycm, s->list, colour, 0, s->number); break;
    case 8:
      // The number is taken again from the popup row, which also covers a typed number, since
      // spool_action has put that one in the list and selected it.
      popup_val(s->list, s->list_idx, ZT_T("SPOOL"), s->number, 8);
      spool_assign(s->lycm, s->number);
      break;
    case 9:
      popup_val(s->list, s->list_idx, ZT_T("SPOOL"), s->number, 8);
      spool_show(s->lycm, s->list, colour, 1, s->number);
      break;
    case 10: acedCommandS(RTSTR, ZT_T("_ZOOM"), RTSTR, ZT_T("_S"), RTSTR, ZT_T("2x"), 0); break;
    case 11: acedCommandS(RTSTR, ZT_T("_ZOOM"), RTSTR, ZT_T("_S"), RTSTR, ZT_T(".5x"), 0); break;
    case 12: {
      ads_point a, b;
      // Point a is the base for the second prompt; a cancel at either prompt leaves the view
      // alone.
      if (acedGetPoint(nullptr, msg_text(142), a) == RTNORM && acedGetPoint(a, msg_text(143), b) == RTNORM)
        acedCommandS(RTSTR, ZT_T("_-PAN"), RT3DPOINT, a, RT3DPOINT, b, 0);
      break;
    }
    default: break;
  }
  return RTNORM;
}

}  // namespace

void spool_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  spool_state* s = running;
  if (!s || dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  static const struct {
    const zt_char* key;
    int status;
  } ends[] = {{ZT_T("pick"), 6},     {ZT_T("scan"), 7},      {ZT_T("change"), 8},   {ZT_T("scan_1"), 9},
              {ZT_T("zoom_in"), 10}, {ZT_T("zoom_out"), 11}, {ZT_T("zoom_pan"), 12}};
  for (const auto& e : ends)
    if (is(key, e.key)) {
      ads_done_dialog(h, e.status);
      return;
    }
  if (is(key, ZT_T("line"))) {
    zt_strcpy_s(s->line_idx, DLG_IDX_CAP, cpkt->value);
    // line_at must come first: it sets the component layer from which new_list collects the
    // spools.
    if (!line_at(s->line_idx, s) || !new_list(s)) return;
    first_number(s);
    def_popup(h, s->list, ZT_T("SPOOL"), ZT_T("tspool"), s->list_idx, msg_text(204));
  } else if (is(key, ZT_T("tspool"))) {
    zt_strcpy_s(s->list_idx, DLG_IDX_CAP, cpkt->value);
    popup_val(s->list, s->list_idx, ZT_T("SPOOL"), s->number, 8);
    ads_set_tile(h, ZT_T("new"), s->number);
  } else if (is(key, ZT_T("new"))) {
    // Brings a typed number to the three-character form that spool_of gives: "  a1" becomes "A1 ".
    // Without the padding neither the search here nor the comparison in spool_select would find
    // it.
    zt_char t[8] = ZT_T("");
    strsub(t, 8, cpkt->value ? cpkt->value : ZT_T(""), 1, 6);
    ltrim(t);
    zt_strupr(t);
    t[3] = 0;
    str_pad(t, 8, 3);
    if (s->list->nrec <= 0 || dbf_locate(ZT_T("SPOOL"), t, s->list, nullptr) != RTNORM) {
      if (dbft_append_blank(s->list) != RTNORM || dbft_replace(ZT_T("SPOOL"), t, s->list) != RTNORM) return;
      dbft_sort(ZT_T("SPOOL"), s->list);
    }
    // The row is looked up after the sort, because a new number may have moved from the end to
    // another position.
    popup_idx(s->list, ZT_T("SPOOL"), t, s->list_idx, DLG_IDX_CAP);
    zt_strcpy_s(s->number, 8, t);
    def_popup(h, s->list, ZT_T("SPOOL"), ZT_T("tspool"), s->list_idx, msg_text(204));
    ads_set_tile(h, ZT_T("new"), s->number);
  } else if (is(key, ZT_T("color"))) {
    zt_strcpy_s(s->colour_idx, DLG_IDX_CAP, cpkt->value);
  } else if (is(key, ZT_T("help"))) {
    win_help_v(ZT_T("spool"), msg_text(554), ZT_T("_c07"), ZT_T("_07_16"));
  }
}

// Shows a spool by moving its components to layer "0", which has been given the chosen colour, and
// takes the move back to the undo mark after the box. For "H", or when the mark is refused, the
// components are highlighted instead.
int spool_show(const zt_char* lycm, dbft* list, const zt_char* colour_item, short one, const zt_char* number) {
  bool colour = !is(colour_item, ZT_T("H"));
  int old = 0;
  // Done before any mark is set, so that going back to a mark leaves this colour in place for the
  // next spool; it is restored after the loop.
  if (colour) layer_color(ZT_T("0"), &old, (int)zt_strtol(colour_item, nullptr, 10));
  ads_name line_ss;
  if (spool_layer_inserts(lycm, line_ss) != RTNORM) {
    ok_1_n(dcl_id, msg_text(448), msg_text(204), 40);
    if (colour && old) layer_color(ZT_T("0"), &old, old);
    return RTERROR;
  }
  for (list->curr = list->head; list->curr; list->curr = list->curr->next) {
    zt_char sp[8];
    if (dbft_field(ZT_T("SPOOL"), list, sp, 8) != RTNORM) continue;
    if (one && !is(sp, number)) continue;
    // The step of the loop starts from curr, so the row is noted here and put back at the end in
    // case a call has moved the cursor.
    txt_node* keep = list->curr;
    ads_name set;
    int32_t count = 0;
    spool_select(lycm, sp, line_ss, set, &count);
    bool marked = false;
    if (count > 0) {
      // Without an accepted mark, "_B" would have no mark of this pass to return to and could undo
      // the user's earlier work, so the layers are changed only when marked is true.
      marked = colour && undo_mark() == RTNORM;
      if (marked) ss_set_layer(set, ZT_T("0"));
      else ss_redraw(set, 3);
      redraw_all();
    }
    zt_char t[SP_TEXT_CAP], blank[8];
    zt_strcpy_s(blank, 8, sp);
    rtrim(blank);
    if (blank[0]) zt_snprintf(t, SP_TEXT_CAP, ZT_T("%d %s %s"), (int)count, msg_text(559), sp);
    else zt_snprintf(t, SP_TEXT_CAP, ZT_T("%d %s"), (int)count, msg_text(558));
    ok_1_n(dcl_id, msg_text(448), t, 40);
    // With count 0 spool_select has made no set, so there is nothing to take back or free.
    if (count > 0) {
      if (marked) {
        // Undo comes first and restores what it can; layers_back then compares each component's
        // layer and corrects what is left.
        acedCommandS(RTSTR, ZT_T("_UNDO"), RTSTR, ZT_T("_B"), 0);
        layers_back(set, lycm);
      } else {
        ss_redraw(set, 4);
      }
      acedSSFree(set);
    }
    list->curr = keep;
  }
  acedSSFree(line_ss);
  list->curr = list->head;
  if (colour) {
    int now = 0;
    // When no old colour was reported, layer "0" gets 7, the usual white or black.
    layer_color(ZT_T("0"), &now, old ? old : 7);
  }
  return RTNORM;
}

int spool_cmd() {
  if (!ldwg_curr) return RTERROR;
  if (gen_def.fl_spool != 1) {
    ok_help_1(dcl_id, msg_text(448), msg_text(581), ZT_T("err_spool"));
    return RTERROR;
  }
  dbf* l = ldwg_curr->l_lin;
  if (!l || !l->head) {
    ok_1(dcl_id, msg_text(448), msg_text(498));
    return RTERROR;
  }
  static spool_state s;
  s = spool_state{};
  s.list = dbft_new();
  if (!s.list) return RTERROR;
  zt_char line[40];
  zt_strcpy_s(line, 40, ldwg_curr->line_ap.line);
  long i = 0, found = 0;
  // Looks for the first row whose code begins with the current line's name; when none does, found
  // stays 0 and the first line is used.
  for (l->curr = l->head; l->curr; l->curr = l->curr->cdr, i++) {
    const zt_char* c = cell_text(ZT_T("LCC_1000"), l);
    if (c && zt_strncmp(c, line, zt_strlen(line)) == 0) {
      found = i;
      break;
    }
  }
  l->curr = l->head;
  zt_snprintf(s.line_idx, DLG_IDX_CAP, ZT_T("%ld"), found);
  int rc = line_at(s.line_idx, &s) ? RTNORM : RTERROR;
  // new_list fails for a line without components, so the user picks a component and its line is
  // used instead. The row is then found by the beginning of the layer name.
  if (rc == RTNORM && !new_list(&s)) {
    ok_1(dcl_id, msg_text(1165), msg_text(1166));
    ads_name e;
    rc = pick_cmp_layer(e, s.lylr, SP_TEXT_CAP, s.lycm, SP_TEXT_CAP) == RTNORM && new_list(&s) ? RTNORM : RTERROR;
    if (rc == RTNORM) line_index_of(s.lylr, false, s.line_idx);
  }
  if (rc != RTNORM) {
    s.list = dbft_free(s.list);
    return RTERROR;
  }
  first_number(&s);
  zt_strcpy_s(s.colour_idx, DLG_IDX_CAP, ZT_T("0"));
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, DLG_NAME_CAP, ZT_T("spool"));
  dlg_put(d.title, DLG_NAME_CAP, msg_text(554));
  dlg_put(d.help_key, DLG_HELP_CAP, ZT_T("spool"));
  dlg_put(d.tut_page, DLG_PAGE_CAP, ZT_T("_c07"));
  dlg_put(d.vid_page, DLG_PAGE_CAP, ZT_T("_07_16"));
  int status = DLGCANCEL;
  // The callback may use s only while the dialog runs, so running is cleared before the list is
  // freed.
  running = &s;
  rc = dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, spool_setup, spool_work, &s, &status);
  running = nullptr;
  s.list = dbft_free(s.list);
  return rc;
}
