// The block builder of piping components and the section interpreter of
// the component scripts.
//
// cmp_block_3d settles a filled component record's remaining connection
// data, names its block after the component's code and sizes, runs the
// component script's 3D section (or its insulation section) into a new
// block when the drawing has no block of that name (or the test mode asks
// for a rebuild), inserts the block and writes the component's extended
// data. pdl_run_section executes the lines of one section of an open script
// (from a line that begins with the start key to one that begins with the
// stop key) and collects what they draw into a selection set; the isometric
// and 2D symbol scripts use it with their own run modes and keys.
//
// Results are RTNORM or RTERROR; every failure is reported (a line or a
// box) before it is returned.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "catalogue/pdl/pdl_ctx.h"
#include "host/ads.h"
#include "records/cmp_p.h"

#define PDL_KEY_CAP 101         // start and stop keys
#define CMP_BLOCK_NAME_CAP 201  // a block name of at most 200 characters

// Runs one section. The run mode is ctx's; stop_key (capacity PDL_KEY_CAP)
// becomes "STOP_INS" when an insulation body (cmp ins 1) finds its own
// section first. Every entity the section adds is appended to ss (made by
// the first addition when it is {0, 0}); first_ent gets the first. file is
// the open script, positioned before the section; path names it in
// messages. *done is 1 once a primitive drew.
int pdl_run_section(cmp_p* cmp, pdl_ctx* ctx, const zt_char* start_key, zt_char* stop_key, ads_name ss,
                    ads_name first_ent, FILE* file, const zt_char* path, int16_t trace, int32_t* done);

// The block name of the component (capacity CMP_BLOCK_NAME_CAP): code key,
// size text, display diameters 1 and 2, rating, ends 1 and 2, and as the
// record asks the schedule (th 1), "ES" (mode 2), the insulation class (ins
// 1) and a standard other than the project's. typed 1 marks parameter
// values typed in. RTERROR, out empty, for a name over 200 characters.
int cmp_block_name(const cmp_p* cmp, int16_t th, int16_t typed, zt_char* out, size_t cap);

// Builds (when needed) and inserts the component's block. test: rebuild an
// existing block; manual: ask the parameter values; kind and sub: the kind
// of the point of placement (passed to the connection check and the offset
// move); xd: the date text of the extended data. On RTNORM the insert is
// the drawing's last entity, unless the record's regen is 1 (only the block
// is made).
int cmp_block_3d(cmp_p* cmp, int16_t test, int16_t manual, const zt_char* kind, const zt_char* sub,
                 const zt_char* xd);

// Symbol blocks of the scripts' sections.
// 1 when the BLOCK table has the name.
int pdl_block_exists(const zt_char* name);
// Defines the block from what (an entity, type RTENAME, or a selection set,
// type RTPICKS) with the base point: "_-BLOCK" name base what Enter, or for
// a block that exists "_-BLOCK" name "_Y" base what Enter.
int pdl_block_define(const zt_char* name, const ads_point base, int type, const intptr_t* what);
