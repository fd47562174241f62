// pcf-check FILE...: reads each PCF file with the independent checker
// (pcf_check.h) and prints its faults; exit status 1 when a file has any
// or cannot be read.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "pcf_check.h"

int main(int argc, char** argv) {
  int bad = 0;
  for (int i = 1; i < argc; i++) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::printf("%s: cannot be read\n", argv[i]);
      bad = 1;
      continue;
    }
    std::stringstream s;
    s << in.rdbuf();
    std::vector<std::string> faults = pcf_check(s.str());
    for (const std::string& f : faults) std::printf("%s: %s\n", argv[i], f.c_str());
    if (faults.empty()) std::printf("%s: a well-formed PCF file\n", argv[i]);
    else bad = 1;
  }
  return argc < 2 ? 2 : bad;
}
