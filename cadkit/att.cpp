// Finding attributes by their tag and reading them.
#include "cadkit/att.h"

#include "base/dxf_type.h"
#include "base/list.h"
#include "cadkit/att_internal.h"
#include "cadkit/ent.h"
#include "cadkit/trans.h"

const zt_char* att_text(struct resbuf* data, int code) {
  struct resbuf* g = rb_find(code, data);
  return g && dxf_restype(code) == RTSTR ? g->resval.rstring : nullptr;
}

att_kind att_classify(const ads_name ins) {
  if (!ins) return ATT_UNREADABLE;
  struct resbuf* data = acdbEntGet(ins);
  if (!data) return ATT_UNREADABLE;
  att_kind k = ATT_BLOCK;
  const zt_char* type = att_text(data, 0);
  struct resbuf* g66 = rb_find(66, data);
  if (!type || zt_strcmp(type, ZT_T("INSERT")) != 0) k = ATT_NOT_BLOCK;
  else if (!g66 || g66->resval.rint != 1) k = ATT_NO_ATTRIBS;
  rb_release(data);
  return k;
}

int ins_has_attribs(const ads_name ent) {
  if (!ent) return RTERROR;
  struct resbuf* data = acdbEntGet(ent);
  if (!data) return RTERROR;
  int rc = rb_find(66, data) ? RTNORM : RTERROR;
  rb_release(data);
  return rc;
}

namespace {
bool refused(att_kind k, bool print) {
  if (k == ATT_BLOCK) return false;
  if (print && k == ATT_NOT_BLOCK) acutPrintf(ZT_T("\n**ERROR: this element is not a block"));
  if (print && k == ATT_NO_ATTRIBS) acutPrintf(ZT_T("\n**ERROR: this block hasn't any attributes"));
  return true;
}

bool tag_is(struct resbuf* data, const zt_char* tag) {
  const zt_char* t = att_text(data, 2);
  return t && zt_strcmp(t, tag) == 0;
}
}  // namespace

int att_get(const ads_name ins, const zt_char* tag, zt_char* value, size_t cap, int msg) {
  if (!tag || !value || refused(att_classify(ins), msg != 0)) return RTERROR;
  int rc = RTERROR;
  att_walk(ins, [&](const ads_name, struct resbuf* data) {
    if (!tag_is(data, tag)) return true;
    const zt_char* v = att_text(data, 1);
    rc = v ? text_copy_fit(value, cap, v) : RTERROR;
    return false;
  });
  return rc;
}

int att_get_grp(const ads_name ins, const zt_char* tag, int code, struct resbuf* out) {
  if (!tag || !out || refused(att_classify(ins), true)) return RTERROR;
  int rc = RTERROR;
  att_walk(ins, [&](const ads_name att, struct resbuf* data) {
    struct resbuf* g = tag_is(data, tag) ? rb_find(code, data) : nullptr;
    if (!g) return true;
    if (code == 10) {
      list_cell* c = list_new();
      rc = c && ent_pt_val(att, 10, c) == RTNORM ? rb_set_list(out, c) : RTERROR;
      list_free(c);
    } else {
      rc = rb_set(out, g);
    }
    if (rc == RTNORM) out->restype = dxf_restype(code);
    return false;
  });
  return rc == RTNORM ? RTNORM : RTERROR;
}
