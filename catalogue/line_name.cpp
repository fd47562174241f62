// The split of a line name by the project's line-number format: the line's
// fluid code and its isometric drawing name.
#include <cstring>

#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/files.h"
#include "cadkit/msgbox.h"
#include "catalogue/line.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "host/files.h"

namespace {

const int k_field_cap = 51;  // one field of a line name: 50 characters

struct line_fields {
  int n;  // number of fields (separators + 1)
  zt_char f[LINE_FRM_MAX_PARTS + 1][k_field_cap];  // 1-based
};

// Appends up to n characters of src to dst (capacity cap), cutting what
// does not fit.
void put_part(zt_char* dst, size_t cap, const zt_char* src, size_t n) {
  size_t len = zt_strlen(dst);
  for (size_t i = 0; i < n && src[i] && len + 1 < cap; i++) dst[len++] = src[i];
  dst[len] = 0;
}

void split_fields(const zt_char* name, line_fields* out) {
  std::memset(out, 0, sizeof *out);
  short n_sep = line_frm.n_sep;
  if (n_sep < 0) n_sep = 0;
  if (n_sep > LINE_FRM_MAX_PARTS - 1) n_sep = LINE_FRM_MAX_PARTS - 1;
  out->n = n_sep + 1;
  const zt_char* rest = name;
  for (int i = 1; i <= n_sep && rest; i++) {
    const zt_char* at = zt_strchr(rest, line_frm.sep[i - 1]);
    if (!at) {
      // The separator is missing: this field takes the rest, the later ones
      // stay empty.
      put_part(out->f[i], k_field_cap, rest, zt_strlen(rest));
      rest = nullptr;
      break;
    }
    put_part(out->f[i], k_field_cap, rest, (size_t)(at - rest));
    rest = at + 1;
  }
  if (rest) put_part(out->f[out->n], k_field_cap, rest, zt_strlen(rest));
}

// The field number a format item names (its digits read as a number).
int item_field(int item) {
  const zt_char* v = line_frm.item[item].parts;
  zt_char buf[LINE_FRM_PARTS_CAP];
  zt_strcpy_s(buf, LINE_FRM_PARTS_CAP, v);
  ltrim(buf);
  rtrim(buf);
  if (!buf[0]) return 0;
  return (int)zt_strtol(buf, nullptr, 10);
}

void log_line(short log_flag, FILE* log, const zt_char* a, const zt_char* b, const zt_char* c, const zt_char* d) {
  if (!log_flag || !log) return;
  zt_fprintf(log, ZT_T("\n%s %s\n%s"), a, b, c);
  if (d) zt_fprintf(log, ZT_T("\n%s"), d);
}

// The isometric name of the P&ID line list. 1: the list gave the name (which
// may be empty); 0: the name is to be built from the format.
int iso_from_krm(const zt_char* name, zt_char* iso, size_t iso_cap, short log_flag, FILE* log) {
  if (!line_frm.iso_name_n || !fl_krm_lin || !tkrm_lin) return 0;
  zt_char title[201], t2[301];
  const zt_char* file = tkrm_lin->name;
  if (dbf_locate(ZT_T("LINE"), name, tkrm_lin, nullptr) != RTNORM) {
    zt_snprintf(title, 201, ZT_T("%s %s:"), msg_text(445), msg_text(1183));
    zt_snprintf(t2, 301, ZT_T("%s %s"), msg_text(1184), name);
    ok_help_2(dcl_id, title, file, t2, ZT_T("krm_lin_e2"));
    acutPrintf(ZT_T("\n%s %s\n%s"), title, file, t2);
    log_line(log_flag, log, title, file, t2, nullptr);
    return 0;
  }
  if (!dbft_field_pos(tkrm_lin, ZT_T("ISO_NAME"))) {
    zt_snprintf(title, 201, ZT_T("%s %s:"), msg_text(445), msg_text(1183));
    zt_snprintf(t2, 301, ZT_T("%s ISO_NAME"), msg_text(95));
    ok_help_2(dcl_id, title, file, t2, ZT_T("krm_lin_e3"));
    log_line(log_flag, log, title, file, t2, nullptr);
    return 0;
  }
  zt_char v[256];
  if (dbft_field(ZT_T("ISO_NAME"), tkrm_lin, v, 256) != RTNORM) v[0] = 0;
  ltrim(v);
  rtrim(v);
  zt_strcpy_s(iso, iso_cap, v);
  if (!iso[0]) {
    zt_snprintf(title, 201, ZT_T("%s %s:"), msg_text(447), msg_text(1183));
    zt_snprintf(t2, 301, ZT_T("%s ISO_NAME %s"), msg_text(72), msg_text(1512));
    ok_help_2(dcl_id, title, file, t2, ZT_T("krm_lin_e4"));
    acutPrintf(ZT_T("\n%s %s\n%s\n%s"), title, file, t2, msg_text(1513));
    log_line(log_flag, log, title, file, t2, msg_text(1513));
  }
  return 1;
}

// The isometric name from the ISO_NAME item of the format.
void iso_from_format(const line_fields* lf, zt_char* iso, size_t iso_cap) {
  iso[0] = 0;
  const zt_char* p = line_frm.item[LFI_ISO_NAME].parts;
  while (*p) {
    if (*p == ZT_T('&')) {
      const zt_char* end = zt_strchr(p + 1, ZT_T('&'));
      size_t n = end ? (size_t)(end - p - 1) : zt_strlen(p + 1);
      put_part(iso, iso_cap, p + 1, n);
      p = end ? end + 1 : p + 1 + n;
      continue;
    }
    if (*p >= ZT_T('1') && *p <= ZT_T('9')) {
      int k = *p - ZT_T('0');
      if (k <= lf->n) put_part(iso, iso_cap, lf->f[k], zt_strlen(lf->f[k]));
    } else {
      put_part(iso, iso_cap, p, 1);
    }
    p++;
  }
}

}  // namespace

int line_iso_name(const zt_char* line, zt_char* iso_name, size_t iso_cap, zt_char* fluid, size_t fluid_cap,
                  short iso_flag, short log_flag, FILE* log) {
  if (iso_name && iso_cap) iso_name[0] = 0;
  if (fluid && fluid_cap) fluid[0] = 0;
  zt_char name[LINE_NAME_CAP];
  name[0] = 0;
  int width = gen_def.w.line > 0 ? gen_def.w.line : 35;
  if (line) put_part(name, LINE_NAME_CAP, line, (size_t)width);
  rtrim(name);

  line_fields lf;
  split_fields(name, &lf);
  int k = item_field(LFI_FLUID);
  if (fluid && fluid_cap && k >= 1 && k <= lf.n) zt_strcpy_s(fluid, fluid_cap, lf.f[k]);
  if (!iso_flag || !iso_name || !iso_cap) return RTNORM;

  // The name is bounded: at most ISO_NAME_MAX characters, cut.
  zt_char iso[ISO_NAME_MAX + 1];
  iso[0] = 0;
  if (!iso_from_krm(name, iso, ISO_NAME_MAX + 1, log_flag, log)) iso_from_format(&lf, iso, ISO_NAME_MAX + 1);
  if (iso_def.frm_sc_n == 1 && gen_def.n_file_max >= 0 && (size_t)gen_def.n_file_max < zt_strlen(iso))
    iso[gen_def.n_file_max] = 0;
  zt_char safe[ISO_NAME_MAX + 1];
  if (iso[0] && name_sanitize(iso, safe, ISO_NAME_MAX + 1) == RTNORM) zt_strcpy_s(iso, ISO_NAME_MAX + 1, safe);
  zt_strcpy_s(iso_name, iso_cap, iso);
  return RTNORM;
}
