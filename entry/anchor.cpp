// Reading and writing the current-line defaults of the anchor block.
#include "entry/anchor.h"

#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/att.h"
#include "cadkit/msgbox.h"
#include "catalogue/pcla.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

const size_t k_val_cap = ATT_VALUE_MAX + 2;

// One attribute of the anchor; a missing one is reported.
int anchor_att(const ads_name anchor, const zt_char* tag, zt_char* value) {
  if (att_get(anchor, tag, value, k_val_cap, 1) == RTNORM) return RTNORM;
  acutPrintf(ZT_T("\n%s block: ZT_AP"), msg_text(219));
  return RTERROR;
}

// The first w characters of the value, blank-padded to w, into out.
void cut_pad(const zt_char* value, int w, zt_char* out, size_t cap) {
  zt_strcpy_s(out, cap, value);
  str_pad(out, cap, w);
}

// The text of characters from..to (1-based) as a number; def when blank.
double part_real(const zt_char* text, int from, int to, double def) {
  zt_char piece[16];
  int n = 0;
  int len = (int)zt_strlen(text);
  for (int i = from; i <= to && i <= len && n < 15; i++) piece[n++] = text[i - 1];
  piece[n] = 0;
  rtrim(piece);
  ltrim(piece);
  if (!piece[0]) return def;
  return zt_strtod(piece, nullptr);
}

bool table_has(dbft* t, const zt_char* field, const zt_char* value) {
  return t && t->ok && dbf_locate(field, value, t, nullptr) == RTNORM;
}

void clear_anchor_fields(line_ap_rec* l) {
  l->line[0] = l->pcla[0] = l->icla[0] = l->d1[0] = 0;
  l->lylr[0] = l->lycm[0] = l->pa[0] = l->lr_ref[0] = 0;
  l->gas_fl = 0.0;
  l->gap_bw = 0.0;
}

}  // namespace

int zt_ap_read() {
  ldwg_rec* r = ldwg_curr;
  if (!r) return RTERROR;
  r->line_ok = 0;
  clear_anchor_fields(&r->line_ap);
  const spec_widths& w = gen_def.w;
  line_ap_rec l = r->line_ap;
  zt_char v[k_val_cap];

  // The line, which the drawing must define.
  if (anchor_att(r->anchor, ZT_T("LINE"), v) != RTNORM) return RTERROR;
  cut_pad(v, w.line, l.line, sizeof l.line / sizeof l.line[0]);
  zt_char shown[sizeof l.line / sizeof l.line[0]];
  zt_strcpy_s(shown, sizeof shown / sizeof shown[0], l.line);
  rtrim(shown);
  if (!shown[0]) return RTERROR;
  list_cell* key = build_list(RTSTR, l.line, 0);
  int found = key && r->l_lin && r->l_lin->ok ? dbf_locate_v(ZT_T("LCC_1000"), key, r->l_lin, nullptr) : RTERROR;
  list_free(key);
  list_cell* layer = found == RTNORM ? dbf_field(ZT_T("8"), r->l_lin) : nullptr;
  if (!layer || !layer->resval.rstring) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(221), shown);
    return RTERROR;
  }
  if (zt_strcpy_s(l.lylr, sizeof l.lylr / sizeof l.lylr[0], layer->resval.rstring) != 0) return RTERROR;
  zt_snprintf(l.lycm, sizeof l.lycm / sizeof l.lycm[0], ZT_T("C%s"), l.lylr);

  // The pipe class, whose rows are loaded now.
  if (anchor_att(r->anchor, ZT_T("PCLA"), v) != RTNORM) return RTERROR;
  cut_pad(v, w.pcla, l.pcla, sizeof l.pcla / sizeof l.pcla[0]);
  if (spec_load(l.pcla, sizeof l.pcla / sizeof l.pcla[0]) != RTNORM) return RTERROR;

  if (anchor_att(r->anchor, ZT_T("ICLA"), v) != RTNORM) return RTERROR;
  cut_pad(v, w.icla, l.icla, sizeof l.icla / sizeof l.icla[0]);
  zt_char icla[sizeof l.icla / sizeof l.icla[0]];
  zt_strcpy_s(icla, sizeof icla / sizeof icla[0], l.icla);
  rtrim(icla);
  if (icla[0] && !table_has(ticla, ZT_T("ICLA"), l.icla)) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(90), icla);
    return RTERROR;
  }

  // A diameter that lines do not have is reported and kept.
  if (anchor_att(r->anchor, ZT_T("D1"), v) != RTNORM) return RTERROR;
  cut_pad(v, w.d1a, l.d1, sizeof l.d1 / sizeof l.d1[0]);
  if (!table_has(tdiam, ZT_T("DIAM"), l.d1)) acutPrintf(ZT_T("\n%s %s"), msg_text(84), msg_text(219));

  // So is a placement letter other than A or L.
  if (anchor_att(r->anchor, ZT_T("PA"), v) != RTNORM) return RTERROR;
  l.pa[0] = v[0];
  l.pa[1] = 0;
  if (l.pa[0] != ZT_T('A') && l.pa[0] != ZT_T('L'))
    acutPrintf(ZT_T("\n%s %s=%s != L A"), msg_text(445), msg_text(117), l.pa);

  // Gasket thickness and gap.
  if (anchor_att(r->anchor, ZT_T("GAS"), v) != RTNORM) return RTERROR;
  l.gas_fl = part_real(v, 1, 6, gen_def.gas_fl);
  if (gen_def.to_dim > (l.gas_fl < 0 ? -l.gas_fl : l.gas_fl)) {
    acutPrintf(ZT_T("\n%s"), msg_text(340));
    acutPrintf(ZT_T("\n%s %3.f"), msg_text(341), gen_def.to_dim);
    return RTERROR;
  }
  l.gap_bw = part_real(v, 7, 12, 0.0);

  // The route reference: exactly one of C T B F R, in either case.
  if (anchor_att(r->anchor, ZT_T("LRR"), v) != RTNORM) return RTERROR;
  zt_char lrr = zt_toupper(v[0]);
  if (zt_strlen(v) != 1 || !zt_strchr(ZT_T("CTBFR"), lrr)) {
    acutPrintf(ZT_T("\n%s %s=%s != C T B F R"), msg_text(445), msg_text(264), v);
    return RTERROR;
  }
  l.lr_ref[0] = lrr;
  l.lr_ref[1] = 0;

  r->line_ap = l;
  r->line_ok = 1;
  return RTNORM;
}
