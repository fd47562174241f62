// eq_cmd: the equipment and nozzle commands.
#include "entry/handlers.h"
#include "entry/not_built.h"

short eq_cmd_fn(struct resbuf*) { return not_built(ZT_T("eq_cmd")); }
