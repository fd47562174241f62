// Wire and face entities made into thin solids, since SOLPROF profiles
// solids only: circles and closed polylines extruded, lines as thin boxes,
// arcs as a thin band along the arc, faces as thin plates.
#include <cmath>

#include "base/rb.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/layer.h"
#include "cadkit/ucs.h"
#include "host/cmd.h"
#include "host/db.h"
#include "plans/prof.h"
#include "records/msg_table.h"

namespace {
const double k_width = 0.1;   // width of a line's or an arc's body
const double k_height = 0.1;  // height without a thickness
const double k_plate = 0.01;  // thickness of a face's plate

bool point_of(struct resbuf* data, int code, ads_point out) {
  struct resbuf* r = rb_find(code, data);
  if (!r) return false;
  for (int i = 0; i < 3; i++) out[i] = r->resval.rpoint[i];
  return true;
}

// The entity to work on: the entity itself, or with copy 1 its copy on
// "LY_TEMP" (switched off, made when missing) and that copy's data.
struct work {
  ads_name ent;
  struct resbuf* data;
  bool copied;
};

int work_begin(const ads_name ent, struct resbuf* data, int copy, work* w) {
  w->copied = false;
  w->data = nullptr;
  if (copy != 1) {
    w->ent[0] = ent[0], w->ent[1] = ent[1];
    w->data = rb_copy(data);
    return w->data ? RTNORM : RTERROR;
  }
  layer_make_off(ZT_T("LY_TEMP"));
  if (xref_ent_copy(data, w->ent, ZT_T("LY_TEMP")) != RTNORM) return RTERROR;
  w->copied = true;
  w->data = acdbEntGet(w->ent);
  return w->data ? RTNORM : RTERROR;
}

void work_end(work* w) {
  if (w->copied) ent_del_live(w->ent);
  rb_release(w->data);
  w->data = nullptr;
}

// The thickness (group 39) when the entity has one; 0 or below is refused.
int height_of(struct resbuf* data, double* h) {
  struct resbuf* t = rb_find(39, data);
  *h = k_height;
  if (!t) return RTNORM;
  if (t->resval.rreal <= 0) return RTERROR;
  *h = t->resval.rreal;
  return RTNORM;
}

int extrude_up(const ads_name ent, struct resbuf* data, ads_name out) {
  struct resbuf* t = rb_find(39, data);
  double h = t && t->resval.rreal > 0 ? t->resval.rreal : k_height;
  if (ucs_object(ent) != RTNORM) return RTERROR;
  return extrude_taper(ent, h, 0, out);
}

int poly3d(const ads_point* pts, int n, ads_name out) {
  // The polyline itself, not its last vertex record.
  ads_name before;
  if (acdbEntLast(before) != RTNORM) before[0] = before[1] = 0;
  struct resbuf* args = build_rb_list(RTSTR, ZT_T("_3DPOLY"), 0);
  struct resbuf* tail = args;
  for (int i = 0; i < n && tail; i++) {
    tail->rbnext = build_rb_list(RT3DPOINT, pts[i], 0);
    tail = tail->rbnext;
  }
  if (tail) tail->rbnext = build_rb_list(RTSTR, ZT_T("_C"), 0);
  int rc = args && tail && tail->rbnext ? acedCmdS(args) : RTERROR;
  rb_release(args);
  if (rc != RTNORM || acdbEntLast(out) != RTNORM) return RTERROR;
  return out[0] == before[0] && out[1] == before[1] ? RTERROR : RTNORM;
}
}  // namespace

int circle_solid(const ads_name ent, struct resbuf* data, int copy, ads_name out) {
  work w;
  if (work_begin(ent, data, copy, &w) != RTNORM) return RTERROR;
  int rc = extrude_up(w.ent, w.data, out);
  work_end(&w);
  return rc;
}

int line_solid(const ads_name ent, struct resbuf* data, int copy, ads_name out) {
  work w;
  if (work_begin(ent, data, copy, &w) != RTNORM) return RTERROR;
  ads_point p, q;
  int rc = RTERROR;
  double h = 0;
  if (point_of(w.data, 10, p) && point_of(w.data, 11, q)) {
    double dv[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    double d = std::sqrt(dv[0] * dv[0] + dv[1] * dv[1] + dv[2] * dv[2]);
    if (d <= 0.01) {
      zt_char t[600];
      zt_snprintf(t, 600, ZT_T("%s %s %f"), msg_text(445), msg_text(889), d);
      prof_say(ZT_T("\n%s"), t);
    } else if (height_of(w.data, &h) == RTNORM) {
      // X along the line, Z as near the line's normal as the line allows.
      ads_point n = {0, 0, 1};
      point_of(w.data, 210, n);
      double x[3] = {dv[0] / d, dv[1] / d, dv[2] / d};
      double y[3] = {n[1] * x[2] - n[2] * x[1], n[2] * x[0] - n[0] * x[2], n[0] * x[1] - n[1] * x[0]};
      if (std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]) < 1e-9) y[0] = 1, y[1] = 0, y[2] = 0;
      ads_point py = {p[0] + y[0], p[1] + y[1], p[2] + y[2]};
      const ads_point c = {d / 2, 0, h / 2};
      if (ucs_world() == RTNORM && ucs_3pt(p, q, py) == RTNORM && box_center(c, d, k_width, h) == RTNORM &&
          ent_last(out) == RTNORM)
        rc = RTNORM;
    }
  }
  work_end(&w);
  return rc;
}

int arc_solid(const ads_name ent, struct resbuf* data, int copy, ads_name out) {
  work w;
  if (work_begin(ent, data, copy, &w) != RTNORM) return RTERROR;
  int rc = RTERROR;
  double h = 0;
  struct resbuf* r = rb_find(40, w.data);
  if (height_of(w.data, &h) == RTNORM && r && ucs_object(w.ent) == RTNORM) {
    double rad = r->resval.rreal;
    const ads_point pts[4] = {{rad - k_width / 2, 0, 0}, {rad + k_width / 2, 0, 0}, {rad + k_width / 2, 0, h},
                              {rad - k_width / 2, 0, h}};
    ads_name band;
    if (poly3d(pts, 4, band) == RTNORM) {
      rc = extrude_path(band, w.ent, out);
      ent_del_live(band);
    }
  }
  work_end(&w);
  return rc;
}

int face_solid(const ads_name ent, struct resbuf* data, int, ads_name out) {
  ads_point c[4];
  if (!point_of(data, 10, c[0]) || !point_of(data, 11, c[1]) || !point_of(data, 12, c[2]) ||
      !point_of(data, 13, c[3]))
    return RTERROR;
  (void)ent;
  if (ucs_world() != RTNORM) return RTERROR;
  bool four = false;
  for (int i = 0; i < 3; i++) four = four || std::fabs(c[2][i] - c[3][i]) > 0.01;
  ads_name plate;
  if (poly3d(c, four ? 4 : 3, plate) != RTNORM) return RTERROR;
  int rc = extrude_taper(plate, k_plate, 0, out);
  ent_del_live(plate);
  return rc;
}

int pline_solid(const ads_name ent, struct resbuf* data, int copy, ads_name out, ads_name target, int* made) {
  work w;
  if (work_begin(ent, data, copy, &w) != RTNORM) return RTERROR;
  int rc = RTERROR;
  struct resbuf* f = rb_find(70, w.data);
  if (f && (f->resval.rint & 1) == 1) {
    rc = extrude_up(w.ent, w.data, out);
  } else if (f && ucs_object(w.ent) == RTNORM) {
    // Open: a thin box for each straight piece of the exploded polyline.
    ads_name l0, l1;
    if (ent_last(l0) == RTNORM && acedCommandS(RTSTR, ZT_T("_EXPLODE"), RTENAME, w.ent, RTSTR, ZT_T(""), RTNONE) == RTNORM) {
      ent_del_live(w.ent);
      w.copied = false;
      rc = RTNORM;
      if (ent_last(l1) == RTNORM && !(l1[0] == l0[0] && l1[1] == l0[1])) {
        ads_name piece;
        prof_walk* pw = prof_walk_after(l0, true);
        while (pw && prof_walk_next(pw, piece) == RTNORM) {
          struct resbuf* pd = acdbEntGet(piece);
          struct resbuf* t = pd ? rb_find(0, pd) : nullptr;
          ads_name box;
          if (t && zt_strcmp(t->resval.rstring, ZT_T("LINE")) == 0 && line_solid(piece, pd, 0, box) == RTNORM)
            ss_add_ent(box, target);
          rb_release(pd);
          bool last = piece[0] == l1[0] && piece[1] == l1[1];
          acdbEntDel(piece);
          if (last) break;
        }
        prof_walk_free(pw);
      }
      *made = 0;
    }
  }
  work_end(&w);
  return rc;
}

int prof_ent_rebuild(const ads_name ent, struct resbuf* data, const zt_char* type, ads_name out, int copy,
                     ads_name target, const view_rec*, int* made) {
  int rc = RTERROR;
  if (zt_strcmp(type, ZT_T("CIRCLE")) == 0) rc = circle_solid(ent, data, copy, out);
  else if (zt_strcmp(type, ZT_T("LWPOLYLINE")) == 0) rc = pline_solid(ent, data, copy, out, target, made);
  else if (zt_strcmp(type, ZT_T("LINE")) == 0) rc = line_solid(ent, data, copy, out);
  else if (zt_strcmp(type, ZT_T("ARC")) == 0) rc = arc_solid(ent, data, copy, out);
  else if (zt_strcmp(type, ZT_T("3DFACE")) == 0) rc = face_solid(ent, data, copy, out);
  ucs_world();
  return rc;
}
