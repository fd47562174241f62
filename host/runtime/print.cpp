// Printing on the command line, the failure report and alert boxes.
#include <cstdlib>
#include <string>

#include "host/ads.h"
#include "host/control.h"
#include "host/format.h"
#include "internal.h"

namespace {
std::string& app_name() {
  static std::string n;
  return n;
}
}  // namespace

const std::string& host_app_name() { return app_name(); }
void host_set_app_name(const std::string& name) { app_name() = name; }

int acutVPrintf(const zt_char* fmt, va_list ap) {
  std::basic_string<zt_char> s;
  if (zt_format_append(s, fmt, ap) < 0) host_journal("unsupported", "acutPrintf format " + zt_to_utf8(fmt));
  std::string u = zt_to_utf8(s.c_str());
  host_transcript_add(u);
  host_journal("print", u);
  return (int)s.size();
}

int acutPrintf(const zt_char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int n = acutVPrintf(fmt, ap);
  va_end(ap);
  return n;
}

void acdbFail(const zt_char* msg) {
  std::string m = zt_to_utf8(msg);
  std::string app = app_name().empty() ? "application" : app_name();
  host_transcript_add("\n" + app + " failure: " + m + "\n");
  host_journal("fail", m);
}

namespace {
host_alert_display_fn alert_display = nullptr;
}

void host_alert_set_display(host_alert_display_fn fn) { alert_display = fn; }

int acedAlert(const zt_char* msg) {
  std::string m = zt_to_utf8(msg);
  host_journal("alert", m);
  if (alert_display) alert_display(m);
  return RTNORM;
}

void acrx_abort(const zt_char* fmt, ...) {
  std::basic_string<zt_char> s;
  va_list ap;
  va_start(ap, fmt);
  zt_format_append(s, fmt, ap);
  va_end(ap);
  std::string m = zt_to_utf8(s.c_str());
  host_journal("abort", m);
  std::fprintf(stderr, "host aborted: %s\n", m.c_str());
  std::fflush(nullptr);
  std::_Exit(70);
}

int acedTextScr() {
  host_journal("textscr", "");
  return RTNORM;
}

int acedGraphScr() {
  host_journal("graphscr", "");
  return RTNORM;
}
