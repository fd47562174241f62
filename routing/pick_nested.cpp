// A nested pick resolved to the piping object: the component insert that
// holds the primitive picked (or, inside an attached drawing, the insert
// just inside it), an auxiliary entity's owner, and the component's or LUV
// object's data.
#include "base/str.h"
#include "base/util.h"
#include "cadkit/ent.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "host/db.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/pick.h"
#include "routing/pick_internal.h"

namespace {

#define LUV_N 3
const zt_char* const k_luv[LUV_N] = {ZT_T("S3_"), ZT_T("T3_"), ZT_T("H3_")};

struct prefixes {
  zt_char cmp[PICK_PREFIX_CAP];
  zt_char eq[PICK_PREFIX_CAP];
  zt_char luv[LUV_N][PICK_PREFIX_CAP];
  int len;
};

// "<block>|<p>" into out; RTERROR when it does not fit.
int prefixed(zt_char* out, const zt_char* block, const zt_char* p) {
  int n = zt_snprintf(out, PICK_PREFIX_CAP, ZT_T("%s|%s"), block, p);
  return n >= 0 && n < PICK_PREFIX_CAP ? RTNORM : RTERROR;
}

int nth_name(const struct resbuf* list, int n, ads_name out) {
  for (int i = 1; list; list = list->rbnext, i++)
    if (i == n) {
      out[0] = list->resval.rlname[0];
      out[1] = list->resval.rlname[1];
      return RTNORM;
    }
  return RTERROR;
}

// The insert of the attached drawing's block definition whose handle is h.
int xref_insert_of(const zt_char* block, const zt_char* h, ads_name out) {
  ads_name e = {0, 0};
  int have = block_first_ent(block, e) == RTNORM;
  while (have) {
    struct resbuf* d = acdbEntGet(e);
    if (!d) break;
    const zt_char* type = rb_text(d, 0);
    if (type && zt_strcmp(type, ZT_T("INSERT")) == 0) {
      const zt_char* eh = rb_text(d, 5);
      if (!eh) {
        acutRelRb(d);
        acutPrintf(ZT_T("\n%s"), msg_text(338));
        return RTERROR;
      }
      if (zt_strcmp(eh, h) == 0) {
        acutRelRb(d);
        out[0] = e[0];
        out[1] = e[1];
        return RTNORM;
      }
    }
    acutRelRb(d);
    ads_name next;
    if (acdbEntNext(e, next) != RTNORM) break;
    e[0] = next[0];
    e[1] = next[1];
  }
  acutPrintf(ZT_T("\n%s %s %s"), msg_text(304), msg_text(339), block);
  return RTERROR;
}

int layer_of(const ads_name e, zt_char* out, size_t cap) {
  struct resbuf* d = acdbEntGet(e);
  if (!d) return RTERROR;
  const zt_char* l = rb_text(d, 8);
  int rc = l ? RTNORM : RTERROR;
  text_cut(out, cap, l);
  acutRelRb(d);
  return rc;
}

}  // namespace

int nested_pick_resolve(const struct resbuf* containers, ads_name ent, cmp_p* picked, cnpt_rec* cp,
                        zt_char* cmp_prefix, zt_char* eq_prefix, int* prefix_len, short layer_test) {
  prefixes px{};
  zt_strcpy_s(px.cmp, PICK_PREFIX_CAP, ZT_T("CLR"));
  zt_strcpy_s(px.eq, PICK_PREFIX_CAP, ZT_T("EE"));
  for (int i = 0; i < LUV_N; i++) zt_strcpy_s(px.luv[i], PICK_PREFIX_CAP, k_luv[i]);
  px.len = 3;
  int luv_len = 3;

  // The containers, innermost first: the last one decides whether the pick
  // lies in an attached drawing.
  int count = 0;
  cp->nested = 0;
  for (const struct resbuf* c = containers; c; c = c->rbnext) {
    count++;
    ads_name ins = {c->resval.rlname[0], c->resval.rlname[1]};
    zt_char block[256];
    int have_block = 0, xref = 0;
    if (container_block(ins, block, 256, &have_block, &xref) != RTNORM) return RTERROR;
    if (!have_block) continue;
    cp->nested = (int16_t)xref;
    if (!xref) continue;
    if (zt_strcpy_s(cp->xr_block, sizeof cp->xr_block / sizeof(zt_char), block) != 0) return RTERROR;
    if (ent_pt_wcs(ins, 10, cp->xref_off) != RTNORM) return RTERROR;
    const ads_point origin = {0, 0, 0};
    if (pt_differ(cp->xref_off, origin, 0.01) &&
        ok_can_hlp_1(dcl_id, msg_text(448), msg_text(976), ZT_T("sn_xref_er"), 1) != RTNORM)
      return RTERROR;
    // A name too long for the prefixes could not be told from another one.
    if (prefixed(px.cmp, block, ZT_T("CLR")) != RTNORM || prefixed(px.eq, block, ZT_T("EE")) != RTNORM) {
      acutPrintf(ZT_T("\n%s %s"), msg_text(304), block);
      return RTERROR;
    }
    for (int i = 0; i < LUV_N; i++)
      if (prefixed(px.luv[i], block, k_luv[i]) != RTNORM) return RTERROR;
    px.len = (int)zt_strlen(block) + 4;
    luv_len = px.len;
  }
  zt_strcpy_s(cmp_prefix, PICK_PREFIX_CAP, px.cmp);
  zt_strcpy_s(eq_prefix, PICK_PREFIX_CAP, px.eq);
  *prefix_len = px.len;

  if (cp->nested == 1 && count == 1) {
    ok_1(dcl_id, msg_text(448), msg_text(206));
    return RTERROR;
  }
  // The object: the insert just inside the attached drawing, or the
  // outermost one.
  ads_name obj;
  if (nth_name(containers, cp->nested == 1 ? count - 1 : count, obj) != RTNORM) return RTERROR;
  ent[0] = obj[0];
  ent[1] = obj[1];
  zt_char layer[256];
  if (layer_of(obj, layer, 256) != RTNORM) return RTERROR;
  if (layer_test == 0) text_cut(layer, 256, px.cmp);

  zt_char h[64];
  int plain = pick_starts(layer, px.cmp, (size_t)px.len) || pick_starts(layer, px.eq, (size_t)px.len - 1);
  for (int i = 0; i < LUV_N; i++) plain = plain || pick_starts(layer, px.luv[i], (size_t)luv_len);
  if (!plain && xdata_get(obj, app_zt, ZT_T("H"), 1005, h, 64) != RTNORM) plain = 1;
  if (plain) {
    cp->xr_flag1 = 1;
  } else {
    cp->xr_flag1 = 2;
    ads_name owner;
    if (cp->nested == 1) {
      if (xref_insert_of(cp->xr_block, h, owner) != RTNORM) return RTERROR;
    } else if (acdbHandEnt(h, owner) != RTNORM) {
      ok_1(dcl_id, msg_text(448), msg_text(304));
      return RTERROR;
    }
    struct resbuf* d = acdbEntGet(owner);
    if (!d) {
      ok_1(dcl_id, msg_text(448), msg_text(304));
      return RTERROR;
    }
    acutRelRb(d);
    if (layer_of(owner, layer, 256) != RTNORM) return RTERROR;
    obj[0] = owner[0];
    obj[1] = owner[1];
    ent[0] = obj[0];
    ent[1] = obj[1];
  }

  text_cut(cp->layer, sizeof cp->layer / sizeof(zt_char), layer);
  if (xdata_get(obj, app_zt, ZT_T("LCC"), 1000, cp->xr_lcc, sizeof cp->xr_lcc / sizeof(zt_char)) != RTNORM) {
    // No component code: an object of the LUV module, or nothing of ours.
    if (luv_texts(obj, cp, 1) != 0) {
      box_no_cmp();
      return RTERROR;
    }
    size_t from = (size_t)luv_len + 1;
    text_piece(cp->xr_s3, 91, layer, from, 90);
    cp->xr_n = 2;
    cp->ent[0] = obj[0];
    cp->ent[1] = obj[1];
    return RTNORM;
  }
  cp->ent[0] = obj[0];
  cp->ent[1] = obj[1];

  lcc_unpack(cp->xr_lcc, picked);
  picked->src_ok = 1;
  picked->src_ent[0] = obj[0];
  picked->src_ent[1] = obj[1];
  if (cod_lookup(picked) != RTNORM) return RTERROR;
  text_cut(cp->xr_line, sizeof cp->xr_line / sizeof(zt_char), picked->line);
  if (zt_strcmp(picked->cls, ZT_T("NOZZLE")) != 0) {
    cp->xr_flag2 = 1;
    if (cp->nested == 0) {
      text_cut(picked->lycm, sizeof picked->lycm / sizeof(zt_char), cp->layer);
      text_cut(picked->lylr, sizeof picked->lylr / sizeof(zt_char), cp->layer[0] ? cp->layer + 1 : cp->layer);
    }
  } else {
    cp->xr_flag2 = 2;
    text_cut(cp->xr_code, sizeof cp->xr_code / sizeof(zt_char), picked->coda);
  }
  if (xdata_get(obj, app_zt, ZT_T("D1"), 1000, cp->xr_d1, sizeof cp->xr_d1 / sizeof(zt_char)) != RTNORM) {
    box_no_cmp();
    return RTERROR;
  }
  cp->xr_n = 1;
  return dn_unpack(cp->diam, sizeof cp->diam / sizeof(zt_char), cp->end, sizeof cp->end / sizeof(zt_char), cp->pcla,
                   sizeof cp->pcla / sizeof(zt_char), cp->jnt_l, sizeof cp->jnt_l / sizeof(zt_char), cp->jnt_n,
                   sizeof cp->jnt_n / sizeof(zt_char), &cp->num, cp->xr_d1);
}
