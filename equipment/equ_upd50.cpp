// eq_cmd EQUIP_UPD_50: equipment whose name is still the block attribute
// EQUIP of its anchor gets the name as the anchor's data, and the objects
// on its layer that carry a component code take the name in their line
// field.
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/att.h"
#include "cadkit/ent.h"
#include "cadkit/msgbox.h"
#include "cadkit/xdata.h"
#include "catalogue/line_list.h"
#include "equipment/equ_data.h"
#include "equipment/equ_dlg.h"
#include "equipment/equipment.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

bool is_anchor(const ads_name e) {
  zt_char blk[64];
  return ins_blk_name(e, blk, 64) == RTNORM && zt_strcmp(blk, ZT_T("EQUIP")) == 0;
}

// First pass: the names of the attribute-form anchors, written as their
// data and kept by layer in t. The count of converted items.
int anchors(const ads_name ss, int32_t n, dbft* t) {
  int count = 0;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM || !is_anchor(e)) continue;
    zt_char value[256], name[EQU_NAME_CAP], layer[EQU_LAYER_CAP + 8];
    if (att_get(e, ZT_T("EQUIP"), value, 256, 1) != RTNORM) {
      zt_char text[DLG_S_CAP];
      zt_snprintf(text, DLG_S_CAP, ZT_T("%s EQUIP %s EQUIP"), msg_text(237), msg_text(489));
      ok_1(dcl_id, msg_text(446), text);
      continue;
    }
    count++;
    strsub(name, EQU_NAME_CAP, value, 1, EQU_NAME_W);
    rtrim(name);
    if (ent_layer(e, layer, EQU_LAYER_CAP + 8) != RTNORM || dbft_append_blank(t) != RTNORM ||
        dbft_replace(ZT_T("LAYER"), layer, t) != RTNORM || dbft_replace(ZT_T("NAME"), name, t) != RTNORM)
      continue;
    equ_xdata_put(e, name);
    acutPrintf(ZT_T("\n%s %s"), msg_text(736), name);
  }
  return count;
}

// Second pass: every other insert with an LCC takes the name of its
// layer's item. An insert whose layer gave no name is reported and passed
// over.
void components(const ads_name ss, int32_t n, dbft* t) {
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM || is_anchor(e)) continue;
    zt_char lcc[256], layer[EQU_LAYER_CAP + 8], name[EQU_NAME_CAP + 8];
    if (xdata_get(e, app_zt, ZT_T("LCC"), 1000, lcc, 256) != RTNORM) continue;
    if (ent_layer(e, layer, EQU_LAYER_CAP + 8) != RTNORM) continue;
    if (dbf_locate_e(ZT_T("LAYER"), layer, t, nullptr) != RTNORM ||
        dbft_field(ZT_T("NAME"), t, name, EQU_NAME_CAP + 8) != RTNORM) {
      acutPrintf(ZT_T("\n%s %s"), msg_text(186), layer);
      continue;
    }
    ads_name one;
    if (acedSSAdd(e, nullptr, one) != RTNORM) continue;
    equ_lcc_name_put(name, one);
    acedSSFree(one);
  }
}

}  // namespace

int equip_upd_50_cmd() {
  if (ok_can_hlp_1(dcl_id, msg_text(448), msg_text(734), ZT_T("equ_upd_50"), 2) != RTNORM) return RTERROR;
  struct resbuf* f = acutBuildList(8, ZT_T("EE*"), RTDXF0, ZT_T("INSERT"), 0);
  ads_name ss;
  int rc = f ? acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss) : RTERROR;
  acutRelRb(f);
  if (rc != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(255));
    return RTERROR;
  }
  int32_t n = 0;
  acedSSLength(ss, &n);
  dbft* t = dbft_new();
  int count = 0;
  if (t && dbft_define(t, ZT_T("LAYER"), ZT_T("NAME"), ZT_T("")) == RTNORM) {
    zt_strcpy_s(t->name, DBF_PATH_CAP, ZT_T("tequip"));
    count = anchors(ss, n, t);
    components(ss, n, t);
  }
  dbft_free(t);
  acedSSFree(ss);
  if (equ_index_build() != RTNORM) return RTERROR;
  zt_char text[DLG_S_CAP];
  zt_snprintf(text, DLG_S_CAP, ZT_T("%s %d"), msg_text(735), count);
  ok_1(dcl_id, msg_text(448), text);
  return RTNORM;
}
