// The connection-point record: the result of a pick of a piping point (a
// connection of a component, a route line, a nozzle or an equipment item).
//
// A plain structure of fixed-capacity texts (a capacity of n holds n - 1
// characters), numbers and points, owned by its caller, most often as a
// local, and cleared with cnpt_init (catalogue/cmp_rec.h) before each
// pick. Points are in world coordinates. The fields are declared in the
// record's fixed order.
#pragma once

#include <cstdint>

#include "host/ads.h"

struct cnpt_rec {
  ads_point pt;            // the picked point
  int32_t kind_n;          // kind of the entity of a plain pick, from its layer (1 to 7)
  zt_char kind[5];         // type of the pick: "L" line, "C..." component, "N" nozzle, "E" equipment
  zt_char sub[5];          // second code of the pick (insertion mode or sub-kind)
  int16_t sub_set;         // 1 when sub was set by an end snap
  zt_char tx5[5];          // the kind of the previous pick
  ads_point pt_cn;         // connection point of the picked component
  ads_point pt_gap;        // not cleared: the connection point moved by gap towards pt_face
  ads_point pt_face;       // second point of the connection
  ads_point pt_ins;        // insertion point of the picked insert
  ads_point pt_on_pipe;    // not cleared: the position chosen on a pipe
  double gap;              // gap of the connection
  zt_char grp[5];          // the connection's group name "D1" to "D9"
  zt_char diam[11];        // diameter code of the connection (start value six blanks)
  zt_char end[11];         // end type of the connection
  zt_char pcla[21];        // class part of the connection code
  int32_t pcla_n;          // first character of pcla as a number
  zt_char jnt_l[5];        // joint letter of the connection code
  zt_char jnt_n[11];       // joint number of the connection code
  double num;              // five-column number of the connection code
  int16_t w1;              // distance dialog: 1 from the insertion point, else 2
  double r1;               // distance along the pipe, or the chosen length
  double r2;               // offset across the pipe
  double sel_rad;          // not cleared: the chosen bend radius
  ads_name ent;            // the picked entity
  int16_t nested;          // 1 when the outermost block of the pick is an attached drawing
  zt_char xr_block[251];   // block name of that attached drawing
  ads_point xref_off;      // insertion point of the attached drawing
  double rot;              // rotation of the picked insert (degrees), nested picks
  ads_point ext;           // extrusion direction of the picked insert, nested picks
  int16_t xr_flag1;        // 1 the insert was used directly, 2 through its owner handle
  int16_t xr_flag2;        // 1 a component, 2 a nozzle
  zt_char xr_line[40];     // line of the picked component
  zt_char xr_code[21];     // item code of a picked nozzle
  zt_char layer[33];       // layer of the picked object
  zt_char xr_lcc[201];     // component code string of the picked component
  zt_char xr_d1[101];      // not cleared: the D1 code string of the picked component
  int16_t msg_mode;        // start value 1: what the pick reports
  int16_t axis;            // not cleared: the axis mode of a pick on a pipe
  int16_t xr_n;            // 1 a component whose D1 was read, 2 an object of the LUV module
  zt_char xr_t1[5];        // LUV object texts
  zt_char xr_t2[32];
  zt_char xr_std1[10];     // not cleared
  zt_char xr_t3[10];
  zt_char xr_t4[5];
  zt_char xr_t5[10];
  zt_char xr_t6[10];
  zt_char xr_s1[201];
  zt_char xr_s2[201];
  zt_char xr_s3[201];
  double xr_v[4];
};
