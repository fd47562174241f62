// The component lists of automatic fitting placement: for one kind of
// component (elbows, flanges, pipes) the catalogue codes of its class and
// the codes of a pipe class that belong to them, as the placement dialog's
// popup offers them.
//
// The dialog owns one record per kind: auto_pop_init once before the dialog
// first opens, auto_pop_fill with the line's pipe class before that and
// again whenever another line is chosen. The record's tables are released
// with auto_pop_free.
#pragma once

#include <cstdint>

#include "base/dbft.h"
#include "host/ads.h"

#define AUTO_POP_TOG_CAP 11   // toggle text: 10 characters
#define AUTO_POP_CLS_CAP 101  // catalogue class: 100 characters
#define AUTO_POP_IDX_CAP 11   // popup index text: 10 characters

struct auto_pop {
  zt_char tog[AUTO_POP_TOG_CAP];  // "1" when the kind is to be placed, else "0"
  zt_char cls[AUTO_POP_CLS_CAP];  // the kind's class, blank-padded to 6 ("ELBOW ", "FLANGE", "PIPE  ")
  zt_char idx[AUTO_POP_IDX_CAP];  // 0-based index of the chosen popup row
  int16_t ready;                  // 1 once the popup list is built for the current pipe class
  dbft* pop_cls;                  // COD, DES: catalogue codes of the class
  dbft* pop_pcl;                  // COD, DES, DES_POP: the codes offered ("DES\tCOD")
};

// Creates both tables, sets the toggle to "0", lists the catalogue codes
// (tcod) whose CLS begins with the class (blanks included) into pop_cls and
// sets the toggle to "1" when there is at least one. Tables the record
// already holds are released first. RTERROR when a table cannot be made or a
// field cannot be read or written (the toggle then stays "0").
int auto_pop_init(auto_pop* rec);
// Loads the pipe class when the drawing's loaded class differs (compared
// exactly) and rebuilds pop_pcl: for each catalogue code in order, every
// code of the class whose COD begins with the catalogue code's key (cut to
// the code width) once, with the catalogue code's description. The ready
// flag is 1 after a complete rebuild. Without catalogue codes nothing is
// done (RTNORM, not ready). RTERROR when the class cannot be loaded
// (pop_pcl keeps its rows) or a field cannot be read or written.
int auto_pop_fill(auto_pop* rec, const zt_char* pcla);
// Releases both tables.
void auto_pop_free(auto_pop* rec);
