// The service operations of the component record and of the
// connection-point record: clear, copy and reset between placements.
//
// Each operation touches a fixed set of fields and leaves every other field
// as it was (see the lists below). A field that cmp_init does not clear is
// written by its filler before it is read: the catalogue lookup fills the
// script name, the P&ID code and the catalogue numbers, the placement and
// the block code fill the points. A caller that wants a record with every
// byte defined declares it value-initialised (cmp_p rec{};) before the clear.
#pragma once

#include "records/cmp_p.h"
#include "records/cnpt_rec.h"

// Clears the record: the texts to the empty text and the numbers to 0 of
// line, cod, cod_key, cod_next, ope, pcla, icla, diam, dd, rad and pcla_n
// (slots 1-9), gap (slots 1-99), gap_skip, pipe_gap (slots 1-2), rat, sch,
// rat2, sch2, std, end and end_txt (slots 1-9), mat, coda, coda_des, thck,
// spool, ext_code, alt_code, ext_des, weight, tag, tag_part (slots 1-3),
// tag_n, gas_fl, gap_bw, lylr, lycm, color, npar, param and param_zero
// (slots 1-9), ncp, ord, cls, snap, snap_w1, snap_c, snap_w2, snap3,
// snap_kind, diam_done, des, mat_des, dia_n, dia_1, sup, pic, face, ang,
// length, imp, tol_gap, nx, trim_ang, mode, regen, loaded, ins, blk_name,
// ss_new, src_ok and src_ent. Not cleared: pdl, krm, int_code, stu, gas,
// param_msg, int_v, pt, pt_face, iso_pdl, snap2, snap4, insul, pc, radius,
// ins_thk and slot 0 of the slotted arrays.
void cmp_init(cmp_p* rec);

// Copies from src into dst the fields that cmp_init clears, except ins,
// src_ok and src_ent; every other field of dst keeps its value.
void cmp_copy(cmp_p* dst, const cmp_p* src);

// Clears the results of one placement so that the same component data can
// be placed again: mode, regen, loaded, pipe_gap (slots 1-2), gap (slots
// 1-99), gap_skip, tag, tag_part (slots 1-3), diam_done, snap_w1, snap_w2,
// snap_kind, trim_ang, length and radius. Everything else keeps its value.
void cmp_reset_place(cmp_p* rec);

// Clears the connection-point record: points 0,0,0, texts empty, numbers 0,
// except diam (six blanks) and msg_mode (1); pt_gap, pt_on_pipe, sel_rad,
// xr_d1, axis and xr_std1 keep their values.
void cnpt_init(cnpt_rec* rec);
