// zt_clashgen N SHARE: prints the insertion points of the clash grid, one
// "x y z" per line, then "# candidates C of P pairs".
#include <cstdio>
#include <cstdlib>

#include "clashgen.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zt_clashgen N SHARE (SHARE 0.01 for 1 %%)\n");
    return 2;
  }
  clashgen_layout l = clashgen_make(std::atoi(argv[1]), std::atof(argv[2]));
  for (const auto& p : l.pts) std::printf("%.2f %.2f %.2f\n", p[0], p[1], p[2]);
  std::printf("# candidates %lld of %lld pairs\n", l.candidates, l.pairs);
  return 0;
}
