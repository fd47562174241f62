// The elbow at the corner of two route lines that the automatic elbow pass
// places: its UCS at the corner, its deflection check and its line data,
// from the placement of elbows at picked points.
#pragma once

#include "host/ads.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"

// r the elbow, p a cleared record, t the corner (pt_cn); dir1 and dir2 the
// far ends of the two route lines (WCS); ly1 and ly2 their layers. RTNORM
// with the elbow's UCS current, RTERROR otherwise.
int elbow_place_at_corner(cmp_p* r, cmp_p* p, cnpt_rec* t, ads_point dir1, ads_point dir2, const zt_char* ly1,
                          const zt_char* ly2);
