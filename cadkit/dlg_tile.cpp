// Numeric edit tiles and slides in image tiles.
#include <climits>

#include "base/mem.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/msgbox.h"

namespace {

bool has_digit(const zt_char* s) {
  for (; *s; s++)
    if (*s >= ZT_T('0') && *s <= ZT_T('9')) return true;
  return false;
}

// The number test of the base utilities on a copy, so that the text itself
// keeps what the user typed. A text with a blank inside is not a number
// (the test alone would take its first word), and neither is a sign or a
// point without a digit.
bool is_number(const zt_char* text, bool real) {
  zt_char* copy = str_dup(text);
  if (!copy) return false;
  bool ok = (real ? str_is_real(copy) : str_is_int(copy)) && zt_strlen(copy) == zt_strlen(text) && has_digit(copy);
  mem_free(copy);
  return ok;
}

void trim_both(zt_char* text) {
  rtrim(text);
  ltrim(text);
}

int refuse(int dcl, ads_hdlg dlg, const zt_char* key, const zt_char* text, const zt_char* title,
           const zt_char* message) {
  zt_char line[600];
  zt_snprintf(line, 600, ZT_T("%s %s"), text, message ? message : ZT_T(""));
  ok_1(dcl, title, line);
  ads_mode_tile(dlg, key, MODE_SETFOCUS);
  ads_mode_tile(dlg, key, MODE_SETSEL);
  return RTERROR;
}

}  // namespace

int tile_number_ok(const zt_char* text, int real) {
  if (!text || !is_number(text, real != 0)) return 0;
  if (real) return 1;
  long v = zt_strtol(text, nullptr, 10);
  // A number the field cannot hold is bad input, not a smaller value.
  return v >= INT32_MIN && v <= INT32_MAX && v != LONG_MAX && v != LONG_MIN;
}

int tile_int(int dcl, ads_hdlg dlg, const zt_char* key, zt_char* text, int32_t* out, const zt_char* title,
             const zt_char* message) {
  if (!text || !out) return RTERROR;
  trim_both(text);
  if (tile_number_ok(text, 0)) {
    *out = (int32_t)zt_strtol(text, nullptr, 10);
    ads_set_tile(dlg, key, text);
    return RTNORM;
  }
  return refuse(dcl, dlg, key, text, title, message);
}

int tile_real(int dcl, ads_hdlg dlg, const zt_char* key, zt_char* text, double* out, const zt_char* title,
              const zt_char* message) {
  if (!text || !out) return RTERROR;
  trim_both(text);
  if (tile_number_ok(text, 1)) {
    *out = zt_strtod(text, nullptr);
    ads_set_tile(dlg, key, text);
    return RTNORM;
  }
  return refuse(dcl, dlg, key, text, title, message);
}

int tile_slide(ads_hdlg dlg, const zt_char* dlg_name, const zt_char* key, const zt_char* folder,
               const zt_char* library, const zt_char* slide, const zt_char* size_msg, const zt_char* slide_msg,
               short color, short fill_flag, short lib_flag, short color2, short color_choice) {
  if (!key || !folder || !slide) return RTERROR;
  zt_char name[600];
  int n = lib_flag ? zt_snprintf(name, 600, ZT_T("%s\\%s(%s)"), folder, library ? library : ZT_T(""), slide)
                   : zt_snprintf(name, 600, ZT_T("%s\\%s"), folder, slide);
  if (n < 0 || n >= 600) return RTERROR;
  short cx = 0, cy = 0;
  if (ads_dimensions_tile(dlg, key, &cx, &cy) != RTNORM) {
    acutPrintf(ZT_T("** Dialog: %s - %s %s"), dlg_name ? dlg_name : ZT_T(""), size_msg ? size_msg : ZT_T(""), key);
    return RTERROR;
  }
  ads_start_image(dlg, key);
  if (fill_flag && ads_fill_image(0, 0, cx, cy, color_choice ? color2 : color) != RTNORM) {
    ads_end_image();
    return RTERROR;
  }
  if (ads_slide_image(0, 0, cx, cy, name) != RTNORM) {
    acutPrintf(ZT_T("%s %s.SLD"), slide_msg ? slide_msg : ZT_T(""), name);
    ads_end_image();
    return RTERROR;
  }
  ads_end_image();
  return RTNORM;
}
