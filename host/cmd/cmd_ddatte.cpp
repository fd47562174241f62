// "_DDATTE" with an insert: the host's attribute dialog "ddatte", one edit
// box per attribute whose key is the attribute's tag (a repeated tag gets
// "#2", "#3" ...) and whose label is its prompt. The person in front of it
// (the dialog script) changes values by tag; OK writes the changed values
// into the attributes, Cancel changes nothing. An insert without
// attributes is refused with the host's message.
#include <string>
#include <vector>

#include "host/cmd/cmd_internal.h"
#include "host/control.h"
#include "host/dcl.h"

namespace {
// A text as a DCL string in the dialog files' code page.
std::string dcl_string(const zstr& s) {
  std::string out = "\"";
  for (zt_char ch : s) {
    int ok = 1;
    unsigned char b = zt_cp_from_char(ch, &ok);
    if (!ok) b = '?';
    if (b == '"' || b == '\\') out += '\\';
    out += (char)b;
  }
  return out + "\"";
}

// The prompt of the attribute definition with this tag in the insert's block.
zstr prompt_of(database* d, int blk, const zstr& tag) {
  if (blk < 0) return tag;
  for (int i : d->blocks[blk].ents) {
    const entity& e = d->ents[i];
    if (!e.erased && e.type == ZT_T("ATTDEF") && hdb_upper(hdb_get_str(e, 2)) == hdb_upper(tag)) {
      zstr p = hdb_get_str(e, 3);
      return p.empty() ? tag : p;
    }
  }
  return tag;
}

void cmd_ddatte(cmd_ctx& c) {
  database* d = c.d;
  int ins = c.entity();
  if (d->ents[ins].type != ZT_T("INSERT")) c.fail("the object is not a block insert");
  std::vector<int> atts;
  for (int s : hdb_subs(d, ins))
    if (d->ents[s].type == ZT_T("ATTRIB") && !d->ents[s].erased) atts.push_back(s);
  if (atts.empty()) {
    hcmd_print("The block has no editable attributes.");
    c.fail("the insert has no attributes");
  }
  int blk = hdb_block_of(d, hdb_get_str(d->ents[ins], 2));
  std::vector<zstr> keys;
  std::string dcl = "ddatte : dialog {\n  label = \"Edit Attributes\";\n";
  for (int a : atts) {
    zstr tag = hdb_get_str(d->ents[a], 2), key = tag;
    int n = 1;
    for (const zstr& k : keys)
      if (hdb_upper(k.substr(0, k.find('#'))) == hdb_upper(tag)) n++;
    if (n > 1) key += hdb_from_ascii(("#" + std::to_string(n)).c_str());
    keys.push_back(key);
    dcl += "  : edit_box { key = " + dcl_string(key) + "; label = " + dcl_string(prompt_of(d, blk, tag)) +
           "; edit_width = 40; edit_limit = 256; }\n";
  }
  dcl += "  ok_cancel;\n}\n";
  int id = -1;
  std::string err;
  if (host_dcl_load_text(dcl, "ddatte.dcl", &id, &err) != RTNORM) c.fail("the attribute dialog cannot be made: " + err);
  ads_hdlg h = nullptr;
  if (ads_new_dialog(ZT_T("ddatte"), id, nullptr, &h) != RTNORM) {
    ads_unload_dialog(id);
    c.fail("the attribute dialog cannot be opened");
  }
  for (size_t k = 0; k < atts.size(); k++) ads_set_tile(h, keys[k].c_str(), hdb_get_str(d->ents[atts[k]], 1).c_str());
  int status = 0;
  // The values are read while the dialog is open, on OK.
  struct reader {
    std::vector<zstr>* keys;
    std::vector<zstr> values;
  } rd{&keys, {}};
  ads_action_tile(h, ZT_T("accept"), [](ads_callback_packet* p) {
    reader* r = (reader*)p->client_data;
    r->values.clear();
    for (const zstr& k : *r->keys) {
      zt_char buf[257];
      buf[0] = 0;
      ads_get_tile(p->dialog, k.c_str(), buf, 257);
      r->values.push_back(buf);
    }
    ads_done_dialog(p->dialog, DLGOK);
  });
  ads_client_data_tile(h, ZT_T("accept"), &rd);
  ads_start_dialog(h, &status);
  ads_unload_dialog(id);
  if (status != DLGOK || rd.values.size() != atts.size()) return;
  for (size_t k = 0; k < atts.size(); k++) {
    entity& a = d->ents[atts[k]];
    if (hdb_get_str(a, 1) == rd.values[k]) continue;
    hdb_undo_touch(d, atts[k]);
    hdb_set(d, a.g, 1, hdb_gstr(d, 1, rd.values[k]));
  }
}
HCMD_REGISTER("_DDATTE", cmd_ddatte);
}  // namespace
