// POS_ATT, ANG_ATT and INV_ATT: one picked attribute moved, rotated or
// turned over.
#include <cmath>

#include "base/rb.h"
#include "base/str.h"
#include "cadkit/att_cmd.h"
#include "cadkit/att_internal.h"
#include "cadkit/trans.h"
#include "host/db.h"
#include "host/input.h"

namespace {

// Components of a normal smaller than this keep their sign when it is
// turned over.
const double k_normal_eps = 0.00001;

// Copies the three coordinates of a group out of the list; when the group is absent, out is left
// as it was.
bool get_pt(struct resbuf* data, int code, ads_point out) {
  struct resbuf* rb = rb_find(code, data);
  if (!rb) return false;
  for (int i = 0; i < 3; i++) out[i] = rb->resval.rpoint[i];
  return true;
}

// An absent group is passed over without a sign, so callers first make sure that the group exists.
void put_pt(struct resbuf* data, int code, const ads_point p) {
  struct resbuf* rb = rb_find(code, data);
  for (int i = 0; rb && i < 3; i++) rb->resval.rpoint[i] = p[i];
}

// Hands the changed list back to the host and redraws the attribute.
int change(struct resbuf* data, const ads_name ent) {
  if (acdbEntMod(data) != RTNORM) return RTERROR;
  return acdbEntUpd(ent) == RTNORM ? RTNORM : RTERROR;
}

// Both points are stored in the attribute's own system, so the offset is taken there and added
// after the picked point is converted back. With group 10 at (2,3,0) and group 11 at (5,3,0) the
// offset is (3,0,0); moving to (10,10,0) puts group 11 at (13,10,0).
int move_att(struct resbuf* data, const ads_name ent, const zt_char* prompt) {
  ads_point p10, p11, base, picked, to;
  if (!get_pt(data, 11, p11) || !get_pt(data, 10, p10)) return RTERROR;
  ads_point offset = {p11[0] - p10[0], p11[1] - p10[1], p11[2] - p10[2]};
  // The host expects the base point of the rubber band in the current user system, not in the
  // attribute's.
  if (trans_from_ecs(p10, ent, 1, base) != RTNORM) return RTERROR;
  acedInitGet(RSG_NONULL, nullptr);
  if (acedGetPoint(base, prompt, picked) != RTNORM) return RTERROR;
  if (trans_to_ecs(picked, 1, ent, to) != RTNORM) return RTERROR;
  ads_point to11 = {to[0] + offset[0], to[1] + offset[1], to[2] + offset[2]};
  put_pt(data, 10, to);
  put_pt(data, 11, to11);
  return change(data, ent);
}

// The list is taken by reference because rb_put returns the head to use from then on, and
// pos_att_cmd releases through the same variable.
int rotate_att(struct resbuf*& data, const ads_name ent, const zt_char* prompt) {
  ads_point p10, base;
  if (!get_pt(data, 10, p10) || trans_from_ecs(p10, ent, 1, base) != RTNORM) return RTERROR;
  // Without this flag the host would refuse a typed word and ask again, and RTKWORD would not come
  // back.
  acedInitGet(RSG_OTHER, nullptr);
  double angle = 0;
  int r = acedGetAngle(base, prompt, &angle);
  // An empty answer changes nothing; a typed word that is no angle means 0.
  if (r == RTNONE) return RTNORM;
  if (r == RTKWORD) angle = 0;
  else if (r != RTNORM) return RTERROR;
  // A stack item serves as the pattern for rb_put; acedGetAngle gives radians, which group 50
  // takes as they are.
  struct resbuf rot;
  rot.rbnext = nullptr;
  rot.restype = 50;
  rot.resval.rreal = angle;
  data = rb_put(50, &rot, data);
  return change(data, ent);
}

// The stored points are read relative to the normal, so turning the normal alone would move the
// text. The world positions are saved first, then the normal is written, then the points are
// computed anew. Turning (0,0,1) to (0,0,-1) makes a stored point (5,2,0) into (-5,2,0), the same
// place in space.
int turn_att(struct resbuf* data, const ads_name ent) {
  ads_point n, p10, p11, w10, w11;
  if (!get_pt(data, 210, n) || !get_pt(data, 11, p11) || !get_pt(data, 10, p10)) return RTERROR;
  for (int i = 0; i < 3; i++)
    if (std::fabs(n[i]) >= k_normal_eps) n[i] = -n[i];
  // Must run while the entity still has its old normal; afterwards the stored points would convert
  // to other places.
  if (trans_from_ecs(p10, ent, 0, w10) != RTNORM || trans_from_ecs(p11, ent, 0, w11) != RTNORM) return RTERROR;
  put_pt(data, 210, n);
  if (change(data, ent) != RTNORM) return RTERROR;
  // The points again, in the system of the new normal.
  struct resbuf* again = acdbEntGet(ent);
  if (!again) return RTERROR;
  ads_point o10, o11;
  int rc = RTERROR;
  // These conversions go by the entity name, so the new normal has to be in the drawing already.
  // The groups are looked up here because put_pt would not report a missing one.
  if (trans_to_ecs(w10, 0, ent, o10) == RTNORM && trans_to_ecs(w11, 0, ent, o11) == RTNORM && rb_find(10, again) &&
      rb_find(11, again)) {
    put_pt(again, 10, o10);
    put_pt(again, 11, o11);
    rc = change(again, ent);
  }
  rb_release(again);
  return rc;
}

}  // namespace

int pos_att_cmd(short mode, const zt_char* pick_prompt, const zt_char* not_att, const zt_char* pos_prompt,
                const zt_char* ang_prompt) {
  if (mode < 1 || mode > 3) return RTERROR;
  ads_name ent;
  ads_point pt;
  ads_matrix xform;
  struct resbuf* refs = nullptr;
  // Only the entity name is used; the pick point and the matrix are ignored. The container list is
  // released before the result is tested, so a failed pick does not keep it.
  int picked = acedNEntSelP(pick_prompt, ent, pt, 0, xform, &refs);
  if (refs) acutRelRb(refs);
  if (picked != RTNORM) return RTERROR;
  struct resbuf* data = acdbEntGet(ent);
  if (!data) return RTERROR;
  const zt_char* type = att_text(data, 0);
  int rc = RTERROR;
  if (!type || zt_strcmp(type, ZT_T("ATTRIB")) != 0) {
    acutPrintf(ZT_T("\n%s"), not_att ? not_att : ZT_T(""));
  } else if (rb_find(10, data)) {
    // An attribute without group 10 reaches none of the modes and leaves rc at RTERROR.
    if (mode == 1) rc = move_att(data, ent, pos_prompt);
    else if (mode == 2) rc = rotate_att(data, ent, ang_prompt);
    else rc = turn_att(data, ent);
  }
  rb_release(data);
  return rc;
}
