// The tag editor: the dialog "edi_tag" in which the designer sets the one
// to three tag attributes of a component insert, with the P&ID module's
// tags of the component's line and P&ID code offered (those no other
// component of the line uses yet) and tested when the project has the P&ID
// line list.
//
// The tag lives in the record: tag (the parts joined by the separator of
// the tag settings), tag_part[1..3] and tag_n. Attributes are written only
// after an accepted dialog. Results are RTNORM or RTERROR.
#pragma once

#include "records/cmp_p.h"
#include "host/ads.h"
#include "host/dcl.h"

struct dbft;

// With the record's mode 0 the tag is first read from the insert's
// attributes (failure: box "load_tag_1" and RTERROR); then the dialog.
int load_tag(const ads_name ins, cmp_p* rec, short write_flag);
// The dialog. write_flag 1 (the component information) refuses an
// unchanged tag and updates the record's parts and tag too.
int dlg_edi_tag(const ads_name ins, short write_flag, cmp_p* rec);
// The callback of atr1 .. atr3, tag_list and help.
void edi_tag_action(ads_callback_packet* cpkt);

// The state the dialog and its callback share.
#define TAG_TEXT_CAP 101
struct tag_dlg_data {
  short tag_n;                          // parts in use, 1 to 3
  zt_char part[4][TAG_TEXT_CAP];        // parts 1 to 3
  zt_char tag[TAG_TEXT_CAP];            // the joined text
  dbft* offer;                          // the offered P&ID rows (TAG), or NULL
};
// tag := part 1, then for each further part up to tag_n the separator and
// the part.
void tag_join(tag_dlg_data* d);

// Appends to out (the text table "ttag_lin": LINE, TAG, KRM; defined here
// when it is not) one row per insert on the record's component layers
// (lycm and "X" + lycm without its first character) whose attributes give a
// tag and whose code has the record's P&ID code in the catalogue; the given
// insert only with include_ins set. RTNORM when a row was appended.
int tags_used_on_line(const cmp_p* rec, dbft* out, const ads_name ins, short include_ins);
