// The word runner of the developer console, which also carries out the
// value-replacing keywords of zt_cmd (COD_CHANGE, PCLA_CHANGE, ICLA_CHANGE
// with the words "cod_change", "pcla_change", "icla_change").
#pragma once

#include "host/ads.h"

// Runs one console word: RTNORM or RTERROR. Until the console is built it
// answers that the word (in upper case) is not available in this build.
int prt_exec(const zt_char* word);
