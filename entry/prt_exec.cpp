// The console's word runner, not part of this build yet.
#include "entry/prt_exec.h"

#include "entry/cmd_entry.h"

int prt_exec(const zt_char* word) {
  zt_char keyword[51];
  zt_strcpy_s(keyword, 51, word ? word : ZT_T(""));
  zt_strupr(keyword);
  return cmd_not_built(keyword, ZT_T("prt_exec"), nullptr, ZT_T("%s"), word ? word : ZT_T(""));
}
