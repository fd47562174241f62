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
#define ZT_BANNER_CAP 101     // the version banner and the agent text
#define ZT_APP_NAME_CAP 33    // an application name of the extended data

// ---- Code-field widths --------------------------------------------------------
// The number of characters to which a code of each specification field is
// cut, and blank-padded where codes are compared; set once at start-up by
// spec_fields_init (records/set_row.h).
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

// ---- Small setting groups of the project settings ---------------------------------
// A joint type: a letter and a number (JOINT_F ... JOINT_W).
struct zt_joint {
  zt_char letter[2];
  short n;
};
// A settings row that names a layer or style with a number and a value.
struct zt_layer_set {
  zt_char name[51];
  int32_t n;
  double r;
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

  // -- Project settings: general part (load_prj_set, entry/prj_set.h) --
  // One field per setting, named after its code; a code's second and third
  // values carry the suffixes _c (VALUE_C), _r (VALUE_R) and _n (VALUE_N).
  short fl_std_cat;            // FL_STD_CAT: 1 the installation's catalogue, 2 the project's CAT folder
  zt_char std[11];             // STD: the project's default standard
  zt_char pdl[11];             // PDL, ISO, P2D, EDL: folder names of the scripts and symbols
  zt_char iso[11];
  zt_char p2d[11];
  zt_char edl[11];
  zt_char prj_lang[2];         // CURR_LANG: the project language letter
  zt_char des_col[6];          // the catalogue's description column: "DES_" and the letter
  short fl_tip;                // FL_TIP
  short fl_spool;              // FL_SPOOL
  zt_char fl_coda[2];          // FL_CODA: its first character
  short fl_insul;              // FL_INSUL: 1 to 3
  short fl_sch2;               // FL_SCH2
  zt_char fl_sch2_c[4];        // FL_SCH2's code: 3 characters, "PIP" when empty
  short int_code;              // INT_CODE: 1 joins INT_C1 ... INT_C6
  zt_char int_code_c[301];     // the joined internal item-code text
  short ext_code;              // EXT_CODE
  short ext_code_s;            // 1 when EXT_CODE's text begins with "S"
  short ext_wei;               // EXT_WEI (0 when EXT_CODE is 0)
  short alt_code;              // ALT_CODE
  short alt_code_s;            // 1 when ALT_CODE's text begins with "S"
  short fl_joint;              // FL_JOINT: 1 reads the joint rows
  short fl_jnt_cn;             // FL_JNT_CN: the joint-connection flag
  zt_joint joint_f, joint_s, joint_x, joint_t, joint_w;  // JOINT_F ... JOINT_W
  zt_char joint_e[2];          // JOINT_E: its letter
  int32_t lr_co;               // LR_CO, CLR_CO: colours
  int32_t clr_co;
  int32_t sup_3d_ly;           // SUP_3D_LY: above 0
  zt_layer_set sup_2d_dly;     // SUP_2D_DLY: "PIPE", colour above 0, value above 0 (10)
  zt_layer_set sup_2d_aly;     // SUP_2D_ALY: "ANNO_SUPP", colour above 0
  double sup_2d_ath;           // SUP_2D_ATH: text height (2.5)
  zt_char sup_2d_ath_c[51];    // its text style or font ("MONOTXT")
  double sup_2d_atw;           // SUP_2D_ATW (0.8)
  double sup_2d_ati;           // SUP_2D_ATI (4)
  short sup_2d_lx;             // SUP_2D_LX: 0 or 1
  double sup_2d_lx_r;          // (5)
  double sup_2d_ly;            // SUP_2D_LY (5)
  short sup_2d_dx;             // SUP_2D_DX: 0 or 1
  double sup_2d_dx_r;          // (5)
  double sup_2d_dy;            // SUP_2D_DY (5)
  int32_t ee_co;               // EE_CO, XREF_CO, CMP_CO: colours
  int32_t xref_co;
  int32_t cmp_co;
  double gas_fl;               // GAS_FL
  short gas_fl_n;
  short gas_end;               // GAS_END
  zt_char gap_bw[5];           // GAP_BW: an end code (width 4)
  double gap_bw_r;
  short gap_bw_n;
  double tol_pipe;             // TOL_PIPE
  double min_pipe;             // MIN_PIPE
  short fl_elink;              // FL_ELINK
  short fl_edata;              // FL_EDATA
  short fl_date;               // FL_DATE
  double stu_rnd;              // STU_RND
  zt_char def_gas[4];          // DEF_GAS, DEF_WEL, DEF_STU, DEF_CLU, DEF_INS, DEF_LIN: default codes
  short def_gas_n;
  zt_char def_wel[4];
  short def_wel_n;
  short repo_enabl;            // REPO_ENABL
  zt_char def_stu[4];
  short def_stu_n;
  zt_char def_clu[4];
  zt_char def_ins[4];          // "INS" when empty
  zt_char def_lin[4];          // "LIN" when empty
  short fl_out_spe;            // FL_OUT_SPE
  short ext_lr_ee;             // EXT_LR_EE: the project keeps registers
  short mesh_solid;            // MESH_SOLID
  zt_layer_set ext_ly[7];      // P1_EXT_LY, P2_EXT_LY, E_, S_, T_, H_, R_EXT_LY (names of 32)
  short fil_imag;              // FIL_IMAG
  short sel_cros;              // SEL_CROS
  short cur_cros;              // CUR_CROS
  double snap_cross;           // SNAP_CROSS
  short pip_axis;              // PIP_AXIS
  double to_dim;               // TO_DIM
  double to_ang;               // TO_ANG
  short d2_dim1;               // D2_DIM1
  zt_char d2_dim1_c[3];
  short d2_dim2;               // D2_DIM2
  double to_view;              // TO_VIEW: magnitude above 0.001 (0.02)
  short pl_lay_mod;            // PL_LAY_MOD
  double ext_diam;             // EXT_DIAM
  short ext_diam_n;
  zt_char view_2d_bl[33];      // VIEW_2D_BL
  double view_2d_bl_r;
  zt_char view_2d_ly[33];      // VIEW_2D_LY
  int32_t view_2d_ly_n;
  zt_char view_2d_fl[33];      // VIEW_2D_FL
  zt_char void_3d[33];         // VOID_3D
  short void_3d_n;
  double north_ang;            // NORTH_ANG
  short zt_appid;              // ZT_APPID: the check for other programs' application names
  int32_t zt_appid_r;          // its limit (VALUE_R as a whole number)
  short std_1, std_2, std_3;   // STD_1 ... STE_3
  short ste_1, ste_2, ste_3;
  short dim_mm_inc;            // DIM_MM_INC: 0 to 4
  short dim_inc_pr;            // DIM_INC_PR: 0 reads 16
  short mto_len_pr;            // MTO_LEN_PR
  short mto_wei_pr;            // MTO_WEI_PR
  short fl_wrt_set;            // FL_WRT_SET
  short fl_cmp_man;            // FL_CMP_MAN
  zt_char auto_elb[7];         // AUTO_ELB, AUTO_FLG, AUTO_PIP: component codes padded to 6
  zt_char auto_flg[7];
  zt_char auto_pip[7];
  short fl_isogen;             // FL_ISOGEN
  short fl_brancht;            // FL_BRANCHT
  short fl_pdms;               // FL_PDMS: 0 or 1
  zt_char ly_sup_str[12];      // "SUPPORT_STR"
  zt_char ly_temp[8];          // the temporary layer "LY_TEMP"

  // -- Catalogue tables (added by the catalogue loader) --
};

// ---- Isometric settings -----------------------------------------------------------
// The material-list settings and the four frame texts are held twice: set 1
// for isometric sheets and set 2 for spool sheets. Commands take the set of
// the current drawing's kind.
struct iso_set_rec {
  short set_no;  // 1 isometric sheets, 2 spool sheets
  // -- Material list and frame texts (added by the project-settings loader) --
  // <prefix>MTO_HD ... <prefix>FRM_T4, prefix ISO_ for set 1 and SPL_ for set 2.
  zt_char mto_hd[33];
  short mto_hd_n;
  zt_char mto_ly[33];
  int32_t mto_ly_n;
  double mto_ly_r;
  double mto_px;
  short mto_px_n;
  double mto_py;
  double mto_th;
  short mto_th_n;
  double mto_tw;
  double mto_ti;
  zt_char mto_ts[33];
  short mto_ss, mto_tt, mto_fi, mto_tg;
  double mto_gx;
  zt_char mto_gx_c[33];  // the tag block name: "MTO_TAG" when empty
  double mto_gy;
  short mto_tb;
  double mto_tb_r;
  short mto_ax;
  double mto_ax_r;
  double mto_ay;
  short mto_wt, mto_ta, mto_tr, mto_ps, mto_tl, mto_ig;
  zt_char frm_t[4][33];  // FRM_T1 ... FRM_T4
};

// The frame settings of one sheet kind (ISO_FRI_... or ISO_FRS_...).
struct iso_frame_rec {
  short fb;           // _FB
  short fn;           // _FN
  zt_char fn_c[31];
  short hn;           // _HN
  zt_char hn_c[31];
  short nt;           // _NT
  zt_char nt_c[31];
  double nt_r;        // with _NY's value a pair
  double ny;          // _NY
  double x1, y1, x2, y2;  // _X1, _Y1, _X2, _Y2
};

struct iso_def_rec {
  // -- Isometric annotation (settings rows ISO_ANN_CR) --
  short ann_coord_row;  // the chosen radio button rb_<n> of the row coord_row

  // -- The two sheet settings sets --
  iso_set_rec set[2];

  // -- Project settings (added by the project-settings loader) --
  double frm_mi;                 // ISO_FRM_MI
  double frm_ma;                 // ISO_FRM_MA
  short frm_ma_n;
  double frm_m3;                 // ISO_FRM_M3
  double frm_m3_n;               // its VALUE_N, as a real
  int32_t frm_co;                // ISO_FRM_CO
  double frm_co_r;
  int32_t frm_nm;                // ISO_FRM_NM
  double frm_nm_r;
  double frm_sc;                 // ISO_FRM_SC
  short frm_sc_n;                // 0: sheet drawing names are checked against N_FILE_MAX
  double frm_of;                 // ISO_FRM_OF
  short frm_of_n;
  iso_frame_rec fri;             // ISO_FRI_...: isometric sheets
  iso_frame_rec frs;             // ISO_FRS_...: spool sheets
  short frm_cs;                  // ISO_FRM_CS
  short frm_ct;                  // ISO_FRM_CT
  double gap;                    // ISO_GAP
  double helb;                   // ISO_HELB
  zt_char mto_no[33];            // ISO_MTO_NO
  zt_char mto_nt[26];            // ISO_MTO_NT: a line type, "DASHED" when empty
  zt_char mtonoe[33];            // ISO_MTONOE
  int32_t mtonoe_n;
  zt_char mtonte[26];            // ISO_MTONTE: "DASHED" when empty
  zt_char dim_ly[33];            // ISO_DIM_LY: the dimension layer
  int32_t dim_ly_n;
  double dim_ly_r;
  zt_char dim_ly_ins[37];        // its insulation variant: the name and "_INS"
  zt_char dim_c[3][33];          // ISO_DIM_C1 ... C3
  double dim_th, dim_tw, dim_ti; // ISO_DIM_TH, TW, TI
  zt_char dim_ts[35];            // ISO_DIM_TS
  zt_char dim_ar[35];            // ISO_DIM_AR
  double dim_ds;                 // ISO_DIM_DS
  double dim_df;                 // ISO_DIM_DF (1.5)
  short dim_df_n;
  double dim_sp;                 // ISO_DIM_SP
  short dim_sp_n;
  zt_char dim_in[33];            // ISO_DIM_IN
  double dim_in_r;
  short dim_in_n;
  short dim_fw;                  // ISO_DIM_FW
  double dim_a1, dim_a2, dim_a3; // ISO_DIM_A1 ... A3 (A3 at least 0.1)
  zt_char ann_ly[33];            // ISO_ANN_LY
  int32_t ann_ly_n;
  double ann_ly_r;
  double ann_th, ann_tw, ann_ti; // ISO_ANN_TH, TW, TI
  zt_char ann_ts[35];            // ISO_ANN_TS
  zt_char ann_ll[33];            // ISO_ANN_LL
  int32_t ann_ll_n;
  short ext433;                  // ISO_EXT433
  short purge;                   // ISO_PURGE: 0 or 1
  short fl_req_idx;              // FL_REQ_IDX
  short fl_req_std;              // FL_REQ_STD
  short mto_max_rec;             // records of a material-list form at most: 36
};

// ---- Host facts -------------------------------------------------------------------
struct cad_def_rec {
  // -- Start-up and host set-up --
  zt_char host_dir[ZT_HOST_DIR_CAP];  // the host's folder, ending with "\"
  zt_char module_name[51];            // the plug-in's own file name
  short host_year;                    // 2004 ... 2025, 0 when not known
  short platform;                     // 1 AutoCAD, 2 ZWCAD, 3 CADMultiplus, 4 BricsCAD
  zt_char fonts_dir[ZT_PATH_CAP];     // the Fonts folder of the Windows folder
  zt_char banner[ZT_BANNER_CAP];      // the version banner with the host suffix
  zt_char agent[ZT_BANNER_CAP];       // the banner (and "x64") without blanks: the online check's agent

  // -- Project settings: drawing units (added by the project-settings loader) --
  short insunits;                     // INSUNITS
  short insunits_src;                 // INSUNIDS: INSUNITSDEFSOURCE
  short insunits_tgt;                 // INSUNIDT: INSUNITSDEFTARGET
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
// A kind of the isometric annotation: the same record.
typedef ann_kind iso_ann_kind;
#define ISO_ANN_KINDS 18

// ---- The records ----------------------------------------------------------------
extern gen_def_rec gen_def;
extern iso_def_rec iso_def;
extern cad_def_rec cad_def;
extern line_frm_rec line_frm;
extern tag_att_rec tag_att_set;
extern iso_ann_kind iso_ann_tab[ISO_ANN_KINDS + 1];  // kinds 1 to 18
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

// ---- Start-up: application names and the project name ---------------------------
extern zt_char app_zt[ZT_APP_NAME_CAP];   // "3R-EZ": the system's own extended data
extern zt_char app_luv[ZT_APP_NAME_CAP];  // "VORNEX-LUV": objects of the LUV module (read only)
extern zt_char prj_name[51];              // the project setting PRJ_NAME

// ---- Dialog file --------------------------------------------------------------------
// The handle of the loaded dialog file ZT<lang>.DCL; first argument of every
// dialog call. -1 until start-up loads it.
extern int dcl_id;

// ---- Developer switches -----------------------------------------------------------
extern short test_mode;   // set_par_zt TEST ON / OFF; cleared by zt_ini
extern short reg_debug;   // set_par_zt reg: print registry failures
extern short time_debug;  // console word time_debug; cleared by zt_ini
extern zt_char glo_par[ZT_GLO_PAR_CAP];  // set_par_zt PAR: the shared parameter text
