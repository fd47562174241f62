// Typed readers and writers of the host's system variables. A writer reads
// first and writes only when the value changes, so that nothing reaches the
// host (its undo, its journal) for a value it already has.
#include "cadkit/sysvar.h"

#include "host/docs.h"

namespace {

// Reads a variable; RTNORM with the buffer filled (a text value belongs to
// the caller, released with release_value).
int read_var(const zt_char* name, resbuf* rb) {
  rb->rbnext = nullptr;
  rb->restype = RTNONE;
  if (!name) return RTERROR;
  return acedGetVar(name, rb) == RTNORM ? RTNORM : RTERROR;
}

void release_value(resbuf* rb) {
  if (rb->restype == RTSTR && rb->resval.rstring) acad_free(rb->resval.rstring);
  rb->resval.rstring = nullptr;
}

bool int_type(short t) { return t == RTSHORT || t == RTLONG; }

}  // namespace

int get_sysvar_int(const zt_char* name, int32_t* value) {
  resbuf rb;
  if (!value || read_var(name, &rb) != RTNORM) return RTERROR;
  if (!int_type(rb.restype)) {
    release_value(&rb);
    return RTERROR;
  }
  *value = rb.restype == RTSHORT ? (int32_t)rb.resval.rint : rb.resval.rlong;
  return RTNORM;
}

int get_sysvar_real(const zt_char* name, double* value) {
  resbuf rb;
  if (!value || read_var(name, &rb) != RTNORM) return RTERROR;
  if (rb.restype != RTREAL) {
    release_value(&rb);
    return RTERROR;
  }
  *value = rb.resval.rreal;
  return RTNORM;
}

int get_sysvar_str(const zt_char* name, zt_char* out, size_t cap) {
  resbuf rb;
  if (!out || cap == 0 || read_var(name, &rb) != RTNORM) return RTERROR;
  if (rb.restype != RTSTR) {
    release_value(&rb);
    return RTERROR;
  }
  int fit = zt_strcpy_s(out, cap, rb.resval.rstring ? rb.resval.rstring : ZT_T(""));
  release_value(&rb);
  if (fit != 0) {
    out[0] = 0;
    return RTERROR;
  }
  return RTNORM;
}

int set_sysvar_int(const zt_char* name, int32_t value, int32_t* old) {
  resbuf rb;
  if (!old || read_var(name, &rb) != RTNORM) return RTERROR;
  if (!int_type(rb.restype)) {
    release_value(&rb);
    return RTERROR;
  }
  bool is_short = rb.restype == RTSHORT;
  *old = is_short ? (int32_t)rb.resval.rint : rb.resval.rlong;
  if (*old == value) return RTNORM;
  // A 16-bit variable cannot hold a wider value: refused, never cut.
  if (is_short && (value < -32768 || value > 32767)) return RTERROR;
  resbuf nv;
  nv.rbnext = nullptr;
  nv.restype = rb.restype;
  if (is_short)
    nv.resval.rint = (short)value;
  else
    nv.resval.rlong = value;
  return acedSetVar(name, &nv) == RTNORM ? RTNORM : RTERROR;
}

int set_sysvar_real(const zt_char* name, double value, double* old) {
  resbuf rb;
  if (!old || read_var(name, &rb) != RTNORM) return RTERROR;
  if (rb.restype != RTREAL) {
    release_value(&rb);
    return RTERROR;
  }
  *old = rb.resval.rreal;
  if (*old == value) return RTNORM;
  resbuf nv;
  nv.rbnext = nullptr;
  nv.restype = RTREAL;
  nv.resval.rreal = value;
  return acedSetVar(name, &nv) == RTNORM ? RTNORM : RTERROR;
}

int set_sysvar_str(const zt_char* name, const zt_char* value, zt_char* old, size_t old_cap) {
  resbuf rb;
  if (!value || !old || old_cap == 0 || read_var(name, &rb) != RTNORM) return RTERROR;
  if (rb.restype != RTSTR) {
    release_value(&rb);
    return RTERROR;
  }
  const zt_char* cur = rb.resval.rstring ? rb.resval.rstring : ZT_T("");
  int fit = zt_strcpy_s(old, old_cap, cur);
  bool same = zt_strcmp(cur, value) == 0;
  release_value(&rb);
  // The old value must fit its buffer, or it could not be given back.
  if (fit != 0) {
    old[0] = 0;
    return RTERROR;
  }
  if (same) return RTNORM;
  resbuf nv;
  nv.rbnext = nullptr;
  nv.restype = RTSTR;
  nv.resval.rstring = const_cast<zt_char*>(value);
  return acedSetVar(name, &nv) == RTNORM ? RTNORM : RTERROR;
}
