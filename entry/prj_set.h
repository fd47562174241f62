// The project settings: the table <prj>SET.DBF in the project's DBF folder,
// read once per project (by the drawing set-up of the first drawing after a
// full start-up) into the global records gen_def, iso_def and cad_def, the
// 3D annotation settings and code table (records/ann3d.h), the line-number
// format, the tag-attribute settings and the isometric annotation kinds
// (records/set_row.h). The AutoCAD-like builds then publish nine of the
// values as LISP variables.
#pragma once

#include "host/ads.h"

// Loads the table at path: it must have the fields CODE, VALUE_C, VALUE_R
// and VALUE_N, a VERSION whose first six characters are those of the system
// settings' VERSION, and exactly 369 live rows; then every setting is read
// in a fixed order (a code is the first row from the top whose CODE begins
// with it) and values out of their range are replaced by their defaults.
// Derives the catalogue, script and symbol folders (path_std, path_pdl,
// path_iso, path_p2d, path_edl) from the installation folder or, with
// FL_STD_CAT 2, the project folder (path_prj). RTNORM when every check
// passed and every code was read, else RTERROR after the messages of the
// failure; the table is released on every path.
int load_prj_set(const zt_char* path);

// The nine LISP variables of the settings (AutoCAD-like builds): DIS_C,
// TEXT_HD, TEXT_HD_ISO, TEXT_TI_ISO, R_CROSS (reals), ISO_LYD, ISO_ARR,
// TEXT_SD (texts) and ISO_LYD_CO (a short integer). A variable the host
// refuses ends with RTERROR and the later ones are not set.
int prj_set_publish();
