// ISO_ROT_90 and ISO_ROT_A: an isometric dimension block or an annotation
// turned about its own X axis, from one isometric plane to another, by 90
// degrees or by an angle the user gives. A dimension block turned over by
// 90 degrees gets its text mirrored back (isod_text_flip) so that it reads
// the right way round.
#include <cmath>

#include "base/rb.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "host/db.h"
#include "host/input.h"
#include "isometric/isometric.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

const double k_pi = 3.14159265358979323846;

// The point of a group (10, 11 or 210) of an entity's data; RTERROR when
// the data lack it.
int data_pt(struct resbuf* data, int code, ads_point out) {
  struct resbuf* r = rb_find(code, data);
  return r ? rb_get_pt(out, r) : RTERROR;
}

// The insert's extrusion direction in the current UCS.
int extrusion_ucs(const ads_name ent, ads_point out) {
  struct resbuf* d = acdbEntGet(ent);
  if (!d) return RTERROR;
  ads_point n = {0, 0, 1};
  if (struct resbuf* r = rb_find(210, d)) rb_get_pt(n, r);
  rb_release(d);
  return trans_vec(n, 0, 1, out);
}

bool is_isod(const zt_char* blk) { return zt_strnicmp(blk, ZT_T("ISOD"), 4) == 0; }

}  // namespace

int isod_text_flip(const ads_name ins, const zt_char* blk) {
  ads_name rec, e;
  if (!blk || acdbTblObjName(ZT_T("BLOCK"), blk, rec) != RTNORM || acdbEntNext(rec, e) != RTNORM) return RTERROR;
  bool arrow = false;
  ads_point arrow_pt = {0, 0, 0};
  struct resbuf* text = nullptr;
  do {
    struct resbuf* d = acdbEntGet(e);
    if (!d) continue;
    struct resbuf* type = rb_find(0, d);
    struct resbuf* name = rb_find(2, d);
    const zt_char* t = type && type->restype == 0 ? type->resval.rstring : ZT_T("");
    if (!arrow && zt_strcmp(t, ZT_T("INSERT")) == 0 && name && zt_stricmp(name->resval.rstring, iso_def.dim_ar) == 0 &&
        data_pt(d, 10, arrow_pt) == RTNORM) {
      arrow = true;
    } else if (!text && zt_strcmp(t, ZT_T("TEXT")) == 0) {
      text = d;
      d = nullptr;
    }
    rb_release(d);
  } while (acdbEntNext(e, e) == RTNORM);
  if (!text) return RTERROR;
  double off, limit;
  if (arrow) {
    off = 2 * iso_def.dim_ti;
    limit = std::fabs(arrow_pt[1]);
  } else {
    off = iso_def.dim_th;
    limit = iso_def.dim_ds + iso_def.dim_ti / 2 + iso_def.dim_ds / 5 + iso_def.dim_th / 2;
  }
  struct resbuf* p10 = rb_find(10, text);
  struct resbuf* p11 = rb_find(11, text);
  struct resbuf* n = rb_find(210, text);
  struct resbuf* rot = rb_find(50, text);
  int rc = p10 && p11 && n && rot ? RTNORM : RTERROR;
  if (rc == RTNORM) {
    // The text lies on the far side of the dimension line once mirrored;
    // which way it moves depends on where it stood against the threshold.
    double y = p10->resval.rpoint[1];
    if (y < -0.1 ? limit > std::fabs(y) : std::fabs(y) > limit) off = -off;
    for (struct resbuf* p : {p10, p11}) {
      p->resval.rpoint[0] = -p->resval.rpoint[0];
      p->resval.rpoint[1] += off;
    }
    n->resval.rpoint[2] = -n->resval.rpoint[2];
    double r = rot->resval.rreal;
    rot->resval.rreal = r < k_pi ? r + k_pi : r - k_pi;
    rc = acdbEntMod(text);
  }
  rb_release(text);
  if (rc == RTNORM) rc = acdbEntUpd(ins);
  return rc == RTNORM ? RTNORM : RTERROR;
}

int iso_rot_cmd(short mode) {
  if (!ldwg_curr || (ldwg_curr->kind != DWG_KIND_ISOE && ldwg_curr->kind != DWG_KIND_SPOOLS)) {
    ok_1(dcl_id, msg_text(446), msg_text(458));
    return RTERROR;
  }
  ads_name ent;
  ads_point picked;
  if (acedEntSel(msg_text(53), ent, picked) != RTNORM) return RTERROR;
  // An annotation turns about its reference point, a dimension block about
  // its insertion point.
  ads_point base = {0, 0, 0};
  bool ann = xdata_get_pt(ent, app_zt, ZT_T("ANN_CODE"), 1011, base) == RTNORM;
  zt_char blk[256] = ZT_T("");
  ads_point before = {0, 0, 0};
  if (!ann) {
    struct resbuf* d = acdbEntGet(ent);
    struct resbuf* type = d ? rb_find(0, d) : nullptr;
    bool insert = type && zt_strcmp(type->resval.rstring, ZT_T("INSERT")) == 0;
    struct resbuf* name = insert ? rb_find(2, d) : nullptr;
    if (name) zt_strcpy_s(blk, 256, name->resval.rstring);
    rb_release(d);
    if (!insert) {
      ok_help_1(dcl_id, msg_text(446), msg_text(251), ZT_T("err_rotiso"));
      return RTERROR;
    }
    if (!is_isod(blk) || extrusion_ucs(ent, before) != RTNORM) return RTERROR;
  }
  if (ucs_object(ent) != RTNORM || ucs_axis(ZT_T("_Y"), 90) != RTNORM) return RTERROR;
  if (ann && trans_pt(base, 0, 1, base) != RTNORM) return RTERROR;
  double angle = k_pi / 2;
  if (mode == 1 && acedGetAngle(base, msg_text(161), &angle) != RTNORM) return RTERROR;
  if (rotate_ent(ent, base, angle * 180.0 / k_pi, 1) != RTNORM) return RTERROR;
  if (ann || mode != 0) return RTNORM;
  // Turned over: the text would read mirrored. The entity stays turned when
  // the text cannot be mirrored back.
  ads_point after;
  if (extrusion_ucs(ent, after) != RTNORM) return RTERROR;
  if (std::fabs(before[2] - after[2]) >= 0.5) return isod_text_flip(ent, blk);
  return RTNORM;
}
