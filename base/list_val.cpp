// Values of list cells: copy, points and entity names.
#include <cstring>

#include "base/dxf_type.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"

namespace {
void release_text(list_cell* c) {
  if (dxf_restype(c->restype) == RTSTR) {
    mem_free(c->resval.rstring);
    c->resval.rstring = nullptr;
  }
}
}  // namespace

int list_set_val(list_cell* target, const list_cell* source) {
  if (!target || !source) return RTERROR;
  if (target == source) return RTNORM;
  short t = dxf_restype(source->restype);
  zt_char* copy = nullptr;
  bool copy_failed = false;
  if (t == RTSTR && source->resval.rstring) {
    copy = str_dup(source->resval.rstring);
    copy_failed = copy == nullptr;
  }
  release_text(target);
  target->restype = source->restype;
  target->fl = source->fl;
  switch (t) {
    case RTSTR:
      target->resval.rstring = copy;
      break;
    case RTREAL:
    case RTANG:
      target->resval.rreal = source->resval.rreal;
      break;
    case RTSHORT:
      target->resval.rint = source->resval.rint;
      break;
    case RTPOINT:
    case RT3DPOINT:
      std::memcpy(target->resval.rpoint, source->resval.rpoint, sizeof(ads_point));
      break;
    case RTENAME:
      target->resval.rlname[0] = source->resval.rlname[0];
      target->resval.rlname[1] = source->resval.rlname[1];
      break;
    default:
      break;  // no value to copy
  }
  return copy_failed ? RTERROR : RTNORM;
}

int list_set_pt(list_cell* cell, const ads_real* pt) {
  if (!cell || !pt) return RTERROR;
  release_text(cell);
  cell->restype = RT3DPOINT;
  cell->resval.rpoint[0] = pt[0];
  cell->resval.rpoint[1] = pt[1];
  cell->resval.rpoint[2] = pt[2];
  return RTNORM;
}

int list_set_ename(list_cell* cell, const intptr_t* name) {
  if (!cell || !name) return RTERROR;
  release_text(cell);
  cell->restype = RTENAME;
  cell->resval.rlname[0] = name[0];
  cell->resval.rlname[1] = name[1];
  return RTNORM;
}

int list_get_pt(ads_real* pt, const list_cell* cell) {
  if (!pt || !cell) return RTERROR;
  short t = dxf_restype(cell->restype);
  if (t == RT3DPOINT) {
    pt[0] = cell->resval.rpoint[0];
    pt[1] = cell->resval.rpoint[1];
    pt[2] = cell->resval.rpoint[2];
    return RTNORM;
  }
  if (t == RTPOINT) {
    pt[0] = cell->resval.rpoint[0];
    pt[1] = cell->resval.rpoint[1];
    pt[2] = 0.0;
    return RTNORM;
  }
  return RTERROR;
}

int list_get_ename(intptr_t* name, const list_cell* cell) {
  if (!name || !cell || dxf_restype(cell->restype) != RTENAME) return RTERROR;
  name[0] = cell->resval.rlname[0];
  name[1] = cell->resval.rlname[1];
  return RTNORM;
}
