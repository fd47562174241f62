/*
 * Runs a dialog that turns the user coordinate system about one axis by an angle, or sets it to
 * world or back to the previous one. axis_rot fills a descriptor and hands it to dlg_run with
 * axis_setup and axis_work. The callback axis_rot_action either stores an edit in the descriptor
 * or ends the dialog with a status, and axis_work carries out that status. The descriptor is the
 * shared state: num_r holds the angle in degrees, s1 its shown text and s2 the key of the chosen
 * axis. Whoever changes the angle must call show_angle, or the two drift apart.
 */
#include "cadkit/axis_rot.h"

#include <cmath>

#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/ucs.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// The angle in degrees lives in the descriptor's numeric area.
enum { NUM_ANGLE = 0 };

// Both pointers are borrowed from the arguments of axis_rot and are used only while dlg_run is
// running.
struct axis_state {
  const zt_char* title;
  const double* base;
};

// s1: the angle as the dialog shows it.
void show_angle(dlg_def* d) { zt_snprintf(d->s1, DLG_S_CAP, ZT_T("%6.2f"), d->num_r[NUM_ANGLE]); }

void axis_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (axis_state*)data;
  dlg_set_tile(h, ZT_T("axis_rot"), st->title);
  dlg_set_tile(h, ZT_T("axis_t"), msg_text(745));
  dlg_set_tile(h, ZT_T("ang_t"), msg_text(134));
  dlg_set_tile(h, ZT_T("ucs_xyz"), d->s2);
  dlg_set_tile(h, ZT_T("ang"), d->s1);
  // Only the tiles that edit the descriptor get it as client data; the buttons that end the dialog
  // are handled before it is read.
  for (const zt_char* k : {ZT_T("ang"), ZT_T("ang_0"), ZT_T("ang_90"), ZT_T("ang_180"), ZT_T("ang_270"),
                           ZT_T("ucs_xyz")})
    ads_client_data_tile(h, k, d);
  // This tile carries a help text instead of the descriptor, so the callback must deal with "help"
  // before it casts client data to dlg_def.
  ads_client_data_tile(h, ZT_T("help"), const_cast<zt_char*>(msg_text(744)));
  for (const zt_char* k : {ZT_T("ucs_xyz"), ZT_T("ang"), ZT_T("ang_0"), ZT_T("ang_90"), ZT_T("ang_180"),
                           ZT_T("ang_270"), ZT_T("pick_ang"), ZT_T("rotate"), ZT_T("wcs"), ZT_T("undo"),
                           ZT_T("help")})
    ads_action_tile(h, k, axis_rot_action);
}

// The work a button asks for; the dialog then opens again.
int axis_work(int status, dlg_def* d, void* data) {
  auto* st = (axis_state*)data;
  if (status == AXIS_ROT_PICK) {
    zt_char prompt[DLG_S_CAP + 2];
    zt_snprintf(prompt, DLG_S_CAP + 2, ZT_T("\n%s"), msg_text(134));
    acedInitGet(RSG_NONULL, nullptr);
    ads_real a = 0;
    if (acedGetAngle(st->base, prompt, &a) == RTNORM) {
      // The host returns radians, the dialog works in degrees: pi/2 becomes 90. A cancelled prompt
      // leaves the old angle.
      d->num_r[NUM_ANGLE] = a * 180.0 / M_PI;
      show_angle(d);
    }
  } else if (status == AXIS_ROT_ROTATE) {
    // With an angle of zero there is nothing to turn, so no command is issued. An axis key other
    // than "ucs_y" or "ucs_z" counts as X.
    if (d->num_r[NUM_ANGLE] != 0.0) {
      const zt_char* axis = zt_strcmp(d->s2, ZT_T("ucs_y")) == 0   ? ZT_T("_Y")
                            : zt_strcmp(d->s2, ZT_T("ucs_z")) == 0 ? ZT_T("_Z")
                                                                   : ZT_T("_X");
      ucs_axis(axis, d->num_r[NUM_ANGLE]);
    }
  } else if (status == AXIS_ROT_WORLD) {
    ucs_world();
  } else if (status == AXIS_ROT_BACK) {
    ucs_prev();
  }
  return RTNORM;
}

}  // namespace

void axis_rot_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  const zt_char* value = cpkt->value ? cpkt->value : ZT_T("");
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("ucs_rota"), (const zt_char*)cpkt->client_data);
    return;
  }
  struct ending {
    const zt_char* key;
    int status;
  };
  const ending endings[] = {{ZT_T("pick_ang"), AXIS_ROT_PICK},
                            {ZT_T("rotate"), AXIS_ROT_ROTATE},
                            {ZT_T("wcs"), AXIS_ROT_WORLD},
                            {ZT_T("undo"), AXIS_ROT_BACK}};
  for (const ending& e : endings)
    if (zt_strcmp(key, e.key) == 0) {
      ads_done_dialog(cpkt->dialog, e.status);
      return;
    }
  auto* d = (dlg_def*)cpkt->client_data;
  if (!d) return;
  if (zt_strncmp(key, ZT_T("ucs"), 3) == 0) {
    // The value of the axis cluster is the key of the chosen button, such as "ucs_y", which
    // axis_work compares later.
    zt_strcpy_s(d->s2, DLG_S_CAP, value);
  } else if (zt_strcmp(key, ZT_T("ang")) == 0) {
    // rtrim works in place, so it gets a local copy and not the host's text.
    zt_char text[DLG_S_CAP];
    zt_strcpy_s(text, DLG_S_CAP, value);
    rtrim(text);
    double a = d->num_r[NUM_ANGLE];
    // The descriptor takes the number only when tile_real accepts it; then the tile is rewritten
    // in the standard form, so that 45 shows as " 45.00".
    if (tile_real(dcl_id, cpkt->dialog, ZT_T("ang"), text, &a, msg_text(446), msg_text(402)) == RTNORM) {
      d->num_r[NUM_ANGLE] = a;
      show_angle(d);
      ads_set_tile(cpkt->dialog, ZT_T("ang"), d->s1);
    }
  } else if (zt_strncmp(key, ZT_T("ang_"), 4) == 0) {
    // The angle is part of the key: "ang_270" without its first 4 characters reads as 270.
    d->num_r[NUM_ANGLE] = zt_strtod(key + 4, nullptr);
    show_angle(d);
    ads_set_tile(cpkt->dialog, ZT_T("ang"), d->s1);
  }
}

// Opens with the X axis and an angle of 0. Only leaving by DLGOK gives RTNORM; a cancel is
// RTERROR, just like a dialog that could not run.
int axis_rot(const ads_point base, const zt_char* title) {
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("axis_rot"));
  zt_strcpy_s(d.s2, DLG_S_CAP, ZT_T("ucs_x"));
  d.num_r[NUM_ANGLE] = 0.0;
  show_angle(&d);
  axis_state st = {title, base};
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, axis_setup, axis_work, &st, &status) != RTNORM) return RTERROR;
  return status == DLGOK ? RTNORM : RTERROR;
}
