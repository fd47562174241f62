// zt_speccat N C FOLDER: writes COD.txt and SP.txt, the table-tool sources
// of a code table of N codes and of their rows in C pipe classes (see
// speccat.h), into the folder.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "speccat.h"

int main(int argc, char** argv) {
  int n = argc == 4 ? std::atoi(argv[1]) : 0, c = argc == 4 ? std::atoi(argv[2]) : 0;
  if (n < 1 || n > 20736 || c < 1 || c > 99) {
    std::fprintf(stderr, "usage: zt_speccat N C FOLDER   (N 1 to 20736 codes, C 1 to 99 classes)\n");
    return 2;
  }
  const std::string dir = argv[3];
  std::ofstream cod(dir + "/COD.txt", std::ios::binary), sp(dir + "/SP.txt", std::ios::binary);
  cod << speccat_codes_source(n);
  sp << speccat_spec_source(n, c);
  if (!cod || !sp) {
    std::fprintf(stderr, "zt_speccat: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
