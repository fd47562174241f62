// The initialisers of the component and connection-point records.
#include <cstring>

#include "catalogue/catalogue.h"
#include "host/zt_char.h"

void cmp_init(cmp_p* rec) {
  if (rec) std::memset((void*)rec, 0, sizeof *rec);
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
