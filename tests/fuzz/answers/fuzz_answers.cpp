// Fuzz target of the answers file: any bytes are read without a crash, and
// the answers of a file that reads are used by prompts, picks, snaps,
// selections and dialogs (with callbacks that open nested dialogs and end
// dialogs) until they run out.
#include <cstdint>
#include <string>
#include <vector>

#include "host/control.h"
#include "host/dcl.h"
#include "host/input.h"

namespace {

const char dialogs[] =
    "f_main : dialog { label = \"Main\";\n"
    "  : edit_box { key = \"edit\"; edit_limit = 8; }\n"
    "  : popup_list { key = \"pop\"; list = \"A\\nB\\nC\"; }\n"
    "  : list_box { key = \"list\"; multiple_select = true; list = \"1\\n2\\n3\\n4\"; }\n"
    "  : radio_column { key = \"rc\"; : radio_button { key = \"r1\"; } : radio_button { key = \"r2\"; } }\n"
    "  : toggle { key = \"tog\"; } : slider { key = \"sl\"; max_value = 10; }\n"
    "  : image_button { key = \"img\"; width = 5; height = 5; }\n"
    "  : button { key = \"sub\"; label = \"Sub\"; } : button { key = \"five\"; }\n"
    "  ok_cancel_help_errtile;\n"
    "}\n"
    "f_sub : dialog { : text { key = \"t1\"; } ok_only; }\n";

int dcl_id = -1;
int depth = 0;

void on_tile(ads_callback_packet* p) {
  zt_char key[11];
  if (ads_get_attr_string(p->tile, ZT_T("key"), key, 11) != RTNORM) return;
  std::basic_string<zt_char> k = key;
  if (k == ZT_T("sub") && depth < 4) {
    ads_hdlg h;
    if (ads_new_dialog(ZT_T("f_sub"), dcl_id, nullptr, &h) == RTNORM) {
      int s;
      depth++;
      ads_start_dialog(h, &s);
      depth--;
    }
  } else if (k == ZT_T("five")) {
    int x, y;
    ads_done_positioned_dialog(p->dialog, 5, &x, &y);
  } else if (k == ZT_T("help")) {
    ads_real r;
    acedGetReal(ZT_T("in a callback: "), &r);
  } else if (k == ZT_T("img")) {
    ads_term_dialog();
  }
}

int bind(ads_hdlg h) {
  for (const zt_char* k : {ZT_T("edit"), ZT_T("pop"), ZT_T("list"), ZT_T("rc"), ZT_T("tog"), ZT_T("sl"),
                           ZT_T("img"), ZT_T("sub"), ZT_T("five"), ZT_T("help")})
    ads_action_tile(h, k, on_tile);
  int s = 0;
  return ads_start_dialog(h, &s);
}

int lookup(const zt_char* handle, ads_name out) {
  out[0] = (intptr_t)zt_strlen(handle);
  out[1] = 1;
  return handle[0] == 'F' ? RTERROR : RTNORM;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host_reset();
  host_input_set_pick_hooks(lookup, nullptr);
  std::string err;
  if (host_dcl_load_text(dialogs, "fuzz.dcl", &dcl_id, &err) != RTNORM) __builtin_trap();
  if (host_answers_load_text(std::string((const char*)data, size), "fuzz.txt", &err) != 0) return 0;
  ads_point base = {1, 2, 0}, p;
  ads_real r;
  int n;
  zt_char buf[40];
  ads_name e;
  ads_matrix m;
  std::vector<std::string> handles;
  for (int round = 0; round < 200 && host_answers_left() > 0; round++) {
    switch (round % 14) {
      case 0: acedInitGet(round & 7, ZT_T("Yes No _Ja Nein")); acedGetInt(ZT_T("i"), &n); break;
      case 1: acedInitGet(128, nullptr); acedGetReal(ZT_T("r"), &r); acedGetInput(buf, 40); break;
      case 2: acedGetPoint(round & 1 ? base : nullptr, ZT_T("p"), p); break;
      case 3: acedGetDist(round & 2 ? base : nullptr, ZT_T("d"), &r); break;
      case 4: acedGetAngle(nullptr, ZT_T("a"), &r); break;
      case 5: acedGetString(round & 1, ZT_T("s"), buf, 40); break;
      case 6: acedInitGet(0, ZT_T("LTYPE,LT eXit")); acedGetKword(ZT_T("k"), buf, 40); break;
      case 7: acedEntSel(ZT_T("e"), e, p); break;
      case 8: {
        struct resbuf* refs = nullptr;
        acedNEntSelP(ZT_T("n"), e, p, 0, m, &refs);
        acutRelRb(refs);
        break;
      }
      case 9: acedOsnap(base, ZT_T("_NEA"), p); break;
      case 10: host_input_selection(ZT_T("sel"), &handles); break;
      case 11: acedUsrBrk(); break;
      case 12: acedGetCorner(base, ZT_T("c"), p); break;
      default: {
        ads_hdlg h;
        if (ads_new_positioned_dialog(ZT_T("f_main"), dcl_id, nullptr, 5, 5, &h) == RTNORM) bind(h);
      }
    }
  }
  host_input_finish();
  ads_term_dialog();
  host_input_set_pick_hooks(nullptr, nullptr);
  return 0;
}
