// Loaded dialog files: ads_load_dialog and ads_unload_dialog, and the
// loading of definitions from a text for the tests and the fuzzers.
#include <cstdio>
#include <map>

#include "dcl_internal.h"
#include "host/control.h"
#include "host/files.h"

namespace {

struct files_state {
  std::map<int, std::unique_ptr<dcl_file>> files;
  int next_id = 1;
  std::string last_error;
};

files_state& st() {
  static files_state s;
  return s;
}

void reset_files() {
  st().files.clear();
  st().last_error.clear();
}

struct registrar {
  registrar() { host_on_reset(reset_files); }
} registrar_instance;

bool has_extension(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  size_t dot = path.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

bool is_absolute(const std::string& p) {
  return (p.size() >= 2 && p[1] == ':') || (!p.empty() && (p[0] == '\\' || p[0] == '/'));
}

// Includes are found beside the file that includes them.
bool read_include(const std::string& from, const std::string& inc, std::string* bytes, std::string* name,
                  std::string* err) {
  std::string path = inc;
  if (!has_extension(path)) path += ".dcl";
  if (!is_absolute(path)) {
    size_t slash = from.find_last_of("\\/");
    if (slash != std::string::npos) path = from.substr(0, slash + 1) + path;
  }
  if (!dcl_read_file(path, bytes)) {
    *err = "cannot read the included file " + path;
    return false;
  }
  *name = path;
  return true;
}

int add_file(const std::string& bytes, const std::string& name, const dcl_include_fn& inc, int* dcl_id,
             std::string* err) {
  std::unique_ptr<dcl_file> f(new dcl_file);
  std::string why;
  bool ok = dcl_parse(bytes, name, inc, f.get(), &why);
  f->fallback = &dcl_standard();
  if (ok) ok = dcl_check(*f, &why);
  if (ok) {
    // A file that defines no dialog gives nothing to open: it is refused as
    // a bad file, so that a start-up does not go on as if it were good.
    bool any = false;
    for (const dcl_def& d : f->defs)
      if (dcl_builtin_of(*f, d.name) == "dialog") any = true;
    if (!any) {
      why = name + ": the file defines no dialog";
      ok = false;
    }
  }
  if (!ok) {
    st().last_error = why;
    host_journal("dialog", "load error " + why);
    if (err) *err = why;
    return RTERROR;
  }
  int id = st().next_id++;
  st().files[id] = std::move(f);
  st().last_error.clear();
  host_journal("dialog", "load " + name + " as " + std::to_string(id));
  if (dcl_id) *dcl_id = id;
  return RTNORM;
}

}  // namespace

const dcl_file* dcl_loaded(int id) {
  auto it = st().files.find(id);
  return it == st().files.end() ? nullptr : it->second.get();
}

int ads_load_dialog(const zt_char* dclfile, int* dcl_id) {
  if (dcl_id) *dcl_id = -1;
  if (!dclfile || !dcl_id) return RTERROR;
  std::string path = zt_to_utf8(dclfile);
  if (!has_extension(path)) path += ".dcl";
  std::string bytes;
  // A name without a folder is looked for on the host's search path too.
  bool ok = dcl_read_file(path, &bytes);
  if (!ok && path.find_first_of("\\/:") == std::string::npos) {
    zt_char found[512];
    zt_string z = zt_from_utf8(path);
    if (acedFindFile(z.c_str(), found, 512) == RTNORM) {
      path = zt_to_utf8(found);
      ok = dcl_read_file(path, &bytes);
    }
  }
  if (!ok) {
    st().last_error = path + ": cannot read the dialog file";
    host_journal("dialog", "load error " + st().last_error);
    return RTERROR;
  }
  return add_file(bytes, path, read_include, dcl_id, nullptr);
}

int ads_unload_dialog(int dcl_id) {
  auto it = st().files.find(dcl_id);
  if (it == st().files.end()) {
    host_journal("dialog", "unload " + std::to_string(dcl_id) + ": no such dialog file");
    return RTERROR;
  }
  st().files.erase(it);
  host_journal("dialog", "unload " + std::to_string(dcl_id));
  return RTNORM;
}

int host_dcl_load_text(const std::string& bytes, const std::string& name, int* dcl_id, std::string* err) {
  if (dcl_id) *dcl_id = -1;
  return add_file(bytes, name, dcl_include_fn(), dcl_id, err);
}

std::vector<std::string> host_dcl_dialog_names(int dcl_id) {
  std::vector<std::string> out;
  const dcl_file* f = dcl_loaded(dcl_id);
  if (!f) return out;
  for (const dcl_def& d : f->defs)
    if (dcl_builtin_of(*f, d.name) == "dialog") out.push_back(d.name);
  return out;
}

const std::string& host_dcl_last_error() { return st().last_error; }
