// Pass 1 over the installer script "<folder>\VX_INS.DAT": the keys that
// describe the module and the shape of the installation, up to the first
// line that is no key (normally "STOP_WIZ=").
#pragma once

// Reads the keys of the script at path into g_si: 1, or 0 after a box.
int script_keys_load(const char* path);
// Interprets one line: 1 go on, 0 end of the key section, -1 error.
int script_key_line(const char* line);
