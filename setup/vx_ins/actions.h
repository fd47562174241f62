// Pass 2 over the installer script: one action line (make folders, unpack
// archives, copy, delete and change files, start programs and open
// documents, arm messages, move the progress bar).
#pragma once

// Carries out one line after "STOP_WIZ=": 1 go on, 0 the action failed
// (after its own box, where it has one).
int script_action_line(const char* line);
// Whether a path taken from the script stays inside the destination: not
// absolute, no drive letter, no ".." part (either slash).
int action_path_relative(const char* path);
