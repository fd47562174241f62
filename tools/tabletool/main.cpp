// zt_tabletool SOURCE.txt TABLE.DBF: builds a .DBF file from a text source.
#include <cstdio>
#include <string>

#include "tabletool.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zt_tabletool SOURCE.txt TABLE.DBF\n");
    return 2;
  }
  std::string err;
  if (!tt_convert_file(argv[1], argv[2], err)) {
    std::fprintf(stderr, "zt_tabletool: %s\n", err.c_str());
    return 1;
  }
  return 0;
}
