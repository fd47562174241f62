// The lines and equipment items defined inside the attached drawings.
#include "annotation/msel.h"
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/msgbox.h"
#include "cadkit/xdata.h"
#include "host/db.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/line_ap.h"
#include "records/msg_table.h"

namespace {

#define XR_TEXT_CAP 300

// Gives the first value of that group as a pointer into the list itself, so it must be used before
// acutRelRb frees d; null when d is null or has no such group.
const zt_char* text_of(const struct resbuf* d, int code) {
  for (; d; d = d->rbnext)
    if (d->restype == code) return d->resval.rstring;
  return nullptr;
}

bool begins(const zt_char* s, const zt_char* p) { return zt_strncmp(s, p, zt_strlen(p)) == 0; }

// Prints the data of an entity whose successor is itself, then the box.
void broken_chain(const zt_char* xr, const struct resbuf* d) {
  acutPrintf(ZT_T("%s %s\n%s %s:"), msg_text(445), msg_text(1214), msg_text(339), xr);
  // Groups 0 to 9 carry strings, so only those are read through rstring; other groups may hold
  // other members of the union.
  for (const struct resbuf* r = d; r; r = r->rbnext)
    if (r->restype >= 0 && r->restype < 10 && r->resval.rstring) acutPrintf(ZT_T("\n(%d . %s)"), r->restype, r->resval.rstring);
  ok_help_1(dcl_id, msg_text(446), msg_text(1214), ZT_T("xref_eof_e"));
}

// One attached drawing: its block's entities from the first.
int one_xref(const zt_char* xr, const zt_char* prefix, const zt_char* block, const zt_char* group, dbft* target,
             struct resbuf* apps) {
  zt_char ly_px[XR_TEXT_CAP], blk[XR_TEXT_CAP];
  // Names from an attached drawing come as drawing, bar, name: with xr "SITE" and prefix "LR" the
  // layers sought begin with "SITE|LR". A cut text would match the wrong layers or blocks, hence
  // the length test below.
  int n1 = zt_snprintf(ly_px, XR_TEXT_CAP, ZT_T("%s|%s"), xr, prefix);
  int n2 = zt_snprintf(blk, XR_TEXT_CAP, ZT_T("%s|%s"), xr, block);
  if (n1 < 0 || n1 >= XR_TEXT_CAP || n2 < 0 || n2 >= XR_TEXT_CAP) return RTERROR;
  ads_name e = {0, 0};
  if (block_first_ent(xr, e) != RTNORM) return RTERROR;
  bool lines = zt_strcmp(prefix, ZT_T("LR")) == 0;
  for (;;) {
    // The apps list makes the extended data come along; xdata_list_get reads it from d.
    struct resbuf* d = acdbEntGetX(e, apps);
    if (!d) return RTERROR;
    const zt_char* type = text_of(d, 0);
    if (type && zt_strcmp(type, ZT_T("INSERT")) == 0) {
      const zt_char* ly = text_of(d, 8);
      const zt_char* bn = text_of(d, 2);
      if (!ly || !bn) {
        acutRelRb(d);
        return RTERROR;
      }
      // The layer needs only the beginning, since the rest tells the items apart; the block name
      // must be the same in full. An item without readable data still gets its row, with an empty
      // NAME.
      if (begins(ly, ly_px) && zt_strcmp(bn, blk) == 0) {
        zt_char code[XR_TEXT_CAP] = ZT_T(""), name[XR_TEXT_CAP] = ZT_T("");
        if (xdata_list_get(d, group, 1000, code, XR_TEXT_CAP) == RTNORM) {
          if (lines) {
            line_ap_rec l{};
            lcc_line_unpack(code, &l);
            zt_strcpy_s(name, XR_TEXT_CAP, l.line);
          } else {
            lcc_line_name(code, name, XR_TEXT_CAP);
          }
        }
        if (dbft_append_blank(target) != RTNORM || dbft_replace(ZT_T("LY"), ly, target) != RTNORM ||
            dbft_replace(ZT_T("NAME"), name, target) != RTNORM || dbft_replace(ZT_T("XREF"), xr, target) != RTNORM) {
          acutRelRb(d);
          return RTERROR;
        }
      }
    }
    // d is held until the successor is known, because broken_chain prints it.
    ads_name next;
    if (acdbEntNext(e, next) != RTNORM) {
      acutRelRb(d);
      return RTNORM;
    }
    // An entity that is its own successor would keep this loop going forever. The drawing ends
    // here with RTNORM, so the next attached drawing is still read.
    if (next[0] == e[0] && next[1] == e[1]) {
      broken_chain(xr, d);
      acutRelRb(d);
      return RTNORM;
    }
    acutRelRb(d);
    e[0] = next[0];
    e[1] = next[1];
  }
}

}  // namespace

int get_xref_lin_equ(dbft* txref, const zt_char* prefix, const zt_char* block, const zt_char* group, dbft* target) {
  if (!txref || !target) return RTERROR;
  if (txref->nrec <= 0 || !txref->head) return RTNORM;
  if (zt_strcmp(prefix, ZT_T("LR")) != 0 && zt_strcmp(prefix, ZT_T("EE")) != 0) return RTERROR;
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  int rc = RTNORM;
  for (txref->curr = txref->head; txref->curr && rc == RTNORM; txref->curr = txref->curr->next) {
    zt_char xr[XR_TEXT_CAP];
    if (dbft_field(ZT_T("NAME"), txref, xr, XR_TEXT_CAP) != RTNORM) {
      rc = RTERROR;
      break;
    }
    // A blank left before the bar would match no layer and no block.
    rtrim(xr);
    rc = one_xref(xr, prefix, block, group, target, apps);
  }
  acutRelRb(apps);
  txref->curr = txref->head;
  return rc;
}
