// The host's system variables: typed readers and writers (a writer writes
// only when the value changes), the save and restore of the drawing aids
// around a command, and the two texts made from the host's clock CDATE.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/ads.h"

// Readers: RTERROR when the host refuses the read (the output is then
// unchanged). Integers are the host's 16-bit values widened with their sign.
int get_sysvar_int(const zt_char* name, int32_t* value);
int get_sysvar_real(const zt_char* name, double* value);
// out has capacity cap; a value that does not fit is refused (RTERROR).
int get_sysvar_str(const zt_char* name, zt_char* out, size_t cap);

// Writers: read the variable, store the old value in old, and write the new
// value only when it differs (reals: not exactly equal; texts: exact, case
// counts). RTERROR when the read or the write is refused (old is already
// stored when only the write fails).
int set_sysvar_int(const zt_char* name, int32_t value, int32_t* old);
int set_sysvar_real(const zt_char* name, double value, double* old);
int set_sysvar_str(const zt_char* name, const zt_char* value, zt_char* old, size_t old_cap);

// The saved drawing aids, one member per variable, owned by the caller and
// passed unchanged from a save to its matching restore.
struct svar_save {
  int32_t osmode, gridmode, blipmode, ucsicon, regenmode, coords, delobj;
  int32_t osmode3d;  // 3DOSMODE
  int32_t osnapz, snapmode, btmarkdisplay, dynmode;
};

// Each save sets its variables to 0 and keeps the old values; the matching
// restore writes them back. A variable is written only when its value
// changes; one that the host does not know is skipped silently.
//   osnap:   OSMODE, SNAPMODE, 3DOSMODE, OSNAPZ
//   sysvars: osnap, then GRIDMODE, COORDS, BLIPMODE, DYNMODE, BTMARKDISPLAY
//   regen:   sysvars, then REGENMODE;  icon: regen, then UCSICON
// ZWCAD-like hosts have no 3DOSMODE among them; the 8-bit build keeps OSMODE,
// SNAPMODE, GRIDMODE, COORDS and BLIPMODE only (osnap and sysvars alike).
void save_osnap(svar_save* s);
void save_sysvars(svar_save* s);
void save_sysvars_regen(svar_save* s);
void save_sysvars_icon(svar_save* s);
void save_delobj(svar_save* s);
void rest_osnap(const svar_save* s);
void rest_sysvars(const svar_save* s);
void rest_sysvars_regen(const svar_save* s);
void rest_sysvars_icon(const svar_save* s);
int rest_delobj(const svar_save* s);

// Texts from CDATE (YYYYMMDD.HHMMSSmsec).
#define CDATE_TEXT_CAP 20   // the date stamp: 13 characters
#define CDATE_STAMP_CAP 20  // the time stamp: 19 characters
// The date stamp YYYYMMDD.HHMM ("%.4f" of CDATE) kept with new objects;
// empty when CDATE cannot be read or is not a real. RTNORM or RTERROR.
int cdate_text(zt_char* out, size_t cap);
// The time stamp YYYY-MM-DD-hh-mm-ss of log-file names. CDATE is cut to whole
// seconds before it is split, so no part ever reads 60. RTNORM, or RTERROR
// (out empty) when CDATE cannot be read.
int cdate_stamp(zt_char* out, size_t cap);
