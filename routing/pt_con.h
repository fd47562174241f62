// The connection-point editor of PT_CON (pt_con_cmd in routing/routing.h):
// the connections of one placed component, moved in the component's own
// coordinate system, their gaps and second points set, connections beyond
// the catalogue's added and deleted, and the whole written back into the
// component's connection groups.
//
// Connections are numbered 1 to n (at most PT_CON_MAX) in the order of their
// groups D1, D2 ...; those up to the catalogue's count (ncp) are catalogue
// connections, which keep their diameter and end and move only along their
// axis (from the second point through the face point); the others are added
// connections, free in position, diameter and end, without gap.
#pragma once

#include "base/dbft.h"
#include "cadkit/dlg.h"
#include "host/ads.h"
#include "host/dcl.h"
#include "records/cmp_p.h"

#define PT_CON_MAX 100
#define PT_CON_TEXT_CAP 41

struct pt_con_state {
  zt_char dlg_name[16];  // "pt_con", or "pt_con_op" when the code has face points
  dlg_def d;             // the position and the dialog's help texts
  zt_char idx_name[DLG_IDX_CAP], idx_diam[DLG_IDX_CAP], idx_end[DLG_IDX_CAP];
  zt_char t_x[PT_CON_TEXT_CAP], t_y[PT_CON_TEXT_CAP], t_z[PT_CON_TEXT_CAP];
  zt_char t_opx[PT_CON_TEXT_CAP], t_opy[PT_CON_TEXT_CAP], t_opz[PT_CON_TEXT_CAP];
  zt_char t_gap[PT_CON_TEXT_CAP];
  int ncp;    // connections the catalogue gives the code
  int cur;    // the current connection (1 to n)
  int n;      // connections
  int limit;  // PT_CON_MAX
  int face;   // 1: connections have second points
  ads_point pt[PT_CON_MAX + 1];  // points, in the component's coordinate system
  ads_point sp[PT_CON_MAX + 1];  // second points (the origin without face points)
  ads_point fp[PT_CON_MAX + 1];  // face points: the point moved back by the gap
  double gap[PT_CON_MAX + 1];
  double num[PT_CON_MAX + 1];    // the number field of each connection code
  dbft* tpt;  // "dcl.tpt": NAME, DIAM, END, IMPL, JOINT_C, JOINT_N per connection
  const cmp_p* rec;
};

// The dialog "pt_con" / "pt_con_op" on the state. RTNORM when the user
// accepted and confirmed; RTERROR on cancel or a failed conversion.
int dlg_pt_con(pt_con_state* st, const cmp_p* rec);
void pt_con_action(ads_callback_packet* cpkt);

// Moves catalogue connection k to the point of its axis nearest to the
// picked point p (in plan; a vertical axis keeps the picked height): the new
// point and its gap (the distance from the face point) into out and *gap.
// RTERROR after the box when the point would reach the second point or lie
// inside the face.
int cnpt_axis_project(const ads_point p, const ads_point face, const ads_point second, ads_point out, double* gap,
                      const pt_con_state* st);

// Refreshes the coordinate and gap texts of the current connection.
void pt_con_texts(pt_con_state* st);
