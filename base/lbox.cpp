#include "base/lbox.h"

#include <cmath>

#include "base/mem.h"
#include "base/pt.h"
#include "base/util.h"

lbox* lbox_new() {
  auto* b = (lbox*)mem_rec_alloc(sizeof(lbox));
  if (!b) return nullptr;
  b->ename[0] = b->ename[1] = 0;
  b->handle[0] = 0;
  for (int i = 0; i < 3; i++) b->pt_min[i] = b->pt_max[i] = 0.0;
  b->car = b->cdr = nullptr;
  b->fl_store = 0;
  return b;
}

int lbox_add_car(lbox* parent, lbox* node) {
  if (!parent || !node) return RTERROR;
  lbox* copy = lbox_new();
  if (!copy) return RTERROR;
  copy->fl_store = node->fl_store;
  pt_copy(copy->pt_min, node->pt_min);
  pt_copy(copy->pt_max, node->pt_max);
  copy->ename[0] = node->ename[0];
  copy->ename[1] = node->ename[1];
  zt_strcpy_s(copy->handle, LBOX_HANDLE_CAP, node->handle);
  copy->car = node->car;
  copy->cdr = parent->car ? parent->car : node->cdr;
  parent->car = copy;
  return RTNORM;
}

namespace {

// The handle cut or blank-padded to the comparison width.
void handle_key(const zt_char* h, zt_char* key) {
  size_t i = 0;
  for (; h && h[i] && i < LBOX_HANDLE_CMP; i++) key[i] = h[i];
  for (; i < LBOX_HANDLE_CMP; i++) key[i] = ZT_T(' ');
  key[LBOX_HANDLE_CMP] = 0;
}

}  // namespace

int lbox_del(lbox* parent, const zt_char* handle) {
  if (!parent || !parent->car || !handle) return RTERROR;
  zt_char want[LBOX_HANDLE_CMP + 1], have[LBOX_HANDLE_CMP + 1];
  handle_key(handle, want);
  for (lbox** link = &parent->car; *link; link = &(*link)->cdr) {
    lbox* b = *link;
    handle_key(b->handle, have);
    if (zt_strcmp(want, have) == 0) {
      *link = b->cdr;
      b->cdr = nullptr;
      lbox_free(b);
      return RTNORM;
    }
  }
  return RTERROR;
}

lbox* lbox_free(lbox* node) {
  // Siblings are walked in a loop (a box list holds one box per object);
  // only the children recurse, as deep as the tree.
  while (node) {
    lbox* next = node->cdr;
    lbox_free(node->car);
    mem_free(node);
    node = next;
  }
  return nullptr;
}

int box_in_box(const ads_real* cmin, const ads_real* cmax, const ads_real* bmin, const ads_real* bmax, int dims,
               double tol, int ratio_flag, double* ratio) {
  if (ratio) *ratio = 0.0;
  if (dims != 2 && dims != 3) return RTERROR;
  if (!cmin || !cmax || !bmin || !bmax) return RTERROR;
  for (int k = 0; k < dims; k++) {
    double c = (bmin[k] + bmax[k]) / 2.0;
    if (!(cmin[k] <= c + tol && c - tol <= cmax[k])) return RTERROR;
    if (!(cmin[k] <= bmin[k] + tol && bmax[k] - tol <= cmax[k])) return RTERROR;
  }
  if (ratio_flag && ratio) {
    if (dims == 2 && ((bmin[0] - cmin[0] <= tol && bmin[1] - cmin[1] <= tol) ||
                      (cmax[0] - bmax[0] <= tol && cmax[1] - bmax[1] <= tol))) {
      *ratio = 1.0;
    } else {
      double db = 0.0, dc = 0.0;
      for (int k = 0; k < dims; k++) {
        db += (bmax[k] - bmin[k]) * (bmax[k] - bmin[k]);
        dc += (cmax[k] - cmin[k]) * (cmax[k] - cmin[k]);
      }
      // A container without size holds only a box of its own point.
      *ratio = dc > 0.0 ? std::sqrt(db) / std::sqrt(dc) : 1.0;
    }
  }
  return RTNORM;
}

namespace {

// Inserts a temporary node as the parent's first child and releases it;
// on failure the node and what it holds are released.
int add_and_release(lbox* parent, lbox* node) {
  int rc = lbox_add_car(parent, node);
  if (rc == RTNORM) {
    node->car = node->cdr = nullptr;  // now the copy's
    mem_free(node);
  } else {
    lbox_free(node);
  }
  return rc;
}

}  // namespace

int lbox_split(lbox* node, int depth, int level) {
  if (!node) return RTERROR;
  level++;
  lbox* first = lbox_new();
  if (!first) return RTERROR;
  if (level == 1) {
    for (int k = 0; k < 3; k++) {
      first->pt_min[k] = -1e100;
      first->pt_max[k] = 1e100;
    }
  } else {
    pt_copy(first->pt_min, node->pt_min);
    pt_copy(first->pt_max, node->pt_max);
    first->fl_store = node->fl_store;
    first->ename[0] = node->ename[0];
    first->ename[1] = node->ename[1];
    zt_strcpy_s(first->handle, LBOX_HANDLE_CAP, node->handle);
  }
  if (add_and_release(node, first) != RTNORM) return RTERROR;

  const double* lo = node->pt_min;
  const double* hi = node->pt_max;
  double hx = (hi[0] - lo[0]) / 2.0, hy = (hi[1] - lo[1]) / 2.0;
  // x and y ranges of the four quadrants, in their order.
  const double q[4][4] = {{lo[0], lo[0] + hx, lo[1], lo[1] + hy},
                          {lo[0] + hx, hi[0], lo[1], lo[1] + hy},
                          {lo[0] + hx, hi[0], lo[1] + hy, hi[1]},
                          {lo[0], lo[0] + hx, lo[1] + hy, hi[1]}};
  for (const auto& r : q) {
    lbox* b = lbox_new();
    if (!b) return RTERROR;
    pt_init(b->pt_min, r[0], r[2], lo[2]);
    pt_init(b->pt_max, r[1], r[3], hi[2]);
    if (level > 1) {
      b->fl_store = node->fl_store;
      b->ename[0] = node->ename[0];
      b->ename[1] = node->ename[1];
      zt_strcpy_s(b->handle, LBOX_HANDLE_CAP, node->handle);
    }
    if (level < depth && lbox_split(b, depth, level) != RTNORM) {
      lbox_free(b);
      return RTERROR;
    }
    if (add_and_release(node, b) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int lbox_init(lbox* node, const ads_real* pt_min, const ads_real* pt_max, int depth) {
  if (!node || !pt_min || !pt_max) return RTERROR;
  pt_copy(node->pt_min, pt_min);
  pt_copy(node->pt_max, pt_max);
  return lbox_split(node, depth, 0);
}
