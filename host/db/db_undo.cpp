// Undo marks of a drawing ("_UNDO" "_M" and "_UNDO" "_B"). A mark keeps
// the drawing's structure as it stood (the sequences of entities, block
// definitions, tables, layouts and the current values) and, from then on,
// the first before-image of every entity that a change reaches: the
// changers call hdb_undo_touch before they change an entity. The records
// of the symbol tables are kept whole at the mark. Going back puts the
// images back, takes out what was made since and restores the structure,
// so the cost of a change and of going back grows with the changes made.
#include <map>

#include "host/control.h"
#include "host/db/db_internal.h"

namespace {
struct undo_mark {
  size_t made_from = 0;        // entities at or past this index were made after the mark
  std::vector<uint8_t> saved;  // per entity below made_from: its image is kept
  std::vector<std::pair<int, entity>> images;
  std::vector<int> main;
  std::vector<block_def> blocks;
  table tables[TB_COUNT];
  std::vector<layout_rec> layouts;
  zstr clayer, textstyle, celtype, ucsname;
  short cecolor = 256;
  ucs_frame ucs;
  std::vector<ucs_frame> ucs_prev;
  std::vector<zstr> ucs_prev_names;
  view_state view;
  std::vector<view_state> view_prev;
  int tilemode = 1, cur_layout = 0, mspace = 0, cvport = 2;
  double insbase[3] = {0, 0, 0};
  zstr users[5];
};

std::map<int, std::vector<undo_mark>>& marks() {
  static std::map<int, std::vector<undo_mark>> m;
  return m;
}
size_t g_open_marks = 0;  // over all drawings: the touch is free without marks

void reset_undo() {
  marks().clear();
  g_open_marks = 0;
}
struct undo_reset_reg {
  undo_reset_reg() { host_on_reset(reset_undo); }
} g_undo_reset;

void keep(undo_mark& m, database* d, int idx) {
  if (idx < 0 || (size_t)idx >= m.made_from || m.saved[(size_t)idx]) return;
  m.saved[(size_t)idx] = 1;
  m.images.emplace_back(idx, d->ents[(size_t)idx]);
}
}  // namespace

void hdb_undo_touch(database* d, int idx) {
  // A change may move the entity to another layer.
  hdb_layers_note(d, idx);
  if (!g_open_marks) return;
  auto it = marks().find(d->serial);
  if (it == marks().end() || it->second.empty()) return;
  keep(it->second.back(), d, idx);
}

void hdb_undo_mark(database* d) {
  std::vector<undo_mark>& v = marks()[d->serial];
  v.emplace_back();
  undo_mark& m = v.back();
  m.made_from = d->ents.size();
  m.saved.assign(m.made_from, 0);
  m.main = d->main;
  m.blocks = d->blocks;
  for (int tb = 0; tb < TB_COUNT; tb++) {
    m.tables[tb] = d->tables[tb];
    for (int r : d->tables[tb].recs) keep(m, d, r);
  }
  m.layouts = d->layouts;
  m.clayer = d->clayer;
  m.textstyle = d->textstyle;
  m.celtype = d->celtype;
  m.ucsname = d->ucsname;
  m.cecolor = d->cecolor;
  m.ucs = d->ucs;
  m.ucs_prev = d->ucs_prev;
  m.ucs_prev_names = d->ucs_prev_names;
  m.view = d->view;
  m.view_prev = d->view_prev;
  m.tilemode = d->tilemode;
  m.cur_layout = d->cur_layout;
  m.mspace = d->mspace;
  m.cvport = d->cvport;
  for (int k = 0; k < 3; k++) m.insbase[k] = d->insbase[k];
  for (int k = 0; k < 5; k++) m.users[k] = d->users[k];
  g_open_marks++;
}

bool hdb_undo_back(database* d) {
  auto it = marks().find(d->serial);
  if (it == marks().end() || it->second.empty()) return false;
  undo_mark& m = it->second.back();
  hdb_layers_forget(d);
  for (auto& im : m.images) d->ents[(size_t)im.first] = std::move(im.second);
  for (size_t i = m.made_from; i < d->ents.size(); i++) d->ents[i].erased = true;
  d->main.swap(m.main);
  d->blocks.swap(m.blocks);
  for (int tb = 0; tb < TB_COUNT; tb++) std::swap(d->tables[tb], m.tables[tb]);
  d->layouts.swap(m.layouts);
  d->clayer = m.clayer;
  d->textstyle = m.textstyle;
  d->celtype = m.celtype;
  d->ucsname = m.ucsname;
  d->cecolor = m.cecolor;
  d->ucs = m.ucs;
  d->ucs_prev.swap(m.ucs_prev);
  d->ucs_prev_names.swap(m.ucs_prev_names);
  d->view = m.view;
  d->view_prev.swap(m.view_prev);
  d->tilemode = m.tilemode;
  d->cur_layout = m.cur_layout;
  d->mspace = m.mspace;
  d->cvport = m.cvport;
  for (int k = 0; k < 3; k++) d->insbase[k] = m.insbase[k];
  for (int k = 0; k < 5; k++) d->users[k] = m.users[k];
  it->second.pop_back();
  g_open_marks--;
  return true;
}

size_t hdb_undo_marks(database* d) {
  auto it = marks().find(d->serial);
  return it == marks().end() ? 0 : it->second.size();
}

void hdb_undo_forget(database* d) {
  hdb_layers_forget(d);
  auto it = marks().find(d->serial);
  if (it == marks().end()) return;
  g_open_marks -= it->second.size();
  marks().erase(it);
}
