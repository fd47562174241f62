// The layer managers of lines and equipment: every line (or equipment item)
// of the drawing and of its attached drawings listed with the state of its
// layers; marked rows get new states, applied on acceptance with one LAYER
// command.
#include "annotation/annotation.h"
#include "annotation/ly_send.h"
#include "annotation/ly_mgr.h"
#include "annotation/msel.h"
#include "base/dbf_sort.h"
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "base/rb.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/xref.h"
#include "host/cmd.h"
#include "host/db.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

// Both managers run the same path, steered by a mgr_kind record. mgr_cmd fills msel_table with
// rows from the attached drawings and then from the drawing's own index, sorts them by name and
// has read_states add the layer states. mgr_dlg then shows the table, and the buttons change
// nothing but its state columns and the marks. After acceptance apply_states turns the rows into
// the answers of the LAYER command. The callbacks share msel_table, msel_idx and running with this
// path, so the table must exist before mgr_dlg is called.
#define LM_TEXT_CAP 300

// What tells the two managers apart.
struct mgr_kind {
  // True gives a row two states, S_LR for its own layer and S_CLR for its component layer; false
  // gives it the single column STATUS.
  bool lines;
  const zt_char* dlg;   // dialog name and its title tile
  int title, list_t;    // messages of the title and the list label
  int empty_msg;        // nothing to list (title 448)
  const zt_char* help;  // help key
  // The prefix, block and group are not used here; they go to get_xref_lin_equ, which adds the
  // rows of attached drawings.
  const zt_char* prefix;
  const zt_char* block;
  const zt_char* group;
  const zt_char* src_name;  // the index column of the name
  int name_w;               // its width in the table
};

const mgr_kind k_lines = {true,  ZT_T("zt_layer"), 547,        548,          427,        ZT_T("layer_onof"),
                          ZT_T("LR"), ZT_T("LINE"), ZT_T("LCC"), ZT_T("LCC_1000"), 35};
const mgr_kind k_equ = {false, ZT_T("eq_layer"), 786,        787,          255,        ZT_T("layer_equ"),
                        ZT_T("EE"), ZT_T("EQUIP"), ZT_T("EQU"), ZT_T("EQU_1000"), 25};

// The kind of the open dialog, null at other times. mgr_action takes its kind from here, and
// mgr_dlg sets it just around dlg_run.
const mgr_kind* running = nullptr;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// The text of a field in the table's current row, or null when the cell is missing, has type
// RTNONE or holds no string. The pointer leads into the cell itself and is not a copy.
const zt_char* cell_text(const zt_char* name, dbf* t) {
  list_cell* c = dbf_field(name, t);
  return c && c->restype != RTNONE && c->resval.rstring ? c->resval.rstring : nullptr;
}

// The component layer of a row: "C" and LY, or for an attached drawing's
// line "<xref>|C" and the part of LY after its first "|".
bool comp_layer(const zt_char* ly, const zt_char* xr, zt_char* out) {
  int n;
  if (!xr[0]) {
    n = zt_snprintf(out, LM_TEXT_CAP, ZT_T("C%s"), ly);
  } else {
    // With xr "A", the layer "A|LR1" gives "A|CLR1"; with xr empty, "LR1" gives "CLR1". A layer
    // without a bar is used whole.
    const zt_char* bar = zt_strchr(ly, '|');
    n = zt_snprintf(out, LM_TEXT_CAP, ZT_T("%s|C%s"), xr, bar ? bar + 1 : ly);
  }
  // A result that reaches the capacity was cut short, and a cut name could denote another layer,
  // so it counts as failure.
  return n >= 0 && n < LM_TEXT_CAP;
}

// "ON" or "OFF" by the sign of the layer's colour; " " when the layer is
// missing or has no colour (*found 0).
const zt_char* layer_state_text(const zt_char* layer, int* found) {
  int c = 0;
  *found = layer_color_get(layer, &c) == RTNORM;
  if (!*found) return ZT_T(" ");
  // A layer that is off carries its colour number negated: colour 3 reads as ON, -3 as OFF.
  // Freezing is not looked at.
  return c < 0 ? ZT_T("OFF") : ZT_T("ON");
}

// Rows of the drawing's own index.
int own_rows(const mgr_kind* k, dbf* list) {
  // A drawing without an index adds no rows and is no error, since attached drawings may still
  // have given some.
  if (!list) return RTNORM;
  int rc = RTNORM;
  // The list's own cursor does the walking because cell_text reads the current row; it is set back
  // to the head afterwards, also on failure.
  for (list->curr = list->head; list->curr && rc == RTNORM; list->curr = list->curr->cdr) {
    const zt_char* ly = cell_text(ZT_T("8"), list);
    const zt_char* src = cell_text(k->src_name, list);
    zt_char name[LM_TEXT_CAP];
    zt_strcpy_s(name, LM_TEXT_CAP, src ? src : ZT_T(""));
    // The name is cut to the table's column width, so a line name of 40 characters keeps its first
    // 35. A row without a name gets an empty one, but a row without a layer fails the whole fill.
    if ((int)zt_strlen(name) > k->name_w) name[k->name_w] = 0;
    if (!k->lines) str_pad(name, LM_TEXT_CAP, k->name_w);
    // XREF is not written, so it stays blank in these rows; comp_layer takes that as a layer of
    // the drawing itself.
    if (!ly || dbft_append_blank(msel_table) != RTNORM || dbft_replace(ZT_T("LY"), ly, msel_table) != RTNORM ||
        dbft_replace(ZT_T("NAME"), name, msel_table) != RTNORM)
      rc = RTERROR;
  }
  list->curr = list->head;
  return rc;
}

// The states of every row; RTERROR when a line layer cannot be read.
int read_states(const mgr_kind* k) {
  for (msel_table->curr = msel_table->head; msel_table->curr; msel_table->curr = msel_table->curr->next) {
    zt_char ly[LM_TEXT_CAP], xr[LM_TEXT_CAP], c[LM_TEXT_CAP];
    if (dbft_field(ZT_T("LY"), msel_table, ly, LM_TEXT_CAP) != RTNORM ||
        dbft_field(ZT_T("XREF"), msel_table, xr, LM_TEXT_CAP) != RTNORM)
      return RTERROR;
    // Trailing blanks must go before the lookup: they would not match a layer name, and a blank
    // XREF would not test as empty in comp_layer.
    rtrim(ly);
    rtrim(xr);
    int found = 0;
    const zt_char* s = layer_state_text(ly, &found);
    // A missing layer of the row itself ends the reading, and mgr_cmd then opens no dialog. So
    // each state stored here is ON or OFF.
    if (!found) return RTERROR;
    if (dbft_replace(k->lines ? ZT_T("S_LR") : ZT_T("STATUS"), s, msel_table) != RTNORM) return RTERROR;
    if (k->lines) {
      if (!comp_layer(ly, xr, c)) return RTERROR;
      // A missing component layer is tolerated: its state becomes " ", which layer_answers later
      // skips.
      if (dbft_replace(ZT_T("S_CLR"), layer_state_text(c, &found), msel_table) != RTNORM) return RTERROR;
    }
  }
  msel_table->curr = msel_table->head;
  return RTNORM;
}

// Rebuilds the list tile from msel_table so that changed states show. With keep_marks the rows in
// msel_idx are passed on as marked; without it none are.
void refill(ads_hdlg h, bool keep_marks) {
  def_listfm_dbft(h, msel_table, msel_cols, ZT_T("list"), 0, keep_marks ? msel_idx : nullptr, msg_text(427));
}

void mgr_action(ads_callback_packet* cpkt);

// Runs through dlg_run before the user can act; data is the mgr_kind that mgr_dlg handed over.
// Titles and labels come from the message table.
void mgr_setup(ads_hdlg h, dlg_def*, void* data) {
  auto* k = (const mgr_kind*)data;
  ads_set_tile(h, k->dlg, msg_text(k->title));
  ads_set_tile(h, ZT_T("list_t"), msg_text(k->list_t));
  if (k->lines) {
    ads_set_tile(h, ZT_T("lr_t"), msg_text(549));
    ads_set_tile(h, ZT_T("clr_t"), msg_text(550));
  } else {
    ads_set_tile(h, ZT_T("ly_t"), msg_text(788));
  }
  refill(h, true);
  static const zt_char* const line_keys[] = {ZT_T("list"),   ZT_T("all"),     ZT_T("none"),    ZT_T("lr_on"),
                                             ZT_T("lr_off"), ZT_T("clr_on"), ZT_T("clr_off"), ZT_T("help")};
  static const zt_char* const equ_keys[] = {ZT_T("list"),  ZT_T("all"),    ZT_T("none"),
                                            ZT_T("ly_on"), ZT_T("ly_off"), ZT_T("help")};
  const zt_char* const* keys = k->lines ? line_keys : equ_keys;
  // The counts must equal the lengths of line_keys and equ_keys. A key added to an array but not
  // counted here would get no action.
  int n = k->lines ? 8 : 6;
  for (int i = 0; i < n; i++) ads_action_tile(h, keys[i], mgr_action);
}

void mgr_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  const mgr_kind* k = running;
  // Without a running dialog or a table there is nothing to act on, so the callback does nothing.
  if (!k || !msel_table || dlg_cb_key(cpkt, key) != RTNORM) return;
  ads_hdlg h = cpkt->dialog;
  if (is(key, ZT_T("list"))) {
    msel_read(cpkt->value);
  } else if (is(key, ZT_T("all"))) {
    // The marks are rebuilt from nothing as row positions in text form, counted from 0: three rows
    // give "0", "1" and "2".
    msel_idx = txt_free(msel_idx);
    long pos = 0;
    for (txt_node* r = msel_table->head; r; r = r->next, pos++) {
      zt_char p[24];
      zt_snprintf(p, 24, ZT_T("%ld"), pos);
      ads_set_tile(h, ZT_T("list"), p);
      txt_node* l = txt_append(p, msel_idx);
      // When memory runs out the marks made so far are kept, since msel_idx is replaced only by a
      // list that is not null.
      if (!l) break;
      msel_idx = l;
    }
  } else if (is(key, ZT_T("none"))) {
    // The tiles are set before the marks are freed because this loop walks msel_idx; the refill
    // then shows the list with no marks.
    for (const txt_node* i = msel_idx; i; i = i->next) ads_set_tile(h, ZT_T("list"), i->txt);
    msel_idx = txt_free(msel_idx);
    refill(h, false);
  } else if (is(key, ZT_T("help"))) {
    win_help(k->help, msg_text(k->title));
  } else {
    const zt_char* field = nullptr;
    const zt_char* text = nullptr;
    if (is(key, ZT_T("lr_on")) || is(key, ZT_T("lr_off"))) field = ZT_T("S_LR");
    if (is(key, ZT_T("clr_on")) || is(key, ZT_T("clr_off"))) field = ZT_T("S_CLR");
    if (is(key, ZT_T("ly_on")) || is(key, ZT_T("ly_off"))) field = ZT_T("STATUS");
    if (!field) return;
    size_t n = zt_strlen(key);
    // The last three characters decide: "lr_on" ends in "_on" and gives ON, while "clr_off" ends
    // in "off" and gives OFF.
    text = n > 3 && is(key + n - 3, ZT_T("_on")) ? ZT_T("ON") : ZT_T("OFF");
    // This changes the table and not the drawing, so cancelling the dialog drops it. The refill
    // keeps the marks, and a second button can act on the same rows.
    msel_set_field(field, text, 1);
    refill(h, true);
  }
}

// Appends the answers of one layer: thawed and on, or off and frozen. The
// host asks before the current layer goes off: "_N" keeps it on.
struct resbuf* layer_answers(struct resbuf* toks, const zt_char* layer, const zt_char* state, const zt_char* clayer) {
  struct resbuf* part;
  if (is(state, ZT_T("ON"))) {
    part = build_rb_list(RTSTR, ZT_T("_T"), RTSTR, layer, RTSTR, ZT_T("_ON"), RTSTR, layer, 0);
  } else if (is(state, ZT_T("OFF"))) {
    // Layer names ignore case, so the comparison does too. The extra "_N" must be there exactly
    // when the host asks; otherwise the later answers would shift by one place.
    if (zt_stricmp(layer, clayer) == 0)
      part = build_rb_list(RTSTR, ZT_T("_OFF"), RTSTR, layer, RTSTR, ZT_T("_N"), RTSTR, ZT_T("_F"), RTSTR, layer, 0);
    else
      part = build_rb_list(RTSTR, ZT_T("_OFF"), RTSTR, layer, RTSTR, ZT_T("_F"), RTSTR, layer, 0);
  } else {
    // Any other state, such as the " " of a missing component layer, adds no answers.
    return toks;
  }
  if (!part) {
    // The list passed in is freed on failure, so the caller must go on with the returned pointer
    // alone.
    rb_release(toks);
    return nullptr;
  }
  return rb_concat(part, toks);
}

// The one LAYER command of the listed states.
int apply_states(const mgr_kind* k) {
  zt_char clayer[256] = ZT_T("");
  // If the current layer cannot be read the name stays empty, and no row is then treated as the
  // current layer.
  if (get_sysvar_str(ZT_T("CLAYER"), clayer, 256) != RTNORM) clayer[0] = 0;
  struct resbuf* toks = build_rb_list(RTSTR, ZT_T("_LAYER"), 0);
  for (msel_table->curr = msel_table->head; msel_table->curr && toks; msel_table->curr = msel_table->curr->next) {
    zt_char ly[LM_TEXT_CAP], xr[LM_TEXT_CAP], s[LM_TEXT_CAP], c[LM_TEXT_CAP], sc[LM_TEXT_CAP];
    if (dbft_field(ZT_T("LY"), msel_table, ly, LM_TEXT_CAP) != RTNORM ||
        dbft_field(ZT_T("XREF"), msel_table, xr, LM_TEXT_CAP) != RTNORM ||
        dbft_field(k->lines ? ZT_T("S_LR") : ZT_T("STATUS"), msel_table, s, LM_TEXT_CAP) != RTNORM) {
      rb_release(toks);
      return RTERROR;
    }
    rtrim(ly);
    rtrim(xr);
    toks = layer_answers(toks, ly, is(s, ZT_T("ON")) ? ZT_T("ON") : ZT_T("OFF"), clayer);
    if (k->lines && toks) {
      if (dbft_field(ZT_T("S_CLR"), msel_table, sc, LM_TEXT_CAP) != RTNORM || !comp_layer(ly, xr, c)) {
        rb_release(toks);
        return RTERROR;
      }
      toks = layer_answers(toks, c, sc, clayer);
    }
  }
  msel_table->curr = msel_table->head;
  // The empty string ends the LAYER command, which would otherwise keep waiting for an option. A
  // null toks from the loop also lands in the failure branch below.
  struct resbuf* end = toks ? build_rb_list(RTSTR, ZT_T(""), 0) : nullptr;
  if (!end) {
    rb_release(toks);
    return RTERROR;
  }
  toks = rb_concat(end, toks);
  int rc = acedCmdS(toks);
  // The list still belongs to this function after the command has run, so it is freed whatever the
  // result.
  rb_release(toks);
  return rc == RTNORM ? RTNORM : RTERROR;
}

int mgr_dlg(const mgr_kind* k) {
  // Columns and marks left by an earlier dialog are dropped first, so the list opens with no row
  // marked.
  msel_cols = txt_free(msel_cols);
  msel_idx = txt_free(msel_idx);
  // The order of these names is the order of the columns shown. LY is left out of the list but
  // stays in the table for apply_states.
  msel_cols = txt_append(ZT_T("NAME"), msel_cols);
  msel_cols = txt_append(k->lines ? ZT_T("S_LR") : ZT_T("STATUS"), msel_cols);
  if (k->lines) msel_cols = txt_append(ZT_T("S_CLR"), msel_cols);
  msel_cols = txt_append(ZT_T("XREF"), msel_cols);
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, k->dlg);
  int status = DLGCANCEL;
  running = k;
  int rc = dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, mgr_setup, nullptr, (void*)k, &status);
  running = nullptr;
  msel_cols = txt_free(msel_cols);
  msel_idx = txt_free(msel_idx);
  // Cancelling and a dialog that failed to run both return here, before any command is sent.
  if (rc != RTNORM || status != DLGOK) return RTERROR;
  return apply_states(k);
}

// Fills msel_table, runs the dialog and clears the table again. Each step runs only if the ones
// before it succeeded, and a failure leads straight to the final msel_clear.
void mgr_cmd(const mgr_kind* k) {
  if (!ldwg_curr) return;
  dbf* list = k->lines ? ldwg_curr->l_lin : ldwg_curr->l_equ;
  dbft* txref = dbft_new();
  if (!txref) return;
  if (txref_fill(txref) != RTNORM) {
    dbft_free(txref);
    return;
  }
  bool empty = !list || !list->head;
  bool xrefs = txref->nrec > 0;
  // Attached drawings may hold lines or equipment even when this drawing has none, so the message
  // comes at once only if there are no attached drawings either.
  if (empty && !xrefs) {
    dbft_free(txref);
    ok_1(dcl_id, msg_text(448), msg_text(k->empty_msg));
    return;
  }
  msel_clear();
  msel_table = dbft_new();
  int rc = msel_table ? RTNORM : RTERROR;
  // The empty string ends the list of column names. The names must match those used by
  // read_states, apply_states and mgr_dlg.
  if (rc == RTNORM)
    rc = k->lines ? dbft_define(msel_table, ZT_T("NAME"), ZT_T("LY"), ZT_T("S_LR"), ZT_T("S_CLR"), ZT_T("XREF"), ZT_T(""))
                  : dbft_define(msel_table, ZT_T("NAME"), ZT_T("LY"), ZT_T("STATUS"), ZT_T("XREF"), ZT_T(""));
  if (rc == RTNORM) zt_strcpy_s(msel_table->name, DBF_PATH_CAP, ZT_T("tlayer"));
  if (rc == RTNORM && xrefs) rc = get_xref_lin_equ(txref, k->prefix, k->block, k->group, msel_table);
  dbft_free(txref);
  // The attached drawings were searched and gave no rows, so there is still nothing to list.
  if (rc == RTNORM && empty && msel_table->nrec <= 0) {
    msel_clear();
    ok_1(dcl_id, msg_text(448), msg_text(k->empty_msg));
    return;
  }
  if (rc == RTNORM) rc = own_rows(k, list);
  // Sorting follows both fills so that own and attached rows are mixed by name. States are read
  // afterwards, row by row.
  if (rc == RTNORM) rc = dbft_sort(ZT_T("NAME"), msel_table);
  if (rc == RTNORM) rc = read_states(k);
  if (rc == RTNORM) mgr_dlg(k);
  msel_clear();
}

}  // namespace

// Returns RTNORM however the manager ended; layers_dlg is the entry that reports cancel or
// failure.
int layers_cmd() {
  mgr_cmd(&k_lines);
  return RTNORM;
}

int ly_equ_cmd() {
  mgr_cmd(&k_equ);
  return RTNORM;
}

int layers_dlg() { return msel_table ? mgr_dlg(&k_lines) : RTERROR; }
int eq_layer_dlg() { return msel_table ? mgr_dlg(&k_equ) : RTERROR; }
// Both callbacks lead to the same code; the kind comes from running and not from which of the two
// was called.
void layers_action(ads_callback_packet* cpkt) { mgr_action(cpkt); }
void eq_layer_action(ads_callback_packet* cpkt) { mgr_action(cpkt); }
