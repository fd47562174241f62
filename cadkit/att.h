// Block attributes: the ATTRIB entities of an insert found by their tag
// (compared exactly, case included, over the whole text) by walking from the
// INSERT to its SEQEND; reading and writing their values and groups, copying
// values between inserts, and the TAG of a component read from one, two or
// three attributes named by the tag-attribute settings.
//
// An entity is not a block when its group 0 is not "INSERT", and has no
// attributes when its group 66 is missing or not 1. Results are RTNORM or
// RTERROR. Reading never changes the drawing; writing changes one attribute
// at a time (earlier ones stay changed when a later one fails).
#pragma once

#include <cstddef>

#include "host/ads.h"

struct cmp_p;
struct list_cell;

// The longest attribute value the writers store.
#define ATT_VALUE_MAX 254

// RTNORM when the entity's data hold a group 66 (whatever its value).
int ins_has_attribs(const ads_name ent);
// The value of the first attribute with the tag into value (capacity cap; a
// value that does not fit is an error, value untouched). With msg set, a
// non-block prints "\n**ERROR: this element is not a block" and a block
// without attributes "\n**ERROR: this block hasn't any attributes".
int att_get(const ads_name ins, const zt_char* tag, zt_char* value, size_t cap, int msg);
// The group of the first attribute with the tag that has it, into out (its
// type the code's result type; a text is a copy out owns); for group 10 the
// insertion point in WCS rounded to hundredths. The non-block and
// no-attribute texts are always printed.
int att_get_grp(const ads_name ins, const zt_char* tag, int code, struct resbuf* out);
// A copy of value becomes the value of the first attribute with the tag;
// the insert is redrawn when regen is set.
int att_set(const ads_name ins, const zt_char* tag, const zt_char* value, int regen);
// Sets the attributes whose tags are listed (tags, values and, for mode 3,
// olds are parallel RTSTR lists): mode 1 writes the value, 2 appends it, 3
// replaces the first occurrence of the old text (an entry whose old text
// does not occur is passed over, so a tag may be listed with several old
// texts). A non-block or an insert without attributes is left: RTNORM. A
// new value over ATT_VALUE_MAX characters is refused (RTERROR, the attribute
// unchanged).
int att_set_list(const ads_name ins, const struct resbuf* tags, const struct resbuf* values,
                 const struct resbuf* olds, int mode, int regen);
// Sets groups of attributes: each item's car holds an RTSTR cell with the
// tag and one value cell whose type is the group code to set (replaced or
// added). A group 10 value is a WCS point, written to both 10 and 11 in the
// insert's object coordinates. A failed conversion prints
// "\n**ERROR: ads_trans failed" and ends the call with the attribute
// unchanged. The cancel key stops the walk with RTERROR.
int att_set_grps(const ads_name ins, const list_cell* items, int regen);
// Copies the value of every attribute of the source to the attribute of the
// same tag of the target (att_set_list, mode 1, redrawn). A source that is
// no block prints not_block; one without attributes prints no_attribs when
// msg is set.
int att_copy_ins(const ads_name target, const ads_name source, const zt_char* not_block,
                 const zt_char* no_attribs, int msg);
// Reads the TAG from the attributes named by the three-, two- or one-part
// tag settings (the first set found complete) into the record's parts and
// part count, and the joined text (separator between parts) cut or padded
// to 25 characters. RTERROR when not even the one-part attribute exists, or
// with refuse_empty set when every part is blank.
int get_tag_attr(const ads_name ins, cmp_p* rec, int refuse_empty, int msg);
