// The reduced diameter of a reducing component, chosen from the line
// diameters.
#include "cadkit/choice.h"
#include "cadkit/msgbox.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/conn_class.h"

int red_diam_ask(cmp_p* r) {
  if (r->diam_done == 1) return RTNORM;
  if (r->ncp <= 1) {
    zt_char text[256];
    zt_snprintf(text, 256, ZT_T("%s DIA_N"), msg_text(652));
    ok_help_1(dcl_id, msg_text(446), text, ZT_T("dia_n"));
    return RTERROR;
  }
  const size_t cap = sizeof r->diam[0] / sizeof(zt_char);
  for (;;) {
    if (zt_strcmp(r->snap_kind, ZT_T("2")) != 0) {
      if (popup_1h(msg_text(39), msg_text(40), tdiam, ZT_T("DIAM"), r->diam[2], cap, ZT_T("diam2_red")) != RTNORM)
        return RTERROR;
    } else {
      // Placed by its second connection: the diameter asked is the first.
      zt_char v[20];
      zt_strcpy_s(v, 20, r->diam[2]);
      if (popup_1h(msg_text(39), msg_text(84), tdiam, ZT_T("DIAM"), v, 20, ZT_T("diam1_red")) != RTNORM)
        return RTERROR;
      zt_strcpy_s(r->diam[1], cap, v);
    }
    if (zt_strcmp(r->diam[2], r->diam[1]) != 0) break;
    zt_char title[256], text[256];
    zt_snprintf(title, 256, ZT_T("%s %s"), msg_text(445), msg_text(39));
    zt_snprintf(text, 256, ZT_T("%s: %s"), msg_text(1413), r->diam[1]);
    ok_help_1(dcl_id, title, text, ZT_T("err_red_01"));
  }
  r->diam_done = 1;
  return RTNORM;
}
