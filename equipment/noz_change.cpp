// What a change of a nozzle touches: a new insert, a move, or only its LCC.
#include <cmath>

#include "base/str.h"
#include "equipment/nozzle.h"

namespace {

template <size_t N>
void kept(zt_char (&out)[N], const zt_char* text) {
  zt_strcpy_s(out, N, text ? text : ZT_T(""));
  rtrim(out);
}

// The trimmed record text differs from the kept one.
bool differs(const zt_char* kept_text, const zt_char* now) {
  zt_char t[256];
  zt_strcpy_s(t, 256, now ? now : ZT_T(""));
  rtrim(t);
  return zt_strcmp(kept_text, t) != 0;
}

}  // namespace

void noz_keep(const cmp_p* rec, noz_kept* k) {
  kept(k->cod, rec->cod);
  kept(k->coda, rec->coda);
  kept(k->diam, rec->diam[1]);
  kept(k->end, rec->end[1]);
  k->gas = rec->gas_fl;
  kept(k->rat, rec->rat);
  kept(k->sch, rec->sch);
  kept(k->std, rec->std);
  k->len = rec->param[1];
}

int noz_rebuild_needed(const noz_kept* k, const cmp_p* rec, double tol) {
  if (differs(k->diam, rec->diam[1]) || differs(k->end, rec->end[1]) || differs(k->rat, rec->rat) ||
      differs(k->std, rec->std))
    return 1;
  if (k->gas != rec->gas_fl) return 1;
  return std::fabs(k->len - rec->param[1]) > tol ? 1 : 0;
}

int noz_lcc_changed(const noz_kept* k, const cmp_p* rec) {
  return differs(k->coda, rec->coda) || differs(k->sch, rec->sch) ? 1 : 0;
}
