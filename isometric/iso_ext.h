// The extraction of isometric and spool sheets (zt_uti_cmd ISO_EXT): the
// command body iso_gen (isometric/isometric.h), its dialog "iso_ext", the
// extraction of one line, the name dialog "iso_out" and the writing of a
// sheet drawing; the sheet layers, the fit into the frame and the frame.
//
// A sheet is drawn in the model drawing on switched-off layers that begin
// with "ISO" (and "FRM_ISO", "SPOOL_ISO", the layers the settings name),
// collected in its selection set, written out with "_WBLOCK" into the
// project's ISOE folder (kind 1, isometric sheets) or SPOOLS folder (kind
// 2, spool sheets) and erased. Messages go to the command line always, to
// boxes with the messages flag and to the log with the log flag.
// Results are RTNORM or RTERROR.
#pragma once

#include <cstdio>

#include "cadkit/choice.h"
#include "host/ads.h"
#include "host/dcl.h"
#include "host/zt_char.h"

struct dbf;
struct dbft;

// ---- The dialog "iso_ext" --------------------------------------------------------
#define ISO_SEL_KEY_CAP 11
// The line selection of the dialog: the chooser's record (its table is
// tlines, fields LINE and LY) and the selection key beside it.
struct iso_line_sel {
  win_sel_rec sel;
  zt_char key[ISO_SEL_KEY_CAP];  // "rb1", "rb3" or "rb4"
};
// The extraction switches, 0 or 1 (mode 1, 3 or 4).
struct iso_ext_flags {
  short mode, iso, spool, msg, mto, dim, ann, log;
};
// The dialog; RTNORM on OK with the switches set. RTERROR on Cancel, when
// the dialog cannot be opened, or at once when iso and spool are both 0.
int dlg_iso_ext(iso_ext_flags* f, iso_line_sel* sel);
// Its tiles' callback is iso_ext_action (isometric/iso_ext_action.h): the
// client data of "rb1" .. "rb4" and "sel" is the iso_line_sel, of
// "rr_iso1" .. "rr_iso3" the radio key (ISO_SEL_KEY_CAP), of each toggle
// its "0"/"1" text, of "help" the dialog's dlg_def.

// The line table of the line chooser: LINE (the first columns of the line
// code, the line-name width, as stored) and LY (the route layer) of every
// row of the drawing's line list, in its order; NULL when a row lacks
// either or memory runs out. The PCF export uses it too.
dbft* iso_lines_table();

// ---- One line ----------------------------------------------------------------------
// Extracts the sheets of one line (c_ly / x_ly its component layers); *stop
// is set when the name dialog was cancelled with "next" off.
int iso_ext(const zt_char* line, const zt_char* c_ly, const zt_char* x_ly, const iso_ext_flags* f, dbf* tcnpt,
            short* stop, dbf* tcnpt_pipe, FILE* log);
// SP_1000 of every row from the spool field of its LCC (three blanks when
// empty); tspool (field SPOOL) gets each spool once, in the order met.
int spool_list_build(dbf* tcmp_line, dbft* tspool);
// Frees the three tables and erases every insert of a "W~TEMP*" block.
void wtemp_erase(dbft* tlines, dbf* tcnpt, dbf* tcnpt_pipe);

// ---- Sheet output ------------------------------------------------------------------
#define ISO_SHEET_NAME_CAP 201
// Makes the sheet's folder; with the messages flag the name may be changed
// in "iso_out" (name of capacity ISO_SHEET_NAME_CAP).
int iso_sheet_name(const zt_char* line, zt_char* name, short kind, short sheet, const zt_char* spool, short msg,
                   short* stop, short log_flag, FILE* log);
int dlg_iso_out(const zt_char* title, zt_char* name, short kind, short* stop);
// The dialog "iso_out" for a file of the folder: head and line_text its two
// texts, name (capacity ISO_SHEET_NAME_CAP) the name offered and, on OK,
// the one typed (cleaned as the default names are); a file of that name
// with the extension ext (".DWG") is replaced only when confirmed (the
// question names the file with its extension when ext_shown is 1). help_key
// names the help of its Help button. Cancel with "next" off sets *stop.
int iso_out_ask(const zt_char* head, const zt_char* line_text, zt_char* name, const zt_char* help_key,
                const zt_char* folder, const zt_char* ext, short ext_shown, short* stop);
void iso_out_action(ads_callback_packet* cpkt);
// "_WBLOCK" of the set as "<folder>\<name>.DWG".
int iso_sheet_write(const ads_name ss, const zt_char* line, const zt_char* name, short kind, const zt_char* spool,
                    short msg);
void iso_ext_summary(int done, const zt_char* folder, short log_flag, FILE* log);
// The closing box of an export over lines: "%s %d" of message msg and the
// count as its title, "%s %s" of message 1332 and the folder as its text,
// both printed, the title also logged.
void lines_done_box(int msg, int done, const zt_char* folder, short log_flag, FILE* log);

// ---- Layers, fit and frame ---------------------------------------------------------
int iso_layers_set(dbft* tspool, short mto, short dim, short ann, short iso, short spool);
// Moves (and scales by ISO_FRM_SC) the set from the centre of the extents
// (in "UCS_ISO_V") to the centre of the drawing area and adds the frame.
int iso_sheet_fit(const zt_char* line, const zt_char* name, short kind, short sheet, const zt_char* spool, ads_name ss,
                  const ads_point ext_min, const ads_point ext_max, short msg);
// Frame, header and north symbol in the current UCS; with add they join ss.
int iso_frame(const zt_char* line, const zt_char* name, const zt_char* model, short kind, short sheet,
              const zt_char* spool, short add, ads_name ss, short msg);
// The drawings iso_frame inserts for the kind exist (the frame, header and
// north drawings that the settings switch on); a missing one is reported
// as iso_frame reports it. RTNORM or RTERROR.
int iso_frame_check(short kind);
