// Writing the current-line defaults into the anchor block's attributes.
#include "catalogue/anchor.h"

#include "base/list.h"
#include "cadkit/att.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

int zt_ap_write() {
  if (zt_ap_put() == RTNORM) return RTNORM;
  ok_1(dcl_id, msg_text(448), msg_text(215));
  return RTERROR;
}

int zt_ap_put() {
  ldwg_rec* r = ldwg_curr;
  if (!r) return RTERROR;
  const line_ap_rec& l = r->line_ap;
  zt_char gas[40];
  zt_snprintf(gas, 40, ZT_T("%6.2f%6.2f"), l.gas_fl, l.gap_bw);
  struct {
    const zt_char* tag;
    const zt_char* value;
  } const atts[] = {{ZT_T("LINE"), l.line}, {ZT_T("PCLA"), l.pcla}, {ZT_T("ICLA"), l.icla}, {ZT_T("D1"), l.d1},
                    {ZT_T("GAS"), gas},     {ZT_T("PA"), l.pa},     {ZT_T("LRR"), l.lr_ref}};
  list_cell* items = nullptr;
  bool built = true;
  size_t n = 0;
  for (const auto& a : atts) {
    list_cell* item = build_list(RTSTR, a.tag, 1, a.value, 0);
    if (!item) {
      built = false;
      break;
    }
    // The append drops the item when it cannot have the cell for it.
    items = list_append_sub(item, items);
    size_t now = 0;
    for (const list_cell* c = items; c; c = c->cdr) now++;
    if (now != ++n) {
      built = false;
      break;
    }
  }
  int rc = built ? att_set_grps(r->anchor, items, 0) : RTERROR;
  list_free(items);
  return rc == RTNORM ? RTNORM : RTERROR;
}
