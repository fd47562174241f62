// What iso_cmd calls of the isometric material lists, dimensions and
// annotation. The settings set is the one of the drawing's kind (spool
// sheets or isometric sheets).
//
// Results are RTNORM or RTERROR; iso_cmd does not look at them.
#pragma once

#include <cstdio>

#include "host/ads.h"
#include "records/globals.h"

// ISO_MTO: the material list of the current sheet.
int iso_mto_cmd();
// MTO_TAG: position tags (extraction flag, the set that collects what is
// drawn, the settings set, log flag, log file).
int mto_tag_cmd(short extract, ads_name ss, const iso_set_rec* set, short log_flag, FILE* log);
// ISO_MOVE_TAG: moves a tag with its reference (point-given flag, the
// target point, the settings set).
int iso_move_tag_cmd(short given, ads_point target, const iso_set_rec* set);
// ISO_ANN, DIM_A: annotation and dimensioning from their dialogs (DIM_A
// dimensions the current sheet, isomto/dim_a.cpp).
int iso_ann_cmd();
int dim_a_cmd();
