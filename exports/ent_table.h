// Entity tables: the entities of the drawing that pass a selection filter
// written as a fixed-column text table, one line per entity, for the other
// programs of the family, which read it by column position.
//
// A request is that of cadkit/ss_tab.h's ssget_xdata_file: the entity group
// codes of the first columns, the data request (the application name, then per
// group its name and the item codes wanted from it), the format list of
// widths and precisions, the file with its mode "w" or "a", and the
// all-groups flag (1: an entity lacking any group of the request gives no
// line). Each line is a line break followed by the columns, so a file
// begins with an empty line. An empty selection fails before the file is
// touched; a failure later keeps the lines written before it. *count gets
// the lines written. Results are RTNORM or RTERROR.
//
// The column "LCC_1000" is not written as stored but in its full-width
// layout: the component key (113 columns) or the line code (68 columns).
#pragma once

#include "host/ads.h"

struct list_cell;

// The table of the request. kind 1 and 3: "LCC_1000" is a component key,
// other kinds (2): a line code; kind 3 also gives no line for an entity
// that has a group "D2" (nozzles, not the equipment they sit on).
int ss_export_table(const struct resbuf* filter, const list_cell* codes, const list_cell* spec,
                    const list_cell* format, const zt_char* path, const zt_char* mode, short all_groups, long* count,
                    short kind);
// The table of component inserts: "LCC_1000" is always a component key, and
// a component with connection groups beyond the second ("D3", "D4" ... up
// to the first number missing) gets, after its own line, one uncounted
// line per such group with every column empty except the block name
// "PIP_REF", the component's handle and key, and the group's connection
// code and gap in the columns "D1_1000" and "D1_1040" (of an item code the
// group holds twice, the last one).
int ss_export_cmp_table(const struct resbuf* filter, const list_cell* codes, const list_cell* spec,
                        const list_cell* format, const zt_char* path, const zt_char* mode, short all_groups,
                        long* count);
