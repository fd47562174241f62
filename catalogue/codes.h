// Code descriptions, external and alternative item codes, and weights of
// components.
//
// The code-description table tcoda (the project's <prj>CD.DBF, or the
// installation's STD\PIPCD.DBF when FL_CODA begins with "S") and the
// external and alternative item-code tables (<prj>CDE.DBF / <prj>CDA.DBF,
// or STD\ZT_CDE.DBF / STD\ZT_CDA.DBF when EXT_CODE / ALT_CODE begin with
// "S") are read by the first command that needs them and kept while the
// plug-in is loaded; a load that fails keeps nothing, so that the next call
// tries again. Item codes are found through the sorted key index of their
// table. Weights are read from the weight tables of the component's
// standard (<std>\WEI\...) at each call.
#pragma once

#include <cstddef>
#include <cstdio>

#include "base/dbft.h"
#include "host/ads.h"
#include "records/cat_tab.h"
#include "records/cmp_p.h"

// The item-code tables.
#define ITEM_EXT 1  // external codes: EXT_CODE, EXT_DES, EXT_WEI
#define ITEM_ALT 2  // alternative codes: ALT_CODE

// The code-description table tcoda (records/cat_tab.h), sorted on CODA,
// is NULL until coda_load has read it.

// Reads tcoda (callers call it while tcoda is NULL). A file that cannot be
// opened is printed and shown in a box; a read failure is printed. RTNORM,
// or RTERROR with tcoda left NULL.
int coda_load();

// Makes the tables of a kind (ITEM_EXT, any other value the alternative
// codes) available: the table, its key fields with their widths and the key
// index. RTNORM at once when they are loaded. Reports are printed and, with
// log_flag, also written to log; with box a file that cannot be opened is
// also shown in a box. A table holding a field that is neither its code
// field, EXT_DES, EXT_WEI nor a key field (PCLA, COD, D1, E1, D2, E2, ICLA,
// CODA, RAT2, RAT, SCH2, SCH, MAT, STD) is refused.
int ext_code_load(short kind, short box, short log_flag, FILE* log);

// The lookup key of the record for the kind's table (capacity cap): the
// record's texts of the key fields in the table's order, each cut or
// blank-padded to the field's width as the index holds it. RTERROR when the
// kind is not loaded or the key does not fit.
int build_e_key(zt_char* key, size_t cap, const cmp_p* rec, short kind);

// Finds the key in the kind's index and fills ext_code, ext_des and (when
// EXT_WEI is on) weight for ITEM_EXT, alt_code otherwise. A key that is not
// found is printed (and logged with log_flag): RTERROR, the record
// unchanged.
int ext_code_get(const zt_char* key, cmp_p* rec, short kind, short log_flag, FILE* log);

// The weight of the component from the weight tables of its standard into
// rec->weight (0 when none is found). Orders "5", "W" and "I" have no
// weight: RTNORM with 0 without opening a table.
int weight_lookup(cmp_p* rec);
