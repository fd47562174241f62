/*
 * Lets a caller refuse its command and fail in one statement.
 */
#include "records/not_built.h"

short not_built(const zt_char* name) {
  acutPrintf(ZT_T("\n**ERROR: %s is not available in this build"), name);
  return RTERROR;
}
