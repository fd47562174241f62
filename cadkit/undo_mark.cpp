#include "cadkit/undo_mark.h"

#include "host/cmd.h"

int undo_mark_set(undo_mark* u) {
  if (!u) return RTERROR;
  u->back = nullptr;
  alloc_watch_start(&u->watch);
  struct resbuf* back = acutBuildList(RTSTR, ZT_T("_UNDO"), RTSTR, ZT_T("_B"), 0);
  if (!back) return RTERROR;
  struct resbuf* mark = acutBuildList(RTSTR, ZT_T("_UNDO"), RTSTR, ZT_T("_M"), 0);
  if (!mark) {
    acutRelRb(back);
    return RTERROR;
  }
  const int rc = acedCmdS(mark);
  acutRelRb(mark);
  if (rc == RTNORM) u->back = back;
  else acutRelRb(back);
  return RTNORM;
}

int undo_mark_failed(const undo_mark* u) { return u && alloc_watch_failed(&u->watch); }

int undo_mark_end(undo_mark* u) {
  if (!u) return RTERROR;
  const int failed = undo_mark_failed(u);
  if (failed && u->back) acedCmdS(u->back);
  if (u->back) acutRelRb(u->back);
  u->back = nullptr;
  return failed ? RTERROR : RTNORM;
}
