#include "cadkit/tstyle.h"

#include "base/str.h"
#include "cadkit/msgbox.h"
#include "cadkit/shell.h"
#include "cadkit/sysvar.h"
#include "host/cmd.h"
#include "host/db.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

bool has_text(const zt_char* s, const zt_char* t) { return zt_strstr(s, t) != nullptr; }

bool is_shx(const zt_char* f) { return has_text(f, ZT_T(".SHX")) || has_text(f, ZT_T(".shx")); }
bool is_ttf(const zt_char* f) { return has_text(f, ZT_T(".TTF")) || has_text(f, ZT_T(".ttf")); }

// Adds ".shx" to a font name without a known extension; RTERROR when the
// name does not fit.
int font_with_ext(zt_char* font, size_t cap) {
  if (is_shx(font) || is_ttf(font)) return RTNORM;
  return zt_strcat_s(font, cap, ZT_T(".shx")) == 0 ? RTNORM : RTERROR;
}

// The text value of the first group of the code in a list, or NULL.
const zt_char* group_str(const resbuf* rb, int code) {
  for (; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb->resval.rstring;
  return nullptr;
}

bool group_real(const resbuf* rb, int code, double* out) {
  for (; rb; rb = rb->rbnext)
    if (rb->restype == code) {
      *out = rb->resval.rreal;
      return true;
    }
  return false;
}

void rb_release(resbuf* rb) {
  if (rb) acutRelRb(rb);
}

// Looks for folder + name; RTNORM when the host finds it. path gets what
// was tried.
int try_font(const zt_char* folder, const zt_char* name, zt_char (&path)[FIND_FILE_CAP]) {
  int n = zt_snprintf(path, FIND_FILE_CAP, ZT_T("%s%s"), folder, name);
  if (n < 0 || n >= FIND_FILE_CAP) return RTERROR;
  zt_char found[FIND_FILE_CAP];
  return find_file(path, found, FIND_FILE_CAP) == RTNORM ? RTNORM : RTERROR;
}

}  // namespace

int style_font_file(const zt_char* style, zt_char* out, size_t cap, short msg_flag) {
  if (!style || !out || cap == 0) return RTERROR;
  out[0] = 0;
  resbuf* rec = acdbTblSearch(ZT_T("STYLE"), style, 0);
  if (!rec) {
    zt_char text[300];
    zt_snprintf(text, 300, ZT_T("%s %s %s"), msg_text(445), msg_text(1358), style);
    acutPrintf(ZT_T("\n%s"), text);
    acutPrintf(ZT_T("\n%s"), msg_text(1359));
    if (msg_flag == 1) ok_help_1(dcl_id, text, msg_text(1359), ZT_T("err_fontf2"));
    return RTERROR;
  }
  const zt_char* font = group_str(rec, 3);
  int rc = RTERROR;
  if (font && zt_strcpy_s(out, cap, font) == 0) rc = font_with_ext(out, cap);
  if (rc != RTNORM) out[0] = 0;
  rb_release(rec);
  return rc;
}

int font_file_check(zt_char* font, size_t cap, short msg_flag, short* kind, const zt_char* style) {
  if (!font || cap == 0) return RTERROR;
  // The folder and the kind by the extension.
  zt_char folder[FIND_FILE_CAP];
  short k;
  if (is_shx(font)) {
    k = FONT_SHX;
    zt_snprintf(folder, FIND_FILE_CAP, ZT_T("%sfonts\\"), cad_def.host_dir);
  } else if (is_ttf(font)) {
    k = FONT_TTF;
    zt_snprintf(folder, FIND_FILE_CAP, ZT_T("%s\\"), cad_def.fonts_dir);
  } else {
    return RTERROR;
  }
  if (kind) *kind = k;

  // The ZWCAD font prefix: only its first three characters count.
  zt_char prefix[4];
  zt_strcpy_s(prefix, 4, gen_def.zwcad_fntp);
  size_t plen = zt_strlen(prefix);
  bool prefix_set = plen > 0;
  bool began = prefix_set && zt_strncmp(font, prefix, plen) == 0;

  // The name as first tried: on an AutoCAD host without the prefix.
  zt_char name[FONT_FILE_CAP];
  if (zt_strcpy_s(name, FONT_FILE_CAP, font) != 0) return RTERROR;
  if (cad_def.platform == 1 && began) zt_strcpy_s(name, FONT_FILE_CAP, font + plen);

  zt_char path[FIND_FILE_CAP];
  bool found = try_font(folder, name, path) == RTNORM;
  if (!found && cad_def.platform == 2 && prefix_set) {
    zt_char other[FONT_FILE_CAP];
    if (began)
      zt_strcpy_s(other, FONT_FILE_CAP, name + plen);
    else
      zt_snprintf(other, FONT_FILE_CAP, ZT_T("%s%s"), prefix, name);
    zt_strcpy_s(name, FONT_FILE_CAP, other);
    found = try_font(folder, name, path) == RTNORM;
  }
  // The caller sends the font under the form last tried.
  if (zt_strcpy_s(font, cap, name) != 0) return RTERROR;
  if (found) return RTNORM;

  const zt_char* sname = style ? style : ZT_T("");
  acutPrintf(ZT_T("\n%s %s\n%s - %s %s"), msg_text(445), msg_text(1355), path, msg_text(1389), sname);
  if (msg_flag == 1) {
    zt_char title[300];
    zt_snprintf(title, 300, ZT_T("%s %s"), msg_text(445), msg_text(1355));
    ok_help_1(dcl_id, title, path, ZT_T("err_fontf1"));
  }
  return RTERROR;
}

int text_style_set(const tstyle_rec* want, tstyle_rec* prev, short* fixed_h) {
  if (!want || !prev) return RTERROR;
  // The current style as it stands.
  tstyle_rec cur = {};
  if (get_sysvar_str(ZT_T("TEXTSTYLE"), cur.name, TSTYLE_NAME_CAP) != RTNORM) return RTERROR;
  resbuf* rec = acdbTblSearch(ZT_T("STYLE"), cur.name, 0);
  if (!rec) return RTERROR;
  group_real(rec, 40, &cur.height);
  group_real(rec, 41, &cur.width);
  rb_release(rec);

  if (fixed_h) *fixed_h = want->height != 0.0 ? 1 : 0;

  if (!(zt_strcmp(want->name, cur.name) == 0 && want->height == cur.height && want->width == cur.width)) {
    zt_char font[FONT_FILE_CAP];
    if (style_font_file(want->name, font, FONT_FILE_CAP, 0) != RTNORM) return RTERROR;
    short kind = FONT_SHX;
    if (font_file_check(font, FONT_FILE_CAP, 0, &kind, want->name) != RTNORM) {
      zt_char alt[FONT_FILE_CAP];
      if (get_sysvar_str(ZT_T("FONTALT"), alt, FONT_FILE_CAP) != RTNORM) return RTERROR;
      rtrim(alt);
      zt_char text[400];
      if (alt[0]) {
        zt_snprintf(text, 400, ZT_T("%s %s"), msg_text(1356), alt);
      } else {
        zt_strcpy_s(alt, FONT_FILE_CAP, gen_def.altfont);
        zt_snprintf(text, 400, ZT_T("%s %s"), msg_text(1390), alt);
      }
      acutPrintf(ZT_T("\n%s %s"), msg_text(447), text);
      if (font_file_check(alt, FONT_FILE_CAP, 0, &kind, want->name) != RTNORM) return RTERROR;
      zt_strcpy_s(font, FONT_FILE_CAP, alt);
    }
    int rc;
    if (kind == FONT_SHX)
      rc = acedCommandS(RTSTR, ZT_T("_-STYLE"), RTSTR, want->name, RTSTR, font, RTREAL, want->height, RTREAL,
                        want->width, RTREAL, 0.0, RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTNONE);
    else
      rc = acedCommandS(RTSTR, ZT_T("_-STYLE"), RTSTR, want->name, RTSTR, font, RTREAL, want->height, RTREAL,
                        want->width, RTREAL, 0.0, RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTNONE);
    if (rc != RTNORM) return RTERROR;
  }
  *prev = cur;
  return RTNORM;
}

int tstyle_load(dbft* t) {
  if (!t) return RTERROR;
  bool defined = false;
  for (resbuf* rec = acdbTblNext(ZT_T("STYLE"), 1); rec; rec = acdbTblNext(ZT_T("STYLE"), 0)) {
    const zt_char* name = group_str(rec, 2);
    const zt_char* font = group_str(rec, 3);
    zt_char ffile[FONT_FILE_CAP];
    int rc = zt_strcpy_s(ffile, FONT_FILE_CAP, font ? font : ZT_T("")) == 0 ? font_with_ext(ffile, FONT_FILE_CAP)
                                                                             : RTERROR;
    if (rc == RTNORM && !defined) {
      rc = dbft_define(t, ZT_T("STYLE"), ZT_T("FONT"), ZT_T(""));
      if (rc == RTNORM) zt_strcpy_s(t->name, DBF_PATH_CAP, ZT_T("tstyle"));
      defined = rc == RTNORM;
    }
    if (rc == RTNORM) rc = dbft_append_blank(t);
    if (rc == RTNORM) rc = dbft_replace(ZT_T("STYLE"), name ? name : ZT_T(""), t);
    if (rc == RTNORM) rc = dbft_replace(ZT_T("FONT"), ffile, t);
    acutRelRb(rec);
    if (rc != RTNORM) return RTERROR;
  }
  return RTNORM;
}
