// Host version tables.
#include "entry/host_ver.h"

namespace {

struct ver_year {
  const zt_char* text;
  short year;
};

// ACADVER, compared on its first four characters in this order.
const ver_year k_acadver[] = {
    {ZT_T("16.0"), 2004}, {ZT_T("16.1"), 2005}, {ZT_T("16.2"), 2006}, {ZT_T("17.0"), 2007},
    {ZT_T("17.1"), 2008}, {ZT_T("17.2"), 2009}, {ZT_T("18.0"), 2010}, {ZT_T("18.1"), 2011},
    {ZT_T("18.2"), 2012}, {ZT_T("19.0"), 2013}, {ZT_T("19.1"), 2014}, {ZT_T("20.0"), 2015},
    {ZT_T("20.1"), 2016}, {ZT_T("21.0"), 2017}, {ZT_T("22.0"), 2018}, {ZT_T("23.0"), 2019},
    {ZT_T("23.1"), 2020}, {ZT_T("24.0"), 2021}, {ZT_T("24.1"), 2022}, {ZT_T("24.2"), 2023},
    {ZT_T("24.3"), 2024},
};

// ZRXVERNUM, compared on the beginning of the text in this order (the
// three-digit minor numbers before the one-digit ones they begin with).
const ver_year k_zrxvernum[] = {
    {ZT_T("2025."), 2025},    {ZT_T("2021.100"), 2024}, {ZT_T("2021.110"), 2024}, {ZT_T("2021.120"), 2024},
    {ZT_T("2021.0"), 2021},   {ZT_T("2021.1"), 2021},   {ZT_T("2021.2"), 2021},   {ZT_T("2021.3"), 2022},
    {ZT_T("2021.4"), 2022},   {ZT_T("2021.5"), 2022},   {ZT_T("2021.7"), 2023},   {ZT_T("2021.8"), 2023},
    {ZT_T("2021.9"), 2023},
};
const short k_zrx_other = 2024;

bool begins(const zt_char* s, const zt_char* head) { return zt_strncmp(s, head, zt_strlen(head)) == 0; }

}  // namespace

short acadver_year(const zt_char* acadver) {
  if (!acadver || zt_strlen(acadver) < 4) return 0;
  for (const ver_year& v : k_acadver)
    if (zt_strncmp(acadver, v.text, 4) == 0) return v.year;
  return 0;
}

short zrxvernum_year(const zt_char* zrxvernum) {
  if (!zrxvernum) return k_zrx_other;
  for (const ver_year& v : k_zrxvernum)
    if (begins(zrxvernum, v.text)) return v.year;
  return k_zrx_other;
}

const zt_char* host_ver_var() {
#if ZT_HOST_PLATFORM == 2
  return ZT_T("ZRXVERNUM");
#else
  return ZT_T("ACADVER");
#endif
}

short host_year_of(const zt_char* version_text) {
#if ZT_HOST_PLATFORM == 2
  return zrxvernum_year(version_text);
#else
  return acadver_year(version_text);
#endif
}

int host_suffix(short platform, short year, zt_char* out, size_t cap) {
  const zt_char* fmt;
  switch (platform) {
    case 1: fmt = ZT_T(" - AutoCAD %d"); break;
#if ZT_HOST_PLATFORM == 2
    case 2: fmt = ZT_T(" - ZWCAD %d"); break;
#else
    case 2: fmt = ZT_T(" - ZWCAD+%d"); break;
#endif
    case 3: fmt = ZT_T(" - CADMultiplus%d"); break;
    case 4: fmt = ZT_T(" - BricsCAD %d"); break;
    default: fmt = ZT_T(" - Undefined CAD"); break;
  }
  int n = zt_snprintf(out, cap, fmt, (int)year);
  return (n < 0 || (size_t)n >= cap) ? RTERROR : RTNORM;
}

int host_ver_box(short platform, int* msg, const zt_char** help_key) {
  switch (platform) {
    case 1: *msg = 1216; *help_key = ZT_T("acad_ver"); return RTNORM;
    case 2: *msg = 1350; *help_key = ZT_T("zwcad_ver"); return RTNORM;
    case 3: *msg = 1504; *help_key = ZT_T("mcad_ver"); return RTNORM;
    case 4: *msg = 1505; *help_key = ZT_T("bcad_ver"); return RTNORM;
    default: return RTERROR;
  }
}
