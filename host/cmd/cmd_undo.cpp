// "_UNDO" with "_M" (a mark) and "_B" (back to the last mark). Going back
// without a mark is refused and changes nothing: the host would otherwise
// undo everything since the drawing was opened.
#include "host/cmd/cmd_internal.h"

namespace {
void cmd_undo(cmd_ctx& c) {
  database* d = c.d;
  if (c.kw("MARK", "M")) {
    hdb_undo_mark(d);
    return;
  }
  if (c.kw("BACK", "B")) {
    if (hdb_undo_marks(d) == 0) c.fail("there is no mark to go back to");
    hdb_undo_back(d);
    hcmd_print("Mark encountered");
    return;
  }
  c.fail("only the Mark and Back options are supported, got " + c.what(c.peek()));
}
HCMD_REGISTER("_UNDO", cmd_undo);
}  // namespace
