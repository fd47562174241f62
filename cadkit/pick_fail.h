// What a failed pick says, from the host's ERRNO after a pick that failed
// otherwise than by a cancel.
#pragma once

// The host's ERRNO of a pick that hit nothing.
#define PICK_ERRNO_MISS 7
// The host's ERRNO when it could not allocate a result buffer.
#define PICK_ERRNO_NO_MEMORY 71

// Nothing hit (7): nothing printed; the host out of memory (71): "Out of
// memory" reported as for every failed allocation; any other value:
// message 337 printed. RTERROR when ERRNO cannot be read (nothing printed),
// else RTNORM.
int pick_fail_report();
