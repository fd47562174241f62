// The value forms of the debug printers.
#include "base/dump_val.h"

#include <cstdarg>

#include "base/dxf_type.h"
#include "base/rb_value.h"
#include "host/files.h"

void dump_emit(FILE* fp, const zt_char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  if (fp) zt_vfprintf(fp, fmt, ap);
  else acutVPrintf(fmt, ap);
  va_end(ap);
}

int dump_rb_kind(int restype) {
  if (rb_kind(restype) == RTBINARY) return RTBINARY;
  return dxf_restype(restype);
}

namespace {

// The forms of one mapped type: with its group code, and as a bare value.
struct value_forms {
  const zt_char* group;
  const zt_char* bare;
};

// Command line, 6 and 12 decimals.
const value_forms k_real[2] = {{ZT_T("(%d . %f) "), ZT_T("%f ")}, {ZT_T("(%d . %.12f) "), ZT_T("%.12f ")}};
const value_forms k_point[2] = {{ZT_T("(%d %f %f) "), ZT_T("(%f %f) ")},
                                {ZT_T("(%d %.12f %.12f) "), ZT_T("(%.12f %.12f) ")}};
const value_forms k_point3[2] = {{ZT_T("(%d %f %f %f) "), ZT_T("(%f %f %f) ")},
                                 {ZT_T("(%d %.12f %.12f %.12f) "), ZT_T("(%.12f %.12f %.12f) ")}};

// The first word of an entity name, as the 64-bit conversion reads it.
long long name_word(const union ads_u_val& v) { return (long long)v.rlname[0]; }

void line_form(FILE* fp, int prec12, int restype, int kind, const union ads_u_val& v) {
  const bool grp = restype < 2001;
  const int p = prec12 ? 1 : 0;
  const zt_char* text = v.rstring ? v.rstring : ZT_T("NULL");
  switch (kind) {
    case RTNONE:
      if (!grp) dump_emit(fp, ZT_T(" RTNONE"));
      break;
    case RTREAL:
    case RTANG:
      if (grp) dump_emit(fp, k_real[p].group, restype, v.rreal);
      else dump_emit(fp, k_real[p].bare, v.rreal);
      break;
    case RTPOINT:
      if (grp) dump_emit(fp, k_point[p].group, restype, v.rpoint[0], v.rpoint[1]);
      else dump_emit(fp, k_point[p].bare, v.rpoint[0], v.rpoint[1]);
      break;
    case RTSHORT:
      if (grp) dump_emit(fp, ZT_T("(%d . %d) "), restype, (int)v.rint);
      else dump_emit(fp, ZT_T("%d "), (int)v.rint);
      break;
    case RTSTR:
      if (grp) dump_emit(fp, ZT_T("(%d . \"%s\") "), restype, text);
      else dump_emit(fp, ZT_T("\"%s\" "), text);
      break;
    case RTENAME:
      if (grp) dump_emit(fp, ZT_T("(%d . <Entity name: %8I64x>) "), restype, name_word(v));
      else dump_emit(fp, ZT_T("<Entity name: %8I64x> "), name_word(v));
      break;
    case RT3DPOINT:
      if (grp) dump_emit(fp, k_point3[p].group, restype, v.rpoint[0], v.rpoint[1], v.rpoint[2]);
      else dump_emit(fp, k_point3[p].bare, v.rpoint[0], v.rpoint[1], v.rpoint[2]);
      break;
    default:
      dump_emit(fp, ZT_T("restype ? =%d "), restype);
      break;
  }
}

void file_form(FILE* fp, int restype, int kind, const union ads_u_val& v) {
  const bool grp = restype < 2001;
  switch (kind) {
    case RTNONE:
      if (grp) dump_emit(fp, ZT_T("rb->restype ? =%d"), restype);
      break;
    case RTREAL:
    case RTANG:
      if (grp) dump_emit(fp, ZT_T("(%d . %f)"), restype, v.rreal);
      else dump_emit(fp, ZT_T("%f"), v.rreal);
      break;
    case RTPOINT:
      if (grp) dump_emit(fp, ZT_T("(%d %f %f)"), restype, v.rpoint[0], v.rpoint[1]);
      else dump_emit(fp, ZT_T("(%f %f)"), v.rpoint[0], v.rpoint[1]);
      break;
    case RTSHORT:
      if (grp) dump_emit(fp, ZT_T("(%d . %d)"), restype, (int)v.rint);
      else dump_emit(fp, ZT_T("%d"), (int)v.rint);
      break;
    case RTSTR:
      if (grp) {
        if (v.rstring) dump_emit(fp, ZT_T("(%d . %s)"), restype, v.rstring);
        else dump_emit(fp, ZT_T("(%d . NULL)"), restype);
      } else {
        if (v.rstring) dump_emit(fp, ZT_T("%s"), v.rstring);
        else dump_emit(fp, ZT_T(" NULL "));
      }
      break;
    case RTENAME:
      if (grp) dump_emit(fp, ZT_T("(%d . <Entity name: %8I64x>)"), restype, name_word(v));
      else dump_emit(fp, ZT_T("<Entity name: %8I64x> "), name_word(v));
      break;
    case RT3DPOINT:
      if (grp) dump_emit(fp, ZT_T("(%d %f %f %f)"), restype, v.rpoint[0], v.rpoint[1], v.rpoint[2]);
      else dump_emit(fp, ZT_T("(%f %f %f)"), v.rpoint[0], v.rpoint[1], v.rpoint[2]);
      break;
    default:
      dump_emit(fp, ZT_T("rb->restype ? =%d"), restype);
      break;
  }
}

}  // namespace

void dump_value(FILE* fp, int file, int prec12, int restype, int kind, const union ads_u_val& v) {
  if (file) file_form(fp, restype, kind, v);
  else line_form(fp, prec12, restype, kind, v);
}
