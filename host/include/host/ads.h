// The host's runtime interface: result codes and types, result buffers,
// entity names and points, the host allocator, the command-line transcript,
// the failure report and alert boxes.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

#include "host/host_api.h"
#include "host/zt_char.h"

// Result codes.
#define RTNORM 5100
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)
#define RTKWORD (-5005)
#define RTINPUTTRUNCATED (-5008)

// Result types.
#define RTNONE 5000
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDOTE 5018
#define RTNIL 5019
#define RTDXF0 5020
#define RTT 5021
#define RTRESBUF 5023
#define RTMODELESS 5027
#define RTLONG_PTR 5030
#define RTINT64 5031
// The substitute's own tag for the binary-chunk groups (310-319, 1004),
// whose value is an ads_binary.
#define RTBINARY 5099

typedef double ads_real;
typedef ads_real ads_point[3];
typedef ads_real ads_matrix[4][4];
// An entity or selection-set name: two pointer-sized words.
typedef intptr_t ads_name[2];
typedef ads_real* ads_pointp;
typedef intptr_t* ads_namep;

struct ads_binary {
  short clen;
  char* buf;
};

union ads_u_val {
  ads_real rreal;
  ads_point rpoint;
  short rint;
  zt_char* rstring;
  intptr_t rlname[2];
  int32_t rlong;
  int64_t mnInt64;
  ads_binary rbinary;
};

struct resbuf {
  struct resbuf* rbnext;
  short restype;
  union ads_u_val resval;
};

// The host allocator: every record of the system and every result buffer is
// taken from it, so that either side may release what the other made.
ZT_HOST_API void* acad_malloc(size_t size);
ZT_HOST_API void* acad_calloc(size_t count, size_t size);
ZT_HOST_API void* acad_realloc(void* p, size_t size);
ZT_HOST_API void acad_free(void* p);
// A heap copy of a text through the host allocator (NULL when out of memory).
ZT_HOST_API zt_char* acad_strdup(const zt_char* s);

// Result buffers. A string value (RTSTR or a string group code) is owned by
// its buffer and released with it.
ZT_HOST_API struct resbuf* acutNewRb(int type);
ZT_HOST_API int acutRelRb(struct resbuf* rb);
// Builds a list from (type, value) pairs ended by 0. RTLB, RTLE, RTDOTE, RTNIL,
// RTT and RTNONE take no value; RTSTR a text, RTSHORT an int, RTLONG an int32,
// RTREAL/RTANG a double, RTPOINT/RT3DPOINT a point, RTENAME/RTPICKS a name;
// group codes take the value of their type; RTDXF0 is group 0 (a text).
ZT_HOST_API struct resbuf* acutBuildList(int type, ...);
// The result type of a group code (group codes that are result types
// already pass unchanged).
ZT_HOST_API int host_dxf_type(int code);
// Reads the value of a buffer of a value type from the argument list as
// acutBuildList does (a text is copied, NULL giving ""). RTNORM; RTERROR
// when the text cannot be copied; RTNONE for a type that takes no value
// this way (nothing is read).
ZT_HOST_API int host_rb_take_value(struct resbuf* rb, int type, va_list* ap);

// Command line, failure report and alerts.
ZT_HOST_API int acutPrintf(const zt_char* fmt, ...);
ZT_HOST_API int acutVPrintf(const zt_char* fmt, va_list ap);
ZT_HOST_API void acdbFail(const zt_char* msg);
ZT_HOST_API int acedAlert(const zt_char* msg);
ZT_HOST_API void acrx_abort(const zt_char* fmt, ...);
ZT_HOST_API int acedTextScr();
ZT_HOST_API int acedGraphScr();

// Formatting with the host platform's meaning of the conversions:
// %s and %c take zt_char texts, %S and %C the other width, %hs/%hc narrow,
// %ls/%lc wide; %d %i %u %x %X %o with h, l, ll, I32 and I64 sizes;
// %f %e %E %g %G %a; %p; %n is refused; flags "-+ #0", '*' width/precision.
// Writes at most cap characters including the terminator and returns the
// length of the full result (as snprintf does); negative on a bad format.
ZT_HOST_API int zt_snprintf(zt_char* out, size_t cap, const zt_char* fmt, ...);
ZT_HOST_API int zt_vsnprintf(zt_char* out, size_t cap, const zt_char* fmt, va_list ap);

// The ZWCAD-like host spells the same services with its own prefix.
#if ZT_HOST_PLATFORM == 2
#define zcutNewRb acutNewRb
#define zcutRelRb acutRelRb
#define zcutBuildList acutBuildList
#define zcutPrintf acutPrintf
#define zcdbFail acdbFail
#define zcedAlert acedAlert
#endif
