// The other end of a route node in the line's connection list.
#include "exports/route_end.h"

#include "base/list.h"

namespace {

lp_en_key key_of(const intptr_t* e) { return {e[0], e[1]}; }

bool same(const list_cell* c, const ads_name e) {
  return c && c->resval.rlname[0] == e[0] && c->resval.rlname[1] == e[1];
}

}  // namespace

int lp_en_index_build(lp_en_index* idx, list_cell* list) {
  if (!idx) return RTERROR;
  idx->elems.clear();
  for (list_cell* el = list; el; el = el->cdr)
    if (el->car) idx->elems.emplace(key_of(el->car->resval.rlname), el->car);
  return RTNORM;
}

list_cell* lp_en_find(list_cell* list, const ads_name ent, const lp_en_index* idx) {
  if (!ent) return nullptr;
  if (idx) {
    auto it = idx->elems.find(key_of(ent));
    return it == idx->elems.end() ? nullptr : it->second;
  }
  for (list_cell* el = list; el; el = el->cdr)
    if (same(el->car, ent)) return el->car;
  return nullptr;
}

int route_other_end(short mode, const list_cell* node, list_cell* list, ads_point pt, int* num,
                    const lp_en_index* idx) {
  if (!node || !pt || !num) return RTERROR;
  int ref;
  switch (mode) {
    case 1:
      if (!node->cdr) return RTERROR;
      ref = node->cdr->resval.rint;
      break;
    case 2:
      if (!node->car) return RTERROR;
      ref = node->car->resval.rint;
      break;
    case 3:
      ref = *num;
      break;
    default:
      return RTERROR;
  }
  const list_cell* lp = lp_en_find(list, node->resval.rlname, idx);
  const list_cell* p1 = lp ? lp->cdr : nullptr;
  if (!p1) return RTERROR;
  const list_cell* hit = p1;
  int n = 1;
  if (ref == 1) {
    if (p1->cdr) {
      hit = p1->cdr;
      n = 2;
    } else {
      n = 0;
    }
  }
  if (list_get_pt(pt, hit) != RTNORM) return RTERROR;
  *num = n;
  return RTNORM;
}
