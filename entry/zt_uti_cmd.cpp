// zt_uti_cmd: utilities (attributes, new block names, sheet extraction,
// symbol blocks).
#include "entry/handlers.h"
#include "entry/not_built.h"

short zt_uti_cmd_fn(struct resbuf*) { return not_built(ZT_T("zt_uti_cmd")); }
