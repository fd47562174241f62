// The walk over the attributes of an insert (not a public header).
#pragma once

#include "base/rb.h"
#include "host/db.h"

enum att_kind { ATT_BLOCK = 0, ATT_UNREADABLE, ATT_NOT_BLOCK, ATT_NO_ATTRIBS };

// What the entity is: a block with attributes, or why not.
att_kind att_classify(const ads_name ins);
// The text of a group of a data list, or NULL.
const zt_char* att_text(struct resbuf* data, int code);

// Calls f(attribute name, its data list) for every ATTRIB after the insert
// up to its SEQEND, while f returns true. Each list is released after f.
// true when the walk reached the SEQEND or f stopped it; false when the
// host could not give the next entity or its data before (out of memory):
// the attributes were not all seen.
template <typename F>
bool att_walk(const ads_name ins, F f) {
  ads_name e = {ins[0], ins[1]}, next;
  while (acdbEntNext(e, next) == RTNORM) {
    struct resbuf* data = acdbEntGet(next);
    if (!data) return false;
    const zt_char* type = att_text(data, 0);
    bool go = true;
    bool end = type && zt_strcmp(type, ZT_T("SEQEND")) == 0;
    if (!end && type && zt_strcmp(type, ZT_T("ATTRIB")) == 0) go = f(next, data);
    rb_release(data);
    if (end || !go) return true;
    e[0] = next[0], e[1] = next[1];
  }
  return false;
}
