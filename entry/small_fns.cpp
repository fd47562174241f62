// The small LISP functions: the handler frame plus one call each.
#include "entry/globals.h"
#include "entry/handlers.h"
#include "entry/msg_table.h"
#include "entry/not_built.h"
#include "entry/startup.h"
#include "host/lisp.h"

short mes_ads_fn(struct resbuf*) { return not_built(ZT_T("mes_ads")); }

short zt_ap_fn(struct resbuf*) { return not_built(ZT_T("zt_ap")); }

// zt_ini (the host's installation folder): clears the developer switches and
// the traces, sets the application names and the banner, and starts up.
// LISP always receives no value, whatever the start-up answered.
short zt_ini_fn(struct resbuf* args) {
  test_mode = 0;
  time_debug = 0;
  trace_file_on = 0;
  zt_ini_names_set();
  zt_ini_core(MSG_COUNT, args);
  acedRetVoid();
  return RTNORM;
}

short zt_ch_pcla_fn(struct resbuf*) { return not_built(ZT_T("zt_ch_pcla")); }

short cmp_fn(struct resbuf*) { return not_built(ZT_T("cmp")); }

short c_cmp_name_fn(struct resbuf*) { return not_built(ZT_T("c:cmp_name")); }

short c_eq_build_fn(struct resbuf*) { return not_built(ZT_T("c:eq_build")); }

short c_zt_anno_fn(struct resbuf*) { return not_built(ZT_T("c:zt_anno")); }
