// The confirmation before the entities of a layer are erased.
#include "base/rb.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "host/cmd.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"

ads_name ss_confirm_set = {0, 0};

int ss_layer_confirm(const zt_char* filter, const zt_char* text1, const zt_char* text2, const zt_char* text3) {
  if (!filter) return RTERROR;
  struct resbuf* flt = build_rb_list(8, filter, 0);
  if (!flt) return RTERROR;
  int rc = acedSSGet(ZT_T("_X"), nullptr, nullptr, flt, ss_confirm_set);
  rb_release(flt);
  if (rc != RTNORM) return RTERROR;
  int32_t n = 0;
  acedSSLength(ss_confirm_set, &n);
  // The texts are the caller's message texts; the question is cut, never
  // overrun, when they are very long.
  zt_char text[1024];
  zt_snprintf(text, 1024, ZT_T("%s %s %s %d %s"), text1 ? text1 : ZT_T(""), filter, text2 ? text2 : ZT_T(""), (int)n,
              text3 ? text3 : ZT_T(""));
  if (yes_no_1(dcl_id, msg_text(448), text, 1) == RTNORM) return RTNORM;
  acedSSFree(ss_confirm_set);
  ss_confirm_set[0] = ss_confirm_set[1] = 0;
  return RTERROR;
}

int ss_confirm_erase(const zt_char* layer) {
  int rc = layer ? acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_THAW"), RTSTR, layer, RTSTR, ZT_T(""), RTNONE)
                 : RTERROR;
  if (rc == RTNORM) rc = acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, ss_confirm_set, RTSTR, ZT_T(""), RTNONE);
  acedSSFree(ss_confirm_set);
  ss_confirm_set[0] = ss_confirm_set[1] = 0;
  return rc == RTNORM ? RTNORM : RTERROR;
}
