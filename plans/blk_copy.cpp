// Local copies of the block definitions of an attached drawing: the block
// "<xref>|NAME" becomes NAME in the plan drawing, its nested blocks first, so
// that unchanged copies of 3D inserts keep their geometry.
#include "base/rb.h"
#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/ent_chain.h"
#include "host/db.h"
#include "plans/sym.h"

namespace {

const zt_char* type_of(struct resbuf* d) {
  struct resbuf* t = rb_find(0, d);
  return t && t->resval.rstring ? t->resval.rstring : ZT_T("");
}

bool is_type(struct resbuf* d, const zt_char* type) { return zt_strcmp(type_of(d), type) == 0; }

// A block name of the attached drawing gives the name of its copy.
int local_name(const zt_char* block, const zt_char* xref, zt_char* out) {
  out[0] = 0;
  size_t skip = zt_strlen(xref) + 1;
  if (zt_strlen(block) <= skip) return RTERROR;
  return text_copy_fit(out, SYM_NAME_CAP, block + skip) == RTNORM ? RTNORM : RTERROR;
}

// Whether a nested block belongs to the attached drawing ("<xref>|...").
bool prefixed(const zt_char* block, const zt_char* xref) {
  size_t n = zt_strlen(xref);
  return zt_strncmp(block, xref, n) == 0 && block[n] == ZT_T('|');
}

struct copy_walk {
  const zt_char* xref;
  int keep_attdef;
  int pass;    // 1 nested blocks, 2 the entities
  int failed;  // a copy or a made entity failed
};

int visit(const ads_name e, void* data) {
  copy_walk* w = static_cast<copy_walk*>(data);
  struct resbuf* d = acdbEntGet(e);
  if (!d) {
    w->failed = 1;
    return RTERROR;
  }
  int rc = RTNORM;
  if (is_type(d, ZT_T("ENDBLK"))) {
    rb_release(d);
    return RTERROR;  // the definition ends here
  }
  if (is_type(d, ZT_T("INSERT"))) {
    struct resbuf* b = rb_find(2, d);
    zt_char name[SYM_NAME_CAP];
    if (!b || !b->resval.rstring) {
      rc = RTERROR;
    } else if (!prefixed(b->resval.rstring, w->xref)) {
      if (w->pass == 2) rc = acdbEntMake(d) == RTNORM ? RTNORM : RTERROR;
    } else if (w->pass == 1) {
      rc = blk_local_copy(b->resval.rstring, w->xref, name, w->keep_attdef);
    } else {
      // The nested block's copy has the name without the attached drawing's.
      struct resbuf* m = rb_copy(d);
      struct resbuf* mb = m ? rb_find(2, m) : nullptr;
      struct resbuf* r = local_name(b->resval.rstring, w->xref, name) == RTNORM ? build_rb_list(2, name, 0) : nullptr;
      rc = mb && r && rb_set(mb, r) == RTNORM && acdbEntMake(m) == RTNORM ? RTNORM : RTERROR;
      rb_release(r);
      rb_release(m);
    }
  } else if (w->pass == 2 && !is_type(d, ZT_T("ACAD_PROXY_ENTITY")) &&
             (w->keep_attdef == 1 || !is_type(d, ZT_T("ATTDEF")))) {
    rc = acdbEntMake(d) == RTNORM ? RTNORM : RTERROR;
  }
  rb_release(d);
  if (rc != RTNORM) w->failed = 1;
  return rc;
}

// One pass over the definition; an ENDBLK ends it as the chain's end does.
// A chain that comes back to an entity met before ends the walk as the
// chain's end does.
int walk(const ads_name first, copy_walk* w) {
  w->failed = 0;
  ent_chain_walk_from(first, visit, w, nullptr, nullptr);
  return w->failed ? RTERROR : RTNORM;
}

// The header of the copy: the source's base point, layer and description,
// the new name and no flags (the attached-drawing flags are dropped).
int header_make(const zt_char* block, const zt_char* name) {
  struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), block, 0);
  if (!rec) return RTERROR;
  ads_point base = {0, 0, 0};
  struct resbuf* p = rb_find(10, rec);
  if (p) rb_get_pt(base, p);
  struct resbuf* head = build_rb_list(RTDXF0, ZT_T("BLOCK"), 2, name, 8, ZT_T("0"), 10, base, 70, 0, 0);
  struct resbuf* desc = rb_find(4, rec);
  if (head && desc && desc->resval.rstring) head = rb_append_copy(desc, head);
  rb_release(rec);
  int rc = head && acdbEntMake(head) == RTNORM ? RTNORM : RTERROR;
  rb_release(head);
  return rc;
}

}  // namespace

int blk_local_copy(const zt_char* block, const zt_char* xref, zt_char* new_name, int keep_attdef) {
  if (local_name(block, xref, new_name) != RTNORM || !new_name[0]) return RTERROR;
  struct resbuf* have = acdbTblSearch(ZT_T("BLOCK"), new_name, 0);
  if (have) {
    rb_release(have);
    return RTNORM;
  }
  ads_name first;
  struct resbuf* src = acdbTblSearch(ZT_T("BLOCK"), block, 0);
  if (!src) return RTNORM;
  rb_release(src);
  bool empty = block_first_ent(block, first) != RTNORM;
  copy_walk w{xref, keep_attdef, 1, 0};
  if (!empty && walk(first, &w) != RTNORM) return RTERROR;
  if (header_make(block, new_name) != RTNORM) return RTERROR;
  w.pass = 2;
  int rc = empty ? RTNORM : walk(first, &w);
  struct resbuf* end = build_rb_list(RTDXF0, ZT_T("ENDBLK"), 0);
  int erc = end ? acdbEntMake(end) : RTERROR;
  rb_release(end);
  return rc == RTNORM && erc == RTNORM ? RTNORM : RTERROR;
}
