// The host's drawing database: entities with handles and entity names,
// entity data as group-code lists, complex entities, symbol tables, block
// definitions, attached drawings, layouts and viewports, extended data per
// registered application.
//
// Entity data are the DXF group codes as the host's entity-get returns them:
// (-1 . name) (0 . type) (330 . owner) (5 . handle) then the entity's own
// groups (8 layer first), then, when asked for, (-3 (1001 . app) items ...).
// Angles in entity data are radians; points of entities with a normal
// (CIRCLE, ARC, TEXT, INSERT, ATTRIB, LWPOLYLINE, 2D POLYLINE ...) are in the
// entity's object coordinate system, the others in world coordinates.
#pragma once

#include <string>
#include <vector>

#include "host/ads.h"
#include "host/host_api.h"

// ---- Entity access --------------------------------------------------------
// The entity's data without extended data (a new list the caller releases),
// or NULL when the name is not a live entity.
ZT_HOST_API struct resbuf* acdbEntGet(const ads_name ent);
// The same with the extended data of the applications named in the list
// (RTSTR items; host wildcards apply, "*" gives every application).
ZT_HOST_API struct resbuf* acdbEntGetX(const ads_name ent, const struct resbuf* apps);
// Changes an entity from a data list that begins with its (-1 . name).
// Groups given replace the entity's groups of the same code; the extended
// data of each application named after -3 replace that application's data
// (an application given without items loses its data); other applications'
// data stay. Refused (RTERROR) for an unknown entity, a changed type, an
// unregistered application, malformed extended data (unbalanced braces, a
// code outside 1000-1071, a text over 255 bytes, over 16383 bytes in all)
// or a missing layer name; an injected refusal (host_db_fail_entmod).
ZT_HOST_API int acdbEntMod(const struct resbuf* ent);
// Makes an entity at the end of the current space from a data list. A
// complex entity is made entity by entity: INSERT with (66 . 1), its ATTRIBs
// and a SEQEND; POLYLINE, its VERTEXes and a SEQEND. A block definition:
// BLOCK (2 name, 70 flags, 10 base point), its entities, ENDBLK. RTNORM, or
// RTREJ for data the host cannot make (unknown type, missing required
// group, missing block, a sub-entity out of place).
ZT_HOST_API int acdbEntMake(const struct resbuf* ent);
// As acdbEntMake, and gives the name of the entity made.
ZT_HOST_API int acdbEntMakeX(const struct resbuf* ent, ads_name result);
// Erases an entity (with its attributes or vertices); on an erased entity of
// this session it brings it back.
ZT_HOST_API int acdbEntDel(const ads_name ent);
// The entity after the given one in its owner (the drawing or a block
// definition), sub-entities included; with NULL the drawing's first entity.
// From a BLOCK table record (acdbTblObjName) the definition's first entity.
// RTERROR at the end.
ZT_HOST_API int acdbEntNext(const ads_name ent, ads_name result);
// The drawing's last main entity.
ZT_HOST_API int acdbEntLast(ads_name result);
// Redraws an entity after a change (journaled "entupd <handle>").
ZT_HOST_API int acdbEntUpd(const ads_name ent);
// The entity of a handle (hexadecimal text); RTERROR when there is none.
ZT_HOST_API int acdbHandEnt(const zt_char* handle, ads_name result);
// Registers an application name for extended data; RTERROR when it is
// registered already or the name is not a valid symbol name.
ZT_HOST_API int acdbRegApp(const zt_char* app);

// ---- Symbol tables --------------------------------------------------------
// Table names: "LAYER", "LTYPE", "STYLE", "VIEW", "UCS", "APPID", "BLOCK",
// "VPORT", "DIMSTYLE" (any case). A record's list begins (0 . type) (2 . name)
// (70 . flags); a BLOCK record also has (10 . base) (-2 . first entity) and,
// for an attached drawing, (1 . path).
ZT_HOST_API struct resbuf* acdbTblSearch(const zt_char* tbl, const zt_char* sym, int setnext);
ZT_HOST_API struct resbuf* acdbTblNext(const zt_char* tbl, int rewind);
// The entity name of a table record (for acdbEntGet, acdbEntNext).
ZT_HOST_API int acdbTblObjName(const zt_char* tbl, const zt_char* sym, ads_name result);

// ---- Display --------------------------------------------------------------
// Redraw of one entity (mode 1 redraw, 2 undraw, 3 highlight, 4 unhighlight)
// or, with NULL, of the whole drawing; journaled "redraw <handle|all> <mode>".
ZT_HOST_API int acedRedraw(const ads_name ent, int mode);
// A temporary vector; journaled "grdraw x,y,z x,y,z colour highlight".
ZT_HOST_API int acedGrDraw(const ads_point from, const ads_point to, int color, int hl);
ZT_HOST_API int acedUpdateDisplay();
// The viewports of the current layout, the current one first: per viewport
// (RTSHORT number) (RTPOINT lower left) (RTPOINT upper right) in display
// fractions. Number 1 is the paper-space viewport of a layout.
ZT_HOST_API int acedVports(struct resbuf** vlist);

// ---- Database objects ------------------------------------------------------
// The geometric extents of an entity in world coordinates; RTERROR when the
// entity is unknown or has no extents.
ZT_HOST_API int host_ent_extents(const ads_name ent, ads_point min, ads_point max);
// The extents that come with a 3D solid's mass properties, and its volume
// where the solid's construction gives it exactly (boxes, cylinders, cones,
// elliptic cones, circles extruded or swept along an arc, two circles
// lofted); -1 for the others (booleans, revolutions, general profiles) until
// an exact evaluator stands behind the records. RTREJ when the entity is not
// a 3D solid, RTERROR when it is unknown.
ZT_HOST_API int host_solid_massprop(const ads_name ent, ads_point min, ads_point max, ads_real* volume);
// The exact solid evaluator's cache of shapes: emptied, and the shapes made
// and answered from it since (benchmarks measure cold and warm runs).
ZT_HOST_API void host_solid_cache_clear();
ZT_HOST_API void host_solid_cache_stats(long* made, long* hits);
// The names of the drawing's layouts in tab order ("Model" first), as a list
// of RTSTR items (released by the caller); NULL when there are none.
ZT_HOST_API struct resbuf* host_layout_names();

#if ZT_HOST_PLATFORM == 2
#define zcdbEntGet acdbEntGet
#define zcdbEntGetX acdbEntGetX
#define zcdbEntMod acdbEntMod
#define zcdbEntMake acdbEntMake
#define zcdbEntMakeX acdbEntMakeX
#define zcdbEntDel acdbEntDel
#define zcdbEntNext acdbEntNext
#define zcdbEntLast acdbEntLast
#define zcdbEntUpd acdbEntUpd
#define zcdbHandEnt acdbHandEnt
#define zcdbRegApp acdbRegApp
#define zcdbTblSearch acdbTblSearch
#define zcdbTblNext acdbTblNext
#define zcdbTblObjName acdbTblObjName
#define zcedRedraw acedRedraw
#define zcedGrDraw acedGrDraw
#define zcedUpdateDisplay acedUpdateDisplay
#define zcedVports acedVports
#endif

// ---- Controls for the host program and the tests ---------------------------
struct host_db;
struct host_doc;
// A new drawing database with the standard tables (layer "0", linetypes
// ByBlock/ByLayer/Continuous, style "Standard", application "ACAD", the
// layouts Model and Layout1).
ZT_HOST_API host_db* host_db_new();
ZT_HOST_API void host_db_free(host_db* db);
// The database of the current drawing: the current document's when
// documents are open, else the one set here (a default one is made on
// first use).
ZT_HOST_API host_db* host_db_current();
ZT_HOST_API void host_db_set_current(host_db* db);
ZT_HOST_API host_db* host_db_of_doc(host_doc* doc);
// Makes the nth acdbEntMod from now fail (1 = the next one); 0 switches off.
ZT_HOST_API void host_db_fail_entmod(long n);
// Makes the nth acdbEntLast from now fail (RTERROR, as in an empty drawing)
// however many entities the drawing holds; 0 switches off, as host_reset
// does.
ZT_HOST_API void host_db_fail_entlast(long n);
// A damaged entity chain, for tests: from now on acdbEntNext of the entity
// with the handle `from` gives the entity with the handle `to` (the entity
// itself, or an earlier one for a longer cycle) in the current drawing.
// RTERROR when either handle names no entity; "" for `from` switches the
// fault off (so does host_reset).
ZT_HOST_API int host_db_entnext_cycle(const std::string& from, const std::string& to);
// The handle (hexadecimal, upper case) of an entity name; "" when unknown.
ZT_HOST_API std::string host_db_handle(const ads_name ent);
// Live main entities of the drawing in order (model and paper space).
ZT_HOST_API std::vector<std::string> host_db_handles(host_db* db);
// Sets the model view of a drawing: the direction from the target towards
// the viewer (world, not zero), the target and the twist (degrees, the
// picture turned counter-clockwise). RTERROR for a zero direction.
ZT_HOST_API int host_db_set_view(host_db* db, const double dir[3], const double target[3], double twist_deg);
// The handles of the entities highlighted now (redraw mode 3 and not yet
// mode 4, nor regenerated since), in drawing order; NULL: the current
// drawing. A command that highlights must leave this empty when it ends.
ZT_HOST_API std::vector<std::string> host_db_highlighted(host_db* db = nullptr);
// The temporary vectors (acedGrDraw) drawn since the last redraw of the
// whole drawing or regeneration.
ZT_HOST_API long host_db_temp_vectors(host_db* db = nullptr);
// The same vectors in the order drawn: the two points as given (current
// UCS), the colour (-1: drawn in the inverse of what lies below) and the
// highlight flag (not 0: drawn highlighted).
struct host_temp_vector {
  double from[3], to[3];
  int color, highlight;
};
ZT_HOST_API std::vector<host_temp_vector> host_db_temp_vector_list(host_db* db = nullptr);
// A one-line description of an entity for test messages ("LINE 2A layer 0").
ZT_HOST_API std::string host_db_describe(const ads_name ent);
