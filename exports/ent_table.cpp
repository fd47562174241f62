// Entity tables written from a selection, with the code column in its
// full-width layout and the extra connection lines of components.
#include "exports/ent_table.h"

#include "base/dbf_typed.h"
#include "base/dxf_type.h"
#include "base/list.h"
#include "cadkit/ss_tab.h"
#include "cadkit/xdata.h"
#include "catalogue/row_put.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/line_ap.h"

namespace {

const size_t k_text_cap = 256;

struct export_kind {
  short kind;  // 1 and 3 component keys, else line codes; 3 without "D2" entities
  bool cmp;    // the component table: component keys and connection lines
};

// The first item of the entity's first application (its 1001 item), or NULL.
struct resbuf* app_item(struct resbuf* data) {
  for (struct resbuf* r = data; r; r = r->rbnext)
    if (r->restype == -3) return r->rbnext && r->rbnext->restype == 1001 ? r->rbnext : nullptr;
  return nullptr;
}

// A text cell (its type a text code or RTSTR) that holds a text.
bool is_text(const list_cell* c) { return c && dxf_restype(c->restype) == RTSTR && c->resval.rstring; }

// A text cell of the current row into out (empty when the column is missing).
void row_text(dbf* t, const zt_char* field, zt_char* out, size_t cap) {
  list_cell* c = dbf_field(field, t);
  zt_strcpy_s(out, cap, is_text(c) ? c->resval.rstring : ZT_T(""));
}

// The stored code rebuilt in its full-width layout; an empty code stays empty.
int widen_code(dbf* t, bool component) {
  list_cell* c = dbf_field(ZT_T("LCC_1000"), t);
  if (!is_text(c) || !c->resval.rstring[0]) return RTNORM;
  zt_char wide[k_text_cap];
  int rc;
  if (component) {
    cmp_p rec = {};
    lcc_unpack(c->resval.rstring, &rec);
    rc = lcc_pack35(wide, k_text_cap, &rec);
  } else {
    line_ap_rec line = {};
    lcc_line_unpack(c->resval.rstring, &line);
    rc = lcc_line_pack35(wide, k_text_cap, &line);
  }
  return rc == RTNORM ? row_put_text(t, ZT_T("LCC_1000"), wide) : RTERROR;
}

int before_row(void* ctx, struct resbuf* data, dbf* t) {
  const export_kind* k = (const export_kind*)ctx;
  if (!k->cmp && k->kind == 3 && xdata_find_group(app_item(data), ZT_T("D2"))) return 0;
  if (widen_code(t, k->cmp || k->kind == 1 || k->kind == 3) != RTNORM) return RTERROR;
  return 1;
}

// A column of the table takes the value; a column the request lacks is
// passed over.
int put_if_there(dbf* t, const zt_char* field, list_cell* v) {
  int rc = !v ? RTERROR : dbf_field(field, t) ? dbf_replace(field, v, t) : RTNORM;
  list_free(v);
  return rc;
}

// The connection lines of groups D3, D4 ... after the component's own line.
int after_cmp_row(void*, struct resbuf* data, dbf* t, FILE* fp, const list_cell* format) {
  struct resbuf* app = app_item(data);
  zt_char handle[k_text_cap], key[k_text_cap];
  row_text(t, ZT_T("5"), handle, k_text_cap);
  row_text(t, ZT_T("LCC_1000"), key, k_text_cap);
  for (int n = 3;; n++) {
    zt_char group[16];
    zt_snprintf(group, 16, ZT_T("D%d"), n);
    struct resbuf* first = app ? xdata_find_group(app, group) : nullptr;
    if (!first) return RTNORM;
    const zt_char* code = ZT_T("");
    double gap = 0.0;
    for (struct resbuf* r = first; r && r->restype != 1002; r = r->rbnext) {
      if (r->restype == 1000 && r->resval.rstring) code = r->resval.rstring;
      if (r->restype == 1040) gap = r->resval.rreal;
    }
    if (dbf_clear_rec(t) != RTNORM || put_if_there(t, ZT_T("2"), build_list(RTSTR, ZT_T("PIP_REF"), 0)) != RTNORM ||
        put_if_there(t, ZT_T("5"), build_list(RTSTR, handle, 0)) != RTNORM ||
        put_if_there(t, ZT_T("LCC_1000"), build_list(RTSTR, key, 0)) != RTNORM ||
        put_if_there(t, ZT_T("D1_1000"), build_list(RTSTR, code, 0)) != RTNORM ||
        put_if_there(t, ZT_T("D1_1040"), build_list(RTREAL, gap, 0)) != RTNORM)
      return RTERROR;
    if (ss_row_print(t, fp, format) != RTNORM) return RTERROR;
  }
}

int export_rows(const struct resbuf* filter, const list_cell* codes, const list_cell* spec, const list_cell* format,
                const zt_char* path, const zt_char* mode, short all_groups, long* count, export_kind k) {
  ss_row_hook hook = {before_row, k.cmp ? after_cmp_row : nullptr, &k, ZT_T("\n**ERROR: can't open file: %s")};
  return ssget_xdata_file_rows(filter, codes, spec, format, path, mode, all_groups, count, &hook);
}

}  // namespace

int ss_export_table(const struct resbuf* filter, const list_cell* codes, const list_cell* spec,
                    const list_cell* format, const zt_char* path, const zt_char* mode, short all_groups, long* count,
                    short kind) {
  return export_rows(filter, codes, spec, format, path, mode, all_groups, count, {kind, false});
}

int ss_export_cmp_table(const struct resbuf* filter, const list_cell* codes, const list_cell* spec,
                        const list_cell* format, const zt_char* path, const zt_char* mode, short all_groups,
                        long* count) {
  return export_rows(filter, codes, spec, format, path, mode, all_groups, count, {1, true});
}
