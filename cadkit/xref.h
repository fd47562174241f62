// The drawings attached to the current drawing: the table txref of their
// block names, and the collection of the piping objects they hold.
#pragma once

#include "host/ads.h"

struct dbft;

// Fills the caller's text table with one row per attached drawing whose
// block is resolved (flag word exactly 36, attached, or 44, overlaid) and
// has a path: field NAME, the block name; the table is named "txref". A
// drawing without any block leaves the table untouched (RTNORM).
int txref_fill(dbft* txref);
// Adds to the set the entities of each listed attached drawing that lie on
// its component layers (<name>|CLR..., <name>|XLR...) and equipment layers
// (<name>|EE..., <name>|XE...); the set is made when it does not exist. A
// table without rows gives RTNORM at once; a name the block table lacks, an
// entity without a layer or a refused add gives RTERROR. The table's first
// row is current afterwards.
int xref_has_plant(dbft* txref, ads_name ss);
