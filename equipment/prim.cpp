// The primitives: labels, reading a picked primitive back, inserting a new
// one and changing a placed one.
#include "equipment/prim.h"

#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/ucs.h"
#include "catalogue/pdl/pdl_seed.h"
#include "host/db.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// Draws, reads back and resizes five kinds of solid bodies as block inserts. Cylinder, box, cone
// and half sphere share one seed block per type, and their dimensions live in the insert's X, Y
// and Z scales. A truncated cone is inserted at scale 1, and its dimensions live in the block
// name. prim_insert and prim_modify take the type from val and the dimensions from num_r of the
// descriptor; prim_pick goes the other way, from a drawn insert to numbers. A change to a scale
// rule or to the name format must therefore be made in both directions.
const int k_segments = 24;  // the mesh of cones, half spheres and truncated cones

bool is(const zt_char* code, const zt_char* name) { return zt_strcmp(code, name) == 0; }
bool begins(const zt_char* s, const zt_char* prefix) { return zt_strncmp(s, prefix, zt_strlen(prefix)) == 0; }

bool has_block(const zt_char* name) {
  // The search returns a list that belongs to the caller, so it is released even though only its
  // presence matters.
  struct resbuf* b = acdbTblSearch(ZT_T("BLOCK"), name, 0);
  if (!b) return false;
  acutRelRb(b);
  return true;
}

// The three scale factors of an insert.
int ins_scales(const ads_name ent, double s[3]) {
  struct resbuf* d = acdbEntGet(ent);
  if (!d) return RTERROR;
  // A group missing from the entity data means scale 1.
  s[0] = s[1] = s[2] = 1.0;
  for (struct resbuf* r = d; r; r = r->rbnext)
    if (r->restype >= 41 && r->restype <= 43) s[r->restype - 41] = r->resval.rreal;
  acutRelRb(d);
  return RTNORM;
}

// The scales of the table for a scaled type; false for TRCN and others.
bool table_scales(const zt_char* code, const dlg_def* d, double s[3]) {
  const double* p = d->num_r;
  if (is(code, ZT_T("CYL"))) {
    // X takes the second dimension, Y and Z the first divided by 1000: P1 500 and P2 2000 give
    // 2000, 0.5, 0.5. prim_pick multiplies by 1000 to get P1 back.
    s[0] = p[1], s[1] = p[0] / 1000.0, s[2] = p[0] / 1000.0;
  } else if (is(code, ZT_T("BOX"))) {
    s[0] = p[0], s[1] = p[1], s[2] = p[2];
  } else if (is(code, ZT_T("CONE")) || is(code, ZT_T("HESPH"))) {
    s[0] = p[1], s[1] = p[0], s[2] = p[0];
  } else {
    return false;
  }
  return true;
}

// The seed block of a scaled type, defined when missing; the layer that
// was current stays current (the seeds draw on layer "0").
int seed_block(const zt_char* code, zt_char* blk, size_t cap) {
  // The segment count is part of the name, as in CONE_24, so another count leads to a block of its
  // own.
  if (is(code, ZT_T("CONE"))) zt_snprintf(blk, cap, ZT_T("CONE_%d"), k_segments);
  else if (is(code, ZT_T("HESPH"))) zt_snprintf(blk, cap, ZT_T("HESPH_%d"), k_segments);
  else zt_strcpy_s(blk, cap, code);
  if (has_block(blk)) return RTNORM;
  zt_char layer[256] = ZT_T("");
  int have_layer = get_sysvar_str(ZT_T("CLAYER"), layer, 256) == RTNORM;
  int rc;
  if (is(code, ZT_T("CYL"))) {
    rc = seed_cyl(ZT_T("CYL"));
  } else if (is(code, ZT_T("BOX"))) {
    rc = seed_box();
  } else if (is(code, ZT_T("CONE"))) {
    int32_t old = 0;
    // SURFTAB1 sets how many strips RULESURF draws. The user's value is put back below whether or
    // not the seed succeeded.
    rc = set_sysvar_int(ZT_T("SURFTAB1"), k_segments, &old);
    if (rc == RTNORM) {
      rc = seed_rulesurf(blk);
      int32_t ignored;
      set_sysvar_int(ZT_T("SURFTAB1"), old, &ignored);
    }
  } else {
    rc = seed_hesph(blk);
  }
  // The layer is restored before the result is tested, so a failed seed does not leave another
  // layer current.
  if (have_layer) {
    zt_char old[256];
    set_sysvar_str(ZT_T("CLAYER"), layer, old, 256);
  }
  // Success of the seed call is not enough: the block must also be found in the table, since the
  // insert depends on it.
  if (rc != RTNORM || !has_block(blk)) {
    bool named = is(code, ZT_T("CYL")) || is(code, ZT_T("BOX"));
    acutPrintf(ZT_T("\n%s primitive seed: %s could not be created"), msg_text(445), named ? code : blk);
    return RTERROR;
  }
  return RTNORM;
}

// The truncated cone's block, defined when missing.
int trcn_block(const dlg_def* d, zt_char* blk, size_t cap) {
  // The name is the key: when a block of that name exists, nothing is drawn and it is used as it
  // is.
  prim_trcn_name(d, blk, cap);
  if (has_block(blk)) return RTNORM;
  const double* p = d->num_r;
  if (seed_trcn(blk, p[0], p[1], p[2], p[3], k_segments, ZT_T("")) != RTNORM || !has_block(blk)) return RTERROR;
  return RTNORM;
}

// The four numbers of a truncated cone's name after "TRCN", separated by
// "-" (the fourth may carry its own sign).
bool trcn_dims(const zt_char* name, double p[4]) {
  // Skips "TRCN". From "TRCN100-50-200--25" the loop takes 100, 50 and 200, each up to the next
  // dash; the rest, "-25", is the fourth number with its sign.
  const zt_char* s = name + 4;
  for (int i = 0; i < 3; i++) {
    const zt_char* dash = zt_strchr(s, ZT_T('-'));
    // A name with fewer than three separators does not hold four dimensions, and prim_pick then
    // refuses the object.
    if (!dash) return false;
    zt_char num[64];
    size_t n = (size_t)(dash - s);
    if (n >= 64) return false;
    for (size_t k = 0; k < n; k++) num[k] = s[k];
    num[n] = 0;
    p[i] = zt_strtod(num, nullptr);
    s = dash + 1;
  }
  if (!*s) return false;
  p[3] = zt_strtod(s, nullptr);
  return true;
}

}  // namespace

int prim_labels(const zt_char* code, prim_lbl* lbl) {
  if (!code || !lbl) return RTERROR;
  struct row {
    const zt_char* code;
    short n;
    int msg[4];
  };
  static const row rows[] = {{ZT_T("CYL"), 2, {99, 253, 0, 0}},
                             {ZT_T("BOX"), 3, {104, 123, 124, 0}},
                             {ZT_T("CONE"), 2, {99, 253, 0, 0}},
                             {ZT_T("HESPH"), 2, {99, 253, 0, 0}},
                             {ZT_T("TRCN"), 4, {125, 130, 253, 156}}};
  for (const row& r : rows) {
    if (!is(code, r.code)) continue;
    lbl->n = r.n;
    // Message number 0 marks an unused label, which becomes an empty text. The label pointers are
    // stored, the texts are not copied.
    for (int i = 0; i < 4; i++) lbl->label[i] = r.msg[i] ? msg_text(r.msg[i]) : ZT_T("");
    return RTNORM;
  }
  return RTERROR;
}

short prim_count(const zt_char* code) {
  prim_lbl l{};
  if (prim_labels(code, &l) == RTNORM) return l.n;
  if (!code || *code < ZT_T('0') || *code > ZT_T('9')) return 0;
  // Other codes count by their leading digits, capped at the four dimensions there are: "3X" gives
  // 3 and "7" gives 4.
  long n = zt_strtol(code, nullptr, 10);
  return n > 4 ? 4 : (short)n;
}

void prim_trcn_name(const dlg_def* d, zt_char* out, size_t cap) {
  zt_char name[200];
  // Dimensions are rounded to whole numbers, so 100, 50, 200 and -25 give "TRCN100-50-200--25".
  zt_snprintf(name, 200, ZT_T("TRCN%.0f-%.0f-%.0f-%.0f"), d->num_r[0], d->num_r[1], d->num_r[2], d->num_r[3]);
  // In a shorter name this zero falls behind the end and changes nothing.
  name[PRIM_BLK_CUT] = 0;
  zt_strcpy_s(out, cap, name);
}

int prim_pick(zt_char* code, size_t cap, ads_name ent, dlg_def* d) {
  if (!code || !ent || !d) return RTERROR;
  zt_char prompt[300];
  zt_snprintf(prompt, 300, ZT_T("\n%s"), msg_text(184));
  ads_point at;
  ads_name e;
  if (acedEntSel(prompt, e, at) != RTNORM) return RTERROR;
  zt_char blk[256];
  const zt_char* type = nullptr;
  if (ins_blk_name(e, blk, 256) == RTNORM) {
    // CYL and BOX blocks carry the bare code, so they must match exactly. The other names continue
    // with a segment count or dimensions and are matched by their beginning.
    if (is(blk, ZT_T("CYL")) || is(blk, ZT_T("BOX"))) type = blk;
    else if (begins(blk, ZT_T("HESPH"))) type = ZT_T("HESPH");
    else if (begins(blk, ZT_T("CONE"))) type = ZT_T("CONE");
    else if (begins(blk, ZT_T("TRCN"))) type = ZT_T("TRCN");
  }
  double s[3];
  double p[4] = {0, 0, 0, 0};
  bool ok = type != nullptr;
  if (ok && is(type, ZT_T("TRCN"))) {
    ok = trcn_dims(blk, p);
  } else if (ok) {
    ok = ins_scales(e, s) == RTNORM;
    // The reverse of table_scales: scales 2000, 0.5, 0.5 give P1 500 and P2 2000. Y and Z are
    // averaged, so an insert scaled unevenly still gives one value.
    if (is(type, ZT_T("CYL"))) p[0] = (s[1] + s[2]) / 2.0 * 1000.0, p[1] = s[0];
    else if (is(type, ZT_T("BOX"))) p[0] = s[0], p[1] = s[1], p[2] = s[2];
    else p[0] = (s[1] + s[2]) / 2.0, p[1] = s[0];
  }
  if (!ok) {
    ok_1(dcl_id, msg_text(448), msg_text(158));
    return RTERROR;
  }
  // Outputs are written from here on, so a failed pick leaves the caller's code, entity and
  // descriptor unchanged.
  zt_strcpy_s(code, cap, type);
  for (int i = 0; i < 4; i++) d->num_r[i] = p[i];
  ent[0] = e[0], ent[1] = e[1];
  return RTNORM;
}

int prim_insert(const ads_point pt, const dlg_def* d) {
  if (!pt || !d) return RTERROR;
  const zt_char* code = d->val;
  zt_char blk[256];
  double s[3];
  if (table_scales(code, d, s)) {
    if (seed_block(code, blk, 256) != RTNORM) return RTERROR;
    ads_point at = {pt[0], pt[1], pt[2]};
    // The cone's insertion point lies P2 further along X than the given point: x 100 with P2 400
    // inserts at 500.
    if (is(code, ZT_T("CONE"))) at[0] += d->num_r[1];
    return insert_blk(blk, at, s[0], s[1], s[2], 0);
  }
  if (!is(code, ZT_T("TRCN"))) return RTNORM;
  if (trcn_block(d, blk, 256) != RTNORM) {
    acutPrintf(ZT_T("\n%s primitive seed: %s could not be created"), msg_text(445), blk);
    return RTERROR;
  }
  // Scale 1, because this block is drawn in its real size.
  return insert_blk(blk, pt, 1, 1, 1, 0);
}

int prim_modify(const ads_name ent, const dlg_def* d) {
  if (!ent || !d) return RTERROR;
  const zt_char* code = d->val;
  double s[3];
  if (table_scales(code, d, s)) {
    struct resbuf* data = acdbEntGet(ent);
    if (!data) return RTERROR;
    bool seen[3] = {false, false, false};
    struct resbuf* last = data;
    for (struct resbuf* r = data; r; r = r->rbnext) {
      if (r->restype >= 41 && r->restype <= 43) {
        // Changes the list in memory; the drawing follows with acdbEntMod.
        r->resval.rreal = s[r->restype - 41];
        seen[r->restype - 41] = true;
      }
      if (r->restype != -3) last = r;
    }
    // An insert of scale 1 may lack its scale groups: they are added.
    for (int i = 0; i < 3; i++) {
      if (seen[i]) continue;
      struct resbuf* g = acutNewRb(41 + i);
      if (!g) {
        acutRelRb(data);
        return RTERROR;
      }
      g->resval.rreal = s[i];
      // The new group is linked into the entity's own list, so the one release below frees it too.
      g->rbnext = last->rbnext;
      last->rbnext = g;
      last = g;
    }
    int rc = acdbEntMod(data);
    acutRelRb(data);
    return rc == RTNORM ? RTNORM : RTERROR;
  }
  if (!is(code, ZT_T("TRCN"))) return RTNORM;
  // The UCS is set to the old insert, so an insert at the origin lands in its place. From here on
  // there is no early return, because ucs_prev must run.
  if (ucs_object(ent) != RTNORM) return RTERROR;
  zt_char blk[256], layer[256];
  int rc = trcn_block(d, blk, 256);
  if (rc == RTNORM) rc = ent_layer(ent, layer, 256);
  // The new insert comes first: the old one goes only when it is there.
  ads_name before = {0, 0}, made = {0, 0};
  bool had = acdbEntLast(before) == RTNORM;
  const ads_point origin = {0, 0, 0};
  if (rc == RTNORM) rc = insert_blk(blk, origin, 1, 1, 1, 0);
  if (rc == RTNORM) {
    // The last entity must differ from the one noted before the insert; otherwise nothing was
    // added and the old insert must not be deleted.
    rc = acdbEntLast(made) == RTNORM && !(had && made[0] == before[0] && made[1] == before[1]) ? RTNORM : RTERROR;
    if (rc == RTNORM && ent_set_layer(made, layer) != RTNORM) {
      // Not on the old one's layer: the new insert goes and the old stays.
      acdbEntDel(made);
      rc = RTERROR;
    }
  }
  // After success ent names a deleted insert; the new one's name is not handed back.
  if (rc == RTNORM) rc = acdbEntDel(ent) == RTNORM ? RTNORM : RTERROR;
  ucs_prev();
  return rc;
}
