// The drawing-wide connection-point table and its pipe-axis table.
#include <string>
#include <unordered_map>

#include "records/code_str.h"
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "base/pt.h"
#include "cadkit/xdata.h"
#include "cadkit/xref.h"
#include "records/cmp_p.h"
#include "catalogue/connect.h"
#include "catalogue/row_put.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/trace.h"
#include "host/db.h"
#include "host/ss.h"

namespace {

typedef std::basic_string<zt_char> ztext;

void trace(const zt_char* label) {
  if (time_debug) elapsed_print(label);
}

int define_tables(dbf* tcnpt, dbf* tcnpt_pipe) {
  if (dbf_define(tcnpt, RT3DPOINT, ZT_T("PT"), RTENAME, ZT_T("EN"), RTSTR, ZT_T("LY"), RTSTR, ZT_T("D"), RTSTR,
                 ZT_T("XREF"), 0) != RTNORM)
    return RTERROR;
  if (gen_def.pip_axis && tcnpt_pipe &&
      dbf_define(tcnpt_pipe, RT3DPOINT, ZT_T("PT1"), RT3DPOINT, ZT_T("PT2"), RTSTR, ZT_T("LY"), RTENAME, ZT_T("EN"),
                 RTSTR, ZT_T("XREF"), 0) != RTNORM)
    return RTERROR;
  return RTNORM;
}

// The class of a code key in the code table, its first six characters (six
// blanks when the key is not there); remembered per key for the call.
struct class_cache {
  std::unordered_map<ztext, ztext> by_key;
  const ztext& get(const zt_char* key) {
    auto it = by_key.find(key);
    if (it != by_key.end()) return it->second;
    ztext cls = ZT_T("      ");
    zt_char v[64];
    if (tcod && key[0] && dbf_locate(ZT_T("COD"), key, tcod, nullptr) == RTNORM &&
        dbft_field(ZT_T("CLS"), tcod, v, 64) == RTNORM) {
      cls = v;
      cls.resize(6, ZT_T(' '));
    }
    return by_key.emplace(key, cls).first->second;
  }
};

int fill_one(const ads_name e, dbf* tcnpt, dbf* tcnpt_pipe, short xref, class_cache* cache) {
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  struct resbuf* data = apps ? acdbEntGetX(e, apps) : nullptr;
  acutRelRb(apps);
  if (!data) return RTERROR;
  int rc = RTNORM;
  struct resbuf* ly = nullptr;
  for (struct resbuf* r = data; r; r = r->rbnext)
    if (r->restype == 8) {
      ly = r;
      break;
    }
  const zt_char* xr = xref ? ZT_T("1") : ZT_T("");
  int pipe = 0;
  if (!ly || !ly->resval.rstring) {
    rc = RTERROR;
  } else if (gen_def.pip_axis) {
    struct resbuf* lcc = xdata_find_item(data, ZT_T("LCC"), 1000);
    if (!lcc || !lcc->resval.rstring) {
      acutRelRb(data);
      return RTNORM;  // no component code: not part of the model
    }
    cmp_p c = {};
    lcc_unpack(lcc->resval.rstring, &c);
    zt_char key[4] = {0};
    for (int i = 0; i < 3 && c.cod[i]; i++) key[i] = c.cod[i];
    if (tcnpt_pipe && cache->get(key) == ZT_T("PIPE  ")) {
      pipe = 1;
      if (dbf_append(tcnpt_pipe) != RTNORM || row_put_ename(tcnpt_pipe, ZT_T("EN"), e) != RTNORM ||
          row_put_text(tcnpt_pipe, ZT_T("LY"), ly->resval.rstring) != RTNORM ||
          row_put_text(tcnpt_pipe, ZT_T("XREF"), xr) != RTNORM)
        rc = RTERROR;
    }
  }
  for (int n = 1; rc == RTNORM; n++) {
    zt_char grp[8], dn[8];
    zt_snprintf(grp, 8, ZT_T("D%d"), n);
    struct resbuf* p = xdata_find_item(data, grp, 1011);
    if (!p) break;
    ads_point pt = {p->resval.rpoint[0], p->resval.rpoint[1], p->resval.rpoint[2]};
    if (pipe && (n == 1 || n == 2) && row_put_pt(tcnpt_pipe, n == 1 ? ZT_T("PT1") : ZT_T("PT2"), pt) != RTNORM) {
      rc = RTERROR;
      break;
    }
    pt_round(pt);
    zt_snprintf(dn, 8, ZT_T("%d"), n);
    if (dbf_append(tcnpt) != RTNORM || row_put_pt(tcnpt, ZT_T("PT"), pt) != RTNORM ||
        row_put_text(tcnpt, ZT_T("LY"), ly->resval.rstring) != RTNORM ||
        row_put_ename(tcnpt, ZT_T("EN"), e) != RTNORM ||
        row_put_text(tcnpt, ZT_T("D"), dn) != RTNORM || row_put_text(tcnpt, ZT_T("XREF"), xr) != RTNORM)
      rc = RTERROR;
  }
  acutRelRb(data);
  return rc;
}

int select_inserts(const zt_char* layers, ads_name ss) {
  struct resbuf* filter = acutBuildList(8, layers, RTDXF0, ZT_T("INSERT"), 0);
  int rc = filter ? acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, ss) : RTERROR;
  acutRelRb(filter);
  return rc == RTNORM ? RTNORM : RTERROR;
}

// The plant entities of the attached drawings.
int fill_xrefs(dbf* tcnpt, dbf* tcnpt_pipe) {
  dbft* txref = dbft_new();
  if (!txref) return RTERROR;
  int rc = txref_fill(txref);
  ads_name ss = {0, 0};
  if (rc == RTNORM && txref->head) {
    rc = xref_has_plant(txref, ss);
    int32_t n = 0;
    if (rc == RTNORM && acedSSLength(ss, &n) == RTNORM) {
      rc = cnpt_fill(ss, tcnpt, tcnpt_pipe, 1);
      acedSSFree(ss);
    }
  }
  dbft_free(txref);
  return rc;
}

}  // namespace

int cnpt_fill(const ads_name ss, dbf* tcnpt, dbf* tcnpt_pipe, short xref) {
  int32_t n = 0;
  if (!tcnpt || acedSSLength(ss, &n) != RTNORM) return RTERROR;
  class_cache cache;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM) return RTERROR;
    if (fill_one(e, tcnpt, tcnpt_pipe, xref, &cache) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int zt_cnpt_all(dbf* tcnpt, dbf* tcnpt_pipe, short mode, const zt_char* layer1, const zt_char* layer2) {
  if (!tcnpt) return RTERROR;
  trace(ZT_T("**zt_cnpt_all 1"));
  zt_char layers[200];
  if (mode == 0) zt_strcpy_s(layers, 200, ZT_T("CLR*,EE*,XLR*,XE*"));
  else zt_snprintf(layers, 200, ZT_T("%s,%s"), layer1 ? layer1 : ZT_T(""), layer2 ? layer2 : ZT_T(""));
  ads_name ss;
  if (select_inserts(layers, ss) != RTNORM) return RTERROR;
  trace(ZT_T("**zt_cnpt_all 2"));
  if (define_tables(tcnpt, tcnpt_pipe) != RTNORM) {
    acedSSFree(ss);
    return RTERROR;
  }
  int rc = cnpt_fill(ss, tcnpt, tcnpt_pipe, 0);
  acedSSFree(ss);
  trace(ZT_T("**zt_cnpt_all 3"));
  if (rc == RTNORM && mode != 1) {
    trace(ZT_T("**zt_cnpt_all 4"));
    rc = fill_xrefs(tcnpt, tcnpt_pipe);
  }
  trace(ZT_T("**zt_cnpt_all 5"));
  return rc;
}

int zt_cnpt_equ(dbf* tcnpt) {
  if (!tcnpt) return RTERROR;
  trace(ZT_T("**zt_cnpt_equ 1"));
  dbf* pipes = dbf_new();
  if (!pipes) return RTERROR;
  int rc = define_tables(tcnpt, pipes);
  trace(ZT_T("**zt_cnpt_equ 2"));
  ads_name ss;
  if (rc == RTNORM && select_inserts(ZT_T("EE*,XE*"), ss) == RTNORM) {
    rc = cnpt_fill(ss, tcnpt, pipes, 0);
    acedSSFree(ss);
  }
  trace(ZT_T("**zt_cnpt_equ 3"));
  if (rc == RTNORM) rc = fill_xrefs(tcnpt, pipes);
  trace(ZT_T("**zt_cnpt_equ 4"));
  dbf_free(pipes);
  trace(ZT_T("**zt_cnpt_equ 5"));
  return rc;
}
