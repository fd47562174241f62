// Layer groups on and off: a family of layers ("LR", "CLR", "EE", "S3_"
// and their companions) of the drawing and of every attached drawing, or
// the layers of one picked line or equipment item, frozen and turned off or
// thawed and turned on with one LAYER command (several when the list is
// longer than the host takes in one answer).
#include "annotation/annotation.h"
#include "annotation/ly_send.h"
#include "base/dbft.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/xref.h"
#include "catalogue/line.h"
#include "host/input.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/pick.h"

namespace {

#define LY_NAME_CAP 300

struct family {
  const zt_char* group;
  const zt_char* comp[2];  // companions switched with it under "ALL"
  int ncomp;
  int msg_off_sel, msg_off_all, msg_on_sel, msg_on_all;  // 0: none
};

const family k_families[] = {
    {ZT_T("LR"), {nullptr, nullptr}, 0, 181, 797, 178, 795},
    {ZT_T("CLR"), {ZT_T("XLR"), nullptr}, 1, 182, 798, 180, 796},
    {ZT_T("LRC"), {nullptr, nullptr}, 0, 1211, 0, 0, 0},
    {ZT_T("EE"), {ZT_T("XE"), nullptr}, 1, 183, 799, 0, 254},
    {ZT_T("S3_"), {ZT_T("T3_"), ZT_T("H3_")}, 2, 1212, 1210, 0, 1209},
};

const family* family_of(const zt_char* group) {
  for (const family& f : k_families)
    if (zt_strcmp(f.group, group) == 0) return &f;
  return nullptr;
}

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

void say(int n) {
  if (n > 0) acutPrintf(ZT_T("\n%s"), msg_text(n));
}

// Appends a formatted item; false when it does not fit or memory runs out.
bool add(txt_node** items, const zt_char* fmt, const zt_char* a, const zt_char* b = nullptr,
         const zt_char* c = nullptr) {
  zt_char t[LY_NAME_CAP];
  int n = zt_snprintf(t, LY_NAME_CAP, fmt, a, b, c);
  if (n < 0 || n >= LY_NAME_CAP) return false;
  txt_node* r = txt_append(t, *items);
  if (!r) return false;
  *items = r;
  return true;
}

// The list of a whole family: the group and its companions, then the same
// forms for each attached drawing in the order of its table.
bool all_items(const zt_char* group, txt_node** items) {
  const family* f = family_of(group);
  int ncomp = f ? f->ncomp : 0;
  if (!add(items, ZT_T("%s*"), group)) return false;
  for (int i = 0; i < ncomp; i++)
    if (!add(items, ZT_T("%s*"), f->comp[i])) return false;
  dbft* txref = dbft_new();
  if (!txref) return false;
  bool ok = txref_fill(txref) == RTNORM;
  if (ok && txref->nrec > 0) {
    for (txref->curr = txref->head; ok && txref->curr; txref->curr = txref->curr->next) {
      zt_char name[LY_NAME_CAP];
      if (dbft_field(ZT_T("NAME"), txref, name, LY_NAME_CAP) != RTNORM) {
        ok = false;
        break;
      }
      rtrim(name);
      ok = add(items, ZT_T("%s|%s*"), name, group);
      for (int i = 0; ok && i < ncomp; i++) ok = add(items, ZT_T("%s|%s*"), name, f->comp[i]);
    }
  }
  dbft_free(txref);
  return ok;
}

// The line layer of a picked layer (the character after the attached
// drawing's prefix dropped) and its component layer ("C" inserted there).
bool line_layer_of(const zt_char* p, size_t xlen, zt_char* out) {
  if (zt_strlen(p) <= xlen) return false;
  zt_char pre[LY_NAME_CAP];
  zt_strcpy_s(pre, LY_NAME_CAP, p);
  pre[xlen] = 0;
  int n = zt_snprintf(out, LY_NAME_CAP, ZT_T("%s%s"), pre, p + xlen + 1);
  return n >= 0 && n < LY_NAME_CAP;
}
bool comp_layer_of(const zt_char* p, size_t xlen, zt_char* out) {
  zt_char pre[LY_NAME_CAP];
  zt_strcpy_s(pre, LY_NAME_CAP, p);
  if (xlen > zt_strlen(p)) return false;
  pre[xlen] = 0;
  int n = zt_snprintf(out, LY_NAME_CAP, ZT_T("%sC%s"), pre, p + xlen);
  return n >= 0 && n < LY_NAME_CAP;
}

// The layers of one picked object for turning off; false (nothing sent)
// when the pick, its layer or the kind does not give a list.
bool picked_items(const zt_char* group, txt_node** items) {
  ads_name ent;
  ads_point pt;
  ads_matrix xf;
  struct resbuf* stack = nullptr;
  int rc = acedNEntSelP(msg_text(53), ent, pt, 0, xf, &stack);
  if (rc == RTCAN) return false;
  if (rc != RTNORM) {
    int32_t err = 0;
    if (get_sysvar_int(ZT_T("ERRNO"), &err) != RTNORM || err != 7) acutPrintf(ZT_T("\n%s"), msg_text(337));
    return false;
  }
  zt_char xr[LY_NAME_CAP], p[LY_NAME_CAP];
  short nested = 0;
  int plen = 0, kind = 0;
  ads_point ins;
  rc = nested_layer_names(stack, ent, xr, LY_NAME_CAP, &nested, &plen, &kind, p, LY_NAME_CAP, ins);
  acutRelRb(stack);
  if (rc != RTNORM) {
    if (is(group, ZT_T("EE"))) acutPrintf(ZT_T("\n%s"), msg_text(146));
    else if (is(group, ZT_T("LR")) || is(group, ZT_T("CLR"))) acutPrintf(ZT_T("\n%s"), msg_text(78));
    else acutPrintf(ZT_T("\n%s"), msg_text(55));
    return false;
  }
  size_t xlen = nested && xr[0] ? zt_strlen(xr) + 1 : 0;
  zt_char other[LY_NAME_CAP];
  if (kind == 1) {
    if (is(group, ZT_T("LR"))) return add(items, ZT_T("%s"), p);
    if (!comp_layer_of(p, xlen, other)) return false;
    if (is(group, ZT_T("CLR"))) return add(items, ZT_T("%s"), other);
    if (is(group, ZT_T("LRC"))) return add(items, ZT_T("%s"), other) && add(items, ZT_T("%s"), p);
    return false;
  }
  if (kind == 2) {
    if (is(group, ZT_T("CLR"))) return add(items, ZT_T("%s"), p);
    if (!line_layer_of(p, xlen, other)) return false;
    if (is(group, ZT_T("LR"))) return add(items, ZT_T("%s"), other);
    if (is(group, ZT_T("LRC"))) return add(items, ZT_T("%s"), other) && add(items, ZT_T("%s"), p);
    return false;
  }
  if (kind == 3 && is(group, ZT_T("EE"))) return add(items, ZT_T("%s"), p);
  if (kind == 4 && is(group, ZT_T("S3_"))) return add(items, ZT_T("%s"), p);
  return false;
}

bool mode_ok(const zt_char* scope) {
  if (scope && (is(scope, ZT_T("SEL")) || is(scope, ZT_T("ALL")))) return true;
  ok_1(dcl_id, msg_text(446), msg_text(86));
  return false;
}

}  // namespace

int ly_group_off(const zt_char* group, const zt_char* scope) {
  if (!group || !mode_ok(scope)) return RTERROR;
  bool all = is(scope, ZT_T("ALL"));
  const family* f = family_of(group);
  if (f) say(all ? f->msg_off_all : f->msg_off_sel);
  if (all && is(group, ZT_T("LRC"))) return RTNORM;
  txt_node* items = nullptr;
  bool ok = all ? all_items(group, &items) : picked_items(group, &items);
  int rc = RTERROR;
  if (ok && items) {
    const ly_opt_kind opts[] = {LY_FREEZE, LY_OFF};
    rc = ly_send_list(ZT_T("_LAYER"), opts, 2, 0, items);
  }
  txt_free(items);
  return rc;
}

int ly_group_on(const zt_char* group, const zt_char* scope, short color) {
  if (!group || !mode_ok(scope)) return RTERROR;
  bool all = is(scope, ZT_T("ALL"));
  const family* f = family_of(group);
  if (f) say(all ? f->msg_on_all : f->msg_on_sel);
  txt_node* items = nullptr;
  short col = 0;
  bool ok = false;
  if (!all) {
    zt_char layer[LY_NAME_CAP], other[LY_NAME_CAP];
    ads_name ent;
    if (is(group, ZT_T("CLR"))) {
      ads_point pt;
      zt_char type[40];
      ok = pick_line_point(ent, pt, layer, LY_NAME_CAP, type, 40, nullptr) == RTNORM &&
           add(&items, ZT_T("C%s"), layer);
    } else if (is(group, ZT_T("LR"))) {
      ok = pick_cmp_layer(ent, layer, LY_NAME_CAP, other, LY_NAME_CAP) == RTNORM && add(&items, ZT_T("%s"), layer);
    }
  } else if (is(group, ZT_T("LR")) || is(group, ZT_T("CLR")) || is(group, ZT_T("EE")) || is(group, ZT_T("S3_"))) {
    ok = all_items(group, &items);
    if (color && !is(group, ZT_T("S3_")))
      col = (short)(is(group, ZT_T("LR")) ? gen_def.lr_co : is(group, ZT_T("CLR")) ? gen_def.clr_co : gen_def.ee_co);
  }
  int rc = RTERROR;
  if (ok && items) {
    if (col) {
      const ly_opt_kind opts[] = {LY_THAW, LY_ON, LY_COLOR};
      rc = ly_send_list(ZT_T("_LAYER"), opts, 3, col, items);
    } else {
      const ly_opt_kind opts[] = {LY_THAW, LY_ON};
      rc = ly_send_list(ZT_T("_-LAYER"), opts, 2, 0, items);
    }
  }
  txt_free(items);
  return rc;
}
