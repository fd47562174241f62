// Work on a drawn sheet: rebuild, rotate, align, erase its annotation, move
// a group.
#include "isometric/isometric.h"
#include "records/cmd_entry.h"

int iso_rebuild_cmd() { return cmd_not_built(ZT_T("ISO_REBUILD"), ZT_T("iso_rebuild_cmd"), nullptr, nullptr); }

int iso_rot_cmd(short mode) {
  const zt_char* keyword = mode == 1 ? ZT_T("ISO_ROT_A") : ZT_T("ISO_ROT_90");
  return cmd_not_built(keyword, ZT_T("iso_rot_cmd"), nullptr, ZT_T("%d"), mode);
}

int iso_align_cmd(const iso_set_rec* set) {
  return cmd_not_built(ZT_T("ISO_ALIGN"), ZT_T("iso_align_cmd"), nullptr, ZT_T("set %d"), set ? set->set_no : 0);
}

int iso_del_anno_cmd() { return cmd_not_built(ZT_T("ISO_DEL_ANNO"), ZT_T("iso_del_anno_cmd"), nullptr, nullptr); }

int iso_mclose_cmd() { return cmd_not_built(ZT_T("ISO_MCLOSE"), ZT_T("iso_mclose_cmd"), nullptr, nullptr); }
