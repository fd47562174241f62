// The host's LISP interface for plug-ins: function registration, the code
// and arguments of the function being invoked, the result setters, and LISP
// symbols.
#pragma once

#include "host/ads.h"
#include "host/host_api.h"

// Registers a LISP function of the current drawing with a function code.
// Returns RTNORM, or 0 when the host refuses the registration (a refusal
// can be injected for tests).
ZT_HOST_API int acedDefun(const zt_char* name, int code);
ZT_HOST_API int acedUndef(const zt_char* name, int code);
// The code of the function being invoked (valid inside kInvkSubrMsg), or
// RTERROR outside an invocation.
ZT_HOST_API int acedGetFunCode();
// The argument list of the function being invoked, as a new list owned by
// the caller (released with acutRelRb); NULL when there are no arguments.
ZT_HOST_API struct resbuf* acedGetArgs();

// Result setters: the last one called before the function returns is what
// LISP receives. A function that calls none gives nil.
ZT_HOST_API int acedRetVoid();
ZT_HOST_API int acedRetNil();
ZT_HOST_API int acedRetT();
ZT_HOST_API int acedRetInt(int value);
ZT_HOST_API int acedRetReal(ads_real value);
ZT_HOST_API int acedRetPoint(const ads_point pt);
ZT_HOST_API int acedRetStr(const zt_char* s);
ZT_HOST_API int acedRetName(const ads_name name, int type);
ZT_HOST_API int acedRetList(const struct resbuf* rb);
ZT_HOST_API int acedRetVal(const struct resbuf* rb);

// LISP symbols of the current drawing. acedGetSym gives a new list (owned by
// the caller); an unbound symbol gives RTNORM with an RTNIL value.
ZT_HOST_API int acedPutSym(const zt_char* name, struct resbuf* value);
ZT_HOST_API int acedGetSym(const zt_char* name, struct resbuf** value);

#if ZT_HOST_PLATFORM == 2
// The ZWCAD-like host's spelling of the same services.
inline int zcedDefun(const zt_char* name, int code) { return acedDefun(name, code); }
inline int zcedUndef(const zt_char* name, int code) { return acedUndef(name, code); }
inline int zcedGetFunCode() { return acedGetFunCode(); }
inline struct resbuf* zcedGetArgs() { return acedGetArgs(); }
inline int zcedRetVoid() { return acedRetVoid(); }
inline int zcedRetNil() { return acedRetNil(); }
inline int zcedRetT() { return acedRetT(); }
inline int zcedRetInt(int v) { return acedRetInt(v); }
inline int zcedRetReal(ads_real v) { return acedRetReal(v); }
inline int zcedRetPoint(const ads_point p) { return acedRetPoint(p); }
inline int zcedRetStr(const zt_char* s) { return acedRetStr(s); }
inline int zcedRetList(const struct resbuf* rb) { return acedRetList(rb); }
inline int zcedRetVal(const struct resbuf* rb) { return acedRetVal(rb); }
inline int zcedPutSym(const zt_char* n, struct resbuf* v) { return acedPutSym(n, v); }
inline int zcedGetSym(const zt_char* n, struct resbuf** v) { return acedGetSym(n, v); }
#endif
