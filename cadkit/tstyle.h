// Text styles and their font files: making the text style of a command's
// settings current (creating or updating it with its font, height and width
// factor) and putting the previous one back, the font-file checks, and the
// table of the drawing's text styles.
//
// Font files: a name that contains none of ".SHX", ".shx", ".TTF", ".ttf"
// is given ".shx". SHX fonts are looked for in the folder "fonts" of the
// host's folder (cad_def.host_dir), TrueType fonts in the Windows Fonts
// folder (cad_def.fonts_dir). On ZWCAD hosts a font may carry the
// three-character prefix of the system setting ZWCAD_FNTP.
//
// Results are RTNORM or RTERROR.
#pragma once

#include <cstddef>

#include "base/dbft.h"
#include "host/ads.h"

#define TSTYLE_NAME_CAP 101  // a style name of up to 100 characters
#define FONT_FILE_CAP 261    // a font file name

// A text style as the settings give it.
struct tstyle_rec {
  zt_char name[TSTYLE_NAME_CAP];
  double height;  // 0: the style has no fixed height
  double width;   // width factor
};

// Font kinds of font_file_check.
#define FONT_SHX 1
#define FONT_TTF 2

// Makes the wanted style current and writes the style that was current
// into prev, for a later text_style_set(prev, ...) that restores it.
// *fixed_h is 1 when the wanted height is not 0. When the wanted style is
// current already with the same height and width factor nothing is sent.
// Otherwise its font is checked (falling back to FONTALT, or to ALTFONT of
// the project settings when FONTALT is empty) and "_-STYLE" creates or
// updates the style, which makes it current. RTERROR, with the current
// style unchanged, when the current style, the wanted style or every
// candidate font is missing, or when the host refuses the command.
int text_style_set(const tstyle_rec* want, tstyle_rec* prev, short* fixed_h);

// The font file (group 3) of the style's STYLE table entry, with ".shx"
// added as above, into out (capacity cap). A missing style prints message
// 445, 1358 and the name, then 1359, and with msg_flag 1 also shows them in
// an ok_help_1 box (help key "err_fontf2"); a style without font RTERROR.
int style_font_file(const zt_char* style, zt_char* out, size_t cap, short msg_flag);

// Checks that the font file font (capacity cap) exists; *kind becomes
// FONT_SHX or FONT_TTF. A name with neither extension is RTERROR at once. A
// font not found prints messages 445, 1355, the path last tried, 1389 and
// the style name, and with msg_flag 1 shows an ok_help_1 box (help key
// "err_fontf1"). font keeps the form under which it was last tried, so
// that the caller sends the name found.
int font_file_check(zt_char* font, size_t cap, short msg_flag, short* kind, const zt_char* style);

// Defines t with the fields STYLE and FONT, names it "tstyle" and appends
// one row per STYLE table entry (the name, its font file with ".shx" added
// as above). A drawing without styles leaves t undefined (RTNORM).
int tstyle_load(dbft* t);
