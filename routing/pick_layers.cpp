// The layer kind of a nested pick, and a text of the extended data of an
// insert inside an attached drawing.
#include "cadkit/ent.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "host/db.h"
#include "records/globals.h"
#include "routing/pick.h"
#include "routing/pick_internal.h"

namespace {

// The eight layer prefixes in their order of test: LR, CLR, XLR, EE, XE,
// S3_, T3_, H3_; each group's kind and the index of its first prefix.
#define LAYER_PREFIXES 8
const zt_char* const k_prefix[LAYER_PREFIXES] = {ZT_T("LR"), ZT_T("CLR"), ZT_T("XLR"), ZT_T("EE"),
                                                 ZT_T("XE"), ZT_T("S3_"), ZT_T("T3_"), ZT_T("H3_")};
const int k_kind[LAYER_PREFIXES] = {1, 2, 2, 3, 3, 4, 4, 4};
// Prefixes within a group are equally long, so the length of the first also fits the one matched:
// "T3_" is index 6, its group starts at 5, "S3_", length 3. A new prefix of another length needs
// its own group.
const int k_first[LAYER_PREFIXES] = {0, 1, 1, 3, 3, 5, 5, 5};
// Holds a block name of 255 characters, the bar and a three-character prefix.
#define LAYER_PREFIX_CAP 300

}  // namespace

// First looks through the containers for an attached drawing, then chooses the entity, then
// compares its layer with the prefixes. ent and layer are already replaced when the layer matches
// no group and RTERROR is returned; ins is set just when an attached drawing is found.
int nested_layer_names(const struct resbuf* containers, ads_name ent, zt_char* xr_name, size_t xr_cap,
                       short* nested, int* prefix_len, int* kind, zt_char* layer, size_t layer_cap, ads_point ins) {
  zt_char px[LAYER_PREFIXES][LAYER_PREFIX_CAP];
  for (int i = 0; i < LAYER_PREFIXES; i++) zt_strcpy_s(px[i], LAYER_PREFIX_CAP, k_prefix[i]);
  text_cut(xr_name, xr_cap, nullptr);
  *nested = 0;
  int count = 0;
  for (const struct resbuf* c = containers; c; c = c->rbnext) {
    count++;
    ads_name e = {c->resval.rlname[0], c->resval.rlname[1]};
    zt_char block[256];
    int have_block = 0, xref = 0;
    if (container_block(e, block, 256, &have_block, &xref) != RTNORM) return RTERROR;
    if (!have_block || !xref) continue;
    // There is no break, so with attached drawings inside one another the last in the list, the
    // outermost, supplies name, point and prefixes.
    if (zt_strcpy_s(xr_name, xr_cap, block) != 0) return RTERROR;
    if (ent_pt_wcs(e, 10, ins) != RTNORM) return RTERROR;
    *nested = 1;
    for (int i = 0; i < LAYER_PREFIXES; i++) {
      // Built from k_prefix rather than from px, so a second attached drawing replaces the first
      // name instead of adding to it.
      int n = zt_snprintf(px[i], LAYER_PREFIX_CAP, ZT_T("%s|%s"), block, k_prefix[i]);
      if (n < 0 || n >= LAYER_PREFIX_CAP) return RTERROR;
    }
  }
  ads_name use = {ent[0], ent[1]};
  if (count > 0 && (count > 1 || *nested == 0)) {
    // The list is innermost first. A valve insert in attached drawing P1 gives count 2 and want 1,
    // the valve; two plain nested inserts give want 2, the outer one. A lone attached drawing
    // skips this and keeps the picked entity.
    int want = *nested ? count - 1 : count, i = 1;
    for (const struct resbuf* c = containers; c; c = c->rbnext, i++)
      if (i == want) {
        use[0] = c->resval.rlname[0];
        use[1] = c->resval.rlname[1];
      }
  }
  ent[0] = use[0];
  ent[1] = use[1];
  struct resbuf* d = acdbEntGet(ent);
  const zt_char* l = d ? rb_text(d, 8) : nullptr;
  if (!l) {
    acutRelRb(d);
    return RTERROR;
  }
  zt_char ly[256];
  // The text belongs to the list d, so it is copied before the list is released.
  text_cut(ly, 256, l);
  acutRelRb(d);
  text_cut(layer, layer_cap, ly);
  for (int i = 0; i < LAYER_PREFIXES; i++)
    if (pick_starts(ly, px[i])) {
      *kind = k_kind[i];
      *prefix_len = (int)zt_strlen(px[k_first[i]]);
      return RTNORM;
    }
  return RTERROR;
}

int xref_find_xdata(const zt_char* xr, const zt_char* block, const zt_char* group, const zt_char* layer,
                    zt_char* out, size_t cap) {
  zt_char sought[520];
  int n = zt_snprintf(sought, 520, ZT_T("%s|%s"), xr, block);
  if (n < 0 || n >= 520) return RTERROR;
  ads_name e = {0, 0};
  // Walks the entities of the attached drawing's block definition, not the inserts in the drawing
  // itself.
  if (block_first_ent(xr, e) != RTNORM) return RTERROR;
  // acdbEntGetX returns extended data just for the applications listed here.
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  int rc = RTNORM;
  for (;;) {
    struct resbuf* d = acdbEntGetX(e, apps);
    if (!d) break;
    const zt_char* type = rb_text(d, 0);
    if (!type) {
      rc = RTERROR;
      acutRelRb(d);
      break;
    }
    if (zt_strcmp(type, ZT_T("INSERT")) == 0) {
      const zt_char* ly = rb_text(d, 8);
      const zt_char* bn = rb_text(d, 2);
      if (!ly || !bn) {
        rc = RTERROR;
        acutRelRb(d);
        break;
      }
      if (zt_strcmp(ly, layer) == 0 && zt_strcmp(bn, sought) == 0) {
        // The first insert that matches ends the search, even when it lacks the group; the result
        // of this read is then returned.
        rc = xdata_list_get(d, group, 1000, out, cap);
        acutRelRb(d);
        break;
      }
    }
    acutRelRb(d);
    ads_name next;
    // The end of the block is no error: rc is still RTNORM and out is untouched.
    if (acdbEntNext(e, next) != RTNORM) break;
    e[0] = next[0];
    e[1] = next[1];
  }
  acutRelRb(apps);
  return rc;
}
