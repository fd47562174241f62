// Polylines in the commands: the explode of an LWPOLYLINE into its LINEs
// and ARCs, and the perimeter and area of "_AREA" "_OBJECT" with exact arcs
// (bulges) and the 3D lengths of a 3D POLYLINE.
#include <cmath>

#include "host/cmd/cmd_internal.h"

// The LINEs and ARCs of an LWPOLYLINE, in its plane and its order, on its
// layer with its colour, line type, line weight, line type scale and
// thickness; the polyline is erased. false (nothing changed) when it has
// no segment.
bool hcmd_explode_lwpolyline(database* d, int idx) {
  pl_shape s;
  if (!hdb_pline_shape(d, idx, &s) || s.segs.empty()) return false;
  const entity& e = d->ents[idx];
  std::vector<gval> common;
  for (const gval& v : e.g)
    if (v.code == 67 || v.code == 410 || v.code == 8 || v.code == 6 || v.code == 62 || v.code == 370 ||
        v.code == 48 || v.code == 39)
      common.push_back(v);
  double n[3] = {s.n[0], s.n[1], s.n[2]};
  bool widths = false;
  for (const gval& v : e.g)
    if ((v.code == 40 || v.code == 41 || v.code == 43) && v.p[0] != 0) widths = true;
  std::vector<std::vector<gval>> made;
  for (const pl_seg& g : s.segs) {
    std::vector<gval> l = common;
    if (g.arc) {
      l.push_back(hdb_gpt(10, g.c));
      l.push_back(hdb_greal(40, g.r));
      l.push_back(hdb_greal(50, g.a0));
      l.push_back(hdb_greal(51, g.a1));
    } else {
      double a[3], b[3];
      hdb_pline_to_wcs(s, g.a, a);
      hdb_pline_to_wcs(s, g.b, b);
      l.push_back(hdb_gpt(10, a));
      l.push_back(hdb_gpt(11, b));
    }
    l.push_back(hdb_gpt(210, n));
    made.push_back(l);
  }
  for (size_t k = 0; k < s.segs.size(); k++) {
    int ni = hdb_new_entity(d, s.segs[k].arc ? ZT_T("ARC") : ZT_T("LINE"));
    d->ents[ni].g = made[k];
    hdb_attach(d, ni, OWN_MAIN, 0);
  }
  hdb_erase(d, idx, true);
  if (widths) hcmd_print("Exploding this polyline has lost width information.");
  return true;
}

// Perimeter and area of a polyline: the straight and arc lengths (3D
// lengths for a 3D POLYLINE); the area of the outline closed by a straight
// segment, arcs included. false for what is no polyline of lines and arcs.
bool hcmd_pline_measure(database* d, int idx, double* per, double* area) {
  pl_shape s;
  if (!hdb_pline_shape(d, idx, &s)) return false;
  double P = 0, A = 0, N[3] = {0, 0, 0};
  for (const pl_seg& g : s.segs) {
    P += pl_seg_length(g);
    if (s.world) {
      // Newell's vector area of the 3D outline.
      N[0] += (g.a[1] - g.b[1]) * (g.a[2] + g.b[2]);
      N[1] += (g.a[2] - g.b[2]) * (g.a[0] + g.b[0]);
      N[2] += (g.a[0] - g.b[0]) * (g.a[1] + g.b[1]);
      continue;
    }
    A += g.a[0] * g.b[1] - g.b[0] * g.a[1];
    if (g.arc) A += g.r * g.r * (g.sweep - std::sin(g.sweep));  // twice the circular segment, signed
  }
  if (!s.segs.empty() && !s.closed) {
    const pl_seg& f = s.segs.front();
    const pl_seg& l = s.segs.back();
    if (s.world) {
      N[0] += (l.b[1] - f.a[1]) * (l.b[2] + f.a[2]);
      N[1] += (l.b[2] - f.a[2]) * (l.b[0] + f.a[0]);
      N[2] += (l.b[0] - f.a[0]) * (l.b[1] + f.a[1]);
    } else {
      A += l.b[0] * f.a[1] - f.a[0] * l.b[1];
    }
  }
  *per = P;
  *area = s.world ? std::sqrt(N[0] * N[0] + N[1] * N[1] + N[2] * N[2]) / 2 : std::fabs(A) / 2;
  return true;
}
