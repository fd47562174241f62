// The host's LISP interface for plug-ins: function registration, the code
// and arguments of the function being invoked, the result setters, and LISP
// symbols.
#pragma once

#include <string>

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

// ---- The interpreter, for the host program, the tests and other components --
// A top-level evaluation: status RTNORM, or RTERROR after a LISP error (the
// error line was printed); type tells the kind of the value: RTVOID (no
// value: the command line echoes nothing), RTNIL, RTT, RTSHORT or RTLONG (an
// integer, by the 16-bit rule of the arguments), RTREAL, RTSTR, RTLB (a list,
// points included), RTENAME, RTPICKS, RTNONE (a symbol or a function); text
// is the value as the command line echoes it ("nil", "\"ABC\"", "(1.0 2.0
// 3.0)", "" for no value).
struct host_lisp_result {
  int status;
  int type;
  std::string text;
};
// Evaluates every expression of the source in turn, each as a top-level
// evaluation (journaled "lisp <expression>"): an error prints the host's
// error line ("; error: ...") and aborts that expression only. Nothing is
// echoed. Returns RTNORM when no expression failed, else RTERROR; result (when
// given) gets the last expression's outcome. Close requests made during an
// expression are carried out when it returns.
ZT_HOST_API int host_lisp_eval(const std::string& source, host_lisp_result* result = nullptr);
// Reads a LISP file (bytes through the fixed code page) and evaluates it as
// host_lisp_eval does; failures counts the expressions that failed. RTERROR
// with a message in *err when the file cannot be read.
ZT_HOST_API int host_lisp_run_file(const std::string& real_path, int* failures, std::string* err);
// A line typed at the command prompt: LISP expressions (beginning with "(")
// are evaluated and their values echoed; "!NAME" echoes a symbol's value;
// otherwise the first word is a command: a "c:" function of the current
// drawing, else a host command given to the command handler (the words as
// RTSTR tokens), else "Unknown command". Returns RTNORM or RTERROR.
ZT_HOST_API int host_lisp_command_line(const std::string& line);
// How many parentheses the typed text leaves open (0: complete; an open
// string counts as one), so that a terminal reads on until it is complete.
ZT_HOST_API int host_lisp_input_depth(const std::string& text);

// Host commands of (command ...) and of typed command words go to this
// handler (the command processor sets it). The tokens are converted as the
// arguments of a registered function are, except that a list of two or three
// numbers becomes RTPOINT or RT3DPOINT. RTNORM continues; any other answer
// makes the LISP call fail with "; error: Function cancelled". Without a
// handler (command ...) fails with the error line and a journal line
// "unsupported command <tokens>".
typedef int (*host_lisp_command_fn)(const struct resbuf* tokens);
ZT_HOST_API void host_lisp_set_command_handler(host_lisp_command_fn fn);
ZT_HOST_API host_lisp_command_fn host_lisp_command_handler();

// Built-in LISP functions of other components (dialogs, selections ...). The
// function gets the arguments (converted as for a registered function, owned
// by the caller) and sets its result with the acedRet* setters (none: nil);
// it returns RTNORM, or RTERROR after host_lisp_fail (an error line with that
// message; without one "; error: NAME failed"), or RTCAN ("; error: Function
// cancelled").
typedef int (*host_lisp_builtin_fn)(const struct resbuf* args);
ZT_HOST_API void host_lisp_define_builtin(const std::string& name, host_lisp_builtin_fn fn);
// The message of the LISP error that a built-in is about to return. Returns
// RTERROR.
ZT_HOST_API int host_lisp_fail(const std::string& message);

// Test controls of function registration: refuse the nth acedDefun from now
// (1 = the next; 0 switches off), or every registration of a name
// (case-insensitive; "" switches off). A refused registration answers 0 and
// is journaled "defun refused NAME".
ZT_HOST_API void host_lisp_refuse_defun_nth(long n);
ZT_HOST_API void host_lisp_refuse_defun_name(const std::string& name);
// Whether a function of that name is registered by a plug-in in the current
// drawing.
ZT_HOST_API bool host_lisp_is_registered(const std::string& name);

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
