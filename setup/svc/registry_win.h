// String values under HKEY_LOCAL_MACHINE in the registry's 32-bit view,
// where the plug-in reads the installation folder.
#pragma once

// Writes a string value (the key made when missing): 1 / 0. The data are
// the characters without a terminating zero.
int reg_value_write(const char* key, const char* name, const char* text);
// Reads at most 259 bytes into buf (capacity at least cap), ended at the
// returned length: 1 / 0.
int reg_value_read(const char* key, const char* name, char* buf, int cap);
// Deletes a value (the key stays): 1 / 0.
int reg_value_delete(const char* key, const char* name);
