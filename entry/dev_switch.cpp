// The developer functions p (the selection timing test) and set_par_zt (the
// developer switches).
#include "entry/handlers.h"
#include "entry/not_built.h"

short p_fn(struct resbuf*) { return not_built(ZT_T("p")); }

short set_par_zt_fn(struct resbuf*) { return not_built(ZT_T("set_par_zt")); }
