// Lookups in a line's connection list (catalogue/connect.h) for the
// writers that walk its route tree (build_lt_en): a component's element of
// the list by its entity, and the connection point at the other end of a
// route node, the point through which the walk did not come or go.
//
// An index of the list by entity makes each lookup constant time; built
// once per line it lets a walk over many components avoid searching the
// list for every one. Every lookup also works without it (idx NULL).
// Results are RTNORM or RTERROR.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

#include "host/ads.h"

struct list_cell;

struct lp_en_key {
  intptr_t a, b;
  bool operator==(const lp_en_key& o) const { return a == o.a && b == o.b; }
};
struct lp_en_hash {
  size_t operator()(const lp_en_key& k) const { return std::hash<intptr_t>()(k.a) * 31u ^ std::hash<intptr_t>()(k.b); }
};
// The elements of the list by entity (the first element of an entity wins,
// as a search of the list would find it).
struct lp_en_index {
  std::unordered_map<lp_en_key, list_cell*, lp_en_hash> elems;
};

// Fills the index from the list (any entries it had are dropped).
int lp_en_index_build(lp_en_index* idx, list_cell* list);
// The entity's element of the list (its sub-list: the entity cell, then
// its point cells), or NULL.
list_cell* lp_en_find(list_cell* list, const ads_name ent, const lp_en_index* idx);

// The other end of a route node. The reference number is, by mode: 1 the
// number of the node's first exit, 2 the number of its entry (the in cell),
// 3 the number passed in *num. The result is the component's connection
// point 1 with number 1 when the reference number is not 1; when it is 1,
// its point 2 with number 2, or, for a component with a single point, point
// 1 with number 0. The point goes to pt, the number to *num. RTERROR for
// another mode, a node without the exit or entry the mode needs, a
// component missing from the list or without points.
int route_other_end(short mode, const list_cell* node, list_cell* list, ads_point pt, int* num,
                    const lp_en_index* idx = nullptr);
