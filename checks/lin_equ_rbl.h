// The rebuild of line and equipment definitions (LIN_EQU_RBL): one LINE
// insert for each line whose components are placed but which the drawing's
// line list lacks, one EQUIP insert for each such equipment item of placed
// nozzles. The command itself is declared in checks/checks.h.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "records/line_ap.h"

#define RBL_LAYER_CAP 300

// Makes the LINE insert of the line at 0,0,0 of the current UCS with the
// groups LCC (the short line code of the record) and DAT (CDATE). With
// new_layer the line layer is the next free "LR<n>", else the component's
// layer without its first character. clr and xlr (RBL_LAYER_CAP each)
// receive the line's component layer and old-component layer ("C"/"X" +
// line layer; a component on an "XLR" layer keeps it as the old layer).
int line_def_make(const line_ap_rec* line, short new_layer, const zt_char* cmp_layer, zt_char* clr, zt_char* xlr);
// Makes the EQUIP insert of the item at 0,0,0 of the current UCS with the
// groups EQU (the name) and ST (empty). With new_layer the equipment layer
// is the next free "EE<n>", made with the colour EE_CO; else the nozzle's
// layer. ee (RBL_LAYER_CAP) receives the equipment layer.
int equ_def_make(const zt_char* name, short new_layer, const zt_char* noz_layer, zt_char* ee);
