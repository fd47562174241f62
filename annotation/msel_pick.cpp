// Marking the rows of a multiple-select list by selecting objects in the
// drawing: the rows of the selected lines or equipment items.
#include "annotation/msel.h"
#include "annotation/status.h"
#include "base/dbft.h"
#include "base/list.h"
#include "cadkit/msgbox.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define MP_TEXT_CAP 300

bool begins(const zt_char* s, const zt_char* p) { return zt_strncmp(s, p, zt_strlen(p)) == 0; }

// The selected objects' layers of the family, each once (a component's
// layer without its "C" for lines).
txt_node* picked_layers(const ads_name ss, const zt_char* prefix, bool lines) {
  // The list is handed to the caller, who frees it; null means that no selected object lies on a
  // layer of the family.
  txt_node* out = nullptr;
  int32_t n = 0;
  acedSSLength(ss, &n);
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM) continue;
    struct resbuf* d = acdbEntGet(e);
    const zt_char* ly = nullptr;
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == 8) ly = r->resval.rstring;
    zt_char l[MP_TEXT_CAP] = ZT_T("");
    if (ly) {
      // For lines, "CLR12" is read from its second character as "LR12", so a component marks the
      // row of its line. The text is copied to l because ly points into d, which is freed next.
      if (lines && ly[0] == 'C' && begins(ly + 1, prefix)) ly++;
      if (begins(ly, prefix)) zt_strcpy_s(l, MP_TEXT_CAP, ly);
    }
    acutRelRb(d);
    if (!l[0]) continue;
    bool have = false;
    for (const txt_node* t = out; t && !have; t = t->next) have = t->txt && zt_strcmp(t->txt, l) == 0;
    if (!have) {
      txt_node* a = txt_append(l, out);
      if (a) out = a;
    }
  }
  return out;
}

}  // namespace

int msel_pick_layers(short kind) {
  bool lines = kind == 2;
  acutPrintf(ZT_T("%s"), msg_text(lines ? 1196 : 1197));
  const zt_char* prefix = lines ? ZT_T("LR") : ZT_T("EE");
  if (!msel_table || msel_table->nrec <= 0 || !msel_table->head) {
    ok_1(dcl_id, msg_text(448), msg_text(lines ? 427 : 255));
    return RTERROR;
  }
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(623));
    return RTERROR;
  }
  txt_node* tsel = picked_layers(ss, prefix, lines);
  acedSSFree(ss);
  if (!tsel) {
    ok_1(dcl_id, msg_text(448), msg_text(lines ? 1198 : 1199));
    return RTERROR;
  }
  // The old marks are given up only here, after a usable selection; the earlier exits leave them
  // as they were.
  msel_idx = txt_free(msel_idx);
  long pos = 0;
  // pos advances in the loop header, so a row skipped by continue still counts. Rows are visited
  // from the first, which gives ascending marks, the order msel_set_field and status_rows_set
  // need.
  for (msel_table->curr = msel_table->head; msel_table->curr; msel_table->curr = msel_table->curr->next, pos++) {
    zt_char ly[MP_TEXT_CAP];
    if (dbft_field(ZT_T("LY"), msel_table, ly, MP_TEXT_CAP) != RTNORM) continue;
    bool hit = false;
    for (const txt_node* t = tsel; t && !hit; t = t->next) hit = zt_strcmp(t->txt, ly) == 0;
    if (!hit) continue;
    zt_char p[24];
    zt_snprintf(p, 24, ZT_T("%ld"), pos);
    txt_node* a = txt_append(p, msel_idx);
    if (a) msel_idx = a;
  }
  msel_table->curr = msel_table->head;
  txt_free(tsel);
  // RTNORM also when no row has a picked layer; msel_idx is then empty.
  return RTNORM;
}
