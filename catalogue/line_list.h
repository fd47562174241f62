// The drawing's line list and equipment index, rebuilt from the definition
// inserts: the line list l_lin of the current drawing's record from the
// inserts of the block LINE on the layers "LR*", the equipment index l_equ
// from the inserts of the block EQUIP on the layers "EE*". The drawing's
// set-up builds both; the line and equipment commands rebuild them after
// they change the drawing.
#pragma once

#include "host/ads.h"

// Columns "8", "-1", "LCC_1000" (rewritten to the full-width line code),
// "DAT_1000", "ST_1000"; rows sorted on LCC_1000. No line definition gives
// an empty list and RTNORM. On success the old table is released, so rows
// of it are no longer valid. RTERROR without a current drawing, when the
// host cannot make the selection (its pool of selection sets full), when a
// row lacks its line code or cannot be rewritten, or when sorting fails;
// the old table then stays as it was.
int line_list_refresh();
// Columns "8", "-1", "EQU_1000" (the name cut or blank-padded to 25),
// "ST_1000"; rows sorted on EQU_1000.
int equ_index_build();
