// Lookups of the sheet walk by entity name.
#include "isometric/iso_work.h"

#include "base/dbf_typed.h"
#include "base/list.h"
#include "isometric/iso_sheet.h"

namespace {

bool same(const list_cell* c, const ads_name e) {
  return c && c->resval.rlname[0] == e[0] && c->resval.rlname[1] == e[1];
}

list_cell* row_cell(list_cell* row, int pos) { return pos > 0 && row ? list_nth(pos - 1, row->car) : nullptr; }

}  // namespace

int iso_work_build(iso_work* w, dbf* tcmp_line, list_cell* list, dbf* tiso_xref, const list_cell* lens) {
  if (!w) return RTERROR;
  if (tcmp_line) {
    int p = dbf_field_pos(tcmp_line, ZT_T("-1"));
    if (p <= 0) return RTERROR;
    for (list_cell* r = tcmp_line->head; r; r = r->cdr) {
      list_cell* e = row_cell(r, p);
      if (e) w->rows.emplace(iso_key(e->resval.rlname), r);
    }
  }
  for (list_cell* el = list; el; el = el->cdr)
    if (el->car) w->elems.emplace(iso_key(el->car->resval.rlname), el->car);
  if (tiso_xref) {
    int p3 = dbf_field_pos(tiso_xref, ZT_T("EN_3D")), pi = dbf_field_pos(tiso_xref, ZT_T("EN_ISO"));
    if (p3 <= 0 || pi <= 0) return RTERROR;
    for (list_cell* r = tiso_xref->head; r; r = r->cdr) {
      w->xref_iso[iso_key(row_cell(r, pi)->resval.rlname)] = r;
      w->xref_3d[iso_key(row_cell(r, p3)->resval.rlname)].push_back(r);
    }
  }
  for (const list_cell* el = lens; el; el = el->cdr)
    if (el->car) w->segs.emplace(iso_key(el->car->resval.rlname), el->car->cdr);
  return RTNORM;
}

list_cell* iso_row_find(dbf* t, const ads_name ent, iso_work* w) {
  if (!t) return nullptr;
  if (w && !w->rows.empty()) {
    auto it = w->rows.find(iso_key(ent));
    if (it == w->rows.end()) return nullptr;
    t->curr = it->second;
    return it->second;
  }
  for (list_cell* r = t->head; r; r = r->cdr) {
    t->curr = r;
    if (same(dbf_field(ZT_T("-1"), t), ent)) return r;
  }
  return nullptr;
}

list_cell* iso_lp_find(list_cell* list, const ads_name ent, iso_work* w) {
  if (w && !w->elems.empty()) {
    auto it = w->elems.find(iso_key(ent));
    return it == w->elems.end() ? nullptr : it->second;
  }
  for (list_cell* el = list; el; el = el->cdr)
    if (same(el->car, ent)) return el->car;
  return nullptr;
}

int iso_xref_add(dbf* t, const ads_name en3d, const ads_name eniso, short type, short sheet, iso_work* w) {
  list_cell* v = build_list(RTENAME, en3d, RTENAME, eniso, RTSHORT, (int)type, RTSHORT, (int)sheet, RTSHORT, 0, 0);
  if (!v || dbf_append_row(v, t) != RTNORM) return RTERROR;
  if (w) {
    w->xref_iso[iso_key(eniso)] = t->curr;
    w->xref_3d[iso_key(en3d)].push_back(t->curr);
  }
  return RTNORM;
}

list_cell* iso_xref_by_iso(dbf* t, const ads_name eniso, iso_work* w) {
  if (!t) return nullptr;
  if (w) {
    auto it = w->xref_iso.find(iso_key(eniso));
    if (it == w->xref_iso.end()) return nullptr;
    t->curr = it->second;
    return it->second;
  }
  for (list_cell* r = t->head; r; r = r->cdr) {
    t->curr = r;
    if (same(dbf_field(ZT_T("EN_ISO"), t), eniso)) return r;
  }
  return nullptr;
}

std::vector<list_cell*> iso_xref_by_3d(dbf* t, const ads_name en3d, iso_work* w) {
  if (!t) return {};
  if (w) {
    auto it = w->xref_3d.find(iso_key(en3d));
    return it == w->xref_3d.end() ? std::vector<list_cell*>() : it->second;
  }
  std::vector<list_cell*> out;
  for (list_cell* r = t->head; r; r = r->cdr) {
    t->curr = r;
    if (same(dbf_field(ZT_T("EN_3D"), t), en3d)) out.push_back(r);
  }
  return out;
}

const list_cell* iso_segs_find(const list_cell* lens, const ads_name ent, iso_work* w) {
  if (w && !w->segs.empty()) {
    auto it = w->segs.find(iso_key(ent));
    return it == w->segs.end() ? nullptr : it->second;
  }
  return iso_len_segs(lens, ent);
}
