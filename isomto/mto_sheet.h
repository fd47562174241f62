// What the isometric extraction calls of the material lists, dimensions and
// annotation on each sheet it draws, and the settings menus its dialog
// opens.
//
// Every entry answers that it is not available in this build
// (records/cmd_entry.h) until its part lands. The extraction ignores the
// results of the sheet calls; a form that cannot be loaded ends the line.
#pragma once

#include <cstdio>

#include "host/ads.h"
#include "host/zt_char.h"

// The form of a material list (its printed fields), read from <prj>MTO.DBF
// (kind 1, isometric sheets) or <prj>MTS.DBF (kind 2, spool sheets).
struct mto_form {
  short kind;     // 1 isometric, 2 spool; 0 before loading
  short nfields;  // printed fields
};

int mto_form_load(mto_form* form, short kind);
// The material list of a sheet (mode 0: the whole drawing; extract 1: from
// the extraction, adding what it draws to ss).
int mto_collect(short mode, const mto_form* form, short extract, ads_name ss, short msg, const zt_char* sheet,
                short spool, short log_flag, FILE* log);
// Dimensions of one sheet (mode 0 the whole drawing; add 1 adds to ss).
int iso_dim_sheet(short mode, short add, ads_name ss, short spool, short msg);
// Annotation of one sheet (mode 0; from_ext 1 adds to ss).
int iso_ann_gen(short mode, short from_ext, ads_name ss, short msg);

// The settings menus of the extraction dialog.
int dlg_iso_mto3();
int dlg_iso_dim3();
int dlg_iso_ann3();
