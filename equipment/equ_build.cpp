// Equipment built from EDL scripts and from primitives.
#include "equipment/equipment.h"
#include "records/cmd_entry.h"

int equ_param_cmd(const zt_char* script) {
  return cmd_not_built(ZT_T("PARAM"), ZT_T("equ_param_cmd"), nullptr, ZT_T("%s"), script ? script : ZT_T(""));
}
