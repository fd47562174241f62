// Start-up of the installer: the command line, the message file and pass 1
// over the script.
#pragma once

// Sets up g_si from the command line and the working folder (the
// installation medium): 1 when the wizard is to run, 0 after the box that
// ends the installer.
int ins_start(void* instance, const char* cmd_line, const char* work_dir);
