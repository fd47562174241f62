// The equipment anchor's data, the equipment index lookup by layer, the
// picks of equipment and the equipment name in the code of its nozzles.
#include "equipment/equ_data.h"

#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/msgbox.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "host/db.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

// Links an equipment item's layer, its anchor's extended data and the codes of its parts. A pick
// is resolved to a layer that begins with EE, either the object's own or that of the owner named
// by its handle; that layer is then the key into the index ldwg_curr->l_equ, which yields name and
// anchor. The writers build a list headed by 1001 and the application name and pass it to
// xdata_set or xdata_put. Selection sets filled here belong to the caller.
bool starts(const zt_char* s, const zt_char* p) { return zt_strncmp(s, p, zt_strlen(p)) == 0; }

// The entity's layer into out; RTERROR when it cannot be read or is too long.
int layer_of(const ads_name ent, zt_char* out, size_t cap) { return ent_layer(ent, out, cap); }

// Selects every entity whose layer matches the filter into ss.
int select_layer(const zt_char* layers, ads_name ss) {
  struct resbuf* f = acutBuildList(8, layers, 0);
  if (!f) return RTERROR;
  // "_X" searches the whole drawing, not just what is visible. A layer with nothing on it also
  // ends as RTERROR, so on RTNORM the set holds at least one entity.
  int rc = acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss);
  acutRelRb(f);
  return rc == RTNORM ? RTNORM : RTERROR;
}

// The layer is an equipment layer: into the caller's layer, and with select
// everything on it into ss.
int take_layer(const zt_char* ly, zt_char* layer, size_t cap, ads_name ss, short select) {
  // The name is copied before the selection, so a buffer that is too small leaves no set to free.
  if (text_copy_fit(layer, cap, ly) != RTNORM) return RTERROR;
  // Without select the set is never made, and the caller must not free it.
  if (!select) return RTNORM;
  return select_layer(ly, ss);
}

}  // namespace

int equ_xdata_put(const ads_name ent, const zt_char* name) {
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("EQU"), 1000, name ? name : ZT_T(""), 0), spec);
  // The empty ST group is written along with the name, so a later equ_status_put finds a group to
  // fill.
  spec = list_append_sub(build_list(1000, ZT_T("ST"), 1000, ZT_T(""), 0), spec);
  int rc = spec ? xdata_set(ent, spec) : RTERROR;
  list_free(spec);
  return rc;
}

int equ_status_put(const ads_name ent, const zt_char* status) {
  const zt_char* st = status ? status : ZT_T("");
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  // Only app_zt is requested, so the first 1001 item in the chain, if there is one, starts this
  // application's data.
  struct resbuf* d = apps ? acdbEntGetX(ent, apps) : nullptr;
  acutRelRb(apps);
  if (!d) return RTERROR;
  struct resbuf* app = nullptr;
  for (struct resbuf* r = d; r; r = r->rbnext)
    if (r->restype == 1001) {
      app = r;
      break;
    }
  int rc = RTERROR;
  // Three cases follow: ST exists and is replaced alone, the application has no data yet and gets
  // ST as its first group, or it has other groups and ST is spliced in.
  if (app && xdata_find_group(app, ZT_T("ST"))) {
    list_cell* spec = build_list(1001, app_zt, 0);
    spec = list_append_sub(build_list(1000, ZT_T("ST"), 1000, st, 0), spec);
    rc = spec ? xdata_put(ent, spec) : RTERROR;
    list_free(spec);
  } else if (!app) {
    list_cell* spec = build_list(1001, app_zt, 0);
    spec = list_append_sub(build_list(1000, ZT_T("ST"), 1000, st, 0), spec);
    rc = spec ? xdata_set(ent, spec) : RTERROR;
    list_free(spec);
  } else {
    // No group ST: it goes in front of the application's other groups.
    struct resbuf* grp = acutBuildList(1002, ZT_T("{"), 1000, ZT_T("ST"), 1000, st, 1002, ZT_T("}"), 0);
    if (grp) {
      struct resbuf* last = grp;
      while (last->rbnext) last = last->rbnext;
      // The tail is joined first, because app->rbnext is the only link to the old groups. 1001,
      // {EQU} becomes 1001, {ST}, {EQU}.
      last->rbnext = app->rbnext;
      app->rbnext = grp;
      rc = acdbEntMod(d) == RTNORM ? RTNORM : RTERROR;
    }
  }
  // After the splice the new group is part of this chain, so this one release frees both.
  acutRelRb(d);
  return rc;
}

int equ_find_by_layer(const zt_char* layer, zt_char* name, size_t cap, ads_name ent, short show) {
  dbf* t = ldwg_curr ? ldwg_curr->l_equ : nullptr;
  int rc = RTERROR;
  if (t && t->head) {
    // Locating moves the table's current row; it is saved here and put back whether or not the
    // layer is found.
    list_cell* keep = t->curr;
    list_cell* v = build_list(RTSTR, layer, 0);
    if (v && dbf_locate_veq(ZT_T("8"), v, t, nullptr) == RTNORM) {
      list_cell* n = dbf_field(ZT_T("EQU_1000"), t);
      list_cell* e = dbf_field(ZT_T("-1"), t);
      zt_char padded[EQU_NAME_CAP];
      // Starting from an empty string, a row without a name yields 25 blanks instead of failing.
      // "P-101" becomes its 5 characters and 20 blanks.
      zt_strcpy_s(padded, EQU_NAME_CAP, ZT_T(""));
      if (n && n->restype == RTSTR && n->resval.rstring) strsub(padded, EQU_NAME_CAP, n->resval.rstring, 1, EQU_NAME_LEN);
      str_pad(padded, EQU_NAME_CAP, EQU_NAME_LEN);
      ads_name found = {0, 0};
      // ent is written only when the row has an entity name and the padded name fits the caller's
      // buffer.
      if (e && list_get_ename(found, e) == RTNORM && text_copy_fit(name, cap, padded) == RTNORM) {
        ent[0] = found[0];
        ent[1] = found[1];
        rc = RTNORM;
      }
    }
    list_free(v);
    t->curr = keep;
  }
  if (rc != RTNORM && show) {
    ok_help_1(dcl_id, msg_text(446), msg_text(186), ZT_T("err_eq_01"));
    ok_1(dcl_id, msg_text(448), msg_text(743));
  }
  return rc;
}

int equ_pick_layer(zt_char* layer, size_t cap, ads_name ent, ads_point pick, ads_name ss, const zt_char* prompt,
                   short select) {
  if (acedEntSel(prompt, ent, pick) != RTNORM) return RTERROR;
  zt_char ly[256];
  if (layer_of(ent, ly, 256) != RTNORM) return RTERROR;
  // An object already on an EE layer needs no owner, and ent stays the picked object.
  if (starts(ly, ZT_T("EE"))) return take_layer(ly, layer, cap, ss, select);
  zt_char h[64];
  if (xdata_get(ent, app_zt, ZT_T("H"), 1005, h, 64) != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(146));
    return RTERROR;
  }
  ads_name owner;
  if (acdbHandEnt(h, owner) != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(636));
    return RTERROR;
  }
  ent[0] = owner[0];
  ent[1] = owner[1];
  // The owner passes the same prefix test, so one on an XE layer is refused. By now ent already
  // names the owner, even if the call fails.
  if (layer_of(ent, ly, 256) != RTNORM || !starts(ly, ZT_T("EE"))) {
    ok_1(dcl_id, msg_text(448), msg_text(146));
    return RTERROR;
  }
  return take_layer(ly, layer, cap, ss, select);
}

int equ_lcc_name_put(const zt_char* name, const ads_name ss) {
  int32_t n = 0;
  // A set whose length cannot be read counts as nothing to rename, not as an error.
  if (acedSSLength(ss, &n) != RTNORM) return RTNORM;
  zt_char line[EQU_NAME_CAP];
  strsub(line, EQU_NAME_CAP, name ? name : ZT_T(""), 1, EQU_NAME_LEN);
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM) return RTERROR;
    zt_char code[LCC_CMP_LEN + 1];
    // Entities without an LCC are skipped, so the set may hold everything on the layer.
    if (xdata_get(e, app_zt, ZT_T("LCC"), 1000, code, LCC_CMP_LEN + 1) != RTNORM) continue;
    cmp_p r;
    cmp_init(&r);
    lcc_unpack(code, &r);
    // Only the line field changes between unpacking and packing; the other fields go back as they
    // were read.
    zt_strcpy_s(r.line, sizeof r.line / sizeof r.line[0], line);
    zt_char out[LCC_CMP_LEN + 1];
    if (lcc_pack(out, LCC_CMP_LEN + 1, &r) != RTNORM) return RTERROR;
    list_cell* spec = build_list(1001, app_zt, 0);
    spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, out, 0), spec);
    int rc = spec ? xdata_put(e, spec) : RTERROR;
    list_free(spec);
    if (rc != RTNORM) return RTERROR;
  }
  return RTNORM;
}

void pick_ucs_object() {
  ads_name e;
  ads_point p;
  if (acedEntSel(msg_text(184), e, p) == RTNORM) ucs_object(e);
}
