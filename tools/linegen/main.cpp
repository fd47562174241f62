// zt_linegen [--marks] N DRAWING.dxf: writes a drawing of one generated
// piping line of N components (see linegen.h); with --marks its connection
// codes carry joint marks that agree at every joint.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "linegen.h"

int main(int argc, char** argv) {
  const bool marks = argc > 1 && std::strcmp(argv[1], "--marks") == 0;
  const int at = marks ? 2 : 1;
  if (argc != at + 2 || std::atoi(argv[at]) < 2) {
    std::fprintf(stderr, "usage: zt_linegen [--marks] N DRAWING.dxf   (N at least 2)\n");
    return 2;
  }
  std::string err;
  const int n = std::atoi(argv[at]);
  if ((marks ? linegen_write_marked(n, argv[at + 1], &err) : linegen_write(n, argv[at + 1], &err)) != 0) {
    std::fprintf(stderr, "zt_linegen: %s\n", err.c_str());
    return 1;
  }
  return 0;
}
