// LIN_EQU_RBL: the definitions of lines and equipment items made again from
// their placed components and nozzles, with the log the keyword opened.
#include "checks/lin_equ_rbl.h"

#include <map>
#include <string>
#include <vector>

#include "base/list.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/layer.h"
#include "cadkit/sysvar.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/line.h"
#include "catalogue/line_list.h"
#include "checks/checks.h"
#include "checks/def_names.h"
#include "equipment/equ_data.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "host/ss.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

#define RBL_TEXT_CAP 400

bool begins(const zt_char* s, const zt_char* p) { return zt_strncmp(s, p, zt_strlen(p)) == 0; }

// The rows of trbl_lin and trbl_equ: the lines and items rebuilt in this
// run, found by their names without trailing blanks.
struct trbl_lin_row {
  def_name line, ly_ori, ly_clr, ly_xlr, pcla, icla, diam;
};
struct trbl_equ_row {
  def_name equip, ly_ori, ly_ee;
};

def_name trimmed(const zt_char* s) {
  def_name t = s ? s : ZT_T("");
  while (!t.empty() && t.back() == ZT_T(' ')) t.pop_back();
  return t;
}

const zt_char* grp_str(const struct resbuf* data, int code) {
  for (const struct resbuf* p = data; p && p->restype != -3; p = p->rbnext)
    if (p->restype == code) return p->resval.rstring;
  return nullptr;
}

// Prints the line and writes it to the log.
void say(FILE* log, const zt_char* fmt, const zt_char* a, const zt_char* b, const zt_char* c) {
  zt_char t[RBL_TEXT_CAP];
  zt_snprintf(t, RBL_TEXT_CAP, fmt, a, b, c);
  acutPrintf(ZT_T("%s"), t);
  if (log) zt_fprintf(log, ZT_T("%s"), t);
}

int block_make_empty(const zt_char* name) {
  struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), name, 0);
  if (rec) {
    acutRelRb(rec);
    return RTNORM;
  }
  const ads_point o = {0, 0, 0};
  struct resbuf* head = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, name, 8, ZT_T("0"), 10, o, 70, 0, 0);
  struct resbuf* end = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
  int rc = head && end && acdbEntMake(head) == RTNORM && acdbEntMake(end) == RTNORM ? RTNORM : RTERROR;
  if (head) acutRelRb(head);
  if (end) acutRelRb(end);
  return rc;
}

// Inserts the block at 0,0,0 and gives the new insert.
int insert_origin(const zt_char* name, ads_name ins) {
  const ads_point o = {0, 0, 0};
  ads_name before = {0, 0};
  acdbEntLast(before);
  if (insert_blk(name, o, 1.0, 1.0, 1.0, 0.0) != RTNORM) return RTERROR;
  if (acdbEntLast(ins) != RTNORM || (ins[0] == before[0] && ins[1] == before[1])) return RTERROR;
  return RTNORM;
}

// What one run keeps.
struct rbl_run {
  FILE* log;
  std::set<def_name> lines, equ;  // defined before the run (35 and 25 columns)
  bool lines_known, equ_known;
  std::vector<trbl_lin_row> trbl_lin;
  std::map<def_name, size_t> lin_at;
  std::vector<trbl_equ_row> trbl_equ;
  std::map<def_name, size_t> equ_at;
  line_ap_rec defaults;
  int n_lin = 0, n_equ = 0;
};

int move_to(const ads_name e, const zt_char* from, const def_name& to) {
  if (to == from) return RTNORM;
  return ent_set_layer(e, to.c_str());
}

int nozzle(rbl_run& r, const ads_name e, const cmp_p& c, const zt_char* layer) {
  def_name name = def_name_cols(c.line, 25);
  if (r.equ.count(name)) return RTNORM;
  def_name key = trimmed(name.c_str());
  auto at = r.equ_at.find(key);
  if (at != r.equ_at.end()) {
    move_to(e, layer, r.trbl_equ[at->second].ly_ee);
    return RTNORM;
  }
  r.n_equ++;
  short fresh = begins(layer, ZT_T("EE")) ? 0 : 1;
  zt_char ee[RBL_LAYER_CAP];
  if (equ_def_make(key.c_str(), fresh, layer, ee) != RTNORM) return RTERROR;
  r.equ_at[key] = r.trbl_equ.size();
  r.trbl_equ.push_back({key, layer, ee});
  if (fresh) ent_set_layer(e, ee);
  say(r.log, ZT_T("\n%s %s - Layer=%s"), msg_text(1281), key.c_str(), ee);
  return RTNORM;
}

int line_cmp(rbl_run& r, const ads_name e, const cmp_p& c, const zt_char* layer, const zt_char* diam) {
  def_name name = def_name_cols(c.line, 35);
  if (r.lines.count(name)) return RTNORM;
  def_name key = trimmed(name.c_str());
  auto at = r.lin_at.find(key);
  if (at != r.lin_at.end()) {
    const trbl_lin_row& row = r.trbl_lin[at->second];
    move_to(e, layer, begins(layer, ZT_T("XLR")) ? row.ly_xlr : row.ly_clr);
    if (trimmed(c.pcla) != trimmed(row.pcla.c_str()) || trimmed(c.icla) != trimmed(row.icla.c_str()) ||
        trimmed(diam) != trimmed(row.diam.c_str())) {
      if (r.log) {
        zt_fprintf(r.log, ZT_T("\n%s %s"), msg_text(1283), c.cod);
        zt_fprintf(r.log, ZT_T("\nCOD=%-37s - PCLA=%s - ICLA=%s - DIAM=%s"), c.cod, c.pcla, c.icla, diam);
        zt_fprintf(r.log, ZT_T("\nLINE=%-35s - PCLA=%s - ICLA=%s - DIAM=%s"), row.line.c_str(), row.pcla.c_str(),
                   row.icla.c_str(), row.diam.c_str());
      }
    }
    return RTNORM;
  }
  r.n_lin++;
  line_ap_rec l = r.defaults;
  zt_strcpy_s(l.line, sizeof l.line / sizeof(zt_char), name.c_str());
  zt_strcpy_s(l.pcla, sizeof l.pcla / sizeof(zt_char), c.pcla);
  zt_strcpy_s(l.icla, sizeof l.icla / sizeof(zt_char), c.icla);
  zt_strcpy_s(l.d1, sizeof l.d1 / sizeof(zt_char), diam);
  short fresh = begins(layer, ZT_T("CLR")) || begins(layer, ZT_T("XLR")) ? 0 : 1;
  zt_char clr[RBL_LAYER_CAP], xlr[RBL_LAYER_CAP];
  if (line_def_make(&l, fresh, layer, clr, xlr) != RTNORM) return RTERROR;
  r.lin_at[key] = r.trbl_lin.size();
  r.trbl_lin.push_back({key, layer, clr, xlr, c.pcla, c.icla, diam});
  if (fresh) {
    ent_set_layer(e, clr);
    int old = 0;
    layer_color(clr, &old, gen_def.clr_co);
  }
  say(r.log, ZT_T("\n%s %s - Layer=%s"), msg_text(1282), key.c_str(), clr + 1);
  return RTNORM;
}

// One insert of the selection: passed over unless it is a component of
// the catalogue with its code, layer and first connection.
int one_insert(rbl_run& r, const ads_name e, const struct resbuf* apps) {
  struct resbuf* data = acdbEntGetX(e, apps);
  if (!data) return RTNORM;
  zt_char lcc[LCC_CMP_LEN + 20], d1[RBL_TEXT_CAP], layer[RBL_LAYER_CAP];
  const zt_char* ly = grp_str(data, 8);
  bool ok = ly && zt_strlen(ly) < RBL_LAYER_CAP &&
            xdata_list_get(data, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 20) == RTNORM &&
            xdata_list_get(data, ZT_T("D1"), 1000, d1, RBL_TEXT_CAP) == RTNORM;
  if (ok) zt_strcpy_s(layer, RBL_LAYER_CAP, ly);
  acutRelRb(data);
  if (!ok) return RTNORM;
  cmp_p c{};
  cmp_init(&c);
  lcc_unpack(lcc, &c);
  if (cod_lookup(&c) != RTNORM) return RTNORM;
  // The first diameter: the first six columns of the connection code.
  zt_char diam[7];
  size_t k = 0;
  for (; k < 6 && d1[k]; k++) diam[k] = d1[k];
  diam[k] = 0;
  if (zt_strncmp(c.cls, ZT_T("NOZZLE"), 6) == 0) return r.equ_known ? nozzle(r, e, c, layer) : RTNORM;
  return r.lines_known ? line_cmp(r, e, c, layer, diam) : RTNORM;
}

bool has_rows(const dbf* t) { return t && t->ok && t->head; }

}  // namespace

int line_def_make(const line_ap_rec* line, short new_layer, const zt_char* cmp_layer, zt_char* clr, zt_char* xlr) {
  if (block_make_empty(ZT_T("LINE")) != RTNORM) return RTERROR;
  ads_name ins;
  if (insert_origin(ZT_T("LINE"), ins) != RTNORM) return RTERROR;
  zt_char lr[RBL_LAYER_CAP];
  if (new_layer) {
    if (new_layer_name(ZT_T("LR"), lr, RBL_LAYER_CAP, nullptr) != RTNORM) return RTERROR;
    zt_snprintf(clr, RBL_LAYER_CAP, ZT_T("C%s"), lr);
    zt_snprintf(xlr, RBL_LAYER_CAP, ZT_T("X%s"), lr);
  } else {
    zt_strcpy_s(lr, RBL_LAYER_CAP, cmp_layer + 1);
    if (begins(cmp_layer, ZT_T("CLR"))) {
      zt_strcpy_s(clr, RBL_LAYER_CAP, cmp_layer);
      zt_snprintf(xlr, RBL_LAYER_CAP, ZT_T("X%s"), lr);
    } else {
      zt_snprintf(clr, RBL_LAYER_CAP, ZT_T("C%s"), lr);
      zt_strcpy_s(xlr, RBL_LAYER_CAP, cmp_layer);
    }
  }
  if (ent_set_layer(ins, lr) != RTNORM) return RTERROR;
  zt_char lcc[LCC_LINE_LEN + 1], date[40];
  if (lcc_line_pack(lcc, LCC_LINE_LEN + 1, line) != RTNORM) return RTERROR;
  cdate_text(date, 40);
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, lcc, 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("DAT"), 1000, date, 0), spec);
  int rc = list_len(spec) == 3 ? xdata_set(ins, spec) : RTERROR;
  list_free(spec);
  return rc;
}

int equ_def_make(const zt_char* name, short new_layer, const zt_char* noz_layer, zt_char* ee) {
  if (block_make_empty(ZT_T("EQUIP")) != RTNORM) return RTERROR;
  ads_name ins;
  if (insert_origin(ZT_T("EQUIP"), ins) != RTNORM || equ_xdata_put(ins, name) != RTNORM) return RTERROR;
  if (new_layer) {
    if (new_layer_name(ZT_T("EE"), ee, RBL_LAYER_CAP, nullptr) != RTNORM) return RTERROR;
    zt_char col[20];
    zt_snprintf(col, 20, ZT_T("%d"), (int)gen_def.ee_co);
    if (acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_N"), RTSTR, ee, RTSTR, ZT_T("_C"), RTSTR, col, RTSTR, ee,
                     RTSTR, ZT_T(""), RTNONE) != RTNORM)
      return RTERROR;
  } else {
    zt_strcpy_s(ee, RBL_LAYER_CAP, noz_layer);
  }
  return ent_set_layer(ins, ee) == RTNORM ? RTNORM : RTERROR;
}

int lin_equ_rbl_cmd(FILE* log, const zt_char* log_path) {
  if (log) {
    zt_fprintf(log, ZT_T("\n%s"), msg_text(1280));
    zt_fprintf(log, ZT_T("\n%s %s\n"), msg_text(1183), log_path ? log_path : ZT_T(""));
  }
  if (!ldwg_curr) return RTERROR;
  rbl_run r;
  r.log = log;
  r.lines_known = has_rows(ldwg_curr->l_lin);
  r.equ_known = has_rows(ldwg_curr->l_equ);
  struct resbuf* f = acutBuildList(RTDXF0, ZT_T("INSERT"), 0);
  ads_name ss;
  int got = f ? acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss) : RTERROR;
  if (f) acutRelRb(f);
  if (got != RTNORM) return RTERROR;
  if (log) zt_fprintf(log, ZT_T("\n%s"), msg_text(r.lines_known || r.equ_known ? 1299 : 1298));
  if ((r.lines_known && def_names_read(ldwg_curr->l_lin, ZT_T("LCC_1000"), 35, &r.lines) != RTNORM) ||
      (r.equ_known && def_names_read(ldwg_curr->l_equ, ZT_T("EQU_1000"), 25, &r.equ) != RTNORM)) {
    acedSSFree(ss);
    return RTERROR;
  }
  r.defaults = line_ap_rec{};
  r.defaults.gas_fl = gen_def.gas_fl;
  r.defaults.gap_bw = gen_def.gap_bw_n ? gen_def.gap_bw_r : 0.0;
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  int32_t n = 0;
  acedSSLength(ss, &n);
  int rc = apps ? RTNORM : RTERROR;
  for (int32_t i = 0; i < n && rc == RTNORM; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) == RTNORM) rc = one_insert(r, e, apps);
  }
  if (apps) acutRelRb(apps);
  acedSSFree(ss);
  if (rc != RTNORM) return RTERROR;
  zt_char cnt[20];
  say(log, ZT_T("\n\n%s"), msg_text(1300), nullptr, nullptr);
  zt_snprintf(cnt, 20, ZT_T("%d"), r.n_lin);
  say(log, ZT_T("\n%s %s %s"), msg_text(1284), msg_text(1051), cnt);
  zt_snprintf(cnt, 20, ZT_T("%d"), r.n_equ);
  say(log, ZT_T("\n%s %s %s"), msg_text(1284), msg_text(260), cnt);
  // What else lay on a nozzle's former layer follows the equipment.
  for (const trbl_equ_row& row : r.trbl_equ) {
    if (row.ly_ori == row.ly_ee) continue;
    struct resbuf* lf = acutBuildList(8, row.ly_ori.c_str(), 0);
    ads_name on;
    if (lf && acedSSGet(ZT_T("_X"), nullptr, nullptr, lf, on) == RTNORM) {
      ss_set_layer(on, row.ly_ee.c_str());
      acedSSFree(on);
    }
    if (lf) acutRelRb(lf);
  }
  if (r.n_lin > 0 && line_list_refresh() != RTNORM) return RTERROR;
  if (r.n_equ > 0 && equ_index_build() != RTNORM) return RTERROR;
  return RTNORM;
}
