// The layers of a line's sheets, the fit of a drawn sheet into the drawing
// area of its frame, and the frame with its title header and north symbol.
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/att.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "isometric/iso_ext.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

// 1 when the entity's type (group 0) is the text.
int grp_text_is(const ads_name e, const zt_char* type) {
  struct resbuf* d = acdbEntGet(e);
  if (!d) return 0;
  int r = 0;
  for (struct resbuf* p = d; p; p = p->rbnext)
    if (p->restype == 0) r = p->resval.rstring && zt_strcmp(p->resval.rstring, type) == 0;
  acutRelRb(d);
  return r;
}

int layer_cl(const zt_char* layer, int color, double lw, bool off) {
  if (!layer || !layer[0]) return RTNORM;
  int old = 0;
  if (layer_color_lw(layer, &old, color, lw) != RTNORM) return RTERROR;
  return off ? layer_off(layer) : RTNORM;
}

bool ltype_loaded(const zt_char* lt) {
  struct resbuf* r = acdbTblSearch(ZT_T("LTYPE"), lt, 0);
  if (!r) return false;
  acutRelRb(r);
  return true;
}

#if ZT_HOST_PLATFORM == 2
const zt_char* const k_lin_file = ZT_T("zwcad.lin");
#else
const zt_char* const k_lin_file = ZT_T("acad.lin");
#endif

int ltype_load(const zt_char* lt) {
  if (ltype_loaded(lt)) return RTNORM;
  acedCommandS(RTSTR, ZT_T("_-LINETYPE"), RTSTR, ZT_T("_L"), RTSTR, lt, RTSTR, k_lin_file, RTSTR, ZT_T(""), RTNONE);
  if (ltype_loaded(lt)) return RTNORM;
  acutPrintf(ZT_T("\n%s %s %s"), msg_text(446), msg_text(717), lt);
  acutPrintf(ZT_T("\n%s %s %s %s"), msg_text(1186), lt, msg_text(94), k_lin_file);
  zt_char text[200];
  zt_snprintf(text, 200, ZT_T("%s %s"), msg_text(717), lt);
  ok_help_1(dcl_id, msg_text(448), text, ZT_T("err_ltype"));
  return RTERROR;
}

int layer_ltype(const zt_char* lt, const zt_char* layer) {
  return acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_L"), RTSTR, lt, RTSTR, layer, RTSTR, ZT_T(""), RTNONE) ==
                 RTNORM
             ? RTNORM
             : RTERROR;
}

// The drawing "<folder>\<name>.DWG" must exist: path gets "<folder>\<name>".
int drawing_of(const zt_char* folder, const zt_char* name, zt_char* path, size_t cap) {
  zt_snprintf(path, cap, ZT_T("%s\\%s"), folder, name);
  zt_char file[ZT_PATH_CAP + 40];
  zt_snprintf(file, sizeof file / sizeof(zt_char), ZT_T("%s.DWG"), path);
  if (zt_file_exists(file)) return RTNORM;
  acutPrintf(ZT_T("\n%s %s %s"), msg_text(447), msg_text(23), file);
  return RTERROR;
}

// Inserts the drawing (by its block once the drawing holds it) at p; the new
// insert goes to "FRM_ISO" and, with add, into the set.
int place(const zt_char* path, const zt_char* name, const ads_point p, double rot, bool xref, short add, ads_name ss,
          ads_name out) {
  ads_name before = {0, 0};
  acdbEntLast(before);
  struct resbuf* blk = acdbTblSearch(ZT_T("BLOCK"), name, 0);
  const bool known = blk != nullptr;
  if (blk) acutRelRb(blk);
  int32_t attreq = 0, none = 0;
  const bool asked = set_sysvar_int(ZT_T("ATTREQ"), 0, &attreq) == RTNORM;
  int rc = xref ? xref_attach(known ? name : path, p, 1, 1, 1, rot) : insert_blk(known ? name : path, p, 1, 1, 1, rot);
  if (asked && attreq != 0) set_sysvar_int(ZT_T("ATTREQ"), attreq, &none);
  if (rc != RTNORM || acdbEntLast(out) != RTNORM || (out[0] == before[0] && out[1] == before[1])) return RTERROR;
  if (ent_set_layer(out, ZT_T("FRM_ISO")) != RTNORM) return RTERROR;
  // Its attributes go with it.
  ads_name a = {out[0], out[1]}, next;
  while (acdbEntNext(a, next) == RTNORM) {
    if (grp_text_is(next, ZT_T("ATTRIB")) != 1) break;
    if (ent_set_layer(next, ZT_T("FRM_ISO")) != RTNORM) return RTERROR;
    a[0] = next[0], a[1] = next[1];
  }
  if (add && ss_add_ent(out, ss) != RTNORM) return RTERROR;
  return RTNORM;
}

void header_problem(const zt_char* a, const zt_char* b, const zt_char* help, short msg) {
  acutPrintf(ZT_T("\n%s\n%s"), a, b);
  if (msg && help) ok_help_1(dcl_id, a, b, help);
}

// The further attributes of <prj>ISO.DBF from the P&ID line list.
void header_extra(const ads_name hdr, const zt_char* line, short kind, const zt_char* hdr_file, short msg) {
  if (!tiso_spl || !tkrm_lin) return;
  zt_char t1[400], t2[400], v[256], field[64], tag[64];
  const zt_char* list_name = tkrm_lin->name;
  for (txt_node* row = tiso_spl->head; row; row = row->next) {
    tiso_spl->curr = row;
    if (dbft_field(ZT_T("FL_ISO_SPL"), tiso_spl, v) != RTNORM || zt_strtol(v, nullptr, 10) != kind) continue;
    if (dbft_field(ZT_T("LINE_FIELD"), tiso_spl, field) != RTNORM) field[0] = 0;
    rtrim(field);
    if (dbft_field(ZT_T("ISO_ATTRIB"), tiso_spl, tag) != RTNORM) tag[0] = 0;
    rtrim(tag);
    if (dbf_locate_trim(ZT_T("LINE"), line, tkrm_lin, nullptr) != RTNORM) {
      zt_snprintf(t1, 400, ZT_T("%s %s: %s"), msg_text(445), msg_text(1185), list_name);
      zt_snprintf(t2, 400, ZT_T("%s %s %s"), msg_text(1186), msg_text(49), line);
      header_problem(t1, t2, ZT_T("err_iso_h1"), msg);
      continue;
    }
    if (!dbft_field_pos(tkrm_lin, field) || dbft_field(field, tkrm_lin, v) != RTNORM) {
      zt_snprintf(t1, 400, ZT_T("%s %s: %s"), msg_text(445), msg_text(1185), list_name);
      zt_snprintf(t2, 400, ZT_T("%s %s"), msg_text(95), field);
      header_problem(t1, t2, ZT_T("err_iso_h2"), msg);
      continue;
    }
    rtrim(v);
    if (att_set(hdr, tag, v, 0) != RTNORM) {
      zt_snprintf(t1, 400, ZT_T("%s %s: %s"), msg_text(445), msg_text(237), hdr_file);
      zt_snprintf(t2, 400, ZT_T("%s %s"), msg_text(489), tag);
      header_problem(t1, t2, ZT_T("err_iso_h3"), msg);
    }
  }
  tiso_spl->curr = tiso_spl->head;
}

}  // namespace

int iso_layers_set(dbft* tspool, short mto, short dim, short ann, short iso, short spool) {
  if (iso) {
    if (layer_cl(ZT_T("ISO"), iso_def.frm_co, iso_def.frm_co_r, false) != RTNORM) return RTERROR;
    for (txt_node* row = tspool ? tspool->head : nullptr; row; row = row->next) {
      tspool->curr = row;
      zt_char sp[16], ly[40];
      if (dbft_field(ZT_T("SPOOL"), tspool, sp) != RTNORM) return RTERROR;
      ltrim(sp);
      rtrim(sp);
      if (sp[0]) zt_snprintf(ly, 40, ZT_T("ISO_%s"), sp);
      else zt_strcpy_s(ly, 40, ZT_T("ISO"));
      if (layer_cl(ly, iso_def.frm_co, iso_def.frm_co_r, false) != RTNORM) return RTERROR;
    }
    if (tspool) tspool->curr = tspool->head;
  }
  if (layer_make_off(ZT_T("FRM_ISO")) != RTNORM || layer_off(ZT_T("FRM_ISO")) != RTNORM) return RTERROR;
  if (layer_cl(iso_def.mto_no, iso_def.frm_nm, iso_def.frm_nm_r, true) != RTNORM) return RTERROR;
  if (layer_cl(iso_def.mtonoe, iso_def.mtonoe_n, iso_def.frm_nm_r, true) != RTNORM) return RTERROR;
  if (mto) {
    const iso_set_rec& s1 = iso_def.set[0];
    if (layer_cl(s1.mto_ly, s1.mto_ly_n, s1.mto_ly_r, true) != RTNORM) return RTERROR;
    if (spool && layer_cl(iso_def.set[1].mto_ly, iso_def.set[1].mto_ly_n, s1.mto_ly_r, true) != RTNORM) return RTERROR;
  }
  if (dim) {
    if (layer_cl(iso_def.dim_ly, iso_def.dim_ly_n, iso_def.dim_ly_r, true) != RTNORM) return RTERROR;
    if (iso_def.dim_in_n != 0 && (layer_make_off(iso_def.dim_ly_ins) != RTNORM || layer_off(iso_def.dim_ly_ins) != RTNORM))
      return RTERROR;
  }
  if (ann) {
    if (layer_cl(iso_def.ann_ly, iso_def.ann_ly_n, iso_def.ann_ly_r, true) != RTNORM) return RTERROR;
    if (layer_cl(iso_def.ann_ll, iso_def.ann_ll_n, iso_def.ann_ly_r, true) != RTNORM) return RTERROR;
  }
  // Both linetypes are loaded: a layer cannot take a linetype the drawing
  // does not have.
  if (ltype_load(iso_def.mto_nt) != RTNORM) return RTERROR;
  if (iso_def.mtonoe[0] && ltype_load(iso_def.mtonte) != RTNORM) return RTERROR;
  if (iso_def.mto_no[0] && layer_ltype(iso_def.mto_nt, iso_def.mto_no) != RTNORM) return RTERROR;
  if (iso_def.mtonoe[0] && layer_ltype(iso_def.mtonte, iso_def.mtonoe) != RTNORM) return RTERROR;
  double old = 0;
  set_sysvar_real(ZT_T("LTSCALE"), 2.5, &old);
  if (dim && iso_def.dim_in_n != 0) {
    if (layer_ltype(iso_def.dim_in, iso_def.dim_ly_ins) != RTNORM || layer_off(iso_def.dim_ly_ins) != RTNORM)
      return RTERROR;
  }
  if (acedCommandS(RTSTR, ZT_T("_-COLOR"), RTSTR, ZT_T("_BYLAYER"), RTNONE) != RTNORM) return RTERROR;
  if (acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_S"), RTSTR, ZT_T("0"), RTSTR, ZT_T(""), RTNONE) != RTNORM)
    return RTERROR;
  if (acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_S"), RTSTR, ZT_T("0"), RTSTR, ZT_T("_OFF"), RTSTR,
                   ZT_T("ISO*"), RTSTR, ZT_T(""), RTNONE) != RTNORM)
    return RTERROR;
  return RTNORM;
}

int iso_frame(const zt_char* line, const zt_char* name, const zt_char* model, short kind, short sheet,
              const zt_char* spool, short add, ads_name ss, short msg) {
  const iso_frame_rec& fr = kind == 2 ? iso_def.frs : iso_def.fri;
  const iso_set_rec& set = iso_def.set[kind == 2 ? 1 : 0];
  const zt_char* folder = kind == 2 ? path_spools : path_isoe;
  zt_char path[ZT_PATH_CAP + 40];
  const ads_point o = {0, 0, 0};
  ads_name e;
  if (fr.fn != 0) {
    if (drawing_of(folder, fr.fn_c, path, sizeof path / sizeof(zt_char)) != RTNORM) return RTERROR;
    const bool xref = kind == 1 && fr.fb != 1;
    if (place(path, fr.fn_c, o, 0, xref, add, ss, e) != RTNORM) return RTERROR;
  }
  if (fr.hn == 1) {
    if (drawing_of(folder, fr.hn_c, path, sizeof path / sizeof(zt_char)) != RTNORM) return RTERROR;
    if (place(path, fr.hn_c, o, 0, false, add, ss, e) != RTNORM) return RTERROR;
    zt_char num[16];
    zt_snprintf(num, 16, ZT_T("%d"), (int)sheet);
    const zt_char* values[4] = {line, model, name, kind == 2 ? (spool ? spool : ZT_T("")) : num};
    zt_char hdr_file[ZT_PATH_CAP + 40];
    zt_snprintf(hdr_file, sizeof hdr_file / sizeof(zt_char), ZT_T("%s.DWG"), path);
    for (int i = 0; i < 4; i++) {
      if (att_set(e, set.frm_t[i], values[i], 0) == RTNORM) continue;
      acutPrintf(ZT_T("\n%s %s: %s\n%s %s"), msg_text(445), msg_text(237), hdr_file, msg_text(489), set.frm_t[i]);
    }
    header_extra(e, line, kind, hdr_file, msg);
  }
  if (fr.nt == 1) {
    if (drawing_of(folder, fr.nt_c, path, sizeof path / sizeof(zt_char)) != RTNORM) return RTERROR;
    const ads_point u = {fr.nt_r, fr.ny, 0};
    ads_point w;
    if (trans_pt(u, 1, 0, w) != RTNORM || ucs_world() != RTNORM) return RTERROR;
    int rc = place(path, fr.nt_c, w, gen_def.north_ang, false, add, ss, e);
    if (ucs_view() != RTNORM || rc != RTNORM) return RTERROR;
  }
  return RTNORM;
}

int iso_frame_check(short kind) {
  const iso_frame_rec& fr = kind == 2 ? iso_def.frs : iso_def.fri;
  const zt_char* folder = kind == 2 ? path_spools : path_isoe;
  zt_char path[ZT_PATH_CAP + 40];
  const size_t cap = sizeof path / sizeof(zt_char);
  if (fr.fn != 0 && drawing_of(folder, fr.fn_c, path, cap) != RTNORM) return RTERROR;
  if (fr.hn == 1 && drawing_of(folder, fr.hn_c, path, cap) != RTNORM) return RTERROR;
  if (fr.nt == 1 && drawing_of(folder, fr.nt_c, path, cap) != RTNORM) return RTERROR;
  return RTNORM;
}

int iso_sheet_fit(const zt_char* line, const zt_char* name, short kind, short sheet, const zt_char* spool, ads_name ss,
                  const ads_point ext_min, const ads_point ext_max, short msg) {
  if (ucs_world() != RTNORM || ucs_restore(ZT_T("UCS_ISO_V")) != RTNORM) return RTERROR;
  const iso_frame_rec& fr = kind == 2 ? iso_def.frs : iso_def.fri;
  const ads_point target = {(fr.x1 + fr.x2) / 2, (fr.y1 + fr.y2) / 2, 0};
  const ads_point base = {(ext_min[0] + ext_max[0]) / 2, (ext_min[1] + ext_max[1]) / 2, 0};
  if (acedCommandS(RTSTR, ZT_T("_MOVE"), RTPICKS, ss, RTSTR, ZT_T(""), RT3DPOINT, base, RT3DPOINT, target, RTNONE) !=
      RTNORM)
    return RTERROR;
  if (iso_def.frm_sc != 1.0 &&
      acedCommandS(RTSTR, ZT_T("_SCALE"), RTPICKS, ss, RTSTR, ZT_T(""), RT3DPOINT, target, RTREAL, iso_def.frm_sc,
                   RTNONE) != RTNORM)
    return RTERROR;
  const zt_char* model = ldwg_curr ? ldwg_curr->name : ZT_T("");
  return iso_frame(line, name, model, kind, sheet, spool, 1, ss, msg);
}
