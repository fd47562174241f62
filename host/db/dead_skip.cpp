// Walks over the erased stretches of a drawing's sequence in one step: the
// runs of positions of the main sequence that a walk found dead are kept,
// so that asking for the last entity (acdbEntLast) or the one after it
// (acdbEntNext) after many entities were erased at the end of the drawing
// does not pass over all of them again on each call. An entity about to
// change (the changers note it, see hdb_undo_touch) leaves its run: it may be
// brought back or moved, and an entity whose position changes (moved into a
// block, the ones after it closing up) is noted first, so that the runs
// never hold a position whose entity changed since it was found dead.
#include <map>

#include "host/db/db_internal.h"

namespace {

bool dead_back(const entity& e) { return e.erased || e.sub; }
bool dead_fwd(const entity& e) { return e.erased; }

// The run holding position p, or end().
std::map<int, int>::iterator run_of(std::map<int, int>& runs, int p) {
  auto it = runs.upper_bound(p);
  if (it == runs.begin()) return runs.end();
  --it;
  return p < it->second ? it : runs.end();
}

// Adds position p (in no run) to the runs, joining its neighbours.
void mark(std::map<int, int>& runs, int p) {
  int from = p, to = p + 1;
  auto next = runs.find(p + 1);
  if (next != runs.end()) {
    to = next->second;
    runs.erase(next);
  }
  auto it = runs.lower_bound(p);
  if (it != runs.begin()) {
    --it;
    if (it->second == p) {
      it->second = to;
      return;
    }
  }
  runs.emplace(from, to);
}

void take_out(std::map<int, int>& runs, int p) {
  auto it = run_of(runs, p);
  if (it == runs.end()) return;
  const int from = it->first, to = it->second;
  runs.erase(it);
  if (from < p) runs.emplace(from, p);
  if (p + 1 < to) runs.emplace(p + 1, to);
}

// From position p in steps of step (-1 or 1): the first position whose
// entity is not dead, or -1.
int walk(database* d, std::map<int, int>& runs, int p, int step, bool (*dead)(const entity&)) {
  const int n = (int)d->main.size();
  if (!runs.empty() && runs.rbegin()->second > n) runs.clear();  // the sequence was cut short
  while (p >= 0 && p < n) {
    auto it = run_of(runs, p);
    if (it != runs.end()) {
      p = step < 0 ? it->first - 1 : it->second;
      continue;
    }
    if (!dead(d->ents[(size_t)d->main[(size_t)p]])) return p;
    mark(runs, p);
    p += step;
  }
  return -1;
}

}  // namespace

int hdb_main_live_at_or_before(database* d, int p) { return walk(d, d->dead_back, p, -1, dead_back); }

int hdb_main_unerased_at_or_after(database* d, int p) { return walk(d, d->dead_fwd, p, 1, dead_fwd); }

void hdb_dead_note(database* d, int idx) {
  if (idx < 0 || (size_t)idx >= d->ents.size()) return;
  const entity& e = d->ents[(size_t)idx];
  if (e.own_kind != OWN_MAIN || e.pos < 0) return;
  take_out(d->dead_back, e.pos);
  take_out(d->dead_fwd, e.pos);
}

void hdb_dead_forget(database* d) {
  d->dead_back.clear();
  d->dead_fwd.clear();
}
