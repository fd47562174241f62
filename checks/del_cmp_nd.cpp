// DEL_CMP_ND: component inserts whose line is not defined in the drawing,
// and nozzles whose equipment item is not defined, are deleted. Old objects
// (layers "XLR", "XE") and the definitions themselves are never touched.
#include "cadkit/msgbox.h"
#include "cadkit/xdata.h"
#include "checks/checks.h"
#include "checks/def_names.h"
#include "host/db.h"
#include "host/ss.h"
#include "catalogue/cmp_rec.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

#define DC_TEXT_CAP 400

const zt_char* grp_str(const struct resbuf* data, int code) {
  for (const struct resbuf* p = data; p && p->restype != -3; p = p->rbnext)
    if (p->restype == code) return p->resval.rstring;
  return nullptr;
}

bool begins(const zt_char* s, const zt_char* p) { return zt_strncmp(s, p, zt_strlen(p)) == 0; }

// The names of one list, read the first time they are needed.
struct lazy_names {
  bool read = false;
  std::set<def_name> names;
  int get(dbf* t, const zt_char* field, size_t n) {
    if (read) return RTNORM;
    read = true;
    return def_names_read(t, field, n, &names);
  }
};

}  // namespace

int del_cmp_nd_cmd() {
  if (ok_can_hlp_1(dcl_id, msg_text(1224), msg_text(1225), ZT_T("del_cmp_nd"), 2) != RTNORM) return RTERROR;
  if (!ldwg_curr) return RTERROR;
  ads_name ss;
  if (acedSSGet(ZT_T("_X"), nullptr, nullptr, nullptr, ss) != RTNORM) return RTERROR;
  zt_char t1[DC_TEXT_CAP];
  zt_snprintf(t1, DC_TEXT_CAP, ZT_T("%s %s"), msg_text(447), msg_text(1149));
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  lazy_names lines, equ;
  int32_t n = 0;
  acedSSLength(ss, &n);
  int n_cmp = 0, n_noz = 0, rc = apps ? RTNORM : RTERROR;
  for (int32_t i = 0; i < n && rc == RTNORM; i++) {
    ads_name e;
    struct resbuf* data = acedSSName(ss, i, e) == RTNORM ? acdbEntGetX(e, apps) : nullptr;
    const zt_char* type = data ? grp_str(data, 0) : nullptr;
    const zt_char* layer = data ? grp_str(data, 8) : nullptr;
    if (!type || !layer) {
      acutPrintf(ZT_T("\n%s"), t1);
      if (data) acutRelRb(data);
      continue;
    }
    zt_char lcc[LCC_CMP_LEN + 20];
    bool cmp = begins(layer, ZT_T("CLR")), noz = begins(layer, ZT_T("EE"));
    if (zt_strcmp(type, ZT_T("INSERT")) != 0 || !(cmp || noz) ||
        xdata_list_get(data, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 20) != RTNORM) {
      acutRelRb(data);
      continue;
    }
    acutRelRb(data);
    cmp_p c{};
    cmp_init(&c);
    lcc_unpack(lcc, &c);
    if (cmp) {
      if (lines.get(ldwg_curr->l_lin, ZT_T("LCC_1000"), 35) != RTNORM) {
        rc = RTERROR;
        break;
      }
      def_name line = def_name_cols(c.line, 35);
      if (lines.names.count(line)) continue;
      bool gone = acdbEntDel(e) == RTNORM;
      acutPrintf(ZT_T("\n%s COD=%s %s %s"), msg_text(gone ? 447 : 445), c.cod, msg_text(gone ? 1219 : 1220),
                 c.line);
      if (gone) n_cmp++;
    } else {
      if (equ.get(ldwg_curr->l_equ, ZT_T("EQU_1000"), 25) != RTNORM) {
        rc = RTERROR;
        break;
      }
      def_name name = def_name_cols(c.line, 25);
      if (equ.names.count(name)) continue;
      bool gone = acdbEntDel(e) == RTNORM;
      acutPrintf(ZT_T("\n%s %s %s %s%s"), msg_text(gone ? 447 : 445), msg_text(gone ? 1221 : 1222), name.c_str(),
                 msg_text(126), c.coda);
      if (gone) n_noz++;
    }
  }
  if (apps) acutRelRb(apps);
  acedSSFree(ss);
  if (rc != RTNORM) return RTERROR;
  acutPrintf(ZT_T("\n%s %d"), msg_text(416), n_cmp);
  acutPrintf(ZT_T("\n%s %d"), msg_text(1223), n_noz);
  return RTNORM;
}
