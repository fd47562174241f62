// EED_CHCK: components and nozzles whose system data are missing or too
// short for their catalogue definition, each shown and offered for
// deletion. EOF_CHCK: the drawing's entity chain walked until it ends or an
// entity comes a second time, which is shown and offered for deletion.
#include "base/dbft.h"
#include "base/dump.h"
#include "base/str.h"
#include "cadkit/ent_chain.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "checks/checks.h"
#include "checks/data_check.h"
#include "host/db.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// Two checks that find damaged entities and offer them for deletion. The first takes a selection,
// keeps the blocks on the layers concerned, and finds through the code table and then the PDL
// table how many connections each must have; the entity's extended data is then measured against
// that number. The second leaves the walk to ent_chain_walk and handles the entity it reports. In
// the first check a damaged component is a finding, not a failure, so the loop goes on; only
// unreadable data or missing table fields end it with RTERROR.
#define EED_TEXT_CAP 300
#define EED_PROGRESS_STEP 15
// A shortest accepted length: 65 characters pass, 64 give error code 5.
#define EED_LCC_MIN 65
// With 11 characters a connection code just reaches the first column of the class field; 10 give
// error code 7.
#define EED_DN_MIN 11

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }
// Compares over the length of p alone, so "CLR_1" begins with "CLR".
bool begins(const zt_char* s, const zt_char* p) { return zt_strncmp(s, p, zt_strlen(p)) == 0; }

// Gives the first text with that code from the entity's own data. The search stops at -3, where
// the extended data starts, so nothing is picked up from there.
const zt_char* text_of(const struct resbuf* d, int code) {
  for (; d; d = d->rbnext) {
    if (d->restype == -3) return nullptr;
    if (d->restype == code) return d->resval.rstring;
  }
  return nullptr;
}

// A catalogue field that must be there: false when the table lacks it.
bool field_of(dbft* t, const zt_char* name, zt_char* out, size_t cap) {
  out[0] = 0;
  return t && dbft_field_pos(t, name) && dbft_field(name, t, out, cap) == RTNORM;
}

// The length of the first text of a group (-1 when there is no group).
int group_text_len(struct resbuf* data, const zt_char* group) {
  // -1 for a missing group and 0 for a group without text stay apart, because eed_error_code
  // reports them under different codes.
  struct resbuf* g = xdata_find_group(data, group);
  if (!g) return -1;
  struct resbuf* t = rb_find_in_group(g, 1000);
  return t && t->resval.rstring ? (int)zt_strlen(t->resval.rstring) : 0;
}

// Its object is a candidate: 1 examined, 0 left, RTERROR unreadable. The
// code key of the block name goes to key.
int examined(const struct resbuf* data, zt_char* key, size_t cap) {
  const zt_char* ly = text_of(data, 8);
  if (!ly) return RTERROR;
  const bool clr = begins(ly, ZT_T("CLR")), ee = begins(ly, ZT_T("EE"));
  if (!clr && !ee) return 0;
  const zt_char* type = text_of(data, 0);
  if (!type) return RTERROR;
  if (!is(type, ZT_T("INSERT"))) return 0;
  const zt_char* blk = text_of(data, 2);
  if (!blk) return RTERROR;
  key[0] = 0;
  strsub(key, cap, blk, 1, 3);
  // On the EE layers only nozzles are examined; on the CLR layers every block is.
  if (ee && !is(key, ZT_T("NOZ"))) return 0;
  return 1;
}

}  // namespace

// Returns the first fault met, 0 if there is none. Codes 1 to 3 mean that the extended data or its
// application name is missing or foreign, 4 and 5 that LCC is missing or too short, 6 and 7 the
// same for a connection group. conn is set for 6 and 7 alone; with ncp 0 no connection is looked
// at.
int eed_error_code(struct resbuf* data, int ncp, int* conn) {
  *conn = 0;
  const struct resbuf* x = data;
  while (x && x->restype != -3) x = x->rbnext;
  if (!x) return 1;
  // The first item after -3 must name the application, otherwise the groups behind it are not
  // read.
  const struct resbuf* app = x->rbnext;
  if (!app || app->restype != 1001) return 2;
  if (!app->resval.rstring || !is(app->resval.rstring, app_zt)) return 3;
  const int lcc = group_text_len(data, ZT_T("LCC"));
  if (lcc < 0) return 4;
  if (lcc < EED_LCC_MIN) return 5;
  // Expects the groups D1 to D<ncp> without a gap and stops at the first bad one.
  for (int k = 1; k <= ncp; k++) {
    zt_char g[8];
    zt_snprintf(g, 8, ZT_T("D%d"), k);
    const int n = group_text_len(data, g);
    if (n < 0 || n < EED_DN_MIN) {
      *conn = k;
      return n < 0 ? 6 : 7;
    }
  }
  return 0;
}

// RTNORM means that the entity was shown, whether or not the user had it deleted; RTERROR means
// that it could not be brought into view.
int eed_err_show(const ads_name ent, const zt_char* text1, const zt_char* text2, double zoom_size, int code) {
  acutPrintf(ZT_T("\n**ERROR code:%d"), code);
  ads_point w, u;
  if (ent_pt_wcs(ent, 10, w) != RTNORM) return RTERROR;
  // The view UCS must be set before the point is converted, since the conversion goes to the UCS
  // current at that moment.
  if (ucs_view() != RTNORM || trans_pt(w, 0, 1, u) != RTNORM) return RTERROR;
  // A square around the insertion point: with size 2000 and a point at 500,500 it runs from
  // -500,-500 to 1500,1500.
  const ads_point c1 = {u[0] - zoom_size / 2, u[1] - zoom_size / 2, 0};
  const ads_point c2 = {u[0] + zoom_size / 2, u[1] + zoom_size / 2, 0};
  if (zoom_window(c1, c2) != RTNORM) return RTERROR;
  acedRedraw(ent, 3);
  if (ok_cancel_2(dcl_id, ZT_T(" "), text1, text2) == RTNORM) {
    acedRedraw(ent, 4);
    acdbEntDel(ent);
  } else {
    acedRedraw(ent, 4);
  }
  return RTNORM;
}

int eed_check() {
  acutPrintf(ZT_T("\n%s\n%s"), msg_text(452), msg_text(354));
  ads_name ss;
  // With null arguments the user is asked to select objects; an empty selection ends the check
  // with a message.
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(372));
    return RTERROR;
  }
  double size = 2000.0;
  zt_char prompt[EED_TEXT_CAP];
  zt_snprintf(prompt, EED_TEXT_CAP, ZT_T("\n%s <2000.0>: "), msg_text(364));
  // Refuses negative input but lets Enter through, which then arrives as RTNONE and stands for the
  // default.
  acedInitGet(RSG_NONEG, nullptr);
  int got = acedGetDist(nullptr, prompt, &size);
  if (got == RTNONE) size = 2000.0;
  else if (got != RTNORM) {
    acedSSFree(ss);
    return RTERROR;
  }
  // acdbEntGetX returns extended data only for the applications named here, so data of others does
  // not reach the checks.
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  int32_t count = 0;
  acedSSLength(ss, &count);
  int rc = RTNORM, errors = 0, shown = 0;
  for (int32_t i = 0; i < count && rc == RTNORM; i++) {
    if (acedUsrBrk()) break;
    // Reports after every 15th object. shown counts the reports, and the first one is preceded by
    // a new line.
    if ((i + 1) % EED_PROGRESS_STEP == 0) {
      if (!shown) acutPrintf(ZT_T("\n"));
      print_progress(msg_text(365), (double)(i + 1) / count, shown++);
    }
    ads_name e;
    struct resbuf* data = nullptr;
    if (acedSSName(ss, i, e) != RTNORM || !(data = acdbEntGetX(e, apps))) {
      rc = RTERROR;
      break;
    }
    zt_char key[8];
    int ex = examined(data, key, 8);
    // An object that is no candidate is skipped, an unreadable one ends the loop through rc; the
    // data is released in both cases.
    if (ex != 1) {
      if (ex == RTERROR) rc = RTERROR;
      acutRelRb(data);
      continue;
    }
    // Stays -1 while the number of connections is unknown, and the component is then not judged.
    int ncp = -1;
    zt_char v[EED_TEXT_CAP];
    // A code or PDL without a catalogue row is only printed and the loop goes on, while a missing
    // table field ends it.
    if (!tcod || dbf_locate(ZT_T("COD"), key, tcod, nullptr) != RTNORM) {
      acutPrintf(ZT_T("%s %s %s"), msg_text(22), key, msg_text(7));
    } else if (!field_of(tcod, ZT_T("PDL"), v, EED_TEXT_CAP)) {
      rc = RTERROR;
    } else {
      rtrim(v);
      if (!tpdl || dbf_locate(ZT_T("PDL"), v, tpdl, nullptr) != RTNORM) {
        acutPrintf(ZT_T("\n%s %s PDL=%s %s %s"), msg_text(445), msg_text(93), v, msg_text(94),
                   tpdl ? tpdl->name : ZT_T(""));
      } else if (!field_of(tpdl, ZT_T("NCP"), v, EED_TEXT_CAP)) {
        rc = RTERROR;
      } else {
        ncp = (int)zt_strtol(v, nullptr, 10);
      }
    }
    if (ncp >= 0) {
      int conn = 0;
      const int code = eed_error_code(data, ncp, &conn);
      if (code > 0) {
        errors++;
        // Faults of the extended data as a whole share one message, those of a single group the
        // other.
        const int first = code <= 3 ? 453 : 91;
        if (eed_err_show(e, msg_text(first), msg_text(454), size, code) != RTNORM) rc = RTERROR;
      }
    }
    // Belongs to the caller even when the entity has just been deleted.
    acutRelRb(data);
  }
  acutRelRb(apps);
  if (rc == RTNORM) {
    if (!shown) acutPrintf(ZT_T("\n"));
    print_progress(msg_text(365), 1.0, shown);
    if (errors == 0) ok_1(dcl_id, msg_text(448), msg_text(68));
  }
  acedSSFree(ss);
  return rc;
}

int eof_check() {
  int looped = 0;
  ads_name e;
  // RTNORM means that the chain came to its end. Otherwise looped tells a repeated entity,
  // returned in e, from a walk that failed for another reason.
  if (ent_chain_walk(nullptr, nullptr, &looped, e) == RTNORM) return RTNORM;
  if (!looped) return RTERROR;
  struct resbuf* data = acdbEntGet(e);
  if (data) rb_print(data);
  acutRelRb(data);
  zt_char title[EED_TEXT_CAP];
  zt_snprintf(title, EED_TEXT_CAP, ZT_T("%s %s"), msg_text(445), msg_text(1214));
  // The result stays RTERROR even after the deletion; whether the chain now ends shows only when
  // the check is run again.
  if (ok_can_hlp_1(dcl_id, title, msg_text(454), ZT_T("entnext_er"), 2) == RTNORM) acdbEntDel(e);
  return RTERROR;
}
