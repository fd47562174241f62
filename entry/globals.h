// The process-wide records of the system: general settings (gen_def),
// isometric settings (iso_def), host facts (cad_def), the folders of the
// installation and of the project, the dialog file, the structured settings
// read from settings rows (line-number format, tag attributes, annotation
// kinds) and the developer switches.
//
// Everything here is touched only on the host's command thread; nothing is
// locked. The records are plain: each subsystem that fills a group of
// fields appends them in its own marked section. Texts are fixed-capacity
// buffers (the capacity counts the terminator); a value that does not fit
// is refused by the code that stores it, never written past the end.
#pragma once

#include <cstdint>

#include "host/ads.h"

// ---- Capacities -------------------------------------------------------------
#define ZT_PATH_CAP 261       // a folder or file path of up to 260 characters
#define ZT_PATH_ZT_CAP 171    // the installation folders: at most 170 characters
#define ZT_HOST_DIR_CAP 350   // the host folder: 348 characters and the "\"
#define ZT_PRJ_CODE_CAP 101   // the project code (a folder name)
#define ZT_URL_CAP 101        // the web addresses of the system settings
#define ZT_GLO_PAR_CAP 255    // the shared parameter text: 254 characters

// ---- Code-field widths --------------------------------------------------------
// The number of characters to which a code of each specification field is
// cut, and blank-padded where codes are compared; set once at start-up by
// spec_fields_init (entry/set_row.h).
struct spec_widths {
  short pcla;     // PCLA, pipe class: 9
  short cod;      // COD, component code: 6
  short cod_key;  // leading characters of COD: 3
  short ope;      // 6
  short d1a;      // 6
  short dd;       // 3
  short d1b;      // 6
  short d2a;      // 6
  short d2b;      // 6
  short rat;      // 5
  short rat2;     // 5
  short sch;      // 6
  short sch2;     // 6
  short e1;       // end code: 4
  short e2;       // 4
  short mat;      // 6
  short coda;     // 16
  short thck;     // 8
  short gas;      // gasket code: 6
  short stu;      // stud code: 6
  short std;      // standard: 10
  short spool;    // 3
  short line;     // line name: 35
  short icla;     // insulation class: 6
};

// ---- General settings -----------------------------------------------------------
struct gen_def_rec {
  // -- System settings (ZT_SET.DBF, read on every full start-up) --
  zt_char version[7];          // first 6 characters of VERSION's VALUE_C
  short fl_web_check;          // VERSION's VALUE_N: 0, or 1 for any other value
  short fl_prj_name;           // PRJ_NAME's VALUE_N: 0 or 1 (below 0 or above 1 read 0)
  zt_char lang[2];             // interface language letter (CURR_LANG), upper case
  zt_char zwcad_fntp[51];      // font-name prefix of the ZWCAD font search
  zt_char url_html[ZT_URL_CAP];   // page the online check opens for a newer version
  int32_t url_html_n;             // how the online check opens it
  zt_char url_down[ZT_URL_CAP];   // base address of the online version file
  int32_t url_down_n;             // test switch of the online check
  zt_char url_tutor[ZT_URL_CAP];  // base address of the tutorial pages
  zt_char url_video[ZT_URL_CAP];  // base address of the video pages

  // -- Code-field widths (spec_fields_init) --
  spec_widths w;

  // -- Start-up and host set-up --
  short fl_luv;                // 1 when the LUV module's folder was read
  zt_char reg_key[ZT_PATH_CAP];  // the plug-in's registry key text
  short n_file_max;            // longest drawing name: 25 until the project sets it

  // -- Project settings (added by the project-settings loader) --
  zt_char altfont[51];         // ALTFONT: the text styles' last fall-back font ("txt.shx" when empty)

  // -- Catalogue tables (added by the catalogue loader) --
};

// ---- Isometric settings -----------------------------------------------------------
// The material-list settings and the four frame texts are held twice: set 1
// for isometric sheets and set 2 for spool sheets. Commands take the set of
// the current drawing's kind.
struct iso_set_rec {
  short set_no;  // 1 isometric sheets, 2 spool sheets
  // -- Material list and frame texts (added by the project-settings loader) --
};

struct iso_def_rec {
  // -- Isometric annotation (settings rows ISO_ANN_CR) --
  short ann_coord_row;  // the chosen radio button rb_<n> of the row coord_row

  // -- The two sheet settings sets --
  iso_set_rec set[2];

  // -- Project settings (added by the project-settings loader) --
};

// ---- Host facts -------------------------------------------------------------------
struct cad_def_rec {
  // -- Start-up and host set-up --
  zt_char host_dir[ZT_HOST_DIR_CAP];  // the host's folder, ending with "\"
  zt_char module_name[51];            // the plug-in's own file name
  short host_year;                    // 2004 ... 2025, 0 when not known
  short platform;                     // 1 AutoCAD, 2 ZWCAD, 3 CADMultiplus, 4 BricsCAD
  zt_char fonts_dir[ZT_PATH_CAP];     // the Fonts folder of the Windows folder

  // -- Project settings: drawing units (added by the project-settings loader) --
};

// ---- Line-number format (settings rows FORMAT, LINE_N ... ISO_NAME) -----------
#define LINE_FRM_MAX_PARTS 9
#define LINE_FRM_ITEMS 8  // LINE_N, FLUID, DIAM, PCLA, ICLA, UNIT, AREA, ISO_NAME
#define LINE_FRM_NAME_CAP 12
#define LINE_FRM_PARTS_CAP 21
enum {
  LFI_LINE_N = 0,
  LFI_FLUID,
  LFI_DIAM,
  LFI_PCLA,
  LFI_ICLA,
  LFI_UNIT,
  LFI_AREA,
  LFI_ISO_NAME
};
struct line_frm_item {
  zt_char name[LINE_FRM_NAME_CAP];    // the item's name (its settings code)
  zt_char parts[LINE_FRM_PARTS_CAP];  // digits naming the parts of the item
};
struct line_frm_rec {
  short n_sep;                            // number of separators: parts - 1
  zt_char sep[LINE_FRM_MAX_PARTS];        // sep[j - 1] is separator j
  line_frm_item item[LINE_FRM_ITEMS];     // in the order of the enum above
  int32_t iso_name_n;                     // the ISO_NAME row's VALUE_N
};

// ---- Tag-attribute settings (TAG_ATT_1 ... TAG_KRM_M) -----------------------------
#define TAG_ATT_NAME_CAP 101
struct tag_att_rec {
  zt_char one[TAG_ATT_NAME_CAP];     // the attribute of a one-part tag
  zt_char two[2][TAG_ATT_NAME_CAP];  // the attributes of a two-part tag
  zt_char three[3][TAG_ATT_NAME_CAP];  // the attributes of a three-part tag
  zt_char sep;                       // TAG_ATT_S: the joining character
  short krm_mode;                    // TAG_KRM_M: the P&ID mode switch, 0 or 1
};

// ---- Annotation kinds -------------------------------------------------------------
// One kind of annotation with its defaults, for the isometric annotation
// (iso_ann_tab) and the 3D annotation (the table of the 3D annotation
// settings); both tables are 1-based.
struct ann_kind {
  zt_char code[11];
  zt_char label[101];
  zt_char text[101];  // the annotation text or format (set-up tile txt_blc)
  short pos;          // position choice: radio button rb_<n>
  short leader;       // tile tog_line
  short ucs;          // tile tog_ucs
  short elev;         // tile tog_elev
  double dx, dy;      // the offsets
  double r3;          // third real: 0
  short num[3];       // isometric: identification, coordinates and elevation switches
  short form;         // set-up form: 1 ordinary, 2 text only, 3 component and parameter
  short apos;         // automatic-position switch: tile tog_apos
  short lock_pos1;    // 1 disables rb_1
  short lock_pos2;    // 1 disables rb_2
  short lock_ucs;     // 1 disables tog_ucs
  short lock_apos;    // 1 disables tog_apos
  short lock_off;     // 1 disables the offsets dx and dy
};
#define ISO_ANN_KINDS 18

// ---- The records ----------------------------------------------------------------
extern gen_def_rec gen_def;
extern iso_def_rec iso_def;
extern cad_def_rec cad_def;
extern line_frm_rec line_frm;
extern tag_att_rec tag_att_set;
extern ann_kind iso_ann_tab[ISO_ANN_KINDS + 1];  // kinds 1 to 18
extern short iso_ann_n;                           // number of kinds: 18

// ---- Folders ----------------------------------------------------------------------
extern zt_char path_zt[ZT_PATH_ZT_CAP];   // installation folder, upper case, no "\" at the end
extern zt_char path_luv[ZT_PATH_ZT_CAP];  // the LUV module's folder, empty when not installed
extern zt_char path_std[ZT_PATH_CAP];     // catalogue folder of the standards
extern zt_char path_pdl[ZT_PATH_CAP];     // PDL scripts
extern zt_char path_iso[ZT_PATH_CAP];     // isometric symbols
extern zt_char path_p2d[ZT_PATH_CAP];     // 2D symbols
extern zt_char path_p2d_sys[ZT_PATH_CAP]; // the SYS sub-folder of path_p2d
extern zt_char path_edl[ZT_PATH_CAP];     // EDL equipment scripts
extern zt_char prj_code[ZT_PRJ_CODE_CAP]; // project code: the project folder's name
extern zt_char path_prj[ZT_PATH_CAP];     // project folder (the 3D model drawings)
extern zt_char path_dbf[ZT_PATH_CAP];     // "%s\DBF" of the project folder
extern zt_char path_isoe[ZT_PATH_CAP];    // "%s\ISOE"
extern zt_char path_spools[ZT_PATH_CAP];  // "%s\SPOOLS"
extern zt_char path_ple[ZT_PATH_CAP];     // "%s\PLE"
extern zt_char path_link[ZT_PATH_CAP];    // "%s\LINK"
extern zt_char path_tip[ZT_PATH_CAP];     // "%s\TIP"
extern zt_char path_supp[ZT_PATH_CAP];    // "%s\SUPP"

// ---- Dialog file --------------------------------------------------------------------
// The handle of the loaded dialog file ZT<lang>.DCL; first argument of every
// dialog call. -1 until start-up loads it.
extern int dcl_id;

// ---- Developer switches -----------------------------------------------------------
extern short test_mode;   // set_par_zt TEST ON / OFF; cleared by zt_ini
extern short reg_debug;   // set_par_zt reg: print registry failures
extern short time_debug;  // console word time_debug; cleared by zt_ini
extern zt_char glo_par[ZT_GLO_PAR_CAP];  // set_par_zt PAR: the shared parameter text
