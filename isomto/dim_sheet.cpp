// The dimension engine's entry: the sheet read into the dimension table,
// its rows prepared from the catalogue, the connectivity and route rebuilt
// on the sheet and the runs walked. The UCS and the text style are put
// back afterwards, so that what the extraction draws next is unaffected.
#include <cmath>

#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/pt.h"
#include "base/str.h"
#include "cadkit/files.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/ss_tab.h"
#include "cadkit/ucs.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/connect.h"
#include "catalogue/row_put.h"
#include "records/cat_tab.h"
#include "host/cmd.h"
#include "host/docs.h"
#include "host/input.h"
#include "isomto/dim_marks.h"
#include "isomto/dim_sheet.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

std::pair<intptr_t, intptr_t> key_of(const list_cell* en) { return {en->resval.rlname[0], en->resval.rlname[1]}; }

// The UCS as it was, put back by its origin and axes.
struct ucs_keep {
  ads_point org{}, xd{}, yd{};
  bool ok = false;
  ucs_keep() {
    struct resbuf o, x, y;
    ok = acedGetVar(ZT_T("UCSORG"), &o) == RTNORM && acedGetVar(ZT_T("UCSXDIR"), &x) == RTNORM &&
         acedGetVar(ZT_T("UCSYDIR"), &y) == RTNORM;
    if (!ok) return;
    for (int k = 0; k < 3; k++) {
      org[k] = o.resval.rpoint[k];
      xd[k] = o.resval.rpoint[k] + x.resval.rpoint[k];
      yd[k] = o.resval.rpoint[k] + y.resval.rpoint[k];
    }
  }
  ~ucs_keep() {
    if (ok && ucs_world() == RTNORM) ucs_3pt(org, xd, yd);
  }
};

int request(list_cell** codes, list_cell** req) {
  *codes = build_list(RTSHORT, -1, RTSHORT, 2, RTSHORT, 10, RTSHORT, 11, 0);
  list_cell* r = build_list(RTSTR, app_zt, 0);
  struct field {
    const zt_char* group;
    short c1, c2, c3;
  };
  static const field fields[] = {
      {ZT_T("FL"), 1070, 0, 0},     {ZT_T("LCC"), 1000, 1010, 0},  {ZT_T("D1"), 1000, 1010, 1011},
      {ZT_T("D2"), 1000, 1010, 1011}, {ZT_T("D3"), 1000, 1010, 1011}, {ZT_T("D4"), 1000, 1010, 1011},
      {ZT_T("PTREF"), 1000, 1010, 0}, {ZT_T("COD"), 1000, 0, 0},     {ZT_T("ORD"), 1000, 0, 0},
      {ZT_T("PDL"), 1000, 0, 0},    {ZT_T("CLS"), 1000, 0, 0},     {ZT_T("FACE"), 1070, 0, 0},
      {ZT_T("NCP"), 1070, 0, 0},    {ZT_T("IMP"), 1070, 0, 0},     {ZT_T("CNT"), 1070, 0, 0},
      {ZT_T("FCMP"), 1070, 0, 0},   {ZT_T("PCLA"), 1000, 0, 0},    {ZT_T("ICLA"), 1000, 0, 0},
      {ZT_T("PT_OFF"), 1040, 0, 0}};
  for (const field& f : fields) {
    if (!r) break;
    list_cell* g = f.c3   ? build_list(RTSTR, f.group, RTSHORT, (int)f.c1, RTSHORT, (int)f.c2, RTSHORT, (int)f.c3, 0)
                   : f.c2 ? build_list(RTSTR, f.group, RTSHORT, (int)f.c1, RTSHORT, (int)f.c2, 0)
                          : build_list(RTSTR, f.group, RTSHORT, (int)f.c1, 0);
    if (!g) {
      r = list_free(r);
      break;
    }
    r = list_append_sub(g, r);
  }
  *req = r;
  return *codes && *req ? RTNORM : RTERROR;
}

const zt_char* text_of(const list_cell* c) { return c && c->resval.rstring ? c->resval.rstring : ZT_T(""); }

int read_sheet(short mode, dbf* t) {
  const zt_char* how = ZT_T("_X");
  ads_point p1 = {0, 0, 0}, p2 = {0, 0, 0};
  if (mode == 1) {
    if (ucs_view() != RTNORM) return RTERROR;
    acedInitGet(1, nullptr);
    if (acedGetPoint(nullptr, msg_text(272), p1) != RTNORM) return RTERROR;
    acedInitGet(1, nullptr);
    if (acedGetCorner(p1, msg_text(273), p2) != RTNORM) return RTERROR;
    how = ZT_T("_W");
  }
  list_cell *codes = nullptr, *req = nullptr;
  zt_char layers[120];
  zt_snprintf(layers, 120, ZT_T("ISO*,%s,%s"), iso_def.mto_no, iso_def.mtonoe);
  struct resbuf* filter = acutBuildList(8, layers, 0);
  int rc = filter && request(&codes, &req) == RTNORM ? RTNORM : RTERROR;
  if (rc == RTNORM) rc = ssget_xdata_tab(filter, codes, req, how, p1, p2, mode == 1, t);
  if (filter) acutRelRb(filter);
  list_free(codes);
  list_free(req);
  if (rc != RTNORM || !t->head) {
    ok_1(dcl_id, msg_text(448), msg_text(204));
    return RTERROR;
  }
  return RTNORM;
}

int layers_set() {
  int old = 0;
  if (layer_color_lw(iso_def.dim_ly, &old, iso_def.dim_ly_n, iso_def.dim_ly_r) != RTNORM) return RTERROR;
  if (!iso_def.dim_in_n) return RTNORM;
  if (layer_color_lw(iso_def.dim_ly_ins, &old, iso_def.dim_ly_n, iso_def.dim_ly_r) != RTNORM) return RTERROR;
  return acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_L"), RTSTR, iso_def.dim_in, RTSTR, iso_def.dim_ly_ins,
                      RTSTR, ZT_T(""), RTNONE);
}

// Prepares one row; 1 to keep it, 0 to drop it, RTERROR to stop.
int row_prepare(dbf* t, dim_sheet_ctx* c) {
  const zt_char* lcc = text_of(dbf_field(ZT_T("LCC_1000"), t));
  if (!lcc[0]) return 0;
  list_cell* p10 = dbf_field(ZT_T("10"), t);
  if (!p10) return RTERROR;
  pt_round(p10->resval.rpoint);
  cmp_p rec;
  cmp_init(&rec);
  lcc_unpack(lcc, &rec);
  zt_char key[4] = {0};
  for (int i = 0; i < 3 && rec.cod[i]; i++) key[i] = rec.cod[i];
  if (!rec.cod[0] || cod_lookup(&rec) != RTNORM) {
    // The code table fills the class before the script table is read: a
    // class means the code was found and its script was not.
    if (rec.cls[0] && tpdl)
      acutPrintf(ZT_T("\n%s %s PDL=%s %s %s"), msg_text(445), msg_text(93), rec.pdl, msg_text(94), tpdl->name);
    else
      acutPrintf(ZT_T("%s %s %s"), msg_text(22), key, msg_text(7));
    return RTERROR;
  }
  zt_char ord[2] = {rec.ord[0], 0}, cls[7], pdl[4];
  dim_cut(cls, 7, rec.cls, 6);
  str_pad(cls, 7, 6);
  dim_cut(pdl, 4, rec.pdl, 3);
  if (row_put_text(t, ZT_T("COD_1000"), rec.cod) != RTNORM || row_put_text(t, ZT_T("ORD_1000"), ord) != RTNORM ||
      row_put_text(t, ZT_T("CLS_1000"), cls) != RTNORM || row_put_text(t, ZT_T("PDL_1000"), pdl) != RTNORM ||
      row_put_short(t, ZT_T("NCP_1070"), rec.ncp) != RTNORM || row_put_short(t, ZT_T("FACE_1070"), rec.face) != RTNORM ||
      row_put_text(t, ZT_T("PCLA_1000"), rec.pcla) != RTNORM)
    return RTERROR;
  zt_char icla[8];
  zt_strcpy_s(icla, 8, rec.icla);
  rtrim(icla);
  if (icla[0]) {
    if (row_put_text(t, ZT_T("ICLA_1000"), icla) != RTNORM) return RTERROR;
    c->any_ins = true;
  }
  if (ord[0] == ZT_T('1')) {
    list_cell* p11 = dbf_field(ZT_T("11"), t);
    if (!p11) return RTERROR;
    pt_round(p11->resval.rpoint);
    for (int k = 0; k < 3; k++) p10->resval.rpoint[k] = (p10->resval.rpoint[k] + p11->resval.rpoint[k]) / 2;
    list_cell* off = dbf_field(ZT_T("PT_OFF_1040"), t);
    list_cell* en = dbf_field(ZT_T("-1"), t);
    if (off && en && off->resval.rreal != 0) pt_off_dims(t, en, &c->st);
    return 1;
  }
  if (ord[0] == ZT_T('A') || ord[0] == ZT_T('X')) return 0;
  return cls_dim_check(cls, rec.ncp, &c->ix) == RTNORM ? 1 : 0;
}

int rows_prepare(dbf* t, dim_sheet_ctx* c) {
  list_cell** link = &t->head;
  while (*link) {
    list_cell* r = *link;
    t->curr = r;
    int keep = row_prepare(t, c);
    if (keep == RTERROR) return RTERROR;
    if (keep) {
      link = &r->cdr;
    } else {
      *link = r->cdr;
      r->cdr = nullptr;
      list_free(r);
    }
  }
  t->curr = t->head;
  dbf_touch(t);
  return t->head ? RTNORM : RTERROR;
}

void fl_clear(dbf* t) {
  for (list_cell* r = t->head; r; r = r->cdr) {
    t->curr = r;
    list_cell* fl = dbf_field(ZT_T("FL_1070"), t);
    if (fl && fl->resval.rint == 1) row_put_short(t, ZT_T("FL_1070"), 0);
  }
  t->curr = t->head;
}

bool pipe_of(const list_cell* en, void* ctx) {
  auto* pipes = (std::set<std::pair<intptr_t, intptr_t>>*)ctx;
  return pipes->count(key_of(en)) > 0;
}

void pt_of(const list_cell* c, double* out) {
  for (int k = 0; k < 3; k++) out[k] = c ? c->resval.rpoint[k] : 0;
}

// The walk's view of every component that has a row and entries.
int cmps_build(dim_sheet_ctx* c) {
  std::map<std::pair<intptr_t, intptr_t>, list_cell*> rows;
  for (list_cell* r = c->t->head; r; r = r->cdr) {
    c->t->curr = r;
    const list_cell* en = dbf_field(ZT_T("-1"), c->t);
    if (en) rows[key_of(en)] = r;
  }
  for (list_cell *a = c->l3, *b = c->ls; a && b; a = a->cdr, b = b->cdr) {
    if (!a->car || !b->car) return RTERROR;
    auto it = rows.find(key_of(b->car));
    if (it == rows.end()) continue;
    c->t->curr = it->second;
    dim_cmp m{};
    m.row = it->second;
    m.e3 = a->car;
    m.es = b->car;
    pt_of(dbf_field(ZT_T("10"), c->t), m.p10);
    pt_of(dbf_field(ZT_T("LCC_1010"), c->t), m.lcc);
    dim_cut(m.cls, 7, text_of(dbf_field(ZT_T("CLS_1000"), c->t)), 6);
    m.ord = text_of(dbf_field(ZT_T("ORD_1000"), c->t))[0];
    const list_cell* ncp = dbf_field(ZT_T("NCP_1070"), c->t);
    m.ncp = ncp ? ncp->resval.rint : 0;
    dim_cut(m.pcla, 12, text_of(dbf_field(ZT_T("PCLA_1000"), c->t)), 11);
    dim_cut(m.icla, 8, text_of(dbf_field(ZT_T("ICLA_1000"), c->t)), 7);
    rtrim(m.icla);
    c->cmp[key_of(b->car)] = m;
  }
  c->t->curr = c->t->head;
  return RTNORM;
}

const list_cell* main_end(const list_cell* tree) {
  const list_cell* n = tree;
  while (n && n->cdr && n->cdr->car) n = n->cdr->car;
  return n;
}

int tree_size(const list_cell* node) {
  if (!node) return 0;
  int n = 1;
  for (const list_cell* l = node->cdr; l; l = l->cdr) n += tree_size(l->car);
  return n;
}

struct sheet_work {
  dim_sheet_ctx c;
  dbf* lpt = nullptr;
  list_cell* tree = nullptr;
  ~sheet_work() {
    list_free(tree);
    dbf_free(lpt);
    list_free(c.l3);
    list_free(c.ls);
    dbf_free(c.t);
  }
};

int route_build(sheet_work* w, short msg) {
  dim_sheet_ctx& c = w->c;
  c.l3 = cmp_cnpt_list(c.t, 1010, 1, 0, 0, 1, nullptr, 0, 0, 0);
  c.ls = cmp_cnpt_list(c.t, 1011, 1, 0, 0, 1, nullptr, 0, 0, 0);
  w->lpt = dbf_new();
  if (!c.l3 || !c.ls || !w->lpt ||
      dbf_define(w->lpt, RT3DPOINT, ZT_T("PT"), RTENAME, ZT_T("EN"), RTSTR, ZT_T("D"), 0) != RTNORM ||
      build_lpt(c.ls, w->lpt, 0) != RTNORM)
    return RTERROR;
  std::set<std::pair<intptr_t, intptr_t>> pipes;
  for (list_cell* r = c.t->head; r; r = r->cdr) {
    c.t->curr = r;
    const list_cell* en = dbf_field(ZT_T("-1"), c.t);
    if (en && zt_strcmp(text_of(dbf_field(ZT_T("CLS_1000"), c.t)), ZT_T("PIPE  ")) == 0) pipes.insert(key_of(en));
  }
  if (pipe_pt_prune(c.l3, c.ls, w->lpt, pipe_of, &pipes) != RTNORM) return RTERROR;
  ads_name start = {0, 0};
  if (route_start_cmp(c.t, start, c.ls, w->lpt, 1) != RTNORM) return RTERROR;
  int fail = 0;
  w->tree = build_lt_en(c.t, c.ls, w->lpt, &fail, msg, 1, start, 0, nullptr);
  if (!w->tree) return RTERROR;
  if (tree_size(w->tree) > 2) {
    const list_cell* end = main_end(w->tree);
    ads_name far = {end->resval.rlname[0], end->resval.rlname[1]};
    w->tree = list_free(w->tree);
    fl_clear(c.t);
    w->tree = build_lt_en(c.t, c.ls, w->lpt, &fail, msg, 1, far, 0, nullptr);
    if (!w->tree) return RTERROR;
  }
  return cmps_build(&c);
}

}  // namespace

const dim_cmp* dim_sheet_ctx::find(const list_cell* en) const {
  if (!en) return nullptr;
  auto it = cmp.find(key_of(en));
  return it == cmp.end() ? nullptr : &it->second;
}

int iso_dim_sheet(short mode, short add, ads_name ss, short spool, short msg) {
  ucs_keep ucs;
  struct isod_count {
    isod_count() { dim_isod_reset(); }
    ~isod_count() { dim_isod_reset(); }
  } count;
  sheet_work w;
  dim_sheet_ctx& c = w.c;
  c.spool = spool;
  c.ix.count = CLS_INDEX_MAX;
  if (cls_index_build(&c.ix) != RTNORM) return RTERROR;
  c.t = dbf_new();
  if (!c.t || read_sheet(mode, c.t) != RTNORM) return RTERROR;
  if (add != 1 && layers_set() != RTNORM) return RTERROR;
  zt_char arrow[ZT_PATH_CAP];
  c.st.arrows = find_dwg_file(path_iso, iso_def.dim_ar, arrow, ZT_PATH_CAP) == RTNORM;
  c.st.arrow = arrow;
  c.st.add = add == 1;
  if (ss && c.st.add) {
    c.st.sel[0] = ss[0];
    c.st.sel[1] = ss[1];
  }
  if (rows_prepare(c.t, &c) != RTNORM) return RTERROR;
  if (iso_def.dim_fw) weld_marks(c.t, &c.st, spool);
  if (route_build(&w, msg) != RTNORM) return RTERROR;
  if (!spool) ptref_marks(&c);
  if (cpipe_marks(&c) != RTNORM) return RTERROR;
  return dim_runs(&c, w.tree);
}
