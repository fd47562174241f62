// The dialog language inside the host: parsed definitions, their checks,
// the tiles of an open dialog (not a public header).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/dcl.h"

typedef std::basic_string<zt_char> zt_string;

// ---- Parsed definitions ----------------------------------------------------
enum dcl_value_kind { DV_STRING, DV_NUMBER, DV_WORD };

struct dcl_value {
  dcl_value_kind kind = DV_WORD;
  zt_string text;
};

struct dcl_attr {
  std::string name;
  dcl_value value;
  int line = 0;
};

// A tile as written: its base (a built-in tile or a definition), attributes
// and the tiles inside it.
struct dcl_node {
  std::string base;
  int line = 0;
  std::string file;  // where it was written (for messages)
  std::vector<dcl_attr> attrs;
  std::vector<dcl_node> children;
};

// A named definition "name : base { ... }".
struct dcl_def {
  std::string name;
  dcl_node node;
};

struct dcl_file {
  std::string name;  // for messages
  std::vector<dcl_def> defs;
  std::map<std::string, size_t> index;  // name -> defs position
  const dcl_file* fallback = nullptr;   // the host's standard definitions
};

// Reads the text of an included file: true with its bytes and the name to
// use for it in messages. Given the including file's name and the include.
typedef std::function<bool(const std::string& from, const std::string& include, std::string* bytes,
                           std::string* name, std::string* err)>
    dcl_include_fn;

// Parses a dialog file's bytes (fixed code page) into *out. false with
// "NAME:LINE: message" in *err. include may be empty (includes refused).
bool dcl_parse(const std::string& bytes, const std::string& name, const dcl_include_fn& include, dcl_file* out,
               std::string* err);
// Checks the definitions: every base and reference exists, no definition
// refers to itself, built-in tiles are not redefined, only clusters hold
// tiles, a dialog stands only at the top. false with the message.
bool dcl_check(const dcl_file& f, std::string* err);
// The host's standard definitions (parsed and checked once).
const dcl_file& dcl_standard();
bool dcl_is_builtin(const std::string& type);
bool dcl_is_cluster(const std::string& type);
bool dcl_is_radio_cluster(const std::string& type);
// The built-in tile a definition or base name stands for ("" if unknown).
std::string dcl_builtin_of(const dcl_file& f, const std::string& name);
const dcl_def* dcl_find(const dcl_file& f, const std::string& name);

// ---- An open dialog ----------------------------------------------------------
struct dlg_tile {
  std::string type;  // built-in tile
  std::vector<dcl_attr> attrs;
  int parent = -1;
  std::vector<int> children;
  zt_string key;
  zt_string value;
  std::vector<zt_string> rows;
  bool enabled = true;
  CLIENTFUNC action = nullptr;
  void* client = nullptr;
};

// Expands a dialog definition into its tiles (the first is the dialog).
// false with a message when it has too many tiles.
bool dcl_expand(const dcl_file& f, const dcl_def& d, std::vector<dlg_tile>* tiles, std::string* err);
// An attribute of a tile as the file gives it (NULL when absent).
const dcl_value* tile_attr(const dlg_tile& t, const std::string& name);

struct dialog_rec {
  int id = 0;
  zt_string name;
  std::vector<dlg_tile> tiles;
  CLIENTFUNC def_callback = nullptr;
  int x = HOST_DIALOG_CENTRE_X, y = HOST_DIALOG_CENTRE_Y;
  bool started = false;
  bool done = false;
  int status = 0;
};

// The open dialogs.
dialog_rec* dialog_of(ads_hdlg h);
ads_hdlg dialog_handle(const dialog_rec* d);
ads_htile tile_handle(const dialog_rec* d, int tile);
// The dialog and tile of a tile handle (false when stale).
bool tile_of(ads_htile t, dialog_rec** d, int* tile);
int tile_by_key(const dialog_rec* d, const zt_char* key);
// Journals "dialog NAME text".
void dialog_journal(const dialog_rec* d, const std::string& text);
// A tile's value as ads_get_tile gives it.
zt_string tile_value(const dialog_rec* d, int tile);
// The radio cluster that holds a radio button (-1 for none).
int radio_cluster_of(const dialog_rec* d, int tile);
// Chooses a radio button: it gets "1", the others of its cluster "0".
void radio_select(dialog_rec* d, int button);
// The dialog as text for the person at the terminal.
std::string dialog_describe(const dialog_rec* d);
// Applies one action of the person. 1 done (or refused: *why set).
bool dialog_apply(dialog_rec* d, const struct answer& a, std::string* why);

// Files through the host's file layer (Windows paths).
bool dcl_read_file(const std::string& win_path, std::string* bytes);
bool dcl_file_exists(const zt_string& path);

// Loaded dialog files by id.
const dcl_file* dcl_loaded(int id);
