// An open dialog shown as text for the person at the terminal: its title,
// its tiles with keys, labels and values, and the rows of its lists.
#include "dcl_internal.h"

namespace {

std::string u8(const zt_string& s) { return zt_to_utf8(s.c_str()); }

std::string label_of(const dlg_tile& t) {
  const dcl_value* v = tile_attr(t, "label");
  return v ? u8(v->text) : std::string();
}

// Walks the tile tree depth first through the child indexes. Tile 0 gets no line of its own, since
// dialog_describe puts its label in the heading.
void describe(const dialog_rec* d, int i, int depth, std::string* out) {
  const dlg_tile& t = d->tiles[i];
  std::string pad(2 * (size_t)depth, ' ');
  std::string label = label_of(t);
  bool cluster = dcl_is_cluster(t.type);
  // A tile with neither key nor label gets no line, but its children are still visited at the same
  // depth, so pure layout groups add no indent.
  bool shown = !t.key.empty() || (!label.empty() && t.type != "spacer");
  int inner = depth;
  if (i != 0 && shown) {
    std::string line = pad;
    if (!t.key.empty()) line += "[" + u8(t.key) + "] ";
    line += t.type;
    // A text tile shows its current value in place of its label once it has one.
    if (t.type == "text" && !t.value.empty()) line += " \"" + u8(t.value) + "\"";
    else if (!label.empty()) line += " \"" + label + "\"";
    bool has_value = t.type == "edit_box" || t.type == "toggle" || t.type == "radio_button" ||
                     t.type == "popup_list" || t.type == "list_box" || t.type == "slider" ||
                     dcl_is_radio_cluster(t.type);
    if (has_value) line += " = \"" + u8(t.value) + "\"";
    if (!t.enabled) line += "  (disabled)";
    *out += line + "\n";
    if (t.type == "popup_list" || t.type == "list_box") {
      // A list's value holds row numbers split by blanks: with four rows, "0 2" marks rows 0 and
      // 2.
      std::vector<bool> chosen(t.rows.size(), false);
      size_t p = 0;
      while (p < t.value.size()) {
        size_t e = t.value.find((zt_char)' ', p);
        if (e == zt_string::npos) e = t.value.size();
        zt_string n = t.value.substr(p, e - p);
        // At most six digits are read, which keeps k small; an entry that is too long, not numeric
        // or past the last row marks nothing.
        if (!n.empty() && n.size() < 7) {
          size_t k = 0;
          bool digits = true;
          for (zt_char c : n) {
            if (c < '0' || c > '9') digits = false;
            else k = k * 10 + (size_t)(c - '0');
          }
          if (digits && k < chosen.size()) chosen[k] = true;
        }
        p = e + 1;
      }
      for (size_t r = 0; r < t.rows.size(); r++)
        *out += pad + (chosen[r] ? "  > " : "    ") + std::to_string(r) + ": " + u8(t.rows[r]) + "\n";
    }
    if (cluster) inner = depth + 1;
  }
  for (int c : t.children) describe(d, c, inner, out);
}

}  // namespace

// Called through the describe function that ads_start_dialog passes along, so the text reflects
// the values at the moment it is asked for.
std::string dialog_describe(const dialog_rec* d) {
  std::string out = "\n=== dialog " + u8(d->name);
  std::string title = d->tiles.empty() ? std::string() : label_of(d->tiles[0]);
  if (!title.empty()) out += ": " + title;
  out += " ===\n";
  if (!d->tiles.empty()) describe(d, 0, 1, &out);
  out += "(set KEY VALUE | rows KEY N... | press KEY | move X Y | close)\n";
  return out;
}
