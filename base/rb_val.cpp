// Values of result buffers: copies between buffers and list cells, points
// and entity names.
#include <cstring>

#include "base/list.h"
#include "base/mem.h"
#include "base/rb.h"
#include "base/rb_value.h"
#include "base/str.h"

short rb_kind(int type) {
  if (type == RTDXF0) return RTSTR;
  int h = host_dxf_type(type);
  if (h == RTSTR || h == RTBINARY) return (short)h;
  return dxf_restype(type);
}

void rb_value_release(struct resbuf* rb) {
  short k = rb_kind(rb->restype);
  if (k == RTSTR) {
    acad_free(rb->resval.rstring);
    rb->resval.rstring = nullptr;
  } else if (k == RTBINARY) {
    acad_free(rb->resval.rbinary.buf);
    rb->resval.rbinary.buf = nullptr;
    rb->resval.rbinary.clen = 0;
  }
}

namespace {
// A binary chunk of the code-page bytes of a text.
int put_bytes(struct resbuf* rb, const zt_char* text) {
  rb->resval.rbinary.clen = 0;
  rb->resval.rbinary.buf = nullptr;
  size_t n = zt_strlen(text);
  if (n > 32767) n = 32767;
  char* buf = (char*)mem_rec_alloc(n + 1);
  if (!buf) return RTERROR;
  long got = zt_text_to_bytes(text, buf, n + 1);
  if (got < 0) got = (long)n;  // cut to the chunk's limit
  rb->resval.rbinary.buf = buf;
  rb->resval.rbinary.clen = (short)got;
  return RTNORM;
}

// A new text of the bytes of a binary chunk.
zt_char* text_of_bytes(const ads_binary& b) {
  size_t n = b.buf && b.clen > 0 ? (size_t)b.clen : 0;
  zt_char* s = (zt_char*)mem_rec_alloc((n + 1) * sizeof(zt_char));
  if (!s) return nullptr;
  s[0] = 0;
  if (n) zt_bytes_to_text(b.buf, n, s, n + 1);
  return s;
}

// A copy of a binary chunk.
int copy_bytes(struct resbuf* rb, const ads_binary& b) {
  rb->resval.rbinary.clen = 0;
  rb->resval.rbinary.buf = nullptr;
  if (!b.buf || b.clen <= 0) return RTNORM;
  char* buf = (char*)mem_rec_alloc((size_t)b.clen);
  if (!buf) return RTERROR;
  std::memcpy(buf, b.buf, (size_t)b.clen);
  rb->resval.rbinary.buf = buf;
  rb->resval.rbinary.clen = b.clen;
  return RTNORM;
}

void cell_release_text(list_cell* c) {
  if (dxf_restype(c->restype) == RTSTR) {
    mem_free(c->resval.rstring);
    c->resval.rstring = nullptr;
  }
}
}  // namespace

int rb_value_put_text(struct resbuf* rb, const zt_char* text) {
  if (rb_kind(rb->restype) == RTBINARY) return put_bytes(rb, text);
  rb->resval.rstring = str_dup(text ? text : ZT_T(""));
  return rb->resval.rstring ? RTNORM : RTERROR;
}

int rb_set(struct resbuf* target, const struct resbuf* source) {
  if (!target || !source) return RTERROR;
  if (target == source) return RTNORM;
  // Copy first, release after: source and target may share nothing, but a
  // failed copy must not leave the target pointing at freed memory.
  union ads_u_val v;
  std::memcpy(&v, &source->resval, sizeof v);
  int rc = RTNORM;
  short k = rb_kind(source->restype);
  struct resbuf tmp;
  std::memset(&tmp, 0, sizeof tmp);
  tmp.restype = source->restype;
  if (k == RTSTR) {
    v.rstring = source->resval.rstring ? str_dup(source->resval.rstring) : nullptr;
    if (source->resval.rstring && !v.rstring) rc = RTERROR;
  } else if (k == RTBINARY) {
    rc = copy_bytes(&tmp, source->resval.rbinary);
    v.rbinary = tmp.resval.rbinary;
  }
  rb_value_release(target);
  target->restype = source->restype;
  target->resval = v;
  return rc;
}

int list_set_rb(list_cell* cell, const struct resbuf* rb) {
  if (!cell || !rb) return RTERROR;
  short t = dxf_restype(rb->restype);
  short k = rb_kind(rb->restype);
  union ads_u_val v;
  std::memset(&v, 0, sizeof v);
  int rc = RTNORM;
  if (t == RTSTR) {
    if (k == RTBINARY) v.rstring = text_of_bytes(rb->resval.rbinary);
    else v.rstring = str_dup(rb->resval.rstring ? rb->resval.rstring : ZT_T(""));
    if (!v.rstring) rc = RTERROR;
  } else if (k != RTSTR && k != RTBINARY) {
    std::memcpy(&v, &rb->resval, sizeof v);  // reals, integers, points, names
  }  // else: a value the cell's type does not hold
  cell_release_text(cell);
  cell->restype = rb->restype;
  cell->resval = v;
  return rc;
}

int rb_set_list(struct resbuf* rb, const list_cell* cell) {
  if (!rb || !cell) return RTERROR;
  const bool cell_has_text = dxf_restype(cell->restype) == RTSTR;
  const zt_char* text = cell_has_text && cell->resval.rstring ? cell->resval.rstring : ZT_T("");
  rb_value_release(rb);
  rb->restype = cell->restype;
  short k = rb_kind(cell->restype);
  if (k == RTSTR || k == RTBINARY) {
    int rc = rb_value_put_text(rb, text);
    if (rc != RTNORM && k == RTSTR) rb->resval.rstring = nullptr;
    return rc;
  }
  std::memcpy(&rb->resval, &cell->resval, sizeof rb->resval);
  return RTNORM;
}

int rb_get_pt(ads_real* pt, const struct resbuf* rb) {
  if (!pt || !rb || dxf_restype(rb->restype) != RT3DPOINT) return RTERROR;
  pt[0] = rb->resval.rpoint[0];
  pt[1] = rb->resval.rpoint[1];
  pt[2] = rb->resval.rpoint[2];
  return RTNORM;
}

int rb_get_ename(intptr_t* name, const struct resbuf* rb) {
  if (!name || !rb || dxf_restype(rb->restype) != RTENAME) return RTERROR;
  name[0] = rb->resval.rlname[0];
  name[1] = rb->resval.rlname[1];
  return RTNORM;
}

int rb_set_pt(struct resbuf* rb, const ads_real* pt) {
  if (!rb || !pt) return RTERROR;
  rb_value_release(rb);
  rb->restype = RT3DPOINT;
  rb->resval.rpoint[0] = pt[0];
  rb->resval.rpoint[1] = pt[1];
  rb->resval.rpoint[2] = pt[2];
  return RTNORM;
}

int rb_set_ename(struct resbuf* rb, const intptr_t* name) {
  if (!rb || !name) return RTERROR;
  rb_value_release(rb);
  rb->restype = RTENAME;
  rb->resval.rlname[0] = name[0];
  rb->resval.rlname[1] = name[1];
  return RTNORM;
}
