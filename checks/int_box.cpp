// The boxes of the clash elements: widening, corners, edges and faces, the
// insert's object frame, the world boxes and the exact oriented-box test.
//
// The object frame is computed from the insert's data (insertion point in
// its object system, rotation, normal) by the arbitrary-axis rule, which is
// what the host's "_UCS" "_OBJECT" gives for an insert: the same numbers
// without a host command per element and per pair.
#include <cmath>

#include "checks/int_elem.h"

zt_char int_kind[INT_ELEM_SLOTS][2][INT_KIND_CAP];
double int_box[INT_ELEM_SLOTS][6];
double int_wbox[INT_ELEM_SLOTS][6];
int_frame_rec int_frame[INT_ELEM_SLOTS];

namespace {

const double k_parallel = 1e-4;

void unit(double v[3]) {
  double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (l > 0)
    for (int i = 0; i < 3; i++) v[i] /= l;
}

void cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

bool inside(const double b[6], const ads_point p) {
  return b[0] <= p[0] && p[0] <= b[1] && b[2] <= p[1] && p[1] <= b[3] && b[4] <= p[2] && p[2] <= b[5];
}

// Corners of box `moving` (frame fm) against box `fixed` (frame ff): a
// corner inside, else an edge through a face. The point is in WCS.
bool boxes_meet(const double moving[6], const int_frame_rec* fm, const double fixed[6], const int_frame_rec* ff,
                ads_point pt) {
  ads_point own[9], c[9];
  box_corners(moving, own);
  for (int k = 1; k <= 8; k++) {
    ads_point w;
    frame_to_wcs(fm, own[k], w);
    frame_from_wcs(ff, w, c[k]);
  }
  for (int k = 1; k <= 8; k++)
    if (inside(fixed, c[k])) {
      frame_to_wcs(ff, c[k], pt);
      return true;
    }
  for (int e = 1; e <= 12; e++) {
    int i1 = 0, i2 = 0;
    box_edge(e, &i1, &i2);
    const double* p1 = c[i1];
    const double* p2 = c[i2];
    for (int j = 0; j < 6; j++) {
      const int u = j / 2, v = (u + 1) % 3, w = (u + 2) % 3;
      const double d = fixed[j];
      const double f = p2[u] - p1[u];
      if (std::fabs(f) <= k_parallel) continue;
      const double t = (d - p1[u]) / f;
      ads_point hit;
      for (int k = 0; k < 3; k++) hit[k] = p1[k] + t * (p2[k] - p1[k]);
      const double lo = p1[u] < p2[u] ? p1[u] : p2[u], hi = p1[u] < p2[u] ? p2[u] : p1[u];
      if (hit[u] < lo || hit[u] > hi) continue;
      if (hit[v] < fixed[2 * v] || hit[v] > fixed[2 * v + 1]) continue;
      if (hit[w] < fixed[2 * w] || hit[w] > fixed[2 * w + 1]) continue;
      frame_to_wcs(ff, hit, pt);
      return true;
    }
  }
  return false;
}

}  // namespace

void int_box_widen(const double in[6], const zt_char* face_codes, double t, double ti, short ins, double to_dim,
                   double out[6]) {
  double m, s;
  if (t >= 0) {
    m = ins ? t + ti : t;
    s = 0;
  } else {
    s = -t;
    m = ins ? ti : 0;
  }
  size_t n = face_codes ? zt_strlen(face_codes) : 0;
  for (int k = 0; k < 6; k++) {
    const zt_char c = (size_t)k < n ? face_codes[k] : 0;
    double outwards = 0;
    if (c == ZT_T('1')) outwards = m;
    else if (c == ZT_T('0')) outwards = -(to_dim + s);
    else if (c == ZT_T('2')) outwards = -(to_dim + m + s);
    out[k] = k % 2 ? in[k] + outwards : in[k] - outwards;
  }
}

void box_corners(const double b[6], ads_point out[9]) {
  // x, y, z picks of each corner: 1 the plus value, 0 the minus value.
  static const int pick[9][3] = {{0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}, {1, 0, 0},
                                 {1, 1, 1}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}};
  out[0][0] = out[0][1] = out[0][2] = 0;
  for (int k = 1; k <= 8; k++)
    for (int a = 0; a < 3; a++) out[k][a] = b[2 * a + pick[k][a]];
}

void int_box_corners(ads_point out[9], int i) { box_corners(int_box[i], out); }

int box_edge(int edge, int* c1, int* c2) {
  static const int pairs[13][2] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                                   {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};
  if (edge < 1 || edge > 12) return RTERROR;
  *c1 = pairs[edge][0];
  *c2 = pairs[edge][1];
  return RTNORM;
}

int box_face_plane(int face, int i, double* nx, double* ny, double* nz, double* d) {
  if (face < 0 || face > 5) return RTERROR;
  const int u = face / 2;
  *nx = u == 0 ? 1 : 0;
  *ny = u == 1 ? 1 : 0;
  *nz = u == 2 ? 1 : 0;
  *d = int_box[i][face];
  return RTNORM;
}

int int_frame_of(const struct resbuf* data, int_frame_rec* f) {
  bool insert = false;
  double p[3] = {0, 0, 0}, n[3] = {0, 0, 1}, ang = 0;
  for (const struct resbuf* r = data; r; r = r->rbnext) {
    if (r->restype == -3) break;
    if (r->restype == 0 && r->resval.rstring) insert = zt_strcmp(r->resval.rstring, ZT_T("INSERT")) == 0;
    else if (r->restype == 10)
      for (int k = 0; k < 3; k++) p[k] = r->resval.rpoint[k];
    else if (r->restype == 210)
      for (int k = 0; k < 3; k++) n[k] = r->resval.rpoint[k];
    else if (r->restype == 50) ang = r->resval.rreal;
  }
  if (!insert) return RTERROR;
  unit(n);
  // The arbitrary-axis rule: the object X axis from world Y for a normal
  // near the world Z axis, else from world Z.
  double ax[3], ay[3];
  const double wy[3] = {0, 1, 0}, wz[3] = {0, 0, 1};
  if (std::fabs(n[0]) < 1.0 / 64 && std::fabs(n[1]) < 1.0 / 64) cross(wy, n, ax);
  else cross(wz, n, ax);
  unit(ax);
  cross(n, ax, ay);
  unit(ay);
  for (int k = 0; k < 3; k++) {
    f->org[k] = p[0] * ax[k] + p[1] * ay[k] + p[2] * n[k];
    f->x[k] = std::cos(ang) * ax[k] + std::sin(ang) * ay[k];
    f->y[k] = -std::sin(ang) * ax[k] + std::cos(ang) * ay[k];
    f->z[k] = n[k];
  }
  return RTNORM;
}

void frame_to_wcs(const int_frame_rec* f, const ads_point p, ads_point out) {
  ads_point r;
  for (int k = 0; k < 3; k++) r[k] = f->org[k] + p[0] * f->x[k] + p[1] * f->y[k] + p[2] * f->z[k];
  for (int k = 0; k < 3; k++) out[k] = r[k];
}

void frame_from_wcs(const int_frame_rec* f, const ads_point w, ads_point out) {
  const double d[3] = {w[0] - f->org[0], w[1] - f->org[1], w[2] - f->org[2]};
  const double r[3] = {d[0] * f->x[0] + d[1] * f->x[1] + d[2] * f->x[2],
                       d[0] * f->y[0] + d[1] * f->y[1] + d[2] * f->y[2],
                       d[0] * f->z[0] + d[1] * f->z[1] + d[2] * f->z[2]};
  for (int k = 0; k < 3; k++) out[k] = r[k];
}

int int_box_test(int a, int b, ads_point pt) {
  if (boxes_meet(int_box[b], &int_frame[b], int_box[a], &int_frame[a], pt)) return RTNORM;
  if (boxes_meet(int_box[a], &int_frame[a], int_box[b], &int_frame[b], pt)) return RTNORM;
  return RTERROR;
}

int int_wbox_meet(int a, int b) {
  for (int k = 0; k < 3; k++)
    if (int_wbox[a][2 * k + 1] < int_wbox[b][2 * k] || int_wbox[b][2 * k + 1] < int_wbox[a][2 * k]) return 0;
  return 1;
}
