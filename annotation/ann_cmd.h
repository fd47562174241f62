// The annotation command: a type's definition looked up, the space checked,
// the annotation style made current and the engine called in a loop that
// can follow a line or nozzle annotation with an elevation below it, or
// repeat line annotations until the user cancels; and the automatic tags of
// a plan view's objects.
//
// Results are RTNORM or RTERROR.
#pragma once

#include "annotation/ann_engine.h"
#include "host/ads.h"
#include "host/dcl.h"

// The definition of a type text ("3D_" or "ISO_", an underscore and a code
// of at most 50 characters): its record's switches, text, offsets, the
// family's style and, for blocks, the block file; *family 1 or 2. Refusals
// are shown (help key "err_anncod", messages 360 / 361, a missing file).
int ann_def_get(const zt_char* type, ann_def_res* def, short* family);

// The dialog "ann_sel": the elevation type below a line annotation (radio
// rb1 to rb6 for ECL, ETP, EBP, EFF, EIN, EWP, preselected at elev) and its
// distance. On OK: the code (capacity 11) and the distance, which also
// become the LIN definition's elevation switch and the chosen definition's
// y offset in memory.
int ann_sel_dlg(short elev, zt_char* code, double* dist);
void ann_sel_cb(ads_callback_packet* cpkt);

// One 3D_TAG annotation per owner of the objects the user selects in a plan
// view, placed without further questions; the count is shown.
int ann_tags_auto();
