// In-place rewriting of single rows of the project settings table: the
// settings dialogs read the rows of a code prefix, replace values and write
// the rows back where they were.
#include "cadkit/set_rec.h"

#include <cmath>

#include "base/str.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

short sel_len(const dbfe* t, const zt_char* name, short* dec) {
  int k = dbfe_sel_pos(t, name);
  if (!k) return 0;
  if (dec) *dec = t->sel[k].dec;
  return t->sel[k].len;
}

int open_refused(const zt_char* path, const zt_char* prefix) {
  zt_char title[300], text[700];
  zt_snprintf(title, 300, ZT_T("%s %s"), msg_text(445), msg_text(24));
  zt_snprintf(text, 700, ZT_T("%s %s %s"), path, msg_text(196), prefix);
  ok_1_n(dcl_id, title, text, 80);
  return RTERROR;
}

int too_wide(const zt_char* text, int len) {
  acutPrintf(ZT_T("\n**ERROR: value \"%s\" is wider than its field of %d characters"), text, len);
  return RTERROR;
}

}  // namespace

int set_rec_open(zt_char* path, size_t path_cap, const zt_char* prefix, dbfe* t, short* c_len, short* r_len,
                 short* r_dec, short* n_len) {
  if (!path || path_cap == 0 || !prefix || !t) return RTERROR;
  int n = zt_snprintf(path, path_cap, ZT_T("%s\\%sSET.DBF"), path_dbf, prj_code);
  if (n < 0 || (size_t)n >= path_cap) {
    path[0] = 0;
    return open_refused(ZT_T(""), prefix);
  }
  txt_node* names = nullptr;
  for (const zt_char* f : {ZT_T("CODE"), ZT_T("VALUE_C"), ZT_T("VALUE_R"), ZT_T("VALUE_N")})
    names = txt_append(f, names);
  int rc = names ? dbfe_read_cond(path, nullptr, ZT_T("rb+"), names, t, ZT_T("CODE"), prefix, 0) : RTERROR;
  txt_free(names);
  if (t->file.is_open) dbf_close(&t->file);
  if (rc != RTNORM) return open_refused(path, prefix);
  short dec = 0;
  if (c_len) *c_len = sel_len(t, ZT_T("VALUE_C"), nullptr);
  short rl = sel_len(t, ZT_T("VALUE_R"), &dec);
  if (r_len) *r_len = rl;
  if (r_dec) *r_dec = dec;
  if (n_len) *n_len = sel_len(t, ZT_T("VALUE_N"), nullptr);
  return RTNORM;
}

int set_fmt_real(double v, short len, short dec, zt_char* out, size_t cap) {
  if (!out || cap == 0) return RTERROR;
  out[0] = 0;
  zt_char buf[300];
  int n = zt_snprintf(buf, 300, ZT_T("%*.*f"), (int)len, (int)dec, v);
  if (n < 0 || n >= 300) return too_wide(ZT_T("?"), len);
  if (n > len || !std::isfinite(v)) return too_wide(buf, len);
  if ((size_t)n >= cap) return too_wide(buf, (int)cap - 1);
  zt_strcpy_s(out, cap, buf);
  return RTNORM;
}

int set_fmt_int(int32_t v, short len, zt_char* out, size_t cap) {
  if (!out || cap == 0) return RTERROR;
  out[0] = 0;
  zt_char buf[300];
  int n = zt_snprintf(buf, 300, ZT_T("%*d"), (int)len, (int)v);
  if (n < 0 || n >= 300) return too_wide(ZT_T("?"), len);
  if (n > len) return too_wide(buf, len);
  if ((size_t)n >= cap) return too_wide(buf, (int)cap - 1);
  zt_strcpy_s(out, cap, buf);
  return RTNORM;
}

int set_rec_replace(dbfe* t, const zt_char* code, const zt_char* field, const zt_char* text) {
  if (!t || !code || !field || !text) return RTERROR;
  short code_len = sel_len(t, ZT_T("CODE"), nullptr);
  short len = sel_len(t, field, nullptr);
  if (code_len <= 0 || len <= 0) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(350), field);
    return RTERROR;
  }
  // CODE is read at its full width: the code is padded to it and compared
  // in full.
  zt_char key[DBFE_VALUE_MAX + 1];
  if (zt_strcpy_s(key, DBFE_VALUE_MAX + 1, code) != 0 || !str_pad(key, DBFE_VALUE_MAX + 1, code_len) ||
      zt_strlen(code) > (size_t)code_len || dbfe_locate(ZT_T("CODE"), t, key, ZT_T("E"), nullptr) != RTNORM) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(56), code);
    return RTERROR;
  }
  if (zt_strlen(text) > (size_t)len) return too_wide(text, len);
  return dbfe_replace(field, text, t);
}

int set_rec_write(const zt_char* path, dbfe* t) {
  if (!path || !t) return RTERROR;
  return dbfe_write(path, t, nullptr, nullptr, msg_text(199), 1);
}
