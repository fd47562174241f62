// Substring, trimming, padding, searching and replacing in zt_char texts.
#include <cstring>

#include "base/str.h"

#include "base/list.h"

namespace {
const size_t k_strsub_max = 2000;

void move_chars(zt_char* dst, const zt_char* src, size_t n) { std::memmove(dst, src, n * sizeof(zt_char)); }
}  // namespace

zt_char* strsub(zt_char* dst, size_t cap, const zt_char* src, int pos, int n) {
  if (!dst || !src) return nullptr;
  if (pos <= 0) return dst;
  size_t len = zt_strlen(src);
  size_t p = (size_t)pos;
  if (p > len) {
    if (cap < 1) return nullptr;
    dst[0] = 0;
    return dst;
  }
  size_t count = n <= 0 ? 0 : (size_t)n;
  if (count == 0 || p + count > len) count = len - p + 1;
  if (len > k_strsub_max) {
    acutPrintf(ZT_T("\n**INTERNAL ERROR: strsub() len > 2000"));
    return nullptr;
  }
  if (count + 1 > cap) {
    acutPrintf(ZT_T("\n**INTERNAL ERROR: strsub() len %d > capacity %d"), (int)count, (int)cap - 1);
    return nullptr;
  }
  // Through a work copy, so that the destination may be the source.
  zt_char work[k_strsub_max + 1];
  move_chars(work, src, len + 1);
  move_chars(dst, work + (p - 1), count);
  dst[count] = 0;
  return dst;
}

int rtrim(zt_char* s) {
  if (!s) return 0;
  size_t n = zt_strlen(s);
  while (n > 0 && s[n - 1] == ZT_T(' ')) n--;
  s[n] = 0;
  return 0;
}

void ltrim(zt_char* s) {
  if (!s) return;
  size_t i = 0;
  while (s[i] == ZT_T(' ')) i++;
  if (i) move_chars(s, s + i, zt_strlen(s + i) + 1);
}

zt_char* str_noblank(zt_char* s) {
  if (!s) return s;
  size_t w = 0;
  for (size_t r = 0; s[r]; r++)
    if (s[r] != ZT_T(' ')) s[w++] = s[r];
  s[w] = 0;
  return s;
}

zt_char* str_pad(zt_char* s, size_t cap, int w) {
  if (!s || w < 0 || (size_t)w + 1 > cap) return nullptr;
  size_t len = zt_strlen(s);
  for (size_t i = len; i < (size_t)w; i++) s[i] = ZT_T(' ');
  s[w] = 0;
  return s;
}

zt_char* str_pad2(zt_char* s, size_t cap, int w) { return str_pad(s, cap, w); }

zt_char* str_blanks(zt_char* buf, size_t cap, int n) {
  if (!buf || n < 0 || (size_t)n + 1 > cap) return nullptr;
  buf[0] = 0;
  return str_pad(buf, cap, n);
}

zt_char* str_blank0(zt_char* s) {
  if (!s) return s;
  for (zt_char* c = s; *c; c++)
    if (*c == ZT_T(' ')) *c = ZT_T('0');
  return s;
}

int str_pos(const zt_char* s, const zt_char* t) {
  if (!s || !t) return 0;
  size_t ls = zt_strlen(s), lt = zt_strlen(t);
  for (size_t i = 0; i < ls; i++) {
    if (ls - i < lt) return 0;
    if (zt_strncmp(s + i, t, lt) == 0) return (int)i + 1;
  }
  return 0;
}

int str_replace(zt_char* s, size_t cap, const zt_char* old_t, const zt_char* new_t) {
  if (!s || !old_t || !new_t) return 0;
  size_t lo = zt_strlen(old_t), ln = zt_strlen(new_t);
  if (lo == 0) return 0;
  // Going on after each inserted text replaces the occurrences of the text
  // as it was, left to right; count them first so that a result that would
  // not fit leaves the text as it was.
  size_t len = zt_strlen(s);
  size_t count = 0;
  for (size_t i = 0; i + lo <= len;) {
    if (zt_strncmp(s + i, old_t, lo) == 0) {
      count++;
      i += lo;
    } else {
      i++;
    }
  }
  if (count == 0) return 0;
  size_t result = len - count * lo + count * ln;
  if (result + 1 > cap) return RTERROR;
  size_t i = 0;
  while (i + lo <= len) {
    if (zt_strncmp(s + i, old_t, lo) == 0) {
      move_chars(s + i + ln, s + i + lo, len - i - lo + 1);
      move_chars(s + i, new_t, ln);
      len = len - lo + ln;
      i += ln;
    } else {
      i++;
    }
  }
  return (int)count;
}

void str_first_word(zt_char* s) {
  if (!s) return;
  for (zt_char* c = s; *c; c++)
    if (*c == ZT_T(' ')) {
      *c = 0;
      return;
    }
}

txt_node* str_split_blank(const zt_char* s, txt_node* old) {
  txt_free(old);
  enum { piece_cap = 251 };
  txt_node* out = nullptr;
  txt_node* last = nullptr;
  while (s && *s) {
    while (*s == ZT_T(' ')) s++;
    if (!*s) break;
    zt_char piece[piece_cap];
    size_t n = 0;
    for (; *s && *s != ZT_T(' '); s++)
      if (n + 1 < piece_cap) piece[n++] = *s;
    piece[n] = 0;
    txt_node* node = txt_append(piece, nullptr);
    if (!node) break;
    if (last)
      last->next = node;
    else
      out = node;
    last = node;
  }
  return out;
}
