// Shared between the files of the substitute's Windows and file layer (not a
// public header). Inside the layer every text is UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/zt_char.h"

// ---- Text ---------------------------------------------------------------
// Code points of a UTF-8 text (a bad sequence gives U+FFFD).
std::u32string utf8_decode(const std::string& s);
std::string utf8_encode(const std::u32string& s);

// Wide texts (NULL gives "").
std::string w_to_utf8(const wchar_t* s);
std::string w_to_utf8(const wchar_t* s, size_t n);
std::wstring utf8_to_w(const std::string& s);
// Code-page texts (NULL gives ""); a character the code page lacks gives '?'.
std::string a_to_utf8(const char* s);
std::string a_to_utf8(const char* s, size_t n);
std::string utf8_to_a(const std::string& s);
// The system's texts.
std::string zc_to_utf8(const zt_char* s);
std::basic_string<zt_char> utf8_to_zc(const std::string& s);

// The case-folded form used to compare names (zt_upper_code of
// host/format.h on each character).
std::string fold(const std::string& s);
bool fold_eq(const std::string& a, const std::string& b);

// The plug-in module's Windows path ("" when none is loaded).
std::string win_module_file();

// ---- Paths ----------------------------------------------------------------
// Maps a Windows path to the file here. Returns 0, or a Windows error code
// (ERROR_PATH_NOT_FOUND for an unmapped drive or a network path,
// ERROR_INVALID_NAME for a refused character). *missing_parent is set when a
// folder on the way does not exist.
unsigned long fs_resolve(const std::string& win, std::string* real, bool* missing_parent = nullptr);
// The name shown for a file here (a drawing file "x.dxf" is "x.dwg").
std::string fs_shown_name(const std::string& real_name);
// Windows wildcard match of a name (the rules of FindFirstFile).
bool win_wild_match(const std::string& pattern, const std::string& name);
bool has_wildcards(const std::string& s);

struct fs_entry {
  std::string name;  // as shown
  bool is_dir;
  bool readonly;
  int64_t size;
  int64_t mtime;  // seconds since 1970
};
// Lists the entries of a wildcard Windows path. Returns 0 with at least one
// entry, ERROR_FILE_NOT_FOUND when nothing matches, ERROR_PATH_NOT_FOUND when
// the folder is missing, ERROR_INVALID_NAME for a bad pattern.
unsigned long fs_list(const std::string& win_pattern, std::vector<fs_entry>* out);
// Joins a Windows folder and a name with one backslash.
std::string win_join(const std::string& folder, const std::string& name);
// True for "X:\...", "X:/...", "\..." and "\\...".
bool win_is_absolute(const std::string& p);

// File operations on Windows paths, journaled ("file <op> <paths> -> <result>").
// Each returns 0 or a Windows error code.
unsigned long fs_delete_file(const std::string& win);
unsigned long fs_make_dir(const std::string& win);
unsigned long fs_copy_file(const std::string& from, const std::string& to, bool fail_if_exists);
unsigned long fs_move(const std::string& from, const std::string& to);
// Windows error code to errno.
int errno_of_win_error(unsigned long code);

// The drawing folder and the search path of acedFindFile.
const std::string& fs_drawing_folder();
const std::vector<std::string>& fs_search_path();

// errno to a Windows error code.
unsigned long win_error_of_errno(int e);
// A short fixed text for a Windows error code in journal lines.
std::string win_error_text(unsigned long code);
