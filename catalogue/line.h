// Lines: the line record's use by the catalogue, the split of a line name by
// the project's line-number format (fluid code, isometric name), line
// records read from the drawing's line list or a line table, the line
// chooser dialog, the picks that identify a line, the next free numbered
// block and layer names, and the LINE definition insert of a new line.
//
// A line is defined in a 3D model drawing by one insert of the empty block
// "LINE" at 0,0,0 on its route layer ("LR" and a number) carrying the
// groups LCC (the line code, 68 columns) and DAT (the date) of "3R-EZ"; its
// components lie on the layer "C" followed by the route layer.
//
// Results are RTNORM or RTERROR unless said otherwise.
#pragma once

#include <cstddef>
#include <cstdio>

#include "records/line_ap.h"
#include "host/ads.h"
#include "host/dcl.h"

struct dbft;

#define LINE_NAME_CAP 40   // a line name: 35 significant characters
#define ISO_NAME_MAX 250   // an isometric name is cut to 250 characters

// The fluid code (the field the FLUID item names) of the line name, cut to
// the line-name width and stripped of trailing blanks; with iso_flag the
// isometric name too: from the P&ID line list when the ISO_NAME switch is
// on and the list is loaded (a missing row or column shows its box and
// falls back to the format; an empty ISO_NAME there gives an empty name),
// else from the ISO_NAME item (digits name fields, "&...&" literals, other
// characters as they stand); cut to N_FILE_MAX when ISO_FRM_SC's number is
// 1, and every character unsafe in a file name replaced by "_". With
// log_flag every box is also written to the log. Always RTNORM.
int line_iso_name(const zt_char* line, zt_char* iso_name, size_t iso_cap, zt_char* fluid, size_t fluid_cap,
                  short iso_flag, short log_flag, FILE* log);

// Fills line, pcla, icla, d1, gas_fl, gap_bw, lylr and lycm ("C" + lylr)
// from a row of the drawing's line list: mode 1 the first row whose
// LCC_1000 begins with the key (a line name), mode 2 the row whose layer
// equals the key. pa, lr_ref and line_prev stay. A row not found shows its
// box (help key "line_def1" or "line_def2"); RTERROR also for another mode,
// no list, an empty code or a missing column.
int line_def_get(const zt_char* key, short mode, line_ap_rec* out);
// Fills line (the name given), d1, pcla, icla, gas_fl and gap_bw from the
// first row whose LINE begins with the name of a table with the columns
// LINE, DIAM, PCLA, ICLA, GAS and GAP. RTERROR for an empty table, a line
// not found (box) or a missing column.
int line_tab_read(const zt_char* name, dbft* t, line_ap_rec* out);

// The line chooser: kind 1 "line_sel", kind 2 "line_sel_r" (with the
// option row rb1 / rb2 into *option: 1, 2 or 0). The proposed name selects
// the first row; "pick" picks a line in the drawing. On accept the record
// is filled as line_def_get does; RTERROR on cancel, an empty line list
// (box 498) or another kind.
int dlg_line_sel(line_ap_rec* out, const zt_char* proposed, const zt_char* title, const zt_char* help_key,
                 short kind, short* option);
// The callback of every tile of the line chooser.
void line_sel_action(ads_callback_packet* cpkt);

// Picks a component: its layer must begin with "CLR"; route layer = the
// layer without its first character. RTCAN when cancelled.
int pick_cmp_layer(ads_name ent, zt_char* lylr, size_t lylr_cap, zt_char* lycm, size_t lycm_cap);
// Picks a route entity and the nearest point on it (WCS), with its layer
// and entity type; suffix (or NULL) is added to the prompt.
int pick_line_point(ads_name ent, ads_point pt, zt_char* layer, size_t layer_cap, zt_char* type, size_t type_cap,
                    const zt_char* suffix);
// Picks any object of a line: a layer "CLR..." or "LR..." gives both layers.
// RTCAN when cancelled.
int pick_line_layers(zt_char* lylr, size_t lylr_cap, zt_char* lycm, size_t lycm_cap);

// The prefix and one more than the number after the prefix in the last
// block name (BLOCK table order) that begins with the prefix; the prefix
// and 1 when none does. When that name exists already (blocks made out of
// order), the number counts up until the name is free.
int new_block_name(const zt_char* prefix, zt_char* out, size_t cap);
// The prefix and one more than the highest number after the prefix among
// the layer names that begin with it; *highest gets that number (0 when
// none).
int new_layer_name(const zt_char* prefix, zt_char* out, size_t cap, int* highest);

// Defines a new line: the register row (when the project keeps registers),
// the route layer new_layer_name("LR") into lylr (capacity cap), the block
// LINE when missing, its insert on that layer with the groups LCC and DAT,
// and the row of the drawing's line list. When a step after the register
// row fails, that row is deleted again.
int line_def_block(line_ap_rec* line, zt_char* lylr, size_t cap);
