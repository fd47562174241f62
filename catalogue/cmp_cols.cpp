// The working columns of a line's component table, from the catalogue.
#include "records/code_str.h"
#include "base/dbf_typed.h"
#include "base/list.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/catalogue.h"
#include "catalogue/connect.h"
#include "catalogue/row_put.h"
#include "records/msg_table.h"

int cmp_cols_fill(dbf* tcmp_line, short cnt, short iso_flag) {
  if (!tcmp_line) return RTERROR;
  for (list_cell* r = tcmp_line->head; r; r = r->cdr) {
    tcmp_line->curr = r;
    list_cell* lcc = dbf_field(ZT_T("LCC_1000"), tcmp_line);
    list_cell* en = dbf_field(ZT_T("-1"), tcmp_line);
    if (!lcc || !en) return RTERROR;
    cmp_p rec;
    cmp_init(&rec);
    lcc_unpack(lcc->resval.rstring ? lcc->resval.rstring : ZT_T(""), &rec);
    rec.src_ent[0] = en->resval.rlname[0];
    rec.src_ent[1] = en->resval.rlname[1];
    rec.src_ok = 1;
    zt_char key[8] = {0};
    for (int i = 0; i < 3 && rec.cod[i]; i++) key[i] = rec.cod[i];
    if (!rec.cod[0] || cod_lookup(&rec) != RTNORM) {
      // Not in the catalogue: a component of its own key, order 1 and the
      // four-letter class "PIPE", which whole-text tests for "PIPE  " do
      // not take for a pipe.
      acutPrintf(ZT_T("%s %s %s"), msg_text(22), key, msg_text(7));
      zt_strcpy_s(rec.pdl, sizeof rec.pdl / sizeof(zt_char), key);
      zt_strcpy_s(rec.ord, sizeof rec.ord / sizeof(zt_char), ZT_T("1"));
      zt_strcpy_s(rec.cls, sizeof rec.cls / sizeof(zt_char), ZT_T("PIPE"));
      rec.face = 0;
      rec.ncp = 0;
      zt_strcpy_s(rec.imp, sizeof rec.imp / sizeof(zt_char), ZT_T("0"));
      rec.iso_pdl = 0;
    }
    int imp = rec.imp[0] >= ZT_T('0') && rec.imp[0] <= ZT_T('9') ? rec.imp[0] - ZT_T('0') : 0;
    if (row_put_text(tcmp_line, ZT_T("COD_1000"), rec.cod) != RTNORM ||
        row_put_text(tcmp_line, ZT_T("PDL_1000"), rec.pdl) != RTNORM ||
        row_put_text(tcmp_line, ZT_T("ORD_1000"), rec.ord) != RTNORM ||
        row_put_text(tcmp_line, ZT_T("CLS_1000"), rec.cls) != RTNORM ||
        row_put_short(tcmp_line, ZT_T("FACE_1070"), rec.face) != RTNORM ||
        row_put_short(tcmp_line, ZT_T("NCP_1070"), rec.ncp) != RTNORM ||
        row_put_short(tcmp_line, ZT_T("CNT_1070"), cnt) != RTNORM ||
        row_put_short(tcmp_line, ZT_T("IMP_1070"), imp) != RTNORM ||
        (iso_flag && row_put_short(tcmp_line, ZT_T("ISO_1070"), rec.iso_pdl) != RTNORM))
      return RTERROR;
  }
  tcmp_line->curr = tcmp_line->head;
  return RTNORM;
}
