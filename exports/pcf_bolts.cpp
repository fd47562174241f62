// The implied items of a component's connections in a PCF file: the gasket
// of a connection and its stud bolt sets.
#include <cmath>

#include "base/dbft.h"
#include "base/imperial.h"
#include "base/pt.h"
#include "base/str.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/spec.h"
#include "exports/pcf.h"
#include "host/files.h"
#include "isomto/mto.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

template <size_t N>
void put(zt_char (&dst)[N], const zt_char* s) {
  zt_strcpy_s(dst, N, s ? s : ZT_T(""));
}
template <size_t N>
void pad(zt_char (&dst)[N], int w) {
  str_pad(dst, N, w);
}

const zt_char* blank6() { return ZT_T("      "); }

void pt_copy(ads_point out, const ads_point p) {
  for (int i = 0; i < 3; i++) out[i] = p[i];
}

// The imperial text of a length (blanks trimmed) when the settings ask for
// imperial lengths (DIM_MM_INC not 0); false, out empty, otherwise.
bool imperial_text(double v, zt_char* out, size_t cap) {
  out[0] = 0;
  if (gen_def.dim_mm_inc == 0) return false;
  int pr = gen_def.dim_inc_pr != 0 ? gen_def.dim_inc_pr : 16;
  if (mm_to_imperial(v, gen_def.dim_mm_inc, pr, out, cap) != RTNORM) out[0] = 0;
  ltrim(out);
  rtrim(out);
  return true;
}

// A length as the settings write it: the imperial text, or "%11.*f" with
// the decimals given (blanks trimmed).
void length_text(double v, int decimals, zt_char* out, size_t cap) {
  if (imperial_text(v, out, cap)) return;
  zt_snprintf(out, cap, ZT_T("%11.*f"), decimals, v);
  ltrim(out);
}

}  // namespace

int pcf_gas_stu(cmp_p* rec, const zt_char* class_field) {
  if (!rec) return RTNORM;
  const int pw = gen_def.w.pcla > 0 ? gen_def.w.pcla : 9;
  zt_char star[16];
  str_blanks(star, 16, pw);
  star[0] = ZT_T('*');
  pad(rec->pcla, pw);
  if (is(rec->pcla, star) && class_field && zt_strlen(class_field) > 1) {
    strsub(rec->pcla, sizeof rec->pcla / sizeof(zt_char), class_field, 2, pw);
    pad(rec->pcla, pw);
  }
  if (is(rec->pcla, star)) {
    put(rec->gas, gen_def.def_gas);
    put(rec->stu, gen_def.def_stu);
  } else {
    cmp_p s{};
    cmp_init(&s);
    put(s.cod, rec->cod);
    put(s.cod_key, rec->cod_key);
    put(s.pcla, rec->pcla);
    put(s.imp, rec->imp);
    s.pc = rec->pc;
    put(s.diam[1], rec->diam[1]);
    put(s.diam[2], blank6());
    if (spec_lookup(&s, rec->diam[1], blank6(), SPEC_MODE_PRINT) == RTNORM) {
      put(rec->gas, s.gas);
      put(rec->stu, s.stu);
    } else {
      put(rec->gas, gen_def.def_gas);
      put(rec->stu, gen_def.def_stu);
      acutPrintf(ZT_T("\n%s %s"), msg_text(447), msg_text(1067));
    }
  }
  const int cw = gen_def.w.cod > 0 ? gen_def.w.cod : 6;
  pad(rec->gas, cw);
  pad(rec->stu, cw);
  return RTNORM;
}

int pcf_gasket_rec(const pcf_item* cmp, int n, const ads_point conn_pt, double gap, pcf_item* gas) {
  if (!cmp || !gas || n < 1 || n > 9) return RTERROR;
  const cmp_p& c = cmp->rec;
  *gas = pcf_item{};
  cmp_p& g = gas->rec;
  cmp_init(&g);
  put(g.cod, c.gas);
  rtrim(g.cod);
  if (cod_lookup(&g) != RTNORM) {
    put(g.cod_key, g.cod);
    put(g.ord, ZT_T("5"));
    put(g.cls, ZT_T("GAS   "));
    put(g.des, ZT_T("GASKET"));
  }
  put(g.diam[1], c.diam[n]);
  put(g.diam[2], blank6());
  gas->val[1] = gas->val[2] = cmp->val[n];
  put(g.dd[1], c.dd[n]);
  put(g.end[1], gen_def.gas_end == 1 ? c.end[1] : c.end[n]);
  put(g.end[2], c.end[n]);
  put(g.end_txt[1], ZT_T(" "));
  put(g.end_txt[2], ZT_T(" "));
  put(g.rat, c.rat);
  put(g.pcla, c.pcla);
  put(g.icla, c.icla);
  put(g.std, c.std);
  put(g.imp, c.imp);
  g.ncp = 2;
  if (spec_lookup(&g, g.diam[1], blank6(), SPEC_MODE_PRINT) != RTNORM) acutPrintf(ZT_T("\n%s"), msg_text(507));
  pad(g.cod, gen_def.w.cod > 0 ? gen_def.w.cod : 6);
  g.line[0] = 0;
  g.rat2[0] = 0;
  g.sch2[0] = 0;
  str_blanks(g.sch, sizeof g.sch / sizeof(zt_char), gen_def.w.sch > 0 ? gen_def.w.sch : 6);
  zt_char thick[64];
  length_text(2.0 * gap, gen_def.def_gas_n, thick, 64);
  if (gen_def.dim_mm_inc != 0) zt_strcpy_s(g.diam[2], sizeof g.diam[2] / sizeof(zt_char), thick);
  else zt_snprintf(g.diam[2], sizeof g.diam[2] / sizeof(zt_char), ZT_T("%s %s"), thick, gen_def.d2_dim1_c);
  strsub(g.dd[2], sizeof g.dd[2] / sizeof(zt_char), thick, 1, 3);
  pt_copy(gas->pt[1], cmp->pt[n]);
  if (gap == 0) {
    pt_copy(gas->pt[2], gas->pt[1]);
  } else if (pt_at_dist(gas->pt[1], conn_pt, 2.0 * gap, gas->pt[2]) != RTNORM) {
    return RTERROR;
  }
  return RTNORM;
}

int pcf_bolt_write(const pcf_ctx* c, const zt_char* keyword, const ads_point pt, const zt_char* dia,
                   const zt_char* len, double quantity, const zt_char* item_code) {
  if (!c || !c->fp || !keyword || !pt) return RTERROR;
  zt_char d[64];
  if (c->set && zt_strncmp(c->set->bore, ZT_T("INCH"), 4) == 0) inch_frac_dec(dia, d, 64);
  else zt_strcpy_s(d, 64, dia ? dia : ZT_T(""));
  d[10] = 0;
  FILE* fp = c->fp;
  bool ok = zt_fprintf(fp, ZT_T("\n%s"), keyword) >= 0 &&
            zt_fprintf(fp, ZT_T("\n    CO-ORDS    %11.2f%11.2f%11.2f"), pt[0], pt[1], pt[2]) >= 0 &&
            zt_fprintf(fp, ZT_T("\n    BOLT-DIA    %s"), d) >= 0 &&
            zt_fprintf(fp, ZT_T("\n    BOLT-ITEM-CODE  %s"), item_code ? item_code : ZT_T("")) >= 0 &&
            zt_fprintf(fp, ZT_T("\n    ERECTION-ITEM")) >= 0 &&
            zt_fprintf(fp, ZT_T("\n    BOLT-QUANTITY  %.0f"), quantity) >= 0 &&
            zt_fprintf(fp, ZT_T("\n    BOLT-LENGTH  %s"), len ? len : ZT_T("")) >= 0;
  return ok ? RTNORM : RTERROR;
}

int pcf_bolts(const pcf_ctx* c, const pcf_item* cmp, int n, int joint) {
  if (!c || !cmp || n < 1 || n > 9) return RTERROR;
  const cmp_p& r = cmp->rec;
  pcf_item it{};
  cmp_p& s = it.rec;
  cmp_init(&s);
  put(s.cod, r.stu);
  rtrim(s.cod);
  if (cod_lookup(&s) != RTNORM) {
    put(s.cod_key, s.cod);
    put(s.ord, ZT_T("6"));
    put(s.cls, ZT_T("STUD  "));
    put(s.des, ZT_T("STUD"));
  }
  put(s.pcla, r.pcla);
  s.mat[0] = 0;
  s.coda[0] = 0;
  if (spec_lookup(&s, r.diam[n], blank6(), SPEC_MODE_PRINT) != RTNORM) acutPrintf(ZT_T("\n%s"), msg_text(507));
  const int ew = gen_def.w.e1 > 0 ? gen_def.w.e1 : 4;
  str_blanks(s.end[1], sizeof s.end[1] / sizeof(zt_char), ew);
  str_blanks(s.end[2], sizeof s.end[2] / sizeof(zt_char), ew);
  str_blanks(s.sch, sizeof s.sch / sizeof(zt_char), gen_def.w.sch > 0 ? gen_def.w.sch : 6);
  str_blanks(s.icla, sizeof s.icla / sizeof(zt_char), gen_def.w.icla > 0 ? gen_def.w.icla : 6);
  str_blanks(s.rat, sizeof s.rat / sizeof(zt_char), gen_def.w.rat > 0 ? gen_def.w.rat : 5);
  str_blanks(s.rat2, sizeof s.rat2 / sizeof(zt_char), gen_def.w.rat2 > 0 ? gen_def.w.rat2 : 5);
  str_blanks(s.sch2, sizeof s.sch2 / sizeof(zt_char), gen_def.w.sch2 > 0 ? gen_def.w.sch2 : 6);
  put(s.std, r.std);
  s.spool[0] = 0;
  s.ncp = 0;
  const bool repeat = joint == 7 || joint == 8;
  for (short set = 1;; set++) {
    zt_char stud[16], d_stud[21] = ZT_T(""), len[21] = ZT_T("");
    zt_strcpy_s(stud, 16, r.stu);
    rtrim(stud);
    int32_t count = 0;
    if (stud_lookup(stud, r.rat, r.diam[n], r.end[n], &count, d_stud, len, r.std, r.cod_key, (short)joint, set,
                    c->interactive, c->log_flag, c->log) != RTNORM) {
      if (set == 1) {
        zt_char msg[400];
        zt_snprintf(msg, 400, ZT_T("\n%s %s%s%s%s\n%s"), msg_text(194), msg_text(283), r.rat, msg_text(128), r.diam[n],
                    msg_text(324));
        acutPrintf(ZT_T("%s"), msg);
      }
      return set == 1 ? RTERROR : RTNORM;
    }
    double quantity = count;
    if (joint == 2 || joint == 4 || repeat) quantity = quantity / 2.0;
    ltrim(len);
    rtrim(len);
    if (joint == 2 || joint == 4) {
      double l = zt_strtod(len, nullptr) + r.param[1];
      // A step of 0 or less rounds nothing.
      if (gen_def.stu_rnd > 0) l = std::ceil(l / gen_def.stu_rnd - 1e-9) * gen_def.stu_rnd;
      zt_snprintf(len, 21, ZT_T("%4.0f"), l);
      ltrim(len);
    }
    zt_char len_text[64];
    if (!imperial_text(zt_strtod(len, nullptr), len_text, 64))
      zt_snprintf(len_text, 64, ZT_T("%s %s"), len, gen_def.d2_dim1_c);
    put(s.diam[1], d_stud);
    put(s.diam[2], len_text);
    pad(s.diam[2], 12);
    zt_char dd[32] = ZT_T("");
    // A stud diameter that the diameter table does not list has no display
    // text of its own (and must not raise the table's box).
    if (tpip && d_stud[0] && dbf_locate_trim(ZT_T("DIAM"), d_stud, tpip, nullptr) == RTNORM &&
        diam_dd(d_stud, dd, 32) == RTNORM && dd[0]) zt_snprintf(s.dd[1], sizeof s.dd[1] / sizeof(zt_char), ZT_T("%3s"), dd);
    else strsub(s.dd[1], sizeof s.dd[1] / sizeof(zt_char), d_stud, 1, 3);
    strsub(s.dd[2], sizeof s.dd[2] / sizeof(zt_char), len, 1, 4);
    zt_char keyword[PCF_KEY_CAP], skey[PCF_SKEY_CAP], code[256];
    if (pcf_codmap_get(c, &s, keyword, skey) != RTNORM || pcf_item_code(c, &s, code, 256) != RTNORM ||
        pcf_bolt_write(c, keyword, cmp->pt[n], d_stud, len_text, quantity, code) != RTNORM)
      return RTERROR;
    if (c->set->mat_des) cmp_mat_des(c, &s);
    if (c->set->coda_des) cmp_coda_des(c, &s);
    zt_char des[1001];
    pcf_mto_des(c->set, &s, des, 1001);
    if (!c->tpcf_mat || dbft_append_blank(c->tpcf_mat) != RTNORM ||
        dbft_replace(ZT_T("ITEM"), code, c->tpcf_mat) != RTNORM || dbft_replace(ZT_T("DES"), des, c->tpcf_mat) != RTNORM)
      return RTERROR;
    if (!repeat) return RTNORM;
  }
}
