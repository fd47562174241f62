// What the isometric extraction calls of the material lists, dimensions and
// annotation on each sheet it draws, and the settings menus its dialog
// opens.
//
// The material list of a sheet is that of isomto/mto.h: its form
// (mto_form_load), the list itself (mto_collect; extract 1 from the
// extraction, adding what it draws to ss) and the settings menu of the
// extraction dialog (dlg_iso_mto3). The dimensions are those of
// isomto/dim_sheet.h (iso_dim_sheet) with the settings menu of
// isomto/dim_set.h (dlg_iso_dim3). The annotation is that of
// isomto/iso_ann.h. The extraction ignores the results of the sheet calls;
// a form that cannot be loaded ends the line.
#pragma once

#include <cstdio>

#include "host/ads.h"
#include "host/zt_char.h"
#include "isomto/dim_set.h"
#include "isomto/dim_sheet.h"
#include "isomto/mto.h"

// Annotation of a sheet: mode 1 asks for a window, any other value takes
// the whole drawing; from_ext 1 (the extraction) leaves the layers alone
// and adds what is drawn to ss, 0 makes sure the annotation layers exist;
// msg 1 also shows the block problems in boxes.
int iso_ann_gen(short mode, short from_ext, ads_name ss, short msg);

// The settings menus of the extraction dialog.
int dlg_iso_ann3();
