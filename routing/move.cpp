// Rotating components and nozzles (MOVE is in move_join.cpp).
#include "records/cmd_entry.h"
#include "routing/routing.h"

// Both rotation entries only pass their arguments on to cmd_not_built and return its result; a
// null mode counts as "", which makes the keyword "ROTA_".
int rota_cmp(const zt_char* mode, ads_name ent, short ask, short set, ads_name ss) {
  zt_char keyword[40];
  zt_snprintf(keyword, 40, ZT_T("ROTA_%s"), mode ? mode : ZT_T(""));
  void* outs[] = {ent, ss};
  return cmd_not_built(keyword, ZT_T("rota_cmp"), outs, ZT_T("%s,out,%d,%d,out"), mode ? mode : ZT_T(""), ask, set);
}

// The pointers in outs follow the order of the "out" marks in the format: ent first, ss last.
int rota_noz_cmd(ads_name ent, short ask, short mode, short set, ads_name ss) {
  void* outs[] = {ent, ss};
  return cmd_not_built(ZT_T("ROTA_NOZ"), ZT_T("rota_noz_cmd"), outs, ZT_T("out,%d,%d,%d,out"), ask, mode, set);
}
