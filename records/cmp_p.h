// The component record: everything a command knows of one piping
// component while it places, rebuilds, checks, annotates or exports it.
//
// A plain structure of fixed-capacity texts (a capacity of n holds n - 1
// characters), numbers and points; it owns no heap memory and is owned by
// its caller, most often as a local. Arrays indexed by connection have ten
// slots: slot 0 is never used, slots 1 to 9 are connection points 1 to 9.
// The fields are declared in the record's fixed order.
//
// This header holds only the record. Its clear, copy and reset operations
// are those of catalogue/cmp_rec.h (cmp_init clears a fixed field set, not
// every byte: declare a local value-initialised when every byte must be
// defined).
#pragma once

#include <cstdint>

#include "host/ads.h"

struct cmp_p {
  zt_char line[40];         // line name (35)
  zt_char cod[8];           // component code (6)
  zt_char cod_key[5];       // first characters of cod up to the code-key width (3)
  zt_char pdl[10];          // PDL script name
  zt_char krm[10];          // P&ID module code
  zt_char cod_next[201];    // further codes to place, joined by "+"
  zt_char ope[8];           // OPE of the specification row
  zt_char pcla[12];         // pipe class (9)
  zt_char icla[8];          // insulation class (6)
  zt_char diam[10][20];     // diameter code per connection (6)
  zt_char dd[10][5];        // display text of each connection's diameter
  double rad[10];           // outside radius per connection
  zt_char pcla_n[10][12];   // class part of each connection's code string
  double gap[100];          // gap per connection (slots 1-99)
  int16_t gap_skip;         // connection without gasket gap
  double pipe_gap[3];       // additional gap at end 1 and 2 of a pipe
  zt_char rat[7];           // rating RAT (5)
  zt_char sch[8];           // schedule SCH (6)
  zt_char rat2[7];          // second rating RAT2 (5)
  zt_char sch2[8];          // second schedule SCH2 (6)
  zt_char std[55];          // standard (10)
  zt_char end[10][6];       // end type per connection (4)
  zt_char end_txt[10][30];  // end text per connection (29)
  zt_char mat[8];           // material MAT (6)
  zt_char coda[21];         // item code CODA (16)
  zt_char coda_des[201];    // description of coda
  double thck;              // gasket thickness THCK of the specification row
  zt_char spool[5];         // spool number (3)
  zt_char int_code[101];    // internal item code INT_CODE
  zt_char ext_code[101];    // external item code EXT_CODE (50)
  zt_char alt_code[101];    // alternative item code ALT_CODE (50)
  zt_char ext_des[256];     // external description EXT_DES (250)
  double weight;            // weight
  zt_char tag[101];         // the tag: its parts joined by the separator
  zt_char tag_part[4][101]; // tag parts 1 to 3
  int32_t tag_n;            // number of tag parts in use (0 to 3)
  zt_char stu[11];          // stud code STU (6)
  zt_char gas[11];          // gasket code GAS (6)
  double gas_fl;            // gasket thickness used at flanged ends
  double gap_bw;            // butt-weld gap
  zt_char lylr[33];         // layer of the component's line
  zt_char lycm[33];         // layer of the component
  int32_t color;            // colour of lycm when the layer is made
  int32_t npar;             // number of script parameters (0 to 9)
  double param[10];         // parameters P1 to P9
  int16_t param_zero[10];   // per parameter: not 0 when it may be 0
  zt_char param_msg[10][101];  // per parameter its prompt text
  double int_v[7];          // the six reals of the group INT (slots 1-6)
  ads_point pt[10];         // connection points (slots 1-9)
  ads_point pt_face[10];    // second point of each connection
  int32_t ncp;              // number of connection points (0 to 9)
  zt_char ord[3];           // order code ORD (1)
  zt_char cls[8];           // component class CLS (6, blank-padded)
  int32_t iso_pdl;          // ISO_PDL of the script table
  zt_char snap[4];          // first character of SNAP
  zt_char snap_w1[4];       // kind of the pick at which it is placed
  zt_char snap_c[4];        // copy of snap
  zt_char snap_w2[4];       // kind of the pick at the second end of a pipe
  int32_t snap2;            // second character of SNAP as a number
  zt_char snap3[3];         // third character of SNAP
  zt_char snap_kind[3];     // connection kind taken from the snapped point
  int32_t snap4;            // fourth character of SNAP as a number
  int16_t diam_done;        // 1 when the diameters are settled
  zt_char des[31];          // description of the code (30)
  zt_char mat_des[31];      // description of mat
  int32_t dia_n;            // DIA_N of the code
  int32_t dia_1;            // DIA_1 of the code
  double sup;               // SUP of the code
  double insul;             // INSUL of the code
  zt_char pic[3];           // PIC of the code
  int32_t face;             // FACE of the script table
  double ang;               // ANG of the code (degrees)
  double length;            // length of a pipe
  double radius;            // bend radius
  zt_char imp[3];           // IMP of the code
  zt_char tol_gap[8];       // clash tolerance code (6)
  int32_t nx;               // NX of the script table
  int32_t pc;               // PC of the code (0 to 3)
  double trim_ang;          // trim angle of an elbow
  double ins_thk;           // insulation thickness
  int16_t mode;             // how the block is built (0, 1, 2)
  int16_t regen;            // 1 when the record comes from an existing insert
  int16_t loaded;           // 1 when the record is already complete
  int16_t ins;              // 1 when the insulation body is built
  zt_char blk_name[201];    // block name to use when regen is 1
  int16_t ss_new;           // 1 when cod_next holds several codes
  int16_t src_ok;           // 1 when src_ent holds the source entity
  ads_name src_ent;         // the entity the record was taken from
  zt_char int_kind[3];      // clash element kind "P", "S" or "E" (not cleared by cmp_init)
};
