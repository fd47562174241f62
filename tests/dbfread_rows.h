// A dBASE table read back by an independent reader: Debian's python3-dbfread
// through /usr/bin/python3. Tests skip the check when it is missing (and on
// Windows builds).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "text_file.h"

// One line per live record: the fields named ("CODE,VALUE_C" ...) joined by
// "|", raw (blanks kept), decoded as cp1252. Empty when the reader cannot
// run; its output goes to a file in the work folder.
inline std::vector<std::string> dbfread_rows(const std::string& table, const std::string& fields,
                                             const std::filesystem::path& work) {
  std::vector<std::string> rows;
#ifndef _WIN32
  std::string out = (work / "dbfread_rows.txt").string();
  std::string cmd = "/usr/bin/python3 -c \"import dbfread,sys\n"
                    "t = dbfread.DBF(sys.argv[1], raw=True, encoding='cp1252')\n"
                    "for r in t: print('|'.join(r[f].decode('cp1252') for f in sys.argv[2].split(',')))\" '" +
                    table + "' " + fields + " > '" + out + "' 2>/dev/null";
  if (std::system(cmd.c_str()) != 0) return rows;
  std::istringstream in(read_text(out));
  std::string line;
  while (std::getline(in, line)) rows.push_back(line);
#else
  (void)table, (void)fields, (void)work;
#endif
  return rows;
}
