// Result buffers: allocation, release, the list builder and the host's map
// of group codes to value types.
#include <cstring>

#include "host/ads.h"
#include "host/control.h"

int host_dxf_type(int code) {
  if (code >= RTNONE && code <= RTBINARY) return code;  // already a result type
  if (code == -1 || code == -2 || (code >= 330 && code <= 369)) return RTENAME;
  if (code == -3) return RTNONE;  // extended-data sentinel: no value
  if (code == -4) return RTSTR;   // filter operator
  if (code < 0) return RTNONE;
  if (code <= 9) return RTSTR;
  if (code <= 37) return RT3DPOINT;
  if (code <= 39) return RTREAL;  // elevation and thickness
  if (code <= 59) return RTREAL;
  if (code <= 79) return RTSHORT;
  if (code >= 90 && code <= 99) return RTLONG;
  if (code >= 100 && code <= 109) return RTSTR;
  if (code >= 110 && code <= 119) return RT3DPOINT;
  if (code >= 140 && code <= 149) return RTREAL;
  if (code >= 160 && code <= 169) return RTINT64;
  if (code >= 170 && code <= 179) return RTSHORT;
  if (code >= 210 && code <= 219) return RT3DPOINT;
  if (code >= 220 && code <= 239) return RTREAL;
  if (code >= 270 && code <= 299) return RTSHORT;
  if (code >= 300 && code <= 309) return RTSTR;
  if (code >= 310 && code <= 319) return RTBINARY;
  if (code >= 320 && code <= 329) return RTSTR;
  if (code >= 370 && code <= 389) return RTSHORT;
  if (code >= 390 && code <= 399) return RTSTR;
  if (code >= 400 && code <= 409) return RTSHORT;
  if (code >= 410 && code <= 419) return RTSTR;
  if (code >= 420 && code <= 429) return RTLONG;
  if (code >= 430 && code <= 439) return RTSTR;
  if (code >= 440 && code <= 459) return RTLONG;
  if (code >= 460 && code <= 469) return RTREAL;
  if (code >= 470 && code <= 479) return RTSTR;
  if (code == 999) return RTSTR;
  if (code >= 1000 && code <= 1003) return RTSTR;
  if (code == 1004) return RTBINARY;
  if (code >= 1005 && code <= 1009) return RTSTR;
  if (code >= 1010 && code <= 1039) return RT3DPOINT;
  if (code >= 1040 && code <= 1059) return RTREAL;
  if (code >= 1060 && code <= 1070) return RTSHORT;
  if (code == 1071) return RTLONG;
  return RTNONE;
}

struct resbuf* acutNewRb(int type) {
  auto* rb = (struct resbuf*)acad_malloc(sizeof(struct resbuf));
  if (!rb) return nullptr;  // ERRNO 71, set by the allocator
  std::memset(rb, 0, sizeof *rb);
  rb->restype = (short)type;
  return rb;
}

// Releases the value a buffer owns.
static void rb_release_value(struct resbuf* rb) {
  int t = rb->restype == RTDXF0 ? RTSTR : host_dxf_type(rb->restype);
  if (t == RTSTR) {
    acad_free(rb->resval.rstring);
    rb->resval.rstring = nullptr;
  } else if (t == RTBINARY) {
    acad_free(rb->resval.rbinary.buf);
    rb->resval.rbinary.buf = nullptr;
  }
}

int acutRelRb(struct resbuf* rb) {
  while (rb) {
    struct resbuf* next = rb->rbnext;
    rb_release_value(rb);
    acad_free(rb);
    rb = next;
  }
  return RTNORM;
}

int host_rb_take_value(struct resbuf* rb, int type, va_list* ap) {
  switch (type) {
    case RTSTR: {
      const zt_char* s = va_arg(*ap, const zt_char*);
      rb->resval.rstring = acad_strdup(s ? s : ZT_T(""));
      return rb->resval.rstring ? RTNORM : RTERROR;
    }
    case RTSHORT:
      rb->resval.rint = (short)va_arg(*ap, int);
      return RTNORM;
    case RTLONG:
      rb->resval.rlong = (int32_t)va_arg(*ap, int);
      return RTNORM;
    case RTINT64:
      rb->resval.mnInt64 = va_arg(*ap, long long);
      return RTNORM;
    case RTREAL:
    case RTANG:
    case RTORINT:
      rb->resval.rreal = va_arg(*ap, double);
      return RTNORM;
    case RTPOINT:
    case RT3DPOINT: {
      const ads_real* p = va_arg(*ap, const ads_real*);
      rb->resval.rpoint[0] = p[0];
      rb->resval.rpoint[1] = p[1];
      rb->resval.rpoint[2] = type == RT3DPOINT ? p[2] : 0.0;
      return RTNORM;
    }
    case RTENAME:
    case RTPICKS: {
      const intptr_t* n = va_arg(*ap, const intptr_t*);
      rb->resval.rlname[0] = n[0];
      rb->resval.rlname[1] = n[1];
      return RTNORM;
    }
    default:
      return RTNONE;
  }
}

struct resbuf* acutBuildList(int type, ...) {
  va_list ap;
  va_start(ap, type);
  struct resbuf *head = nullptr, *tail = nullptr;
  bool ok = true;
  while (type != 0) {
    int stored = type == RTDXF0 ? 0 : type;
    int t = type == RTDXF0 ? RTSTR : host_dxf_type(type);
    struct resbuf* rb = acutNewRb(stored);
    if (!rb) {
      ok = false;
      break;
    }
    if (tail) tail->rbnext = rb;
    else head = rb;
    tail = rb;
    int got = RTNONE;
    switch (t) {
      case RTLB:
      case RTLE:
      case RTDOTE:
      case RTNIL:
      case RTT:
      case RTNONE:
      case RTVOID:
        // No value (-3: extended data follow).
        if ((type >= RTNONE && type <= RTBINARY) || type == -3) got = RTNORM;
        break;
      default:
        got = host_rb_take_value(rb, t, &ap);
        break;
    }
    if (got == RTNONE) host_journal("unsupported", "acutBuildList type " + std::to_string(type));
    if (got != RTNORM) {
      ok = false;
      break;
    }
    type = va_arg(ap, int);
  }
  va_end(ap);
  if (!ok) {
    acutRelRb(head);
    return nullptr;
  }
  return head;
}
