// The symbolic engine of plan extraction (zt_cmd PL_EXT_OLD): every entity of
// the attached 3D drawings that lies on a layer family a view asks for is
// drawn into the view as 2D geometry: the outlines of its primitive blocks,
// a symbol from a VIEW section of its script, or a plain copy of the 3D
// entity. What is drawn goes onto the view's output layers and carries link
// data ("H" to a void insert that holds the source's data).
//
// Drawing happens in model space of the plan drawing at the component's 3D
// place, in the named UCSs "PL_PROJ" (the view insert's object system) and
// "PL_UCS_EN" (the component's own system). Normals and angles are compared
// on absolute values within 0.01, view directions within TO_VIEW.
//
// Results are RTNORM or RTERROR unless stated.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "host/zt_char.h"
#include "plans/prof.h"
#include "plans/view.h"

struct cmp_p;
struct dbft;
struct list_cell;
struct pdl_ctx;

#define SYM_NAME_CAP 201    // block names
#define SYM_LAYER_CAP 251   // layer names and prefixes
#define SYM_END_CAP 21      // an end code or its symbol
#define SYM_PRIM_CAP 51     // a primitive block's base name
#define SYM_LETTER_CAP 3    // "A", "X", "Y", "Z", "NX"

// The primitives of one component. Each entry is a sub-list of cells:
//   cyl, flg, soc, cone: point, length, radius, angle (degrees), normal
//   line: start, end, normal
//   box: point, X, Y, Z sizes, angle, normal
//   trcn: point, a, b, c, d, angle, normal
//   hesph: point, X scale, Y scale, angle, block name, normal, entity
//   att: tag, value
struct prim_rec {
  short has_cyl, has_flg, has_soc, has_line, has_cone, has_box, has_trcn, has_hesph, att_found;
  list_cell *cyl_list, *flg_list, *soc_list, *line_list, *cone_list, *box_list, *trcn_list, *hesph_list, *att_list;
  short xref_flag;
  zt_char xref_name[SYM_NAME_CAP];
  int xref_len;
};

// ---- Helpers shared by the drawers ---------------------------------------------------
// While |a| >= 359.99999, 360 is taken off a positive angle and added to a
// negative one.
void angle_norm360(double* a);
// The axis code of a direction against the three units: 3 "Z", 1 "X", 2 "Y"
// (either sense, within TO_VIEW), else 0 "A"; with nx not 0 and |dir.x| below
// TO_VIEW the letter is "NX" (the code stays). letter: SYM_LETTER_CAP.
void view_axis_class(const ads_point xu, const ads_point yu, const ads_point zu, const ads_point dir, int* code,
                     int nx, zt_char* letter);
// The UCS of an entity: world, origin at pt, Z along the normal, turned by
// rot_deg about Z (|rot| >= 1e-4), half round about Y when mirrored and flip.
int ucs_entity(const ads_point pt, const ads_point normal, double rot_deg, int mirrored, int flip);
// A UCS through the origin of the current UCS and the point at distance 1 in
// the direction of the angle, expressed through "PL_PROJ".
int ucs_proj_rot(double angle_deg);
// A UCS from p1 (origin) towards p2 (X axis), both WCS, through "PL_PROJ";
// with test: *same_side 1 when the plane angles p1->p2 and p1->p3 differ by
// less than pi/2, *dist the plane distance of p2 and p3.
int ucs_proj_2pt(const ads_point p1, const ads_point p2, const ads_point p3, int test, int* same_side, double* dist);
// The last entity turned to the normal and, unless it already lies there,
// moved to the WCS point (with the angle when |angle| >= 0.01).
int ent_last_orient(const ads_point normal, const ads_point pt, double angle_deg);
// Made once per view walk: flags 0, lists empty, xref flag 1 and the name.
void prim_rec_init(prim_rec* p, const zt_char* xref);
// The lists whose flag is set are emptied and the flags cleared.
void prim_rec_clear(prim_rec* p);
// All lists released.
void prim_rec_free(prim_rec* p);

// ---- Primitives of component blocks --------------------------------------------------
// Readers of one primitive insert (its data d): read_ins 1 takes point,
// rotation and normal from the insert, 0 the given ones. CYL and BOX below
// the limit with single_line give a line of line_list.
int prim_cyl_read(struct resbuf* d, int read_ins, const ads_point pt, const ads_point n, double ang, int single_line,
                  double limit, double pipe_xs, prim_rec* p);
int prim_flg_read(struct resbuf* d, int read_ins, const ads_point pt, const ads_point n, double ang, prim_rec* p);
int prim_soc_read(struct resbuf* d, int read_ins, const ads_point pt, const ads_point n, double ang, prim_rec* p);
int prim_cone_read(struct resbuf* d, int read_ins, const ads_point pt, const ads_point n, double ang, prim_rec* p);
int prim_box_read(struct resbuf* d, int read_ins, const ads_point pt, const ads_point n, double ang, int single_line,
                  double limit, prim_rec* p);
int prim_trcn_read(struct resbuf* d, int read_ins, const ads_point pt, const ads_point n, double ang,
                   const zt_char* block, const ads_name ent, prim_rec* p);
int prim_hesph_read(struct resbuf* d, int read_ins, const ads_point pt, const ads_point n, double ang,
                    const zt_char* block, const ads_name ent, prim_rec* p);
int prim_line_read(struct resbuf* d, prim_rec* p);
// The component insert is itself a primitive block.
int prim_top_collect(const zt_char* block, const obj_par* o, struct resbuf* d, prim_rec* p);
// The attributes after the insert: (tag, value) of each non-empty value.
int sym_att_collect(const obj_par* o, prim_rec* p);
// RTNORM when the block name begins with one of the attached drawing's six
// primitive names.
int prim_name_test(const xref_ctx* x, const zt_char* block);
// Whether the entity is drawn into the view (the box in "PL_PROJ").
int view_box_test(const view_rec* v, const xref_ctx* x, struct resbuf* apps, obj_par* o, cmp_p* c);
// The drawers of primitives and bends, in the current UCS "PL_UCS_EN" (axis
// the view direction's code in it, opaque the view's switch). Every entity
// made joins out. prim_sym_draw: RTERROR when no kind was drawn or a kind
// failed; it may leave the UCS at a primitive's own system.
int prim_sym_draw(int axis, cmp_p* c, prim_rec* p, struct resbuf* d, const ads_point view_dir, ads_name out,
                  int by_script, int opaque, const obj_par* o);
// A bend from its two connection points (pt[1], pt[2] may be moved to the
// ends of its flanges or cylinders).
int elbow_sym_draw(int axis, cmp_p* c, prim_rec* p, obj_par* o, ads_name out, int opaque);
// The primitive's own system inside "PL_UCS_EN" (Z along the normal); *ucs_flag
// 1 and the view direction's code in it.
int prim_ucs_set(const ads_point normal, int* ucs_flag, const ads_point view_dir, const cmp_p* c, int* axis);

// ---- 2D geometry of the drawers --------------------------------------------------
// Host command tokens built up and sent as one list.
struct sym_toks {
  struct resbuf* head = nullptr;
  bool ok = true;
};
void sym_toks_str(sym_toks* t, const zt_char* s);
void sym_toks_pt(sym_toks* t, const ads_point p);
void sym_toks_real(sym_toks* t, double v);
// Sends and releases the tokens; the last entity joins out (when not NULL).
int sym_toks_send(sym_toks* t, ads_name out);
// The symbol drawing "<SYS folder>\name" inserted.
int sym_dwg_insert(const zt_char* name, const ads_point p, double xs, double ys, double zs, double rot_deg,
                   ads_name out);
// "_PLINE" with widths 0, closed ("_C") or open (Enter).
int sym_pline(const ads_point* pts, int n, int closed, ads_name out);
int sym_line(const ads_point a, const ads_point b, ads_name out);
// The transparent outline of a symbol at p (length l, half-width r, turned
// by a degrees); RTERROR for a name without one.
int sym_outline_draw(const zt_char* name, const ads_point p, double l, double r, double a, ads_name out);
int cyl_side_lines(const ads_point p, double l, double r, ads_name out);
// In the primitive's axis system (X along its axis).
int cyl_axis_draw(double r, double l, const ads_point p, ads_name out, int opaque);
int cone_axis_draw(double r, double l, const ads_point apex, ads_name out, int opaque);
// The side of a truncated cone, offsets along Y (axis 3) or Z; ends 1 also
// the end edges (hidden edges of the face when opaque).
int trcn_side_draw(const ads_point p, double a, const ads_point q, double b, int axis, ads_name out, int opaque,
                   int ends);
// The wire box of four closed polylines (bottom, top, two sides).
int box_outline_draw(const ads_point p, double x, double y, double z, double a, ads_name out);
// A bend's leg from p to q, half-widths ra at p and rb at q, seen along X
// (axis 1) or Y (2).
int elbow_side_draw(const ads_point p, double ra, const ads_point q, double rb, ads_name out, int opaque, int axis);
// The side of a cylinder along X from the UCS origin and its far end circle.
int cyl2d_sym_draw(double r, double l, ads_name out, int opaque);
// The bend in its own plane between the end edges a1-a2 and b1-b2: arcs
// (transparent, not reducing, no segment count), else segs (6 when 0)
// polyline segments or faces.
int elbow_arc_draw(const ads_point a1, const ads_point a2, const ads_point b1, const ads_point b2, const ads_point e1,
                   const ads_point e2, ads_name out, int opaque, int segs, int reducing, int ret);

// ---- The engine -------------------------------------------------------------------
// The six primitive names of the view walk.
extern const zt_char* const sym_prim_names[6];
// The symbolic engine's entry (pl_engine_args; tsym the end-symbol table).
int sym_extract_views(const pl_engine_args* a);
int sym_extract_view(dbft* txref, struct resbuf* apps, const ads_point view_dir, view_rec* v, dbft* tequ,
                     dbft* tsym);
// RTNORM when the entity is drawn (maybe as a copy: o->skip), RTERROR when it
// is left out.
int sym_classify(view_rec* v, const xref_ctx* x, struct resbuf* apps, obj_par* o, cmp_p* c, dbft* tequ);
// The component data from the 3R-EZ data xd (its 1001 item or before).
int sym_cmp_read(struct resbuf* xd, const zt_char* block, cmp_p* c, const ads_point ins);
int sym_entity_draw(view_rec* v, const xref_ctx* x, obj_par* o, const ads_point view_dir, cmp_p* c, prim_rec* p,
                    dbft* tsym);
int prim_walk(const zt_char* block, cmp_p* c, struct resbuf* d, prim_rec* p, double pip_d1);
int axis_lines_draw(const obj_par* o, const cmp_p* c, const zt_char* axis_layer);

// ---- Script symbols -----------------------------------------------------------------
// The symbol block's name and the section keys (capacities SYM_NAME_CAP and
// 101): one-line symbol of a small component, else opaque "H" / "T".
int script_sym_names(const obj_par* o, const cmp_p* c, const zt_char* letter, int opaque, zt_char* block,
                     zt_char* start_key, zt_char* stop_key);
// A component or LUV object drawn from its script's VIEW section as a block
// (built once) inserted at the component.
int script_sym_draw(int axis, const zt_char* letter, int opaque, obj_par* o, cmp_p* c, short test, ads_name out,
                    dbft* tsym, int* flip_pending, int* ucs_changed);
// Reads lines of an open script until one begins with key (after the
// P_NAMES= line of an SDL script in mode 4); RTERROR at the end of the file.
int sym_section_find(const zt_char* key, FILE* f, const zt_char* path, short test, cmp_p* c, int mode);
// The fifteen symbol drawings of the SYS folder and the end-symbol table
// "tend_sym" (END_SYM, FL) from the end table's ISO_SYM values.
int sym_dwg_check(dbft* tsym);
// The end symbols of a component drawn from its one-line symbol.
int end_sym_draw(int axis, const zt_char* letter, const cmp_p* c, const short* end_sw, ads_name out, short test,
                 dbft* tsym);
// The void insert with the source's data (mode 1 the data held in o plus
// H3D, XREF, VIEW and TAG; mode 2 NAME, H3D, XREF, VIEW) and "H" on every
// entity of the set.
int sym_xdata_put(obj_par* o, const ads_name set, const zt_char* layer, const zt_char* view, const xref_ctx* x,
                  int mode, int att_flag, const list_cell* att_list);

// ---- Local copies of blocks of attached drawings ---------------------------------
// "<xref>|NAME" copied as NAME (nested blocks first), attribute definitions
// kept with keep_attdef. new_name: SYM_NAME_CAP.
int blk_local_copy(const zt_char* block, const zt_char* xref, zt_char* new_name, int keep_attdef);
