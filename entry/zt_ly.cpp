// zt_ly: layer groups and the layer managers.
#include "entry/handlers.h"
#include "entry/not_built.h"

short zt_ly_fn(struct resbuf*) { return not_built(ZT_T("zt_ly")); }
