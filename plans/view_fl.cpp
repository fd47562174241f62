// The defaults of a new view and the FL flag string in both forms.
#include <cstring>

#include "plans/plans.h"
#include "plans/view.h"
#include "records/globals.h"

namespace {

// The digit at the 1-based position; past the end or not a digit: 0.
short fl_digit(const zt_char* fl, size_t len, size_t pos) {
  if (pos > len) return 0;
  zt_char c = fl[pos - 1];
  return (c >= ZT_T('0') && c <= ZT_T('9')) ? (short)(c - ZT_T('0')) : (short)0;
}

// Six characters from the 1-based position; what lies past the end is
// blank.
void fl_code(const zt_char* fl, size_t len, size_t pos, zt_char* out) {
  for (size_t i = 0; i < VIEW_DIAM_W; i++) {
    size_t p = pos + i;
    out[i] = p <= len ? fl[p - 1] : ZT_T(' ');
  }
  out[VIEW_DIAM_W] = 0;
}

void parse_common(view_rec* v, const zt_char* fl, size_t len) {
  v->pip_tog = fl_digit(fl, len, 1);
  v->equ_tog = fl_digit(fl, len, 2);
  v->luv_tog = fl_digit(fl, len, 3);
  v->ly2_tog = fl_digit(fl, len, 6);
  v->axis_tog = fl_digit(fl, len, 7);
  v->new_tog = fl_digit(fl, len, 8);
  v->old_tog = fl_digit(fl, len, 9);
  v->d_min_tog = fl_digit(fl, len, 10);
  v->d_max_tog = fl_digit(fl, len, 11);
  fl_code(fl, len, 12, v->d_min);
  fl_code(fl, len, 18, v->d_max);
  v->ly_tog = fl_digit(fl, len, 24);
}

// A code padded with blanks or cut to the code width.
void code6(const zt_char* in, zt_char* out) {
  size_t n = zt_strlen(in);
  for (size_t i = 0; i < VIEW_DIAM_W; i++) out[i] = i < n ? in[i] : ZT_T(' ');
  out[VIEW_DIAM_W] = 0;
}

int d1(short v) { return v ? 1 : 0; }

void name_join(zt_char* out, const zt_char* base, const zt_char* suffix) {
  zt_snprintf(out, VIEW_TXT_CAP, ZT_T("%s%s"), base, suffix);
}

}  // namespace

void view_fl_parse(view_rec* v, const zt_char* fl) {
  if (!fl) fl = ZT_T("");
  size_t len = zt_strlen(fl);
  parse_common(v, fl, len);
  v->ext_tog = fl_digit(fl, len, 4);
  v->hid_tog = fl_digit(fl, len, 5);
  v->log_tog = fl_digit(fl, len, 25);
}

void view_fl_parse_old(view_rec* v, const zt_char* fl) {
  if (!fl) fl = ZT_T("");
  size_t len = zt_strlen(fl);
  parse_common(v, fl, len);
  v->pip_sym = fl_digit(fl, len, 4);
  v->op_row = fl_digit(fl, len, 5);
}

void view_fl_format(const view_rec* v, short engine, zt_char* out, size_t cap) {
  zt_char a[VIEW_DIAM_W + 1], b[VIEW_DIAM_W + 1];
  code6(v->d_min, a);
  code6(v->d_max, b);
  if (engine == 1)
    zt_snprintf(out, cap, ZT_T("%d%d%d%d%d%d%d%d%d%d%d%s%s%d%d"), d1(v->pip_tog), d1(v->equ_tog), d1(v->luv_tog),
                d1(v->ext_tog), d1(v->hid_tog), d1(v->ly2_tog), d1(v->axis_tog), d1(v->new_tog), d1(v->old_tog),
                d1(v->d_min_tog), d1(v->d_max_tog), a, b, d1(v->ly_tog), d1(v->log_tog));
  else
    zt_snprintf(out, cap, ZT_T("%d%d%d%d%d%d%d%d%d%d%d%s%s%d"), d1(v->pip_tog), d1(v->equ_tog), d1(v->luv_tog),
                d1(v->pip_sym), d1(v->op_row), d1(v->ly2_tog), d1(v->axis_tog), d1(v->new_tog), d1(v->old_tog),
                d1(v->d_min_tog), d1(v->d_max_tog), a, b, d1(v->ly_tog));
}

void view_rec_init(view_rec* v) {
  zt_char n[VIEW_TXT_CAP];
  zt_strcpy_s(n, VIEW_TXT_CAP, v->view);
  zt_strupr(n);
  for (zt_char* p = n; *p; p++)
    if (*p == ZT_T(' ')) *p = ZT_T('_');
  zt_strcpy_s(v->view, VIEW_TXT_CAP, n);
  if (pl_ext_engine == 1) view_fl_parse(v, gen_def.view_2d_fl);
  else view_fl_parse_old(v, gen_def.view_2d_fl);
  // P1_EXT_LY, P2_EXT_LY, E_EXT_LY, S_EXT_LY and R_EXT_LY.
  name_join(v->layer_pip1[0], n, gen_def.ext_ly[0].name);
  name_join(v->layer_pip2[0], n, gen_def.ext_ly[1].name);
  name_join(v->layer_equ[0], n, gen_def.ext_ly[2].name);
  name_join(v->layer_luv[0], n, gen_def.ext_ly[3].name);
  name_join(v->layer_ext[0], n, gen_def.ext_ly[6].name);
  for (zt_char(*l)[VIEW_TXT_CAP] : {v->layer_pip1, v->layer_pip2, v->layer_equ, v->layer_luv}) {
    name_join(l[1], l[0], ZT_T("_X"));
    name_join(l[2], l[0], ZT_T("_H"));
  }
  name_join(v->layer_ext[1], v->layer_ext[0], ZT_T("_H"));
  v->pip_d1 = v->pip_d2 = gen_def.ext_diam;
  for (int i = 0; i < 3; i++) {
    v->ins_pt[i] = 0;
    v->scale[i] = gen_def.view_2d_bl_r;
    v->normal[i] = i == 2 ? 1 : 0;
  }
  v->rot = 0;
  zt_strcpy_s(v->layout, VIEW_TXT_CAP, ZT_T("-"));
  zt_strcpy_s(v->vport_h, VIEW_H_CAP, ZT_T("-"));
  v->vport_ok = 0;
}
