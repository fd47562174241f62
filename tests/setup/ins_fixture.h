// The installation medium of the installer's tests: a message file and a
// script under C:\medium of the recording stand-in, and the start-up run
// over them.
#pragma once

#include <string>

#include "fake_os.h"

// A message file of count messages: message n is "M<n>", except the texts
// given in extra ("<n>=<text>" entries).
std::string ins_msg_file(int count);
// The script text: key lines, "STOP_WIZ=", action lines (each ends CR LF).
std::string ins_script(const std::string& keys, const std::string& actions);
// Writes both files to C:\medium and runs the start-up with command line
// cmd: its result.
int ins_start_with(fake_os* os, const std::string& keys, const std::string& actions, const char* cmd = "E");
