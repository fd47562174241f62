// Numbering the joints of one line: the line's components with those of
// other lines that touch it, the route walk from the first component, its
// joint pairs and the joint columns of each owner end.
#include "annotation/joint.h"
#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/ss_tab.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/connect.h"
#include "host/db.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"

#define JNT_CODE_CAP 64
#define JNT_LCC_CAP 256

const zt_char* joint_letter(int kind) {
  switch (kind) {
    case JNT_F: return gen_def.joint_f.letter;
    case JNT_S: return gen_def.joint_s.letter;
    case JNT_X: return gen_def.joint_x.letter;
    case JNT_T: return gen_def.joint_t.letter;
    case JNT_W: return gen_def.joint_w.letter;
    default: return ZT_T("");
  }
}

void joint_number_text(int32_t n, zt_char (&out)[4]) {
  zt_snprintf(out, 4, ZT_T("%3d"), (int)n);
  str_blank0(out);
}

namespace {

// The connection code of group D<n> of an entity; empty when it has none.
void conn_code(const ads_name e, int n, zt_char (&grp)[8], zt_char (&code)[JNT_CODE_CAP]) {
  zt_snprintf(grp, 8, ZT_T("D%d"), n);
  code[0] = 0;
  if (xdata_get(e, app_zt, grp, 1000, code, JNT_CODE_CAP) != RTNORM) code[0] = 0;
}


// Column 11 of a code, "0" for a code that ends before it.
bool carries(const zt_char* code) {
  size_t n = zt_strlen(code);
  return n >= 11 && code[10] != ZT_T('0');
}

list_cell* pair_cells(const ads_name a, const zt_char* ga, const zt_char* ca, const ads_name b, const zt_char* gb,
                      const zt_char* cb) {
  return build_list(RTENAME, a, RTSTR, ga, RTSTR, ca, RTENAME, b, RTSTR, gb, RTSTR, cb, 0);
}

// Neither end owns the joint: the view goes to B's connection point, which
// a cross marks, and the box says which connection it is.
void no_owner(const ads_name b, const zt_char* gb, const zt_char* cb) {
  ads_point w, u;
  if (xdata_get_pt(b, app_zt, gb, 1011, w) != RTNORM) return;
  if (ucs_view() != RTNORM) return;
  if (trans_pt(w, 0, 1, u) != RTNORM) {
    ucs_prev();
    return;
  }
  zoom_center(u);
  grdraw_cross(u, 7, gen_def.snap_cross);
  ucs_prev();
  ucsicon_refresh();
  zt_char text[160];
  zt_snprintf(text, 160, ZT_T("%s%s %s"), msg_text(537), gb, cb);
  ok_help_1(dcl_id, msg_text(446), text, ZT_T("err_impl"));
}

}  // namespace

namespace {

// One joint of the walk as a pair of joint_pairs, appended to *out.
int joint_pair_add(const list_cell* a, int a_grp, const list_cell* b, int b_grp, void* ctx) {
  list_cell** out = static_cast<list_cell**>(ctx);
  ads_name ea, eb;
  list_get_ename(ea, a);
  list_get_ename(eb, b);
  zt_char ga[8], gb[8], ca[JNT_CODE_CAP], cb[JNT_CODE_CAP];
  conn_code(ea, a_grp, ga, ca);
  conn_code(eb, b_grp, gb, cb);
  list_cell* p;
  if (carries(ca)) {
    p = pair_cells(ea, ga, ca, eb, ZT_T(""), ZT_T(""));
  } else if (carries(cb)) {
    p = pair_cells(ea, ZT_T(""), ZT_T(""), eb, gb, cb);
  } else {
    no_owner(eb, gb, cb);
    return RTERROR;
  }
  if (!p) return RTERROR;
  *out = list_append_sub(p, *out);
  return RTNORM;
}

}  // namespace

list_cell* joint_pairs(const list_cell* lt_en) {
  if (!lt_en) return nullptr;
  list_cell* out = nullptr;
  if (route_joints(lt_en, joint_pair_add, &out) != RTNORM) {
    list_free(out);
    return nullptr;
  }
  return out;
}

int joint_code_set(const ads_name owner, const zt_char* grp, const zt_char* code, int32_t cnt[JNT_KINDS],
                   const ads_name other, const zt_char* line, int end_flag) {
  zt_char diam[32], end[16], pcla[16], jl[8], jn[8];
  double num = 0;
  if (dn_unpack(diam, 32, end, 16, pcla, 16, jl, 8, jn, 8, &num, code) != RTNORM) return RTERROR;
  zt_char lcc[JNT_LCC_CAP];
  if (xdata_get(owner, app_zt, ZT_T("LCC"), 1000, lcc, JNT_LCC_CAP) != RTNORM) return RTERROR;
  cmp_p r;
  cmp_init(&r);
  lcc_unpack(lcc, &r);
  zt_char mine[40], numbered[40];
  zt_strcpy_s(mine, 40, r.line);
  zt_strcpy_s(numbered, 40, line);
  rtrim(mine);
  rtrim(numbered);
  if (zt_strcmp(mine, numbered) != 0) return RTNORM;
  int kind;
  switch (end_flag) {
    case 2: {
      zt_char sp[8];
      zt_strcpy_s(sp, 8, r.spool);
      rtrim(sp);
      ltrim(sp);
      kind = JNT_F;
      if (sp[0]) {
        zt_char olcc[JNT_LCC_CAP];
        if (xdata_get(other, app_zt, ZT_T("LCC"), 1000, olcc, JNT_LCC_CAP) != RTNORM) return RTERROR;
        cmp_p o;
        cmp_init(&o);
        lcc_unpack(olcc, &o);
        zt_char osp[8], oline[40];
        zt_strcpy_s(osp, 8, o.spool);
        rtrim(osp);
        ltrim(osp);
        zt_strcpy_s(oline, 40, o.line);
        rtrim(oline);
        if (zt_strcmp(sp, osp) == 0 && zt_strcmp(oline, mine) == 0) kind = JNT_S;
      }
      break;
    }
    case 1: kind = JNT_X; break;
    case 3: kind = JNT_T; break;
    case 4: kind = JNT_W; break;
    default: return RTNORM;
  }
  // Three columns hold the number: a thousandth joint of a kind ends the
  // run before anything is written.
  if (cnt[kind] >= JNT_MAX) return RTERROR;
  cnt[kind]++;
  zt_char nt[4];
  joint_number_text(cnt[kind], nt);
  zt_char out[JNT_CODE_CAP];
  if (dn_pack(diam, end, pcla, joint_letter(kind), nt, num, out, JNT_CODE_CAP) != RTNORM) return RTERROR;
  ads_point pt;
  if (xdata_get_pt(owner, app_zt, grp, 1011, pt) != RTNORM) return RTERROR;
  // Only the code item is named: the extended-data writer sets every item
  // of a code it is given, and a component with a face point carries two
  // 1011 items in the group.
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, grp, 1000, out, 0), spec);
  int rc = spec ? xdata_put(owner, spec) : RTERROR;
  list_free(spec);
  return rc == RTNORM ? RTNORM : RTERROR;
}

namespace {

list_cell* tab_codes() { return build_list(RTSHORT, -1, RTSHORT, 10, RTSHORT, 2, RTSHORT, 41, 0); }

list_cell* tab_request() {
  list_cell* req = build_list(RTSTR, app_zt, 0);
  req = list_append_sub(build_list(RTSTR, ZT_T("FL"), RTSHORT, 1070, 0), req);
  for (const zt_char* g : {ZT_T("LCC"), ZT_T("D1"), ZT_T("SP"), ZT_T("COD"), ZT_T("ORD"), ZT_T("PDL"), ZT_T("CLS")})
    req = list_append_sub(build_list(RTSTR, g, RTSHORT, 1000, 0), req);
  for (const zt_char* g : {ZT_T("FACE"), ZT_T("NCP"), ZT_T("IMP"), ZT_T("CNT"), ZT_T("FCMP")})
    req = list_append_sub(build_list(RTSTR, g, RTSHORT, 1070, 0), req);
  return req;
}

// The start: the last row marked FCMP, else the user's pick of a component
// on one of the two layers.
int start_cmp(dbf* t, const zt_char* c_ly, const zt_char* x_ly, ads_name start) {
  bool found = false;
  for (list_cell* row = t->head; row; row = row->cdr) {
    t->curr = row;
    list_cell* f = dbf_field_i(ZT_T("FCMP_1070"), t, nullptr);
    list_cell* e = dbf_field_i(ZT_T("-1"), t, nullptr);
    if (f && e && f->resval.rint == 1) {
      list_get_ename(start, e);
      found = true;
    }
  }
  t->curr = t->head;
  if (found) return RTNORM;
  ads_point p;
  if (acedEntSel(msg_text(534), start, p) != RTNORM) return RTERROR;
  acutPrintf(ZT_T("\n%s\n"), msg_text(297));
  struct resbuf* data = acdbEntGet(start);
  zt_char ly[64] = {0};
  for (struct resbuf* rb = data; rb; rb = rb->rbnext)
    if (rb->restype == 8 && rb->resval.rstring) zt_strcpy_s(ly, 64, rb->resval.rstring);
  acutRelRb(data);
  rtrim(ly);
  if (zt_strcmp(ly, c_ly) != 0 && zt_strcmp(ly, x_ly) != 0) {
    ok_1(dcl_id, msg_text(448), msg_text(535));
    return RTERROR;
  }
  return RTNORM;
}

// Moves the rows of src behind those of dst.
void rows_append(dbf* dst, dbf* src) {
  if (!src->head) return;
  dbf_touch(dst);
  dbf_touch(src);
  if (!dst->head) {
    dst->head = src->head;
  } else {
    list_cell* tail = dst->head;
    while (tail->cdr) tail = tail->cdr;
    tail->cdr = src->head;
  }
  src->head = src->curr = nullptr;
}

int define_lpt(dbf* lpt) { return dbf_define(lpt, RT3DPOINT, ZT_T("PT"), RTENAME, ZT_T("EN"), RTSTR, ZT_T("D"), 0); }

// The components of other lines and the nozzles touching the line join its
// table, connection list and point table. The set of them stays in ss for
// the caller: it holds the temporary copies of attached drawings'
// components, which the numbering uses and then erases.
int other_lines(dbf* tcnpt, dbf* tcnpt_pipe, const zt_char* c_ly, const zt_char* x_ly, dbf* tcmp, list_cell** list,
                dbf* lpt, ads_name ss) {
  if (acedSSAdd(nullptr, nullptr, ss) != RTNORM) return RTERROR;
  dbf* tcnt = dbf_new();
  int count = 0;
  int rc = tcnt ? build_cnt(tcnpt, lpt, c_ly, x_ly, ss, nullptr, tcnt, 1, &count, 1, 1, tcnpt_pipe) : RTERROR;
  if (rc == RTNORM && count > 0) {
    dbf* t2 = dbf_new();
    dbf* l2 = dbf_new();
    list_cell* codes = tab_codes();
    list_cell* req = tab_request();
    list_cell* list2 = nullptr;
    rc = (t2 && l2 && ss_xdata_tab(ss, codes, req, t2) == RTNORM) ? RTNORM : RTERROR;
    if (rc == RTNORM) {
      list2 = cmp_cnpt_list(t2, 1011, 1, 1, 0, 1, tcnpt, 1, 0, 1);
      if (!list2) {
        acutPrintf(ZT_T("\n**INTERNAL ERROR: lpt_cmp_cnt == NULL"));
        rc = RTERROR;
      }
    }
    if (rc == RTNORM && (define_lpt(l2) != RTNORM || build_lpt(list2, l2, 0) != RTNORM)) rc = RTERROR;
    if (rc == RTNORM) {
      rows_append(tcmp, t2);
      *list = list_concat(list2, *list);
      list2 = nullptr;
      rows_append(lpt, l2);
    }
    list_free(list2);
    list_free(codes);
    list_free(req);
    dbf_free(t2);
    dbf_free(l2);
  }
  dbf_free(tcnt);
  return rc;
}

}  // namespace

int joint_number_line(const zt_char* c_ly, const zt_char* x_ly, const zt_char* line, dbf* tcnpt, dbf* tcnpt_pipe,
                      int32_t cnt[JNT_KINDS]) {
  zt_char layers[80];
  zt_snprintf(layers, 80, ZT_T("%s,%s"), c_ly, x_ly);
  struct resbuf* filter = acutBuildList(8, layers, 0, ZT_T("INSERT"), 0);
  list_cell* codes = tab_codes();
  list_cell* req = tab_request();
  dbf* tcmp = dbf_new();
  dbf* lpt = dbf_new();
  list_cell* list = nullptr;
  list_cell* tree = nullptr;
  list_cell* pairs = nullptr;
  int rc = RTERROR;
  ads_name start;
  ads_name others = {0, 0};
  int fail = 0;
  if (!tcmp || !lpt || !filter || !codes || !req) goto done;
  if (ssget_xdata_tab(filter, codes, req, ZT_T("_X"), nullptr, nullptr, 0, tcmp) != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(204));
    goto done;
  }
  if (start_cmp(tcmp, c_ly, x_ly, start) != RTNORM) goto done;
  list = cmp_cnpt_list(tcmp, 1011, 1, 1, 0, 1, tcnpt, 1, 0, 1);
  if (!list) goto done;
  if (define_lpt(lpt) != RTNORM || build_lpt(list, lpt, 0) != RTNORM) goto done;
  if (other_lines(tcnpt, tcnpt_pipe, c_ly, x_ly, tcmp, &list, lpt, others) != RTNORM) goto done;
  tree = build_lt_en(tcmp, list, lpt, &fail, 0, 1, start, 0, nullptr);
  if (!tree || fail) goto done;
  pairs = joint_pairs(tree);
  if (!pairs) goto done;
  rc = RTNORM;
  for (list_cell* p = pairs; p && rc == RTNORM; p = p->cdr) {
    list_cell* c[6];
    list_cell* it = p->car;
    for (int i = 0; i < 6; i++, it = it ? it->cdr : nullptr) c[i] = it;
    if (!c[5]) {
      rc = RTERROR;
      break;
    }
    ads_name ea, eb;
    list_get_ename(ea, c[0]);
    list_get_ename(eb, c[3]);
    const bool a_side = c[1]->resval.rstring && c[1]->resval.rstring[0];
    int flag = 0;
    zt_char end[16], d[32], pc[16], jl[8], jn[8];
    double num = 0;
    if (a_side && dn_unpack(d, 32, end, 16, pc, 16, jl, 8, jn, 8, &num, c[2]->resval.rstring) == RTNORM) {
      rtrim(end);
      zt_strupr(end);
      flag = end_flg_comp(end);
    }
    if (!a_side || flag == 0) {
      if (c[5]->resval.rstring && c[5]->resval.rstring[0] &&
          dn_unpack(d, 32, end, 16, pc, 16, jl, 8, jn, 8, &num, c[5]->resval.rstring) == RTNORM) {
        rtrim(end);
        zt_strupr(end);
        flag = end_flg_comp(end);
      }
    }
    if (a_side)
      rc = joint_code_set(ea, c[1]->resval.rstring, c[2]->resval.rstring, cnt, eb, line, flag);
    else
      rc = joint_code_set(eb, c[4]->resval.rstring, c[5]->resval.rstring, cnt, ea, line, flag);
  }
done:
  if (others[0] || others[1]) {
    xref_copies_erase(others);
    acedSSFree(others);
  }
  if (filter) acutRelRb(filter);
  list_free(codes);
  list_free(req);
  list_free(pairs);
  list_free(tree);
  list_free(list);
  dbf_free(tcmp);
  dbf_free(lpt);
  return rc;
}
