// ISO_DEL_ANNO: the sheet's dimensions, insulation dimensions, annotation
// and material list erased, one layer group after the other, each after
// the user has seen how many objects it holds and agreed.
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "isometric/isometric.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

// The objects on the layers of the filter erased when the user agrees;
// nothing on them, or a No, passes the group over.
void erase_group(const zt_char* filter) {
  if (ss_layer_confirm(filter, msg_text(325), msg_text(189), msg_text(326)) == RTNORM) ss_confirm_erase(filter);
}

}  // namespace

int iso_del_anno_cmd() {
  if (ok_can_hlp_1(dcl_id, msg_text(448), msg_text(1215), ZT_T("iso_del_an"), 2) != RTNORM) return RTNORM;
  zt_char filter[80];
  erase_group(iso_def.dim_ly);
  zt_snprintf(filter, 80, ZT_T("%s_INS"), iso_def.dim_ly);
  erase_group(filter);
  zt_snprintf(filter, 80, ZT_T("%s,%s"), iso_def.ann_ly, iso_def.ann_ll);
  erase_group(filter);
  short kind = ldwg_curr ? ldwg_curr->kind : (short)DWG_KIND_3D;
  if (kind != DWG_KIND_ISOE && kind != DWG_KIND_SPOOLS) {
    ok_help_1(dcl_id, msg_text(445), msg_text(1070), ZT_T("iso_mto_pl"));
    return RTNORM;
  }
  erase_group(iso_def.set[kind == DWG_KIND_SPOOLS ? 1 : 0].mto_ly);
  return RTNORM;
}
