// The defined names of the drawing, read once per command.
#include "checks/def_names.h"

#include "base/dbf_typed.h"
#include "base/list.h"

def_name def_name_cols(const zt_char* text, size_t n) {
  def_name s = text ? def_name(text) : def_name();
  s.resize(n, ZT_T(' '));
  return s;
}

int def_names_read(dbf* t, const zt_char* field, size_t n, std::set<def_name>* out) {
  if (!t || !t->ok) return RTERROR;
  list_cell* keep = t->curr;
  for (list_cell* r = t->head; r; r = r->cdr) {
    t->curr = r;
    list_cell* v = dbf_field(field, t);
    if (!v || v->restype == RTENAME || !v->resval.rstring || !v->resval.rstring[0]) {
      t->curr = keep;
      return RTERROR;
    }
    out->insert(def_name_cols(v->resval.rstring, n));
  }
  t->curr = keep;
  return RTNORM;
}
