// zthost: the host program. Starts the substitute with the build's profile,
// loads the plug-in, opens the drawings named on the command line and runs a
// LISP script or the interactive command prompt; at the end it closes the
// drawings and unloads the plug-in.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "host/ads.h"
#include "host/control.h"
#include "host/docs.h"
#include "host/lisp.h"
#include "options.h"

namespace {

int usage_error(const std::string& msg) {
  std::fprintf(stderr, "zthost: %s\nTry 'zthost --help' for more information.\n", msg.c_str());
  return 2;
}

int fail(const std::string& msg) {
  std::fflush(stdout);
  std::fprintf(stderr, "zthost: %s\n", msg.c_str());
  return 1;
}

// The folder of the running program.
std::string program_dir() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string p(buf, (size_t)n);
  size_t s = p.find_last_of('/');
  return s == std::string::npos ? "." : p.substr(0, s);
}

std::string default_plugin() {
#if ZT_HOST_PLATFORM == 2
  const char* ext = ".zrx";
#else
  const char* ext = ".arx";
#endif
  return program_dir() + "/" + ZT_PROFILE_NAME + ext;
}

bool readable(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return (bool)f;
}

// Options that configure the Windows side of the substitute (the file layer
// and the registry). Returns 0, or 1 with a message.
int apply_windows_options(const zthost_options& o, std::string* err) {
  if (!o.registry.empty() || !o.install.empty() || !o.drives.empty() || !o.windows_dir.empty()) {
    *err = "the registry, drive and Windows-folder options are not available in this build";
    return 1;
  }
  return 0;
}

// Prints the prompt at the start of a line.
void prompt(const char* text) {
  const std::string& t = host_transcript();
  if (!t.empty() && t.back() != '\n') acutPrintf(ZT_T("\n"));
  std::basic_string<zt_char> z = zt_from_utf8(text);
  acutPrintf(ZT_T("%s"), z.c_str());
}

bool is_quit(const std::string& line) {
  size_t b = line.find_first_not_of(" \t\r");
  if (b == std::string::npos) return false;
  size_t e = line.find_last_not_of(" \t\r");
  std::string w = line.substr(b, e - b + 1);
  for (char& c : w)
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
  return w == "QUIT" || w == "_QUIT" || w == "EXIT";
}

// The command prompt: LISP expressions (read on until their parentheses
// close) and typed commands, until QUIT, EXIT or the end of the input.
void interactive() {
  bool tty = isatty(0);
  for (;;) {
    if (host_docs().empty()) return;  // the last drawing was closed
    prompt("Command: ");
    std::string line;
    if (!std::getline(std::cin, line)) {
      acutPrintf(ZT_T("\n"));
      return;
    }
    if (!tty) {
      std::basic_string<zt_char> z = zt_from_utf8(line);
      acutPrintf(ZT_T("%s\n"), z.c_str());
    }
    if (is_quit(line)) return;
    std::string input = line;
    while (host_lisp_input_depth(input) > 0) {
      std::string more(host_lisp_input_depth(input), '(');
      prompt((more + "_> ").c_str());
      if (!std::getline(std::cin, line)) break;
      if (!tty) {
        std::basic_string<zt_char> z = zt_from_utf8(line);
        acutPrintf(ZT_T("%s\n"), z.c_str());
      }
      input += "\n" + line;
    }
    host_lisp_command_line(input);
  }
}

void finish() {
  host_doc_close_all();
  host_app_unload_all();
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  zthost_options o;
  std::string err;
  if (zthost_parse(argc, argv, &o, &err) != 0) return usage_error(err);
  if (o.help) {
    std::fputs(zthost_usage().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("zthost %s (host platform %d, host versions %d-%d, %d-bit%s)\n", ZT_PROFILE_NAME, ZT_HOST_PLATFORM,
                ZT_HOST_VER_MIN, ZT_HOST_VER_MAX, ZT_TARGET_BITS, ZT_NARROW ? ", 8-bit strings" : "");
    return 0;
  }
  if (!o.script.empty() && !readable(o.script)) return fail("cannot read script '" + o.script + "'");
  if (!o.journal.empty() && host_journal_file(o.journal) != 0)
    return fail("cannot write journal '" + o.journal + "'");
  if (apply_windows_options(o, &err) != 0) return fail(err);
  // ---- options of other components are applied here (--answers) ----

  host_transcript_echo(true);

  std::string plugin = o.plugin.empty() ? default_plugin() : o.plugin;
  if (!o.plugin.empty() || readable(plugin)) {
    if (host_app_load(plugin, &err) != 0) {
      finish();
      return fail(err);
    }
  } else {
    std::fprintf(stderr, "zthost: no plug-in loaded (%s not found)\n", plugin.c_str());
  }

  if (o.drawings.empty()) o.drawings.push_back("Drawing1.dwg");
  for (const std::string& d : o.drawings) {
    if (!host_doc_open(d, &err)) {
      finish();
      return fail(err);
    }
  }

  int status = 0;
  if (!o.script.empty()) {
    int failures = 0;
    if (host_lisp_run_file(o.script, &failures, &err) != RTNORM) {
      if (failures == 0) {
        finish();
        return fail(err);
      }
      status = 1;
    }
    const std::string& t = host_transcript();
    if (!t.empty() && t.back() != '\n') acutPrintf(ZT_T("\n"));
    finish();
    if (failures) {
      std::fprintf(stderr, "zthost: %d expression%s of '%s' failed\n", failures, failures == 1 ? "" : "s",
                   o.script.c_str());
    }
    return status;
  }
  interactive();
  finish();
  return 0;
}
