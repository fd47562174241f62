// Polyline components on the sheet: the polyline of the 3D block, scaled
// to the sheet, with the end symbols of its flanged, welded and screwed
// ends, made into a block of its own.
#include <cmath>

#include "base/dxf_type.h"
#include "base/list.h"
#include "base/util.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/cmp_xdata.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "host/ss.h"
#include "isometric/iso_sheet.h"
#include "isometric/iso_work.h"
#include "records/cmp_p.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_text_cap = 501;

bool block_exists(const zt_char* name) {
  struct resbuf* r = acdbTblSearch(ZT_T("BLOCK"), name, 0);
  if (!r) return false;
  acutRelRb(r);
  return true;
}

struct resbuf* find(struct resbuf* l, int code) {
  for (; l; l = l->rbnext)
    if (l->restype == code) return l;
  return nullptr;
}

// The entity list of a copy: the drawing groups of the definition's entity,
// on layer "0", without its names and owner.
struct resbuf* copy_list(struct resbuf* d, const ads_point normal, bool to_wcs) {
  struct resbuf* head = nullptr;
  struct resbuf* tail = nullptr;
  for (struct resbuf* r = d; r; r = r->rbnext) {
    if (r->restype == -1 || r->restype == -2 || r->restype == 5 || r->restype == 330 || r->restype == 8 ||
        r->restype == 210 || r->restype == 100 || r->restype == 102 || r->restype == -3)
      continue;
    struct resbuf* c = acutNewRb(r->restype);
    if (!c) {
      acutRelRb(head);
      return nullptr;
    }
    bool text = dxf_restype(r->restype) == RTSTR;
    if (text) c->resval.rstring = r->resval.rstring ? acad_strdup(r->resval.rstring) : nullptr;
    else c->resval = r->resval;
    if (text && r->resval.rstring && !c->resval.rstring) {
      acutRelRb(c);
      acutRelRb(head);
      return nullptr;
    }
    if (to_wcs && r->restype == 10) trans_pt(r->resval.rpoint, 1, 0, c->resval.rpoint);
    if (tail) tail->rbnext = c;
    else head = c;
    tail = c;
    if (r->restype == 0) {
      c->rbnext = acutBuildList(8, ZT_T("0"), 0);
      tail = c->rbnext;
      if (normal) {
        tail->rbnext = acutBuildList(210, normal, 0);
        tail = tail->rbnext;
      }
    }
  }
  return head;
}

int make_copy(struct resbuf* d, const ads_point normal, bool to_wcs) {
  struct resbuf* l = copy_list(d, normal, to_wcs);
  if (!l) return RTERROR;
  int rc = acdbEntMake(l);
  acutRelRb(l);
  return rc == RTNORM ? RTNORM : RTERROR;
}

// Copies the first polyline of the insert's block into the drawing.
int polyline_copy(const ads_name ins) {
  struct resbuf* id = acdbEntGet(ins);
  if (!id) return RTERROR;
  struct resbuf* b = find(id, 2);
  struct resbuf* n = find(id, 210);
  ads_point normal = {0, 0, 1};
  if (n) pt_copy(normal, n->resval.rpoint);
  ads_name e;
  int rc = b && b->resval.rstring ? block_first_ent(b->resval.rstring, e) : RTERROR;
  acutRelRb(id);
  while (rc == RTNORM) {
    struct resbuf* d = acdbEntGet(e);
    if (!d) return RTERROR;
    struct resbuf* t = find(d, 0);
    bool lw = t && zt_strcmp(t->resval.rstring, ZT_T("LWPOLYLINE")) == 0;
    bool pl = t && zt_strcmp(t->resval.rstring, ZT_T("POLYLINE")) == 0;
    if (lw) {
      rc = make_copy(d, normal, false);
      acutRelRb(d);
      return rc;
    }
    if (pl) {
      rc = make_copy(d, nullptr, false);
      acutRelRb(d);
      ads_name v = {e[0], e[1]};
      while (rc == RTNORM) {
        ads_name next;
        if (acdbEntNext(v, next) != RTNORM) return RTERROR;
        v[0] = next[0], v[1] = next[1];
        struct resbuf* vd = acdbEntGet(v);
        if (!vd) return RTERROR;
        struct resbuf* vt = find(vd, 0);
        bool end = vt && zt_strcmp(vt->resval.rstring, ZT_T("SEQEND")) == 0;
        rc = make_copy(vd, nullptr, !end);
        acutRelRb(vd);
        if (end) break;
      }
      return rc;
    }
    acutRelRb(d);
    ads_name next;
    if (acdbEntNext(e, next) != RTNORM) return RTERROR;
    e[0] = next[0], e[1] = next[1];
  }
  return RTERROR;
}

bool drawn_end(const zt_char* es) {
  for (const zt_char* s : {ZT_T("RF"), ZT_T("BW"), ZT_T("SC"), ZT_T("SW")})
    if (zt_strcmp(es, s) == 0) return true;
  return false;
}

// The connection points of the polyline's two ends (UCS), before scaling.
ads_point g_end_pt[3], g_end_dir[3];

}  // namespace

int pline_iso_ends(iso_cmp_rec*, ads_name ss, const zt_char* es1, const zt_char* es2, short msg_flag, short log_flag,
                   FILE* log) {
  const zt_char* es[3] = {nullptr, es1, es2};
  for (int i = 1; i <= 2; i++) {
    if (!es[i] || !drawn_end(es[i])) continue;
    zt_char path[ZT_PATH_CAP], file[ZT_PATH_CAP], found[ZT_PATH_CAP], text[k_text_cap];
    zt_snprintf(path, ZT_PATH_CAP, ZT_T("%s\\%s"), path_iso, es[i]);
    zt_snprintf(file, ZT_PATH_CAP, ZT_T("%s.DWG"), path);
    if (acedFindFile(file, found, ZT_PATH_CAP) != RTNORM) {
      zt_snprintf(text, k_text_cap, ZT_T("%s %s"), msg_text(23), file);
      acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
      if (msg_flag) ok_help_1(dcl_id, msg_text(446), text, ZT_T("err_isoflg"));
      if (log_flag && log) zt_fprintf(log, ZT_T("\n%s %s"), msg_text(445), text);
      return RTERROR;
    }
    if (i == 2 && ucs_restore(ZT_T("_VX_AUX_ISO")) != RTNORM) return RTERROR;
    if (ucs_3pt(g_end_pt[i], g_end_dir[i], nullptr) != RTNORM) return RTERROR;
    const ads_point o = {0, 0, 0};
    double rot = zt_strcmp(es[i], ZT_T("SC")) == 0 || zt_strcmp(es[i], ZT_T("SW")) == 0 ? 180.0 : 0.0;
    if (insert_blk(block_exists(es[i]) ? es[i] : path, o, 1, 1, 1, rot) != RTNORM) return RTERROR;
    ads_name ins;
    if (acdbEntLast(ins) != RTNORM || ss_add_ent(ins, ss) != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int pline_iso(const ads_name ent3d, list_cell*, list_cell* list, iso_cmp_rec* rec, const zt_char* es1,
              const zt_char* es2, short msg_flag, short log_flag, FILE* log, double factor) {
  if (!rec) return RTERROR;
  if (ucs_save(ZT_T("_VX_AUX_ISO")) != RTNORM) return RTERROR;
  ads_name marker;
  if (ent_last(marker) != RTNORM) return RTERROR;
  if (polyline_copy(ent3d) != RTNORM) return RTERROR;
  ads_name pl;
  if (ent_next_main(marker, pl) != RTNORM) return RTERROR;
  // Moved onto the insert and turned with it.
  ads_point at_w, at;
  double rot = 0;
  if (ent_pt_wcs(ent3d, 10, at_w) != RTNORM || trans_pt(at_w, 0, 1, at) != RTNORM) return RTERROR;
  ent_rot_angle(ent3d, &rot);
  const ads_point o = {0, 0, 0};
  ads_point o_u;
  if (trans_pt(o, 0, 1, o_u) != RTNORM) return RTERROR;
  if (acedCommandS(RTSTR, ZT_T("_MOVE"), RTENAME, pl, RTSTR, ZT_T(""), RT3DPOINT, o_u, RT3DPOINT, at, RTNONE) != RTNORM)
    return RTERROR;
  if (rot != 0 && rotate_ent(pl, at, rot, 2) != RTNORM) return RTERROR;
  // The first two connections in the UCS of the insert, scaled by k.
  double k = 2 * factor;
  list_cell* lp_en = iso_lp_find(list, ent3d, nullptr);
  if (!lp_en || !lp_en->cdr || !lp_en->cdr->cdr) return RTERROR;
  cmp_p c{};
  cmp_init(&c);
  c.ncp = 2;
  c.face = rec->face == 1 ? 1 : 0;
  int i = 1;
  for (list_cell* p = lp_en->cdr; p && i <= 2; p = p->cdr, i++) {
    if (trans_pt(p->resval.rpoint, 0, 1, g_end_pt[i]) != RTNORM) return RTERROR;
    const list_cell* face = p->car ? p->car->cdr : nullptr;
    if (face) {
      if (trans_pt(face->resval.rpoint, 0, 1, g_end_dir[i]) != RTNORM) return RTERROR;
    } else {
      pt_copy(g_end_dir[i], g_end_pt[i]);
      g_end_dir[i][0] += 1;
    }
    pt_copy(c.pt[i], g_end_pt[i]);
    pt_scale(c.pt[i], k);
    pt_copy(c.pt_face[i], g_end_dir[i]);
    pt_scale(c.pt_face[i], k);
    if (p->car && p->car->car) c.gap[i] = p->car->car->resval.rreal;
  }
  if (conn_xdata_put(pl, &c, 0) != RTNORM) return RTERROR;
  ads_name ss = {0, 0};
  if (ss_add_ent(pl, ss) != RTNORM) return RTERROR;
  int rc = pline_iso_ends(rec, ss, es1, es2, msg_flag, log_flag, log);
  if (ucs_restore(ZT_T("_VX_AUX_ISO")) != RTNORM) rc = RTERROR;
  if (rc == RTNORM && acedCommandS(RTSTR, ZT_T("_SCALE"), RTPICKS, ss, RTSTR, ZT_T(""), RT3DPOINT, o_u, RTREAL, k,
                                   RTNONE) != RTNORM)
    rc = RTERROR;
  zt_char name[ISO_BLK_CAP * 2], handle[40];
  if (rc == RTNORM && ent_handle(ent3d, handle, 40) != RTNORM) rc = RTERROR;
  if (rc == RTNORM) {
    zt_snprintf(name, ISO_BLK_CAP * 2, ZT_T("%s-PLINE-%s"), rec->cod_key, handle);
    while (block_exists(name) && zt_strlen(name) <= 50) {
      size_t n = zt_strlen(name);
      name[n] = ZT_T('1');
      name[n + 1] = 0;
    }
    if (zt_strlen(name) > 50) {
      acutPrintf(ZT_T("\n***-INTERNAL ERROR: pline_iso - block_iso=%s-"), name);
      rc = RTERROR;
    }
  }
  if (rc == RTNORM && acedCommandS(RTSTR, ZT_T("_-BLOCK"), RTSTR, name, RT3DPOINT, o_u, RTPICKS, ss, RTSTR, ZT_T(""),
                                   RTNONE) != RTNORM)
    rc = RTERROR;
  acedSSFree(ss);
  if (rc != RTNORM) return RTERROR;
  zt_strcpy_s(rec->blk, ISO_BLK_CAP, name);
  return RTNORM;
}
