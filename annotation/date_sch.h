// Phase scheduling: the date dialog and the date in the order of the
// project setting FL_DATE.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "host/dcl.h"

struct dbft;

// The date dialog "date_win": date (capacity cap) holds YYYYMMDD in and
// out; mode gets 1 forecast, 2 delay, 3 setup, 0 OK without a choice.
// RTNORM, or RTERROR when cancelled or the dialog is missing.
int dlg_date_win(zt_char* date, size_t cap, dbft* phases, short* mode);
void date_win_action(ads_callback_packet* cpkt);
// "%s/%s/%s" in the order of FL_DATE (1 day/month/year, 2 month/day/year,
// 3 year/month/day); any other value gives an empty text.
int date_order_text(const zt_char* year, const zt_char* month, const zt_char* day, zt_char* out, size_t cap);
