// The host's ERRNO system variable, as picks set it (not a public header).
#pragma once

// Sets ERRNO of the current drawing (nothing when no drawing is open).
void host_set_errno(int value);
