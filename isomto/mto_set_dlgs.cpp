// The settings dialogs of the material list that the menus open: the text
// settings.
#include "isomto/mto.h"
#include "records/cmd_entry.h"

int dlg_mto_txt(short kind_code) {
  return cmd_not_built(ZT_T("MTO_TXT"), ZT_T("dlg_mto_txt"), nullptr, ZT_T("%d"), kind_code);
}
