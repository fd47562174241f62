// Pictures of the model: the current drawing's model space seen along a
// preset view, drawn through cairo into a PDF, SVG or PNG file. Solids
// (in model space and in the blocks of inserts) are drawn as the exact
// solid evaluator sees them along the view, hidden lines removed, the
// projection SOLPROF uses; lines, arcs, circles, polylines and the other
// curves of the drawing as their outlines, texts as texts. Everything is
// projected along the view onto the plane across it; the picture is
// fitted into the page with a margin.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/db/db_internal.h"
#include "host/plot.h"
#include "host/solid/solid_eval.h"

namespace {
const double k_page_w = 1200, k_page_h = 900, k_margin = 24;

struct stroke {
  std::vector<double> xy;  // 2D points of a polyline in the view
};
struct label {
  double x, y, h;
  std::string text;
};

struct picture {
  double ax[3], ay[3], dir[3];
  std::vector<stroke> strokes;
  std::vector<label> labels;
  std::vector<hsol_item> solids;
  void to2d(const double p[3], double* x, double* y) const {
    *x = p[0] * ax[0] + p[1] * ax[1] + p[2] * ax[2];
    *y = p[0] * ay[0] + p[1] * ay[1] + p[2] * ay[2];
  }
};

bool text_kind(const zstr& t) { return t == ZT_T("TEXT") || t == ZT_T("MTEXT") || t == ZT_T("ATTRIB"); }

void collect(database* d, const std::vector<int>& ents, const xform& t, int depth, picture* pic) {
  if (depth > 16) return;
  for (int i : ents) {
    const entity& e = d->ents[i];
    if (e.erased || (e.sub && e.type != ZT_T("ATTRIB")) || e.type == ZT_T("ATTDEF") || e.type == ZT_T("VIEWPORT"))
      continue;
    const zstr& ty = e.type;
    if (ty == ZT_T("3DSOLID")) {
      hsol_item it;
      it.idx = i;
      for (int r = 0; r < 3; r++)
        for (int c = 0; c < 4; c++) it.m[r * 4 + c] = t.m[r][c];
      pic->solids.push_back(it);
      continue;
    }
    if (ty == ZT_T("INSERT")) {
      int blk = hdb_block_of(d, hdb_get_str(e, 2));
      if (blk >= 0) collect(d, d->blocks[blk].ents, hdb_mul(t, hdb_insert_xform(d, e)), depth + 1, pic);
      collect(d, hdb_subs(d, i), t, depth + 1, pic);
      continue;
    }
    if (text_kind(ty)) {
      if (ty == ZT_T("ATTRIB") && (hdb_get_int(e, 70, 0) & 1)) continue;
      std::vector<double> seg;
      hdb_outline(d, i, seg, depth);
      if (seg.size() < 3) continue;
      double w[3], x, y;
      hdb_apply(t, &seg[0], w);
      pic->to2d(w, &x, &y);
      double up[3] = {0, hdb_get_real(e, 40, 1), 0}, wu[3];
      hdb_apply_dir(t, up, wu);
      label l{x, y, std::sqrt(wu[0] * wu[0] + wu[1] * wu[1] + wu[2] * wu[2]), hdb_utf8(hdb_get_str(e, 1))};
      pic->labels.push_back(l);
      continue;
    }
    std::vector<double> seg;
    hdb_outline(d, i, seg, depth);
    for (size_t k = 0; k + 5 < seg.size(); k += 6) {
      stroke s;
      for (int j = 0; j < 2; j++) {
        double w[3], x, y;
        hdb_apply(t, &seg[k + 3 * j], w);
        pic->to2d(w, &x, &y);
        s.xy.insert(s.xy.end(), {x, y});
      }
      pic->strokes.push_back(s);
    }
  }
}

void edge_strokes(const std::vector<hsol_edge>& edges, picture* pic) {
  double nn[3] = {pic->dir[0], pic->dir[1], pic->dir[2]};
  for (const hsol_edge& e : edges) {
    std::vector<double> pts;
    hsol_edge_points(e, nn, 64, pts);
    stroke s;
    for (size_t k = 0; k + 2 < pts.size(); k += 3) {
      double x, y;
      pic->to2d(&pts[k], &x, &y);
      s.xy.insert(s.xy.end(), {x, y});
    }
    if (s.xy.size() >= 4) pic->strokes.push_back(s);
  }
}

bool view_dir(const std::string& v, double dir[3]) {
  static const struct {
    const char* name;
    double d[3];
  } views[] = {{"TOP", {0, 0, 1}}, {"FRONT", {0, -1, 0}}, {"RIGHT", {1, 0, 0}}, {"SE", {1, -1, 1}}};
  for (const auto& w : views)
    if (v == w.name) {
      std::memcpy(dir, w.d, sizeof w.d);
      return true;
    }
  return false;
}

bool ends_with(const std::string& s, const char* e) {
  size_t n = std::strlen(e);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; i++)
    if (std::tolower((unsigned char)s[s.size() - n + i]) != e[i]) return false;
  return true;
}
}  // namespace

int host_plot(const std::string& view, const std::string& file, std::string* err) {
  picture pic;
  if (!view_dir(view, pic.dir)) {
    *err = "no view '" + view + "': the views are TOP, FRONT, RIGHT and SE";
    return RTERROR;
  }
  int kind = ends_with(file, ".pdf") ? 0 : ends_with(file, ".svg") ? 1 : ends_with(file, ".png") ? 2 : -1;
  if (kind < 0) {
    *err = "the picture's file '" + file + "' does not end in .pdf, .svg or .png";
    return RTERROR;
  }
  database* d = hdb_cur();
  if (!d) {
    *err = "no drawing is open";
    return RTERROR;
  }
  hdb_norm(pic.dir);
  hdb_arb_axis(pic.dir, pic.ax, pic.ay);
  std::vector<int> model;
  for (int i : d->main)
    if (hdb_get_int(d->ents[i], 67, 0) != 1) model.push_back(i);
  collect(d, model, hdb_identity(), 0, &pic);
  if (!pic.solids.empty()) {
    std::vector<hsol_edge> vis, hid;
    if (!hsol_profile_items(d, pic.solids, pic.dir, 0.01, &vis, &hid)) {
      *err = "the solids cannot be seen along the view: the exact solid evaluator is not in this build, or a "
             "solid has no exact shape";
      return RTERROR;
    }
    edge_strokes(vis, &pic);
  }
  if (pic.strokes.empty() && pic.labels.empty()) {
    *err = "the drawing's model is empty: nothing to plot";
    return RTERROR;
  }
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  auto grow = [&](double x, double y) {
    lo[0] = std::min(lo[0], x);
    lo[1] = std::min(lo[1], y);
    hi[0] = std::max(hi[0], x);
    hi[1] = std::max(hi[1], y);
  };
  for (const stroke& s : pic.strokes)
    for (size_t k = 0; k + 1 < s.xy.size(); k += 2) grow(s.xy[k], s.xy[k + 1]);
  for (const label& l : pic.labels) grow(l.x, l.y);
  double w = std::max(hi[0] - lo[0], 1e-9), h = std::max(hi[1] - lo[1], 1e-9);
  double sc = std::min((k_page_w - 2 * k_margin) / w, (k_page_h - 2 * k_margin) / h);
  double ox = (k_page_w - sc * w) / 2 - sc * lo[0], oy = (k_page_h - sc * h) / 2 + sc * hi[1];
  cairo_surface_t* surf = kind == 0   ? cairo_pdf_surface_create(file.c_str(), k_page_w, k_page_h)
                          : kind == 1 ? cairo_svg_surface_create(file.c_str(), k_page_w, k_page_h)
                                      : cairo_image_surface_create(CAIRO_FORMAT_RGB24, (int)k_page_w, (int)k_page_h);
  if (cairo_surface_status(surf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surf);
    *err = "cannot write the picture '" + file + "'";
    return RTERROR;
  }
  cairo_t* cr = cairo_create(surf);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const stroke& s : pic.strokes) {
    cairo_move_to(cr, ox + sc * s.xy[0], oy - sc * s.xy[1]);
    for (size_t k = 2; k + 1 < s.xy.size(); k += 2) cairo_line_to(cr, ox + sc * s.xy[k], oy - sc * s.xy[k + 1]);
    cairo_stroke(cr);
  }
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (const label& l : pic.labels) {
    cairo_set_font_size(cr, std::max(1.0, l.h * sc));
    cairo_move_to(cr, ox + sc * l.x, oy - sc * l.y);
    cairo_show_text(cr, l.text.c_str());
  }
  cairo_destroy(cr);
  cairo_status_t st = CAIRO_STATUS_SUCCESS;
  if (kind == 2) st = cairo_surface_write_to_png(surf, file.c_str());
  cairo_surface_finish(surf);
  if (st == CAIRO_STATUS_SUCCESS) st = cairo_surface_status(surf);
  cairo_surface_destroy(surf);
  if (st != CAIRO_STATUS_SUCCESS) {
    *err = "cannot write the picture '" + file + "'";
    return RTERROR;
  }
  return RTNORM;
}
