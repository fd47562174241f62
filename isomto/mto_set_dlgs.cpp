// The settings dialogs of the material list that the menus open: the form
// editor, the table settings and the text settings.
#include "isomto/mto.h"
#include "records/cmd_entry.h"

int dlg_mtoform(short kind_code, mto_def* set) {
  return cmd_not_built(ZT_T("MTO_FORM"), ZT_T("dlg_mtoform"), nullptr, ZT_T("%d,set %d"), kind_code,
                       set ? set->set_no : 0);
}

int dlg_mto_set(short kind_code, mto_def* set) {
  return cmd_not_built(ZT_T("MTO_SET"), ZT_T("dlg_mto_set"), nullptr, ZT_T("%d,set %d"), kind_code,
                       set ? set->set_no : 0);
}

int dlg_mto_txt(short kind_code) {
  return cmd_not_built(ZT_T("MTO_TXT"), ZT_T("dlg_mto_txt"), nullptr, ZT_T("%d"), kind_code);
}
