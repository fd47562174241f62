// List tiles filled between ads_start_list and ads_end_list, image tiles
// drawn between ads_start_image and ads_end_image, and tile sizes.
#include <charconv>

#include "dcl_internal.h"
#include "host/control.h"

namespace {

// Rows wait here between ads_start_list and ads_end_list, so the tile keeps its old rows until the
// end call. The dialog is kept as a handle, not a pointer, and is looked up again at the end,
// which shows whether it has closed meanwhile.
struct pending_list {
  bool active = false;
  ads_hdlg dialog = nullptr;
  int tile = -1;
  short op = 0;
  short index = 0;
  std::vector<zt_string> items;
};

struct pending_image {
  bool active = false;
  ads_hdlg dialog = nullptr;
  int tile = -1;
};

// There is one slot for a list and one for an image, shared by all dialogs. The two are
// independent, so an image can be drawn while a list is being filled.
struct lists_state {
  pending_list list;
  pending_image image;
};

lists_state& st() {
  static lists_state s;
  return s;
}

void reset_lists() { st() = lists_state(); }

struct registrar {
  registrar() { host_on_reset(reset_lists); }
} registrar_instance;

std::string u8(const zt_string& s) { return zt_to_utf8(s.c_str()); }

// Gives def when the attribute is absent, is not a number, cannot be parsed or lies outside 0 to
// 1000. The upper bound also keeps the products in ads_dimensions_tile within a short: 1000 * 16
// is 16000.
double attr_real(const dlg_tile& t, const char* name, double def) {
  const dcl_value* v = tile_attr(t, name);
  if (!v || v->kind != DV_NUMBER) return def;
  std::string a = u8(v->text);
  double x = def;
  const char* b = a.data();
  // std::from_chars accepts no leading plus sign, so it is stepped over.
  if (!a.empty() && a[0] == '+') b++;
  auto r = std::from_chars(b, a.data() + a.size(), x);
  if (r.ec != std::errc() || x < 0 || x > 1000) return def;
  return x;
}

// The image being drawn, or NULL (with a journal line) when there is none.
dialog_rec* image_dialog(const char* op) {
  pending_image& im = st().image;
  dialog_rec* d = im.active ? dialog_of(im.dialog) : nullptr;
  if (!d) {
    host_journal("dialog", std::string(op) + " refused: no image started");
    // If the dialog closed while its image was being drawn, the slot is freed here so that a later
    // ads_start_image is not refused.
    im.active = false;
  }
  return d;
}

std::string colour(int c) { return std::to_string(c); }

}  // namespace

int ads_start_list(ads_hdlg hdlg, const zt_char* key, short operation, short index) {
  dialog_rec* d = dialog_of(hdlg);
  if (!d || !key) {
    host_journal("dialog", "start_list refused: not an open dialog");
    return RTERROR;
  }
  int t = tile_by_key(d, key);
  if (t < 0) {
    dialog_journal(d, "start_list refused: no tile " + zt_to_utf8(key));
    return RTERROR;
  }
  const dlg_tile& tile = d->tiles[t];
  if (tile.type != "list_box" && tile.type != "popup_list") {
    dialog_journal(d, "start_list refused: " + tile.type + " " + u8(tile.key) + " is no list");
    return RTERROR;
  }
  // An unknown operation has to stop here, since ads_end_list treats whatever is neither LIST_NEW
  // nor LIST_APPEND as a change.
  if (operation != LIST_CHANGE && operation != LIST_APPEND && operation != LIST_NEW) {
    dialog_journal(d, "start_list refused: operation " + std::to_string(operation));
    return RTERROR;
  }
  // The index matters for LIST_CHANGE alone, where it must name an existing row; with 3 rows that
  // is 0 to 2. The other operations ignore it.
  if (operation == LIST_CHANGE && (index < 0 || index >= (short)tile.rows.size())) {
    dialog_journal(d, "start_list refused: no row " + std::to_string(index) + " in " + u8(tile.key));
    return RTERROR;
  }
  // A list that was started and not ended blocks the next one, whichever dialog it belongs to,
  // until ads_end_list or a reset clears the slot.
  if (st().list.active) {
    dialog_journal(d, "start_list refused: another list is being filled");
    return RTERROR;
  }
  pending_list& l = st().list;
  l = pending_list();
  l.active = true;
  l.dialog = hdlg;
  l.tile = t;
  l.op = operation;
  l.index = index;
  return RTNORM;
}

int ads_add_list(const zt_char* item) {
  pending_list& l = st().list;
  if (!l.active || !item) {
    host_journal("dialog", "add_list refused: no list started");
    return RTERROR;
  }
  // The text is copied into the pending list, so the caller may reuse its buffer after the call.
  // Whether the dialog is still open is checked in ads_end_list.
  l.items.push_back(item);
  return RTNORM;
}

int ads_end_list() {
  // The slot is copied and emptied before the checks, so that even a refused end leaves room for a
  // new ads_start_list.
  pending_list l = st().list;
  st().list = pending_list();
  dialog_rec* d = l.active ? dialog_of(l.dialog) : nullptr;
  if (!d) {
    host_journal("dialog", "end_list refused: no list started");
    return RTERROR;
  }
  dlg_tile& t = d->tiles[l.tile];
  const char* op = l.op == LIST_NEW ? "new" : l.op == LIST_APPEND ? "append" : "change";
  size_t first = 0;
  // Ending a new list without having added rows empties the tile. A popup with rows starts on row
  // 0, while a list box starts with nothing chosen.
  if (l.op == LIST_NEW) {
    t.rows = l.items;
    // The old selection does not belong to the new rows.
    t.value = t.type == "popup_list" && !t.rows.empty() ? ZT_T("0") : ZT_T("");
  } else if (l.op == LIST_APPEND) {
    first = t.rows.size();
    t.rows.insert(t.rows.end(), l.items.begin(), l.items.end());
  } else {
    // Replacement starts at the index and runs on past the end if needed. With 3 rows, index 2 and
    // two items, row 2 is replaced and the second item becomes row 3. The selection stays as it
    // was, as it does for an append.
    first = (size_t)l.index;
    for (size_t i = 0; i < l.items.size(); i++) {
      if (first + i < t.rows.size()) t.rows[first + i] = l.items[i];
      else t.rows.push_back(l.items[i]);
    }
  }
  // The summary gives the first row touched and the number of items. Appending two items to three
  // rows of a tile "names" writes "list names append 3 2", then a line each for rows 3 and 4.
  dialog_journal(d, "list " + u8(t.key) + " " + op + " " + std::to_string(first) + " " +
                        std::to_string(l.items.size()));
  for (size_t i = 0; i < l.items.size(); i++)
    dialog_journal(d, "list " + u8(t.key) + " row " + std::to_string(first + i) + " " + u8(l.items[i]));
  return RTNORM;
}

int ads_dimensions_tile(ads_hdlg hdlg, const zt_char* key, short* cx, short* cy) {
  dialog_rec* d = dialog_of(hdlg);
  if (!d || !key || !cx || !cy) {
    host_journal("dialog", "dimensions_tile refused: not an open dialog");
    return RTERROR;
  }
  int t = tile_by_key(d, key);
  if (t < 0) {
    dialog_journal(d, "dimensions_tile refused: no tile " + zt_to_utf8(key));
    return RTERROR;
  }
  // Sizes come from the tile's width and height attributes, or 10 and 1 when these are unusable,
  // which gives 80 by 16. Adding 0.5 before the cast rounds to the nearest whole number: a width
  // of 12.7 gives 101.6, then 102.1, then 102.
  const dlg_tile& tile = d->tiles[t];
  *cx = (short)(attr_real(tile, "width", 10) * 8 + 0.5);
  *cy = (short)(attr_real(tile, "height", 1) * 16 + 0.5);
  return RTNORM;
}

int ads_start_image(ads_hdlg hdlg, const zt_char* key) {
  dialog_rec* d = dialog_of(hdlg);
  if (!d || !key) {
    host_journal("dialog", "start_image refused: not an open dialog");
    return RTERROR;
  }
  int t = tile_by_key(d, key);
  if (t < 0) {
    dialog_journal(d, "start_image refused: no tile " + zt_to_utf8(key));
    return RTERROR;
  }
  if (d->tiles[t].type != "image" && d->tiles[t].type != "image_button") {
    dialog_journal(d, "start_image refused: " + d->tiles[t].type + " " + zt_to_utf8(key) + " is no image");
    return RTERROR;
  }
  // As with lists, an image left unfinished blocks the next one, even in another dialog, until the
  // slot is cleared.
  if (st().image.active) {
    dialog_journal(d, "start_image refused: another image is being drawn");
    return RTERROR;
  }
  st().image.active = true;
  st().image.dialog = hdlg;
  st().image.tile = t;
  return RTNORM;
}

// Drawing calls leave a journal line and change nothing in the tile. The tile is the one named at
// ads_start_image, so the caller passes no key, and the numbers are recorded as given.
int ads_fill_image(int x1, int y1, int width, int height, int color) {
  dialog_rec* d = image_dialog("fill_image");
  if (!d) return RTERROR;
  dialog_journal(d, "image " + u8(d->tiles[st().image.tile].key) + " fill " + std::to_string(x1) + "," +
                        std::to_string(y1) + " " + std::to_string(width) + "x" + std::to_string(height) + " " +
                        colour(color));
  return RTNORM;
}

int ads_vector_image(int x1, int y1, int x2, int y2, int color) {
  dialog_rec* d = image_dialog("vector_image");
  if (!d) return RTERROR;
  dialog_journal(d, "image " + u8(d->tiles[st().image.tile].key) + " vector " + std::to_string(x1) + "," +
                        std::to_string(y1) + " " + std::to_string(x2) + "," + std::to_string(y2) + " " +
                        colour(color));
  return RTNORM;
}

// The description is built before the file check so that the accepted and the refused call journal
// the same text, the latter with the missing file's name added.
int ads_slide_image(int x1, int y1, int width, int height, const zt_char* slide) {
  dialog_rec* d = image_dialog("slide_image");
  if (!d || !slide) return RTERROR;
  // "folder\name" is the file folder\name.sld; "folder\lib(name)" a slide
  // of the library folder\lib.slb.
  zt_string s = slide;
  zt_string file;
  // The library form needs both an opening parenthesis and a closing one as the last character;
  // otherwise the whole string is treated as a file name.
  size_t open = s.find((zt_char)'(');
  if (open != zt_string::npos && !s.empty() && s.back() == ')') {
    file = s.substr(0, open) + ZT_T(".slb");
  } else {
    // A dot counts as an extension only after the last slash. "door.sld" stays as it is, while
    // "v1.2\door" has its dot in the folder part and becomes "v1.2\door.sld".
    size_t slash = s.find_last_of(ZT_T("\\/"));
    size_t dot = s.find_last_of((zt_char)'.');
    file = (dot != zt_string::npos && (slash == zt_string::npos || dot > slash)) ? s : s + ZT_T(".sld");
  }
  std::string what = "image " + u8(d->tiles[st().image.tile].key) + " slide " + std::to_string(x1) + "," +
                     std::to_string(y1) + " " + std::to_string(width) + "x" + std::to_string(height) + " " + u8(s);
  // For a library slide the file looked for is the .slb itself; the name in parentheses plays no
  // part in the check.
  if (!dcl_file_exists(file)) {
    dialog_journal(d, what + " refused: no file " + u8(file));
    return RTERROR;
  }
  dialog_journal(d, what);
  return RTNORM;
}

int ads_end_image() {
  // The slot is emptied before the check, so a refused end also frees it. Drawing has been
  // journaled call by call, which leaves nothing to write on success.
  pending_image im = st().image;
  st().image = pending_image();
  if (!im.active || !dialog_of(im.dialog)) {
    host_journal("dialog", "end_image refused: no image started");
    return RTERROR;
  }
  return RTNORM;
}
