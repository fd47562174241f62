// Helpers shared by the catalogue lookups.
#include "catalogue/cat_internal.h"

#include <cassert>

#include "base/str.h"
#include "host/zt_char.h"
#include "records/globals.h"

namespace {
int width_or(short w, int built_in) { return w > 0 ? w : built_in; }
}  // namespace

int cat_w_cod_key() { return width_or(gen_def.w.cod_key, 3); }
int cat_w_diam() { return width_or(gen_def.w.d1a, 6); }
int cat_w_end() { return width_or(gen_def.w.e1, 4); }

const zt_char* cat_file(const dbft* t) { return t ? t->name : ZT_T(""); }

void cat_code(zt_char* out, size_t cap, const zt_char* code, int width) {
  assert(code && *code && "an empty code is looked up");
  if (!cap) return;
  if ((size_t)width >= cap) width = (int)cap - 1;
  int i = 0;
  for (; code && i < width && code[i]; i++) out[i] = code[i];
  for (; i < width; i++) out[i] = ZT_T(' ');
  out[i] = 0;
}

int cat_find(dbft* t, const zt_char* field, const zt_char* code) {
  if (!t || !t->ok || !t->head) return RTERROR;
  return dbf_locate(field, code, t, nullptr);
}

int cat_field(dbft* t, const zt_char* field, zt_char* out, size_t cap) {
  if (cap) out[0] = 0;
  return dbft_field(field, t, out, cap);
}

long cat_int(const zt_char* s) { return s ? zt_strtol(s, nullptr, 10) : 0; }

double cat_real(const zt_char* s) { return s ? zt_strtod(s, nullptr) : 0; }

bool cat_blank(const zt_char* s) {
  if (!s) return true;
  for (; *s; s++)
    if (*s != ZT_T(' ')) return false;
  return true;
}
