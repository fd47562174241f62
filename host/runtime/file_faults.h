// The file failures injected by the tests (host/control.h), for the file
// layer and the drawing save (not a public header).
#pragma once

#include <string>

#include "host/control.h"

// Counts one operation of the kind; true when it is the one that must fail
// (then journaled "file fail OP WHAT").
bool host_file_fault(int op, const std::string& what);
// True while a failure of a write or a close is armed.
bool host_file_faults_armed();
