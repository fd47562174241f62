// Tiles of an open dialog: values, attributes, modes, actions and client
// data as the code sets them, and the person's actions that fire them.
#include <charconv>

#include "../input/answers_internal.h"
#include "dcl_internal.h"
#include "host/control.h"

namespace {

std::string u8(const zt_string& s) { return zt_to_utf8(s.c_str()); }

// The tile of a key, with a journal line when the dialog lacks it.
int find_tile(dialog_rec* d, const zt_char* key, const char* op) {
  if (!key) return -1;
  int t = tile_by_key(d, key);
  if (t < 0) dialog_journal(d, std::string(op) + " refused: no tile " + zt_to_utf8(key));
  return t;
}

// The buffer length includes the closing zero. "HELLO" with len 4 is cut to three characters,
// giving "HEL" and the zero. A cut is journaled but still returns RTNORM, so the return value
// doesn't tell the caller about it.
int copy_value(dialog_rec* d, const zt_string& v, zt_char* out, int len, const std::string& what) {
  if (!out || len <= 0) return RTERROR;
  size_t n = v.size();
  if (n >= (size_t)len) {
    n = (size_t)len - 1;
    dialog_journal(d, what + " cut to " + std::to_string(n) + " characters");
  }
  for (size_t i = 0; i < n; i++) out[i] = v[i];
  out[n] = 0;
  return RTNORM;
}

// Takes plain digits only, so a sign or a blank fails. The limit of six digits means std::stol can
// neither overflow nor throw.
bool parse_index(const zt_string& s, long* v) {
  std::string a;
  for (zt_char c : s) {
    if (c < '0' || c > '9') return false;
    a.push_back((char)c);
  }
  if (a.empty() || a.size() > 6) return false;
  *v = std::stol(a);
  return true;
}

// Runs of blanks count as one separator and leading or trailing ones are dropped, so "  3   5 "
// gives "3" and "5", and a blank string gives an empty vector.
std::vector<zt_string> split_blanks(const zt_string& s) {
  std::vector<zt_string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') i++;
    size_t b = i;
    while (i < s.size() && s[i] != ' ') i++;
    if (i > b) out.push_back(s.substr(b, i - b));
  }
  return out;
}

// The attribute must be the bare word true; the same text held as another kind of value does not
// count.
bool attr_true(const dlg_tile& t, const char* name) {
  const dcl_value* v = tile_attr(t, name);
  return v && v->kind == DV_WORD && v->text == ZT_T("true");
}

// The text is read as a real number and its fraction dropped, so 7.9 gives 7. Values beyond a
// billion either way give def, which keeps the conversion within even a 32-bit long.
long attr_number(const dlg_tile& t, const char* name, long def) {
  const dcl_value* v = tile_attr(t, name);
  if (!v) return def;
  std::string a = zt_to_utf8(v->text.c_str());
  double x = 0;
  auto r = std::from_chars(a.data(), a.data() + a.size(), x);
  if (r.ec != std::errc() || x < -1e9 || x > 1e9) return def;
  return (long)x;
}

// Fires a tile's action (or the dialog's default callback). false when
// nothing is bound.
bool fire(dialog_rec* d, int tile, int reason, long x, long y) {
  dlg_tile& t = d->tiles[tile];
  // A tile's own action hides the dialog's default callback; only one of the two runs.
  CLIENTFUNC fn = t.action ? t.action : d->def_callback;
  if (!fn) return false;
  // The packet points into this local copy, so the value pointer holds only until the callback
  // returns. A callback that needs the text later must copy it.
  zt_string value = tile_value(d, tile);
  ads_callback_packet p;
  p.dialog = dialog_handle(d);
  p.tile = tile_handle(d, tile);
  p.value = value.data();
  p.client_data = t.client;
  p.reason = reason;
  p.x = x;
  p.y = y;
  fn(&p);
  return true;
}

// A radio button chosen by the person: its own action, else its cluster's.
void fire_radio(dialog_rec* d, int button) {
  dlg_tile& b = d->tiles[button];
  if (b.action) {
    fire(d, button, CBR_SELECT, 0, 0);
    return;
  }
  // The cluster's callback gets the cluster as its tile and, because radio_select ran first, the
  // chosen button's key as its value. If neither button nor cluster has an action, the button is
  // fired so that the default callback can still run.
  int c = radio_cluster_of(d, button);
  if (c >= 0 && d->tiles[c].action) fire(d, c, CBR_SELECT, 0, 0);
  else fire(d, button, CBR_SELECT, 0, 0);
}

// Checks and normalises the value the person gives a tile. false with *why.
bool person_value(dialog_rec* d, int tile, const zt_string& v, zt_string* out, int* radio_button, std::string* why) {
  dlg_tile& t = d->tiles[tile];
  const std::string key = u8(t.key);
  *radio_button = -1;
  if (t.type == "edit_box") {
    // Text that is too long is cut, not refused. A missing limit or one below 1 falls back to 132.
    long limit = attr_number(t, "edit_limit", 132);
    if (limit < 1) limit = 132;
    *out = v.size() > (size_t)limit ? v.substr(0, (size_t)limit) : v;
    return true;
  }
  if (t.type == "popup_list" || t.type == "list_box") {
    // A popup needs exactly one row number. A list box may get none, which clears its selection,
    // and more than one only when multiple_select is true.
    std::vector<zt_string> rows = split_blanks(v);
    bool multi = t.type == "list_box" && attr_true(t, "multiple_select");
    if (t.type == "popup_list" && rows.size() != 1) {
      *why = "popup " + key + " takes one row number";
      return false;
    }
    if (rows.size() > 1 && !multi) {
      *why = "list " + key + " takes one row (it is not multiple_select)";
      return false;
    }
    // The accepted numbers are joined again with single blanks, in the order given, because
    // dialog_describe and later readers split the value at blanks.
    zt_string norm;
    for (const zt_string& r : rows) {
      long n;
      if (!parse_index(r, &n) || n >= (long)t.rows.size()) {
        *why = "row " + u8(r) + " is not in " + t.type + " " + key + " (" + std::to_string(t.rows.size()) + " rows)";
        return false;
      }
      if (!norm.empty()) norm.push_back(' ');
      norm += r;
    }
    *out = norm;
    return true;
  }
  if (t.type == "toggle") {
    if (v != ZT_T("0") && v != ZT_T("1")) {
      *why = "toggle " + key + " takes 0 or 1";
      return false;
    }
    *out = v;
    return true;
  }
  if (t.type == "radio_button") {
    // A radio button cannot be switched off directly; it goes off when another button of its
    // cluster is chosen.
    if (v != ZT_T("1")) {
      *why = "radio button " + key + " can only be chosen (1)";
      return false;
    }
    *out = v;
    *radio_button = tile;
    return true;
  }
  if (dcl_is_radio_cluster(t.type)) {
    // A cluster's value is the key of one of its buttons. The button's position goes back through
    // radio_button, so person_set can treat this just like choosing the button itself. A button in
    // a nested cluster belongs to that inner one and does not match here.
    for (size_t i = 0; i < d->tiles.size(); i++)
      if (d->tiles[i].type == "radio_button" && d->tiles[i].key == v && radio_cluster_of(d, (int)i) == tile) {
        // person_set has checked only the cluster, so a disabled button inside it must be caught
        // here.
        if (!d->tiles[i].enabled) {
          *why = "radio button " + u8(v) + " of dialog " + u8(d->name) + " is disabled";
          return false;
        }
        *out = v;
        *radio_button = (int)i;
        return true;
      }
    *why = t.type + " " + key + " has no radio button " + u8(v);
    return false;
  }
  if (t.type == "slider") {
    long n;
    zt_string s = v;
    // parse_index takes no sign, so the minus is removed first and applied to the number
    // afterwards: "-5" is read as 5 and then negated. The text itself is stored as typed.
    bool neg = !s.empty() && s[0] == '-';
    if (neg) s = s.substr(1);
    if (!parse_index(s, &n)) {
      *why = "slider " + key + " takes a whole number";
      return false;
    }
    if (neg) n = -n;
    long lo = attr_number(t, "min_value", 0), hi = attr_number(t, "max_value", 10000);
    // The limits may be given in descending order; a min_value of 10 with a max_value of 0 still
    // allows 0 to 10.
    if (lo > hi) std::swap(lo, hi);
    if (n < lo || n > hi) {
      *why = "slider " + key + " takes " + std::to_string(lo) + " to " + std::to_string(hi);
      return false;
    }
    *out = v;
    return true;
  }
  *why = "the " + t.type + " " + key + " takes no value" +
         (t.type == "button" || t.type == "image_button" ? " (press it)" : "");
  return false;
}

bool person_set(dialog_rec* d, const answer& a, const zt_string& value, std::string* why) {
  int t = tile_by_key(d, a.name.c_str());
  if (t < 0) {
    *why = "dialog " + u8(d->name) + " has no tile " + u8(a.name);
    return false;
  }
  // Disabled tiles are closed to the person only; ads_set_tile can still change them.
  if (!d->tiles[t].enabled) {
    *why = "tile " + u8(a.name) + " of dialog " + u8(d->name) + " is disabled";
    return false;
  }
  zt_string v;
  int button;
  if (!person_value(d, t, value, &v, &button, why)) return false;
  dialog_journal(d, "user set " + u8(a.name) + "=" + u8(v));
  // A button of 0 or more means a radio choice, where the sibling buttons and the cluster must
  // change too, so a plain store into one tile would not do.
  if (button >= 0) {
    radio_select(d, button);
    fire_radio(d, button);
    return true;
  }
  // The value is stored before the callback runs, so the callback finds the new one both in its
  // packet and through ads_get_tile. It doesn't matter to the result if nothing is bound.
  d->tiles[t].value = v;
  fire(d, t, CBR_SELECT, 0, 0);
  return true;
}

bool person_press(dialog_rec* d, const answer& a, std::string* why) {
  int t = tile_by_key(d, a.name.c_str());
  if (t < 0) {
    *why = "dialog " + u8(d->name) + " has no tile " + u8(a.name);
    return false;
  }
  dlg_tile& tile = d->tiles[t];
  if (!tile.enabled) {
    *why = "tile " + u8(a.name) + " of dialog " + u8(d->name) + " is disabled";
    return false;
  }
  dialog_journal(d, "user press " + u8(a.name));
  if (tile.type == "toggle") {
    // Anything other than "1", including an empty value, turns to "1" on the first press.
    tile.value = tile.value == ZT_T("1") ? ZT_T("0") : ZT_T("1");
    fire(d, t, CBR_SELECT, 0, 0);
    return true;
  }
  if (tile.type == "radio_button") {
    radio_select(d, t);
    fire_radio(d, t);
    return true;
  }
  if (tile.type != "button" && tile.type != "image_button") {
    *why = "the " + tile.type + " " + u8(a.name) + " cannot be pressed (set its value)";
    return false;
  }
  // The press position travels to the callback in the packet. Once any callback has run, the
  // built-in endings below are skipped, so a callback on "accept" or "cancel" has to end the
  // dialog itself with ads_done_dialog.
  if (fire(d, t, CBR_SELECT, a.x, a.y)) return true;
  // Reached only when neither the button nor the dialog has a callback. The keys "accept" and
  // "cancel" then end the dialog on their own, and other buttons just leave a journal line.
  if (tile.key == ZT_T("accept")) {
    d->done = true;
    d->status = DLGOK;
    dialog_journal(d, "done 1");
  } else if (tile.key == ZT_T("cancel")) {
    d->done = true;
    d->status = DLGCANCEL;
    dialog_journal(d, "done 0");
  } else {
    dialog_journal(d, "press " + u8(a.name) + ": no action");
  }
  return true;
}

}  // namespace

// An empty key has to fail early, since it would otherwise match the first tile that has no key.
// If a key occurs twice, the tile with the lower position is found.
int tile_by_key(const dialog_rec* d, const zt_char* key) {
  if (!key || !*key) return -1;
  for (size_t i = 0; i < d->tiles.size(); i++)
    if (d->tiles[i].key == key) return (int)i;
  return -1;
}

zt_string tile_value(const dialog_rec* d, int tile) { return d->tiles[tile].value; }

// Climbs from parent to parent and stops at the nearest radio cluster, so groups may sit between a
// button and its cluster. Gives -1 when the top is reached without one.
int radio_cluster_of(const dialog_rec* d, int tile) {
  for (int p = d->tiles[tile].parent; p >= 0; p = d->tiles[p].parent)
    if (dcl_is_radio_cluster(d->tiles[p].type)) return p;
  return -1;
}

// Keeps the buttons and their cluster in step: with buttons "red" and "blue", choosing "blue"
// leaves red at "0", blue at "1" and the cluster at "blue". Without a cluster only the button
// itself changes. It fires no callback; that is left to the caller.
void radio_select(dialog_rec* d, int button) {
  int c = radio_cluster_of(d, button);
  if (c < 0) {
    d->tiles[button].value = ZT_T("1");
    return;
  }
  for (size_t i = 0; i < d->tiles.size(); i++)
    if (d->tiles[i].type == "radio_button" && radio_cluster_of(d, (int)i) == c) d->tiles[i].value = ZT_T("0");
  d->tiles[button].value = ZT_T("1");
  d->tiles[c].value = d->tiles[button].key;
}

// A false result, with the reason in *why, leaves the dialog running; ads_start_dialog decides
// whether that cancels it. An action that ends the dialog sets done and still returns true.
bool dialog_apply(dialog_rec* d, const answer& a, std::string* why) {
  switch (a.kind) {
    case ANS_SET: return person_set(d, a, a.text, why);
    case ANS_ROWS: {
      // An unknown key passes this test on purpose, since person_set looks it up again and gives
      // the reason.
      int t = tile_by_key(d, a.name.c_str());
      if (t >= 0 && d->tiles[t].type != "list_box" && d->tiles[t].type != "popup_list") {
        *why = "tile " + u8(a.name) + " of dialog " + u8(d->name) + " is no list";
        return false;
      }
      zt_string v;
      // Row numbers are joined with blanks into the form a list value has, so rows 1 and 3 become
      // "1 3" and go through the same checks as a typed value.
      for (const zt_string& r : a.list) {
        if (!v.empty()) v.push_back(' ');
        v += r;
      }
      return person_set(d, a, v, why);
    }
    case ANS_PRESS: return person_press(d, a, why);
    // A move is only stored, for ads_done_positioned_dialog to report later; no callback runs.
    case ANS_MOVE:
      d->x = (int)a.x;
      d->y = (int)a.y;
      dialog_journal(d, "user move " + std::to_string(d->x) + "," + std::to_string(d->y));
      return true;
    // Closing cancels at once without firing the action of a "cancel" button, so code bound there
    // doesn't run.
    case ANS_CLOSE:
      dialog_journal(d, "user close");
      d->done = true;
      d->status = DLGCANCEL;
      dialog_journal(d, "done 0");
      return true;
    default: *why = "not a dialog action: " + answer_describe(a); return false;
  }
}

// Sets the value from the program's side, so no action fires and the checks in person_value are
// not applied; a list accepts a row number it doesn't have. The call is journaled before the type
// is looked at, and a cluster given an unknown button key adds a refusal line and keeps its old
// value.
int ads_set_tile(ads_hdlg hdlg, const zt_char* key, const zt_char* value) {
  dialog_rec* d = dialog_of(hdlg);
  if (!d) {
    host_journal("dialog", "set_tile refused: not an open dialog");
    return RTERROR;
  }
  int t = find_tile(d, key, "set");
  if (t < 0 || !value) return RTERROR;
  dlg_tile& tile = d->tiles[t];
  zt_string v = value;
  dialog_journal(d, "set " + u8(tile.key) + "=" + u8(v));
  if (tile.type == "radio_button") {
    // Switching a button on goes through radio_select to clear its siblings; any other value just
    // turns off this one button.
    if (v == ZT_T("1")) radio_select(d, t);
    else tile.value = ZT_T("0");
    return RTNORM;
  }
  if (dcl_is_radio_cluster(tile.type)) {
    for (size_t i = 0; i < d->tiles.size(); i++)
      if (d->tiles[i].type == "radio_button" && d->tiles[i].key == v && radio_cluster_of(d, (int)i) == t) {
        radio_select(d, (int)i);
        return RTNORM;
      }
    dialog_journal(d, "set " + u8(tile.key) + " refused: no radio button " + u8(v));
    return RTERROR;
  }
  tile.value = v;
  return RTNORM;
}

int ads_get_tile(ads_hdlg hdlg, const zt_char* key, zt_char* value, int maxlen) {
  dialog_rec* d = dialog_of(hdlg);
  if (!d) {
    host_journal("dialog", "get_tile refused: not an open dialog");
    return RTERROR;
  }
  int t = find_tile(d, key, "get");
  if (t < 0) return RTERROR;
  return copy_value(d, tile_value(d, t), value, maxlen, "get " + u8(d->tiles[t].key));
}

namespace {
// Reads the attribute tile_attr finds, not the live value: text stored by ads_set_tile goes to the
// tile's value field, which ads_get_tile reads.
int get_attr(dialog_rec* d, int t, const zt_char* attr, zt_char* value, int len) {
  if (!attr) return RTERROR;
  std::string name = zt_to_utf8(attr);
  const dlg_tile& tile = d->tiles[t];
  const dcl_value* v = tile_attr(tile, name);
  if (!v) {
    // These three names count as known on every tile, so a missing one gives an empty string and
    // RTNORM where other names fail.
    if (name == "key" || name == "label" || name == "value") return copy_value(d, zt_string(), value, len, "");
    dialog_journal(d, "get_attr " + u8(tile.key) + " " + name + ": no such attribute");
    return RTERROR;
  }
  return copy_value(d, v->text, value, len, "get_attr " + u8(tile.key) + " " + name);
}
}  // namespace

int ads_get_attr(ads_hdlg hdlg, const zt_char* key, const zt_char* attr, zt_char* value, int len) {
  dialog_rec* d = dialog_of(hdlg);
  if (!d) {
    host_journal("dialog", "get_attr refused: not an open dialog");
    return RTERROR;
  }
  int t = find_tile(d, key, "get_attr");
  if (t < 0) return RTERROR;
  return get_attr(d, t, attr, value, len);
}

// Takes the tile handle a callback gets in its packet. The handle holds as long as the dialog is
// open; after that tile_of finds no record and the call is refused.
int ads_get_attr_string(ads_htile tile, const zt_char* attr, zt_char* value, int len) {
  dialog_rec* d;
  int t;
  if (!tile_of(tile, &d, &t)) {
    host_journal("dialog", "get_attr_string refused: not a tile of an open dialog");
    return RTERROR;
  }
  return get_attr(d, t, attr, value, len);
}

int ads_mode_tile(ads_hdlg hdlg, const zt_char* key, short mode) {
  dialog_rec* d = dialog_of(hdlg);
  if (!d) {
    host_journal("dialog", "mode_tile refused: not an open dialog");
    return RTERROR;
  }
  int t = find_tile(d, key, "mode");
  if (t < 0) return RTERROR;
  // The test relies on MODE_ENABLE being the lowest mode and MODE_FLIP the highest.
  if (mode < MODE_ENABLE || mode > MODE_FLIP) {
    dialog_journal(d, "mode " + u8(d->tiles[t].key) + " refused: mode " + std::to_string(mode));
    return RTERROR;
  }
  // Only enabling and disabling change the tile. The modes in between are accepted and journaled,
  // with no other effect.
  if (mode == MODE_ENABLE) d->tiles[t].enabled = true;
  if (mode == MODE_DISABLE) d->tiles[t].enabled = false;
  dialog_journal(d, "mode " + u8(d->tiles[t].key) + " " + std::to_string(mode));
  return RTNORM;
}

// Replaces any earlier action. A null function unbinds the tile, and the person's next action
// there falls back to the dialog's default callback.
int ads_action_tile(ads_hdlg hdlg, const zt_char* key, CLIENTFUNC tilefunc) {
  dialog_rec* d = dialog_of(hdlg);
  if (!d) {
    host_journal("dialog", "action_tile refused: not an open dialog");
    return RTERROR;
  }
  int t = find_tile(d, key, "action");
  if (t < 0) return RTERROR;
  d->tiles[t].action = tilefunc;
  return RTNORM;
}

// The pointer is stored as given and handed back in each callback packet for this tile. Nothing
// here frees or copies what it points to, so the caller must keep it alive while callbacks can
// still run.
int ads_client_data_tile(ads_hdlg hdlg, const zt_char* key, void* clientdata) {
  dialog_rec* d = dialog_of(hdlg);
  if (!d) {
    host_journal("dialog", "client_data_tile refused: not an open dialog");
    return RTERROR;
  }
  int t = find_tile(d, key, "client_data");
  if (t < 0) return RTERROR;
  d->tiles[t].client = clientdata;
  return RTNORM;
}
