// The system variables of the host itself (not of the drawing database):
// version and platform, the drawing's name and folder, the clock, the
// drawing aids and the command-line and dialog switches, with the values a
// freshly started host of the profile has.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app_internal.h"
#include "host/control.h"

namespace {

int put_text(const std::string& s, struct resbuf* out) {
  out->restype = RTSTR;
  std::basic_string<zt_char> z = zt_from_utf8(s);
  out->resval.rstring = acad_strdup(z.c_str());
  return out->resval.rstring ? RTNORM : RTERROR;
}

int get_dwgname(host_doc* doc, struct resbuf* out) { return put_text(host_doc_name(doc), out); }
int get_dwgprefix(host_doc* doc, struct resbuf* out) { return put_text(host_doc_prefix(doc), out); }

// CDATE: YYYYMMDD.HHMMSSmmm as a real, from the host clock.
int get_cdate(host_doc*, struct resbuf* out) {
  host_time t = host_clock_now();
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d.%02d%02d%02d%03d", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.millis);
  out->restype = RTREAL;
  out->resval.rreal = std::strtod(buf, nullptr);
  return RTNORM;
}

// DATE: the Julian day number of the local date plus the fraction of the day
// since midnight.
int get_date(host_doc*, struct resbuf* out) {
  host_time t = host_clock_now();
  int y = t.year, m = t.month, d = t.day;
  int a = (14 - m) / 12;
  long yy = y + 4800 - a;
  long mm = m + 12 * a - 3;
  long jdn = d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
  double frac = (t.hour * 3600000.0 + t.minute * 60000.0 + t.second * 1000.0 + t.millis) / 86400000.0;
  out->restype = RTREAL;
  out->resval.rreal = (double)jdn + frac;
  return RTNORM;
}

#if ZT_HOST_PLATFORM == 1
// The version text of the profile's first host version.
const char* acadver_text() {
  switch (ZT_HOST_VER_MIN) {
    case 2004: return "16.0s (LMS Tech)";
    case 2005: return "16.1s (LMS Tech)";
    case 2006: return "16.2s (LMS Tech)";
    case 2007: return "17.0s (LMS Tech)";
    case 2008: return "17.1s (LMS Tech)";
    case 2009: return "17.2s (LMS Tech)";
    case 2010: return "18.0s (LMS Tech)";
    case 2011: return "18.1s (LMS Tech)";
    case 2012: return "18.2s (LMS Tech)";
    case 2013: return "19.0s (LMS Tech)";
    case 2014: return "19.1s (LMS Tech)";
    case 2015: return "20.0s (LMS Tech)";
    case 2016: return "20.1s (LMS Tech)";
    case 2017: return "21.0s (LMS Tech)";
    case 2018: return "22.0s (LMS Tech)";
    case 2019: return "23.0s (LMS Tech)";
    case 2020: return "23.1s (LMS Tech)";
    case 2021: return "24.0s (LMS Tech)";
    case 2022: return "24.1s (LMS Tech)";
    case 2023: return "24.2s (LMS Tech)";
    default: return "24.3s (LMS Tech)";
  }
}
#else
// The ZRX version number text of the profile's host version.
const char* zrxvernum_text() {
  switch (ZT_HOST_VER_MIN) {
    case 2025: return "2025.01.10";
    case 2021: return "2021.06.21";
    default: return "2020.06.18";
  }
}
#endif

}  // namespace

void sysvar_install_builtins() {
  host_sysvar_define_computed("DWGNAME", RTSTR, get_dwgname, nullptr);
  host_sysvar_define_computed("DWGPREFIX", RTSTR, get_dwgprefix, nullptr);
  host_sysvar_define_computed("CDATE", RTREAL, get_cdate, nullptr);
  host_sysvar_define_computed("DATE", RTREAL, get_date, nullptr);
#if ZT_HOST_PLATFORM == 1
  host_sysvar_define("ACADVER", RTSTR, acadver_text(), true);
#else
  host_sysvar_define("ZRXVERNUM", RTSTR, zrxvernum_text(), true);
#endif
#if ZT_TARGET_BITS == 64
  host_sysvar_define("PLATFORM", RTSTR, "Microsoft Windows NT Version 10.0 (x64)", true);
#else
  host_sysvar_define("PLATFORM", RTSTR, "Microsoft Windows NT Version 10.0 (x86)", true);
#endif
  // Drawing aids.
  host_sysvar_define("OSMODE", RTSHORT, "4133", false);
  host_sysvar_define("SNAPMODE", RTSHORT, "0", false);
  host_sysvar_define("GRIDMODE", RTSHORT, "1", false);
  host_sysvar_define("COORDS", RTSHORT, "1", false);
  host_sysvar_define("BLIPMODE", RTSHORT, "0", false);
  host_sysvar_define("PICKBOX", RTSHORT, "3", false);
  host_sysvar_define("APERTURE", RTSHORT, "10", false);
#if ZT_HOST_VER_MIN >= 2007
  host_sysvar_define("OSNAPZ", RTSHORT, "0", false);
  host_sysvar_define("DYNMODE", RTSHORT, "3", false);
  host_sysvar_define("BTMARKDISPLAY", RTSHORT, "1", false);
#endif
#if ZT_HOST_PLATFORM == 1 && ZT_HOST_VER_MIN >= 2007
  host_sysvar_define("3DOSMODE", RTSHORT, "11", false);
#endif
  // Display, editing, command-line and dialog switches.
  host_sysvar_define("REGENMODE", RTSHORT, "1", false);
  host_sysvar_define("UCSICON", RTSHORT, "3", false);
  host_sysvar_define("DELOBJ", RTSHORT, "3", false);
  host_sysvar_define("WORLDVIEW", RTSHORT, "1", false);
  // New entities' extrusion and the vertex counts of ruled and revolved
  // surfaces.
  host_sysvar_define("THICKNESS", RTREAL, "0", false);
  host_sysvar_define("SURFTAB1", RTSHORT, "6", false);
  host_sysvar_define("SURFTAB2", RTSHORT, "6", false);
  host_sysvar_define("CMDECHO", RTSHORT, "1", false);
  host_sysvar_define("ATTREQ", RTSHORT, "1", false);
  host_sysvar_define("ATTDIA", RTSHORT, "0", false);
  host_sysvar_define("FILEDIA", RTSHORT, "1", false);
  host_sysvar_define("EXPERT", RTSHORT, "0", false);
  host_sysvar_define("EXPLMODE", RTSHORT, "1", false);
  host_sysvar_define("HIGHLIGHT", RTSHORT, "1", false);
  host_sysvar_define("PICKFIRST", RTSHORT, "1", false);
  host_sysvar_define("NOMUTT", RTSHORT, "0", false);
  host_sysvar_define("ERRNO", RTSHORT, "0", false);
  host_sysvar_define("FONTALT", RTSTR, "simplex.shx", false);
  // Drawing units, angles and the display of curved solids, as a new
  // drawing of the default template has them.
  host_sysvar_define("AUNITS", RTSHORT, "0", false);
  host_sysvar_define("ANGDIR", RTSHORT, "0", false);
  host_sysvar_define("ANGBASE", RTREAL, "0", false);
  host_sysvar_define("INSUNITS", RTSHORT, "1", false);
  host_sysvar_define("INSUNITSDEFSOURCE", RTSHORT, "1", false);
  host_sysvar_define("INSUNITSDEFTARGET", RTSHORT, "1", false);
  host_sysvar_define("DISPSILH", RTSHORT, "0", false);
  // The extrusion thickness that new 2D entities get.
  host_sysvar_define("THICKNESS", RTREAL, "0", false);
  host_sysvar_define("ISOLINES", RTSHORT, "4", false);
  host_sysvar_define("EXTNAMES", RTSHORT, "1", false);
  for (int i = 1; i <= 5; i++) {
    host_sysvar_define("USERI" + std::to_string(i), RTSHORT, "0", false);
    host_sysvar_define("USERR" + std::to_string(i), RTREAL, "0", false);
    host_sysvar_define("USERS" + std::to_string(i), RTSTR, "", false);
  }
}
