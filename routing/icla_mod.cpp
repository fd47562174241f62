// ICLA_MOD and IMPL_MOD: the insulation class of a component's code string
// and the mark of one of its connection codes, each changed in place. The
// picked object stays highlighted while the user answers; nothing is
// written before the last step, and every way out removes the highlight.
#include "routing/icla_mod.h"

#include "base/list.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "host/db.h"
#include "host/input.h"
#include "records/cat_tab.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/routing.h"

namespace {

// Reads coded texts from an entity's extended data, changes one field and writes them back under
// the same group name. Both commands run the same chain: pick and highlight, check the entity's
// kind, unpack the component code. They part only after that, one choosing a class in a dialog,
// the other asking for a connection group and a digit. Once pick_hilite has succeeded, each return
// has to take the highlight off, through unhilite_fail or the redraw at the end.
#define ICLA_W 6
#define CONN_NAME_CAP 101
#define MARK_CAP 11

// The type, layer and block name of the entity, read with the system's
// data; has_xd is 1 when it carries them.
int ent_kind(const ads_name ent, zt_char* type, zt_char* layer, zt_char* blk, size_t cap, int* has_xd) {
  // The application list makes acdbEntGetX add this application's extended data to the entity's
  // own; without it the -3 group would be absent and has_xd would stay 0.
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  struct resbuf* data = apps ? acdbEntGetX(ent, apps) : nullptr;
  if (apps) acutRelRb(apps);
  if (!data) return RTERROR;
  type[0] = layer[0] = blk[0] = 0;
  *has_xd = 0;
  for (struct resbuf* rb = data; rb; rb = rb->rbnext) {
    if (rb->restype == 0 && rb->resval.rstring) zt_strcpy_s(type, cap, rb->resval.rstring);
    if (rb->restype == 8 && rb->resval.rstring) zt_strcpy_s(layer, cap, rb->resval.rstring);
    if (rb->restype == 2 && rb->resval.rstring) zt_strcpy_s(blk, cap, rb->resval.rstring);
    if (rb->restype == -3) *has_xd = 1;
  }
  acutRelRb(data);
  return RTNORM;
}

// Picks the object and highlights it; RTERROR when nothing was picked.
int pick_hilite(ads_name ent) {
  ads_point p;
  if (acedEntSel(msg_text(53), ent, p) != RTNORM) return RTERROR;
  acedRedraw(ent, 3);
  ucsicon_refresh();
  return RTNORM;
}

// Returns RTERROR so that a caller can drop the highlight and leave in one statement.
int unhilite_fail(const ads_name ent) {
  acedRedraw(ent, 4);
  return RTERROR;
}

// The component code string of the picked object into a cleared record.
int read_lcc(const ads_name ent, cmp_p* rec) {
  zt_char lcc[LCC_CMP_LEN + 2];
  if (xdata_get(ent, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 2) != RTNORM) {
    ok_1(dcl_id, msg_text(446), msg_text(91));
    return RTERROR;
  }
  // Cleared only after the read has succeeded, so a failed one leaves the caller's record alone.
  cmp_init(rec);
  lcc_unpack(lcc, rec);
  return RTNORM;
}

// Writes one text as item 1000 of the group on the entity.
int put_text(const ads_name ent, const zt_char* group, const zt_char* text) {
  return xdata_text_put(ent, app_zt, group, text, 0);
}

}  // namespace

int icla_pick_check(const ads_name ent) {
  zt_char type[64], layer[256], blk[256];
  int has_xd = 0;
  if (ent_kind(ent, type, layer, blk, 256, &has_xd) != RTNORM) return RTERROR;
  if (zt_strcmp(type, ZT_T("INSERT")) != 0) {
    ok_1(dcl_id, msg_text(448), msg_text(206));
    return RTERROR;
  }
  if (!has_xd) {
    ok_1(dcl_id, msg_text(448), msg_text(55));
    return RTERROR;
  }
  if (!layer[0] || !blk[0]) return RTERROR;
  if (zt_strncmp(layer, ZT_T("CLR"), 3) == 0) return RTNORM;
  // On equipment the layer is not enough: an insert on "EE01" passes with the block "NOZ2" but not
  // with the block "TANK".
  if (zt_strncmp(layer, ZT_T("EE"), 2) == 0 && zt_strncmp(blk, ZT_T("NOZ"), 3) == 0) return RTNORM;
  ok_1(dcl_id, msg_text(448), msg_text(55));
  return RTERROR;
}

void icla_mod_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("icla")) == 0) {
    zt_char* idx = (zt_char*)cpkt->client_data;
    if (idx && cpkt->value) zt_strcpy_s(idx, DLG_IDX_CAP, cpkt->value);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("icla_ch"), msg_text(387));
  }
}

namespace {

// Borrows the caller's text; dlg_icla_mod overwrites it only after the dialog has closed, so the
// setup can still read the old class for the label.
struct icla_dlg_data {
  const zt_char* cur;  // the class the component has
};

void icla_setup(ads_hdlg h, dlg_def* d, void* data) {
  const icla_dlg_data* w = (const icla_dlg_data*)data;
  zt_char t[DLG_ROW_CAP];
  dlg_set_tile(h, ZT_T("icla_mod"), msg_text(387));
  zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s %s"), msg_text(499), w->cur);
  dlg_set_tile(h, ZT_T("icla1_t"), t);
  dlg_set_tile(h, ZT_T("icla2_t"), msg_text(500));
  def_popup(h, ticla, ZT_T("ICLA"), ZT_T("icla"), d->idx, msg_text(390));
  // The callback writes into d->idx, the same buffer that preselects the row and that dlg_icla_mod
  // reads after OK.
  ads_client_data_tile(h, ZT_T("icla"), d->idx);
  ads_action_tile(h, ZT_T("icla"), icla_mod_action);
  ads_action_tile(h, ZT_T("help"), icla_mod_action);
}

}  // namespace

int dlg_icla_mod(zt_char* icla, size_t cap) {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("icla_mod"));
  // The class is looked up at its full width.
  zt_char want[ICLA_W + 2];
  // Trimmed first and then padded to six, so "5" with or without trailing blanks is searched as
  // "5" followed by five blanks.
  zt_strcpy_s(want, ICLA_W + 2, icla);
  rtrim(want);
  str_pad(want, ICLA_W + 2, ICLA_W);
  if (!ticla || popup_idx(ticla, ZT_T("ICLA"), want, d.idx) != RTNORM) zt_strcpy_s(d.idx, DLG_IDX_CAP, ZT_T("0"));
  if (!ticla || !ticla->head) ok_1(dcl_id, msg_text(448), msg_text(501));
  icla_dlg_data w{icla};
  int status = 0;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, icla_setup, nullptr, &w, &status) != RTNORM) return RTERROR;
  if (status != 1) return RTERROR;
  zt_char v[256];
  if (!ticla || popup_val(ticla, d.idx, ZT_T("ICLA"), v) != RTNORM) return RTERROR;
  // A class that does not fit the caller's buffer counts as a failure, which keeps the command
  // from writing the code.
  return zt_strcpy_s(icla, cap, v) == 0 ? RTNORM : RTERROR;
}

int icla_mod_cmd() {
  ads_name ent;
  if (pick_hilite(ent) != RTNORM) return RTERROR;
  if (icla_pick_check(ent) != RTNORM) return unhilite_fail(ent);
  cmp_p rec{};
  if (read_lcc(ent, &rec) != RTNORM) return unhilite_fail(ent);
  if (dlg_icla_mod(rec.icla, sizeof rec.icla / sizeof rec.icla[0]) != RTNORM) return unhilite_fail(ent);
  zt_char lcc[LCC_CMP_LEN + 1];
  // The whole record is packed again, so the fields other than the class go back as they were
  // unpacked. A failed pack skips the write and the entity keeps its old code.
  int rc = lcc_pack(lcc, LCC_CMP_LEN + 1, &rec);
  if (rc == RTNORM) rc = put_text(ent, ZT_T("LCC"), lcc);
  acedRedraw(ent, 4);
  return rc == RTNORM ? RTNORM : RTERROR;
}

int impl_mod_cmd() {
  acutPrintf(ZT_T("\n%s"), msg_text(381));
  ads_name ent;
  if (pick_hilite(ent) != RTNORM) return RTERROR;
  if (icla_pick_check(ent) != RTNORM) return unhilite_fail(ent);
  cmp_p rec{};
  if (read_lcc(ent, &rec) != RTNORM) return unhilite_fail(ent);
  acutPrintf(ZT_T("\nCOD=%-6s PCLA=%-9s RAT=%-5s SCH=%-6s MAT=%-6s CODA=%-16s"), rec.cod, rec.pcla, rec.rat, rec.sch,
             rec.mat, rec.coda);
  acutPrintf(ZT_T("\nLINE=%s"), rec.line);

  zt_char grp[CONN_NAME_CAP];
  if (acedGetString(0, msg_text(382), grp, CONN_NAME_CAP) != RTNORM) return unhilite_fail(ent);
  // Enter alone means the connection "D1"; a typed "d2" is looked up as "D2".
  if (!grp[0]) zt_strcpy_s(grp, CONN_NAME_CAP, ZT_T("D1"));
  zt_strupr(grp);

  zt_char code[DN_LEN + 20];
  if (xdata_get(ent, app_zt, grp, 1000, code, DN_LEN + 20) != RTNORM) {
    zt_char t[DLG_ROW_CAP];
    zt_snprintf(t, DLG_ROW_CAP, ZT_T("%s %s"), msg_text(383), grp);
    ok_1(dcl_id, msg_text(446), t);
    return unhilite_fail(ent);
  }
  zt_char diam[21], end[11], cls[41], jl[5], jn[11];
  double num = 0;
  if (dn_unpack(diam, 21, end, 11, cls, 41, jl, 5, jn, 11, &num, code) != RTNORM) return unhilite_fail(ent);
  // The mark is the first character of the class field; an empty field gives an empty mark.
  zt_char mark[2] = {cls[0], 0};

  zt_char line1[DLG_ROW_CAP];
  zt_snprintf(line1, DLG_ROW_CAP, ZT_T("%s %s"), msg_text(384), mark);
  if (yes_no_2(dcl_id, msg_text(448), line1, msg_text(385), 2) != RTNORM) return unhilite_fail(ent);

  zt_char prompt[DLG_ROW_CAP], ans[MARK_CAP];
  zt_snprintf(prompt, DLG_ROW_CAP, ZT_T("%s <%s> : "), msg_text(386), mark);
  // The keyword list limits the answer to one digit from 0 to 8, so exactly one character is put
  // in front of the rest of the old class below.
  acedInitGet(2, ZT_T("0 1 2 3 4 5 6 7 8"));
  if (acedGetKword(prompt, ans, MARK_CAP) != RTNORM || !ans[0]) return unhilite_fail(ent);

  // The new mark, then the old class field from its second character.
  zt_char ncls[41];
  // With the class "0AB" and the answer "3" the field becomes "3AB". An empty class has no second
  // character to start from, its terminator being the first, so the answer then stands alone.
  zt_snprintf(ncls, 41, ZT_T("%s%s"), ans, cls[0] ? cls + 1 : ZT_T(""));
  if (zt_strlen(ncls) > 10) ncls[10] = 0;
  zt_char out[DN_LEN + 1];
  // The diameter, end, joint texts and number go back as dn_unpack gave them; the write happens
  // only when packing succeeded.
  int rc = dn_pack(diam, end, ncls, jl, jn, num, out, DN_LEN + 1);
  if (rc == RTNORM) rc = put_text(ent, grp, out);
  acedRedraw(ent, 4);
  return rc == RTNORM ? RTNORM : RTERROR;
}
