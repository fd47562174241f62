// Generated piping lines for the benchmarks: one line of n components on
// the component layer CLR1 (line 10-W-001, route layer LR1 with its LINE
// definition), laid out as a serpentine in the XY plane: runs of pipes and
// valves, an elbow at each turn and, every 100th component, a tee whose
// branch of a pipe and a valve rises in Z. Each component is an insert of
// an empty block at its first connection point with the groups LCC, D1 ...
// (code and WCS point) and FL (0) of "3R-EZ"; the two ends of the run and
// of each branch are open.
#pragma once

#include <string>

// Writes the drawing of n components (n at least 2) to the DXF file.
// 0 on success, else -1 with the reason in *err.
int linegen_write(int n, const std::string& path, std::string* err);

// The same line with joint marks on its connection codes ("150   BW  0"
// on each component's first connection, "150   BW  1" on the others), so
// that the marks of every joint agree: the connection check finds nothing
// to fix.
int linegen_write_marked(int n, const std::string& path, std::string* err);

// Writes n components as several such lines of per_line components each
// (the last line takes the rest; no line has fewer than 2), side by side
// without touching: line k is 10-W-<k as three digits> on the route layer
// LR<k> and the component layer CLR<k>, and its first component carries
// the first-component mark (group FCMP, 1). 0 on success, else -1 with the
// reason in *err.
int linegen_write_lines(int n, int per_line, const std::string& path, std::string* err);
