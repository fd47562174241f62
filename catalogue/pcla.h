// The rows of one pipe class, held per drawing: the specification rows of
// the class from the project's <prj>SP.DBF (tpcla, sorted on COD) and its
// rows of the branch table <prj>BRA.DBF (tbra), with the class in
// pcla_load of the drawing's record. A command that needs a class that is
// not loaded yet loads it with spec_load; a repeated request for the loaded
// class returns at once.
#pragma once

#include <cstddef>

#include "host/ads.h"

// Makes the rows of the class available in tpcla and tbra of ldwg_curr.
// The buffer (capacity cap, at least 12) is rewritten with the class as it
// was looked up: an empty class becomes nine blanks, a longer one is cut to
// the pipe-class width. The class "*" (blank-padded) loads nothing.
// RTNORM for "*", for the class already loaded, or when both tables were
// read; RTERROR otherwise, after a message box (a missing file or a class
// without specification rows, message 220) or the printed lines of a read
// failure. Whenever the class could not be loaded completely, pcla_load is
// left empty (and tbra empty when the branch table failed), so that the
// next request reads the class again.
int spec_load(zt_char* pcla, size_t cap);
