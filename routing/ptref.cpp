// CMP_PTREF: the dialog "cmp_ptref", in which the user picks a component,
// chooses one of its points, gives the reference name and point (typed,
// picked, taken from an equipment item or from the building grid), shows
// the points and writes or deletes the component's reference.
#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/pt.h"
#include "base/str.h"
#include "base/util.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "equipment/equipment.h"
#include "host/db.h"
#include "host/input.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/pick_internal.h"
#include "routing/ptref.h"
#include "routing/routing.h"

namespace {

// Runs the dialog as a loop: a button that needs the drawing closes the box with a status of 5 or
// more, work() carries out the request while no box is open, and cmp_ptref_cmd() then opens the
// box again. g_ref carries the choices from one turn to the next, and setup() rebuilds the tiles
// from it. Typed values and the popup are handled by the callback while the box stays open.
// Writing needs a component, a name and a point, each recorded by its own flag, and a successful
// write or delete resets the state for the next component.
#define PT_NUM_CAP 31  // a typed coordinate: its first 30 characters

// The state of one run of the dialog. The callback reaches it through this
// record; the descriptor is the tiles' client data.
struct ptref_state {
  zt_char name[PTREF_NAME_CAP];
  zt_char line_t[DLG_ROW_CAP];
  zt_char cmp_t[DLG_ROW_CAP];
  zt_char pt_name[PTREF_PT_CAP];
  // World coordinates. X and Y come from the user or from a stored reference; write_ref() sets Z
  // from the component.
  ads_point pt;
  // fl_cmp: ent is a chosen component. fl_name and fl_pt: a name or a point was given since the
  // component was loaded. fl_has: the component already carries a reference, which enables the
  // delete button.
  short fl_cmp, fl_name, fl_pt, fl_has;
  // Row of the points popup as text, counted from "0", the row of "C". The callback writes here
  // directly through the tile's client data.
  zt_char idx[DLG_IDX_CAP];
  ads_name ent;
  ads_point ins;
  // Created and freed by cmp_ptref_cmd(); g_ref borrows it for one run.
  dbf* pts;
};
ptref_state g_ref;

// Back to the empty dialog. The highlight is taken off first, because clearing the record loses
// ent, and the table pointer is carried over the clearing so that the table is emptied and used
// again.
void state_reset() {
  if (g_ref.fl_cmp) acedRedraw(g_ref.ent, 4);
  dbf* pts = g_ref.pts;
  g_ref = ptref_state{};
  g_ref.pts = pts;
  zt_strcpy_s(g_ref.line_t, DLG_ROW_CAP, msg_text(66));
  zt_strcpy_s(g_ref.cmp_t, DLG_ROW_CAP, msg_text(109));
  zt_strcpy_s(g_ref.pt_name, PTREF_PT_CAP, ZT_T("C"));
  zt_strcpy_s(g_ref.idx, DLG_IDX_CAP, ZT_T("0"));
  if (pts) {
    while (pts->head) {
      pts->curr = pts->head;
      dbf_delete(pts);
    }
  }
}

// fl_has plays no part: a reference just read from the drawing does not enable writing until both
// a name and a point have been given anew.
int write_ok() { return g_ref.fl_cmp && g_ref.fl_name && g_ref.fl_pt; }

// Right-aligned in 12 places with two decimals: 1234.5 becomes five blanks and "1234.50".
void num_text(zt_char* out, size_t cap, double v) { zt_snprintf(out, cap, ZT_T("%12.2f"), v); }

}  // namespace

void cmp_ptref_action(ads_callback_packet* cpkt);

namespace {

void setup(ads_hdlg h, dlg_def* d) {
  dlg_set_tile(h, ZT_T("cmp_ptref"), d->title);
  dlg_set_tile(h, ZT_T("line_t"), g_ref.line_t);
  dlg_set_tile(h, ZT_T("cmp_t"), g_ref.cmp_t);
  dlg_set_tile(h, ZT_T("pt_cmp_t"), msg_text(1188));
  if (g_ref.pts && g_ref.pts->head)
    def_popup_dbf(h, g_ref.pts, ZT_T("E_NAME"), 1, 15, ZT_T("pt_cmp"), g_ref.idx, msg_text(95));
  dlg_set_tile(h, ZT_T("ref_t"), msg_text(1125));
  dlg_set_tile(h, ZT_T("pt_t"), msg_text(1126));
  dlg_set_tile(h, ZT_T("ref"), g_ref.name);
  zt_char t[DLG_S_CAP];
  num_text(t, DLG_S_CAP, g_ref.pt[0]);
  dlg_set_tile(h, ZT_T("pt_x"), t);
  num_text(t, DLG_S_CAP, g_ref.pt[1]);
  dlg_set_tile(h, ZT_T("pt_y"), t);
  // The point tiles act on the chosen component's table, so they stay grey until there is a
  // component.
  short cmp_mode = g_ref.fl_cmp ? MODE_ENABLE : MODE_DISABLE;
  for (const zt_char* k : {ZT_T("pt_cmp"), ZT_T("pt_cmp_shw"), ZT_T("pt_cmp_pck")}) ads_mode_tile(h, k, cmp_mode);
  ads_mode_tile(h, ZT_T("ref_wrt"), write_ok() ? MODE_ENABLE : MODE_DISABLE);
  ads_mode_tile(h, ZT_T("ref_del"), g_ref.fl_has ? MODE_ENABLE : MODE_DISABLE);
  for (const zt_char* k : {ZT_T("cmp_sel"), ZT_T("pt_cmp"), ZT_T("pt_cmp_shw"), ZT_T("pt_cmp_pck"), ZT_T("ref"),
                           ZT_T("equ_sel"), ZT_T("pt_x"), ZT_T("pt_y"), ZT_T("pt_acad"), ZT_T("pt_grid"),
                           ZT_T("pt_show"), ZT_T("ref_wrt"), ZT_T("ref_del"), ZT_T("help")}) {
    ads_action_tile(h, k, cmp_ptref_action);
    // The popup gets the index buffer and the other tiles get the descriptor, so the callback must
    // know the key before it uses the pointer. Both outlive the box: g_ref is global and d belongs
    // to the caller's loop.
    ads_client_data_tile(h, k, zt_strcmp(k, ZT_T("pt_cmp")) == 0 ? (void*)g_ref.idx : (void*)d);
  }
}

// The chosen component: its record, texts, insertion point and points.
void choose_component() {
  // The earlier component loses its highlight before the new pick, since ent is about to be
  // replaced.
  if (g_ref.fl_cmp) acedRedraw(g_ref.ent, 4);
  ads_name e;
  if (cmp_name_cmd(e, 1) != RTNORM) {
    g_ref.fl_cmp = 0;
    return;
  }
  g_ref.ent[0] = e[0], g_ref.ent[1] = e[1];
  g_ref.fl_cmp = 1;
  cmp_p rec{};
  cmp_init(&rec);
  zt_char lcc[LCC_CMP_LEN + 2];
  // The catalogue key is stored on the insert as one packed string. It fills the record that
  // cod_lookup() then completes; if the lookup fails, the description is left blank and the code
  // is still shown.
  if (xdata_get(e, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 2) == RTNORM) lcc_unpack(lcc, &rec);
  if (cod_lookup(&rec) != RTNORM) rec.des[0] = 0;
  zt_char line[40];
  text_cut(line, 40, rec.line);
  rtrim(line);
  zt_snprintf(g_ref.line_t, DLG_ROW_CAP, ZT_T("%s %s"), msg_text(66), line);
  zt_snprintf(g_ref.cmp_t, DLG_ROW_CAP, ZT_T("%s %s %s"), msg_text(109), rec.cod, rec.des);
  if (ent_pt_wcs(e, 10, g_ref.ins) != RTNORM) pt_init(g_ref.ins, 0, 0, 0);
  dbf* pts = g_ref.pts;
  // The rows of the previous component must go first, because ptref_points_fill() appends.
  while (pts->head) {
    pts->curr = pts->head;
    dbf_delete(pts);
  }
  if (ptref_points_fill(&rec, pts, e, g_ref.ins) == RTNORM) {
    if (ptref_read(e, g_ref.name, g_ref.pt_name, g_ref.pt) == RTNORM) {
      g_ref.fl_has = 1;
    } else {
      g_ref.name[0] = 0;
      zt_strcpy_s(g_ref.pt_name, PTREF_PT_CAP, ZT_T("C"));
      pt_init(g_ref.pt, 0, 0, 0);
      g_ref.fl_has = 0;
    }
    // Name and point now show what the insert holds, not what the user entered, so both flags are
    // cleared and writing waits for new input.
    g_ref.fl_name = g_ref.fl_pt = 0;
  }
  // Put the popup on the stored point name, or on the first row when the table has no such name.
  if (popup_idx_dbf_n(pts, ZT_T("E_NAME"), g_ref.pt_name, g_ref.idx) != RTNORM)
    zt_strcpy_s(g_ref.idx, DLG_IDX_CAP, ZT_T("0"));
}

// A temporary cross at a world point, seen in the view; then the box.
int show_cross(const ads_point w, int box_msg) {
  // The UCS is changed before the point is converted, because the conversion to system 1 and the
  // drawing of the cross both use the current UCS. Either way out calls ucs_prev() to restore it.
  ucs_view();
  ads_point u;
  if (trans_pt(w, 0, 1, u) != RTNORM) {
    ucs_prev();
    return RTERROR;
  }
  // Clears crosses left from earlier calls, so it has to come before the new one is drawn.
  redraw_all();
  grdraw_cross(u, 7, gen_def.snap_cross);
  ucsicon_refresh();
  ucs_prev();
  ok_1(dcl_id, msg_text(448), msg_text(box_msg));
  return RTNORM;
}

void pick_grid_point() {
  int32_t old = 0;
  // OSMODE 32 is the intersection snap, which puts the pick on a crossing of grid lines. The
  // user's value is kept in old and put back at the end, also after a cancelled pick.
  set_sysvar_int(ZT_T("OSMODE"), 32, &old);
  ads_point p;
  if (acedGetPoint(nullptr, msg_text(1127), p) == RTNORM) {
    ads_point w;
    // The dialog keeps the world point, while grid_ref_name() below needs p itself, in the current
    // UCS.
    if (trans_pt(p, 1, 0, w) == RTNORM) pt_copy(g_ref.pt, w);
    zt_char nm[PTREF_NAME_CAP];
    if (grid_ref_name(p, nm, PTREF_NAME_CAP) == RTNORM) {
      zt_strcpy_s(g_ref.name, PTREF_NAME_CAP, nm);
      // One pick supplies both name and point, so the two flags are set together.
      g_ref.fl_name = g_ref.fl_pt = 1;
    } else {
      ok_help_1(dcl_id, msg_text(448), msg_text(1128), ZT_T("cmp_ptref1"));
    }
  }
  int32_t dummy = 0;
  set_sysvar_int(ZT_T("OSMODE"), old, &dummy);
}

void write_ref() {
  // The dialog asks for X and Y, so the height is the component's: a point picked at Z 0 for a
  // component at Z 2.5 is written with Z 2.5.
  g_ref.pt[2] = g_ref.ins[2];
  zt_char e[PTREF_PT_CAP + 20];
  // The callback records just the row index; it is turned into the point name here, before the
  // write.
  if (popup_val_dbf(g_ref.pts, g_ref.idx, ZT_T("E_NAME"), e) == RTNORM) text_cut(g_ref.pt_name, PTREF_PT_CAP, e);
  if (ok_cancel_1(dcl_id, msg_text(448), msg_text(1132)) != RTNORM) return;
  if (ptref_write(g_ref.ent, g_ref.name, g_ref.pt_name, g_ref.pt) == RTNORM) {
    ok_help_1(dcl_id, msg_text(448), msg_text(1134), ZT_T("cmp_ptref4"));
    // After a successful write the component is released and the dialog starts empty. A refused or
    // failed write leaves the entries in place for another try.
    state_reset();
  } else {
    ok_1(dcl_id, msg_text(446), msg_text(1130));
  }
}

void delete_ref() {
  if (ok_cancel_1(dcl_id, msg_text(448), msg_text(1133)) != RTNORM) return;
  if (xdata_del_group(g_ref.ent, app_zt, ZT_T("PTREF")) == RTNORM) {
    ok_help_1(dcl_id, msg_text(448), msg_text(1135), ZT_T("cmp_ptref5"));
    state_reset();
  } else {
    ok_1(dcl_id, msg_text(446), msg_text(1131));
  }
}

int show_cmp_point() {
  zt_char e[PTREF_PT_CAP + 20];
  if (popup_val_dbf(g_ref.pts, g_ref.idx, ZT_T("E_NAME"), e) == RTNORM) text_cut(g_ref.pt_name, PTREF_PT_CAP, e);
  // No row is named in this call, so the order matters: the popup lookup above comes first, and
  // the field is then read from the table's current row.
  list_cell* c = dbf_field(ZT_T("PT"), g_ref.pts);
  if (!c) return RTNORM;
  ads_point w;
  list_get_pt(w, c);
  return show_cross(w, 1188);
}

void pick_cmp_point() {
  cmp_p cur{}, picked{};
  cmp_init(&cur);
  cmp_init(&picked);
  zt_strcpy_s(cur.cod, 8, ZT_T("PIP"));
  zt_strcpy_s(cur.ord, 3, ZT_T("1"));
  cnpt_rec cp{};
  cnpt_init(&cp);
  if (snap_cnpt(ZT_T("N"), msg_text(224), &cur, &picked, &cp, 0) != RTNORM) return;
  // The snap can land on another component's connection, so the pick counts when its insertion
  // point agrees with the chosen one within 0.02.
  if (pt_differ(cp.pt_ins, g_ref.ins, 0.02) == 0) {
    zt_char idx[DLG_IDX_CAP];
    // The group name leads to the row: "D2" is found in D_NAME, gives index "2" after the rows "C"
    // and "E1", and its E_NAME is "E2".
    if (popup_idx_dbf(g_ref.pts, ZT_T("D_NAME"), cp.grp, idx) == RTNORM) {
      zt_strcpy_s(g_ref.idx, DLG_IDX_CAP, idx);
      zt_char e[PTREF_PT_CAP + 20];
      if (popup_val_dbf(g_ref.pts, idx, ZT_T("E_NAME"), e) == RTNORM) text_cut(g_ref.pt_name, PTREF_PT_CAP, e);
      return;
    }
  }
  ok_1(dcl_id, msg_text(446), msg_text(1189));
}

// What a status of 5 or more asks for; RTERROR ends the command.
int work(int status) {
  switch (status) {
    case 5: choose_component(); break;
    case 6:
      if (equ_name_cmd(g_ref.name, PTREF_NAME_CAP) == RTNORM) g_ref.fl_name = 1;
      break;
    case 7: {
      ads_point p, w;
      if (acedGetPoint(nullptr, msg_text(69), p) == RTNORM && trans_pt(p, 1, 0, w) == RTNORM) {
        pt_copy(g_ref.pt, w);
        g_ref.fl_pt = 1;
      }
      break;
    }
    case 8: pick_grid_point(); break;
    case 9: return show_cross(g_ref.pt, 1190);
    case 10: write_ref(); break;
    case 11: delete_ref(); break;
    case 12: return show_cmp_point();
    case 13: pick_cmp_point(); break;
    default: break;
  }
  return RTNORM;
}

struct key_status {
  const zt_char* key;
  int status;
};
// The numbers must agree with the cases in work() and start at 5, as the command loop hands lower
// ones to nobody.
const key_status k_ends[] = {{ZT_T("cmp_sel"), 5},  {ZT_T("equ_sel"), 6},     {ZT_T("pt_acad"), 7},
                             {ZT_T("pt_grid"), 8},  {ZT_T("pt_show"), 9},     {ZT_T("ref_wrt"), 10},
                             {ZT_T("ref_del"), 11}, {ZT_T("pt_cmp_shw"), 12}, {ZT_T("pt_cmp_pck"), 13}};

// A coordinate typed into "pt_x" or "pt_y".
void coordinate(ads_callback_packet* cpkt, int axis) {
  zt_char t[PT_NUM_CAP];
  text_cut(t, PT_NUM_CAP, cpkt->value);
  double v = 0;
  zt_char key[DLG_KEY_CAP];
  dlg_cb_key(cpkt, key);
  // Text that is not accepted as a number leaves the stored coordinate and the flag as they were.
  if (tile_real(dcl_id, cpkt->dialog, key, t, &v, msg_text(448), msg_text(424)) != RTNORM) return;
  zt_char out[DLG_S_CAP];
  num_text(out, DLG_S_CAP, v);
  ads_set_tile(cpkt->dialog, key, out);
  // The full value is kept although the tile shows two decimals: 12.3456 is shown as 12.35. It is
  // taken as a world coordinate without conversion, and one axis is enough to set fl_pt; the other
  // keeps its last value.
  g_ref.pt[axis] = v;
  g_ref.fl_pt = 1;
}

}  // namespace

void cmp_ptref_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  // For "pt_cmp" this pointer is really the index buffer. That key is not in k_ends, so d is not
  // used as a descriptor on its way to the popup branch.
  dlg_def* d = (dlg_def*)cpkt->client_data;
  for (const key_status& k : k_ends)
    if (zt_strcmp(key, k.key) == 0) {
      dlg_pos_done(cpkt->dialog, d, k.status);
      return;
    }
  if (zt_strcmp(key, ZT_T("ref")) == 0) {
    text_cut(g_ref.name, PTREF_NAME_CAP, cpkt->value);
    // Written back so that the tile shows the name as cut to 100 characters.
    ads_set_tile(cpkt->dialog, ZT_T("ref"), g_ref.name);
    g_ref.fl_name = 1;
  } else if (zt_strcmp(key, ZT_T("pt_x")) == 0) {
    coordinate(cpkt, 0);
  } else if (zt_strcmp(key, ZT_T("pt_y")) == 0) {
    coordinate(cpkt, 1);
  } else if (zt_strcmp(key, ZT_T("pt_cmp")) == 0) {
    zt_char* idx = (zt_char*)cpkt->client_data;
    if (idx && cpkt->value) zt_strcpy_s(idx, DLG_IDX_CAP, cpkt->value);
    return;
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    if (d) win_help_v(d->help_key, d->title, d->tut_page, d->vid_page);
    return;
  } else {
    return;
  }
  // Reached after a name or coordinate, the inputs that can change write_ok() while the box is
  // open. After the closing buttons, setup() does this instead.
  ads_mode_tile(cpkt->dialog, ZT_T("ref_wrt"), write_ok() ? MODE_ENABLE : MODE_DISABLE);
}

int cmp_ptref_cmd() {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("cmp_ptref"));
  dlg_put(d.title, msg_text(1124));
  dlg_put(d.help_key, ZT_T("cmp_ptref0"));
  dlg_put(d.tut_page, ZT_T("_c07"));
  dlg_put(d.vid_page, ZT_T("_07_20"));
  d.pos_first = 1;
  dbf* pts = dbf_new();
  if (!pts || dbf_define(pts, RTSTR, ZT_T("E_NAME"), RTSTR, ZT_T("D_NAME"), RT3DPOINT, ZT_T("PT"), 0) != RTNORM) {
    dbf_free(pts);
    return RTERROR;
  }
  // Cleared before state_reset(), which looks at fl_cmp and keeps pts.
  g_ref = ptref_state{};
  g_ref.pts = pts;
  state_reset();
  // 4 enters the loop without asking for work; a status below 2 leaves it.
  int status = 4, rc = RTNORM;
  while (status >= 2) {
    ads_hdlg h;
    if (dlg_open(dcl_id, &d, 1, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
      rc = RTERROR;
      break;
    }
    setup(h, &d);
    // Preset to 0 so that a box that fails to run ends the loop.
    status = 0;
    if (ads_start_dialog(h, &status) != RTNORM) status = 0;
    if (status >= 5 && work(status) != RTNORM) {
      rc = RTERROR;
      break;
    }
  }
  if (g_ref.fl_cmp) acedRedraw(g_ref.ent, 4);
  ucsicon_refresh();
  g_ref.fl_cmp = 0;
  // g_ref outlives the command, so it must not keep a pointer to the freed table.
  g_ref.pts = nullptr;
  dbf_free(pts);
  return rc;
}
