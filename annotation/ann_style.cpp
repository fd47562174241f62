// The annotation style of a family from the settings loaded at start-up.
#include "annotation/ann_engine.h"
#include "records/ann3d.h"
#include "records/globals.h"

void ann_style_get(short family, ann_style* st) {
  if (!st) return;
  *st = ann_style{};
  if (family == ANN_FAMILY_ISO) {
    zt_strcpy_s(st->ts, sizeof st->ts / sizeof(zt_char), iso_def.ann_ts);
    st->th = iso_def.ann_th;
    st->tw = iso_def.ann_tw;
    st->ti = iso_def.ann_ti;
    zt_strcpy_s(st->ly, ANN_NAME_CAP, iso_def.ann_ly);
    st->ly_n = iso_def.ann_ly_n;
    st->ly_r = iso_def.ann_ly_r;
    zt_strcpy_s(st->ll, ANN_NAME_CAP, iso_def.ann_ll);
    st->ll_n = iso_def.ann_ll_n;
    return;
  }
  zt_strcpy_s(st->ts, sizeof st->ts / sizeof(zt_char), ann3d_set.ts);
  st->th = ann3d_set.th;
  st->tw = ann3d_set.tw;
  st->ti = ann3d_set.ti;
  zt_strcpy_s(st->ly, ANN_NAME_CAP, ann3d_set.ly);
  st->ly_n = ann3d_set.ly_n;
  st->ly_r = ann3d_set.ly_r;
  zt_strcpy_s(st->ll, ANN_NAME_CAP, ann3d_set.ll);
  st->ll_n = ann3d_set.ll_n;
}
