// Annotation value texts that need more than one field: component and
// parameter texts built from a format of "+"-joined tokens, the elevation
// texts of connection points and sheet ends, the north/east coordinate
// texts and the 3D coordinate annotation with its two leader lines.
//
// Value texts hold ANN_VALUE_CAP - 1 characters; a longer expansion is cut
// there. Results are RTNORM or RTERROR.
#pragma once

#include <cstddef>

#include "host/ads.h"

struct cmp_p;
struct cnpt_rec;
struct ann_style;

#define ANN_VALUE_CAP 201  // a value text of 200 characters
#define ANN_COORD_CAP 51   // one coordinate text

// The format of the type's CMP or PAR definition (3D_CMP, 3D_PAR, ISO_CMP,
// ISO_PAR) expanded token by token for the component of ent, whose LCC the
// caller has unpacked into rec. Each value is followed by one blank; a token
// without a value (no group D1/D2, no such parameter) is passed over. A code
// key or material the catalogue lacks is printed and the text so far kept.
// RTERROR for another type or an unclosed literal (box with "err_ann_cm").
int anno_text_fmt(const zt_char* type, const ads_name ent, cmp_p* rec, zt_char* out, size_t cap);

// The first item 1040 of the group PARAM into parameter 1, the further ones
// into parameters 2 to 9 (npar counts them), TRIM_ANG into the trim angle.
// RTERROR when the entity cannot be read.
int ann_param_read(const ads_name ent, cmp_p* rec);
// "%.2f" of parameter n for a token "PAR[" whose fifth character is the
// digit n (1 to npar), "%.1f" of the trim angle for "TRI_A".
int ann_param_text(const cmp_p* rec, const zt_char* token, zt_char* out, size_t cap);

// A length as an annotation shows it: "%+.0f", or the imperial text in the
// project's mode and precision when DIM_MM_INC is not 0.
int ann_len_text(double v, short with_sign, zt_char* out, size_t cap);

// Elevation text of a connection point (world) for the types 3D_EBP,
// 3D_ETP (moved down / up by half the outside diameter of diam in the
// standard std; pt then holds the moved point), 3D_ECL, 3D_EWP, 3D_EFF and
// 3D_EIN (the point's own z).
int ann_elev_3d(ads_point pt, const zt_char* type, const zt_char* diam, zt_char* out, size_t cap,
                const zt_char* std);
// The same on a sheet: ISO_EBP and ISO_ETP take the diameter from the group
// grp ("D1" to "D9") of ent, split into cp (box 91 when it is missing);
// ISO_ECL, ISO_EFF and ISO_EWP the end point's z.
int ann_elev_iso(ads_point pt, const zt_char* type, const ads_name ent, const zt_char* grp, cnpt_rec* cp,
                 zt_char* out, size_t cap, const zt_char* std);
// The outside diameter of a diameter code in a standard: the loaded pipe
// table for the project's standard, else the standard's own.
int ann_diam_std(const zt_char* diam, const zt_char* std, double* val);

// The north and east texts of a point for a north angle of 0, 90, 180 or
// -90 (within 0.001): a direction letter of message 332, a blank and the
// unsigned number. Any other angle: box with help key "north_err", RTERROR.
// Each output holds ANN_COORD_CAP characters.
int coord_ne_text(double north, const ads_point pt, zt_char* t1, zt_char* t2);

// 3D_COA / 3D_COG: the two coordinate texts of pt (world) drawn at the pick
// point (UCS), each with its leader line, the second in the UCS turned by
// 90 degrees about Z; texts into text_ss, lines into line_ss.
int ann_coords_3d(double north, const zt_char* type, const ann_style* st, const ads_point pt,
                  const ads_point pick, ads_name text_ss, ads_name line_ss, short fixed_h);
