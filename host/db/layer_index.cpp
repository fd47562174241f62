// The drawing's main entities by layer, and by the name in their group 2
// (an insert's block name): a selection of the whole drawing filtered by
// layer names or block names tests the entities of those lists only, so that
// selecting each line of a large drawing in turn does not test every entity
// of the drawing each time.
#include <algorithm>

#include "host/db/db_internal.h"

namespace {

// The most entities waiting to be put in their lists, relative to the
// drawing's entities, before the index is rather built again.
const size_t k_pending_factor = 2;

// An entity attached to the drawing's sequence: one being made is not (yet);
// it is noted when it is attached.
bool in_sequence(const database* d, int idx) {
  const entity& e = d->ents[(size_t)idx];
  return e.own_kind == OWN_MAIN && !e.sub && e.pos >= 0 && (size_t)e.pos < d->main.size() &&
         d->main[(size_t)e.pos] == idx;
}

int list_of(layer_index& x, const zstr& key) {
  auto it = x.ids.find(key);
  if (it != x.ids.end()) return it->second;
  int id = (int)x.lists.size();
  x.ids.emplace(key, id);
  x.lists.emplace_back();
  x.keys.push_back(key);
  return id;
}

// The key of an entity in an index; false when it has none (no text group 2).
bool key_of(const layer_index& x, const entity& e, zstr* key) {
  if (x.code == 8) {
    *key = hdb_upper(hdb_get_str(e, 8));
    return true;
  }
  const gval* v = hdb_find(e.g, x.code);
  if (!v || v->type != RTSTR) return false;
  *key = hdb_upper(hdb_str(*v));
  return true;
}

// Puts an entity of the sequence in the list of its key unless it is there.
void put(database* d, layer_index& x, int idx) {
  if (idx < 0 || (size_t)idx >= d->ents.size()) return;
  if (x.listed.size() < d->ents.size()) x.listed.resize(d->ents.size(), -1);
  if (!in_sequence(d, idx)) return;
  zstr key;
  if (!key_of(x, d->ents[(size_t)idx], &key)) return;
  int id = list_of(x, key);
  if (x.listed[(size_t)idx] == id) return;
  x.lists[(size_t)id].push_back(idx);
  x.listed[(size_t)idx] = id;
}

void bring_up_to_date(database* d, layer_index& x) {
  if (!x.built) {
    x.ids.clear();
    x.lists.clear();
    x.keys.clear();
    x.matched.clear();
    x.listed.assign(d->ents.size(), -1);
    x.pending.clear();
    for (int i : d->main) put(d, x, i);
    x.built = true;
    return;
  }
  for (int i : x.pending) put(d, x, i);
  x.pending.clear();
}

void forget(layer_index& x) {
  x.built = false;
  x.ids.clear();
  x.lists.clear();
  x.listed.clear();
  x.pending.clear();
  x.keys.clear();
  x.matched.clear();
}

void note(database* d, layer_index& x, int idx) {
  if (!x.built) return;  // the build takes every entity as it is then
  if (x.pending.size() >= k_pending_factor * d->ents.size() + 64) {
    forget(x);
    return;
  }
  x.pending.push_back(idx);
}

bool select(database* d, layer_index& x, const std::vector<zstr>& names, std::vector<int>* out);
}  // namespace

void hdb_layers_note(database* d, int idx) {
  note(d, d->layers, idx);
  note(d, d->block_names, idx);
  hdb_boxes_note(d, idx);
  hdb_dead_note(d, idx);
}

void hdb_layers_forget(database* d) {
  forget(d->layers);
  forget(d->block_names);
  hdb_boxes_forget(d);
  hdb_dead_forget(d);
}

bool hdb_layers_select(database* d, const std::vector<zstr>& names, std::vector<int>* out) {
  return select(d, d->layers, names, out);
}

bool hdb_block_names_select(database* d, const std::vector<zstr>& names, std::vector<int>* out) {
  return select(d, d->block_names, names, out);
}

void hdb_index_keys_matching(database* d, int code, const zstr& pattern, std::vector<zstr>* keys) {
  keys->clear();
  layer_index& x = code == 2 ? d->block_names : d->layers;
  bring_up_to_date(d, x);
  // The patterns a drawing's commands use are few; a stray many start over.
  const size_t k_patterns = 64;
  if (x.matched.size() >= k_patterns && !x.matched.count(pattern)) x.matched.clear();
  layer_index::key_match& m = x.matched[pattern];
  for (; m.tested < x.keys.size(); m.tested++)
    if (hdb_wcmatch(x.keys[m.tested], pattern, true)) m.ids.push_back((int)m.tested);
  for (int id : m.ids) keys->push_back(x.keys[(size_t)id]);
}

bool hdb_block_name_used(database* d, const zstr& name) {
  layer_index& x = d->block_names;
  bring_up_to_date(d, x);
  const zstr key = hdb_upper(name);
  auto it = x.ids.find(key);
  if (it == x.ids.end()) return false;
  const int id = it->second;
  std::vector<int>& list = x.lists[(size_t)id];
  // The first live insert that still names the block answers; the entries
  // passed over on the way are the ones that left (erased, moved, renamed)
  // and leave the list, so that a list does not grow with what was erased.
  size_t k = 0;
  for (; k < list.size(); k++) {
    const int i = list[k];
    if ((size_t)i >= d->ents.size()) continue;
    const entity& e = d->ents[(size_t)i];
    zstr now;
    if (in_sequence(d, i) && !e.erased && e.type == ZT_T("INSERT") && key_of(x, e, &now) && now == key) break;
  }
  for (size_t j = 0; j < k && j < list.size(); j++)
    if ((size_t)list[j] < x.listed.size() && x.listed[(size_t)list[j]] == id) x.listed[(size_t)list[j]] = -1;
  const bool used = k < list.size();
  list.erase(list.begin(), list.begin() + (long)k);
  return used;
}

namespace {
bool select(database* d, layer_index& x, const std::vector<zstr>& names, std::vector<int>* out) {
  out->clear();
  bring_up_to_date(d, x);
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
      // Erased entities leave the list too: an entity brought back is
      // noted as changed and put in again, so that a list holds what is
      // live and does not grow with what was erased.
      zstr now;
      if (on && !e.erased && key_of(x, e, &now) && now == key) kept.push_back(i);
      else if (x.listed[(size_t)i] == id) x.listed[(size_t)i] = -1;  // put back in when it returns
    }
    auto by_pos = [d](int a, int b) { return d->ents[(size_t)a].pos < d->ents[(size_t)b].pos; };
    std::sort(kept.begin(), kept.end(), by_pos);
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
    list = kept;
    out->insert(out->end(), kept.begin(), kept.end());
  }
  if (keys.size() > 1)
    std::sort(out->begin(), out->end(), [d](int a, int b) { return d->ents[(size_t)a].pos < d->ents[(size_t)b].pos; });
  return true;
}
}  // namespace
