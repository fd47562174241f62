// Fixed-column code strings: the component code, the line code and the
// connection code that components and line definitions keep as one text
// item of their extended data, and the full-width layouts used as keys and
// columns of tables in memory, exported tables and reports.
//
// Columns count from 1, one character each. A value cut or padded to a
// width is cut to it or filled with blanks on the right up to it. The texts
// carry no separators and no terminator inside the layout.
//
//   component code, short (113): what the group LCC of a component stores;
//     the line name, PCLA, CODA, RAT and RAT2 continue in columns 89-113
//   component code, full width (113): line 35, PCLA 9, ICLA 6, COD 6,
//     CODA 16, RAT 5, SCH 6, MAT 6, SPOOL 3, RAT2 5, SCH2 6, STD 10
//   line code, short (68): what the group LCC of a line definition stores
//   line code, full width (68): line 35, pcla 9, icla 6, d1 6, gas_fl and
//     gap_bw each "%6.2f" cut to 6
//   connection code (29): diameter 6, end type 4, pipe class 10, joint
//     letter 1, joint number 3 (right-aligned), number "%5.f"; a wide form
//     with a 12-column diameter (35) for the material list's item table
//
// Writers take the output buffer with its capacity (characters, terminator
// included): 114 for component codes, 69 for line codes, 30 for connection
// codes (36 for the wide form). Each returns RTNORM, or RTERROR with an
// empty output when the text would not fit. Readers fill record fields
// within their capacities and plain outputs within the capacity given after
// each; a reader of a plain output returns RTERROR when a piece does not fit
// (that output is then empty).
#pragma once

#include <cstddef>

#include "host/ads.h"

struct cmp_p;
struct line_ap_rec;

#define LCC_CMP_LEN 113
#define LCC_LINE_LEN 68
#define DN_LEN 29
#define DN12_LEN 35

// Component code, short layout, from the record's line name, PCLA, ICLA,
// COD, CODA, RAT, SCH, MAT, SPOOL, RAT2, SCH2 and STD.
int lcc_pack(zt_char* out, size_t cap, const cmp_p* c);
// Fills those twelve fields from a short layout. The pieces are copied as
// they stand (a short text gives short or empty pieces), STD is padded to
// 10, and each continuation is padded to its width before it is appended:
// a full text gives a line name of 35, PCLA 9, CODA 16, RAT 5 and RAT2 5
// characters, blank-padded. The other fields are not touched.
void lcc_unpack(const zt_char* text, cmp_p* c);
// Component code, full-width layout.
int lcc_pack35(zt_char* out, size_t cap, const cmp_p* c);

// Line code, short and full-width layouts, from line, pcla, icla, d1,
// gas_fl and gap_bw of the line record.
int lcc_line_pack(zt_char* out, size_t cap, const line_ap_rec* l);
int lcc_line_pack35(zt_char* out, size_t cap, const line_ap_rec* l);
// Fill the six fields from a short (line 35 and pcla 9 characters after
// their continuations) or a full-width layout; the numbers go through the
// text-to-number conversion (0 for a text that is no number).
void lcc_line_unpack(const zt_char* text, line_ap_rec* l);
void lcc_line_unpack35(const zt_char* text, line_ap_rec* l);
// Columns 1-25 of a text, cut or padded to 25: the short name slot of both
// short layouts, also the 25-column equipment key.
int lcc_line_name(const zt_char* text, zt_char* out, size_t cap);

// Connection code from its parts. The joint letter is cut to one character
// and the joint number to three, so the layout's columns hold. The number
// part is left out when the number is exactly 0; a pipe class of fewer
// than 2 characters without joint and number is written as it stands (the
// text then ends after column 10 or 11).
int dn_pack(const zt_char* diam, const zt_char* end, const zt_char* pcla, const zt_char* jnt_l,
            const zt_char* jnt_n, double num, zt_char* out, size_t cap);
// The same with the 12-column diameter.
int dn_pack12(const zt_char* diam, const zt_char* end, const zt_char* pcla, const zt_char* jnt_l,
              const zt_char* jnt_n, double num, zt_char* out, size_t cap);
// Splits a connection code (the text is the last argument). The pipe class
// is columns 11-20, except that an old text carrying a whole number of up
// to three digits in columns 18-20 behind a blank in column 17 gives its
// first 7 characters padded to 10.
int dn_unpack(zt_char* diam, size_t diam_cap, zt_char* end, size_t end_cap, zt_char* pcla, size_t pcla_cap,
              zt_char* jnt_l, size_t jnt_l_cap, zt_char* jnt_n, size_t jnt_n_cap, double* num,
              const zt_char* text);
