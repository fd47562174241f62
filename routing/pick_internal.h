// Helpers shared by the pick resolution files: prefix tests, bounded copies
// of texts and pieces of texts, the attached-drawing test of a block and
// the texts of an object of the LUV module.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "records/cnpt_rec.h"

// 1 when s begins with the first n characters of p (n 0: all of p).
int pick_starts(const zt_char* s, const zt_char* p, size_t n = 0);
// Copies at most cap - 1 characters of src into out (NULL: empty).
void text_cut(zt_char* out, size_t cap, const zt_char* src);
// Characters pos (1-based) to pos + n - 1 of src, as far as they exist,
// cut to the capacity.
void text_piece(zt_char* out, size_t cap, const zt_char* src, size_t pos, size_t n);
// The text of the first group of the code in an entity's data list (NULL
// when there is none).
const zt_char* rb_text(const struct resbuf* rb, int code);
// *xref 1 when the block named is an attached drawing: its block record
// carries an xref path (group 1; on ZWCAD-like hosts a non-empty one).
// RTERROR when the block table has no such block.
int block_is_xref(const zt_char* block, int* xref);
// The block a container insert of a nested pick names, cut to cap, and
// whether it is an attached drawing: *has_block 0 when the entity names no
// block (then *xref is 0). RTERROR when the entity cannot be read or its
// block is not in the block table.
int container_block(const ads_name e, zt_char* block, size_t cap, int* has_block, int* xref);
// The texts of a LUV object (CMP, ID, STD of "VORNEX-LUV") into cp: xr_t1,
// xr_t5, xr_s1, xr_std1, xr_t2; also xr_lcc (the CMP text) when lcc is not
// 0. 0 when all are there, 1 when there is no CMP, 2 when ID or STD is
// missing.
int luv_texts(const ads_name ent, cnpt_rec* cp, int lcc);
// The "err_nocmp" box (ok_help_1, 448/55).
void box_no_cmp();
