// The word runner of the developer console, which also carries out the
// value-replacing keywords of zt_cmd (COD_CHANGE, PCLA_CHANGE, ICLA_CHANGE
// with the words "cod_change", "pcla_change", "icla_change").
#pragma once

#include "host/ads.h"

// Runs one console word in the current drawing's record (ldwg_curr): the
// words of any drawing first, then, in a drawing that is not set up,
// message 73 and RTNORM, then the words of set-up drawings. A word in none
// of the tables does nothing: RTNORM. A word's failure is RTERROR (RTERROR
// also without a current record).
int prt_exec(const zt_char* word);
