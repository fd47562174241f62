// Generated specification catalogues.
#include "speccat.h"

#include <cstdio>

namespace {

const char k_digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const char k_first[] = "KLMNOPQRSTUVWXYZ";

}  // namespace

// Works in mixed base: the last two characters are base-36 digits and the first picks one of 16
// letters. Number 1332 gives 1332 / 1296 = 1, then 37 % 36 = 1, then 0, so L10. A number out of
// range gives an empty string.
std::string speccat_code(int i) {
  if (i < 0 || i >= 16 * 36 * 36) return "";
  std::string s;
  s += k_first[i / (36 * 36)];
  s += k_digits[(i / 36) % 36];
  s += k_digits[i % 36];
  return s;
}

// The run length is rounded up: 10 codes in 4 classes make runs of 3, 3, 3 and 1, and code 9 falls
// into G04. Both n and c must be at least 1, since each ends up in a divisor.
std::string speccat_class(int i, int n, int c) {
  int per = (n + c - 1) / c;
  char b[16];
  std::snprintf(b, sizeof b, "G%02d", i / per + 1);
  return b;
}

std::string speccat_codes_source(int n) {
  std::string s =
      "# Generated code table: every code a weld-neck flange of the script FLG.\n"
      "field COD   C 6\nfield GRA   C 1\nfield DES_E C 40\nfield ORD   C 1\nfield CLS   C 6\nfield KRM   C 3\n"
      "field PIC   C 1\nfield SNAP  C 4\nfield SUP   N 8 1\nfield INSUL N 5 2\nfield DIA_N N 1\nfield DIA_1 N 1\n"
      "field IMP   C 1\nfield ANG   N 5 1\nfield PC    N 1\nfield PDL   C 3\nrows\n";
  for (int i = 0; i < n; i++)
    s += speccat_code(i) + " | 1 | Flange " + speccat_code(i) +
         " | 3 | FLANGE | FLG | 1 | C111 | 0.0 | 1.50 | 1 | 1 | 2 | 0.0 | 1 | FLG\n";
  return s;
}

std::string speccat_spec_source(int n, int c) {
  std::string s =
      "# Generated pipe-class specification: one row per code in its class.\n"
      "field PCLA  C 9\nfield COD   C 6\nfield OPE   C 6\nfield D1A   C 6\nfield DD    C 3\nfield D1B   C 6\n"
      "field D2A   C 6\nfield D2B   C 6\nfield RAT   C 5\nfield RAT2  C 5\nfield SCH   C 6\nfield SCH2  C 6\n"
      "field E1    C 4\nfield E2    C 4\nfield MAT   C 6\nfield CODA  C 16\nfield THCK  C 8\nfield GAS   C 6\n"
      "field STU   C 6\nfield STD   C 10\nfield SPOOL C 3\nrows\n";
  for (int i = 0; i < n; i++) {
    const std::string cls = speccat_class(i, n, c), cod = speccat_code(i);
    // The cells must keep the order of the field lines above. The separator at the end of the row
    // yields the empty 21st cell, SPOOL.
    s += cls + " | " + cod + " |  | 15 |  | 300 |  |  | PN16 |  | S3 |  | RF | BW | P250GH | " + cls + "-" + cod +
         " |  |  |  | DIN |\n";
  }
  return s;
}
