// Extended entity data: the named groups of typed items that a piping
// object carries under its application name ("3R-EZ" for the system's own
// data, "VORNEX-LUV" for objects of the LUV module, read only).
//
// Layout of one application's data in an entity's data list:
//   (-3) (1001 . app) (1002 . "{") (1000 . GROUP) items ... (1002 . "}")
//   (1002 . "{") (1000 . NEXT) ... (1002 . "}") ...
// The group name is the first item after the opener; items are not nested.
// The n-th item of a code in a group counts only the items of that code,
// from the first after the group name up to the closer, starting at 1.
//
// xdata_spec, the description of data to write (a list_cell list the
// caller builds and frees): the first cell of type 1001 holds the
// application name; each following cell stands for one group, its car the
// group's item list: a 1000 cell with the group name, then one cell per item
// (its type the item's group code, its value of that code's result type).
//
// Results are RTNORM or RTERROR; nothing is printed. No operation changes
// the entity when it fails before the host's entity-modify call.
#pragma once

#include <cstddef>

#include "host/ads.h"

struct list_cell;
struct cmp_p;

// ---- Writers --------------------------------------------------------------------
// Replaces the application's whole data on the entity by the spec; the data
// of other applications stay.
int xdata_set(const ads_name ent, const list_cell* spec);
// In each group of the spec that the entity carries, every item whose code
// the spec gives takes the spec's value: the k-th item of a code takes the
// k-th spec item of that code, or the last one the spec gives (so a code
// given once sets every item of that code). Groups the entity lacks are
// passed over (xdata_put) or appended at the end of the application's data
// (xdata_put_add). An entity without the application's data: RTERROR.
int xdata_put(const ads_name ent, const list_cell* spec);
int xdata_put_add(const ads_name ent, const list_cell* spec);
// One text as the first string item of the application's group: through
// xdata_put, or with add not 0 through xdata_put_add (a group the entity
// lacks is appended). RTERROR also when out of memory.
int xdata_text_put(const ads_name ent, const zt_char* app, const zt_char* group, const zt_char* text, int add);
// Removes the named group, opener to closer, from the application's data.
int xdata_del_group(const ads_name ent, const zt_char* app, const zt_char* group);

// ---- On a data list the caller holds ---------------------------------------------
// The first item from the given one on with the code; the search ends (NULL)
// at any 1002 item unless 1002 itself is sought.
struct resbuf* rb_find_in_group(struct resbuf* item, int code);
// The first item after the group name of the first group of that name (in
// full), searched from the item (the 1001 item or any item before the
// group) up to the next application's data; NULL when there is none.
struct resbuf* xdata_find_group(struct resbuf* item, const zt_char* group);
// The first, or n-th, item of the code in the named group of the first
// application after -3; NULL when there is none.
struct resbuf* xdata_find_item(struct resbuf* data, const zt_char* group, int code);
struct resbuf* xdata_find_item_n(struct resbuf* data, const zt_char* group, int code, int n);
// The text of the first item of a text code of the group into out
// (capacity cap); RTERROR when there is none or it does not fit.
int xdata_list_get(struct resbuf* data, const zt_char* group, int code, zt_char* out, size_t cap);
// Removes the named group (opener to closer) from the list; RTNORM also
// when the list has no extended data, RTERROR when the group is not there.
int rb_del_xgroup(struct resbuf* data, const zt_char* group);
// Cuts the list before its -3 item and releases the extended data; RTNORM.
int rb_cut_xdata(struct resbuf* data);

// ---- Readers on an entity ---------------------------------------------------------
// Fetch the entity with the named application's data, find the group and
// the first (or n-th, n from 1) item of the code, release the list. A code
// of the wrong result type (RTSTR for the text readers, RT3DPOINT for the
// point readers) gives RTERROR before anything is fetched; a text that does
// not fit the caller's buffer is an error (out is then untouched).
int xdata_get(const ads_name ent, const zt_char* app, const zt_char* group, int code, zt_char* out, size_t cap);
int xdata_get_n(const ads_name ent, const zt_char* app, const zt_char* group, int code, zt_char* out, size_t cap,
                int n);
// The item as a value cell: its type the code, its value the item's.
int xdata_get_val(const ads_name ent, const zt_char* app, const zt_char* group, int code, list_cell* val);
int xdata_get_val_n(const ads_name ent, const zt_char* app, const zt_char* group, int code, list_cell* val, int n);
int xdata_get_pt(const ads_name ent, const zt_char* app, const zt_char* group, int code, ads_point out);
int xdata_get_pt_n(const ads_name ent, const zt_char* app, const zt_char* group, int code, ads_point out, int n);

// Reads the object's tag from its TAG group of the system's data (up to
// three pairs of 1000 items, an attribute name and its value) into the
// record: the parts named by the tag-attribute settings of a tag of that
// many pairs, the number of parts, and the tag text (part 1, then the
// separator and each further part; cut to 100 characters). Parts that no
// pair names keep what the record held. RTERROR when the group holds no
// pair.
int get_tag_xdata(const ads_name ent, cmp_p* rec);
