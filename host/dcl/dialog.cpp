// Open dialogs: opening by name, the run of a dialog with the person (the
// dialog script or the terminal), ending with a status and a position.
#include <map>

#include "../input/answers_internal.h"
#include "dcl_internal.h"
#include "host/control.h"

namespace {

// The map owns the open dialogs, keyed by id. open_dialog adds a record; it is erased when the run
// in ads_start_dialog returns, by ads_term_dialog if the dialog was never started, or by a reset.
// Ids start at 1, so a null handle, which reads as id 0, finds nothing.
struct dialogs_state {
  std::map<int, std::unique_ptr<dialog_rec>> open;
  int next_id = 1;
};

dialogs_state& st() {
  static dialogs_state s;
  return s;
}

std::vector<std::string>& refused_keys() {
  static std::vector<std::string> v;
  return v;
}

// next_id keeps counting across a reset, so a handle kept from before it doesn't come to name a
// newer dialog.
void reset_dialogs() {
  st().open.clear();
  refused_keys().clear();
}

struct registrar {
  registrar() { host_on_reset(reset_dialogs); }
} registrar_instance;

// Tile handles carry the dialog's id and the tile's position.
const intptr_t tile_span = 65536;

std::string xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

int open_dialog(const zt_char* dlgname, int dcl_id, CLIENTFUNC def_callback, bool positioned, int x, int y,
                ads_hdlg* hdlg) {
  if (hdlg) *hdlg = nullptr;
  if (!dlgname || !hdlg) return RTERROR;
  std::string name = zt_to_utf8(dlgname);
  const dcl_file* f = dcl_loaded(dcl_id);
  if (!f) {
    host_journal("dialog", name + " open refused: no dialog file " + std::to_string(dcl_id));
    return RTERROR;
  }
  auto it = f->index.find(name);
  if (it == f->index.end() || dcl_builtin_of(*f, name) != "dialog") {
    host_journal("dialog", name + " open refused: no such dialog in " + f->name);
    return RTERROR;
  }
  std::unique_ptr<dialog_rec> d(new dialog_rec);
  std::string err;
  if (!dcl_expand(*f, f->defs[it->second], &d->tiles, &err)) {
    host_journal("dialog", name + " open refused: " + err);
    return RTERROR;
  }
  // The id is taken after the last check that can refuse, so a refused opening uses up no number.
  d->id = st().next_id++;
  d->name = dlgname;
  d->def_callback = def_callback;
  // The pair -1,-1 asks for no particular place and leaves the record's own position; a single -1,
  // as in -1,40, is taken as a coordinate.
  if (positioned && !(x == -1 && y == -1)) {
    d->x = x;
    d->y = y;
  }
  dialog_journal(d.get(), positioned ? "open at " + xy(d->x, d->y) : "open");
  *hdlg = dialog_handle(d.get());
  // The move empties d, so the journal line and the handle have to be made before it.
  st().open[d->id] = std::move(d);
  return RTNORM;
}

// Marks the end without erasing the record: the loop in ads_start_dialog may still be using it,
// and sees done on its next test. A second call overwrites the status of the first.
void finish(dialog_rec* d, int status, bool positioned) {
  d->done = true;
  d->status = status;
  dialog_journal(d, "done " + std::to_string(status) + (positioned ? " at " + xy(d->x, d->y) : ""));
}

}  // namespace

dialog_rec* dialog_of(ads_hdlg h) {
  auto it = st().open.find((int)(intptr_t)h);
  return it == st().open.end() ? nullptr : it->second.get();
}

ads_hdlg dialog_handle(const dialog_rec* d) { return (ads_hdlg)(intptr_t)d->id; }

// Dialog 2, tile 3 gives 2 * 65536 + 3 + 1 = 131076, and tile_of gets back 131076 / 65536 = 2 and
// 131076 % 65536 - 1 = 3. The added 1 keeps a remainder of 0 free to mean no tile.
ads_htile tile_handle(const dialog_rec* d, int tile) { return (ads_htile)((intptr_t)d->id * tile_span + tile + 1); }

bool tile_of(ads_htile t, dialog_rec** d, int* tile) {
  intptr_t v = (intptr_t)t;
  if (v <= 0) return false;
  dialog_rec* r = dialog_of((ads_hdlg)(v / tile_span));
  int i = (int)(v % tile_span) - 1;
  if (!r || i < 0 || i >= (int)r->tiles.size()) return false;
  *d = r;
  *tile = i;
  return true;
}

void dialog_journal(const dialog_rec* d, const std::string& text) {
  std::string line = zt_to_utf8(d->name.c_str()) + " " + text;
  // Lines about unknown keys are collected by their wording, so the refusals elsewhere must keep
  // the exact phrase " refused: no tile " to be listed by host_dcl_refused_keys.
  if (text.find(" refused: no tile ") != std::string::npos) refused_keys().push_back(line);
  host_journal("dialog", line);
}

std::vector<std::string> host_dcl_refused_keys() { return refused_keys(); }

void host_dcl_refused_keys_clear() { refused_keys().clear(); }

int host_dcl_open_count() { return (int)st().open.size(); }

int ads_new_dialog(const zt_char* dlgname, int dcl_id, CLIENTFUNC def_callback, ads_hdlg* hdlg) {
  return open_dialog(dlgname, dcl_id, def_callback, false, 0, 0, hdlg);
}

int ads_new_positioned_dialog(const zt_char* dlgname, int dcl_id, CLIENTFUNC def_callback, int x, int y,
                              ads_hdlg* hdlg) {
  return open_dialog(dlgname, dcl_id, def_callback, true, x, y, hdlg);
}

int ads_start_dialog(ads_hdlg hdlg, int* status) {
  dialog_rec* d = dialog_of(hdlg);
  // A callback that starts its own running dialog again is refused here; a nested run would erase
  // the record the outer loop still holds.
  if (!d || d->started) {
    host_journal("dialog", "start refused: not an open dialog");
    return RTERROR;
  }
  d->started = true;
  dialog_journal(d, "start");
  int id = d->id;
  // A dialog already ended before its start skips both this question and the loop, and returns the
  // status it was given.
  if (!d->done && !answers_dialog_opening(d->name)) finish(d, DLGCANCEL, false);
  while (!d->done) {
    answer a;
    auto describe = [id] {
      dialog_rec* r = dialog_of((ads_hdlg)(intptr_t)id);
      return r ? dialog_describe(r) : std::string();
    };
    if (!answers_next_dialog_action(d->name, describe, &a)) {
      finish(d, DLGCANCEL, false);
      break;
    }
    std::string why;
    // An action that cannot be applied cancels the dialog unless answers_action_refused returns
    // true; then the loop asks for the next one.
    if (!dialog_apply(d, a, &why) && !answers_action_refused(a, why)) finish(d, DLGCANCEL, false);
  }
  // The status is copied out first because the erase destroys the record d points to.
  int s = d->status;
  dialog_journal(d, "end " + std::to_string(s));
  st().open.erase(id);
  if (status) *status = s;
  return RTNORM;
}

int ads_done_dialog(ads_hdlg hdlg, int status) {
  dialog_rec* d = dialog_of(hdlg);
  if (!d) {
    host_journal("dialog", "done refused: not an open dialog");
    return RTERROR;
  }
  finish(d, status, false);
  return RTNORM;
}

int ads_done_positioned_dialog(ads_hdlg hdlg, int status, int* x_result, int* y_result) {
  dialog_rec* d = dialog_of(hdlg);
  if (!d) {
    host_journal("dialog", "done refused: not an open dialog");
    return RTERROR;
  }
  // The position returned is the one from opening, or the last one an ANS_MOVE action stored.
  finish(d, status, true);
  if (x_result) *x_result = d->x;
  if (y_result) *y_result = d->y;
  return RTNORM;
}

int ads_term_dialog() {
  host_journal("dialog", "term");
  // Ids are gathered first because erasing inside the loop would invalidate the map iterator it
  // stands on.
  std::vector<int> unstarted;
  for (auto& it : st().open) {
    if (!it.second->done) finish(it.second.get(), DLGALLDONE, false);
    if (!it.second->started) unstarted.push_back(it.first);
  }
  // A dialog that was never handed to the person ends here; the others end
  // when their run returns.
  for (int id : unstarted) st().open.erase(id);
  return RTNORM;
}
