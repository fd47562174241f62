// The size variables of a component: radii, flange sizes and end
// dimensions per connection, then the component's gaps, thickness, angle,
// length and radius.
#include "base/str.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/pdl/dim_table.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// Room for the trimmed copies of codes, terminator included; a code that does not fit makes the
// loading fail instead of being cut short.
#define CODE_CAP 64

// A key code that is empty or all blanks is not set.
bool is_set(const zt_char* s) {
  // A null pointer counts as not set as well.
  for (; s && *s; s++)
    if (*s != ZT_T(' ')) return true;
  return false;
}

int add(pdl_ctx* ctx, const zt_char* name, double value, const zt_char* text, int16_t trace) {
  if (pdl_var_add(ctx, name, value, text) != RTNORM) return RTERROR;
  if (trace) acutPrintf(ZT_T("%s %s=%f"), msg_text(668), name, value);
  return RTNORM;
}

// Joins prefix and connection number into the name scripts use: "FR" and 2 give FR2.
int add_n(pdl_ctx* ctx, const zt_char* prefix, int n, double value, const zt_char* text, int16_t trace) {
  zt_char name[PDL_VAR_NAME_CAP];
  zt_snprintf(name, PDL_VAR_NAME_CAP, ZT_T("%s%d"), prefix, n);
  return add(ctx, name, value, text, trace);
}

}  // namespace

int pdl_load_vars(const cmp_p* cmp, pdl_ctx* ctx, double th, int16_t trace) {
  // The trace names the radius of each connection.
  if (!cmp || !ctx) return RTERROR;
  // Trimmed copies serve the comparison, so trailing blanks cannot make equal standards look
  // different; the dimension tables still receive cmp->std as it is.
  zt_char std[CODE_CAP], prj_std[CODE_CAP];
  if (zt_strcpy_s(std, CODE_CAP, cmp->std) != 0 || zt_strcpy_s(prj_std, CODE_CAP, gen_def.std) != 0) return RTERROR;
  rtrim(std);
  rtrim(prj_std);
  // A record without a standard is of the project's standard, as for the
  // dimension tables.
  bool own_std = !std[0] || zt_strcmp(std, prj_std) == 0;
  // Insulation widens the pipe and flange radii alike. With a diameter of 114.3 and ins_thk 50, R
  // is 57.15 + 50 = 107.15.
  double ins = cmp->ins == 1 ? cmp->ins_thk : 0.0;
  // Connections count from 1, and the limit keeps n within CP1 to CP9; a negative count loads no
  // connection.
  int ncp = cmp->ncp < 0 ? 0 : (cmp->ncp > PDL_CP_MAX ? PDL_CP_MAX : cmp->ncp);
  for (int n = 1; n <= ncp; n++) {
    double d = 0.0;
    int rc = own_std ? diam_val(cmp->diam[n], &d) : pip_val_std(std, cmp->diam[n], &d);
    if (rc != RTNORM) return RTERROR;
    if (add_n(ctx, ZT_T("R"), n, d / 2.0 + ins, ZT_T(""), trace) != RTNORM) return RTERROR;
    // Connection 2 takes the second rating and schedule when they are set.
    const zt_char* rat = n == 2 && is_set(cmp->rat2) ? cmp->rat2 : cmp->rat;
    // Rating and schedule fall back separately: with rat2 set and sch2 blank, connection 2
    // combines the second rating with the first schedule.
    const zt_char* sch = n == 2 && is_set(cmp->sch2) ? cmp->sch2 : cmp->sch;
    // The end's class decides which tables are read: 1 needs flange sizes, 3 and 4 an end
    // dimension. Other classes look up nothing and keep zeros.
    int flg = end_flg(cmp->end[n]);
    double fr = 0.0, ft = 0.0, pe = 0.0;
    if (flg == 1) {
      if (dim_table_lookup(&dim_caches[DIM_FLGD], cmp->diam[n], DIM_FLGD, rat, sch, ZT_T(""), cmp->std, &fr) !=
              RTNORM ||
          dim_table_lookup(&dim_caches[DIM_FLGT], cmp->diam[n], DIM_FLGT, rat, sch, cmp->end[n], cmp->std, &ft) !=
              RTNORM)
        return RTERROR;
      // The table value is a diameter, so it is halved before the insulation is added; the flange
      // thickness ft takes none.
      fr = fr / 2.0 + ins;
    }
    if (flg == 3 || flg == 4) {
      if (dim_table_lookup(&dim_caches[DIM_END], cmp->diam[n], DIM_END, rat, sch, cmp->end[n], cmp->std, &pe) !=
          RTNORM)
        return RTERROR;
    }
    // Added even when 0, so a script can name FR, FT and PE for each loaded connection whatever
    // its end type.
    if (add_n(ctx, ZT_T("FR"), n, fr, ZT_T(""), 0) != RTNORM || add_n(ctx, ZT_T("FT"), n, ft, ZT_T(""), 0) != RTNORM ||
        add_n(ctx, ZT_T("PE"), n, pe, ZT_T(""), 0) != RTNORM)
      return RTERROR;
    if (ctx->run_mode == PDL_RUN_3D) {
      zt_char end[CODE_CAP];
      if (zt_strcpy_s(end, CODE_CAP, cmp->end[n]) != 0) return RTERROR;
      // IFE compares this text exactly: "IFE E1=XX" reads the variable E1 and wants "XX", so a
      // trailing blank left here would make the condition false.
      rtrim(end);
      if (add_n(ctx, ZT_T("E"), n, 0.0, end, 0) != RTNORM) return RTERROR;
    } else if (ctx->run_mode == PDL_RUN_2D || ctx->run_mode == PDL_RUN_SUPP_2D) {
      for (int k = 0; k < 3; k++) {
        zt_char name[PDL_VAR_NAME_CAP];
        zt_snprintf(name, PDL_VAR_NAME_CAP, ZT_T("PT%d[%d]"), n, k);
        // These coordinates come from the context's points, not the component record, and are
        // copied as they stand at this moment.
        if (add(ctx, name, ctx->pt[n][k], ZT_T(""), 0) != RTNORM) return RTERROR;
      }
    }
  }
  // A positive trim angle replaces the component's own angle.
  double ang = cmp->trim_ang > 0.0 ? cmp->trim_ang : cmp->ang;
  // GAP is whichever gap applies, the gas_fl value first: gas_fl 0 and gap_bw 3 give GAS 0, WLD 3
  // and GAP 3.
  double gap = cmp->gas_fl != 0.0 ? cmp->gas_fl : cmp->gap_bw;
  if (add(ctx, ZT_T("GAS"), cmp->gas_fl, ZT_T(""), 0) != RTNORM ||
      add(ctx, ZT_T("WLD"), cmp->gap_bw, ZT_T(""), 0) != RTNORM ||
      add(ctx, ZT_T("TH"), th, ZT_T(""), 0) != RTNORM || add(ctx, ZT_T("ANG"), ang, ZT_T(""), 0) != RTNORM ||
      add(ctx, ZT_T("LEN"), cmp->length, ZT_T(""), 0) != RTNORM ||
      add(ctx, ZT_T("GAP"), gap, ZT_T(""), 0) != RTNORM ||
      add(ctx, ZT_T("RAD"), cmp->radius, ZT_T(""), 0) != RTNORM)
    return RTERROR;
  if (ctx->run_mode == PDL_RUN_SUPP_2D) {
    // A project setting of 0 or below falls back to 10, so DSC is always positive.
    double dsc = gen_def.sup_2d_dly.r > 0.0 ? gen_def.sup_2d_dly.r : 10.0;
    if (add(ctx, ZT_T("DSC"), dsc, ZT_T(""), 0) != RTNORM) return RTERROR;
  }
  return RTNORM;
}
