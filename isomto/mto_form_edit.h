// The form editor of the material lists (the dialog "mtoform") and the
// rules it applies to its table of selected fields: the line numbers of
// neighbouring fields, the field groups and the small dialog "edit_grp"
// that asks the length of a new group.
//
// The selected-fields table is a text table of the form's records (every
// field of the form table), sorted on POS, so that its row order is the
// position order; its current row is the field being edited. The rules
// below leave the current row where it was. A group is a run of
// consecutive selected fields whose GRP is a positive integer; the editor
// writes GRP as "%3d" of the length.
//
// Results are RTNORM or RTERROR.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/dbft.h"
#include "cadkit/dlg.h"
#include "host/ads.h"
#include "host/dcl.h"
#include "host/zt_char.h"
#include "isomto/mto.h"

#define MTOF_NUM_CAP 5   // NLINE, PINI, WSEL, group toggle, GRP: 4 characters
#define MTOF_TXT_CAP 21  // PRE, POST, CSEP: 20 characters

// The client data of the field tiles of "mtoform".
struct mtoform_state {
  zt_char idx1[DLG_IDX_CAP];  // index in the available list, "" when none is chosen
  zt_char idx2[DLG_IDX_CAP];  // index in the selected list
  zt_char nline[MTOF_NUM_CAP], pini[MTOF_NUM_CAP], wsel[MTOF_NUM_CAP];
  zt_char tog_grp[MTOF_NUM_CAP];   // "1" grouped, "0" not
  zt_char grp[MTOF_NUM_CAP];
  zt_char pre[MTOF_TXT_CAP], post[MTOF_TXT_CAP], csep[MTOF_TXT_CAP];
  dbft* avail;  // the available fields (OK blank), in file order
  dbft* sel;    // the selected fields (OK "Y"), in position order
  mto_def* set; // the settings of the sheet kind
};

// ---- Fields of the table's rows ------------------------------------------------
// The value of a field of a row, blanks at both ends removed (RTERROR when
// the row has no such field or the value does not fit).
int mtof_text(dbft* t, txt_node* row, const zt_char* name, zt_char* out, size_t cap);
// Replaces the value of a field of a row; the current row stays.
int mtof_put(dbft* t, txt_node* row, const zt_char* name, const zt_char* text);
// A row's POS as a number (0 when it is none).
long mtof_pos(dbft* t, txt_node* row);
// The row at a position (NULL when none).
txt_node* mtof_row_at(dbft* t, long pos);

// ---- Line numbers --------------------------------------------------------------
// RTNORM when the field one position before the current one has the line.
int nline_prev_check(dbft* sel, const zt_char* line);
// RTNORM when the current field is the last one, or the field after it has
// the line.
int nline_next_check(dbft* sel, const zt_char* line);
// The current field takes the line of the field one position before it
// (also into line); without one nothing changes.
int nline_from_prev(dbft* sel, zt_char* line, size_t cap);

// ---- Groups ----------------------------------------------------------------------
// A positive GRP gives the toggle "1"; any other GRP is emptied and gives
// "0".
int grp_toggle_value(zt_char* grp, size_t grp_cap, zt_char* tog, size_t tog_cap);
// *first 1 when the current field is the first grouped field of the form.
int grp_first_test(dbft* sel, int32_t* first);
// The current field joins the group of the field before it or, failing
// that, of the field after it (*first 1: it now begins that group); grp
// and the field's GRP get that group's GRP, or an empty text.
int grp_join(dbft* sel, zt_char* grp, size_t cap, int32_t* first);
// From the current field on, each grouped field takes the GRP text, up to
// the first field that is not grouped.
int grp_len_apply(dbft* sel, const zt_char* grp);
// "edit_grp": the length of a new group, "%3d" of a positive integer into
// grp. RTERROR when cancelled, not positive or the dialog cannot be opened.
int dlg_edit_grp(zt_char* grp, size_t cap);
void edit_grp_action(ads_callback_packet* cpkt);

// A GRP text as a group length: its integer value, 0 when it is none.
long grp_len_of(const zt_char* grp);

// ---- The editor -----------------------------------------------------------------
// The current selected field's NLINE, PINI, WSEL, GRP (with the group
// toggle), PRE, POST and CSEP into the state; its tiles show them.
int mtof_state_read(mtoform_state* st);
void mtof_state_show(ads_hdlg dlg, const mtoform_state* st);
// The lists of the fields: "field1" without a choice, "field2" with the
// selected index chosen and its text selected.
void mtof_fill_avail(ads_hdlg dlg, mtoform_state* st);
void mtof_fill_sel(ads_hdlg dlg, mtoform_state* st);
// The action of the tiles of "mtoform": the field tiles take the state, "tog_head"
// and "help" the dialog's descriptor, "header" the index text of the header list.
void mtoform_action(ads_callback_packet* cpkt);

// Writes the accepted form: the header setting (record and settings row),
// then the form table's records rewritten in place from the selected
// fields. header_list: the header drawings (NAME), header_idx its index.
int mtoform_save(short kind_code, mto_def* set, mtoform_state* st, dbft* header_list, const zt_char* header_idx,
                 const zt_char* header_switch);
