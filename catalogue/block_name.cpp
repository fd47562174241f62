// The next free numbered name of a block or a layer: the prefix followed by
// a number one above what the drawing's BLOCK or LAYER table holds.
#include "base/rb.h"
#include "catalogue/line.h"
#include "host/db.h"

namespace {

// The number after the prefix in the name: its leading digits (none: 0).
long number_after(const zt_char* name, size_t plen) {
  long n = 0;
  for (const zt_char* p = name + plen; *p >= ZT_T('0') && *p <= ZT_T('9'); p++) {
    if (n > 100000000L) break;  // a name of absurd digits stays bounded
    n = n * 10 + (*p - ZT_T('0'));
  }
  return n;
}

// Walks the table; *last gets the number of the last matching name, *high
// the highest. RTERROR for an empty table or an entry without a name.
int walk_table(const zt_char* table, const zt_char* prefix, long* last, long* high) {
  *last = 0;
  *high = 0;
  size_t plen = zt_strlen(prefix);
  int any = 0;
  for (struct resbuf* rec = acdbTblNext(table, 1); rec; rec = acdbTblNext(table, 0)) {
    any = 1;
    struct resbuf* nm = rb_find(2, rec);
    if (!nm || nm->restype != 2 || !nm->resval.rstring) {
      acutRelRb(rec);
      return RTERROR;
    }
    const zt_char* name = nm->resval.rstring;
    if (zt_strncmp(name, prefix, plen) == 0) {
      long n = number_after(name, plen);
      *last = n;
      if (n > *high) *high = n;
    }
    acutRelRb(rec);
  }
  return any ? RTNORM : RTERROR;
}

int name_exists(const zt_char* table, const zt_char* name) {
  struct resbuf* rec = acdbTblSearch(table, name, 0);
  if (!rec) return 0;
  acutRelRb(rec);
  return 1;
}

}  // namespace

int new_block_name(const zt_char* prefix, zt_char* out, size_t cap) {
  if (!prefix || !out || !cap) return RTERROR;
  out[0] = 0;
  long last = 0, high = 0;
  if (walk_table(ZT_T("BLOCK"), prefix, &last, &high) != RTNORM) return RTERROR;
  // The last name decides; blocks made out of order (TIP1, TIP7, TIP3 gives
  // TIP4) can make that name one that exists, so count up until it is free.
  for (long n = last + 1;; n++) {
    int len = zt_snprintf(out, cap, ZT_T("%s%ld"), prefix, n);
    if (len < 0 || (size_t)len >= cap) {
      out[0] = 0;
      return RTERROR;
    }
    if (!name_exists(ZT_T("BLOCK"), out)) return RTNORM;
    if (n > last + 1000000L) break;
  }
  out[0] = 0;
  return RTERROR;
}

int new_layer_name(const zt_char* prefix, zt_char* out, size_t cap, int* highest) {
  if (!prefix || !out || !cap) return RTERROR;
  out[0] = 0;
  long last = 0, high = 0;
  if (walk_table(ZT_T("LAYER"), prefix, &last, &high) != RTNORM) return RTERROR;
  if (highest) *highest = (int)high;
  int len = zt_snprintf(out, cap, ZT_T("%s%ld"), prefix, high + 1);
  if (len < 0 || (size_t)len >= cap) {
    out[0] = 0;
    return RTERROR;
  }
  return RTNORM;
}
