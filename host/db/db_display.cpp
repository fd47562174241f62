// What the display shows besides the entities: the entities highlighted
// (redraw modes 3 and 4) and the temporary vectors drawn since the last
// regeneration, per drawing. A regeneration ("_REGEN", "_HIDE") clears
// both; a redraw of the whole drawing clears the vectors.
#include <map>
#include <set>

#include "host/control.h"
#include "host/db/db_internal.h"

namespace {
struct display_state {
  std::set<int> highlighted;  // entity indexes
  std::vector<host_temp_vector> vectors;
};
std::map<int, display_state>& states() {
  static std::map<int, display_state> s;
  return s;
}
void reset_display() { states().clear(); }
struct display_reset_reg {
  display_reset_reg() { host_on_reset(reset_display); }
} g_display_reset;
}  // namespace

void hdb_display_redraw(database* d, int idx, int mode) {
  display_state& s = states()[d->serial];
  if (idx < 0) {
    if (mode == 1) s.vectors.clear();
    return;
  }
  if (mode == 3) s.highlighted.insert(idx);
  else if (mode == 4) s.highlighted.erase(idx);
}

void hdb_display_vector(database* d, const double from[3], const double to[3], int color, int hl) {
  host_temp_vector v;
  for (int k = 0; k < 3; k++) {
    v.from[k] = from[k];
    v.to[k] = to[k];
  }
  v.color = color;
  v.highlight = hl;
  states()[d->serial].vectors.push_back(v);
}

void hdb_display_regen(database* d) {
  auto it = states().find(d->serial);
  if (it != states().end()) states().erase(it);
}

std::vector<std::string> host_db_highlighted(host_db* db) {
  database* d = db ? hdb_of(db) : hdb_cur();
  std::vector<std::string> out;
  auto it = states().find(d->serial);
  if (it == states().end()) return out;
  for (int i : it->second.highlighted)
    if (i < (int)d->ents.size() && !d->ents[i].erased) out.push_back(hdb_hex(d->ents[i].handle));
  return out;
}

long host_db_temp_vectors(host_db* db) {
  database* d = db ? hdb_of(db) : hdb_cur();
  auto it = states().find(d->serial);
  return it == states().end() ? 0 : (long)it->second.vectors.size();
}

std::vector<host_temp_vector> host_db_temp_vector_list(host_db* db) {
  database* d = db ? hdb_of(db) : hdb_cur();
  auto it = states().find(d->serial);
  return it == states().end() ? std::vector<host_temp_vector>() : it->second.vectors;
}
