// Picked-object resolution: what a pick in the drawing stands for. The
// host hands back the innermost entity hit (a primitive of a component's
// block, an entity of an attached drawing, an auxiliary entity that points
// to its owner); these functions turn it into the piping object, its layer
// and, for components and objects of the LUV module, their data in the
// connection-point record.
//
// Layers say what an object is: route lines "LR...", components "CLR..." or
// "XLR...", equipment and nozzles "EE..." or "XE...", the LUV module's 3D
// objects "S3_...", "T3_..." or "H3_...", isometric sheets "ISO...". Inside
// an attached drawing the same names carry the drawing's block name and a
// bar in front (P1|CLR12). An auxiliary entity on another layer names its
// owner by the handle of the item 1005 of its group H ("3R-EZ").
//
// Results are RTNORM or RTERROR; the boxes and lines shown on the way are
// named at each function. The caller's entity name may already be replaced
// when a later step fails.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/ads.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"

// Capacity of the layer-prefix buffers of nested_pick_resolve.
#define PICK_PREFIX_CAP 51

// The kind of a plainly picked entity by its layer: 1 component, 2
// equipment or nozzle, 3 isometric entity, 4 material-list tag (the layer
// of ISO_MTO_NO or ISO_MTONOE); otherwise the owner named by its H item,
// which replaces ent: 5 it carries a component code (LCC), 6 a group NAME,
// 7 a LUV object (CMP of "VORNEX-LUV"). Anything else: kind 0 and RTERROR;
// an H that no longer resolves shows ok_1 446/304. On success the picked
// entity's own layer goes to layer (cut to its capacity).
int ent_kind_by_layer(ads_name ent, zt_char* layer, size_t layer_cap, int32_t* kind);

// Resolves a nested pick (containers: the host's list, innermost first;
// the caller releases it) to the piping object: ent becomes it, cp gets
// its layer and attached-drawing fields and its component (LCC, D1 split)
// or LUV data, and a component fills picked (completed from the
// catalogue). cmp_prefix and eq_prefix (capacity PICK_PREFIX_CAP each) and
// prefix_len receive the component and equipment layer prefixes of where
// the object lies ("CLR", "EE", 3; or "P1|CLR", "P1|EE", 6). layer_test 0
// takes the component prefix as the object's layer. An attached drawing
// away from the origin is confirmed first (ok_can_hlp_1 448/976,
// "sn_xref_er"); a pick directly on an attached drawing's own entity fails
// with 448/206; an object without component or LUV data with
// ok_help_1 448/55 "err_nocmp".
int nested_pick_resolve(const struct resbuf* containers, ads_name ent, cmp_p* picked, cnpt_rec* cp,
                        zt_char* cmp_prefix, zt_char* eq_prefix, int* prefix_len, short layer_test);

// The layer kind of a nested pick: ent becomes the object picked (the
// outermost insert, or the one just inside an attached drawing), layer
// (capacity layer_cap) its layer, kind 1 line, 2 component, 3 equipment, 4
// LUV module, prefix_len the length of the matched group's first prefix
// ("LR", "CLR", "EE", "S3_", with the attached drawing's name and the bar
// when the pick lies in one). xr_name (capacity xr_cap) gets that drawing's
// block name (else empty), *nested 1 and ins its insertion point (WCS).
// A layer of no such group: RTERROR.
int nested_layer_names(const struct resbuf* containers, ads_name ent, zt_char* xr_name, size_t xr_cap,
                       short* nested, int* prefix_len, int* kind, zt_char* layer, size_t layer_cap, ads_point ins);

// The first 1000 text of the group carried by the insert of "<xr>|<block>"
// on the layer inside the attached drawing xr into out (capacity cap).
// No such insert: RTNORM with out as the caller left it.
int xref_find_xdata(const zt_char* xr, const zt_char* block, const zt_char* group, const zt_char* layer,
                    zt_char* out, size_t cap);

// The owner of an auxiliary entity (through its H item) into ent: a
// component (xr_n 1) or a LUV object (xr_n 2, its texts into cp). RTERROR
// without a message when there is no owner or it is neither; a LUV owner
// without ID or STD shows the "err_nocmp" box.
int pick_owner_data(ads_name ent, cnpt_rec* cp);
