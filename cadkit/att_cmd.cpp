// Shared steps of the attribute commands: lists of texts, the selection of
// the inserts to write, the nested pick.
#include "cadkit/att_cmd_internal.h"

#include "host/input.h"
#include "host/ss.h"

bool att_cmd_push(struct resbuf** head, struct resbuf** last, const zt_char* text) {
  struct resbuf* rb = acutNewRb(RTSTR);
  if (!rb) return false;
  rb->resval.rstring = acad_strdup(text ? text : ZT_T(""));
  if (*last) (*last)->rbnext = rb;
  else *head = rb;
  *last = rb;
  return rb->resval.rstring != nullptr;
}

int att_cmd_each_selected(const zt_char* sel_prompt, const zt_char* none_text,
                          int (*write)(const ads_name obj, void* ctx), void* ctx) {
  acutPrintf(ZT_T("%s"), sel_prompt ? sel_prompt : ZT_T(""));
  ads_name ss = {0, 0};
  int32_t n = 0;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    acutPrintf(ZT_T("%s"), none_text ? none_text : ZT_T(""));
    return RTNORM;
  }
  if (acedSSLength(ss, &n) != RTNORM || n <= 0) {
    acedSSFree(ss);
    acutPrintf(ZT_T("%s"), none_text ? none_text : ZT_T(""));
    return RTNORM;
  }
  int rc = RTNORM;
  for (int32_t i = 0; i < n && rc == RTNORM; i++) {
    ads_name obj;
    if (acedSSName(ss, i, obj) != RTNORM) rc = RTERROR;
    else rc = write(obj, ctx);
  }
  acedSSFree(ss);
  return rc;
}

int att_cmd_nested_pick(const zt_char* prompt, ads_name ent) {
  ads_point pt, xform[4];
  struct resbuf* refs = nullptr;
  int rc = acedNEntSel(prompt, ent, pt, xform, &refs);
  if (refs) acutRelRb(refs);
  return rc == RTNORM ? RTNORM : RTERROR;
}
