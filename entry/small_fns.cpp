// The small LISP functions: the handler frame plus one call each.
#include "entry/handlers.h"
#include "entry/not_built.h"

short mes_ads_fn(struct resbuf*) { return not_built(ZT_T("mes_ads")); }

short zt_ap_fn(struct resbuf*) { return not_built(ZT_T("zt_ap")); }

short zt_ini_fn(struct resbuf*) { return not_built(ZT_T("zt_ini")); }

short zt_ch_pcla_fn(struct resbuf*) { return not_built(ZT_T("zt_ch_pcla")); }

short cmp_fn(struct resbuf*) { return not_built(ZT_T("cmp")); }

short c_cmp_name_fn(struct resbuf*) { return not_built(ZT_T("c:cmp_name")); }

short c_eq_build_fn(struct resbuf*) { return not_built(ZT_T("c:eq_build")); }

short c_zt_anno_fn(struct resbuf*) { return not_built(ZT_T("c:zt_anno")); }
