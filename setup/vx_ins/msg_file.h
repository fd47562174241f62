// The message file "<folder>\VX_MSG_<language>.DAT": a heading line, a
// line that is skipped, then one numbered message per line.
#pragma once

// Fills g_si.msgs and g_si.msg_count: 1, or 0 after a box that says why.
int msg_file_load(const char* path);
