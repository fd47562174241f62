// Readers of single items of an entity's extended data.
#include "base/dxf_type.h"
#include "base/list.h"
#include "base/rb.h"
#include "cadkit/ent.h"
#include "cadkit/xdata.h"
#include "cadkit/xdata_internal.h"
#include "host/db.h"

namespace {
// Fetches the entity with the application's data and finds the n-th item of
// the code in the group; the caller releases *data.
struct resbuf* find_item(const ads_name ent, const zt_char* app, const zt_char* group, int code, int n,
                         struct resbuf** data) {
  *data = nullptr;
  if (!ent || !app || !group || n < 1) return nullptr;
  struct resbuf* apps = build_rb_list(RTSTR, app, 0);
  if (!apps) return nullptr;
  *data = acdbEntGetX(ent, apps);
  rb_release(apps);
  struct resbuf* a = xd_app_item(*data);
  if (!a || !a->resval.rstring || zt_strcmp(a->resval.rstring, app) != 0) return nullptr;
  struct resbuf* first = xdata_find_group(a, group);
  return first ? xd_nth_in_group(first, code, n) : nullptr;
}

int text_n(const ads_name ent, const zt_char* app, const zt_char* group, int code, zt_char* out, size_t cap, int n) {
  if (dxf_restype(code) != RTSTR || !out) return RTERROR;
  struct resbuf* data;
  struct resbuf* r = find_item(ent, app, group, code, n, &data);
  int rc = r && r->resval.rstring ? text_copy_fit(out, cap, r->resval.rstring) : RTERROR;
  rb_release(data);
  return rc;
}

int val_n(const ads_name ent, const zt_char* app, const zt_char* group, int code, list_cell* val, int n) {
  if (!val) return RTERROR;
  struct resbuf* data;
  struct resbuf* r = find_item(ent, app, group, code, n, &data);
  int rc = r ? list_set_rb(val, r) : RTERROR;
  rb_release(data);
  return rc == RTNORM ? RTNORM : RTERROR;
}

int pt_n(const ads_name ent, const zt_char* app, const zt_char* group, int code, ads_point out, int n) {
  if (dxf_restype(code) != RT3DPOINT || !out) return RTERROR;
  struct resbuf* data;
  struct resbuf* r = find_item(ent, app, group, code, n, &data);
  int rc = r ? rb_get_pt(out, r) : RTERROR;
  rb_release(data);
  return rc == RTNORM ? RTNORM : RTERROR;
}
}  // namespace

int xdata_get(const ads_name ent, const zt_char* app, const zt_char* group, int code, zt_char* out, size_t cap) {
  return text_n(ent, app, group, code, out, cap, 1);
}
int xdata_get_n(const ads_name ent, const zt_char* app, const zt_char* group, int code, zt_char* out, size_t cap,
                int n) {
  return text_n(ent, app, group, code, out, cap, n);
}
int xdata_get_val(const ads_name ent, const zt_char* app, const zt_char* group, int code, list_cell* val) {
  return val_n(ent, app, group, code, val, 1);
}
int xdata_get_val_n(const ads_name ent, const zt_char* app, const zt_char* group, int code, list_cell* val, int n) {
  return val_n(ent, app, group, code, val, n);
}
int xdata_get_pt(const ads_name ent, const zt_char* app, const zt_char* group, int code, ads_point out) {
  return pt_n(ent, app, group, code, out, 1);
}
int xdata_get_pt_n(const ads_name ent, const zt_char* app, const zt_char* group, int code, ads_point out, int n) {
  return pt_n(ent, app, group, code, out, n);
}
