// The layer tests of the layer manager of plan drawings; names are compared
// in upper case.
#pragma once

#include "host/ads.h"

// *flag 1 when some layer name begins with the prefix. RTERROR when the
// layer table cannot be read.
int layer_prefix_exists(const zt_char* prefix, short* flag);
// The layer families of the attached drawing: equipment ("<x>|EE",
// "<x>|XE"), lines and insulation ("<x>|CLR", "<x>|XLR", "<x>|LR",
// "<x>|INS3D_", "<x>|XNS3D_") and LUV objects ("<x>|S3", "<x>|T3",
// "<x>|H3", "<x>|X3"), each 1 when a layer begins so. One walk of the
// layer table, ended once all three are found.
int xref_layer_families(const zt_char* xref, short* equ, short* lines, short* luv);
