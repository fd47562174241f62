// zt_cmd: the main command dispatcher.
#include "entry/handlers.h"
#include "entry/not_built.h"

short zt_cmd_fn(struct resbuf*) { return not_built(ZT_T("zt_cmd")); }
