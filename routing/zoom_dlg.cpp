// The zoom panel: the marking of the found place, the dialog loop with its
// remembered position, and the actions of its buttons.
#include "routing/zoom.h"

#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/cmp_rec.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/dcl.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/routing.h"

namespace {

// Statuses the buttons end the panel with.
enum {
  ZS_CANCEL = 0,
  ZS_OK = 1,
  // Every status above ZS_OK makes the loop of zoom_dlg open the panel again after its action;
  // only ZS_OK and ZS_CANCEL end it, so a new button needs a value above the others.
  ZS_WIN = 5,
  ZS_PAN = 6,
  ZS_LIN = 7,
  ZS_OUT = 8,
  ZS_PRE = 9,
  ZS_HID = 10,
  ZS_NAM = 11,
  ZS_IN = 12,
  ZS_CON = 13,
  ZS_SWP = 14,
  ZS_ID = 15,
  ZS_MOD = 16,
  ZS_TOP = 17,
  ZS_LEF = 18,
  ZS_FRO = 19,
  ZS_SEI = 20,
};

// Ties a tile key to the status the panel closes with. "help" is missing on purpose: its window
// opens over the panel, which stays open.
const struct {
  const zt_char* key;
  int status;
} zoom_keys[] = {
    {ZT_T("accept"), ZS_OK}, {ZT_T("cancel"), ZS_CANCEL}, {ZT_T("z_win"), ZS_WIN}, {ZT_T("z_pan"), ZS_PAN},
    {ZT_T("z_lin"), ZS_LIN}, {ZT_T("z_out"), ZS_OUT},     {ZT_T("z_pre"), ZS_PRE}, {ZT_T("z_hid"), ZS_HID},
    {ZT_T("z_nam"), ZS_NAM}, {ZT_T("z_in"), ZS_IN},       {ZT_T("z_con"), ZS_CON}, {ZT_T("z_swp"), ZS_SWP},
    {ZT_T("z_id"), ZS_ID},   {ZT_T("z_mod"), ZS_MOD},     {ZT_T("v_top"), ZS_TOP}, {ZT_T("v_lef"), ZS_LEF},
    {ZT_T("v_fro"), ZS_FRO}, {ZT_T("v_sei"), ZS_SEI},
};

// The tiles bound to the action ("win" is bound as well, and unknown to it).
const zt_char* const zoom_bound[] = {
    ZT_T("win"),   ZT_T("z_pan"), ZT_T("z_win"), ZT_T("z_lin"), ZT_T("z_in"),  ZT_T("z_out"), ZT_T("z_pre"),
    ZT_T("z_hid"), ZT_T("z_nam"), ZT_T("z_id"),  ZT_T("z_con"), ZT_T("z_mod"), ZT_T("v_top"), ZT_T("v_lef"),
    ZT_T("v_fro"), ZT_T("v_sei"), ZT_T("accept"), ZT_T("cancel"), ZT_T("help"),
};

// The arguments of zoom_dlg bundled for mark and act. They are borrowed pointers, good for that
// one call, and the users here test them for null.
struct zoom_args {
  const ads_point* c1;
  const ads_point* c2;
  dbf* pts;
  int mode;
  const double* pt;
  const intptr_t* e1;
  const intptr_t* e2;
  double size;
};

// Mode is that of acedRedraw: 3 highlights, 4 takes the highlight away. A null pointer or a zero
// name is skipped, as acedRedraw without an entity would redraw the whole viewport.
void highlight(const intptr_t* e, int mode) {
  if (e && (e[0] || e[1])) acedRedraw(e, mode);
}

// Marks the found place; hl 0 leaves the entities of mode 2 as they are.
int mark(const zoom_args& a, bool hl) {
  int rc = RTNORM;
  if (a.mode == ZOOM_MARK_TABLE && a.pts) {
    for (list_cell* row = a.pts->head; row; row = row->cdr) {
      // The table's own cursor moves along with the walk, so a caller finds it on the last row
      // reached and not where it was before.
      a.pts->curr = row;
      list_cell* v = dbf_field_i(ZT_T("PT"), a.pts, nullptr);
      ads_point u;
      // A row without a point stops the marking; crosses drawn for earlier rows stay on the
      // screen.
      if (!v || trans_pt(v->resval.rpoint, 0, 1, u) != RTNORM) {
        rc = RTERROR;
        break;
      }
      grdraw_cross(u, 7, gen_def.snap_cross);
    }
  } else if (a.mode == ZOOM_MARK_POINT) {
    if (a.pt) grdraw_cross(a.pt, 7, gen_def.snap_cross);
    if (hl) {
      highlight(a.e1, 3);
      highlight(a.e2, 3);
    }
  }
  ucs_world();
  ucs_prev();
  return rc;
}

// The view buttons: the view made the UCS, and the square of the view size
// around the point.
void view_square(const zoom_args& a, const zt_char* view) {
  acedCommandS(RTSTR, ZT_T("_-VIEW"), RTSTR, view, RTNONE);
  if (!a.pt) return;
  // With the view as UCS, X and Y run along the screen, so the square can be built by plain
  // offsets. Size 1000 around (200, 300) gives the window (-300, -200) to (700, 800).
  ucs_view();
  ads_point q;
  if (trans_pt(a.pt, 0, 1, q) != RTNORM) return;
  const double h = a.size / 2;
  const ads_point lo = {q[0] - h, q[1] - h, q[2]}, hi = {q[0] + h, q[1] + h, q[2]};
  zoom_window(lo, hi);
}

// Runs between two rounds of the panel, while no dialog is open, because picks and commands need
// the drawing. A cancelled pick simply leads back to the panel.
void act(int st, const zoom_args& a, int32_t* att_edited) {
  ads_point p1, p2;
  switch (st) {
    case ZS_WIN:
      if (acedGetPoint(nullptr, msg_text(272), p1) == RTNORM && acedGetCorner(p1, msg_text(273), p2) == RTNORM)
        zoom_window(p1, p2);
      break;
    case ZS_PAN:
      if (acedGetPoint(nullptr, msg_text(142), p1) == RTNORM && acedGetPoint(p1, msg_text(143), p2) == RTNORM)
        acedCommandS(RTSTR, ZT_T("_-PAN"), RT3DPOINT, p1, RT3DPOINT, p2, RTNONE);
      break;
    case ZS_LIN:
      // The stored corners are WCS, while picked points come in the current UCS; zoom_window gets
      // both kinds in the UCS.
      if (a.c1 && a.c2 && trans_pt(*a.c1, 0, 1, p1) == RTNORM && trans_pt(*a.c2, 0, 1, p2) == RTNORM)
        zoom_window(p1, p2);
      break;
    case ZS_OUT:
      acedCommandS(RTSTR, ZT_T("_ZOOM"), RTSTR, ZT_T("_S"), RTSTR, ZT_T(".5x"), RTNONE);
      break;
    case ZS_PRE:
      zoom_prev();
      break;
    case ZS_HID:
      acedCommandS(RTSTR, ZT_T("_HIDE"), RTNONE);
      break;
    case ZS_NAM: {
      ads_name en = {0, 0};
      // The name starts as zero, so highlight does nothing if the query leaves it unfilled.
      if (cmp_name_cmd(en, 0) == RTNORM) {
        highlight(en, 4);
        ucsicon_refresh();
      }
      break;
    }
    case ZS_IN:
      acedCommandS(RTSTR, ZT_T("_ZOOM"), RTSTR, ZT_T("_S"), RTSTR, ZT_T("2x"), RTNONE);
      break;
    case ZS_CON: {
      cmp_p cur, picked;
      cnpt_rec cp;
      cmp_init(&cur);
      cmp_init(&picked);
      cnpt_init(&cp);
      // A throwaway component record for the connection query. The result and all three records
      // are dropped, so nothing of the pick reaches the caller.
      zt_strcpy_s(cur.cod, 8, ZT_T("PIP"));
      zt_strcpy_s(cur.ord, 3, ZT_T("1"));
      cp.msg_mode = 2;
      snap_cnpt(ZT_T("N"), msg_text(224), &cur, &picked, &cp, 0);
      acutPrintf(ZT_T("\n"));
      break;
    }
    case ZS_ID:
      if (acedGetPoint(nullptr, msg_text(69), p1) == RTNORM) {
        zt_char text[128];
        // acedGetPoint answers in the current UCS, so these are not WCS coordinates when another
        // UCS is set.
        zt_snprintf(text, 128, ZT_T("X: %.2f  Y: %.2f  Z: %.2f"), p1[0], p1[1], p1[2]);
        ok_1(dcl_id, msg_text(776), text);
      }
      break;
    case ZS_MOD:
      if (a.e1) acedCommandS(RTSTR, ZT_T("_DDATTE"), RTENAME, a.e1, RTNONE);
      // Tells the caller that the edit was asked for, not that an attribute really changed.
      if (att_edited) *att_edited = 1;
      break;
    case ZS_TOP:
      view_square(a, ZT_T("_TOP"));
      break;
    case ZS_LEF:
      view_square(a, ZT_T("_LEFT"));
      break;
    case ZS_FRO:
      view_square(a, ZT_T("_FRONT"));
      break;
    case ZS_SEI:
      view_square(a, ZT_T("_SEISO"));
      break;
    default:  // "z_swp" and any other status: nothing to do
      break;
  }
}

}  // namespace

// Shared by all bound tiles. It only records the choice and closes the panel with a status; the
// work itself is left to act.
void zoom_dlg_action(ads_callback_packet* cpkt) {
  if (!cpkt) return;
  dlg_def* d = (dlg_def*)cpkt->client_data;
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    if (!d) return;
    if (d->tut_page[0] || d->vid_page[0])
      win_help_v(d->help_key, d->s4, d->tut_page, d->vid_page);
    else
      win_help(d->help_key, d->s4);
    return;
  }
  for (const auto& k : zoom_keys) {
    if (zt_strcmp(key, k.key) != 0) continue;
    // Only OK and Cancel write s1; the view and query buttons leave it as it was.
    if (d && k.status == ZS_OK) dlg_put(d->s1, ZT_T("C"));
    if (d && k.status == ZS_CANCEL) dlg_put(d->s1, ZT_T("S"));
    dlg_pos_done(cpkt->dialog, d, k.status);
    return;
  }
}

int zoom_dlg(const ads_point c1, const ads_point c2, dlg_def* d, const zt_char* title, const zt_char* message,
             dbf* pts, int mode, const ads_point pt, const ads_name e1, const ads_name e2, int32_t* att_edited,
             double view_size) {
  if (!d) return RTERROR;
  // The corners are kept as pointers to whole points so that a null one can still be told apart in
  // act.
  const zoom_args a{(const ads_point*)c1, (const ads_point*)c2, pts, mode, pt, e1, e2, view_size};
  if (mark(a, true) != RTNORM) {
    if (mode == ZOOM_MARK_POINT) {
      highlight(e1, 4);
      highlight(e2, 4);
    }
    return RTERROR;
  }
  // Any value above ZS_OK gets the loop started; no button returns 4.
  int st = 4;
  int rc = RTNORM;
  while (st > ZS_OK) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, d, 1, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
      rc = RTERROR;
      st = ZS_CANCEL;
      break;
    }
    dlg_set_tile(h, d->name, title);
    dlg_set_tile(h, ZT_T("mes_t"), message);
    dlg_set_tile(h, ZT_T("zoom_t"), msg_text(636));
    // Each round creates the dialog anew, so texts, the disabled state and the actions have to be
    // set again.
    ads_mode_tile(h, ZT_T("z_mod"), d->num_s[ZOOM_NO_MOD] == 1 ? MODE_DISABLE : MODE_ENABLE);
    for (const zt_char* k : zoom_bound) {
      ads_action_tile(h, k, zoom_dlg_action);
      ads_client_data_tile(h, k, d);
    }
    st = ZS_CANCEL;
    if (ads_start_dialog(h, &st) != RTNORM) st = ZS_CANCEL;
    // OK and Cancel leave through the loop condition here, without an action or new marking.
    if (st <= DLGSTATUS) continue;
    act(st, a, att_edited);
    // The crosses are temporary graphics that a zoom or regeneration wipes out, so they are drawn
    // again. After a hide the entities are not highlighted anew. A failure here does not end the
    // panel.
    mark(a, st != ZS_HID);
  }
  if (mode == ZOOM_MARK_POINT) {
    highlight(e1, 4);
    highlight(e2, 4);
    ucs_world();
    ucs_prev();
  }
  // Reached after OK, Cancel and a failed reopening alike, so the next zoom panel can start from
  // this position.
  dlg_pos_store(d, &dlg_pos[ZOOM_POS_SLOT]);
  if (rc != RTNORM) return RTERROR;
  return st == ZS_OK ? RTNORM : RTERROR;
}
