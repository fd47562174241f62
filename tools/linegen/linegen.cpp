// The line generator.
#include "linegen.h"

#include <cstdio>
#include <cstring>

#include "host/db.h"
#include "host/dxf.h"

namespace {

struct gen {
  int made = 0;
  bool ok = true;
  // The connection codes carry joint marks that agree at every joint: "0"
  // on the first connection, "1" on the others; else the class "B1A".
  bool marks = false;
};

void make(gen* g, struct resbuf* rb) {
  if (!rb || acdbEntMake(rb) != RTNORM) g->ok = false;
  acutRelRb(rb);
}

void block(gen* g, const zt_char* name) {
  const ads_point o = {0, 0, 0};
  make(g, acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, name, 8, ZT_T("0"), 10, o, 70, 0, 0));
  make(g, acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0));
}

// The line being written: its name and component layer, and whether its
// next component is its first.
struct gen_line {
  zt_char name[32];
  zt_char layer[16];
  bool first;
  bool fcmp;
};

// A component of the code with its connection points; the line's first
// one carries the first-component mark when the line asks for it.
void cmp(gen* g, gen_line* l, const zt_char* cod, const ads_point* pts, int n) {
  zt_char lcc[120];
  // Line name 25, pipe class 6, insulation class 6, code 6, the rest blank.
  zt_snprintf(lcc, 120, ZT_T("%-25s%-6s%-6s%-6s%70s"), l->name, ZT_T("B1A"), ZT_T(""), cod, ZT_T(""));
  struct resbuf* head = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, l->layer, 2, cod, 10, pts[0], -3, 1001,
                                      ZT_T("3R-EZ"), 1002, ZT_T("{"), 1000, ZT_T("LCC"), 1000, lcc, 1002, ZT_T("}"), 0);
  struct resbuf* tail = head;
  while (tail && tail->rbnext) tail = tail->rbnext;
  for (int i = 0; i < n && tail; i++) {
    zt_char grp[8];
    zt_snprintf(grp, 8, ZT_T("D%d"), i + 1);
    const zt_char* code = !g->marks ? ZT_T("150   BW  B1A       ") : i == 0 ? ZT_T("150   BW  0") : ZT_T("150   BW  1");
    tail->rbnext = acutBuildList(1002, ZT_T("{"), 1000, grp, 1000, code, 1011, pts[i], 1002, ZT_T("}"), 0);
    while (tail && tail->rbnext) tail = tail->rbnext;
  }
  if (tail) tail->rbnext = acutBuildList(1002, ZT_T("{"), 1000, ZT_T("FL"), 1070, 0, 1002, ZT_T("}"), 0);
  if (l->first && l->fcmp) {
    while (tail && tail->rbnext) tail = tail->rbnext;
    if (tail) tail->rbnext = acutBuildList(1002, ZT_T("{"), 1000, ZT_T("FCMP"), 1070, 1, 1002, ZT_T("}"), 0);
  }
  l->first = false;
  make(g, head);
  g->made++;
}

void step(ads_point p, const double* d, double len, ads_point out) {
  for (int i = 0; i < 3; i++) out[i] = p[i] + d[i] * len;
}

// One line of n components starting at the origin o: its LINE definition
// on the route layer LR<k> and the serpentine of its components on CLR<k>.
void line(gen* g, int k, int n, const ads_point o, bool fcmp) {
  gen_line l;
  zt_snprintf(l.name, 32, ZT_T("10-W-%03d"), k);
  zt_snprintf(l.layer, 16, ZT_T("CLR%d"), k);
  l.first = true;
  l.fcmp = fcmp;
  zt_char lylr[16];
  zt_snprintf(lylr, 16, ZT_T("LR%d"), k);
  // The line code: name 25, class 6, insulation class 6, diameter 6, gasket
  // thickness and gap "%6.2f", name 26-35 and class 7-9 blank.
  zt_char code[80];
  zt_snprintf(code, 80, ZT_T("%-25s%-6s%-6s%-6s%6.2f%6.2f%13s"), l.name, ZT_T("B1A"), ZT_T(""), ZT_T("150"), 2.0, 0.0,
              ZT_T(""));
  make(g, acutBuildList(RTDXF0, ZT_T("INSERT"), 8, lylr, 2, ZT_T("LINE"), 10, o, -3, 1001, ZT_T("3R-EZ"), 1002,
                        ZT_T("{"), 1000, ZT_T("LCC"), 1000, code, 1002, ZT_T("}"), 1002, ZT_T("{"), 1000, ZT_T("DAT"),
                        1000, ZT_T("20240101.1200"), 1002, ZT_T("}"), 0));
  // The serpentine: +X, +Y, -X, +Y, +X ... with an elbow at each turn.
  const double dirs[4][3] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 1, 0}};
  const double up[3] = {0, 0, 1};
  int turn = 0;
  ads_point p = {o[0], o[1], o[2]};
  const int end = g->made + n;
  for (int k0 = g->made; g->made < end && g->ok;) {
    const double* d = dirs[turn % 4];
    ads_point pts[3];
    for (int i = 0; i < 3; i++) pts[0][i] = p[i];
    int c = g->made - k0;
    if (c > 0 && c % 100 == 50 && end - g->made >= 3) {
      // A tee and its branch: a pipe and a valve rising from it.
      step(p, d, 300, pts[1]);
      step(p, d, 150, pts[2]);
      step(pts[2], up, 150, pts[2]);
      cmp(g, &l, ZT_T("TEE001"), pts, 3);
      ads_point b[2];
      for (int i = 0; i < 3; i++) b[0][i] = pts[2][i];
      step(b[0], up, 500, b[1]);
      cmp(g, &l, ZT_T("PIP001"), b, 2);
      for (int i = 0; i < 3; i++) b[0][i] = b[1][i];
      step(b[0], up, 300, b[1]);
      cmp(g, &l, ZT_T("VAL001"), b, 2);
      for (int i = 0; i < 3; i++) p[i] = pts[1][i];
    } else if (c > 0 && c % 10 == 0) {
      const double* d2 = dirs[(turn + 1) % 4];
      step(p, d, 150, pts[1]);
      step(pts[1], d2, 150, pts[1]);
      cmp(g, &l, ZT_T("ELB001"), pts, 2);
      for (int i = 0; i < 3; i++) p[i] = pts[1][i];
      turn++;
    } else if (c % 3 == 2) {
      step(p, d, 300, pts[1]);
      cmp(g, &l, ZT_T("VAL001"), pts, 2);
      for (int i = 0; i < 3; i++) p[i] = pts[1][i];
    } else {
      step(p, d, 1000, pts[1]);
      cmp(g, &l, ZT_T("PIP001"), pts, 2);
      for (int i = 0; i < 3; i++) p[i] = pts[1][i];
    }
  }
}

int write(int n, int per_line, bool fcmp, bool marks, const std::string& path, std::string* err) {
  host_db* db = host_db_new();
  host_db* was = host_db_current();
  host_db_set_current(db);
  acdbRegApp(ZT_T("3R-EZ"));
  gen g;
  g.marks = marks;
  for (const zt_char* b : {ZT_T("LINE"), ZT_T("PIP001"), ZT_T("VAL001"), ZT_T("ELB001"), ZT_T("TEE001")}) block(&g, b);
  // Each line's serpentine advances up to about 400 units in Y per component: the
  // next line starts beyond it, so no two lines touch.
  double y = 0;
  for (int k = 1; g.made < n && g.ok; k++) {
    int m = n - g.made;
    if (m > per_line) m = m - per_line < 2 ? m - 2 : per_line;
    const ads_point o = {0, y, 0};
    line(&g, k, m, o, fcmp);
    y += 500.0 * m + 5000.0;
  }
  int rc = 0;
  if (!g.ok) {
    if (err) *err = "an entity was refused";
    rc = -1;
  } else if (host_dxf_write(db, path, err) != 0) {
    rc = -1;
  }
  host_db_set_current(was);
  host_db_free(db);
  return rc;
}

}  // namespace

int linegen_write(int n, const std::string& path, std::string* err) {
  if (n < 2) {
    if (err) *err = "a line needs at least 2 components";
    return -1;
  }
  return write(n, n, false, false, path, err);
}

int linegen_write_marked(int n, const std::string& path, std::string* err) {
  if (n < 2) {
    if (err) *err = "a line needs at least 2 components";
    return -1;
  }
  return write(n, n, false, true, path, err);
}

int linegen_write_lines(int n, int per_line, const std::string& path, std::string* err) {
  if (n < 2 || per_line < 2) {
    if (err) *err = "a line needs at least 2 components";
    return -1;
  }
  return write(n, per_line, true, false, path, err);
}
