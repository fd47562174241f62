// What the keyword dispatchers and the other subsystems call of component
// placement and routing: the current-line defaults of the anchor block,
// placement of components, snaps to piping points, the line commands,
// moving and rotating, connection editing, automatic piping and fitting
// placement, typical arrangements and reference points.
//
// Results are RTNORM or RTERROR; the callers named below use them as said.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "host/dcl.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"
// Linked documents and the P&ID module's records: lnk_lookup, edata_open,
// krm_data_win.
#include "routing/doc_link.h"

struct dbft;

// zt_ap MOD, SHO and NEWLINE: edit or show the drawing's current-line
// defaults, make a new current line. zt_ap_mod shows the box of message
// 498 when the drawing has no line; otherwise the result of "modap" goes
// into the drawing's current line and its anchor.
int zt_ap_mod();
int zt_ap_show();
int newline_cmd();

// cmp: places components of the code (at most 6 characters) again and
// again; manual is handed to every placement.
int cmp_cmd(const zt_char* cod, short manual);
// c:cmp_name: the user picks a piping object, which is highlighted and
// shown; its name is left in ent (the caller removes the highlight).
int cmp_name_cmd(ads_name ent, short hint);

// zt_cmd SNAP: lets the user pick a connection point (mode "N") or the
// centre of a component ("C") and fills the connection-point record (pt_cn,
// pt_gap, pt_ins). cur is preset by the caller (code "PIP", ORD "1").
int snap_cnpt(const zt_char* mode, const zt_char* prompt, cmp_p* cur, cmp_p* picked, cnpt_rec* cp, short line_flag);
// iso_cmd SNAP and the sheet commands: the user picks an entity of an
// isometric or spool sheet; pt1 gets the point on the sheet and pt2 the
// matching point of the model (both WCS), ent the entity, grp (capacity
// grp_cap) the connection's group "D1" ... "D9", std (capacity std_cap) the
// component's standard. mode (capacity mode_cap) is "C" the centre, "X"
// the connection set back by its gap or "E" the connection; with two or
// more of allow_c, allow_x, allow_e set the user chooses it in "pos_mode"
// and it is written back. show_cross 1 marks the sheet point. The UCS is
// given back as it was. RTNORM, or RTERROR after the refusal's box.
int snap_pt(zt_char* mode, size_t mode_cap, ads_point pt1, ads_point pt2, ads_name ent, zt_char* grp, size_t grp_cap,
            short allow_c, short allow_x, short allow_e, short show_cross, zt_char* std, size_t std_cap);

// The line commands of zt_cmd: LINE_N, LINE_R, LINE_CH (the option chosen
// in its line chooser, 1 or 2, left in *option), LINE_CO, LINE_DEL.
int line_n_cmd();
int line_r_cmd();
int line_ch_cmd(short* option);
int line_co_cmd();
int line_del_cmd();

// ROTA_AXIS / ROTA_PLANE (mode "AXIS" or "PLANE"; any other mode does
// nothing): the object is turned about its own X axis (an OLET about its
// branch) or its own Z axis by an angle the user gives. ask 1: the user
// picks it and selects companions; ask 0: ent is given, or with set 1 the
// set ss, whose first member becomes ent. The UCS is left as the object's
// own (AXIS) or as it was (PLANE).
int rota_cmp(const zt_char* mode, ads_name ent, short ask, short set, ads_name ss);
// eq_cmd ROTA_NOZ: a nozzle turned in "rota_xyz" about an axis parallel to
// the UCS's X, Y or Z through its root or its connection point, as often
// as the user likes. ask 1 with mode 1: any object picked with companions;
// mode 2: a nozzle picked as an equipment part (refused with 174 when it is
// none). Both refuse drawings other than 3D models and typical
// arrangements (360).
int rota_noz_cmd(ads_name ent, short ask, short mode, short set, ads_name ss);
void rota_xyz_action(ads_callback_packet* cpkt);
// MOVE: joins the selected piping to a connection point (move_join.h).
int move_cmd();

// MDEF (with the developer test mode), PT_CON, IMPL_MOD, ICLA_MOD,
// CMP_PTREF.
int mdef_cmd(short test_mode);
int pt_con_cmd();
int impl_mod_cmd();
int icla_mod_cmd();
int cmp_ptref_cmd();

// AUTO_PIP (the text of the second LISP argument), AUTO_PLC.
int auto_pip_cmd(const zt_char* text);
int auto_plc_cmd();

// CMP_MNU (reads test_mode), TIP, CMP_PLINE (code of at most 7 characters).
int cmp_mnu_cmd();
int tip_cmd();
int cmp_pline_cmd(const zt_char* cod);

