// iso_cmd: the commands of isometric and spool sheets.
#include "entry/handlers.h"
#include "entry/not_built.h"

short iso_cmd_fn(struct resbuf*) { return not_built(ZT_T("iso_cmd")); }
