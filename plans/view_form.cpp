// The view form: a view record as the texts the dialogs edit, and back.
#include <cmath>

#include "plans/view.h"

namespace {

const double k_deg = 180.0 / M_PI;

template <size_t N>
void sw(zt_char (&out)[N], short v) {
  zt_snprintf(out, N, ZT_T("%d"), (int)v);
}

template <size_t N>
void num(zt_char (&out)[N], double v) {
  zt_snprintf(out, N, ZT_T("%.2f"), v);
}

short to_sw(const zt_char* t) { return (short)zt_strtol(t, nullptr, 10); }

double to_r(const zt_char* t) { return zt_strtod(t, nullptr); }

void code6(const zt_char* in, zt_char* out) {
  size_t n = zt_strlen(in);
  for (size_t i = 0; i < VIEW_DIAM_W; i++) out[i] = i < n ? in[i] : ZT_T(' ');
  out[VIEW_DIAM_W] = 0;
}

void layers3(zt_char (*l)[VIEW_TXT_CAP], const zt_char* base) {
  zt_strcpy_s(l[0], VIEW_TXT_CAP, base);
  zt_snprintf(l[1], VIEW_TXT_CAP, ZT_T("%s_X"), base);
  zt_snprintf(l[2], VIEW_TXT_CAP, ZT_T("%s_H"), base);
}

}  // namespace

int view_form_put(const view_rec* v, view_form* f) {
  f->en[0] = v->en[0];
  f->en[1] = v->en[1];
  zt_strcpy_s(f->view, VIEW_TXT_CAP, v->view);
  zt_strcpy_s(f->layout, VIEW_TXT_CAP, v->layout);
  zt_strcpy_s(f->vport_h, VIEW_H_CAP, v->vport_h);
  sw(f->pip_tog, v->pip_tog);
  sw(f->equ_tog, v->equ_tog);
  sw(f->luv_tog, v->luv_tog);
  sw(f->ext_tog, v->ext_tog);
  sw(f->hid_tog, v->hid_tog);
  sw(f->log_tog, v->log_tog);
  sw(f->pip_sym, v->pip_sym);
  zt_strcpy_s(f->op_row, 21, v->op_row == 1 ? ZT_T("rb_opa") : ZT_T("rb_tra"));
  zt_strcpy_s(f->layer_pip1, VIEW_TXT_CAP, v->layer_pip1[0]);
  sw(f->ly2_tog, v->ly2_tog);
  zt_strcpy_s(f->layer_pip2, VIEW_TXT_CAP, v->layer_pip2[0]);
  zt_snprintf(f->diam1, VIEW_H_CAP, ZT_T("%.0f"), v->pip_d1);
  zt_snprintf(f->diam2, VIEW_H_CAP, ZT_T("%.0f"), v->pip_d2);
  zt_strcpy_s(f->layer_equ, VIEW_TXT_CAP, v->layer_equ[0]);
  zt_strcpy_s(f->layer_luv, VIEW_TXT_CAP, v->layer_luv[0]);
  zt_strcpy_s(f->layer_ext, VIEW_TXT_CAP, v->layer_ext[0]);
  sw(f->new_tog, v->new_tog);
  sw(f->old_tog, v->old_tog);
  sw(f->d_min_tog, v->d_min_tog);
  sw(f->d_max_tog, v->d_max_tog);
  sw(f->ly_tog, v->ly_tog);
  zt_strcpy_s(f->d_min, VIEW_CODE_CAP, v->d_min);
  zt_strcpy_s(f->d_max, VIEW_CODE_CAP, v->d_max);
  sw(f->axis_tog, v->axis_tog);
  num(f->x, v->ins_pt[0]);
  num(f->y, v->ins_pt[1]);
  num(f->z, v->ins_pt[2]);
  num(f->xs, v->scale[0]);
  num(f->ys, v->scale[1]);
  num(f->zs, v->scale[2]);
  num(f->ang, v->rot * k_deg);
  num(f->x210, v->normal[0]);
  num(f->y210, v->normal[1]);
  num(f->z210, v->normal[2]);
  return RTNORM;
}

int view_form_get(const view_form* f, view_rec* v) {
  v->en[0] = f->en[0];
  v->en[1] = f->en[1];
  zt_strcpy_s(v->view, VIEW_TXT_CAP, f->view);
  zt_strcpy_s(v->layout, VIEW_TXT_CAP, f->layout);
  zt_strcpy_s(v->vport_h, VIEW_H_CAP, f->vport_h);
  v->pip_tog = to_sw(f->pip_tog);
  v->equ_tog = to_sw(f->equ_tog);
  v->luv_tog = to_sw(f->luv_tog);
  v->ext_tog = to_sw(f->ext_tog);
  v->hid_tog = to_sw(f->hid_tog);
  v->log_tog = to_sw(f->log_tog);
  v->pip_sym = to_sw(f->pip_sym);
  v->op_row = zt_strcmp(f->op_row, ZT_T("rb_opa")) == 0 ? 1 : 0;
  layers3(v->layer_pip1, f->layer_pip1);
  v->ly2_tog = to_sw(f->ly2_tog);
  layers3(v->layer_pip2, f->layer_pip2);
  v->pip_d1 = to_r(f->diam1);
  v->pip_d2 = to_r(f->diam2);
  layers3(v->layer_equ, f->layer_equ);
  layers3(v->layer_luv, f->layer_luv);
  zt_strcpy_s(v->layer_ext[0], VIEW_TXT_CAP, f->layer_ext);
  zt_snprintf(v->layer_ext[1], VIEW_TXT_CAP, ZT_T("%s_H"), f->layer_ext);
  v->new_tog = to_sw(f->new_tog);
  v->old_tog = to_sw(f->old_tog);
  v->d_min_tog = to_sw(f->d_min_tog);
  v->d_max_tog = to_sw(f->d_max_tog);
  v->ly_tog = to_sw(f->ly_tog);
  code6(f->d_min, v->d_min);
  code6(f->d_max, v->d_max);
  v->axis_tog = to_sw(f->axis_tog);
  v->ins_pt[0] = to_r(f->x);
  v->ins_pt[1] = to_r(f->y);
  v->ins_pt[2] = to_r(f->z);
  v->scale[0] = to_r(f->xs);
  v->scale[1] = to_r(f->ys);
  v->scale[2] = to_r(f->zs);
  v->rot = to_r(f->ang) / k_deg;
  v->normal[0] = to_r(f->x210);
  v->normal[1] = to_r(f->y210);
  v->normal[2] = to_r(f->z210);
  return RTNORM;
}
