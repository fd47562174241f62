// The spool list of a line and the spool numbers of its components.
#include "annotation/spool.h"
#include "base/dbf_sort.h"
#include "base/dbft.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "cadkit/xdata.h"
#include "catalogue/line.h"
#include "host/db.h"
#include "host/ss.h"
#include "catalogue/cmp_rec.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define SP_TEXT_CAP 300

const zt_char* text_of(const struct resbuf* d, int code) {
  for (; d; d = d->rbnext)
    if (d->restype == code) return d->resval.rstring;
  return nullptr;
}

// The block name of an insert (empty when unreadable).
void block_of(const ads_name e, zt_char* out) {
  // An unreadable insert gives a null list, which text_of answers with null, so out is empty; b
  // points into d and is copied before the release.
  struct resbuf* d = acdbEntGet(e);
  const zt_char* b = text_of(d, 2);
  zt_strcpy_s(out, SP_TEXT_CAP, b ? b : ZT_T(""));
  acutRelRb(d);
}

// The spool of a component code, three characters.
void spool_of(const zt_char* lcc, zt_char* out) {
  cmp_p c{};
  cmp_init(&c);
  lcc_unpack(lcc, &c);
  zt_strcpy_s(out, 4, c.spool);
  // Short numbers are filled with blanks, "A" to "A  ", because spools are compared as whole texts
  // with zt_strcmp.
  str_pad(out, 4, 3);
}

void no_lcc_box(const ads_name e, int msg) {
  zt_char b[SP_TEXT_CAP], t[SP_TEXT_CAP * 2];
  block_of(e, b);
  zt_snprintf(t, SP_TEXT_CAP * 2, ZT_T("%s %s"), msg_text(msg), b);
  if (msg == 1237) ok_help_1(dcl_id, msg_text(448), t, ZT_T("blck_nocmp"));
  else ok_1(dcl_id, msg_text(448), t);
}

}  // namespace

// Every insert of the component layer; RTERROR when there is none.
int spool_layer_inserts(const zt_char* lycm, ads_name ss) {
  // "_X" searches the whole drawing without asking the user, so components on frozen or
  // switched-off layers count too.
  struct resbuf* f = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, lycm, 0);
  int rc = acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss);
  acutRelRb(f);
  return rc == RTNORM ? RTNORM : RTERROR;
}

int spool_line_list(const zt_char* lycm, dbft* list) {
  ads_name ss;
  if (spool_layer_inserts(lycm, ss) != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(204));
    return RTERROR;
  }
  // The table is defined here only when the caller has not done it; rows already present stay and
  // take part in the search for doubles.
  if (!list->ok) dbft_define(list, ZT_T("SPOOL"), ZT_T(""));
  zt_strcpy_s(list->name, DBF_PATH_CAP, ZT_T("SPOOL"));
  int32_t n = 0;
  acedSSLength(ss, &n);
  int rc = RTNORM;
  for (int32_t i = 0; i < n && rc == RTNORM; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM) continue;
    zt_char lcc[SP_TEXT_CAP], sp[4];
    if (xdata_get(e, app_zt, ZT_T("LCC"), 1000, lcc, SP_TEXT_CAP) != RTNORM) {
      // A component without a code is reported and skipped; the rest of the line is still listed.
      no_lcc_box(e, 91);
      continue;
    }
    spool_of(lcc, sp);
    // A spool gets one row however many components carry it: "A1 ", "A1 " and "B2 " give two rows.
    if (list->nrec > 0 && dbf_locate(ZT_T("SPOOL"), sp, list, nullptr) == RTNORM) continue;
    if (dbft_append_blank(list) != RTNORM || dbft_replace(ZT_T("SPOOL"), sp, list) != RTNORM) rc = RTERROR;
  }
  acedSSFree(ss);
  if (rc == RTNORM && list->nrec > 0) rc = dbft_sort(ZT_T("SPOOL"), list);
  list->curr = list->head;
  return rc;
}

int spool_pick_line(zt_char* lylr, size_t lylr_cap, zt_char* lycm, size_t lycm_cap, dbft* list) {
  int rc = pick_line_layers(lylr, lylr_cap, lycm, lycm_cap);
  if (rc != RTNORM) return rc;
  if (dbft_define(list, ZT_T("SPOOL"), ZT_T("")) != RTNORM) return RTERROR;
  return spool_line_list(lycm, list);
}

// The user may select anything; objects other than inserts on lycm are passed over silently.
// number must be in the three-character form of spool_of, or components that already have it would
// be written and counted again.
int spool_assign(const zt_char* lycm, const zt_char* number) {
  acutPrintf(ZT_T("%s"), msg_text(354));
  ads_name ss;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(372));
    return RTERROR;
  }
  int32_t n = 0, changed = 0;
  acedSSLength(ss, &n);
  int rc = RTNORM;
  for (int32_t i = 0; i < n && rc == RTNORM; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM) continue;
    struct resbuf* d = acdbEntGet(e);
    const zt_char* t = text_of(d, 0);
    const zt_char* l = text_of(d, 8);
    bool mine = t && l && zt_strcmp(t, ZT_T("INSERT")) == 0 && zt_strcmp(l, lycm) == 0;
    acutRelRb(d);
    if (!mine) continue;
    zt_char lcc[SP_TEXT_CAP], sp[4];
    if (xdata_get(e, app_zt, ZT_T("LCC"), 1000, lcc, SP_TEXT_CAP) != RTNORM) {
      no_lcc_box(e, 1237);
      continue;
    }
    spool_of(lcc, sp);
    if (zt_strcmp(sp, number) == 0) continue;
    // The whole code is unpacked, the spool replaced and everything packed again, which carries
    // the component's other data over.
    cmp_p c{};
    cmp_init(&c);
    lcc_unpack(lcc, &c);
    zt_strcpy_s(c.spool, 5, number);
    zt_char packed[SP_TEXT_CAP];
    // spec stays null when packing or building fails, and the test below turns that into RTERROR.
    // The loop then stops; components changed before keep the new number, but no count is shown.
    list_cell* spec = nullptr;
    if (lcc_pack(packed, SP_TEXT_CAP, &c) == RTNORM) {
      spec = build_list(1001, app_zt, 0);
      if (spec) spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, packed, 0), spec);
    }
    if (!spec || xdata_put(e, spec) != RTNORM) rc = RTERROR;
    else changed++;
    list_free(spec);
  }
  acedSSFree(ss);
  if (rc != RTNORM) return RTERROR;
  zt_char title[SP_TEXT_CAP], text[SP_TEXT_CAP * 2];
  zt_snprintf(title, SP_TEXT_CAP, ZT_T("Spool:%s"), number);
  zt_snprintf(text, SP_TEXT_CAP * 2, ZT_T("%s %d  %s"), msg_text(557), (int)changed, msg_text(550));
  ok_1_n(dcl_id, title, text, 40);
  return RTNORM;
}

// The layer is not needed, as line_ss already holds only its inserts. out becomes a set only at
// the first match, so the caller may use or free it only when count is above 0.
int spool_select(const zt_char*, const zt_char* number, const ads_name line_ss, ads_name out, int32_t* count) {
  *count = 0;
  int32_t n = 0;
  acedSSLength(line_ss, &n);
  bool made = false;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(line_ss, i, e) != RTNORM) continue;
    zt_char lcc[SP_TEXT_CAP], sp[4];
    if (xdata_get(e, app_zt, ZT_T("LCC"), 1000, lcc, SP_TEXT_CAP) != RTNORM) {
      no_lcc_box(e, 91);
      continue;
    }
    spool_of(lcc, sp);
    if (zt_strcmp(sp, number) != 0) continue;
    if (!made) {
      // A null set makes acedSSAdd create one holding e; later calls give out as both source and
      // result to extend it.
      if (acedSSAdd(e, nullptr, out) != RTNORM) return RTERROR;
      made = true;
    } else if (acedSSAdd(e, out, out) != RTNORM) {
      return RTERROR;
    }
    (*count)++;
  }
  return RTNORM;
}
