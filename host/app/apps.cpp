// Plug-ins: loading (dlopen; the Windows loader on a Windows build), the
// entry point of the profile, the API-version query, and the messages the
// host sends them.
#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../runtime/internal.h"
#include "app_internal.h"
#include "host/control.h"
#include "host/win_control.h"

namespace {

std::vector<std::unique_ptr<app_rec>>& apps() {
  static std::vector<std::unique_ptr<app_rec>> v;
  return v;
}
// Plug-ins whose entry point is running, innermost last.
std::vector<app_rec*>& in_message() {
  static std::vector<app_rec*> v;
  return v;
}
long next_serial = 1;

#if !defined(_WIN32)
// The dialogs of a resource script ("<number> DIALOG" or "DIALOGEX" up to
// its END) with the numbers of their controls (the number after a control
// statement's text), declared as the module's resources. A missing script
// declares nothing.
void rc_declare_dialogs(const std::string& rc_path) {
  std::ifstream in(rc_path);
  if (!in) return;
  std::string line;
  int dlg = -1;
  bool body = false;
  std::vector<int> controls;
  auto word = [](const std::string& l, size_t* pos) {
    while (*pos < l.size() && std::isspace((unsigned char)l[*pos])) (*pos)++;
    size_t b = *pos;
    while (*pos < l.size() && !std::isspace((unsigned char)l[*pos]) && l[*pos] != ',') (*pos)++;
    return l.substr(b, *pos - b);
  };
  while (std::getline(in, line)) {
    size_t pos = 0;
    std::string w1 = word(line, &pos);
    if (w1.empty() || w1.rfind("//", 0) == 0) continue;
    if (dlg < 0) {
      std::string w2 = word(line, &pos);
      if ((w2 == "DIALOG" || w2 == "DIALOGEX") && std::all_of(w1.begin(), w1.end(), ::isdigit)) {
        dlg = std::stoi(w1);
        body = false;
        controls.clear();
      }
      continue;
    }
    if (w1 == "BEGIN" || w1 == "{") {
      body = true;
      continue;
    }
    if (w1 == "END" || w1 == "}") {
      host_win_define_dialog(dlg, controls);
      dlg = -1;
      continue;
    }
    if (!body) continue;
    // After the statement: an optional quoted text, then the control's number.
    size_t q = line.find('"', pos);
    size_t at = pos;
    if (q != std::string::npos) {
      size_t q2 = line.find('"', q + 1);
      at = q2 == std::string::npos ? line.size() : q2 + 1;
    }
    size_t comma = line.find(',', at);
    if (q == std::string::npos) comma = pos;
    if (comma == std::string::npos) continue;
    size_t p = comma + (line[comma] == ',' ? 1 : 0);
    std::string id = word(line, &p);
    if (!id.empty() && std::all_of(id.begin(), id.end(), ::isdigit)) controls.push_back(std::stoi(id));
  }
}
#endif

#if ZT_HOST_PLATFORM == 2
const char* const k_entry_symbol = "zcrxEntryPoint";
const char* const k_version_symbol = "zcrxGetApiVersion";
#else
const char* const k_entry_symbol = "acrxEntryPoint";
const char* const k_version_symbol = "acrxGetApiVersion";
#endif

const char* msg_name(AcRx::AppMsgCode msg) {
  switch (msg) {
    case AcRx::kNullMsg: return "kNullMsg";
    case AcRx::kInitAppMsg: return "kInitAppMsg";
    case AcRx::kUnloadAppMsg: return "kUnloadAppMsg";
    case AcRx::kLoadDwgMsg: return "kLoadDwgMsg";
    case AcRx::kUnloadDwgMsg: return "kUnloadDwgMsg";
    case AcRx::kInvkSubrMsg: return "kInvkSubrMsg";
    case AcRx::kCfgMsg: return "kCfgMsg";
    case AcRx::kEndMsg: return "kEndMsg";
    case AcRx::kQuitMsg: return "kQuitMsg";
    case AcRx::kSaveMsg: return "kSaveMsg";
    case AcRx::kDependencyMsg: return "kDependencyMsg";
    case AcRx::kNoDependencyMsg: return "kNoDependencyMsg";
    case AcRx::kOleUnloadAppMsg: return "kOleUnloadAppMsg";
    case AcRx::kPreQuitMsg: return "kPreQuitMsg";
    case AcRx::kInitDialogMsg: return "kInitDialogMsg";
    case AcRx::kEndDialogMsg: return "kEndDialogMsg";
    case AcRx::kSuspendMsg: return "kSuspendMsg";
  }
  return "unknown";
}

// The system's loader: open a shared library, look up an export, close it.
#if defined(_WIN32)
void* lib_open(const std::string& path, std::string* why) {
  std::basic_string<wchar_t> w;
  int n = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
  if (n > 0) {
    w.resize((size_t)n);
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, w.data(), n);
  }
  HMODULE h = n > 0 ? LoadLibraryW(w.c_str()) : nullptr;
  if (!h) *why = "Windows error " + std::to_string((unsigned long)GetLastError());
  return (void*)h;
}
void* lib_sym(void* h, const char* name) { return (void*)GetProcAddress((HMODULE)h, name); }
void lib_close(void* h) { FreeLibrary((HMODULE)h); }
#else
void* lib_open(const std::string& path, std::string* why) {
  // Kept mapped after it is closed: a plug-in may keep its records until the
  // process ends (it frees nothing when unloaded), so they stay reachable.
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!h) {
    const char* e = dlerror();
    *why = e ? e : "unknown error";
  }
  return h;
}
void* lib_sym(void* h, const char* name) { return dlsym(h, name); }
void lib_close(void* h) { dlclose(h); }
#endif

std::string base_name(const std::string& path) {
  size_t s = path.find_last_of("/\\");
  return s == std::string::npos ? path : path.substr(s + 1);
}

// Sends the start-up messages to a newly registered plug-in: kInitAppMsg,
// then kLoadDwgMsg for every open drawing, each made current in turn.
void start_app(app_rec* a) {
  host_set_app_name(a->name);
  app_send(a, AcRx::kInitAppMsg);
  host_doc* was = host_doc_current();
  std::vector<host_doc*> docs = host_docs();
  for (host_doc* d : docs) {
    if (d != host_doc_current()) host_doc_switch(d);
    app_send(a, AcRx::kLoadDwgMsg);
  }
  if (was && was != host_doc_current() && doc_alive(was)) host_doc_switch(was);
  host_doc_process_close_requests();
}

void reset_apps() {
  for (auto& a : apps())
    if (a->handle) lib_close(a->handle);
  apps().clear();
  in_message().clear();
  host_set_app_name("");
}

struct apps_reset_reg {
  apps_reset_reg() { host_on_reset(reset_apps); }
} apps_reset_reg_instance;

}  // namespace

app_rec* app_current() {
  if (!in_message().empty()) return in_message().back();
  return apps().empty() ? nullptr : apps().back().get();
}

app_rec* app_by_serial(long serial) {
  for (auto& a : apps())
    if (a->serial == serial) return a.get();
  return nullptr;
}

app_rec* app_from_id(void* app_id) {
  for (auto& a : apps())
    if (a.get() == app_id) return a.get();
  return nullptr;
}

void app_send(app_rec* a, AcRx::AppMsgCode msg) {
  host_doc* d = host_doc_current();
  std::string line = msg_name(msg);
  if (d) line += " " + host_doc_name(d);
  host_journal("msg", line);
  in_message().push_back(a);
  try {
    a->entry(msg, a);
  } catch (...) {
    // A host function called by the plug-in reports failure by its result;
    // an exception that went through the plug-in's frames is a host fault.
    in_message().pop_back();
    host_journal("fault", std::string("an exception went through the plug-in (") + msg_name(msg) + ")");
    throw;
  }
  in_message().pop_back();
}

int host_app_load(const std::string& path, std::string* err) {
  std::string why;
  void* h = lib_open(path, &why);
  if (!h) {
    if (err) *err = "cannot load " + path + ": " + why;
    host_journal("app", "load failed " + path);
    return -1;
  }
  auto entry = (host_entry_point_fn)lib_sym(h, k_entry_symbol);
  auto version = (host_api_version_fn)lib_sym(h, k_version_symbol);
  if (!entry) {
    if (err) *err = path + " has no entry point " + k_entry_symbol;
    host_journal("app", "load failed " + path + ": no " + k_entry_symbol);
    lib_close(h);
    return -1;
  }
  if (!version) {
    if (err) *err = path + " has no API-version export " + k_version_symbol;
    host_journal("app", "load failed " + path + ": no " + k_version_symbol);
    lib_close(h);
    return -1;
  }
  int v = version();
  host_journal("app", "api-version " + std::to_string(v));
  if (v != HOST_API_VERSION) {
    if (err) *err = path + " was built for API version " + std::to_string(v) + ", this host speaks " +
                    std::to_string(HOST_API_VERSION);
    host_journal("app", "load failed " + path + ": API version " + std::to_string(v));
    lib_close(h);
    return -1;
  }
  auto a = std::make_unique<app_rec>();
  a->serial = next_serial++;
  a->name = base_name(path);
  a->path = path;
  a->handle = h;
  a->entry = entry;
  app_rec* raw = a.get();
  apps().push_back(std::move(a));
  host_journal("app", "load " + raw->name);
#if !defined(_WIN32)
  // The plug-in asks Windows for its own file name (on Windows the loader
  // knows it).
  char* abs = realpath(path.c_str(), nullptr);
  host_win_set_module_file(host_fs_to_win(abs ? abs : path));
  free(abs);
  // Its dialog resources from the resource script beside it.
  size_t dot = path.find_last_of('.');
  size_t slash = path.find_last_of('/');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    rc_declare_dialogs(path.substr(0, dot) + ".rc");
#endif
  start_app(raw);
  return 0;
}

int host_app_attach(const std::string& name, host_entry_point_fn entry) {
  if (!entry) return -1;
  auto a = std::make_unique<app_rec>();
  a->serial = next_serial++;
  a->name = name;
  a->entry = entry;
  app_rec* raw = a.get();
  apps().push_back(std::move(a));
  host_journal("app", "attach " + name);
  start_app(raw);
  return 0;
}

void host_app_unload_all() {
  while (!apps().empty()) {
    app_rec* a = apps().back().get();
    app_send(a, AcRx::kUnloadAppMsg);
    host_journal("app", "unload " + a->name);
    if (a->handle) lib_close(a->handle);
    apps().pop_back();
  }
  host_set_app_name("");
}

void host_app_send(AcRx::AppMsgCode msg) {
  // A copy: a plug-in could not unload itself here, but stay safe.
  std::vector<app_rec*> list;
  for (auto& a : apps()) list.push_back(a.get());
  for (app_rec* a : list) app_send(a, msg);
}

std::vector<std::string> host_apps() {
  std::vector<std::string> out;
  for (auto& a : apps()) out.push_back(a->name);
  return out;
}
