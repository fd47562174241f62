// The list viewer: the rows of a text table shown in the list tile of a
// dialog, with Help, Tutorial and Video buttons. The help windows
// (cadkit/help.h) are made of it.
//
// The viewer's dialog must have the tiles "title", "list_t", "list", "help",
// "tutorial" and "video".
#pragma once

#include "base/dbft.h"
#include "host/ads.h"
#include "host/dcl.h"

#define LIST_VIEW_ROW_CAP 250    // a shown row: 249 characters
#define LIST_VIEW_NOTICE_ROWS 1000  // more rows than this print message 297 first

// Shows the rows of table t in the dialog named dlg_name: per row, for each
// field of the field list its value, then a tab when another field
// follows, then a blank. With sort above 0 the row texts are sorted. title
// goes into "title" and label into "list_t"; Help shows the help entries of
// help_key (none: an empty key, whose entries are all help rows); Tutorial
// and Video open their whole links through the shell, and a button without
// a link is disabled. The dialog runs once.
// RTNORM when shown, also when there is nothing to show (no table: an alert
// with message 428; a field missing from the table or a failed sort: no
// dialog). RTERROR when the dialog is missing from the dialog file (message
// 276 and its name on the command line).
int dlg_list_table(const zt_char* dlg_name, dbft* t, const txt_node* fields, short sort, const zt_char* title,
                   const zt_char* label, const zt_char* help_key, const zt_char* tut_link, const zt_char* vid_link);

// The viewer's callback (client data: its dlg_def): "help" opens the help
// window of help_key with the title; "tutorial" and "video" open tut_page
// and vid_page through the shell. The viewer stays open.
void dlg_list_action(ads_callback_packet* cpkt);
