// What the other subsystems call of the piping specification and catalogue:
// the record initialisers, the specification lookup (catalogue/spec.h), the
// item codes and weights (catalogue/codes.h), the connection checks
// (catalogue/conn_check.h), the description templates (catalogue/des_tpl.h),
// the seed blocks (catalogue/pdl/pdl_seed.h), the rebuild of a placed
// component (catalogue/rebuild.h),
// the lines with new block names and the line-name split
// (catalogue/line.h) and the small builders of the developer console. The
// catalogue lookups, the component extended data and the block connection
// check have headers of their own (catalogue/cat_lookup.h,
// catalogue/cmp_xdata.h, catalogue/blk_check.h).
#pragma once

#include <cstddef>
#include <cstdio>

#include "catalogue/cmp_rec.h"
#include "catalogue/codes.h"
#include "catalogue/conn_check.h"
#include "catalogue/des_tpl.h"
#include "catalogue/line.h"
#include "catalogue/pdl/pdl_seed.h"
#include "catalogue/rebuild.h"
#include "catalogue/spec.h"
#include "host/ads.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"

