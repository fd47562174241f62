// route-walk: the connectivity of one line of a set-up model drawing, as
// the system builds it: the line's components with their blocks, layers
// and lengths, the start component, the route order, the failure flag of
// the walk with its messages, and the line's connections to other lines
// and to nozzles. With --equipment it first prints the drawing's
// equipment items: each item's name, layer and anchor, and each of its
// nozzles with the equipment field of its code (LCC columns 1 to 25), its
// root (insertion point) and its face point (connection 1). With
// --annotations LAYER it first prints the annotations on that layer: each
// text with its handle, text and insertion point, each insert with its
// handle, block, insertion point and the values of its attributes.
//
//   route-walk [--drive X=DIR]... [--registry FILE] [--equipment] [--annotations LAYER] DRAWING LINE
//
// The plug-in is linked in and started in the drawing as the host starts
// it (zt_ini). LINE is the line's name (as the line list holds it, without
// trailing blanks). Exit status 0 when the line is connected, 1 when the
// walk reports it not connected or a component of the line cannot be read
// (named on a "damaged:" line), 2 for a usage error, a drawing that cannot
// be set up or a line the drawing does not define.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "base/dbf_typed.h"
#include "base/dxf_type.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/ss_tab.h"
#include "cadkit/trans.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/cmp_whole.h"
#include "catalogue/connect.h"
#include "catalogue/line_list.h"
#include "entry/entry_point.h"
#include "host/control.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/ss.h"
#include "host/input.h"
#include "host/lisp.h"
#include "host/win_control.h"
#include "records/cat_tab.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

typedef std::basic_string<zt_char> zstr;

int usage(const char* why) {
  if (why) std::fprintf(stderr, "route-walk: %s\n", why);
  std::fprintf(stderr,
               "Usage: route-walk [--drive X=DIR]... [--registry FILE] [--equipment] [--annotations LAYER] DRAWING LINE\n"
               "Builds the connectivity of the line LINE of the set-up model drawing DRAWING (a Windows\n"
               "path of the mapped drives) and prints its components, start component, route order,\n"
               "failure flag and its connections to other lines and nozzles. --equipment first prints\n"
               "the drawing's equipment items (name, layer, anchor) and their nozzles (equipment field\n"
               "of the code, root and face point); --annotations LAYER first prints the texts and the\n"
               "inserts on that layer (handle, text or block and attribute values, insertion point).\n");
  return 2;
}

std::string u8(const zt_char* s) { return s ? zt_to_utf8(s) : std::string(); }
std::string trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string text_of(dbf* t, const char* field) {
  list_cell* c = dbf_field(zt_from_utf8(field).c_str(), t);
  return c && dxf_restype(c->restype) == RTSTR && c->resval.rstring ? trim(u8(c->resval.rstring)) : std::string();
}

std::string handle_of(const ads_name e) {
  struct resbuf* d = acdbEntGet(e);
  std::string h;
  for (struct resbuf* r = d; r; r = r->rbnext)
    if (r->restype == 5 && r->resval.rstring) h = u8(r->resval.rstring);
  acutRelRb(d);
  return h;
}

std::string group_text(const ads_name e, int code) {
  struct resbuf* d = acdbEntGet(e);
  std::string s;
  for (struct resbuf* r = d; r; r = r->rbnext)
    if (r->restype == code && r->resval.rstring) s = u8(r->resval.rstring);
  acutRelRb(d);
  return s;
}

// The route layer of the line: the layer ("8") of its definition in the
// drawing's line list.
std::string line_layer(const std::string& line) {
  dbf* l = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  if (!l) return "";
  for (list_cell* r = l->head; r; r = r->cdr) {
    l->curr = r;
    std::string name = text_of(l, "LCC_1000");
    if (name.substr(0, line.size()) == line && trim(name.substr(0, 35)) == line) return text_of(l, "8");
  }
  return "";
}

// A line's component table as the line commands select it.
int line_table(const zstr& layers, dbf* t) {
  list_cell* codes = build_list(RTSHORT, -1, RTSHORT, 2, RTSHORT, 10, 0);
  list_cell* req = build_list(RTSTR, app_zt, 0);
  for (const char* g : {"LCC", "COD", "PDL", "ORD", "CLS"})
    req = list_append_sub(build_list(RTSTR, zt_from_utf8(g).c_str(), RTSHORT, 1000, 0), req);
  for (const char* g : {"FL", "FCMP", "FACE", "NCP", "CNT", "IMP"})
    req = list_append_sub(build_list(RTSTR, zt_from_utf8(g).c_str(), RTSHORT, 1070, 0), req);
  struct resbuf* filter = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, layers.c_str(), 0);
  int rc = ssget_xdata_tab(filter, codes, req, ZT_T("_X"), nullptr, nullptr, 0, t);
  acutRelRb(filter);
  list_free(codes);
  list_free(req);
  return rc;
}

// The component's code, block, handle and layer, and a pipe's length.
std::string describe(dbf* tcmp, const ads_name e) {
  std::string code, cls;
  for (list_cell* r = tcmp->head; r; r = r->cdr) {
    tcmp->curr = r;
    ads_name x;
    if (list_get_ename(x, dbf_field(ZT_T("-1"), tcmp)) == RTNORM && x[0] == e[0] && x[1] == e[1])
      code = text_of(tcmp, "COD_1000"), cls = text_of(tcmp, "CLS_1000");
  }
  // A pipe's length: its own parameter (the first real of its group PARAM),
  // as the material lists count it.
  char len[64] = "";
  if (cls == "PIPE") {
    struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
    struct resbuf* data = apps ? acdbEntGetX(e, apps) : nullptr;
    struct resbuf* p = data ? xdata_find_item(data, ZT_T("PARAM"), 1040) : nullptr;
    if (p) std::snprintf(len, sizeof len, " length %.2f (its parameter)", p->resval.rreal);
    acutRelRb(data);
    acutRelRb(apps);
  }
  return code + " " + group_text(e, 2) + " " + handle_of(e) + " layer " + group_text(e, 8) + len;
}

// The drawing's equipment items from its equipment index, and the nozzles
// on each item's layer: the inserts whose code completes to class NOZZLE.
void print_equipment() {
  std::printf("equipment:\n");
  if (equ_index_build() != RTNORM || !ldwg_curr->l_equ || !ldwg_curr->l_equ->head) {
    std::printf("  none\n");
    return;
  }
  dbf* t = ldwg_curr->l_equ;
  for (list_cell* r = t->head; r; r = r->cdr) {
    t->curr = r;
    ads_name anchor;
    std::string name = text_of(t, "EQU_1000"), layer = text_of(t, "8");
    std::string h = list_get_ename(anchor, dbf_field(ZT_T("-1"), t)) == RTNORM ? handle_of(anchor) : "?";
    zstr ly = zt_from_utf8(layer);
    struct resbuf* filter = acutBuildList(8, ly.c_str(), 0);
    ads_name ss;
    int got = acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, ss);
    acutRelRb(filter);
    int32_t n = 0;
    if (got == RTNORM) acedSSLength(ss, &n);
    std::printf("  item %s layer %s anchor %s, objects on the layer %d\n", name.c_str(), layer.c_str(), h.c_str(), (int)n);
    if (got != RTNORM) continue;
    for (int32_t i = 0; i < n; i++) {
      ads_name e;
      zt_char lcc[LCC_CMP_LEN + 1];
      if (acedSSName(ss, i, e) != RTNORM || group_text(e, 0) != "INSERT" ||
          xdata_get(e, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 1) != RTNORM)
        continue;
      cmp_p c;
      cmp_init(&c);
      lcc_unpack(lcc, &c);
      if (cod_lookup(&c) != RTNORM || zt_strncmp(c.cls, ZT_T("NOZZLE"), 6) != 0) continue;
      std::string field = u8(lcc).substr(0, 25);
      std::printf("    nozzle %s %s %s: equipment field \"%s\"", trim(u8(c.coda)).c_str(), group_text(e, 2).c_str(),
                  handle_of(e).c_str(), field.c_str());
      ads_point root, face;
      if (ent_pt_wcs(e, 10, root) == RTNORM) std::printf(", root %.2f,%.2f,%.2f", root[0], root[1], root[2]);
      if (xdata_get_pt(e, app_zt, ZT_T("D1"), 1011, face) == RTNORM)
        std::printf(", face %.2f,%.2f,%.2f", face[0], face[1], face[2]);
      std::printf("\n");
    }
    acedSSFree(ss);
  }
}

// The annotations on a layer: each text with its handle, text and
// insertion point; each insert with its handle, block, insertion point and
// the values of its attributes.
void print_annotations(const std::string& layer) {
  std::printf("annotations on the layer %s:\n", layer.c_str());
  zstr ly = zt_from_utf8(layer);
  struct resbuf* filter = acutBuildList(8, ly.c_str(), 0);
  ads_name ss;
  int got = acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, ss);
  acutRelRb(filter);
  int32_t n = 0;
  if (got == RTNORM) acedSSLength(ss, &n);
  int shown = 0;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    ads_point at = {0, 0, 0};
    if (acedSSName(ss, i, e) != RTNORM) continue;
    std::string kind = group_text(e, 0);
    if (kind != "TEXT" && kind != "INSERT") continue;
    ent_pt_wcs(e, 10, at);
    if (kind == "TEXT") {
      std::printf("  text %s \"%s\" at %.2f,%.2f,%.2f\n", handle_of(e).c_str(), group_text(e, 1).c_str(), at[0], at[1],
                  at[2]);
    } else {
      std::printf("  insert %s %s at %.2f,%.2f,%.2f", handle_of(e).c_str(), group_text(e, 2).c_str(), at[0], at[1], at[2]);
      ads_name a = {e[0], e[1]};
      while (acdbEntNext(a, a) == RTNORM && group_text(a, 0) == "ATTRIB")
        std::printf(" %s=\"%s\"", group_text(a, 2).c_str(), group_text(a, 1).c_str());
      std::printf("\n");
    }
    shown++;
  }
  if (!shown) std::printf("  none\n");
  if (got == RTNORM) acedSSFree(ss);
}

void print_new_lines(size_t* from) {
  std::string t = host_transcript();
  if (t.size() <= *from) return;
  std::string part = t.substr(*from);
  *from = t.size();
  size_t at = 0;
  while (at < part.size()) {
    size_t n = part.find('\n', at);
    std::string l = part.substr(at, n == std::string::npos ? std::string::npos : n - at);
    if (!trim(l).empty()) std::printf("  message: %s\n", trim(l).c_str());
    if (n == std::string::npos) break;
    at = n + 1;
  }
}

int walk(const std::string& line) {
  std::string ly = line_layer(line);
  if (ly.empty()) {
    std::fprintf(stderr, "route-walk: the drawing defines no line %s\n", line.c_str());
    return 2;
  }
  const zstr cly = zt_from_utf8("C" + ly), xly = zt_from_utf8("X" + ly);
  std::printf("line %s, route layer %s, component layer %s\n", line.c_str(), ly.c_str(), ("C" + ly).c_str());
  dbf* tcnpt = dbf_new();
  dbf* pipes = dbf_new();
  dbf* tcmp = dbf_new();
  dbf* lpt = dbf_new();
  dbf* all = dbf_new();
  dbf* all_pipes = dbf_new();
  dbf* tcnt = dbf_new();
  dbf* tline = dbf_new();
  list_cell* list = nullptr;
  list_cell* tree = nullptr;
  int rc = 0, unreadable = 0;
  host_transcript_clear();
  size_t seen = 0;
  if (zt_cnpt_all(tcnpt, pipes, 1, cly.c_str(), xly.c_str()) != RTNORM || line_table(cly + ZT_T(",") + xly, tcmp) != RTNORM) {
    std::printf("no components\n");
    rc = 1;
  }
  if (rc == 0) {
    list = cmp_cnpt_list(tcmp, 1011, 1, 1, 0, 1, tcnpt, 1, 0, 1);
    dbf_define(lpt, RT3DPOINT, ZT_T("PT"), RTENAME, ZT_T("EN"), RTSTR, ZT_T("D"), RTSTR, ZT_T("DIAM"), 0);
    if (!list || build_lpt(list, lpt, 1) != RTNORM) rc = 1;
  }
  if (rc == 0) {
    std::printf("components:\n");
    // A component whose own data cannot be read is named, and the walk
    // exits 1 whatever the route gives.
    std::vector<std::string> damaged;
    for (list_cell* r = tcmp->head; r; r = r->cdr) {
      tcmp->curr = r;
      ads_name e;
      if (list_get_ename(e, dbf_field(ZT_T("-1"), tcmp)) != RTNORM) continue;
      std::printf("  %s\n", describe(tcmp, e).c_str());
      zt_char what[128];
      if (cmp_data_whole(e, what, 128) != RTNORM) damaged.push_back(handle_of(e) + " " + u8(what));
    }
    for (const std::string& d : damaged) std::printf("damaged: %s\n", d.c_str());
    if (!damaged.empty()) unreadable = 1;
    ads_name start;
    if (route_start_cmp(tcmp, start, list, lpt, 0) != RTNORM) rc = 1;
    if (rc == 0) {
      std::printf("start: %s\n", describe(tcmp, start).c_str());
      int fail = 0;
      print_new_lines(&seen);
      tree = build_lt_en(tcmp, list, lpt, &fail, 0, 1, start, 0, nullptr);
      std::printf("route:\n");
      // Breadth first, as the walk found them.
      std::vector<list_cell*> q;
      if (tree) q.push_back(tree);
      for (size_t k = 0; k < q.size(); k++) {
        ads_name e = {q[k]->resval.rlname[0], q[k]->resval.rlname[1]};
        std::printf("  %zu %s\n", k + 1, describe(tcmp, e).c_str());
        for (list_cell* link = q[k]->cdr; link; link = link->cdr)
          if (link->car) q.push_back(link->car);
      }
      std::printf("failure flag: %d\n", fail);
      print_new_lines(&seen);
      if (fail) rc = 1;
    }
  }
  if (list) {
    int counter = 0;
    ads_name ss = {0, 0};
    std::printf("connections:\n");
    if (zt_cnpt_all(all, all_pipes, 0, nullptr, nullptr) == RTNORM &&
        build_cnt(all, lpt, cly.c_str(), xly.c_str(), ss, tline, tcnt, 0, &counter, 1, 1, all_pipes) == RTNORM) {
      for (list_cell* r = tcnt->head; r; r = r->cdr) {
        tcnt->curr = r;
        list_cell* pt = dbf_field(ZT_T("PT"), tcnt);
        std::printf("  %s %s %s", text_of(tcnt, "LY").c_str(), text_of(tcnt, "LE").c_str(), text_of(tcnt, "NAME").c_str());
        if (pt && dxf_restype(pt->restype) == RT3DPOINT)
          std::printf(" at %.2f,%.2f,%.2f", pt->resval.rpoint[0], pt->resval.rpoint[1], pt->resval.rpoint[2]);
        std::printf("\n");
      }
      if (counter == 0) std::printf("  none\n");
    }
    print_new_lines(&seen);
  }
  list_free(tree);
  list_free(list);
  for (dbf* t : {tcnpt, pipes, tcmp, lpt, all, all_pipes, tcnt, tline}) dbf_free(t);
  return rc == 0 && unreadable ? 1 : rc;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::vector<std::pair<char, std::string>> drives;
  std::string registry, drawing, line, annotations;
  bool equipment = false;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    if (a == "-h" || a == "--help") return usage(nullptr), 0;
    if (a == "--drive" && i + 1 < argc) {
      std::string v = argv[++i];
      if (v.size() < 3 || v[1] != '=') return usage("--drive takes X=DIR");
      drives.push_back({v[0], v.substr(2)});
    } else if (a == "--registry" && i + 1 < argc) {
      registry = argv[++i];
    } else if (a == "--equipment") {
      equipment = true;
    } else if (a == "--annotations" && i + 1 < argc) {
      annotations = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      return usage(("unknown option " + a).c_str());
    } else if (drawing.empty()) {
      drawing = a;
    } else if (line.empty()) {
      line = a;
    } else {
      return usage("one drawing and one line");
    }
  }
  if (drawing.empty() || line.empty()) return usage("a drawing and a line are needed");
  host_reset();
  for (const auto& d : drives) host_fs_map_drive(d.first, d.second);
  std::string err;
  if (!registry.empty() && host_reg_load(registry, &err) != 0)
    return std::fprintf(stderr, "route-walk: %s\n", err.c_str()), 2;
  if (host_app_attach("zt_plugin", ZT_ENTRY_POINT) != 0) return std::fprintf(stderr, "route-walk: no plug-in\n"), 2;
  host_doc* doc = host_doc_open(drawing, &err);
  if (!doc) return std::fprintf(stderr, "route-walk: %s\n", err.c_str()), 2;
  host_lisp_result r{};
  host_lisp_eval("(zt_ini \"C:\\\\Program Files\\\\CAD\\\\\")", &r);
  int rc;
  if (!ldwg_curr || ldwg_curr->zt_ok != 1) {
    std::fprintf(stderr, "route-walk: the drawing is not set up:\n%s\n", host_transcript().c_str());
    rc = 2;
  } else {
    if (!annotations.empty()) print_annotations(annotations);
    if (equipment) print_equipment();
    rc = walk(line);
  }
  host_doc_close_all();
  host_app_unload_all();
  ldwg_free_all();
  cat_tabs_free();
  msg_table_free();
  return rc;
}
