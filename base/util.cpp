#include "base/util.h"

#include <cmath>

void pt_copy(ads_real* target, const ads_real* source) {
  target[0] = source[0];
  target[1] = source[1];
  target[2] = source[2];
}

int pt_differ(const ads_real* a, const ads_real* b, double tol) {
  for (int i = 0; i < 3; i++)
    if (std::fabs(a[i] - b[i]) > tol) return 1;
  return 0;
}

int pt_differ_abs(const ads_real* a, const ads_real* b, double tol) {
  for (int i = 0; i < 3; i++)
    if (std::fabs(std::fabs(a[i]) - std::fabs(b[i])) > tol) return 1;
  return 0;
}

int real_eq_abs(double a, double b, double tol) { return std::fabs(std::fabs(a) - std::fabs(b)) < tol ? 1 : 0; }

int flag_has_bit(int word, int bit) {
  for (int p = 1024; p >= 1; p /= 2) {
    if (word >= p) {
      if (bit == p) return 1;
      word -= p;
    }
  }
  return 0;
}
