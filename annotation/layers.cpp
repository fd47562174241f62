// The layer managers of lines and equipment.
#include "annotation/annotation.h"
#include "records/cmd_entry.h"

int layers_cmd() { return cmd_not_built(ZT_T("LAYERS"), ZT_T("layers_cmd"), nullptr, nullptr); }

int ly_equ_cmd() { return cmd_not_built(ZT_T("LY_EQU"), ZT_T("ly_equ_cmd"), nullptr, nullptr); }
