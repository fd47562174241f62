// The equipment script engine: runs one section of an EDL script (the body
// of a parametric equipment type, or the piping that belongs to it) on the
// statement, transform, primitive and expression machinery of the component
// scripts, with its own section keys, conditional lines, component-data
// keys, references to the nozzle table of the equipment and the component
// generator PIPE_GEN.
//
// The caller opens the script, prepares the script context (P1 .. P9 and
// R1 .. Rn), runs pass 1 and, when it drew something, pass 2, and closes the
// file. Results are RTNORM or RTERROR; every failure is on the command line
// before it is returned (the engine shows no box).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "catalogue/pdl/pdl_ctx.h"
#include "host/ads.h"
#include "records/cmp_p.h"

#define EQU_NOZ_MAX 5      // nozzles 1 .. 5
#define EQU_PAR_MAX 9      // parameters P1 .. P9
#define EQU_NOZ_TEXT_CAP 21
#define EDL_REF_CAP 64     // the text of a reference

// The equipment parameter record: filled by the parametric equipment
// command from its dialogs, read by the engine. Index 0 of the nozzle
// arrays is never filled.
struct equ_par {
  zt_char name[51];   // equipment name (EQU data)
  zt_char cls[26];    // equipment class
  zt_char code[21];   // type code: the script's file name (6 used)
  zt_char des[51];    // description of the type
  int16_t n_par;      // number of parameters, at most 9
  int16_t n_noz;      // number of nozzles, at most 5
  double par[11];     // P1 .. P9 at indexes 1 .. 9
  ads_point pos;      // insertion point
  double ang;         // rotation about Z, degrees
  zt_char dia[EQU_NOZ_MAX + 1][EQU_NOZ_TEXT_CAP];
  zt_char end[EQU_NOZ_MAX + 1][EQU_NOZ_TEXT_CAP];
  zt_char rat[EQU_NOZ_MAX + 1][EQU_NOZ_TEXT_CAP];
  zt_char sch[EQU_NOZ_MAX + 1][EQU_NOZ_TEXT_CAP];
  double len[EQU_NOZ_MAX + 1];
  double gap[EQU_NOZ_MAX + 1];
};

// Runs the section of the pass (1: "START_EQU" .. "STOP_EQU", the body; 2:
// "START_PIPE" .. "STOP_PIPE", the piping) from the file's current
// position. Every entity drawn is added to ss (made by the first addition
// when it is {0, 0}); *drawn is set to 1 by any primitive that draws. layer
// is the equipment layer that generated components go on. path is not
// used. RTNORM when the section reached its stop key.
int edl_run(const equ_par* par, pdl_ctx* ctx, FILE* file, const zt_char* path, int16_t trace, int32_t* drawn,
            int16_t pass, const zt_char* layer, ads_name ss);

// Applies the line when it is a component-data key: RTNORM when applied, 1
// when the line is no key, RTERROR when a value failed (a code the
// catalogue rejects, an unusable LEN= value, a reference to a nozzle past
// the table).
int edl_key_line(const zt_char* line, pdl_ctx* ctx, cmp_p* cmp, const equ_par* par, int16_t trace);

// The nozzle index that the value at line + pos names ("DIA_", "END_",
// "RAT_", "SCH_", "LEN_" or "GAP_" and a digit), or -1 when it is no
// reference.
int edl_ref_index(const zt_char* line, size_t pos);
// The referenced text into out (capacity EDL_REF_CAP): RTNORM, or RTERROR
// (out empty) when the value is no reference or names a nozzle outside the
// table (6 to 9).
int edl_ref(const zt_char* line, size_t pos, const equ_par* par, zt_char* out);
