// The substitute's registry: keys and their values in memory (not a public
// header). Paths are full paths from the root ("HKEY_LOCAL_MACHINE\SOFTWARE\X")
// in the 64-bit view; names are matched without regard to case.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct reg_value {
  std::string name;     // as first written ("" is the default value)
  uint32_t type;        // REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ or REG_DWORD
  std::u32string text;  // the characters of a text value, zeros included, as stored
  uint32_t dword;
};

struct reg_key {
  std::string path;  // as first written
  bool is_volatile;  // not saved
  std::map<std::string, reg_value> values;  // by folded name
};

// The two roots the substitute has.
extern const char* const REG_HKLM;
extern const char* const REG_HKCU;

// Splits a path into its components, dropping empty ones.
std::vector<std::string> reg_split(const std::string& path);
std::string reg_join(const std::vector<std::string>& comps);
// The full name of a root written in either form ("HKLM" or
// "HKEY_LOCAL_MACHINE"), or "" when it is not one of the two.
std::string reg_root_name(const std::string& word);

reg_key* reg_find(const std::string& path);
// Finds or makes a key and the keys above it.
reg_key* reg_make(const std::string& path, bool* created);
bool reg_has_subkeys(const std::string& path);
void reg_erase(const std::string& path);

// A value as text: a text value up to its first zero, a multi-text value's
// texts joined by "|" (journal) and a number in decimal.
std::string reg_value_text(const reg_value& v);
std::string reg_type_name(uint32_t type);
// The characters of a multi-text value.
std::vector<std::u32string> reg_multi_parts(const std::u32string& text);
