// The walk over the drawing's entity records and the selection-set helpers.
#include "base/rb.h"
#include "cadkit/ent.h"
#include "host/db.h"
#include "host/ss.h"

namespace {
// The type (group 0) of an entity is one of the sub-entity records.
bool is_sub_record(const ads_name ent, bool* readable) {
  struct resbuf* data = acdbEntGet(ent);
  *readable = data != nullptr;
  if (!data) return false;
  struct resbuf* t = rb_find(0, data);
  bool sub = t && t->resval.rstring &&
             (zt_strcmp(t->resval.rstring, ZT_T("ATTRIB")) == 0 || zt_strcmp(t->resval.rstring, ZT_T("VERTEX")) == 0 ||
              zt_strcmp(t->resval.rstring, ZT_T("SEQEND")) == 0);
  rb_release(data);
  return sub;
}

void copy_name(ads_name to, const ads_name from) {
  to[0] = from[0];
  to[1] = from[1];
}

bool set_exists(const ads_name ss) {
  int32_t n = 0;
  return acedSSLength(ss, &n) == RTNORM;
}

void erase_filtered(struct resbuf* filter) {
  if (!filter) return;
  ads_name ss;
  if (acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, ss) == RTNORM) {
    int32_t n = 0;
    acedSSLength(ss, &n);
    for (int32_t i = 0; i < n; i++) {
      ads_name e;
      if (acedSSName(ss, i, e) == RTNORM) acdbEntDel(e);
    }
    acedSSFree(ss);
  }
  rb_release(filter);
}
}  // namespace

int ss_add_ent(const ads_name ent, ads_name ss) {
  if (!ent || !ss) return RTERROR;
  ads_name r;
  if (set_exists(ss)) return acedSSAdd(ent, ss, r) == RTNORM ? RTNORM : RTERROR;
  if (acedSSAdd(ent, nullptr, r) != RTNORM) return RTERROR;
  copy_name(ss, r);
  return RTNORM;
}

int ent_last(ads_name out) {
  if (!out) return RTERROR;
  ads_name e, next;
  if (acdbEntLast(e) != RTNORM) return RTERROR;
  while (acdbEntNext(e, next) == RTNORM) copy_name(e, next);
  copy_name(out, e);
  return RTNORM;
}

int ent_next_main(ads_name ent, ads_name out) {
  if (!ent || !out) return RTERROR;
  ads_name e, next;
  copy_name(e, ent);
  for (;;) {
    if (acdbEntNext(e, next) != RTNORM) return RTERROR;
    bool readable = false;
    bool sub = is_sub_record(next, &readable);
    if (!readable) return RTERROR;
    copy_name(e, next);
    if (!sub) break;
  }
  copy_name(ent, e);
  copy_name(out, e);
  return RTNORM;
}

int block_first_ent(const zt_char* block, ads_name out) {
  struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), block, 0);
  if (!rec) return RTERROR;
  int rc = RTERROR;
  for (const struct resbuf* r = rec; r; r = r->rbnext)
    if (r->restype == -2) {
      out[0] = r->resval.rlname[0];
      out[1] = r->resval.rlname[1];
      rc = RTNORM;
      break;
    }
  acutRelRb(rec);
  return rc;
}

int ss_add_after(const ads_name ent, ads_name ss) {
  if (!ent || !ss) return RTERROR;
  ads_name cur, next;
  copy_name(cur, ent);
  int added = 0;
  while (ent_next_main(cur, next) == RTNORM) {
    if (ss_add_ent(next, ss) != RTNORM) return RTERROR;
    added++;
  }
  return added ? RTNORM : RTERROR;
}

int ss_add_last(ads_name ss) {
  if (!ss) return RTERROR;
  ads_name e;
  if (acdbEntLast(e) != RTNORM) return RTERROR;
  return ss_add_ent(e, ss);
}

int ss_append(ads_name target, const ads_name source) {
  int32_t n = 0;
  if (!target || !source || acedSSLength(source, &n) != RTNORM) return RTERROR;
  for (int32_t i = 0; i < n; i++) {
    ads_name e, r;
    if (acedSSName(source, i, e) != RTNORM || acedSSAdd(e, target, r) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int ss_redraw(const ads_name ss, int mode) {
  int32_t n = 0;
  if (ss && acedSSLength(ss, &n) == RTNORM)
    for (int32_t i = 0; i < n; i++) {
      ads_name e;
      if (acedSSName(ss, i, e) == RTNORM) acedRedraw(e, mode);
    }
  return RTNORM;
}

int redraw_all() { return acedRedraw(nullptr, 1); }

void del_layer_ents(const zt_char* layer) {
  if (!layer) return;
  erase_filtered(build_rb_list(8, layer, 0));
}

void del_ins_blk(const zt_char* block, const zt_char* layer) {
  if (!block || !layer) return;
  erase_filtered(build_rb_list(RTDXF0, ZT_T("INSERT"), 2, block, 8, layer, 0));
}

void ent_del_live(const ads_name ent) {
  if (!ent) return;
  struct resbuf* data = acdbEntGet(ent);
  if (!data) return;
  rb_release(data);
  acdbEntDel(ent);
}
