// The 3D model report and the component table file.
#include "exports/exports.h"
#include "records/cmd_entry.h"

int repo_report(FILE* err_list, const zt_char* report_path, short echo) {
  void* outs[] = {err_list};
  return cmd_not_built(ZT_T("REPO"), ZT_T("repo_report"), outs, ZT_T("out,%s,%d"),
                       report_path ? report_path : ZT_T(""), echo);
}

int ztn_write() { return cmd_not_built(ZT_T("ztn_write"), ZT_T("ztn_write"), nullptr, nullptr); }
