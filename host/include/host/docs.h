// Open drawings (documents), their system variables, and the loading of
// plug-ins. The system calls only acedGetVar / acedSetVar (and the LISP and
// application interfaces); the rest is for the host program and the tests.
#pragma once

#include <string>
#include <vector>

#include "host/ads.h"
#include "host/host_api.h"
#include "host/rx.h"

// ---- System variables (of the current drawing) ---------------------------
// acedGetVar fills result (a string value is a new copy the caller frees
// with acad_free); RTERROR for an unknown name. acedSetVar refuses an unknown
// name, a read-only variable and a value of the wrong type with RTERROR;
// every accepted write is journaled as "setvar NAME VALUE".
ZT_HOST_API int acedGetVar(const zt_char* name, struct resbuf* result);
ZT_HOST_API int acedSetVar(const zt_char* name, const struct resbuf* value);

struct host_doc;

// ---- Variable definitions -----------------------------------------------
// Components define the variables they own. type is RTSHORT, RTLONG, RTREAL,
// RTSTR, RTPOINT or RT3DPOINT; the default is given as a text ("0", "1.5",
// "ACAD", "0,0,0"). A computed variable reads and writes through callbacks.
ZT_HOST_API void host_sysvar_define(const std::string& name, int type, const std::string& def, bool readonly);
typedef int (*host_sysvar_get_fn)(host_doc* doc, struct resbuf* out);
typedef int (*host_sysvar_set_fn)(host_doc* doc, const struct resbuf* in);
ZT_HOST_API void host_sysvar_define_computed(const std::string& name, int type, host_sysvar_get_fn get,
                                             host_sysvar_set_fn set /* NULL: read-only */);
// Test controls: force a variable read-only, or make it unknown.
ZT_HOST_API void host_sysvar_set_readonly(const std::string& name, bool ro);
ZT_HOST_API void host_sysvar_forget(const std::string& name);
// The value as a text, as the journal writes it ("" when unknown).
ZT_HOST_API std::string host_sysvar_text(host_doc* doc, const std::string& name);
// Sets a value from a text without the read-only check or a journal line
// (the host's own writes and test set-up).
ZT_HOST_API int host_sysvar_put_text(host_doc* doc, const std::string& name, const std::string& value);

// ---- Plug-ins -------------------------------------------------------------
// Loads a plug-in file (dlopen) and sends kInitAppMsg, then kLoadDwgMsg once
// for every open drawing (each made current in turn). Returns 0 or -1 with a
// message in *err.
ZT_HOST_API int host_app_load(const std::string& path, std::string* err);
// A plug-in linked into the process: its entry point is given directly.
ZT_HOST_API int host_app_attach(const std::string& name, host_entry_point_fn entry);
// Sends kUnloadAppMsg to every plug-in and unloads them.
ZT_HOST_API void host_app_unload_all();
// Sends a message to every loaded plug-in (tests use it for unusual codes).
ZT_HOST_API void host_app_send(AcRx::AppMsgCode msg);

// ---- Documents ------------------------------------------------------------
// A drawing is known to the system by its Windows path (DWGPREFIX and
// DWGNAME); the file layer maps that path to a file here.
// Opens a drawing file (a missing file gives a new empty drawing of that
// name), makes it current and sends kLoadDwgMsg to every plug-in.
ZT_HOST_API host_doc* host_doc_open(const std::string& path, std::string* err);
// Makes another open drawing current.
ZT_HOST_API int host_doc_switch(host_doc* doc);
// Closes a drawing: it is made current, kUnloadDwgMsg is sent, then it is
// removed and another drawing (if any) becomes current.
ZT_HOST_API int host_doc_close(host_doc* doc);
ZT_HOST_API host_doc* host_doc_current();
ZT_HOST_API std::vector<host_doc*> host_docs();
// The drawing's Windows path ("C:\\PRJ\\MODEL.dwg") and the file behind it.
ZT_HOST_API std::string host_doc_win_path(host_doc* doc);
ZT_HOST_API std::string host_doc_file(host_doc* doc);
// Saves the drawing to its file (or to a new Windows path).
ZT_HOST_API int host_doc_save(host_doc* doc, const std::string& new_win_path, std::string* err);
// A request to close the drawing made during a LISP call ("_QUIT"), carried
// out by the caller of the LISP evaluation when it returns.
ZT_HOST_API void host_doc_request_close(host_doc* doc);
ZT_HOST_API bool host_doc_close_requested(host_doc* doc);

// Per-drawing data of other components (the drawing database, the LISP
// environment ...): a slot registered once, made for each drawing on first
// use and freed when the drawing closes.
typedef void* (*host_doc_slot_make_fn)(host_doc* doc);
typedef void (*host_doc_slot_free_fn)(host_doc* doc, void* data);
ZT_HOST_API int host_doc_slot_register(const char* name, host_doc_slot_make_fn make, host_doc_slot_free_fn free_fn);
ZT_HOST_API void* host_doc_slot(host_doc* doc, int slot);

// Drawing files: the component that reads and writes them registers here.
// Without one, opening an existing file gives an empty drawing with a
// journal line "unsupported drawing file".
typedef int (*host_doc_load_fn)(host_doc* doc, const std::string& file, std::string* err);
typedef int (*host_doc_save_fn)(host_doc* doc, const std::string& file, std::string* err);
ZT_HOST_API void host_doc_set_file_io(host_doc_load_fn load, host_doc_save_fn save);
// The functions registered (NULL when none), so that a test can put them back.
ZT_HOST_API void host_doc_file_io(host_doc_load_fn* load, host_doc_save_fn* save);

// ---- Additions for the host program and the tests --------------------------
// The open drawing whose DWGNAME, Windows path or file matches the text
// (case-insensitive), or NULL.
ZT_HOST_API host_doc* host_doc_find(const std::string& name_or_path);
// DWGNAME of the drawing ("MODEL.dwg") and DWGPREFIX ("C:\\PRJ\\").
ZT_HOST_API std::string host_doc_name(host_doc* doc);
ZT_HOST_API std::string host_doc_prefix(host_doc* doc);
// Closes every open drawing (kUnloadDwgMsg for each, last opened first).
ZT_HOST_API void host_doc_close_all();
// Carries out the close requests made during a LISP call; the LISP evaluator
// calls it when a top-level evaluation returns.
ZT_HOST_API void host_doc_process_close_requests();
// The file names of the loaded plug-ins, in load order.
ZT_HOST_API std::vector<std::string> host_apps();
