// Open drawings: open, switch, close, save, the current drawing, per-drawing
// slots of other components and the close requests made during LISP calls.
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app_internal.h"
#include "host/control.h"

namespace {

// Keeps the list of open drawings and the current one, and takes a drawing from opening through
// switching and saving to closing. docs() owns the records, and a pointer handed out is good until
// remove_doc erases its record, so the public calls that take a drawing check it with doc_alive
// first. Opening and closing send messages to the applications, which may themselves change the
// list. Other components attach data through numbered slots that are filled at first use and freed
// with the drawing. A close request just sets a flag, which host_doc_process_close_requests acts
// on later.
struct slot_def {
  std::string name;
  host_doc_slot_make_fn make;
  host_doc_slot_free_fn free_fn;
};

std::vector<std::unique_ptr<host_doc>>& docs() {
  static std::vector<std::unique_ptr<host_doc>> v;
  return v;
}
std::vector<slot_def>& slots() {
  static std::vector<slot_def> v;
  return v;
}
// Does not own the drawing. remove_doc leaves this pointer alone, so whoever removes the current
// drawing must set it again.
host_doc* current = nullptr;
long next_serial = 1;
host_doc_load_fn file_load = nullptr;
host_doc_save_fn file_save = nullptr;

bool file_exists(const std::string& f) {
  struct stat st;
  return !f.empty() && stat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Journals and tells the file layer of the new folder when the drawing really changes. With null
// the file layer keeps the folder it had.
void make_current(host_doc* d) {
  if (current == d) return;
  current = d;
  if (d) {
    host_journal("doc", "current " + d->win_path);
    doc_folder_changed(host_doc_prefix(d));
  }
}

// Releases the per-drawing data of other components, last registered first.
void free_slots(host_doc* d) {
  // Testing before the decrement keeps the unsigned index from wrapping: three slots are visited
  // as 2, 1, 0 and an empty list not at all.
  for (size_t i = d->slot_data.size(); i-- > 0;) {
    // A slot counts as made even if its make function gave null, so a free function can be handed
    // null data.
    if (d->slot_made[i] && slots()[i].free_fn) slots()[i].free_fn(d, d->slot_data[i]);
    d->slot_data[i] = nullptr;
    d->slot_made[i] = false;
  }
}

// The slots are freed while the record is still listed, so a free function can still ask for the
// drawing's name or path.
void remove_doc(host_doc* d) {
  free_slots(d);
  auto& v = docs();
  auto it = std::find_if(v.begin(), v.end(), [d](const std::unique_ptr<host_doc>& p) { return p.get() == d; });
  if (it != v.end()) v.erase(it);
}

void reset_docs() {
  // Without messages: the plug-ins are forgotten by their own reset.
  while (!docs().empty()) remove_doc(docs().back().get());
  current = nullptr;
}

struct docs_reset_reg {
  docs_reset_reg() { host_on_reset(reset_docs); }
} docs_reset_reg_instance;

}  // namespace

// Compares addresses and does not read through doc, so null or a pointer to a closed drawing
// simply gives false.
bool doc_alive(host_doc* doc) {
  for (auto& d : docs())
    if (d.get() == doc) return true;
  return false;
}

// Returns the drawing as the current one, or null with a reason in err when the path or the file
// fails. A path with no file behind it still gives an open drawing, just without a load.
host_doc* host_doc_open(const std::string& path, std::string* err) {
  if (path.empty()) {
    if (err) *err = "no drawing name";
    return nullptr;
  }
  std::string win = doc_path_to_win(path);
  if (win.empty()) {
    if (err) *err = "no drive is mapped to the folder of " + path;
    return nullptr;
  }
  // A second open of the same drawing switches to it; nothing is loaded again and no load message
  // goes out.
  if (host_doc* open = host_doc_find(win)) {
    host_journal("doc", "already open " + open->win_path);
    make_current(open);
    return open;
  }
  auto d = std::make_unique<host_doc>();
  d->serial = next_serial++;
  d->win_path = win;
  d->file = doc_win_to_file(win);
  // One unmade entry for each slot registered so far; host_doc_slot fills them on demand.
  d->slot_data.assign(slots().size(), nullptr);
  d->slot_made.assign(slots().size(), false);
  // Taken before the move below, which hands over ownership but leaves the record at its address.
  host_doc* raw = d.get();
  // In the list before its file is read, so that the reader can reach the
  // drawing's slots; a drawing that cannot be read leaves the list again.
  docs().push_back(std::move(d));
  if (file_exists(raw->file)) {
    if (file_load) {
      std::string e;
      if (file_load(raw, raw->file, &e) != RTNORM) {
        remove_doc(raw);
        if (err) *err = "cannot read drawing " + win + (e.empty() ? "" : ": " + e);
        host_journal("doc", "open failed " + win);
        return nullptr;
      }
    } else {
      host_journal("unsupported", "drawing file " + raw->file);
    }
  }
  host_journal("doc", "open " + win);
  make_current(raw);
  host_app_send(AcRx::kLoadDwgMsg);
  // Applications may have switched or closed drawings while handling the message, so the new one
  // is made current again if it still exists. The close requests that follow may end it too, hence
  // the second check at the return.
  if (doc_alive(raw)) make_current(raw);
  host_doc_process_close_requests();
  return doc_alive(raw) ? raw : nullptr;
}

int host_doc_switch(host_doc* doc) {
  if (!doc_alive(doc)) return RTERROR;
  make_current(doc);
  return RTNORM;
}

int host_doc_close(host_doc* doc) {
  if (!doc_alive(doc)) return RTERROR;
  host_doc* was = current;
  // The drawing being closed is made current first, so that applications handling the unload
  // message find it as the current one.
  make_current(doc);
  host_app_send(AcRx::kUnloadDwgMsg);
  host_journal("doc", "close " + doc->win_path);
  remove_doc(doc);
  // The drawing that was current before gets its place back. If that was the one closed, the last
  // in the list takes over, or none if the list is empty.
  if (was && was != doc && doc_alive(was)) {
    current = nullptr;
    make_current(was);
  } else {
    current = nullptr;
    make_current(docs().empty() ? nullptr : docs().back().get());
  }
  return RTNORM;
}

// Sends the unload message for each drawing, unlike reset_docs, which drops them silently.
void host_doc_close_all() {
  while (!docs().empty()) host_doc_close(docs().back().get());
}

host_doc* host_doc_current() { return current; }

std::vector<host_doc*> host_docs() {
  std::vector<host_doc*> v;
  for (auto& d : docs()) v.push_back(d.get());
  return v;
}

std::string host_doc_win_path(host_doc* doc) { return doc_alive(doc) ? doc->win_path : std::string(); }
std::string host_doc_file(host_doc* doc) { return doc_alive(doc) ? doc->file : std::string(); }

std::string host_doc_name(host_doc* doc) {
  if (!doc_alive(doc)) return std::string();
  size_t s = doc->win_path.find_last_of('\\');
  return s == std::string::npos ? doc->win_path : doc->win_path.substr(s + 1);
}

// The folder keeps its trailing backslash: "C:\work\a.dwg" gives "C:\work\", while host_doc_name
// gives "a.dwg".
std::string host_doc_prefix(host_doc* doc) {
  if (!doc_alive(doc)) return std::string();
  size_t s = doc->win_path.find_last_of('\\');
  return s == std::string::npos ? std::string() : doc->win_path.substr(0, s + 1);
}

// Letter case is ignored. Full paths, local files and complete names are tried over all drawings
// before names without extension, so a complete match wins over a shortened one.
host_doc* host_doc_find(const std::string& name_or_path) {
  std::string key = ascii_upper(name_or_path);
  if (key.empty()) return nullptr;
  std::string as_win = ascii_upper(doc_path_to_win(name_or_path));
  for (auto& d : docs()) {
    if (ascii_upper(d->win_path) == key || ascii_upper(d->win_path) == as_win || ascii_upper(d->file) == key ||
        ascii_upper(host_doc_name(d.get())) == key)
      return d.get();
  }
  // A name without its extension ("MODEL" for "MODEL.dwg").
  for (auto& d : docs()) {
    std::string n = ascii_upper(host_doc_name(d.get()));
    size_t dot = n.find_last_of('.');
    if (dot != std::string::npos && n.substr(0, dot) == key) return d.get();
  }
  return nullptr;
}

// An empty new path saves under the present name. Path and file change only after the write
// succeeded, so a failed save leaves the drawing where it was.
int host_doc_save(host_doc* doc, const std::string& new_win_path, std::string* err) {
  if (!doc_alive(doc)) {
    if (err) *err = "no such drawing";
    return RTERROR;
  }
  std::string win = new_win_path.empty() ? doc->win_path : doc_path_to_win(new_win_path);
  std::string file = win.empty() ? std::string() : doc_win_to_file(win);
  if (file.empty()) {
    if (err) *err = "no folder here for the drawing " + (win.empty() ? new_win_path : win);
    host_journal("doc", "save failed " + (win.empty() ? new_win_path : win));
    return RTERROR;
  }
  if (!file_save) {
    host_journal("unsupported", "drawing save " + win);
    if (err) *err = "saving drawings is not available in this build";
    return RTERROR;
  }
  std::string e;
  if (file_save(doc, file, &e) != RTNORM) {
    host_journal("doc", "save failed " + win);
    if (err) *err = "cannot write drawing " + file + (e.empty() ? "" : ": " + e);
    return RTERROR;
  }
  host_journal("doc", "save " + win);
  if (win != doc->win_path) {
    doc->win_path = win;
    doc->file = file;
    // make_current does nothing for a drawing that is already current, so the new folder has to be
    // passed on here.
    if (doc == current) doc_folder_changed(host_doc_prefix(doc));
  }
  return RTNORM;
}

void host_doc_request_close(host_doc* doc) {
  if (!doc_alive(doc)) return;
  doc->close_requested = true;
  host_journal("doc", "close requested " + doc->win_path);
}

bool host_doc_close_requested(host_doc* doc) { return doc_alive(doc) && doc->close_requested; }

// The scan starts afresh after each close, because closing alters the list and may bring new
// requests. Of several marked drawings the last in the list goes first.
void host_doc_process_close_requests() {
  for (;;) {
    host_doc* found = nullptr;
    for (auto& d : docs())
      if (d->close_requested) found = d.get();
    if (!found) return;
    found->close_requested = false;
    host_doc_close(found);
  }
}

// A name already registered returns its old index and keeps its first functions. Open drawings get
// an unmade entry, so their lists stay as long as slots().
int host_doc_slot_register(const char* name, host_doc_slot_make_fn make, host_doc_slot_free_fn free_fn) {
  std::string n = name ? name : "";
  for (size_t i = 0; i < slots().size(); i++)
    if (slots()[i].name == n) return (int)i;
  slots().push_back({n, make, free_fn});
  for (auto& d : docs()) {
    d->slot_data.push_back(nullptr);
    d->slot_made.push_back(false);
  }
  return (int)slots().size() - 1;
}

void* host_doc_slot(host_doc* doc, int slot) {
  if (!doc_alive(doc) || slot < 0 || (size_t)slot >= slots().size()) return nullptr;
  if ((size_t)slot >= doc->slot_data.size()) {
    doc->slot_data.resize(slots().size(), nullptr);
    doc->slot_made.resize(slots().size(), false);
  }
  if (!doc->slot_made[slot]) {
    // Marked before the make function runs, so a make function that asks for its own slot gets
    // null instead of calling itself without end.
    doc->slot_made[slot] = true;
    doc->slot_data[slot] = slots()[slot].make ? slots()[slot].make(doc) : nullptr;
  }
  return doc->slot_data[slot];
}

// Without a load function an existing file is journalled as unsupported and the drawing opens
// unread; without a save function host_doc_save fails.
void host_doc_set_file_io(host_doc_load_fn load, host_doc_save_fn save) {
  file_load = load;
  file_save = save;
}

void host_doc_file_io(host_doc_load_fn* load, host_doc_save_fn* save) {
  if (load) *load = file_load;
  if (save) *save = file_save;
}
