#include "base/dxf_type.h"

#include "host/ads.h"

short dxf_restype(int code) {
  if (code > 2000) return (short)code;
  if (code >= 1000) {
    if (code <= 1005) return RTSTR;
    if (code <= 1009) return RTNONE;
    if (code <= 1033) return RT3DPOINT;
    if (code <= 1039) return RTNONE;
    if (code <= 1042) return RTREAL;
    if (code <= 1069) return RTNONE;
    return RTSHORT;  // 1070 .. 2000
  }
  if (code == 100 || code == 102 || code == 410 || code == 999) return RTSTR;
  if (code == 330 || code == 360) return RTENAME;
  if (code == -1 || code == -2) return RTENAME;
  if (code == -3) return RTSHORT;
  if (code < 0) return RTNONE;
  if (code <= 9) return RTSTR;
  if (code <= 19) return RT3DPOINT;
  if (code <= 49) return RTREAL;
  if (code <= 59) return RTANG;
  if (code <= 91) return RTSHORT;
  if (code >= 210 && code <= 239) return RT3DPOINT;
  return RTNONE;
}
