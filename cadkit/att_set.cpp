// Writing attribute values and groups, and copying values between inserts.
#include <cstring>
#include <vector>

#include "base/list.h"
#include "base/rb_value.h"
#include "base/str.h"
#include "cadkit/att.h"
#include "cadkit/att_internal.h"
#include "host/geom.h"
#include "host/input.h"

namespace {
// The whole tag must match exactly; a list without a tag, or a null tag, matches nothing.
bool tag_is(struct resbuf* data, const zt_char* tag) {
  const zt_char* t = att_text(data, 2);
  return t && tag && zt_strcmp(t, tag) == 0;
}

// Gives the attribute's list the value as group 1 (replaced or added).
bool put_value(struct resbuf*& data, const zt_char* value) {
  // The item borrows the caller's text only for the call. rb_put returns a list and no result
  // code, so the value is read back and compared to learn whether it went in.
  struct resbuf v;
  v.rbnext = nullptr;
  v.restype = 1;
  v.resval.rstring = const_cast<zt_char*>(value);
  data = rb_put(1, &v, data);
  const zt_char* now = att_text(data, 1);
  return now && zt_strcmp(now, value) == 0;
}

int list_len_rb(const struct resbuf* r) {
  int n = 0;
  for (; r; r = r->rbnext) n++;
  return n;
}

// Accepts only items typed RTSTR; an item carrying a DXF group code such as 1 or 2 gives NULL.
const zt_char* rb_str(const struct resbuf* r) { return r && r->restype == RTSTR ? r->resval.rstring : nullptr; }

// The value mode 2 or 3 makes from the attribute's value, or false when the
// entry does not apply (mode 3, old text absent). A result over the limit
// sets *too_long.
bool new_value(int mode, const zt_char* cur, const zt_char* val, const zt_char* old, zt_char* out, bool* too_long) {
  // The buffer of the caller must hold ATT_VALUE_MAX characters and the terminator.
  const size_t cap = ATT_VALUE_MAX + 1;
  *too_long = false;
  if (mode == 1) {
    *too_long = zt_strcpy_s(out, cap, val) != 0;
    return true;
  }
  if (mode == 2) {
    *too_long = zt_strcpy_s(out, cap, cur) != 0 || zt_strcat_s(out, cap, val) != 0;
    return true;
  }
  // An empty old text counts as not found, so it changes nothing instead of matching at the start.
  const zt_char* at = old && old[0] ? zt_strstr(cur, old) : nullptr;
  if (!at) return false;
  size_t before = (size_t)(at - cur), ol = zt_strlen(old), vl = zt_strlen(val), cl = zt_strlen(cur);
  // The length is checked before the copies, which have no bounds of their own. For "P-101" with
  // old "10" and new "250" it is 5 - 2 + 3 = 6. The subtraction cannot go below zero because old
  // was found inside cur.
  if (cl - ol + vl > ATT_VALUE_MAX) {
    *too_long = true;
    return true;
  }
  // Head, new text, then tail with its terminator. In the example, 2 characters "P-", then "250",
  // then 5 - 2 - 2 + 1 = 2 characters, the "1" and the terminator, giving "P-2501".
  std::memcpy(out, cur, before * sizeof(zt_char));
  std::memcpy(out + before, val, vl * sizeof(zt_char));
  std::memcpy(out + before + vl, at + ol, (cl - before - ol + 1) * sizeof(zt_char));
  return true;
}
}  // namespace

// Writes the first attribute with the tag and stops there. rc starts as RTERROR, so an insert that
// lacks the tag is reported as an error, unlike in att_set_list.
int att_set(const ads_name ins, const zt_char* tag, const zt_char* value, int regen) {
  att_kind k = att_classify(ins);
  if (k == ATT_UNREADABLE) {
    acutPrintf(ZT_T("\n**ERROR: The first paramater ins't an entity name"));
    return RTERROR;
  }
  if (k != ATT_BLOCK || !value || !tag) return RTERROR;
  int rc = RTERROR;
  att_walk(ins, [&](const ads_name, struct resbuf* data) {
    if (!tag_is(data, tag)) return true;
    // The walk owns data and releases it after the callback, so the change is made on a copy that
    // is released here.
    struct resbuf* mod = rb_copy(data);
    if (mod && put_value(mod, value) && acdbEntMod(mod) == RTNORM) {
      rc = RTNORM;
    } else {
      acutPrintf(ZT_T("\n**INTERNAL ERROR: ads_entmod failed"));
    }
    rb_release(mod);
    return false;
  });
  if (rc == RTNORM && regen) acdbEntUpd(ins);
  return rc;
}

// Goes through the attributes and looks each one up in tags; values and olds run parallel to it.
// Tags the insert does not carry are no error. Writing happens attribute by attribute, so a
// failure ends the walk but leaves the earlier ones written.
int att_set_list(const ads_name ins, const struct resbuf* tags, const struct resbuf* values, const struct resbuf* olds,
                 int mode, int regen) {
  att_kind k = att_classify(ins);
  if (k == ATT_UNREADABLE) {
    acutPrintf(ZT_T("\n**ERROR: The first paramater ins't an entity name"));
    return RTERROR;
  }
  if (k != ATT_BLOCK) return RTNORM;  // a selection may hold any entity
  if (mode < 1 || mode > 3 || !tags || !values || (mode == 3 && !olds)) return RTERROR;
  int ntags = list_len_rb(tags);
  // Longer lists are accepted, shorter ones not: the loop below steps v and o along with t and
  // reads them without a further check for the end.
  if (list_len_rb(values) < ntags || (mode == 3 && list_len_rb(olds) < ntags)) return RTERROR;
  int rc = RTNORM;
  bool listed = false;
  att_walk(ins, [&](const ads_name, struct resbuf* data) {
    const zt_char* atag = att_text(data, 2);
    const zt_char* cur = att_text(data, 1);
    if (!atag || !cur) {
      rc = RTERROR;
      return false;
    }
    const struct resbuf* v = values;
    const struct resbuf* o = olds;
    for (const struct resbuf* t = tags; t; t = t->rbnext, v = v->rbnext, o = o ? o->rbnext : nullptr) {
      const zt_char* tt = rb_str(t);
      const zt_char* vv = rb_str(v);
      if (!tt || !vv || (mode == 3 && !rb_str(o))) {
        rc = RTERROR;
        return false;
      }
      if (zt_strcmp(tt, atag) != 0) continue;
      // Set by a matching tag, even if mode 3 then finds nothing to replace; it only decides
      // whether the insert is redrawn at the end.
      listed = true;
      zt_char out[ATT_VALUE_MAX + 1];
      bool too_long = false;
      // In mode 3 an entry whose old text is absent does not use up the attribute: a later entry
      // with the same tag may still apply.
      if (!new_value(mode, cur, vv, mode == 3 ? rb_str(o) : nullptr, out, &too_long)) continue;
      if (too_long) {
        rc = RTERROR;
        return false;
      }
      struct resbuf* mod = rb_copy(data);
      bool ok = mod && put_value(mod, out) && acdbEntMod(mod) == RTNORM;
      rb_release(mod);
      if (!ok) {
        rc = RTERROR;
        return false;
      }
      // The first entry that was written wins; further entries with the same tag are ignored for
      // this attribute.
      break;
    }
    return true;
  });
  if (rc == RTNORM && regen && listed) acdbEntUpd(ins);
  return rc;
}

// Each item is a list whose first cell is the tag text and whose second is the new group, its
// restype being the group code. All items for one tag go into the same copy in order, so a later
// one overrides an earlier one on the same group.
int att_set_grps(const ads_name ins, const list_cell* items, int regen) {
  att_kind k = att_classify(ins);
  if (k == ATT_UNREADABLE) {
    acutPrintf(ZT_T("\n**ERROR: The first parameter ins't an entity name"));
    return RTERROR;
  }
  if (k == ATT_NOT_BLOCK) {
    acutPrintf(ZT_T("\n**ERROR: the element isn't a block"));
    return RTERROR;
  }
  if (k == ATT_NO_ATTRIBS) {
    acutPrintf(ZT_T("\n**ERROR: The element ins't a block with attributes"));
    return RTERROR;
  }
  // Every changed attribute's list is made first and written only when all
  // are whole; a write that fails puts back the ones written before it, so
  // that the insert keeps all its old values or gets all the new ones.
  struct pending {
    struct resbuf* mod;
    struct resbuf* orig;
  };
  std::vector<pending> todo;
  int rc = RTNORM;
  const bool seen = att_walk(ins, [&](const ads_name, struct resbuf* data) {
    // Nothing is written during the walk, so a user break here leaves the insert as it was.
    if (acedUsrBrk()) {
      rc = RTERROR;
      return false;
    }
    struct resbuf* mod = rb_copy(data);
    if (!mod) {
      rc = RTERROR;
      return false;
    }
    bool changed = false;
    for (const list_cell* it = items; it && rc == RTNORM; it = it->cdr) {
      const list_cell* tag = it->car;
      const list_cell* val = tag ? tag->cdr : nullptr;
      // The form is checked before the tag is compared, so a malformed item fails the call even
      // when its tag is not on this insert.
      if (!tag || !val || tag->restype != RTSTR || !tag->resval.rstring) {
        acutPrintf(ZT_T("\n**ERROR: bad parameter format"));
        rc = RTERROR;
        break;
      }
      // Compared with the changed copy, not with data: an item that replaces group 2 decides which
      // of the following items still match.
      if (!tag_is(mod, tag->resval.rstring)) continue;
      struct resbuf v;
      std::memset(&v, 0, sizeof v);
      v.restype = RTNONE;
      if (rb_set_list(&v, val) != RTNORM) {
        rc = RTERROR;
        break;
      }
      if (val->restype == 10) {
        // A world point, written to the insertion and the alignment point in
        // the insert's object coordinates.
        struct resbuf from, to;
        from.rbnext = to.rbnext = nullptr;
        from.restype = RTSHORT;
        // For acedTrans a short 0 means the world system, and an entity name means that entity's
        // own system.
        from.resval.rint = 0;
        to.restype = RTENAME;
        to.resval.rlname[0] = ins[0];
        to.resval.rlname[1] = ins[1];
        ads_point e;
        if (acedTrans(val->resval.rpoint, &from, &to, 0, e) != RTNORM) {
          acutPrintf(ZT_T("\n**ERROR: ads_trans failed"));
          rc = RTERROR;
          break;
        }
        v.restype = 10;
        v.resval.rpoint[0] = e[0], v.resval.rpoint[1] = e[1], v.resval.rpoint[2] = e[2];
        mod = rb_put(10, &v, mod);
        v.restype = 11;
        mod = rb_put(11, &v, mod);
      } else {
        mod = rb_put(val->restype, &v, mod);
        // The list keeps its old item when the new one could not be made.
        if (rb_kind(v.restype) == RTSTR) {
          const zt_char* now = att_text(mod, val->restype);
          if (!now || !v.resval.rstring || zt_strcmp(now, v.resval.rstring) != 0) rc = RTERROR;
          // The text rb_set_list left in v is freed here, after the comparison that still needs
          // it.
          acad_free(v.resval.rstring);
        }
      }
      changed = true;
    }
    if (rc == RTNORM && changed) {
      struct resbuf* orig = rb_copy(data);
      if (!orig) rc = RTERROR;
      else {
        todo.push_back({mod, orig});
        mod = nullptr;
      }
    }
    rb_release(mod);
    return rc == RTNORM;
  });
  // Attributes the walk could not reach would keep their old values.
  if (!seen) rc = RTERROR;
  // Counts the lists written, and on a failure is the index of the one that failed. If the second
  // of three fails, done is 1 and only entry 0 is put back.
  size_t done = 0;
  if (rc == RTNORM) {
    for (; done < todo.size(); done++)
      if (acdbEntMod(todo[done].mod) != RTNORM) {
        rc = RTERROR;
        break;
      }
    if (rc != RTNORM)
      for (size_t i = 0; i < done; i++) acdbEntMod(todo[i].orig);
    else if (regen == 1 && !todo.empty())
      acdbEntUpd(ins);
  }
  for (const pending& p : todo) {
    rb_release(p.mod);
    rb_release(p.orig);
  }
  return rc;
}

// Gathers the tags and values of source and writes them through att_set_list. The msg flag
// silences only the text for a block without attributes; not_block is printed whenever it is
// given.
int att_copy_ins(const ads_name target, const ads_name source, const zt_char* not_block, const zt_char* no_attribs,
                 int msg) {
  att_kind k = att_classify(source);
  if (k == ATT_NOT_BLOCK || k == ATT_UNREADABLE) {
    if (not_block) acutPrintf(ZT_T("%s"), not_block);
    return RTERROR;
  }
  if (k == ATT_NO_ATTRIBS) {
    if (msg && no_attribs) acutPrintf(ZT_T("%s"), no_attribs);
    return RTERROR;
  }
  struct resbuf* tags = nullptr;
  struct resbuf* values = nullptr;
  int rc = RTNORM;
  att_walk(source, [&](const ads_name, struct resbuf* data) {
    struct resbuf* t = rb_find(2, data);
    struct resbuf* v = rb_find(1, data);
    // An attribute without a tag or a value is left out, and the walk goes on.
    if (!t || !v) return true;
    struct resbuf tv, vv;
    tv.rbnext = vv.rbnext = nullptr;
    // The found items carry group codes 2 and 1, which rb_str would turn down in att_set_list, so
    // the texts are rewrapped as RTSTR.
    tv.restype = vv.restype = RTSTR;
    tv.resval.rstring = t->resval.rstring;
    vv.resval.rstring = v->resval.rstring;
    // A failed append shows only in the length, so both lists must have grown by exactly one;
    // otherwise tags and values would no longer line up.
    int before = list_len_rb(tags);
    tags = rb_append_copy(&tv, tags);
    values = rb_append_copy(&vv, values);
    if (list_len_rb(tags) != before + 1 || list_len_rb(values) != before + 1) rc = RTERROR;
    return rc == RTNORM;
  });
  // When nothing was gathered the target is not touched and the result is RTNORM.
  if (rc == RTNORM && tags) rc = att_set_list(target, tags, values, nullptr, 1, 1);
  rb_release(tags);
  rb_release(values);
  return rc;
}
