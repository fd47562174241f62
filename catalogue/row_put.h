// Values put into a field of the current row of a typed table, as the
// connectivity model fills its tables: a text, a point, an entity name or a
// short. Each gives RTNORM, or RTERROR when the value cannot be made or the
// table has no such field.
#pragma once

#include "host/ads.h"

struct dbf;

int row_put_text(dbf* t, const zt_char* field, const zt_char* text);
int row_put_pt(dbf* t, const zt_char* field, const ads_real* p);
int row_put_ename(dbf* t, const zt_char* field, const ads_name e);
int row_put_short(dbf* t, const zt_char* field, int n);
