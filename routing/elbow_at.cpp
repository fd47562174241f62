// The corner elbow of the automatic elbow pass. The placement of elbows at
// corners is not part of this build yet: the pass reports that and places
// nothing.
#include "records/not_built.h"
#include "routing/elbow_at.h"

int elbow_place_at_corner(cmp_p*, cmp_p*, cnpt_rec*, ads_point, ads_point, const zt_char*, const zt_char*) {
  return not_built(ZT_T("elbow_at_corner"));
}
