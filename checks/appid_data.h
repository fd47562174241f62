// What the application-data clean-ups share: the test for the system's own
// application names, the removal of one application's data from an entity
// list read with that application, the report texts of one run, and the
// writing of a selection to a clean-copy file with the host's WBLOCK.
#pragma once

#include <cstddef>

#include "host/ads.h"

#define APPID_TEXT_CAP 800

// True when the name begins with one of the system's own application names
// ("3R-EZ", "VORNEX-LUV"; case-sensitive, over the own name's whole length).
bool appid_is_own(const zt_char* name);
// True when the name begins with the prefix (case-sensitive).
bool appid_begins(const zt_char* name, const zt_char* prefix);

// In an entity list read with one application's data: when it holds the
// extended-data marker (-3), every item after the application-name item
// that follows the marker is released, so that modifying the entity with
// the list removes that application's data. 1 when the list was cut, 0
// when it has no marker.
int appid_cut_items(struct resbuf* data);

// The two report texts of a run: t1 an entity whose data cannot be read
// (messages 447 and 1149), t2 an entity the host refused to change (447 and
// 1150). Both buffers hold APPID_TEXT_CAP characters.
void appid_report_texts(zt_char* t1, zt_char* t2);

// Writes the selection to the file with "_WBLOCK" at base point 0,0,0. An
// existing file is replaced only after Yes in the box yes_no_1 (title
// messages 445, 240 and 238, the path as text, focus on No); No or a
// refused command gives RTERROR.
int appid_wblock(const zt_char* path, const ads_name ss);
