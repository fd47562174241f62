// The table engine's benchmark: its two halves.
#pragma once

// The whole-process measurements (dbf_bench_proc.cpp). bench_child runs one
// measured program when the benchmark is started as "--child MODE FILE ROWS"
// and returns its exit code; proc_register writes the generated tables and
// registers their measurements (false when shapelib is missing: the tables
// are written by it and its reader is the reference); proc_summary prints
// the ratios and peak memory; proc_cleanup removes the tables.
int bench_child(int argc, char** argv);
bool proc_register(const char* self);
void proc_summary();
void proc_cleanup();
