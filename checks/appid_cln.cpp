// The strip of other programs' extended data from every entity of the
// drawing, followed by a clean copy of the whole drawing; and the strip of
// every application's data from the objects of an isometric symbol block.
#include "cadkit/msgbox.h"
#include "cadkit/ucs.h"
#include "checks/appid.h"
#include "checks/appid_data.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

// The text of the first item of the code in an entity list, or NULL.
const zt_char* grp_str(const struct resbuf* data, int code) {
  for (const struct resbuf* p = data; p && p->restype != -3; p = p->rbnext)
    if (p->restype == code) return p->resval.rstring;
  return nullptr;
}

// The name (group 2) of an APPID table record.
const zt_char* record_name(const struct resbuf* rec) {
  for (const struct resbuf* p = rec; p; p = p->rbnext)
    if (p->restype == 2) return p->resval.rstring;
  return nullptr;
}

// The entity's data with the one application's extended data.
struct resbuf* ent_get_app(const ads_name e, const zt_char* app) {
  struct resbuf* apps = acutBuildList(RTSTR, app, 0);
  if (!apps) return nullptr;
  struct resbuf* data = acdbEntGetX(e, apps);
  acutRelRb(apps);
  return data;
}

bool never_changed(const zt_char* type) {
  return zt_strcmp(type, ZT_T("3DSOLID")) == 0 || zt_strcmp(type, ZT_T("REGION")) == 0 ||
         zt_strcmp(type, ZT_T("BODY")) == 0;
}

// One application's pass over the selection of appid_cln; *count grows by
// the entities cleaned.
void cln_pass(const zt_char* app, const ads_name ss, const zt_char* t1, const zt_char* t2, int* count) {
  int32_t n = 0;
  acedSSLength(ss, &n);
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM) continue;
    struct resbuf* data = ent_get_app(e, app);
    if (!data) {
      acutPrintf(ZT_T("\n%s"), t1);
      continue;
    }
    const zt_char* type = grp_str(data, 0);
    const zt_char* layer = grp_str(data, 8);
    if (!type || !layer) {
      acutPrintf(ZT_T("\n%s"), t1);
    } else if (never_changed(type)) {
      // Solids keep their data: the host would rebuild their bodies.
      const zt_char* handle = grp_str(data, 5);
      if (handle) acutPrintf(ZT_T("\n%s %s %s %s - handle=%s"), t2, type, msg_text(598), layer, handle);
    } else if (appid_cut_items(data)) {
      if (acdbEntMod(data) != RTNORM) {
        acutPrintf(ZT_T("\n%s"), t2);
      } else {
        acutPrintf(ZT_T("\n%s: %s - Layer: %s"), msg_text(1143), type, layer);
        (*count)++;
      }
    }
    acutRelRb(data);
  }
}

}  // namespace

int appid_cln(const zt_char* sub) {
  acedCommandS(RTSTR, ZT_T("_-PURGE"), RTSTR, ZT_T("_REGAPPS"), RTSTR, ZT_T(""), RTSTR, ZT_T("_NO"), RTNONE);
  ads_name ss;
  if (acedSSGet(ZT_T("_X"), nullptr, nullptr, nullptr, ss) != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(1106));
    return RTERROR;
  }
  zt_char t1[APPID_TEXT_CAP], t2[APPID_TEXT_CAP];
  appid_report_texts(t1, t2);
  acutPrintf(ZT_T("\n%s:"), msg_text(1055));
  int count = 0, rc = RTNORM;
  for (struct resbuf* rec = acdbTblNext(ZT_T("APPID"), 1); rec; rec = acdbTblNext(ZT_T("APPID"), 0)) {
    const zt_char* name = record_name(rec);
    if (!name) {
      acutRelRb(rec);
      rc = RTERROR;
      break;
    }
    if (!appid_is_own(name) && !appid_begins(name, ZT_T("ACAD"))) {
      acutPrintf(ZT_T("\n%s:%s"), msg_text(1140), name);
      cln_pass(name, ss, t1, t2, &count);
    }
    acutRelRb(rec);
  }
  if (rc == RTNORM) {
    if (count > 0) acutPrintf(ZT_T("\n%s: %d"), msg_text(1141), count);
    rc = ldwg_curr && ucs_world() == RTNORM ? RTNORM : RTERROR;
  }
  if (rc == RTNORM) {
    zt_char path[APPID_TEXT_CAP];
    int len = sub ? zt_snprintf(path, APPID_TEXT_CAP, ZT_T("%s\\%s\\%s.dwg"), path_prj, sub, ldwg_curr->name)
                  : zt_snprintf(path, APPID_TEXT_CAP, ZT_T("%s\\%s_.dwg"), path_prj, ldwg_curr->name);
    rc = len > 0 && len < (int)APPID_TEXT_CAP ? appid_wblock(path, ss) : RTERROR;
  }
  acedSSFree(ss);
  return rc;
}

int appid_strip_blk(const ads_name ss, int16_t print, const zt_char* block) {
  zt_char t1[APPID_TEXT_CAP], t2[APPID_TEXT_CAP];
  appid_report_texts(t1, t2);
  int32_t n = 0;
  acedSSLength(ss, &n);
  int count = 0;
  for (struct resbuf* rec = acdbTblNext(ZT_T("APPID"), 1); rec; rec = acdbTblNext(ZT_T("APPID"), 0)) {
    const zt_char* name = record_name(rec);
    if (!name) {
      acutRelRb(rec);
      return RTERROR;
    }
    if (print) acutPrintf(ZT_T("\n%s:%s"), msg_text(1140), name);
    for (int32_t i = 0; i < n; i++) {
      ads_name e;
      if (acedSSName(ss, i, e) != RTNORM) continue;
      struct resbuf* data = ent_get_app(e, name);
      const zt_char* type = data ? grp_str(data, 0) : nullptr;
      if (!type) {
        acutPrintf(ZT_T("\n%s"), t1);
        if (data) acutRelRb(data);
        continue;
      }
      if (zt_strcmp(type, ZT_T("INSERT")) == 0) {
        // A symbol block cannot hold an insert of itself.
        const zt_char* bn = grp_str(data, 2);
        if (!bn || zt_strcmp(bn, block) == 0) {
          if (bn) {
            zt_char text[APPID_TEXT_CAP];
            zt_snprintf(text, APPID_TEXT_CAP, ZT_T("%s %s"), msg_text(1202), block);
            ok_help_1(dcl_id, msg_text(446), text, ZT_T("iso_def4"));
          }
          acutRelRb(data);
          acutRelRb(rec);
          return RTERROR;
        }
      }
      const zt_char* layer = grp_str(data, 8);
      if (!layer) {
        acutPrintf(ZT_T("\n%s"), t1);
      } else if (appid_cut_items(data)) {
        if (acdbEntMod(data) != RTNORM) {
          acutPrintf(ZT_T("\n%s"), t2);
        } else {
          if (print) acutPrintf(ZT_T("\n%s: %s - Layer: %s"), msg_text(1143), type, layer);
          count++;
        }
      }
      acutRelRb(data);
    }
    acutRelRb(rec);
  }
  if (print && count > 0) acutPrintf(ZT_T("\n%s: %d"), msg_text(1141), count);
  return RTNORM;
}
