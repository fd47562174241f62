// The link of an annotation to what it annotates: the view link of plan
// annotations (H3D, XREF, VIEW, CODE, DIAM) and the ANN_CODE / REF_HNDL
// groups of sheet annotations.
#include "annotation/ann_engine.h"
#include "base/list.h"
#include "base/rb.h"
#include "cadkit/ent.h"
#include "cadkit/xdata.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/ann3d.h"
#include "records/globals.h"

namespace {
list_cell* group(const zt_char* name) { return build_list(1000, name, 0); }

// Writes spec on every entity of the set.
int set_all(const ads_name ss, const list_cell* spec) {
  int32_t n = 0;
  if ((ss[0] == 0 && ss[1] == 0) || acedSSLength(ss, &n) != RTNORM) return RTNORM;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM || xdata_set(e, spec) != RTNORM) return RTERROR;
  }
  return RTNORM;
}
}  // namespace

int ann_link(const ads_name text_ss, const ads_name line_ss, const zt_char* type, const zt_char* handle,
             const ads_point h_pt, const zt_char* view, const zt_char* xref, short conn, const ads_point conn_pt,
             const zt_char* diam) {
  if (!text_ss || !line_ss || !type || !handle || !h_pt || !view || !xref) return RTERROR;
  list_cell* spec = build_list(1001, app_zt, 0);
  list_cell* h3d = group(ZT_T("H3D"));
  h3d = list_concat(build_list(1000, handle, 1010, h_pt, 0), h3d);
  spec = list_append_sub(h3d, spec);
  spec = list_append_sub(list_concat(build_list(1000, xref, 0), group(ZT_T("XREF"))), spec);
  spec = list_append_sub(list_concat(build_list(1000, view, 0), group(ZT_T("VIEW"))), spec);
  list_cell* code = list_concat(build_list(1000, type, 0), group(ZT_T("CODE")));
  if (conn && conn_pt) code = list_concat(build_list(1010, conn_pt, 0), code);
  spec = list_append_sub(code, spec);
  if (conn) spec = list_append_sub(list_concat(build_list(1000, diam ? diam : ZT_T(""), 0), group(ZT_T("DIAM"))), spec);
  int rc = set_all(text_ss, spec) == RTNORM && set_all(line_ss, spec) == RTNORM ? RTNORM : RTERROR;
  list_free(spec);
  return rc;
}

int ann_link_read(const ads_name ent, zt_char* handle, ads_point h_pt, zt_char* view, zt_char* xref) {
  if (!ent || !handle || !h_pt || !view || !xref) return RTERROR;
  struct resbuf* apps = build_rb_list(RTSTR, app_zt, 0);
  struct resbuf* d = apps ? acdbEntGetX(ent, apps) : nullptr;
  rb_release(apps);
  if (!d) return RTERROR;
  struct resbuf* h = xdata_find_item(d, ZT_T("H3D"), 1000);
  struct resbuf* p = xdata_find_item(d, ZT_T("H3D"), 1010);
  struct resbuf* v = xdata_find_item(d, ZT_T("VIEW"), 1000);
  struct resbuf* x = xdata_find_item(d, ZT_T("XREF"), 1000);
  int rc = RTERROR;
  if (h && p && v && x && zt_strcpy_s(handle, 21, h->resval.rstring) == 0 &&
      zt_strcpy_s(view, 251, v->resval.rstring) == 0 && zt_strcpy_s(xref, 251, x->resval.rstring) == 0) {
    for (int i = 0; i < 3; i++) h_pt[i] = p->resval.rpoint[i];
    rc = RTNORM;
  }
  rb_release(d);
  return rc;
}

int ann_link_put(const ads_name ent, int n, const ads_point pt, short handle_flag, const ads_name annotated,
                 short family) {
  if (!ent || (family != ANN_FAMILY_3D && family != ANN_FAMILY_ISO)) return RTERROR;
  int last = family == ANN_FAMILY_3D ? ANN3D_KINDS : ISO_ANN_KINDS;
  if (n < 0 || n > last) return RTERROR;
  zt_char h[21] = ZT_T("");
  if (handle_flag && (!annotated || ent_handle(annotated, h, 21) != RTNORM || h[0] == 0)) return RTERROR;
  list_cell* spec = build_list(1001, app_zt, 0);
  if (n != 0) {
    const ann_kind& k = family == ANN_FAMILY_3D ? ann3d_tab[n] : iso_ann_tab[n];
    ads_point p = {0, 0, 0};
    if (pt) p[0] = pt[0], p[1] = pt[1], p[2] = pt[2];
    spec = list_append_sub(build_list(1000, ZT_T("ANN_CODE"), 1000, k.code, 1011, p, 0), spec);
  }
  if (handle_flag) spec = list_append_sub(build_list(1000, ZT_T("REF_HNDL"), 1005, h, 0), spec);
  int rc = xdata_set(ent, spec);
  list_free(spec);
  return rc == RTNORM ? RTNORM : RTERROR;
}
