// The internet calls of the version check, answered from the internet map:
// an address gives the content of a local file or a failure; an address not
// in the map cannot be resolved. Nothing here reaches the network.
#if !defined(_WIN32)
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "host/control.h"
#include "host/win.h"
#include "host/win/win_internal.h"
#include "host/win_control.h"

namespace {
// What the map holds for one address: a file to serve, or a failure with the moment at which it
// shows. For a failure on reading, the open succeeds and the file is not touched.
struct inet_entry {
  std::string file;
  unsigned long fail;  // 0: the file's content
  bool on_read;        // the failure comes when the data is read
};

// Sessions and requests share one table, told apart by the session flag. A request carries its
// whole content from the moment it is opened, so a later change to the map or the file does not
// reach it. pos never passes data.size().
struct inet_handle {
  bool session;
  uintptr_t parent;  // the session of a request
  std::string url;
  std::string data;
  size_t pos;
  unsigned long read_fail;
};

// A static inside the function is built at the first call, so the map exists whatever order the
// statics of the program are constructed in.
std::map<std::string, inet_entry>& inet_map() {
  static std::map<std::string, inet_entry> m;
  return m;
}
std::map<uintptr_t, inet_handle>& handles() {
  static std::map<uintptr_t, inet_handle> m;
  return m;
}
// Handles are numbers that step by 4 and are looked up in the table, never dereferenced.
// reset_inet leaves the counter alone, so a handle kept from before a reset is reported as invalid
// instead of naming a newer one.
uintptr_t next_id = 0x2000;
unsigned long open_fail = 0;

void reset_inet() {
  inet_map().clear();
  handles().clear();
  open_fail = 0;
}

// Its constructor runs during static initialization and registers the reset, so no caller has to
// do it.
struct inet_reset_reg {
  inet_reset_reg() { host_on_reset(reset_inet); }
} inet_reset_reg_instance;

std::string hex(unsigned long v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%lx", v);
  return buf;
}

void ji(const std::string& text) { host_journal("inet", text); }

HINTERNET fail(unsigned long code) {
  SetLastError(code);
  return nullptr;
}

// A configured open_fail refuses the session before an id is used up; both outcomes are journaled.
HINTERNET open_session(const std::string& agent, DWORD access, DWORD flags) {
  std::string what = "open " + agent + " access=" + std::to_string(access) + " flags=" + hex(flags);
  if (open_fail) {
    ji(what + " -> " + std::to_string(open_fail));
    return fail(open_fail);
  }
  uintptr_t id = next_id;
  next_id += 4;
  handles()[id] = inet_handle{true, 0, "", "", 0, 0};
  ji(what + " -> ok");
  return (HINTERNET)id;
}

// The checks run in order: the session handle, the map, a failure due at open, then the file. An
// unknown handle and a request handle passed as a session get different codes. Each outcome is
// journaled with the address and flags.
HINTERNET open_url(HINTERNET session, const std::string& url, DWORD flags) {
  std::string what = "url " + url + " flags=" + hex(flags) + " -> ";
  auto s = handles().find((uintptr_t)session);
  if (s == handles().end() || !s->second.session) {
    unsigned long code = s == handles().end() ? ERROR_INVALID_HANDLE : ERROR_INTERNET_INCORRECT_HANDLE_TYPE;
    ji(what + std::to_string(code) + " (not a session handle)");
    return fail(code);
  }
  auto e = inet_map().find(url);
  if (e == inet_map().end()) {
    ji(what + std::to_string(ERROR_INTERNET_NAME_NOT_RESOLVED) + " (not in the map)");
    return fail(ERROR_INTERNET_NAME_NOT_RESOLVED);
  }
  if (e->second.fail && !e->second.on_read) {
    ji(what + std::to_string(e->second.fail));
    return fail(e->second.fail);
  }
  std::string data;
  // An entry that fails on reading has no file to load, so its request starts with empty data and
  // only carries the code.
  if (!e->second.on_read) {
    std::ifstream in(e->second.file, std::ios::binary);
    if (!in) {
      ji(what + std::to_string(ERROR_INTERNET_ITEM_NOT_FOUND) + " (cannot read " + e->second.file + ")");
      return fail(ERROR_INTERNET_ITEM_NOT_FOUND);
    }
    std::stringstream ss;
    ss << in.rdbuf();
    data = ss.str();
  }
  uintptr_t id = next_id;
  next_id += 4;
  handles()[id] = inet_handle{false, (uintptr_t)session, url, data, 0, e->second.on_read ? e->second.fail : 0};
  ji(what + "ok " + std::to_string(data.size()) + " bytes");
  return (HINTERNET)id;
}
}  // namespace

HINTERNET InternetOpenW(LPCWSTR agent, DWORD access, LPCWSTR, LPCWSTR, DWORD flags) {
  return open_session(w_to_utf8(agent), access, flags);
}

HINTERNET InternetOpenA(LPCSTR agent, DWORD access, LPCSTR, LPCSTR, DWORD flags) {
  return open_session(a_to_utf8(agent), access, flags);
}

HINTERNET InternetOpenUrlW(HINTERNET session, LPCWSTR url, LPCWSTR, DWORD, DWORD flags, DWORD_PTR) {
  return open_url(session, w_to_utf8(url), flags);
}

HINTERNET InternetOpenUrlA(HINTERNET session, LPCSTR url, LPCSTR, DWORD, DWORD flags, DWORD_PTR) {
  return open_url(session, a_to_utf8(url), flags);
}

// Hands out the content piece by piece. For 10 bytes read with a size of 4, the calls give 4, 4, 2
// and then 0; TRUE with 0 bytes marks the end.
BOOL InternetReadFile(HINTERNET request, LPVOID buf, DWORD size, LPDWORD read) {
  auto it = handles().find((uintptr_t)request);
  if (it == handles().end() || it->second.session) {
    unsigned long code = it == handles().end() ? ERROR_INVALID_HANDLE : ERROR_INTERNET_INCORRECT_HANDLE_TYPE;
    ji("read (not a request handle) -> " + std::to_string(code));
    SetLastError(code);
    return FALSE;
  }
  inet_handle& h = it->second;
  // A null buffer is accepted only with a size of 0.
  if (!read || (!buf && size)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *read = 0;
  // The code stays on the request, so a repeated read fails in the same way.
  if (h.read_fail) {
    ji("read " + h.url + " " + std::to_string(size) + " -> " + std::to_string(h.read_fail));
    SetLastError(h.read_fail);
    return FALSE;
  }
  size_t n = std::min((size_t)size, h.data.size() - h.pos);
  // With nothing to copy, buf may be null, so memcpy is skipped.
  if (n) std::memcpy(buf, h.data.data() + h.pos, n);
  h.pos += n;
  *read = (DWORD)n;
  ji("read " + h.url + " " + std::to_string(size) + " -> " + std::to_string(n));
  return TRUE;
}

BOOL InternetCloseHandle(HINTERNET handle) {
  auto it = handles().find((uintptr_t)handle);
  if (it == handles().end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (it->second.session) {
    // Closing a session closes its requests too. erase returns the next element, which keeps the
    // walk valid; the session's own entry is skipped here and removed by key below.
    for (auto c = handles().begin(); c != handles().end();) {
      if (!c->second.session && c->second.parent == (uintptr_t)handle) c = handles().erase(c);
      else ++c;
    }
    ji("close session");
  } else {
    ji("close " + it->second.url);
  }
  handles().erase((uintptr_t)handle);
  return TRUE;
}

// A second mapping of the same address replaces the first. The file is opened only when the
// address is, so it may be written after this call.
void host_inet_map_file(const std::string& url, const std::string& real_file) {
  inet_map()[url] = inet_entry{real_file, 0, false};
}

void host_inet_map_fail(const std::string& url, unsigned long code, bool on_read) {
  inet_map()[url] = inet_entry{"", code, on_read};
}

// Holds for every later session open until it is set to 0 or reset; sessions already open go on
// working.
void host_inet_fail_open(unsigned long code) { open_fail = code; }

// Counts sessions and requests together, so 0 means that everything opened was closed.
int host_inet_open_handles() { return (int)handles().size(); }
#endif
