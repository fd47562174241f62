// The registry calls: keys opened and created through handles, values read,
// written and deleted, with the Windows error codes and the 32-bit view of a
// 32-bit program (HKEY_LOCAL_MACHINE\Software\X is kept under
// Software\Wow6432Node\X). Every call is journaled ("reg ...").
#if !defined(_WIN32)
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "host/control.h"
#include "host/format.h"
#include "host/win.h"
#include "host/win/reg_store.h"
#include "host/win/win_internal.h"
#include "host/win_control.h"

namespace {
// What an open key remembers. It keeps the path and not a pointer into the store, so each call
// finds the key afresh and a key deleted while open is noticed as ERROR_KEY_DELETED.
struct reg_handle {
  std::string path;  // the key's full path in the 64-bit view
  bool view32;       // keys below it are taken from the 32-bit view
  REGSAM access;
};

std::map<uintptr_t, reg_handle>& handles() {
  static std::map<uintptr_t, reg_handle> m;
  return m;
}
// Ids step by 4 and are not restarted by reset_handles, so a handle from before a reset stays
// unknown afterwards.
uintptr_t next_id = 0x1000;
bool deny_writes = false;

// The rights that count as asking to write. While writes are denied, an open under
// HKEY_LOCAL_MACHINE that asks for one of them is refused, and a plain read open still works.
const REGSAM WRITE_BITS = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK;

void reset_handles() {
  handles().clear();
  deny_writes = false;
}

// Registers the reset during static initialization.
struct reg_reset_reg {
  reg_reset_reg() { host_on_reset(reset_handles); }
} reg_reset_reg_instance;

// Resolves a handle to a copy of its record, so the caller's data does not depend on the table
// afterwards. The two predefined keys are not in the table: they come with full access, and with
// the 32-bit view when the target is a 32-bit program. Other predefined keys are treated as bad
// handles.
bool handle_of(HKEY key, reg_handle* out) {
  if (key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER) {
    *out = reg_handle{key == HKEY_LOCAL_MACHINE ? REG_HKLM : REG_HKCU, ZT_TARGET_BITS == 32, KEY_ALL_ACCESS};
    return true;
  }
  auto it = handles().find((uintptr_t)key);
  if (it == handles().end()) return false;
  *out = it->second;
  return true;
}

// An explicit view flag beats the view the handle was opened with, and the 32-bit flag wins if
// both are given. The result is stored in the new handle, so keys opened below it inherit the
// view.
bool view_of(const reg_handle& h, REGSAM sam) {
  if (sam & KEY_WOW64_32KEY) return true;
  if (sam & KEY_WOW64_64KEY) return false;
  return h.view32;
}

// The full path of a sub-key in a view: the 32-bit view of
// HKEY_LOCAL_MACHINE\SOFTWARE\X is HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\X.
std::string sub_path(const reg_handle& h, const std::string& sub, bool view32) {
  // For "Software\X" below HKEY_LOCAL_MACHINE the parts are root, Software, X, and the node goes
  // in at index 2, before X. A path that already has it there is left alone; without that test, a
  // sub-key opened through a 32-bit handle would get the node twice. HKEY_CURRENT_USER paths are
  // not changed.
  std::vector<std::string> c = reg_split(h.path);
  for (auto& x : reg_split(sub)) c.push_back(x);
  if (view32 && c.size() >= 2 && c[0] == REG_HKLM && fold(c[1]) == "SOFTWARE" &&
      !(c.size() >= 3 && fold(c[2]) == "WOW6432NODE"))
    c.insert(c.begin() + 2, "Wow6432Node");
  return reg_join(c);
}

// The path as the caller put it, with no view applied; it is meant for the journal, while sub_path
// gives the one to look up.
std::string given_path(const reg_handle& h, const std::string& sub) {
  return sub.empty() ? h.path : h.path + "\\" + sub;
}

// Denial concerns HKEY_LOCAL_MACHINE only; keys of the current user stay writable.
bool denied(const std::string& path) { return deny_writes && reg_split(path)[0] == REG_HKLM; }

std::string hex(unsigned long v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%lx", v);
  return buf;
}

std::string code_text(LSTATUS r) { return std::to_string((long)r); }

// Records the rights as asked for; the calls that use the handle test them later, and the caller
// must have done its own checks before this.
HKEY new_handle(const std::string& path, bool view32, REGSAM access) {
  uintptr_t id = next_id;
  next_id += 4;
  handles()[id] = reg_handle{path, view32, access};
  return (HKEY)id;
}

void jr(const std::string& text) { host_journal("reg", text); }

// Opens an existing key and never makes one. *result is cleared before the lookup, so a failed
// open leaves a null handle.
LSTATUS open_key(HKEY key, const std::string& sub, REGSAM sam, PHKEY result) {
  reg_handle h;
  if (!handle_of(key, &h)) {
    jr("open (bad handle)\\" + sub + " " + hex(sam) + " -> " + code_text(ERROR_INVALID_HANDLE));
    return ERROR_INVALID_HANDLE;
  }
  std::string given = given_path(h, sub), as;
  LSTATUS r = ERROR_SUCCESS;
  if (!result) {
    r = ERROR_INVALID_PARAMETER;
  } else {
    *result = nullptr;
    bool v32 = view_of(h, sam);
    reg_key* k = reg_find(sub_path(h, sub, v32));
    if (!k) r = ERROR_FILE_NOT_FOUND;
    else if ((sam & WRITE_BITS) && denied(k->path)) r = ERROR_ACCESS_DENIED;
    else {
      *result = new_handle(k->path, v32, sam);
      // The asked path is split and joined again so that only a real difference counts, not its
      // spelling. The journal then adds the key that was really opened, as when the 32-bit view
      // led to Wow6432Node.
      if (fold(k->path) != fold(reg_join(reg_split(given)))) as = " as " + k->path;
    }
  }
  jr("open " + given + " " + hex(sam) + " -> " + code_text(r) + as);
  return r;
}

// Opens the key if it exists and makes it otherwise. The sub_null flag is passed apart because the
// converted string alone can't tell a null name from an empty one, and only the null one is
// refused.
LSTATUS create_key(HKEY key, const std::string& sub, bool sub_null, DWORD options, REGSAM sam, PHKEY result,
                   LPDWORD disposition) {
  reg_handle h;
  if (!handle_of(key, &h)) {
    jr("create (bad handle)\\" + sub + " " + hex(sam) + " -> " + code_text(ERROR_INVALID_HANDLE));
    return ERROR_INVALID_HANDLE;
  }
  std::string given = given_path(h, sub), how;
  LSTATUS r = ERROR_SUCCESS;
  if (sub_null || !result) {
    r = ERROR_INVALID_PARAMETER;
  } else {
    *result = nullptr;
    bool v32 = view_of(h, sam);
    std::string path = sub_path(h, sub, v32);
    reg_key* k = reg_find(path);
    // An existing key is merely opened, so only the rights asked for matter. Making a new one
    // needs KEY_CREATE_SUB_KEY on the parent handle, and is refused under denied writes whatever
    // sam asks for.
    if (k) {
      if ((sam & WRITE_BITS) && denied(path)) r = ERROR_ACCESS_DENIED;
      else how = "opened";
    } else if (denied(path) || !(h.access & KEY_CREATE_SUB_KEY)) {
      r = ERROR_ACCESS_DENIED;
    } else {
      bool created;
      k = reg_make(path, &created);
      // Set only on a key made here; opening an existing key with other options does not change
      // it.
      k->is_volatile = (options & REG_OPTION_VOLATILE) != 0;
      how = "created";
    }
    // On failure the disposition is left untouched and *result stays null.
    if (!r) {
      *result = new_handle(k->path, v32, sam);
      if (disposition) *disposition = how == "created" ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
  }
  jr("create " + given + " " + hex(sam) + " -> " + code_text(r) + (how.empty() ? "" : " " + how));
  return r;
}

// The value's data as a call receives it: a text in wchar_t units (wide) or
// code-page bytes, a number as 4 bytes.
std::string data_of(const reg_value& v, bool wide) {
  std::string out;
  // The number is copied in the byte order of the machine, for wide and narrow calls alike.
  if (v.type == REG_DWORD) {
    out.resize(4);
    std::memcpy(&out[0], &v.dword, 4);
    return out;
  }
  if (wide) {
    std::wstring w;
    for (char32_t u : v.text) {
      // With 2-byte units a character above 0xFFFF becomes two: 0x1F600 less 0x10000 is 0xF600,
      // whose upper bits give 0xD83D and whose low ten bits give 0xDE00. With 4-byte units it
      // stays one.
      if (sizeof(wchar_t) == 2 && u >= 0x10000) {
        w.push_back((wchar_t)(0xD800 + ((u - 0x10000) >> 10)));
        w.push_back((wchar_t)(0xDC00 + ((u - 0x10000) & 0x3FF)));
      } else {
        w.push_back((wchar_t)u);
      }
    }
    out.resize(w.size() * sizeof(wchar_t));
    if (!w.empty()) std::memcpy(&out[0], w.data(), out.size());
  } else {
    // Zeros skip the code-page lookup, so terminators inside or at the end of the text come out as
    // they were stored; none is added.
    for (char32_t u : v.text) out.push_back(u == 0 ? '\0' : (char)zt_cp_byte_of((uint32_t)u));
  }
  return out;
}

// Reads a value, or only its type and size when data is null. The size is in bytes of the form
// asked for, so the wide and the narrow call report different sizes for the same text.
LSTATUS query_value(HKEY key, const std::string& name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size,
                    bool wide) {
  reg_handle h;
  if (!handle_of(key, &h)) {
    jr("query (bad handle) \"" + name + "\" -> " + code_text(ERROR_INVALID_HANDLE));
    return ERROR_INVALID_HANDLE;
  }
  LSTATUS r = ERROR_SUCCESS;
  std::string tail;
  reg_key* k = reg_find(h.path);
  const reg_value* v = nullptr;
  // The first failing test decides the code. The test for data without size comes first because
  // *size is read further down. On any of these errors v stays null and the caller's type and size
  // are not written.
  if (reserved || (data && !size)) r = ERROR_INVALID_PARAMETER;
  else if (!k) r = ERROR_KEY_DELETED;
  else if (!(h.access & KEY_QUERY_VALUE)) r = ERROR_ACCESS_DENIED;
  else {
    auto it = k->values.find(fold(name));
    if (it == k->values.end()) r = ERROR_FILE_NOT_FOUND;
    else v = &it->second;
  }
  if (v) {
    std::string bytes = data_of(*v, wide);
    if (type) *type = v->type;
    // A buffer that is too small gets nothing, not a part, but type and size are still filled in.
    // For 3 bytes and *size of 2 the call returns ERROR_MORE_DATA with *size set to 3, so the
    // caller can try again.
    if (data && *size < bytes.size()) {
      r = ERROR_MORE_DATA;
    } else if (data) {
      std::memcpy(data, bytes.data(), bytes.size());
    }
    if (size) *size = (DWORD)bytes.size();
    tail = " " + reg_type_name(v->type) + " " + std::to_string(bytes.size());
  }
  jr("query " + h.path + " \"" + name + "\" -> " + code_text(r) + tail);
  return r;
}

// The characters of text data given to a call (wchar_t units or bytes).
std::u32string text_of_data(const BYTE* data, DWORD size, bool wide) {
  std::u32string out;
  if (!data) return out;
  if (!wide) {
    for (DWORD i = 0; i < size; i++) out.push_back(data[i] ? (char32_t)zt_cp_code_of(data[i]) : 0);
    return out;
  }
  // Bytes at the end that do not fill a whole unit are dropped.
  size_t n = size / sizeof(wchar_t);
  for (size_t i = 0; i < n; i++) {
    wchar_t w;
    // The caller's bytes need not be aligned for wchar_t, so each unit is copied out.
    std::memcpy(&w, data + i * sizeof(wchar_t), sizeof w);
    // Going through the unsigned type of the same width keeps a signed wchar_t from being
    // sign-extended, which would break the range tests below.
    uint32_t u = (uint32_t)(std::make_unsigned_t<wchar_t>)w;
    if (sizeof(wchar_t) == 2 && u >= 0xD800 && u < 0xDC00 && i + 1 < n) {
      wchar_t lo;
      std::memcpy(&lo, data + (i + 1) * sizeof(wchar_t), sizeof lo);
      uint32_t l = (uint32_t)(std::make_unsigned_t<wchar_t>)lo;
      if (l >= 0xDC00 && l < 0xE000) {
        // The reverse of the split in data_of: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. The second unit is then skipped. A half without its partner is kept as a
        // character of its own.
        u = 0x10000 + ((u - 0xD800) << 10) + (l - 0xDC00);
        i++;
      }
    }
    out.push_back((char32_t)u);
  }
  return out;
}

// Builds the whole value first and stores it only if every check passed, so a refused call leaves
// the old value in place.
LSTATUS set_value(HKEY key, const std::string& name, DWORD reserved, DWORD type, const BYTE* data, DWORD size,
                  bool wide) {
  reg_handle h;
  if (!handle_of(key, &h)) {
    jr("set (bad handle) \"" + name + "\" -> " + code_text(ERROR_INVALID_HANDLE));
    return ERROR_INVALID_HANDLE;
  }
  reg_value v{name, type, {}, 0};
  LSTATUS r = ERROR_SUCCESS;
  reg_key* k = reg_find(h.path);
  // Arguments are tested first, then the key, then the rights, and only then is the data decoded.
  // Text may have any length, and zeros given by the caller are kept; a REG_DWORD must have
  // exactly 4 bytes.
  if (reserved || (!data && size)) r = ERROR_INVALID_PARAMETER;
  else if (!k) r = ERROR_KEY_DELETED;
  else if (!(h.access & KEY_SET_VALUE) || denied(h.path)) r = ERROR_ACCESS_DENIED;
  else if (type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ) v.text = text_of_data(data, size, wide);
  else if (type == REG_DWORD && size == 4) std::memcpy(&v.dword, data, 4);
  else r = ERROR_INVALID_PARAMETER;
  // The journal says "unsupported" only when the key exists and the type is none of the four
  // handled ones. A REG_DWORD of the wrong size is still listed by its type, with the number at 0
  // because nothing was copied.
  std::string what = r == ERROR_INVALID_PARAMETER && k && type != REG_SZ && type != REG_EXPAND_SZ &&
                             type != REG_MULTI_SZ && type != REG_DWORD
                         ? "unsupported " + reg_type_name(type)
                         : reg_type_name(type) + " " + reg_value_text(v);
  // Values are filed under the folded name, so a spelling that folds alike replaces the old value,
  // type included, while the name as given now is kept inside it.
  if (!r) k->values[fold(name)] = v;
  jr("set " + h.path + " \"" + name + "\" " + what + " -> " + code_text(r));
  return r;
}

// Needs the same right as writing a value. The erase does the lookup too: it reports 0 removed
// when there is no such value.
LSTATUS delete_value(HKEY key, const std::string& name) {
  reg_handle h;
  if (!handle_of(key, &h)) {
    jr("delete-value (bad handle) \"" + name + "\" -> " + code_text(ERROR_INVALID_HANDLE));
    return ERROR_INVALID_HANDLE;
  }
  LSTATUS r = ERROR_SUCCESS;
  reg_key* k = reg_find(h.path);
  if (!k) r = ERROR_KEY_DELETED;
  else if (!(h.access & KEY_SET_VALUE) || denied(h.path)) r = ERROR_ACCESS_DENIED;
  else if (!k->values.erase(fold(name))) r = ERROR_FILE_NOT_FOUND;
  jr("delete-value " + h.path + " \"" + name + "\" -> " + code_text(r));
  return r;
}

// There is no sam argument here, so the view is the one of the handle. Only a key without sub-keys
// can go, and a root, whose path has a single part, cannot. Handles still open on the deleted key
// stay in the table until closed.
LSTATUS delete_key(HKEY key, const std::string& sub, bool sub_null) {
  reg_handle h;
  if (!handle_of(key, &h)) {
    jr("delete-key (bad handle)\\" + sub + " -> " + code_text(ERROR_INVALID_HANDLE));
    return ERROR_INVALID_HANDLE;
  }
  LSTATUS r = ERROR_SUCCESS;
  std::string path = sub_path(h, sub, h.view32);
  if (sub_null) r = ERROR_INVALID_PARAMETER;
  else if (!reg_find(path)) r = ERROR_FILE_NOT_FOUND;
  else if (reg_split(path).size() == 1 || reg_has_subkeys(path) || denied(path)) r = ERROR_ACCESS_DENIED;
  else reg_erase(path);
  jr("delete-key " + given_path(h, sub) + " -> " + code_text(r));
  return r;
}
}  // namespace

// The W and A forms of each call differ only in how names are converted, and for values in the
// wide flag that sets the form of the data.
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR sub_key, DWORD, REGSAM sam, PHKEY result) {
  return open_key(key, w_to_utf8(sub_key), sam, result);
}

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR sub_key, DWORD, REGSAM sam, PHKEY result) {
  return open_key(key, a_to_utf8(sub_key), sam, result);
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size) {
  return query_value(key, w_to_utf8(name), reserved, type, data, size, true);
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD size) {
  return query_value(key, a_to_utf8(name), reserved, type, data, size, false);
}

// Closing a predefined key succeeds and changes nothing, so it can be used again. Any other handle
// works once: a second close finds no entry and returns ERROR_INVALID_HANDLE.
LSTATUS RegCloseKey(HKEY key) {
  if (key == HKEY_LOCAL_MACHINE || key == HKEY_CURRENT_USER) {
    jr(std::string("close ") + (key == HKEY_LOCAL_MACHINE ? REG_HKLM : REG_HKCU) + " -> 0");
    return ERROR_SUCCESS;
  }
  auto it = handles().find((uintptr_t)key);
  if (it == handles().end()) {
    jr("close (bad handle) -> " + code_text(ERROR_INVALID_HANDLE));
    return ERROR_INVALID_HANDLE;
  }
  // Journaled before the erase, which destroys the path.
  jr("close " + it->second.path + " -> 0");
  handles().erase(it);
  return ERROR_SUCCESS;
}

// The class name and the security attributes are accepted and ignored.
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR sub_key, DWORD, LPWSTR, DWORD options, REGSAM sam, LPSECURITY_ATTRIBUTES,
                        PHKEY result, LPDWORD disposition) {
  return create_key(key, w_to_utf8(sub_key), !sub_key, options, sam, result, disposition);
}

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR sub_key, DWORD, LPSTR, DWORD options, REGSAM sam, LPSECURITY_ATTRIBUTES,
                        PHKEY result, LPDWORD disposition) {
  return create_key(key, a_to_utf8(sub_key), !sub_key, options, sam, result, disposition);
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
  return set_value(key, w_to_utf8(name), reserved, type, data, size, true);
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
  return set_value(key, a_to_utf8(name), reserved, type, data, size, false);
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR name) { return delete_value(key, w_to_utf8(name)); }

LSTATUS RegDeleteValueA(HKEY key, LPCSTR name) { return delete_value(key, a_to_utf8(name)); }

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR sub_key) { return delete_key(key, w_to_utf8(sub_key), !sub_key); }

LSTATUS RegDeleteKeyA(HKEY key, LPCSTR sub_key) { return delete_key(key, a_to_utf8(sub_key), !sub_key); }

// Takes effect at once, even for handles opened earlier with write rights, because setting and
// deleting test it on each call.
void host_reg_deny_writes(bool on) { deny_writes = on; }

// The predefined keys have no entry and are not counted, so 0 means that every key opened or
// created was closed.
int host_reg_open_handles() { return (int)handles().size(); }
#endif
