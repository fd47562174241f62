// The table of attached drawings and their piping objects.
#include "cadkit/xref.h"

#include "base/dbft.h"
#include "base/rb.h"
#include "cadkit/ent.h"
#include "host/db.h"

namespace {
bool starts_with(const zt_char* s, const zt_char* prefix) {
  size_t n = zt_strlen(prefix);
  return zt_strncmp(s, prefix, n) == 0;
}
}  // namespace

int txref_fill(dbft* t) {
  if (!t) return RTERROR;
  struct resbuf* rec = acdbTblNext(ZT_T("BLOCK"), 1);
  if (!rec) return RTNORM;
  if (dbft_define(t, ZT_T("NAME"), ZT_T("")) != RTNORM) {
    rb_release(rec);
    return RTERROR;
  }
  zt_strcpy_s(t->name, sizeof t->name / sizeof t->name[0], ZT_T("txref"));
  int rc = RTNORM;
  for (; rec && rc == RTNORM; rec = acdbTblNext(ZT_T("BLOCK"), 0)) {
    struct resbuf* path = rb_find(1, rec);
    struct resbuf* flags = rb_find(70, rec);
    if (path && flags && (flags->resval.rint == 36 || flags->resval.rint == 44)) {
      struct resbuf* name = rb_find(2, rec);
      if (!name || !name->resval.rstring || dbft_append_blank(t) != RTNORM ||
          dbft_replace(ZT_T("NAME"), name->resval.rstring, t) != RTNORM)
        rc = RTERROR;
    }
    rb_release(rec);
  }
  rb_release(rec);
  return rc;
}

int xref_has_plant(dbft* t, ads_name ss) {
  if (!t || !ss) return RTERROR;
  if (!t->head) return RTNORM;
  int rc = RTNORM;
  for (txt_node* row = t->head; row && rc == RTNORM; row = row->next) {
    t->curr = row;
    zt_char name[256];
    if (dbft_field(ZT_T("NAME"), t, name) != RTNORM) {
      rc = RTERROR;
      break;
    }
    ads_name blk;
    if (acdbTblObjName(ZT_T("BLOCK"), name, blk) != RTNORM) {
      rc = RTERROR;
      break;
    }
    zt_char pre[4][300];
    const zt_char* const kinds[4] = {ZT_T("%s|CLR"), ZT_T("%s|XLR"), ZT_T("%s|EE"), ZT_T("%s|XE")};
    for (int k = 0; k < 4; k++) zt_snprintf(pre[k], 300, kinds[k], name);
    ads_name e, next;
    bool more = acdbEntNext(blk, e) == RTNORM;
    while (more && rc == RTNORM) {
      struct resbuf* data = acdbEntGet(e);
      if (data) {
        struct resbuf* layer = rb_find(8, data);
        if (!layer || !layer->resval.rstring) {
          rc = RTERROR;
        } else {
          for (int k = 0; k < 4; k++)
            if (starts_with(layer->resval.rstring, pre[k])) {
              if (ss_add_ent(e, ss) != RTNORM) rc = RTERROR;
              break;
            }
        }
        rb_release(data);
      }
      more = acdbEntNext(e, next) == RTNORM;
      e[0] = next[0], e[1] = next[1];
    }
  }
  dbft_goto(t, 1);
  return rc;
}
