// The active viewport of a layout.
//
// "_MSPACE" activates the floating viewport of the current layout that
// "_-VPORTS" "_ON" switched on last (while it is still on), else the first
// floating viewport of the layout that is on, in drawing order. Setting
// CVPORT to the number (group 69) of another floating viewport of the
// current layout that is on activates that one; 1 goes back to paper space;
// in the Model tab only 2, its one viewport, is accepted.
#include "host/db/db_internal.h"

namespace {
bool floating_on(const entity& e, const zstr& layout) {
  return !e.erased && e.own_kind == OWN_MAIN && e.type == ZT_T("VIEWPORT") && hdb_get_int(e, 69, 0) > 1 &&
         hdb_get_int(e, 68, 1) > 0 && hdb_upper(hdb_get_str(e, 410)) == hdb_upper(layout);
}
}  // namespace

int hdb_layout_find(database* d, const zstr& name) {
  for (size_t i = 0; i < d->layouts.size(); i++)
    if (hdb_upper(d->layouts[i].name) == hdb_upper(name)) return (int)i;
  return -1;
}

int hdb_mspace_vport(database* d) {
  const layout_rec& l = d->layouts[d->cur_layout];
  if (l.vport_on) {
    int i = hdb_find_handle(d, l.vport_on);
    if (i >= 0 && floating_on(d->ents[i], l.name)) return i;
  }
  for (int i : d->main)
    if (floating_on(d->ents[i], l.name)) return i;
  return -1;
}

int hdb_set_cvport(database* d, int id) {
  if (d->tilemode) return id == 2 ? RTNORM : RTERROR;
  if (id == 1) {
    d->mspace = 0;
    d->cvport = 1;
    return RTNORM;
  }
  const zstr& lname = d->layouts[d->cur_layout].name;
  for (int i : d->main) {
    const entity& e = d->ents[i];
    if (floating_on(e, lname) && hdb_get_int(e, 69, 0) == id) {
      d->mspace = 1;
      d->cvport = id;
      return RTNORM;
    }
  }
  return RTERROR;
}
