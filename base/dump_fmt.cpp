// One cell value written with a width and precision from a format list.
#include "base/dump.h"

#include "base/dxf_type.h"
#include "base/list.h"
#include "host/files.h"

namespace {
int short_at(const list_cell* fmt, int pos, int def) {
  const list_cell* c = pos >= 0 ? list_nth(pos, const_cast<list_cell*>(fmt)) : nullptr;
  if (!c || dxf_restype(c->restype) != RTSHORT) return def;
  return c->resval.rint;
}
}  // namespace

void list_fprint_fmt(const list_cell* cell, FILE* fp, const list_cell* fmt, int* pos) {
  if (!cell || !fp || !pos) return;
  int width = short_at(fmt, *pos, 10);
  if (width == 0) return;
  if (width < 0) width = 0;
  switch (dxf_restype(cell->restype)) {
    case RTREAL:
    case RTANG: {
      (*pos)++;
      int prec = short_at(fmt, *pos, 2);
      zt_fprintf(fp, ZT_T("%*.*f"), width, prec, cell->resval.rreal);
      break;
    }
    case RT3DPOINT: {
      (*pos)++;
      int prec = short_at(fmt, *pos, 2);
      const ads_real* p = cell->resval.rpoint;
      zt_fprintf(fp, ZT_T("%*.*f%*.*f%*.*f"), width, prec, p[0], width, prec, p[1], width, prec, p[2]);
      break;
    }
    case RTSHORT:
      zt_fprintf(fp, ZT_T("%*d"), width, (int)cell->resval.rint);
      break;
    case RTSTR: {
      // Cut or padded to the width; a missing text gives blanks.
      const zt_char* s = cell->resval.rstring ? cell->resval.rstring : ZT_T("");
      zt_fprintf(fp, ZT_T("%-*.*s"), width, width, s);
      break;
    }
    case RTENAME:
      zt_fprintf(fp, ZT_T("<Entity name: %8I64x> "), (long long)cell->resval.rlname[0]);
      break;
    default:
      break;
  }
}
