// zt_ly: layer groups and the layer managers. The keyword is the first
// argument's first 10 characters without trailing blanks. Nothing of the
// drawing aids or the UCS is touched; a missing argument or an unknown
// keyword ends with no value and no message.
#include "annotation/annotation.h"
#include "entry/frame.h"
#include "entry/handlers.h"
#include "host/lisp.h"
#include "plans/plans.h"
#include "records/ldwg.h"

short zt_ly_fn(struct resbuf* args) {
  if (hnd_identify() != RTNORM) return RTERROR;
  if (hnd_ready() != RTNORM) return RTNORM;
  if (!hnd_kind_in(KINDS_3D_PLE_TIP)) {
    hnd_refuse(951);
    return RTNORM;
  }
  acedRetVoid();
  zt_char kw[11];
  const zt_char* first = hnd_text(args, 1);
  if (!first) return RTNORM;
  hnd_cut(kw, 11, first, 10, 1);
  if (zt_strcmp(kw, ZT_T("LAYERS")) == 0) {
    layers_cmd();
  } else if (zt_strcmp(kw, ZT_T("LY_EQU")) == 0) {
    ly_equ_cmd();
  } else if (zt_strcmp(kw, ZT_T("LY_PLE")) == 0) {
    if (ldwg_curr->kind == DWG_KIND_PLE) ly_ple_cmd();
    else hnd_refuse(974);
  } else {
    const zt_char* group_text = hnd_text(args, 2);
    const zt_char* scope_text = hnd_text(args, 3);
    if (!group_text || !scope_text) return RTNORM;
    zt_char group[11], scope[11];
    hnd_cut(group, 11, group_text, 10, 1);
    hnd_cut(scope, 11, scope_text, 10, 1);
    if (zt_strcmp(kw, ZT_T("ON")) == 0) ly_group_on(group, scope, 0);
    else if (zt_strcmp(kw, ZT_T("OFF")) == 0) ly_group_off(group, scope);
  }
  return RTNORM;
}
