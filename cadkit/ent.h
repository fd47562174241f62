// Entities of the drawing: readers and writers of single properties through
// the entity's data list, the walk over the entities that follow one, and
// small selection-set helpers.
//
// Results are RTNORM or RTERROR. A reader gives its text into the caller's
// buffer of capacity cap (characters, terminator included); a missing
// entity or group, or a value that does not fit, gives RTERROR with the
// buffer untouched. Writers read the entity's list, replace (or add) the
// group and hand the list back to the host; a missing entity or group or a
// refused change gives RTERROR.
#pragma once

#include <cstddef>

#include "host/ads.h"

// Copies src into out when it fits into cap; otherwise RTERROR and out is
// untouched.
int text_copy_fit(zt_char* out, size_t cap, const zt_char* src);

// ---- Properties --------------------------------------------------------------
int ent_layer(const ads_name ent, zt_char* out, size_t cap);   // group 8
int ent_handle(const ads_name ent, zt_char* out, size_t cap);  // group 5
int ent_rot_angle(const ads_name ent, double* out);            // group 50, radians
int ent_xscale(const ads_name ent, double* out);               // group 41
// The block name (group 2) of an "INSERT"; another type gives RTERROR with
// the output untouched (ins_blk_name) or emptied (ins_blk_name_clr).
int ins_blk_name(const ads_name ent, zt_char* out, size_t cap);
int ins_blk_name_clr(const ads_name ent, zt_char* out, size_t cap);

int ent_set_layer(const ads_name ent, const zt_char* layer);
// Sets group 62, adding it when the entity has none.
int ent_set_color(const ads_name ent, int color);
// Gives the entity a linetype. With load not 0 a linetype missing from the
// drawing is first loaded from the file ("_-LINETYPE" "_L" ltype file
// Enter). An entity with a group 6 gets it replaced; one without gets
// "_CHPROP" ent Enter "_LT" ltype Enter.
int ent_set_ltype(const ads_name ent, const zt_char* ltype, int load, const zt_char* file);
// ent_set_layer on every entity of the set, stopping at the first failure
// (the entities before it stay changed).
int ss_set_layer(const ads_name ss, const zt_char* layer);
// Layer and colour of every entity of the set, the same way.
int ss_set_layer_color(const ads_name ss, const zt_char* layer, int color);

// ---- Walking and sets ----------------------------------------------------------
// The last entity record of the drawing: the host's last main entity
// followed through its attributes, vertices and end-of-sequence marker.
int ent_last(ads_name out);
// The next main entity after *ent (ATTRIB, VERTEX and SEQEND records are
// passed over); *ent is advanced to it and out gets it. RTERROR at the end
// of the drawing or when a record cannot be read.
int ent_next_main(ads_name ent, ads_name out);
// The first entity of a block definition (group -2 of its table record).
// RTERROR when the block is not in the table or has no entities.
int block_first_ent(const zt_char* block, ads_name out);
// Adds every main entity after the entity to the set; RTNORM when at least
// one was added. A set that does not exist yet is made.
int ss_add_after(const ads_name ent, ads_name ss);
// Adds the entity to the set; a set that does not exist yet is made holding
// it. RTERROR when the host refuses the add.
int ss_add_ent(const ads_name ent, ads_name ss);
// Adds the host's last main entity to the set; a set that does not exist
// yet (the host gives no length for it) is made holding that entity.
int ss_add_last(ads_name ss);
// Adds every entity of the source set to the target set; RTERROR at the
// first refused add.
int ss_append(ads_name target, const ads_name source);
// Redraws each entity of the set (1 redraw, 2 undraw, 3 highlight,
// 4 unhighlight); always RTNORM.
int ss_redraw(const ads_name ss, int mode);
// Redraws the whole drawing; the host's result.
int redraw_all();
// Erases every entity whose layer matches the name (host wildcards apply).
void del_layer_ents(const zt_char* layer);
// Erases every insert of the block on the layer.
void del_ins_blk(const zt_char* block, const zt_char* layer);
// Erases the entity when it is still in the drawing (an entity the host has
// erased already is left so: erasing it again would bring it back).
void ent_del_live(const ads_name ent);

// ---- Previews -------------------------------------------------------------------
// Temporary highlighted vectors in a colour; nothing is added to the drawing.
// A cross through the point, each arm VIEWSIZE x size / 100 to both sides
// (nothing when VIEWSIZE cannot be read).
void grdraw_cross(const ads_point pt, int color, double size_pct);
// The rectangle of that width and height around the centre's X and Y, at Z 0.
void grdraw_rect(const ads_point centre, int color, double width, double height);
// The 12 edges of the box base + (x0|x1, y0|y1, z0|z1): the rectangle at z0,
// the one at z1, then the four edges between them.
void grdraw_box3d(const ads_point base, int color, double x0, double x1, double y0, double y1, double z1,
                  double z0);
