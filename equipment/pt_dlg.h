// The point dialogs of the equipment commands: an insertion point, with or
// without a rotation angle, typed, picked in the drawing or taken from the
// project's named reference points (<prj>RPT.DBF of the DBF folder, fields
// DES, X, Y, Z and ANG).
//
// Coordinates are those of the current UCS, angles in degrees. The
// caller's point and angle change only when the dialog is accepted; a
// cancelled dialog or a cancelled pick leaves them as they were and still
// answers RTNORM. RTERROR only when a dialog cannot be opened.
#pragma once

#include "host/ads.h"
#include "host/dcl.h"

// "pt_ang": position label, angle label, dialog title; the point and the
// angle (degrees) in and out.
int dlg_pt_ang(const zt_char* pos_label, const zt_char* ang_label, const zt_char* title, ads_point pt,
               double* ang);
// "pt_only": the same without the angle.
int dlg_pt_only(const zt_char* pos_label, const zt_char* title, ads_point pt);
// The callback of both (client data: the dialog's descriptor).
void pt_ang_action(ads_callback_packet* cpkt);

// "win_sel_1": the reference point chosen from <prj>RPT.DBF into pt and ang
// (each field only when the table has it). RTERROR on cancel, a missing
// table or unreadable rows.
int dlg_win_sel_1(ads_point pt, double* ang);
void win_sel_1_action(ads_callback_packet* cpkt);
