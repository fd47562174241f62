// Clear, copy and reset of the component record; clear of the
// connection-point record.
//
// The clear and the copy work on one field set (the copy leaves out ins,
// src_ok and src_ent); the per-connection arrays on slots 1 to 9, gap on
// slots 1 to 99 and pipe_gap on slots 1 and 2.
#include <cstring>

#include "catalogue/cmp_rec.h"
#include "host/zt_char.h"

namespace {

const int k_conn_last = 9;  // per-connection arrays: slots 1 to 9
const int k_gap_last = 99;  // gap: slots 1 to 99
const int k_pipe_gap_last = 2;
const int k_tag_part_last = 3;

template <size_t N>
void txt_clear(zt_char (&t)[N]) {
  t[0] = 0;
}

// Copies at most N - 1 characters of src, reading no further than its
// capacity, and terminates dst.
template <size_t N>
void txt_copy(zt_char (&dst)[N], const zt_char (&src)[N]) {
  size_t i = 0;
  for (; i + 1 < N && src[i]; i++) dst[i] = src[i];
  dst[i] = 0;
}

// The fields that cmp_init clears and cmp_copy copies. With src the fields
// are copied from it, without it they are cleared; ins, src_ok and src_ent
// are the caller's.
void common_fields(cmp_p* r, const cmp_p* src) {
#define ZT_TXT(f) (src ? txt_copy(r->f, src->f) : txt_clear(r->f))
#define ZT_NUM(f) (r->f = src ? src->f : 0)
  ZT_TXT(line);
  ZT_TXT(cod);
  ZT_TXT(cod_key);
  ZT_TXT(cod_next);
  ZT_TXT(ope);
  ZT_TXT(pcla);
  ZT_TXT(icla);
  for (int n = 1; n <= k_conn_last; n++) {
    ZT_TXT(diam[n]);
    ZT_TXT(dd[n]);
    ZT_NUM(rad[n]);
    ZT_TXT(pcla_n[n]);
  }
  for (int n = 1; n <= k_gap_last; n++) ZT_NUM(gap[n]);
  ZT_NUM(gap_skip);
  for (int n = 1; n <= k_pipe_gap_last; n++) ZT_NUM(pipe_gap[n]);
  ZT_TXT(rat);
  ZT_TXT(sch);
  ZT_TXT(rat2);
  ZT_TXT(sch2);
  ZT_TXT(std);
  for (int n = 1; n <= k_conn_last; n++) {
    ZT_TXT(end[n]);
    ZT_TXT(end_txt[n]);
  }
  ZT_TXT(mat);
  ZT_TXT(coda);
  ZT_TXT(coda_des);
  ZT_NUM(thck);
  ZT_TXT(spool);
  ZT_TXT(ext_code);
  ZT_TXT(alt_code);
  ZT_TXT(ext_des);
  ZT_NUM(weight);
  ZT_TXT(tag);
  for (int n = 1; n <= k_tag_part_last; n++) ZT_TXT(tag_part[n]);
  ZT_NUM(tag_n);
  ZT_NUM(gas_fl);
  ZT_NUM(gap_bw);
  ZT_TXT(lylr);
  ZT_TXT(lycm);
  ZT_NUM(color);
  ZT_NUM(npar);
  for (int n = 1; n <= k_conn_last; n++) {
    ZT_NUM(param[n]);
    ZT_NUM(param_zero[n]);
  }
  ZT_NUM(ncp);
  ZT_TXT(ord);
  ZT_TXT(cls);
  ZT_TXT(snap);
  ZT_TXT(snap_w1);
  ZT_TXT(snap_c);
  ZT_TXT(snap_w2);
  ZT_TXT(snap3);
  ZT_TXT(snap_kind);
  ZT_NUM(diam_done);
  ZT_TXT(des);
  ZT_TXT(mat_des);
  ZT_NUM(dia_n);
  ZT_NUM(dia_1);
  ZT_NUM(sup);
  ZT_TXT(pic);
  ZT_NUM(face);
  ZT_NUM(ang);
  ZT_NUM(length);
  ZT_TXT(imp);
  ZT_TXT(tol_gap);
  ZT_NUM(nx);
  ZT_NUM(trim_ang);
  ZT_NUM(mode);
  ZT_NUM(regen);
  ZT_NUM(loaded);
  ZT_TXT(blk_name);
  ZT_NUM(ss_new);
#undef ZT_TXT
#undef ZT_NUM
}

}  // namespace

void cmp_init(cmp_p* rec) {
  if (!rec) return;
  common_fields(rec, nullptr);
  rec->ins = 0;
  rec->src_ok = 0;
  std::memset(rec->src_ent, 0, sizeof rec->src_ent);
}

void cmp_copy(cmp_p* dst, const cmp_p* src) {
  if (!dst || !src || dst == src) return;
  common_fields(dst, src);
}

void cmp_reset_place(cmp_p* rec) {
  if (!rec) return;
  rec->mode = 0;
  rec->regen = 0;
  rec->loaded = 0;
  for (int n = 1; n <= k_pipe_gap_last; n++) rec->pipe_gap[n] = 0;
  for (int n = 1; n <= k_gap_last; n++) rec->gap[n] = 0;
  rec->gap_skip = 0;
  rec->tag[0] = 0;
  for (int n = 1; n <= k_tag_part_last; n++) rec->tag_part[n][0] = 0;
  rec->diam_done = 0;
  rec->snap_w1[0] = 0;
  rec->snap_w2[0] = 0;
  rec->snap_kind[0] = 0;
  rec->trim_ang = 0;
  rec->length = 0;
  rec->radius = 0;
}

void cnpt_init(cnpt_rec* rec) {
  if (!rec) return;
  // The fields that are not cleared survive the clear.
  cnpt_rec keep = *rec;
  std::memset((void*)rec, 0, sizeof *rec);
  std::memcpy(rec->pt_gap, keep.pt_gap, sizeof rec->pt_gap);
  std::memcpy(rec->pt_on_pipe, keep.pt_on_pipe, sizeof rec->pt_on_pipe);
  rec->sel_rad = keep.sel_rad;
  std::memcpy(rec->xr_d1, keep.xr_d1, sizeof rec->xr_d1);
  rec->axis = keep.axis;
  std::memcpy(rec->xr_std1, keep.xr_std1, sizeof rec->xr_std1);
  zt_strcpy_s(rec->diam, sizeof rec->diam / sizeof rec->diam[0], ZT_T("      "));
  rec->msg_mode = 1;
}
