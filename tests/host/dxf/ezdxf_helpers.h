// Running the independent reader (Debian's python3-ezdxf) on our drawing
// files: whether it is there, the check script, and its output as lines.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

inline std::string run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

inline bool have_ezdxf() {
  return run("/usr/bin/python3 -c 'import ezdxf; print(1)' 2>/dev/null").rfind("1", 0) == 0;
}

inline std::string script() {
  // The test environment always sets the source folder.
  return std::string(std::getenv("ZT_SOURCE_DIR")) + "/tests/host/dxf/ezdxf_check.py";
}

inline std::vector<std::string> lines_of(const std::string& s) {
  std::vector<std::string> v;
  std::istringstream in(s);
  std::string l;
  while (std::getline(in, l)) v.push_back(l);
  return v;
}

// The audit of a file: its output lines ("audit-errors 0" ... "entity TYPE LAYER").
inline std::vector<std::string> ezdxf_read(const std::string& path) {
  return lines_of(run("/usr/bin/python3 " + script() + " read " + path + " 2>&1"));
}
