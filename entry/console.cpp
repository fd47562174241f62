// The developer console prt.
#include "entry/handlers.h"
#include "entry/not_built.h"

short prt_fn(struct resbuf*) { return not_built(ZT_T("prt")); }
