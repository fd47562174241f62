// The connection data of a component's block definition checked against
// its component record, and the move of a freshly inserted component by the
// gap of the connection at which it was attached.
#pragma once

#include "host/ads.h"
#include "records/cmp_p.h"

// Reads the connection points and interference data that the first entity
// of the block definition carries (blk: the block's record from the host's
// BLOCK table; name: the block name for messages), applies the gaps of the
// connections (half the gasket thickness at flanged ends but gap_skip, half
// the butt-weld gap at ends that fit the butt-weld end type of the project)
// and works out how the insert is placed: the base offset, the rotation
// about Z (in and out in degrees) and, when the alignment connection leaves
// the XY plane, the elevation flag and angle (radians).
//
// The caller starts base at 0,0,0, the angle at 0, the elevation flag at 0
// and the alignment connection at its choice (1 as a rule); kind and sub
// are those of the picked point. Pipes and nozzles align on no connection,
// and neither do accessories (order "A") nor a placement on a route line
// with sub-kind "C"; sub-kind "2" aligns on connection 2. On RTNORM the
// record holds gap, int_v, pt and (with face points) pt_face of its
// connections as they lie around the insertion point; a pipe's length is
// shortened by its gaps. Faults are shown in message boxes with their help
// keys; on RTERROR the record may be partly updated.
int cmp_block_check(const struct resbuf* blk, cmp_p* rec, const zt_char* name, ads_point base, double* ang,
                    const zt_char* kind, const zt_char* sub, int* align, int* elev_flag, double* elev_ang);

// Moves the last entity of the drawing (the component just inserted) along
// the current UCS X axis so that connection n lies its gap behind the
// origin. Pipes are not moved, nor is a connection without gap unless sub
// is "C" (then the distance from the connection point to the insertion
// point is taken).
int cmp_offset_move(const cmp_p* rec, const zt_char* sub, int n);
