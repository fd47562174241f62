// A small program for the terminal test: a dialog and prompts answered by
// the person at the terminal (the test drives it through a pseudo-terminal).
#include <cstdio>
#include <string>

#include "host/control.h"
#include "host/dcl.h"
#include "host/input.h"

namespace {
std::string typed;
void on_edit(ads_callback_packet* p) { typed = zt_to_utf8(p->value); }
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tty_driver DCLFILE\n");
    return 2;
  }
  std::string err;
  if (host_input_setup(nullptr, &err) != 0) {
    std::fprintf(stderr, "%s\n", err.c_str());
    return 2;
  }
  host_input_catch_interrupts();
  int id;
  std::basic_string<zt_char> path = zt_from_utf8(argv[1]);
  ads_hdlg h;
  if (ads_load_dialog(path.c_str(), &id) != RTNORM || ads_new_dialog(ZT_T("t_edit"), id, nullptr, &h) != RTNORM) {
    std::fprintf(stderr, "cannot open the test dialog: %s\n", host_dcl_last_error().c_str());
    return 2;
  }
  ads_set_tile(h, ZT_T("title"), ZT_T("Pipe length"));
  ads_action_tile(h, ZT_T("edit"), on_edit);
  int status = -1;
  ads_start_dialog(h, &status);
  std::printf("STATUS %d EDIT %s\n", status, typed.c_str());
  ads_real r = 0;
  int rc = acedGetReal(ZT_T("\nLength: "), &r);
  std::printf("REAL %d %g\n", rc == RTNORM, r);
  acedInitGet(0, ZT_T("Yes No"));
  zt_char kw[20] = {0};
  rc = acedGetKword(ZT_T("\nContinue? [Yes/No]: "), kw, 20);
  std::printf("KWORD %d %s\n", rc == RTNORM, zt_to_utf8(kw).c_str());
  std::fflush(stdout);
  // Asked once more: the person may cancel with Ctrl-C.
  if (ads_new_dialog(ZT_T("t_edit"), id, nullptr, &h) != RTNORM) return 2;
  status = -1;
  ads_start_dialog(h, &status);
  std::printf("STATUS %d\n", status);
  rc = acedGetReal(ZT_T("\nLength: "), &r);
  std::printf("REAL %s\n", rc == RTCAN ? "cancelled" : rc == RTNORM ? "given" : "other");
  std::fflush(stdout);
  return host_input_finish();
}
