// The statements of a section and the dispatch of statement and definition
// lines.
#include "base/str.h"
#include "cadkit/sysvar.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "host/cmd.h"
#include "host/db.h"
#include "records/msg_table.h"

namespace {

// A line shorter than the key fails too, because the comparison meets the line's end before the
// key's.
bool begins(const zt_char* line, const zt_char* key) { return zt_strncmp(line, key, zt_strlen(key)) == 0; }

// The name from the character at `at` (0-based), trailing blanks removed,
// into out; false for an empty name or one that does not fit.
bool name_from(const zt_char* line, size_t at, zt_char* out, size_t cap) {
  // A line that ends at its "=" stops here: "LAYER=" has length 6 and st_layer reads from 6, so no
  // name is left to copy.
  if (zt_strlen(line) <= at) return false;
  if (zt_strcpy_s(out, cap, line + at) != 0) return false;
  rtrim(out);
  return out[0] != 0;
}

// The search hands over a list that the caller must release; only its presence matters here.
bool table_has(const zt_char* table, const zt_char* name) {
  struct resbuf* rec = acdbTblSearch(table, name, 0);
  if (!rec) return false;
  acutRelRb(rec);
  return true;
}

// Makes sure the layer exists, then leaves its name pending until pdl_pending_apply gives it to
// the next entity. "0" is also the mark for no change, so LAYER=0 withdraws a pending layer.
int st_layer(const zt_char* line, pdl_run* run) {
  zt_char name[TXT_LINE_CAP];
  if (!name_from(line, 6, name, TXT_LINE_CAP)) return RTERROR;
  if (zt_strcmp(name, ZT_T("0")) != 0 && !table_has(ZT_T("LAYER"), name)) {
    // "_N" creates the layer without making it current, so the drawing's current layer is
    // unaffected.
    if (acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_N"), RTSTR, name, RTSTR, ZT_T(""), RTNONE) != RTNORM)
      return RTERROR;
  }
  zt_strcpy_s(run->layer, TXT_LINE_CAP, name);
  if (run->trace) acutPrintf(ZT_T("%s %s"), msg_text(609), name);
  return RTNORM;
}

int st_linetype(const zt_char* line, pdl_run* run) {
  zt_char name[TXT_LINE_CAP];
  if (!name_from(line, 9, name, TXT_LINE_CAP)) return RTERROR;
  // This spelling must match the no-change mark that pdl_pending_apply tests; it is never looked
  // up or loaded, and storing it withdraws a pending linetype.
  if (zt_strcmp(name, ZT_T("CONTINUOS")) != 0 && !table_has(ZT_T("LTYPE"), name)) {
    if (acedCommandS(RTSTR, ZT_T("_-LINETYPE"), RTSTR, ZT_T("_L"), RTSTR, name, RTSTR, ZT_T(""), RTSTR, ZT_T(""),
                     RTNONE) != RTNORM)
      return RTERROR;
  }
  zt_strcpy_s(run->ltype, TXT_LINE_CAP, name);
  if (run->trace) acutPrintf(ZT_T("%s %s"), msg_text(610), name);
  return RTNORM;
}

int st_color(const zt_char* line, pdl_run* run) {
  zt_char num[TXT_LINE_CAP];
  if (zt_strlen(line) <= 6 || zt_strcpy_s(num, TXT_LINE_CAP, line + 6) != 0 || !str_is_int(num)) return RTERROR;
  long v = zt_strtol(num, nullptr, 10);
  if (v > 32767 || v < -32768) return RTERROR;  // no colour number of the host
  // 0 means no colour is pending, so COLOR=0 cancels an earlier COLOR= that no entity has taken
  // yet.
  run->color = (int32_t)v;
  if (run->trace) acutPrintf(ZT_T("%s %d"), msg_text(611), (int)run->color);
  return RTNORM;
}

// Unlike layer, linetype and colour, the thickness is not held for the next entity: it goes
// straight to the host and applies to what is drawn afterwards. 0 is accepted and set.
int st_thickness(const zt_char* line, pdl_run* run, const pdl_ctx* ctx) {
  double v = 0.0;
  if (zt_strlen(line) <= 10 || expr_eval(line + 10, ctx, &v) != 0) {
    acutPrintf(ZT_T("%s: %s"), msg_text(395), line);
    return RTERROR;
  }
  if (v < 0.0) {
    // Noted and passed over: the host's thickness stays as it is.
    acutPrintf(ZT_T("\nTHICKNESS= %s > 0.0"), msg_text(424));
    return RTNORM;
  }
  if (run->trace) acutPrintf(ZT_T("%s THICKNESS=%f"), msg_text(400), v);
  double old = 0.0;
  if (set_sysvar_real(ZT_T("THICKNESS"), v, &old) != RTNORM) {
    acutPrintf(ZT_T("%s"), msg_text(395));
    return RTERROR;
  }
  // Recorded only once the host has taken the value, so a refused setting leaves the run's last
  // thickness unchanged.
  run->thickness = v;
  if (run->trace) acutPrintf(ZT_T("%s %f"), msg_text(612), v);
  return RTNORM;
}

int st_no_end_sym(const zt_char* line, pdl_run* run, pdl_ctx* ctx) {
  zt_char num[TXT_LINE_CAP];
  // Starting from 0 lets one range check refuse a missing number, a non-integer and an index
  // outside 1 to PDL_END_SYM_MAX alike.
  long n = 0;
  if (zt_strlen(line) > 11 && zt_strcpy_s(num, TXT_LINE_CAP, line + 11) == 0 && str_is_int(num))
    n = zt_strtol(num, nullptr, 10);
  if (n < 1 || n > PDL_END_SYM_MAX) {
    acutPrintf(ZT_T("%s: %s"), msg_text(395), line);
    return RTERROR;
  }
  ctx->end_sym[n] = 0;
  if (run->trace) acutPrintf(ZT_T("%s NO_END_SYM=%d"), msg_text(400), (int)n);
  return RTNORM;
}

}  // namespace

// The answer 1 matters to pdl_run_section: it then offers the line to pdl_transform and after that
// to the primitives, while RTERROR ends the section.
int pdl_statement(const zt_char* line, pdl_run* run, pdl_ctx* ctx, cmp_p* cmp) {
  if (!line || !run || !ctx) return RTERROR;
  if (begins(line, ZT_T("LAYER="))) return st_layer(line, run);
  if (begins(line, ZT_T("LINETYPE="))) return st_linetype(line, run);
  if (begins(line, ZT_T("COLOR="))) return st_color(line, run);
  if (begins(line, ZT_T("THICKNESS="))) return st_thickness(line, run, ctx);
  // The two-letter keys match on the prefix alone, so a transform or primitive whose name began
  // with CP, OP, PT, SC, AN or S would never be reached.
  if (begins(line, ZT_T("CP"))) return pdl_def_cp(line, ctx, cmp, run);
  if (begins(line, ZT_T("OP"))) return pdl_def_op(line, ctx, cmp, run);
  if (begins(line, ZT_T("PT"))) return pdl_def_pt(line, ctx, run->trace);
  // Must stay ahead of the "S" test, which would otherwise take SC1= as the definition of a real.
  if (begins(line, ZT_T("SC"))) return pdl_def_sc(line, ctx, run->trace);
  if (begins(line, ZT_T("AN"))) return pdl_def_an(line, ctx, run->trace);
  // Every other line that begins with "S" is a real's definition.
  if (begins(line, ZT_T("S"))) return pdl_def_s(line, ctx, run->trace);
  if (begins(line, ZT_T("INTERF="))) return pdl_interf(line, ctx, cmp, run);
  if (begins(line, ZT_T("NO_END_SYM="))) return st_no_end_sym(line, run, ctx);
  return 1;
}
