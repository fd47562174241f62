// Lookups of the sheet walk by entity name: the row of a component in the
// line component table, its element of the connection list, and the rows of
// tiso_xref by sheet entity and by 3D entity. Built once per sheet so that
// a line of many components is walked without searching the tables for
// each one; every function also works without them (work NULL), searching.
#pragma once

#include <unordered_map>
#include <vector>

#include "host/ads.h"

struct dbf;
struct list_cell;

struct iso_ename_key {
  intptr_t a, b;
  bool operator==(const iso_ename_key& o) const { return a == o.a && b == o.b; }
};
struct iso_ename_hash {
  size_t operator()(const iso_ename_key& k) const {
    return std::hash<intptr_t>()(k.a) * 31u ^ std::hash<intptr_t>()(k.b);
  }
};
template <typename V>
using iso_by_ename = std::unordered_map<iso_ename_key, V, iso_ename_hash>;

struct iso_work {
  iso_by_ename<list_cell*> rows;                   // tcmp_line rows
  iso_by_ename<list_cell*> elems;                  // connection-list elements (lp_en)
  iso_by_ename<list_cell*> xref_iso;               // tiso_xref rows by EN_ISO
  iso_by_ename<std::vector<list_cell*>> xref_3d;   // tiso_xref rows by EN_3D, in table order
  iso_by_ename<const list_cell*> segs;             // drawn segments by component
};

inline iso_ename_key iso_key(const ads_name e) { return {e[0], e[1]}; }

// Fills the lookups of the tables given (any may be NULL).
int iso_work_build(iso_work* w, dbf* tcmp_line, list_cell* list, dbf* tiso_xref, const list_cell* lens);
// The component's row of the table, made current; NULL when there is none.
list_cell* iso_row_find(dbf* tcmp_line, const ads_name ent, iso_work* w);
// The component's lp_en (entity cell followed by its point cells), or NULL.
list_cell* iso_lp_find(list_cell* list, const ads_name ent, iso_work* w);
// Appends a row of tiso_xref (CNT 0).
int iso_xref_add(dbf* tiso_xref, const ads_name en3d, const ads_name eniso, short type, short sheet, iso_work* w);
// The row of the sheet entity, made current, or NULL.
list_cell* iso_xref_by_iso(dbf* tiso_xref, const ads_name eniso, iso_work* w);
// The rows of the 3D entity in table order.
std::vector<list_cell*> iso_xref_by_3d(dbf* tiso_xref, const ads_name en3d, iso_work* w);
// The segments of the component, or NULL.
const list_cell* iso_segs_find(const list_cell* lens, const ads_name ent, iso_work* w);
