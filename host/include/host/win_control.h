// Controls of the substitute's Windows and file layer, for the host program
// and the tests: the drive mapping and file search path, the registry file,
// message-box answers, shell results, the Windows folder, the module file
// and the internet map. The system itself never calls these. Every control
// returns to its start state with host_reset() (host/control.h).
//
// On a Windows build the Windows calls are the real ones: only the file
// controls (no drive is mapped at the start and other paths are the files
// themselves; a mapped drive, drawing names, the drawing folder and the
// search path work as here), the message-box
// answers (the real box is answered by pressing its button) and the registry
// loaders and host_reg_set_string (writing the real registry) exist there.
#pragma once

#include <string>
#include <vector>

#include "host/host_api.h"

// 1 where the Windows functions are the substitute's (configured here and
// journaled), 0 on a Windows build, where they are the machine's own: a test
// that configures or observes them (the registry file, the shell, the Windows
// folder, the module file, the internet map) runs only where this is 1.
#if defined(_WIN32)
#define HOST_WIN_SUBSTITUTE 0
#else
#define HOST_WIN_SUBSTITUTE 1
#endif

// ---- Files ------------------------------------------------------------------
// Maps a drive letter (either case) to a folder here; an empty folder removes
// the mapping. At the start C: is "/" and no other drive is mapped.
ZT_HOST_API void host_fs_map_drive(char letter, const std::string& dir);
// The file here of a Windows path (UTF-8): "\" and "/" separate, "." and ".."
// are applied, trailing blanks and dots of a component are dropped (as
// Windows does), each existing component is matched without regard to case,
// and a last component ending ".DWG" becomes the same name ending ".dxf".
// Missing components keep the case given. "" when the path cannot be mapped:
// an unmapped drive, a network path, or a character Windows refuses in names.
ZT_HOST_API std::string host_fs_resolve(const std::string& win_path);
// The Windows path of a file here through the drive map (the longest mapped
// folder that holds it); "" when no mapped folder holds it.
ZT_HOST_API std::string host_fs_to_win(const std::string& real_path);
// The current drawing's folder (a Windows path), searched first by
// acedFindFile; "" for none.
ZT_HOST_API void host_fs_set_drawing_folder(const std::string& win_folder);
// The host's search path: Windows folders searched in order after the
// drawing's folder.
ZT_HOST_API void host_fs_set_search_path(const std::vector<std::string>& win_folders);

#if !defined(_WIN32)
// ---- Registry ---------------------------------------------------------------
// The registry is kept in memory and loaded from (and saved to) a text file
// of keys and values, UTF-8, one item a line:
//
//   ; a comment (also "#")
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\Kalmiro\VORNEX-Piping]
//   "DestinationPath"="C:\\KALMIRO\\VORNEX-PIPING"
//   "Count"=dword:0000000a
//   "Paths"=multi:"C:\\ONE","C:\\TWO"
//   "Home"=expand:"%SystemRoot%\\X"
//   @="the key's default value"
//
// A key line gives the key's full path in the 64-bit view (a 32-bit program's
// HKEY_LOCAL_MACHINE\Software\X is HKEY_LOCAL_MACHINE\SOFTWARE\Wow6432Node\X
// here); HKLM and HKCU may stand for HKEY_LOCAL_MACHINE and
// HKEY_CURRENT_USER; the keys above it exist too. The value lines below a key
// line are its values: "text" is REG_SZ, expand: REG_EXPAND_SZ, multi: a
// REG_MULTI_SZ of the quoted texts (none after "multi:" is an empty list),
// dword: a hexadecimal REG_DWORD. Inside quotes \\ stands for a backslash and
// \" for a quote. Names of keys and values are matched without regard to
// case. A text value is stored with its terminating zero.
//
// Loading adds the file's keys and values to the registry (a value of the
// same name is replaced). A file with an error loads nothing: the result is
// -1 with "line N: ..." in *err. Saving writes the whole registry in this
// form. Each returns 0 on success.
#endif
// (On a Windows build the two loaders write the file's keys and values to the
// real registry.)
ZT_HOST_API int host_reg_load(const std::string& file, std::string* err);
ZT_HOST_API int host_reg_load_text(const std::string& text, std::string* err);
#if !defined(_WIN32)
ZT_HOST_API int host_reg_save(const std::string& file, std::string* err);
ZT_HOST_API std::string host_reg_text();
#endif
// Sets a REG_SZ value (key path as in the file, created when missing).
ZT_HOST_API int host_reg_set_string(const std::string& key, const std::string& name, const std::string& value);
#if !defined(_WIN32)
// Refuses every change under HKEY_LOCAL_MACHINE with ERROR_ACCESS_DENIED, as
// for a user without administrator rights.
ZT_HOST_API void host_reg_deny_writes(bool on);
// Registry handles opened and not yet closed.
ZT_HOST_API int host_reg_open_handles();

#endif

// ---- Message boxes ----------------------------------------------------------
// Queues the answer (IDOK, IDYES ...) of the next message box that needs one.
ZT_HOST_API void host_msgbox_push_answer(int id);
// Answers still queued.
ZT_HOST_API int host_msgbox_pending();
// Asked for the answer when the queue is empty (the host program asks the
// person at the terminal); it returns an ID, or 0 for no answer. NULL: none.
typedef int (*host_msgbox_responder_fn)(const std::string& caption, const std::string& text, unsigned type);
ZT_HOST_API void host_msgbox_set_responder(host_msgbox_responder_fn fn);

#if !defined(_WIN32)
// ---- Shell --------------------------------------------------------------------
// What ShellExecute returns (above 32 success, else an SE_ERR_ code); 42 at
// the start. A local file that does not exist gives SE_ERR_FNF whatever this
// is.
ZT_HOST_API void host_shell_set_result(int result);

// ---- Windows folder and module file -------------------------------------------
// The Windows folder ("C:\WINDOWS" at the start); "" makes
// GetWindowsDirectory fail.
ZT_HOST_API void host_win_set_windows_dir(const std::string& win_path);
// The Windows path GetModuleFileName gives (the host sets it when it loads
// the plug-in); "" at the start, when the call fails with ERROR_MOD_NOT_FOUND.
ZT_HOST_API void host_win_set_module_file(const std::string& win_path);

// ---- Dialog resources and windows ---------------------------------------------
// A dialog resource of the plug-in's module: its number and the numbers of
// its controls (none at the start).
ZT_HOST_API void host_win_define_dialog(int id, const std::vector<int>& controls);
// The next calls of a Windows function ("GetModuleHandle", "CreateDialog",
// "SetWindowText", "SetDlgItemText", "DestroyWindow") fail with the code
// (0: they succeed again).
ZT_HOST_API void host_win_fail(const std::string& call, unsigned long code);
// Windows made and not yet destroyed, and the text of one (control 0: its
// caption; "" for an unknown window or control).
ZT_HOST_API int host_win_open_windows();
ZT_HOST_API std::string host_win_text(const void* wnd, int control);

// ---- Internet -------------------------------------------------------------------
// The internet calls never reach the network: an address is answered from
// this map, and an address not in it fails with
// ERROR_INTERNET_NAME_NOT_RESOLVED. Addresses are compared exactly.
// The data of an address is the content of a file here.
ZT_HOST_API void host_inet_map_file(const std::string& url, const std::string& real_file);
// The address fails with a Windows error code: when it is opened, or (with
// on_read) when it is read.
ZT_HOST_API void host_inet_map_fail(const std::string& url, unsigned long code, bool on_read = false);
// InternetOpen fails with this code (0: it succeeds).
ZT_HOST_API void host_inet_fail_open(unsigned long code);
// Internet handles opened and not yet closed.
ZT_HOST_API int host_inet_open_handles();
#endif  // !_WIN32
