// The annotation engine: set-up, update and the placing loop.
#include "annotation/annotation.h"
#include "records/cmd_entry.h"

int ann_a_cmd() { return cmd_not_built(ZT_T("ANN_A"), ZT_T("ann_a_cmd"), nullptr, nullptr); }

int anno_update() { return cmd_not_built(ZT_T("ANNO_UPDATE"), ZT_T("anno_update"), nullptr, nullptr); }

int anno_cmd(const zt_char* type, short interactive, ads_name ent, const ads_point pick, const ads_point text_pt) {
  void* outs[] = {ent};
  double p[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 3; i++) {
    if (pick) p[i] = pick[i];
    if (text_pt) p[3 + i] = text_pt[i];
  }
  return cmd_not_built(ZT_T("c:zt_anno"), ZT_T("anno_cmd"), outs, ZT_T("%s,%d,out,%g %g %g,%g %g %g"),
                       type ? type : ZT_T(""), interactive, p[0], p[1], p[2], p[3], p[4], p[5]);
}
