// The time traces of the developer console: the clock tick at which the
// current trace began, the trace file and the printer of trace lines that
// commands call at their checkpoints while time_debug (records/globals.h)
// is on.
#pragma once

#include <cstdio>

#include "host/ads.h"

// Time traces: the clock tick at which the current trace began, the
// trace-file switch (1 while a trace file is open; cleared by zt_ini) and
// the open trace file. Set by the callers that start a trace.
extern long trace_start;
extern short trace_file_on;
extern FILE* trace_file;
// Prints "\n<label>=<seconds>-" with the seconds of process clock since the
// trace start, and writes the same text to the trace file when its switch is
// on. Callers print traces only when time_debug is on.
void elapsed_print(const zt_char* label);
