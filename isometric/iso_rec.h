// The record of one component while it is drawn on an isometric sheet: what
// the component drawing takes from the line component table and the 3D
// insert, and what the sheet entity's data are written from.
//
// A plain record owned by its caller (the sheet walk keeps one for the
// component drawn last); iso_rec_init clears it before each component.
// Connection points are numbered from 1; slot 0 is never used.
#pragma once

#include <cstdint>

#include "host/ads.h"

#define ISO_CNPT_MAX 100       // connection points of one sheet entity
#define ISO_BLK_CAP 101        // a symbol block name of at most 100 characters
#define ISO_TEXT_CAP 101       // reference name, tag
#define ISO_CLS_CAP 21

struct list_cell;

struct iso_cmp_rec {
  double len_drawn;            // drawn length of a pipe (1 for symbols)
  double len_real;             // the drawn length before a continuation shortening
  double radius;               // bent pipes: drawn bend radius
  double angle;                // bent pipes: bend angle in degrees
  ads_name ent;                // the sheet entity
  zt_char blk[ISO_BLK_CAP];    // the symbol block inserted
  ads_point ins;               // insertion point on the sheet, in the UCS of the 3D insert
  zt_char cod_key[4];          // first three characters of the component code
  zt_char pdl[4];              // PDL key: the script name
  int16_t ncp;                 // connection points: the catalogue's, or those placed along a pipe
  zt_char ord[2];              // ORD of the catalogue
  zt_char cls[ISO_CLS_CAP];    // class of the catalogue ("PIPE  ", "CPIPE ", "PLINE ", "ELBOW " ...)
  int16_t face;                // 1 when the connections have face pairs
  int16_t iso;                 // 1 when the symbol comes from the isometric script
  int16_t npar;                // parameters PARAM[1..npar]
  double param[10];
  int16_t param_zero[10];      // per parameter: 1 when it may be 0 (the script's PAR=0 mark)
  ads_point pt3d[ISO_CNPT_MAX + 1];     // connection points in the model (WCS)
  ads_point pt_iso[ISO_CNPT_MAX + 1];   // their sheet points (WCS)
  ads_point pt_face[ISO_CNPT_MAX + 1];  // the face pair's sheet points (WCS)
  int16_t has_ptref;
  zt_char ref_name[ISO_TEXT_CAP];
  zt_char ref_kind[11];
  ads_point ref_pt;
  double trim_ang;             // trim angle of an elbow (degrees)
  int16_t has_tag;
  zt_char tag[ISO_TEXT_CAP];
  const list_cell* segs;       // a measured component's drawn segments (the pipe-length list), or NULL
};

// Clears every field: texts empty, numbers and points 0, no entity.
void iso_rec_init(iso_cmp_rec* rec);
