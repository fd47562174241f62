// The isometric symbol blocks.
#include "isometric/isometric.h"
#include "records/cmd_entry.h"

int block_def_cmd() { return cmd_not_built(ZT_T("BLOCK_DEF"), ZT_T("block_def_cmd"), nullptr, nullptr); }

int block_test_cmd() { return cmd_not_built(ZT_T("BLOCK_TEST"), ZT_T("block_test_cmd"), nullptr, nullptr); }
