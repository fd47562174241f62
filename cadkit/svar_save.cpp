// Save and restore of the drawing aids around a command. Every member goes
// through set_sysvar_int: a save writes 0 only where the value is not 0, a
// restore writes only where the value changed since. The sets differ by
// host: a ZWCAD-like host has no 3DOSMODE, the 8-bit build keeps the five
// aids of its host version only.
#include "cadkit/sysvar.h"

namespace {

struct member {
  const zt_char* name;
  int32_t svar_save::*field;
};

#if ZT_NARROW
const member k_osnap[] = {{ZT_T("OSMODE"), &svar_save::osmode},     {ZT_T("SNAPMODE"), &svar_save::snapmode},
                          {ZT_T("GRIDMODE"), &svar_save::gridmode}, {ZT_T("COORDS"), &svar_save::coords},
                          {ZT_T("BLIPMODE"), &svar_save::blipmode}};
// The build's osnap set is already the whole set of drawing aids.
const member* const k_more = nullptr;
const size_t k_more_n = 0;
#else
const member k_osnap[] = {
    {ZT_T("OSMODE"), &svar_save::osmode},
    {ZT_T("SNAPMODE"), &svar_save::snapmode},
#if ZT_HOST_PLATFORM != 2
    {ZT_T("3DOSMODE"), &svar_save::osmode3d},
#endif
    {ZT_T("OSNAPZ"), &svar_save::osnapz},
};
const member k_more_set[] = {{ZT_T("GRIDMODE"), &svar_save::gridmode},
                             {ZT_T("COORDS"), &svar_save::coords},
                             {ZT_T("BLIPMODE"), &svar_save::blipmode},
                             {ZT_T("DYNMODE"), &svar_save::dynmode},
                             {ZT_T("BTMARKDISPLAY"), &svar_save::btmarkdisplay}};
const member* const k_more = k_more_set;
const size_t k_more_n = sizeof k_more_set / sizeof k_more_set[0];
#endif
const size_t k_osnap_n = sizeof k_osnap / sizeof k_osnap[0];

const member k_regen = {ZT_T("REGENMODE"), &svar_save::regenmode};
const member k_icon = {ZT_T("UCSICON"), &svar_save::ucsicon};
const member k_delobj = {ZT_T("DELOBJ"), &svar_save::delobj};

void save_one(svar_save* s, const member& m) { set_sysvar_int(m.name, 0, &(s->*m.field)); }

int rest_one(const svar_save* s, const member& m) {
  int32_t old;
  return set_sysvar_int(m.name, s->*m.field, &old);
}

void save_list(svar_save* s, const member* list, size_t n) {
  for (size_t i = 0; i < n; i++) save_one(s, list[i]);
}

void rest_list(const svar_save* s, const member* list, size_t n) {
  for (size_t i = 0; i < n; i++) rest_one(s, list[i]);
}

}  // namespace

void save_osnap(svar_save* s) {
  if (s) save_list(s, k_osnap, k_osnap_n);
}

void save_sysvars(svar_save* s) {
  if (!s) return;
  save_osnap(s);
  save_list(s, k_more, k_more_n);
}

void save_sysvars_regen(svar_save* s) {
  if (!s) return;
  save_sysvars(s);
  save_one(s, k_regen);
}

void save_sysvars_icon(svar_save* s) {
  if (!s) return;
  save_sysvars_regen(s);
  save_one(s, k_icon);
}

void save_delobj(svar_save* s) {
  if (s) save_one(s, k_delobj);
}

void rest_osnap(const svar_save* s) {
  if (s) rest_list(s, k_osnap, k_osnap_n);
}

void rest_sysvars(const svar_save* s) {
  if (!s) return;
  rest_osnap(s);
  rest_list(s, k_more, k_more_n);
}

void rest_sysvars_regen(const svar_save* s) {
  if (!s) return;
  rest_sysvars(s);
  rest_one(s, k_regen);
}

void rest_sysvars_icon(const svar_save* s) {
  if (!s) return;
  rest_sysvars_regen(s);
  rest_one(s, k_icon);
}

int rest_delobj(const svar_save* s) { return s ? rest_one(s, k_delobj) : RTERROR; }
