// The connection check of a new component against a picked connection, and
// the pipe class of a connection of a wildcard-class component.
#include "catalogue/conn_check.h"

#include <cmath>

#include "base/str.h"
#include "cadkit/msgbox.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/spec.h"
#include "catalogue/spec_internal.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// Decides whether a connection of a new component fits a picked connection point and notes the
// result in the component. spec_check_ends compares diameter, end types, rating and gasket
// thickness in that order and stops at the first mismatch through refuse. It then writes the
// connection's mark and hands the column to conn_pcla_ask, which may add a class chosen in
// pcla_popup. cmp_diam_same stands apart: after a confirmation it overwrites the component's
// diameters with the picked one.
const size_t k_text_cap = 400;

// A failed check: the two texts printed and shown with the help key.
int refuse(const zt_char* title, const zt_char* text, const zt_char* help_key) {
  acutPrintf(ZT_T("\n%s \n%s"), title, text);
  ok_help_1(dcl_id, title, text, help_key);
  // The fixed result lets a failed check report and leave in one return statement.
  return RTERROR;
}

bool blank5(const zt_char* s) { return zt_strcmp(s, ZT_T("     ")) == 0; }

// A width of 0 or less in the settings falls back to 9.
int pcla_width() { return gen_def.w.pcla > 0 ? gen_def.w.pcla : 9; }

}  // namespace

int spec_check_ends(cmp_p* r, const cmp_p* p, const cnpt_rec* t, int n, const zt_char* text) {
  if (!r || !p || !t || n < 0 || n > 9) return RTERROR;
  zt_char title[k_text_cap], body[k_text_cap];
  if (t->kind[0] == ZT_T('C')) {
    // Diameters are compared as texts, so "50" and "50.0" would differ. This check covers each
    // kind that begins with "C"; those below need the kind to be exactly "C".
    if (zt_strcmp(t->diam, r->diam[n]) != 0) {
      zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(14));
      zt_snprintf(body, k_text_cap, ZT_T("%s %s- %s %s-"), msg_text(653), r->diam[n], msg_text(644), t->diam);
      return refuse(title, body, ZT_T("err_diam_c"));
    }
    if (zt_strcmp(t->kind, ZT_T("C")) == 0) {
      if (end_compatible(t->end, r->end[n]) != RTNORM) {
        zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(15));
        zt_snprintf(body, k_text_cap, ZT_T("%s %s- %s %s-"), msg_text(671), r->end[n], msg_text(891), t->end);
        return refuse(title, body, ZT_T("err_end_c"));
      }
      if (end_flg(r->end[n]) == 1) {
        // The second rating of a reducer stands at its connections 2 and 4.
        const zt_char* rat_r = (!blank5(r->rat2) && (n == 2 || n == 4)) ? r->rat2 : r->rat;
        // On the picked side the group name tells the connection number, so D2 and D4 match the
        // test n == 2 or n == 4 above.
        bool second = zt_strcmp(t->grp, ZT_T("D2")) == 0 || zt_strcmp(t->grp, ZT_T("D4")) == 0;
        const zt_char* rat_p = (!blank5(p->rat2) && second) ? p->rat2 : p->rat;
        if (zt_strcmp(rat_r, rat_p) != 0) {
          zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(861));
          zt_snprintf(body, k_text_cap, ZT_T("%s %s- %s %s-"), msg_text(862), r->rat, msg_text(863), p->rat);
          return refuse(title, body, ZT_T("err_rat_c"));
        }
        if (t->pcla_n == 3 || t->pcla_n == 4 || t->pcla_n == 8) {
          r->gap_skip = (int16_t)n;
        } else if (gen_def.def_wel_n != 0) {
          double thck = 0;
          // When the lookup fails, gas_fl keeps its earlier value and that is compared. A new
          // thickness is stored before the comparison and so remains after a refusal.
          if (spec_gas_thck(r->pcla, r->gas, r->diam[n], &thck, 1, r->gas_fl) == RTNORM) r->gas_fl = thck;
          // The gap counts twice: a gap of 1.5 asks for 3.00, so a gasket of 3.005 passes and one
          // of 3.02 is refused.
          if (std::fabs(r->gas_fl - 2 * t->gap) > 0.01) {
            zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(1119));
            zt_snprintf(body, k_text_cap, ZT_T("%s %.2f %s %.2f"), msg_text(1120), r->gas_fl, msg_text(863),
                        2 * t->gap);
            return refuse(title, body, ZT_T("err_gas_c1"));
          }
        }
      }
    }
  }
  zt_char* mark = r->pcla_n[n];
  size_t cap = sizeof r->pcla_n[n] / sizeof r->pcla_n[n][0];
  // A mark of "0" makes conn_pcla_ask return without asking, even for the wildcard class.
  if (zt_strcmp(t->kind, ZT_T("C")) == 0 && t->pcla_n != 0)
    zt_strcpy_s(mark, cap, ZT_T("0"));
  else if (zt_strcmp(p->imp, ZT_T("0")) != 0)
    zt_strcpy_s(mark, cap, r->imp);
  else
    zt_strcpy_s(mark, cap, ZT_T("0"));
  return conn_pcla_ask(r->pcla, mark, cap, text);
}

int conn_pcla_ask(const zt_char* pcla, zt_char* column, size_t cap, const zt_char* text) {
  if (!column) return RTERROR;
  if (column[0] == ZT_T('0')) return RTNORM;
  if (!spec_is_wildcard(pcla)) return RTNORM;
  zt_char title[k_text_cap], chosen[k_text_cap];
  zt_snprintf(title, k_text_cap, ZT_T("%s%s"), msg_text(81), text ? text : ZT_T(""));
  for (;;) {
    if (pcla_popup(title, chosen, k_text_cap) != RTNORM) return RTERROR;
    if (!spec_is_wildcard(chosen)) break;
    ok_1(dcl_id, msg_text(446), msg_text(290));
  }
  str_pad(chosen, k_text_cap, pcla_width());
  // The class goes after the mark; a column that cannot hold it is refused.
  zt_char col[k_text_cap];
  // The text is built in a copy, so column stays unchanged when the result does not fit. Cutting
  // to the first character drops a class added earlier instead of appending a second one. Mark "1"
  // with "A1" padded to 9 gives 10 characters and needs a cap of at least 11.
  zt_strcpy_s(col, k_text_cap, column);
  if (zt_strlen(col) > 1) col[1] = 0;
  zt_strcat_s(col, k_text_cap, chosen);
  if (zt_strlen(col) >= cap) return RTERROR;
  zt_strcpy_s(column, cap, col);
  return RTNORM;
}

int cmp_diam_same(cmp_p* r, const cnpt_rec* t) {
  if (!r || !t) return RTERROR;
  zt_char title[k_text_cap];
  zt_snprintf(title, k_text_cap, ZT_T("%s %s- %s %s-"), msg_text(653), r->diam[1], msg_text(644), t->diam);
  if (ok_can_hlp_1(dcl_id, title, msg_text(670), ZT_T("err_dia_sn"), 1) != RTNORM) return RTERROR;
  // ncp > i - 1 means that connection i exists: with ncp = 2, diameters 1 and 2 are set. Diameter
  // 1 is set whatever ncp is.
  for (int i = 1; i <= 4; i++)
    if (i == 1 || r->ncp > i - 1) zt_strcpy_s(r->diam[i], sizeof r->diam[i] / sizeof r->diam[i][0], t->diam);
  return RTNORM;
}
