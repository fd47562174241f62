// The implied items of a material list: the gaskets, welds, stud bolts
// and clamps that a connection's end type and mark ask for, and the
// insulation and lining of an insulated component. No insert stands for
// them; they become rows of the item table like the components.
#include <cmath>

#include "base/dbft.h"
#include "base/imperial.h"
#include "base/str.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/spec.h"
#include "host/files.h"
#include "isomto/mto.h"
#include "isomto/mto_cells.h"
#include "records/cat_tab.h"
#include "records/code_str.h"
#include "records/msg_table.h"

using namespace mto_cells;

namespace {

const size_t k_text = 400;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }
bool blank(const zt_char* s) {
  for (; s && *s; s++)
    if (*s != ZT_T(' ')) return false;
  return true;
}

void report(mto_conn_ctx* c, const zt_char* text) {
  acutPrintf(ZT_T("\n%s"), text);
  if (c->log_flag && c->log) zt_fprintf(c->log, ZT_T("\n%s"), text);
}

// The pipe class of the implied items: the component's, or for the class
// "*" the one in the connection's class field from its second character.
void item_pcla(const mto_conn_ctx* c, const zt_char* cls_field, zt_char* out, size_t cap) {
  zt_char p[16];
  zt_strcpy_s(p, 16, c->cmp->pcla);
  rtrim(p);
  if (is(p, ZT_T("*"))) {
    strsub(out, cap, cls_field, 2, 9);
    rtrim(out);
  } else {
    zt_strcpy_s(out, cap, c->cmp->pcla);
  }
}

// The item row: the item's packed code, quantity and size columns.
int row_put(mto_conn_ctx* c, const cmp_p* item, double q, const zt_char* d1, const zt_char* d2, short imp,
            double param) {
  if (mto_implied_row(c) != RTNORM) return RTERROR;
  zt_char lcc[LCC_CMP_LEN + 2];
  if (lcc_pack(lcc, LCC_CMP_LEN + 2, item) != RTNORM) return RTERROR;
  dbf* t = c->implied;
  if (put_real(t, ZT_T("Q_1040"), q) != RTNORM || put_text(t, ZT_T("LCC_1000"), lcc) != RTNORM ||
      put_text(t, ZT_T("D1_1000"), d1) != RTNORM || put_text(t, ZT_T("D2_1000"), d2) != RTNORM ||
      put_short(t, ZT_T("IMP_1070"), imp) != RTNORM || put_real(t, ZT_T("PARAM_1040"), param) != RTNORM)
    return RTERROR;
  return RTNORM;
}

// A parameter size (gasket thickness, stud length) for the D2 column.
void size_text(double v, const zt_char* fmt, int decimals, zt_char* out, size_t cap) {
  if (gen_def.dim_mm_inc >= 1 && gen_def.dim_mm_inc <= 4) {
    if (mm_to_imperial(v, gen_def.dim_mm_inc, gen_def.dim_inc_pr, out, cap) != RTNORM) out[0] = 0;
    return;
  }
  zt_char n[64];
  zt_snprintf(n, 64, fmt, decimals, v);
  ltrim(n);
  rtrim(n);
  zt_snprintf(out, cap, ZT_T("%s %s"), n, gen_def.d2_dim1_c);
}

void spec_of(mto_conn_ctx* c, cmp_p* item) {
  zt_char blanks[8];
  str_blanks(blanks, 8, 6);
  if (spec_lookup(item, item->diam[1], blanks, SPEC_MODE_PRINT) != RTNORM) {
    zt_char t[k_text];
    zt_snprintf(t, k_text, ZT_T("%s %s"), msg_text(507), item->cod);
    report(c, t);
  }
}

// Prepares the class record on the first call of a component.
void class_record(mto_conn_ctx* c, const zt_char* cls_field) {
  cmp_p* k = c->cls;
  cmp_init(k);
  zt_char p[16];
  zt_strcpy_s(p, 16, c->cmp->pcla);
  rtrim(p);
  if (!is(p, ZT_T("*"))) {
    zt_strcpy_s(k->cod, 8, c->cmp->cod);
    zt_strcpy_s(k->cod_key, 5, c->cmp->cod_key);
    zt_strcpy_s(k->pcla, 12, c->cmp->pcla);
    k->pc = c->cmp->pc;
    zt_strcpy_s(k->diam[1], 20, c->cmp->diam[1]);
    if (c->cmp->dia_n == 1)
      str_blanks(k->diam[2], 20, 6);
    else
      zt_strcpy_s(k->diam[2], 20, c->cmp->diam[2]);
    if (spec_lookup(k, k->diam[1], k->diam[2], SPEC_MODE_PRINT) != RTNORM) {
      zt_strcpy_s(k->gas, 11, gen_def.def_gas);
      zt_strcpy_s(k->stu, 11, gen_def.def_stu);
      zt_char t[k_text];
      zt_snprintf(t, k_text, ZT_T("%s %s"), msg_text(447), msg_text(1067));
      report(c, t);
    }
  } else {
    item_pcla(c, cls_field, k->pcla, 12);
    zt_strcpy_s(k->gas, 11, gen_def.def_gas);
    zt_strcpy_s(k->stu, 11, gen_def.def_stu);
  }
}

}  // namespace

int mto_implied_row(mto_conn_ctx* c) {
  dbf* t = c->implied;
  if (!t->ok && dbf_copy_struct(t, c->items) != RTNORM) return RTERROR;
  if (dbf_append(t) != RTNORM) return RTERROR;
  list_cell* names = build_list(RTSTR, ZT_T("-1"), RTSTR, ZT_T("5"), RTSTR, ZT_T("10"), RTSTR, ZT_T("11"), RTSTR,
                                ZT_T("CMP_1070"), 0);
  int rc = names ? dbf_copy_fields(t, c->items, names) : RTERROR;
  list_free(names);
  if (rc == RTNORM) rc = put_short(t, ZT_T("DRAW_1070"), 1);
  return rc;
}

int mto_implied_items(mto_conn_ctx* c, int n, const end_rec* end, const zt_char* cls_field, short mark, double gap) {
  cmp_p* cmp = c->cmp;
  if (n == 1 && cmp->dia_n != 1) strsub(cmp->diam[2], 20, text(c->items, ZT_T("D2_1000")), 1, 6);
  if (c->first) {
    class_record(c, cls_field);
    c->first = 0;
  }
  bool welds = c->set->mto_px_n == 1;
  cmp_p item{};
  cmp_init(&item);
  short imp = -1;
  if (end->imp_gas) {
    if (mark != 3 && mark != 4 && mark != 8) {
      zt_strcpy_s(item.cod, 8, blank(c->cls->gas) ? gen_def.def_gas : c->cls->gas);
      imp = MTO_GAS;
    }
  } else if (end->imp_wel && welds) {
    zt_char e2[4];
    strsub(e2, 4, cmp->end[n <= 9 ? n : 1], 1, 2);
    zt_snprintf(item.cod, 8, ZT_T("W%s"), e2);
    imp = MTO_WEL;
  }
  rtrim(item.cod);
  strsub(item.cod_key, 5, item.cod, 1, 3);
  int nn = n <= 9 ? n : 9;
  item_pcla(c, cls_field, item.pcla, 12);
  item.pc = cmp->pc;
  bool olet = is(cmp->cls, ZT_T("OLET  ")) || is(cmp->cls, ZT_T("EOLET "));
  zt_strcpy_s(item.diam[1], 20, n == 1 && olet && end->imp_wel && welds ? cmp->diam[2] : cmp->diam[nn]);
  str_blanks(item.diam[2], 20, 6);
  item.icla[0] = 0;
  str_blanks(item.spool, 5, 3);
  zt_char g[8];
  zt_strcpy_s(g, 8, (n == 2 || n == 4) && !blank(cmp->rat2) ? cmp->rat2 : cmp->rat);
  zt_char d1[80], d2[80];
  if (imp == MTO_GAS || imp == MTO_WEL) {
    spec_of(c, &item);
    item.line[0] = 0;
    zt_strcpy_s(item.icla, 8, cmp->icla);
    item.rat2[0] = item.sch2[0] = 0;
    zt_strcpy_s(item.std, 55, cmp->std);
    double param = 0;
    d2[0] = 0;
    if (imp == MTO_GAS) {
      zt_strcpy_s(item.rat, 7, g);
      item.sch[0] = 0;
      if (gen_def.gas_end == 1) zt_strcpy_s(item.end[1], 6, cmp->end[1]);
      zt_snprintf(d1, 80, ZT_T("%s%s"), item.diam[1], item.end[1]);
      if (gen_def.d2_dim1) {
        param = 2 * gap;
        size_text(param, ZT_T("%11.*f"), gen_def.def_gas_n, d2, 80);
        d2[11] = 0;
      }
    } else {
      item.rat[0] = 0;
      zt_strcpy_s(item.sch, 8, cmp->sch);
      zt_snprintf(d1, 80, ZT_T("%s%s"), item.diam[1], cmp->end[nn]);
      zt_strcpy_s(item.end[1], 6, cmp->end[nn]);
    }
    if (row_put(c, &item, 1, d1, d2, imp, param) != RTNORM) return RTERROR;
  }
  if (end->imp_stu == 1 && mark != 5 && mark != 6) {
    zt_char stud[12];
    zt_strcpy_s(stud, 12, blank(c->cls->stu) ? gen_def.def_stu : c->cls->stu);
    rtrim(stud);
    for (short s = 1;; s++) {
      int32_t count = 0;
      zt_char dstud[24] = ZT_T(""), len[24] = ZT_T("");
      if (stud_lookup(stud, g, item.diam[1], cmp->end[1], &count, dstud, len, cmp->std, cmp->cod_key, mark, s, c->box,
                      c->log_flag, c->log) != RTNORM) {
        if (s == 1) {
          zt_char t[k_text];
          zt_snprintf(t, k_text, ZT_T("%s %s %s %s %s %s"), msg_text(194), msg_text(283), g, msg_text(128),
                      item.diam[1], msg_text(324));
          report(c, t);
        }
        break;
      }
      zt_strcpy_s(item.cod, 8, stud);
      strsub(item.cod_key, 5, item.cod, 1, 3);
      item.pc = 1;
      str_blanks(item.coda, 21, 16);
      str_blanks(item.mat, 8, 6);
      spec_of(c, &item);
      item.line[0] = item.icla[0] = item.rat[0] = item.sch[0] = item.rat2[0] = item.sch2[0] = 0;
      zt_strcpy_s(item.std, 55, cmp->std);
      bool halve = mark == 2 || mark == 4 || mark == 7 || mark == 8;
      double q = halve ? count / 2.0 : count;
      double length = zt_strtod(len, nullptr);
      if (mark == 2 || mark == 4) {
        double l = length + cmp->param[1];
        // A step of 0 or less rounds nothing: the extended length as it is.
        length = gen_def.stu_rnd > 0 ? std::ceil(l / gen_def.stu_rnd - 1e-9) * gen_def.stu_rnd : l;
        zt_snprintf(len, 24, ZT_T("%4.0f"), length);
      }
      if (gen_def.dim_mm_inc >= 1 && gen_def.dim_mm_inc <= 4)
        size_text(length, ZT_T("%.*f"), 0, d2, 80);
      else {
        zt_char l2[24];
        zt_strcpy_s(l2, 24, len);
        zt_snprintf(d2, 80, ZT_T("%s %s"), l2, gen_def.d2_dim1_c);
      }
      if (row_put(c, &item, q, dstud, d2, MTO_STU, length) != RTNORM) return RTERROR;
      if (mark != 7 && mark != 8) break;
    }
  }
  if (end->imp_clu == 1) {
    zt_strcpy_s(item.cod, 8, gen_def.def_clu);
    strsub(item.cod_key, 5, item.cod, 1, 3);
    item_pcla(c, cls_field, item.pcla, 12);
    zt_strcpy_s(item.diam[1], 20, cmp->diam[nn]);
    str_blanks(item.diam[2], 20, 6);
    str_blanks(item.spool, 5, 3);
    item.coda[0] = 0;
    item.pc = 1;
    str_blanks(item.mat, 8, 6);
    zt_char keep_rat[8], keep_sch[8];
    zt_strcpy_s(keep_rat, 8, item.rat);
    zt_strcpy_s(keep_sch, 8, item.sch);
    spec_of(c, &item);
    zt_strcpy_s(item.rat, 7, keep_rat);
    zt_strcpy_s(item.sch, 8, keep_sch);
    item.line[0] = 0;
    zt_strcpy_s(item.icla, 8, cmp->icla);
    item.rat2[0] = item.sch2[0] = 0;
    zt_snprintf(d1, 80, ZT_T("%s%s"), item.diam[1], item.end[1]);
    if (row_put(c, &item, 1, d1, d1, MTO_CLU, 0) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int mto_insul_items(mto_conn_ctx* c) {
  cmp_p* cmp = c->cmp;
  if (blank(cmp->icla)) return RTNORM;
  short fl = gen_def.fl_insul;
  cmp_p item{};
  cmp_init(&item);
  if (fl == 2) {
    cmp_copy(&item, cmp);
  } else {
    zt_strcpy_s(item.cod, 8, gen_def.def_ins);
    if (cod_lookup(&item) != RTNORM) return RTERROR;
    zt_strcpy_s(item.diam[1], 20, cmp->diam[1]);
    zt_strcpy_s(item.icla, 8, cmp->icla);
    zt_strcpy_s(item.std, 55, cmp->std);
  }
  double param1 = cmp->param[1];
  double q = fl == 1 ? param1 : fl == 2 ? 1 : param1 * cmp->insul;
  short lining = 0;
  zt_char mat_lin[16] = ZT_T(""), coda_lin[24] = ZT_T("");
  zt_char icla[16], d1[16];
  zt_strcpy_s(icla, 16, item.icla);
  zt_strcpy_s(d1, 16, item.diam[1]);
  if (ticla && dbf_locate_ex(ZT_T("ICLA"), ZT_T("DIAM"), icla, d1, ticla, nullptr) == RTNORM) {
    if (fl < 1 || fl > 3) return RTERROR;
    zt_char v[64];
    if (fl != 2) {
      dbft_field(ZT_T("I_TH"), ticla, v, 64);
      strsub(item.diam[2], 20, v, 1, 6);
    }
    dbft_field(ZT_T("MAT_INS"), ticla, v, 64);
    strsub(item.mat, 8, v, 1, 6);
    dbft_field(ZT_T("CODA_INS"), ticla, v, 64);
    strsub(item.coda, 21, v, 1, 6);
    dbft_field(ZT_T("LINING"), ticla, v, 64);
    lining = (short)zt_strtol(v, nullptr, 10);
    dbft_field(ZT_T("MAT_LIN"), ticla, v, 64);
    strsub(mat_lin, 16, v, 1, 6);
    dbft_field(ZT_T("CODA_LIN"), ticla, v, 64);
    strsub(coda_lin, 24, v, 1, 6);
  } else {
    zt_char t[k_text];
    zt_snprintf(t, k_text, ZT_T("%s %s %s ICLA=%s - DIAM=%s - COD=%s"), msg_text(445), msg_text(5), msg_text(112),
                icla, d1, cmp->cod_key);
    report(c, t);
  }
  if (row_put(c, &item, q, item.diam[1], item.diam[2], MTO_INS, param1) != RTNORM) return RTERROR;
  if (fl != 2 && lining) {
    cmp_p lin{};
    cmp_init(&lin);
    zt_strcpy_s(lin.cod, 8, gen_def.def_lin);
    if (cod_lookup(&lin) != RTNORM) return RTERROR;
    zt_strcpy_s(lin.mat, 8, mat_lin);
    zt_strcpy_s(lin.coda, 21, coda_lin);
    zt_strcpy_s(lin.diam[1], 20, cmp->diam[1]);
    zt_strcpy_s(lin.icla, 8, cmp->icla);
    zt_strcpy_s(lin.std, 55, cmp->std);
    if (row_put(c, &lin, q, lin.diam[1], ZT_T(""), MTO_LIN, param1) != RTNORM) return RTERROR;
  }
  return RTNORM;
}
