// New numbered block names.
#include "catalogue/catalogue.h"
#include "records/cmd_entry.h"

int new_block_name(const zt_char* prefix, zt_char* out, size_t cap) {
  void* outs[] = {out, &cap};
  return cmd_not_built(ZT_T("NEWBLOCK"), ZT_T("new_block_name"), outs, ZT_T("%s,out"), prefix ? prefix : ZT_T(""));
}
