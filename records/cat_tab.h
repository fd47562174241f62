// The catalogue tables: the component codes, scripts, orders, classes,
// materials, ends, ratings, schedules, user texts and diameters of the
// catalogue, the colour list of the dialogs, and the project's insulation
// classes, pipe classes, links, fluids and end types, with the P&ID
// module's lists when the project has them. load_tables (entry/cat_load.h)
// reads them once per full start-up (during the set-up of its drawing) into
// the process-wide text tables below; they stay until the next full start-up replaces them.
// Commands look catalogue data up in these tables, never in the files.
//
// The rows of one pipe class are held per drawing (catalogue/pcla.h).
#pragma once

#include "base/dbf_sort.h"
#include "base/dbft.h"
#include "base/list.h"
#include "host/ads.h"

// ---- Catalogue (path_std and the standard's folder) ----------------------------
extern dbft* tcod;      // COD.DBF rows whose GRA begins with "1", sorted on COD
extern dbft* tpdl;      // PDL.DBF: script data of the codes
extern dbft* tord;      // ORD.DBF: order codes
extern dbft* tcls;      // CLS.DBF: component classes
extern dbft* tmat;      // MAT.DBF: materials
extern dbft* tend;      // END.DBF: end types
extern dbft* trat;      // RAT.DBF: ratings
extern dbft* tsch;      // SCH.DBF: schedules
extern dbft* tusr_msg;  // USR_MSG.DBF: user texts
extern dbft* tcmp_luv;  // the LUV module's components: empty until the clash check fills it
extern dbft* tpip;      // <std>\PIP.DBF: every diameter of the project's standard
extern dbft* tdiam;     // the same rows whose LINE_D begins with "1": diameters of lines
extern dbft* tcol;      // STD\ZT_COL.DBF of the installation: colours of the dialogs

// ---- Project (path_dbf and the P&ID module's DBF_D folder) -----------------------
extern dbft* ticla;      // <prj>IN.DBF: insulation classes
extern dbft* tpcla_uni;  // the first row of each PCLA of <prj>SP.DBF (and "*" with FL_OUT_SPE 1)
extern dbft* ticla_uni;  // the first row of each ICLA of <prj>IN.DBF and a row of six blanks
extern dbft* tlnk;       // <prj>LNK.DBF (FL_ELINK 1): document links
extern dbft* tflu;       // <prj>FLU.DBF: fluids
extern dbft* tend_prj;   // <prj>E1.DBF: the project's end types
extern dbft* tkrm_lin;   // DBF_D\<prj>LIN.DBF rows whose FL1 begins with a blank (optional)
extern dbft* tiso_spl;   // <prj>ISO.DBF, when tkrm_lin was loaded (optional)
extern dbft* tkrm_equ;   // DBF_D\<prj>EQU.DBF (optional)

// ---- Facts that load_tables sets ----------------------------------------------------
extern short fl_krm_lin;  // 1 when the P&ID line list was loaded
extern short fl_krm_equ;  // 1 when the P&ID equipment list was loaded
extern short n_iso_map;   // rows of tiso_spl whose FL_ISO_SPL is 1 (isometric sheets)
extern short n_spl_map;   // rows of tiso_spl whose FL_ISO_SPL is 2 (spool sheets)
// 1 once the project's specification was found to hold a pipe class; kept
// for the whole process (until the next full start-up loads the tables
// again), so that every drawing set up later reads its anchor's current
// line too.
extern short fl_prj_pcla;

// ---- Tables that commands load on demand ------------------------------------------
// The tables that commands read per standard (the stud-bolt table and the
// like) remember the standard they were read for here; an empty key makes
// the next use read the table again. A full start-up empties every key.
#define STD_TAB_KEYS 5
#define STD_TAB_KEY_CAP 11
extern zt_char std_tab_key[STD_TAB_KEYS][STD_TAB_KEY_CAP];

// The code-description table (catalogue/codes.h reads it): NULL until the
// first command that needs it, then kept while the plug-in is loaded.
extern dbft* tcoda;

// The external and alternative item-code tables (EXT_CODE, ALT_CODE): read
// by the first command that needs them and kept while the plug-in is loaded.
struct item_code_tab {
  short loaded;       // 1 when the table, its key fields and its index are in memory
  dbft* t;            // the table
  list_cell* keys;    // key fields: (field name, width) pairs
  dbft_key* index;    // the key index of the table
};
extern item_code_tab ext_code_tab;
extern item_code_tab alt_code_tab;

// Releases every table of this header and of the item-code records
// (unloading of the plug-in, tests).
void cat_tabs_free();
