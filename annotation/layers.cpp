// Layer groups and the layer managers of lines and equipment.
#include "annotation/annotation.h"
#include "records/cmd_entry.h"

int layers_cmd() { return cmd_not_built(ZT_T("LAYERS"), ZT_T("layers_cmd"), nullptr, nullptr); }

int ly_equ_cmd() { return cmd_not_built(ZT_T("LY_EQU"), ZT_T("ly_equ_cmd"), nullptr, nullptr); }

int ly_group_on(const zt_char* group, const zt_char* scope, short color) {
  return cmd_not_built(ZT_T("ON"), ZT_T("ly_group_on"), nullptr, ZT_T("%s,%s,%d"), group ? group : ZT_T(""),
                       scope ? scope : ZT_T(""), color);
}

int ly_group_off(const zt_char* group, const zt_char* scope) {
  return cmd_not_built(ZT_T("OFF"), ZT_T("ly_group_off"), nullptr, ZT_T("%s,%s"), group ? group : ZT_T(""),
                       scope ? scope : ZT_T(""));
}
