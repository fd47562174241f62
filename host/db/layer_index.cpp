// The drawing's main entities by layer: a selection of the whole drawing
// filtered by layer names tests the entities of those layers only, so that
// selecting each line of a large drawing in turn does not test every entity
// of the drawing each time.
#include <algorithm>

#include "host/db/db_internal.h"

namespace {

// The most entities waiting to be put in their lists, relative to the
// drawing's entities, before the index is rather built again.
const size_t k_pending_factor = 2;

bool in_sequence(const database* d, int idx) {
  const entity& e = d->ents[(size_t)idx];
  return e.own_kind == OWN_MAIN && !e.sub;
}

int list_of(layer_index& x, const zstr& key) {
  auto it = x.ids.find(key);
  if (it != x.ids.end()) return it->second;
  int id = (int)x.lists.size();
  x.ids.emplace(key, id);
  x.lists.emplace_back();
  return id;
}

// Puts an entity of the sequence in the list of its layer unless it is there.
void put(database* d, int idx) {
  layer_index& x = d->layers;
  if (idx < 0 || (size_t)idx >= d->ents.size()) return;
  if (x.listed.size() < d->ents.size()) x.listed.resize(d->ents.size(), -1);
  if (!in_sequence(d, idx)) return;
  int id = list_of(x, hdb_upper(hdb_get_str(d->ents[(size_t)idx], 8)));
  if (x.listed[(size_t)idx] == id) return;
  x.lists[(size_t)id].push_back(idx);
  x.listed[(size_t)idx] = id;
}

void bring_up_to_date(database* d) {
  layer_index& x = d->layers;
  if (!x.built) {
    x.ids.clear();
    x.lists.clear();
    x.listed.assign(d->ents.size(), -1);
    x.pending.clear();
    for (int i : d->main) put(d, i);
    x.built = true;
    return;
  }
  for (int i : x.pending) put(d, i);
  x.pending.clear();
}

}  // namespace

void hdb_layers_note(database* d, int idx) {
  layer_index& x = d->layers;
  if (!x.built) return;  // the build takes every entity as it is then
  if (x.pending.size() >= k_pending_factor * d->ents.size() + 64) {
    hdb_layers_forget(d);
    return;
  }
  x.pending.push_back(idx);
}

void hdb_layers_forget(database* d) {
  layer_index& x = d->layers;
  x.built = false;
  x.ids.clear();
  x.lists.clear();
  x.listed.clear();
  x.pending.clear();
}

bool hdb_layers_select(database* d, const std::vector<zstr>& names, std::vector<int>* out) {
  out->clear();
  bring_up_to_date(d);
  layer_index& x = d->layers;
  std::vector<zstr> keys;
  for (const zstr& n : names) keys.push_back(hdb_upper(n));
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  for (const zstr& key : keys) {
    auto it = x.ids.find(key);
    if (it == x.ids.end()) continue;
    // The list without the entities that left the layer or the sequence,
    // in drawing order and each once.
    const int id = it->second;
    std::vector<int>& list = x.lists[(size_t)id];
    std::vector<int> kept;
    for (int i : list) {
      if ((size_t)i >= d->ents.size()) continue;
      const entity& e = d->ents[(size_t)i];
      bool on = in_sequence(d, i);
      if (on && (e.pos < 0 || (size_t)e.pos >= d->main.size() || d->main[(size_t)e.pos] != i)) {
        hdb_layers_forget(d);
        out->clear();
        return false;
      }
      if (on && hdb_upper(hdb_get_str(e, 8)) == key) kept.push_back(i);
      else if (x.listed[(size_t)i] == id) x.listed[(size_t)i] = -1;  // put back in when it returns
    }
    auto by_pos = [d](int a, int b) { return d->ents[(size_t)a].pos < d->ents[(size_t)b].pos; };
    std::sort(kept.begin(), kept.end(), by_pos);
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    list = kept;
    for (int i : kept)
      if (!d->ents[(size_t)i].erased) out->push_back(i);
  }
  if (keys.size() > 1)
    std::sort(out->begin(), out->end(), [d](int a, int b) { return d->ents[(size_t)a].pos < d->ents[(size_t)b].pos; });
  return true;
}
