// Text surgery on zt_char texts in fixed-capacity buffers.
//
// Positions are 1-based. A blank is the space character only. Every routine
// that writes into a caller's buffer takes that buffer's capacity (in
// characters, terminator included) right after it, and refuses a result that
// would not fit instead of writing past it.
#pragma once

#include <cstddef>

#include "host/ads.h"

struct list_cell;
struct txt_node;

// The substring of src from the 1-based position pos, of length n (0, or a
// length that runs past the end: to the end of src), into dst of capacity
// cap. pos 0 (or less) writes nothing and returns dst; pos past the end
// makes dst empty. dst may be src. A source over 2000 characters is refused
// ("\n**INTERNAL ERROR: strsub() len > 2000"), and so is a substring that
// does not fit into cap; both write nothing and return NULL.
zt_char* strsub(zt_char* dst, size_t cap, const zt_char* src, int pos, int n);
// Removes trailing blanks; returns 0.
int rtrim(zt_char* s);
// Removes leading blanks, moving the rest to the front.
void ltrim(zt_char* s);
// Removes every blank; returns s.
zt_char* str_noblank(zt_char* s);
// Cuts s to width w or pads it with blanks up to w (w 0: empty text); s has
// capacity cap. Returns s, or NULL when w does not fit (s unchanged).
zt_char* str_pad(zt_char* s, size_t cap, int w);
zt_char* str_pad2(zt_char* s, size_t cap, int w);
// Makes buf a text of n blanks (capacity cap); NULL when n does not fit.
zt_char* str_blanks(zt_char* buf, size_t cap, int n);
// Replaces every blank by the digit 0; returns s.
zt_char* str_blank0(zt_char* s);
// A copy on the host heap, owned by the caller (release with acad_free);
// NULL, after the "Out of memory" report, when memory is exhausted.
zt_char* str_dup(const zt_char* s);
// The 1-based position of the first occurrence of t in s; 0 when absent or
// when an argument is NULL. An empty t matches at 1 of a non-empty s.
int str_pos(const zt_char* s, const zt_char* t);
// Replaces the occurrences of old_t by new_t in s (capacity cap), going on
// after each inserted text, so that a new text holding the old one ends.
// Returns the number of replacements; 0 for a NULL argument or an empty
// old text; RTERROR when the result would not fit (s is then unchanged).
int str_replace(zt_char* s, size_t cap, const zt_char* old_t, const zt_char* new_t);
// Cuts s at its first blank.
void str_first_word(zt_char* s);
// Integer / decimal-number tests; both cut s at its first blank first.
int str_is_int(zt_char* s);
int str_is_real(zt_char* s);
// Splits "number-rest": r gets the value of the leading number before the
// hyphen and s keeps the rest; without a hyphen r gets the value of the
// whole text and s becomes empty. 0 for an empty text, else 1.
int str_split_num(zt_char* s, double* r);
// The blank-separated pieces of the text as a new list of text nodes: empty
// pieces are skipped, a piece holds at most 250 characters (the rest of a
// longer one is dropped). The old list is released first (NULL: none). When
// memory runs out the pieces made so far are returned.
txt_node* str_split_blank(const zt_char* s, txt_node* old);
// The largest / smallest of n reals given after n; 0 when n is 0.
double max_real(int n, ...);
double min_real(int n, ...);
// The ordering of two cells (-1, 0, 1) used by the list sort; cells of
// different mapped types give 1.
int list_val_cmp(const list_cell* a, const list_cell* b);
// Sets the value of the first resbuf of the code in the list, or appends a
// copy of value when there is none; returns the head.
struct resbuf* rb_put(int code, const struct resbuf* value, struct resbuf* list);
