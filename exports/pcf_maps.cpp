// The code map and the end map of the PCF export: which record keyword and
// symbol key a component gets, and the PCF end type of an end code.
#include "base/dbft.h"
#include "base/str.h"
#include "exports/pcf.h"
#include "host/files.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// The first four characters of the text, blank-padded.
void four(zt_char out[8], const zt_char* s) {
  int i = 0;
  for (; i < 4 && s && s[i]; i++) out[i] = s[i];
  for (; i < 4; i++) out[i] = ZT_T(' ');
  out[4] = 0;
}

void field4(dbft* t, const zt_char* name, zt_char out[8]) {
  zt_char v[64] = ZT_T("");
  dbft_field(name, t, v, 64);
  four(out, v);
}

bool begins(const zt_char* s, const zt_char* p) { return zt_strncmp(s, p, zt_strlen(p)) == 0; }

}  // namespace

void pcf_report(const pcf_ctx* c, const zt_char* text) {
  acutPrintf(ZT_T("%s"), text);
  if (c && c->log_flag && c->log) zt_fprintf(c->log, ZT_T("%s"), text);
}

int pcf_codmap_get(const pcf_ctx* c, const cmp_p* rec, zt_char* keyword, zt_char* skey) {
  if (!c || !c->codmap || !rec || !keyword || !skey) return RTERROR;
  dbft* t = c->codmap;
  const zt_char* key = rec->cod_key;
  zt_char msg[800];
  auto cod_of = [&](txt_node* row) {
    t->curr = row;
    zt_char v[64] = ZT_T("");
    dbft_field(ZT_T("COD"), t, v, 64);
    return begins(v, key);
  };
  txt_node* first = nullptr;
  for (txt_node* r = t->head; r && !first; r = r->next)
    if (cod_of(r)) first = r;
  if (!first || !key[0]) {
    zt_snprintf(msg, 800, ZT_T("\n%s %s %s - Line:%s\n%s %s"), msg_text(22), key, msg_text(7), c->line, msg_text(94),
                t->name);
    pcf_report(c, msg);
    return RTERROR;
  }
  zt_char e1[8], e2[8], r1[8], r2[8];
  four(e1, rec->end[1]);
  four(e2, rec->ncp > 1 ? rec->end[2] : ZT_T(""));
  t->curr = first;
  field4(t, ZT_T("E1"), r1);
  txt_node* chosen = nullptr;
  if (zt_strcmp(e1, ZT_T("    ")) == 0 || zt_strcmp(r1, ZT_T("    ")) == 0) {
    chosen = first;
  } else {
    bool two = rec->ncp > 1 && zt_strcmp(e2, e1) != 0;
    txt_node* remembered = nullptr;
    for (txt_node* r = first; r && !chosen; r = r->next) {
      if (!cod_of(r)) continue;
      field4(t, ZT_T("E1"), r1);
      if (zt_strcmp(r1, e1) != 0) continue;
      remembered = r;
      field4(t, ZT_T("E2"), r2);
      if (!two || zt_strcmp(r2, e2) == 0 || zt_strcmp(r2, ZT_T("    ")) == 0) chosen = r;
    }
    if (!chosen) {
      chosen = remembered ? remembered : first;
      t->curr = chosen;
      field4(t, ZT_T("E1"), r1);
      field4(t, ZT_T("E2"), r2);
      if (two) {
        zt_snprintf(msg, 800, ZT_T("\n%s %s E1=%s E2=%s %s- Line:%s\n%s %s\n%s E1=%s E2=%s"), msg_text(22), key, e1, e2,
                    msg_text(7), c->line, msg_text(94), t->name, msg_text(74), r1, r2);
      } else {
        zt_snprintf(msg, 800, ZT_T("\n%s %s E1=%s %s- Line:%s\n%s %s\n%s E1=%s"), msg_text(22), key, e1, msg_text(7),
                    c->line, msg_text(94), t->name, msg_text(74), r1);
      }
      pcf_report(c, msg);
    }
  }
  t->curr = chosen;
  zt_char v[256] = ZT_T("");
  dbft_field(ZT_T("SKEY"), t, v, 256);
  rtrim(v);
  if (!v[0]) {
    zt_snprintf(msg, 800, ZT_T("\n%s COD=%s - Line:%s\n%s %s"), msg_text(1334), key, c->line, msg_text(94), t->name);
    pcf_report(c, msg);
    return RTERROR;
  }
  strsub(skey, PCF_SKEY_CAP, v, 1, 4);
  v[0] = 0;
  dbft_field(ZT_T("PCF_ID"), t, v, 256);
  strsub(keyword, PCF_KEY_CAP, v, 1, 30);
  rtrim(keyword);
  return RTNORM;
}

int pcf_endmap_get(dbft* endmap, const zt_char* end, zt_char* pcf_end) {
  if (!endmap || !pcf_end) return RTERROR;
  zt_char code[8];
  four(code, end);
  if (dbf_locate(ZT_T("END"), code, endmap, nullptr) != RTNORM) return RTERROR;
  zt_char v[64];
  if (dbft_field_pos(endmap, ZT_T("PCF_END")) == 0 || dbft_field(ZT_T("PCF_END"), endmap, v, 64) != RTNORM)
    return RTERROR;
  strsub(pcf_end, PCF_END_CAP, v, 1, 2);
  return RTNORM;
}
