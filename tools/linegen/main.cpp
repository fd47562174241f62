// zt_linegen N DRAWING.dxf: writes a drawing of one generated piping line
// of N components (see linegen.h).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "linegen.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[1]) < 2) {
    std::fprintf(stderr, "usage: zt_linegen N DRAWING.dxf   (N at least 2)\n");
    return 2;
  }
  std::string err;
  if (linegen_write(std::atoi(argv[1]), argv[2], &err) != 0) {
    std::fprintf(stderr, "zt_linegen: %s\n", err.c_str());
    return 1;
  }
  return 0;
}
