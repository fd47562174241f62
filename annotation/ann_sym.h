// Cut and insulation symbols of plan views: the cut of a pipe seen along
// its length (which also breaks the pipe's drawing between two cut points),
// the cut seen end-on, the insulation and diameter marks, and the
// insulation mark of a sheet. Each symbol is the definition's block, scaled
// by the pipe's outside radius.
//
// Results are RTNORM or RTERROR.
#pragma once

#include "host/ads.h"

// Draws the symbol of type (3D_CUTH, 3D_CUTV, 3D_INSH, 3D_2INS, 3D_DIA1,
// 3D_INH1 or ISO_INS) for the pick point (UCS) on the entity as picked;
// annotated carries the component data (the picked entity or its owner),
// std the component's standard. The symbol entities go into line_ss.
int cut_symbol(const zt_char* type, const ads_point pick, const ads_name picked, const ads_name annotated,
               const zt_char* blk, ads_name line_ss, const zt_char* std);

// Replaces a cylinder insert (block CYL2D, CYLZ or CYLY, along its x axis
// from 0 to its x scale in the current object UCS) by two CYL2D pieces
// outside the two cut points, with its layer and system data. Cut points
// not strictly inside the cylinder are refused and nothing changes.
int cyl_split(const ads_name ins, const zt_char* blk_name, const ads_point p1, const ads_point p2);
