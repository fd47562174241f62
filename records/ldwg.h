// The open-drawing records: one record per drawing in which a function of
// the plug-in was called, holding what belongs to that drawing (its kind,
// folder, ready flags, the rows of its loaded pipe class, its line list and
// equipment index, its current-line defaults and its anchor insert).
//
// The records form a singly linked list whose head is ldwg; ldwg_curr is
// the record of the current drawing, refreshed by find_ldwg_curr
// (cadkit/ldwg_curr.h) at the start of every handler. A record is found by its key: the drawing's
// folder and its name without the final extension, upper case, so that
// "A.B.DWG" and "A.C.DWG" of one folder have two records.
//
// Records are allocated through the host's allocator; each owns its four
// tables, which exist (empty) from its creation, and the material-tag table
// once a material list made it; all are released with it.
#pragma once

#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "host/ads.h"
#include "records/line_ap.h"

#define LDWG_TEXT_CAP 501  // dwgname, name and curr_dir: 500 characters
#define LDWG_PCLA_CAP 12   // the loaded pipe class: 11 characters

// Drawing kinds, from the folder the drawing lies in.
enum {
  DWG_KIND_LINK = -3,   // the project's LINK folder (refused)
  DWG_KIND_SUPP = -2,   // SUPP (refused)
  DWG_KIND_KRM = -1,    // the P&ID module's folder (refused)
  DWG_KIND_3D = 0,      // a 3D model drawing in the project folder itself
  DWG_KIND_PLE = 1,     // plans and elevations
  DWG_KIND_ISOE = 2,    // isometric sheets
  DWG_KIND_SPOOLS = 3,  // spool sheets
  DWG_KIND_TIP = 4      // typical arrangements
};

struct ldwg_rec {
  short kind;                       // drawing kind (above); 0 in a new record
  zt_char dwgname[LDWG_TEXT_CAP];   // the key: folder and name without its final extension
  zt_char name[LDWG_TEXT_CAP];      // the name alone, up to its first "."
  zt_char curr_dir[LDWG_TEXT_CAP];  // the folder without the trailing backslash
  zt_char pcla_load[LDWG_PCLA_CAP]; // the pipe class whose rows are in tpcla and tbra
  line_ap_rec line_ap;              // the current-line defaults of the anchor block
  short zt_ok;                      // 1 when the drawing is set up
  short line_ok;                    // 1 when line_ap holds valid anchor data
  short fl_pcla;                    // 1 when the project's specification has a pipe class
  ads_name anchor;                  // the drawing's insert of the block ZT_AP
  dbft* tpcla;                      // specification rows of pcla_load
  dbft* tbra;                       // branch-table rows of pcla_load
  dbf* l_lin;                       // the drawing's line list
  dbf* l_equ;                       // the drawing's equipment index
  dbf* mto_tag_tab;                 // the material-tag table of the last material list: NULL until the
                                    // first list, replaced by each list, released with the record
  ldwg_rec* next;
};

// The list head (NULL when no drawing has a record) and the current record
// (NULL between a failed lookup and the next successful one).
extern ldwg_rec* ldwg;
extern ldwg_rec* ldwg_curr;

// A new record: kind 0, empty texts, flags 0, no anchor, four new empty
// tables and no material-tag table, next NULL. NULL when memory is exhausted (reported by the
// allocator); nothing is left allocated then.
ldwg_rec* ldwg_new();
// The raw allocation of one record (zeroed), or NULL.
ldwg_rec* ldwg_alloc();
// Creates a record with the key and appends it at the end of the list;
// returns the head (the new record when the list was empty). When the record
// cannot be made (memory, or a key longer than the record holds) the list is
// unchanged and *rc is RTERROR; else *rc is RTNORM.
ldwg_rec* ldwg_append(const zt_char* dwgname, ldwg_rec* head, int* rc);
// The first record whose key equals the text exactly; NULL for an empty
// text, an empty list or no match.
ldwg_rec* ldwg_find(const zt_char* dwgname, ldwg_rec* head);
// Releases the record's tables and the record; returns NULL. A NULL
// record is ignored.
ldwg_rec* ldwg_free(ldwg_rec* r);
// Removes ldwg_curr from the list, frees it and sets ldwg_curr to NULL.
// RTERROR when the list is empty, ldwg_curr is NULL or not in the list
// (nothing changes then); RTNORM otherwise.
int ldwg_drop();
// Frees every record and empties the list (the initialisation message).
void ldwg_free_all();
// The developer listing of the console word "ldwg": the current record's
// key and the key of every record.
void print_ldwg();
