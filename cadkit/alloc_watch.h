// Whether an allocation failed while a piece of work ran: one of the
// system's own (reported "Out of memory", base/mem.h) or one of the host's,
// which sets its ERRNO to 71 (a result buffer it could not allocate) and
// reports nothing.
#pragma once

#include "host/ads.h"

// The host's ERRNO when it could not allocate a result buffer.
#define ALLOC_ERRNO_NO_MEMORY 71

struct alloc_watch {
  long reported;     // the system's reported failures at the start
  int errno_before;  // the host's ERRNO at the start (-1: unreadable)
};

// The start; an ERRNO of 71 left by an earlier failure is set to 0.
void alloc_watch_start(alloc_watch* w);
// 1 when an allocation failed since the start: the system reported one, or
// the host's ERRNO became 71.
int alloc_watch_failed(const alloc_watch* w);
// 1 when the host's ERRNO became 71 but the system reported nothing: the
// failure is the host's and still unreported.
int alloc_watch_host_only(const alloc_watch* w);
