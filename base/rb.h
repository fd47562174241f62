// Result-buffer lists of the host: building, searching, copying and
// releasing them, and moving values between result buffers and list cells.
//
// Every result buffer and every text in one comes from the host allocator,
// so that lists built here and lists returned by the host are released the
// same way, with rb_release (the host's acutRelRb). The value of a buffer is
// read by its type's mapping (dxf_restype); where the host holds a group's
// value in another form than that mapping (a text for groups the mapping
// gives no value, the binary chunk of group 1004), the copy follows the
// host's form so that the host's release stays right.
#pragma once

#include <cstdint>

#include "base/dxf_type.h"
#include "host/ads.h"

struct list_cell;

// A new result buffer: no successor, type RTNONE. NULL when out of memory.
struct resbuf* rb_new();
// Builds a list from (type, value) pairs ended by 0, read as build_list does
// (base/list.h); RTDXF0 takes a text and becomes group 0. A type of another
// mapped kind ends the list. When memory runs out, or a point or name
// pointer is NULL, the part built is released and NULL returned.
struct resbuf* build_rb_list(int type, ...);
// The first buffer whose type equals code (as 16-bit values), else NULL.
struct resbuf* rb_find(int code, struct resbuf* list);
// Appends a copy of rb (rb_set; no successor); returns the head. On a NULL
// rb or when out of memory the list is returned unchanged.
struct resbuf* rb_append_copy(const struct resbuf* rb, struct resbuf* list);
// Links tail behind the last buffer of head; returns head. When one of them
// is NULL nothing is linked and the other is returned.
struct resbuf* rb_concat(struct resbuf* tail, struct resbuf* head);
// A copy of the whole list; NULL for NULL or when out of memory (nothing of
// the copy is left then).
struct resbuf* rb_copy(const struct resbuf* list);
// Removes and releases the first buffer of the code; returns the head.
struct resbuf* rb_del(int code, struct resbuf* list);
// Releases the list (acutRelRb) when it is not NULL; returns NULL.
struct resbuf* rb_release(struct resbuf* list);
struct resbuf* rb_release2(struct resbuf* list);
// Copies type and value (texts duplicated; points and names whole) from
// source into target after releasing the target's own text; the successor
// is untouched. RTNORM, or RTERROR for a NULL argument or a failed copy.
int rb_set(struct resbuf* target, const struct resbuf* source);
// The same from a result buffer into a list cell (type and value; car, cdr
// and fl stay), and from a list cell into a result buffer.
int list_set_rb(list_cell* cell, const struct resbuf* rb);
int rb_set_list(struct resbuf* rb, const list_cell* cell);
// RTNORM with x, y, z of an RT3DPOINT-mapped buffer; RTERROR otherwise (a
// 2D point too) or for NULL; the output is then untouched.
int rb_get_pt(ads_real* pt, const struct resbuf* rb);
// RTNORM with the entity name of an RTENAME-mapped buffer, else RTERROR.
int rb_get_ename(intptr_t* name, const struct resbuf* rb);
// Make the buffer an RT3DPOINT / RTENAME with the value (an old text is
// released). Callers that need a group code set the type afterwards.
int rb_set_pt(struct resbuf* rb, const ads_real* pt);
int rb_set_ename(struct resbuf* rb, const intptr_t* name);
