// The annotation command c:zt_anno, its definition lookup, the elevation
// dialog "ann_sel" and the automatic tags of plan views.
#include <set>
#include <string>

#include "annotation/ann_cmd.h"
#include "annotation/ann_engine.h"
#include "annotation/annotation.h"
#include "base/dbft.h"
#include "base/rb.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/trans.h"
#include "cadkit/tstyle.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/dcl.h"
#include "host/files.h"
#include "host/ss.h"
#include "records/ann3d.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

// Fixed positions in the annotation tables: 19 serves COA and COG in ann3d_tab, 14 serves them in
// iso_ann_tab, and 13 is the ISO record the code search must not return. Reordering either table
// breaks these numbers.
const int k_rec_co3 = 19, k_rec_coi = 14, k_rec_jnt = 13;
// A code of 50 characters and its terminator; a longer code is cut off.
const size_t k_code_cap = 51;

void pt_copy(ads_point to, const ads_point from) {
  for (int i = 0; i < 3; i++) to[i] = from[i];
}

bool begins(const zt_char* a, const zt_char* b) { return zt_strncmp(a, b, zt_strlen(b)) == 0; }

void title2(zt_char* out, size_t cap, int m1, const zt_char* t) {
  zt_snprintf(out, cap, ZT_T("%s %s"), msg_text(m1), t);
}

int set_tilemode(int32_t v) {
  int32_t old = 0;
  return set_sysvar_int(ZT_T("TILEMODE"), v, &old);
}

int paper_space(int* ps) {
  *ps = 0;
  return in_paper_space(ps);
}

}  // namespace

// The prefix gives the family, the family is checked against the kind of drawing, and the code is
// then matched to a table record whose fields fill def. def is cleared first and *family is
// written last, so after RTERROR def may be partly filled while *family is unchanged.
int ann_def_get(const zt_char* type, ann_def_res* def, short* family) {
  if (!type || !def || !family) return RTERROR;
  *def = ann_def_res{};
  const zt_char* us = zt_strchr(type, ZT_T('_'));
  // The prefix is compared as written, while the code after the underscore is upper-cased later:
  // "3D_tag" is found, "3d_TAG" is refused.
  short fam = begins(type, ZT_T("3D_")) ? ANN_FAMILY_3D : begins(type, ZT_T("ISO_")) ? ANN_FAMILY_ISO : 0;
  if (!us || fam == 0) {
    zt_char title[301];
    title2(title, 301, 445, type);
    ok_help_1(dcl_id, title, msg_text(513), ZT_T("err_anncod"));
    return RTERROR;
  }
  // With no current drawing record the kind counts as 0, which admits 3D types and refuses ISO
  // types.
  short kind = ldwg_curr ? ldwg_curr->kind : 0;
  if (fam == ANN_FAMILY_3D ? !(kind == 0 || kind == 1 || kind == 4) : !(kind == 2 || kind == 3)) {
    ok_1(dcl_id, msg_text(446), msg_text(fam == ANN_FAMILY_3D ? 360 : 361));
    return RTERROR;
  }
  zt_char code[k_code_cap];
  strsub(code, k_code_cap, us + 1, 1, (int)k_code_cap - 1);
  zt_strupr(code);
  const ann_kind* tab = fam == ANN_FAMILY_3D ? ann3d_tab : iso_ann_tab;
  int last = fam == ANN_FAMILY_3D ? ANN3D_KINDS : ISO_ANN_KINDS;
  int rec = 0;
  short coords = zt_strcmp(code, ZT_T("COA")) == 0 || zt_strcmp(code, ZT_T("COG")) == 0;
  if (coords) {
    rec = fam == ANN_FAMILY_3D ? k_rec_co3 : k_rec_coi;
  } else {
    // The first record whose code begins the typed code wins, so a record coded LIN also answers
    // for LINM and LINA. A shorter code placed early therefore hides longer ones after it. Records
    // with an empty code are skipped because a comparison over zero characters would match
    // everything.
    for (int i = 1; i <= last && rec == 0; i++) {
      size_t n = zt_strlen(tab[i].code);
      if (n > 0 && zt_strncmp(code, tab[i].code, n) == 0) rec = i;
    }
    // The search has already stopped at this record, so clearing it refuses the type as unknown
    // instead of trying later records.
    if (fam == ANN_FAMILY_ISO && rec == k_rec_jnt) rec = 0;
  }
  if (rec == 0) {
    zt_char title[301];
    zt_snprintf(title, 301, ZT_T("%s %s3"), msg_text(445), code);
    ok_help_1(dcl_id, title, msg_text(513), ZT_T("err_anncod"));
    return RTERROR;
  }
  const ann_kind& k = tab[rec];
  def->rec = (short)rec;
  def->kind = k.pos;
  def->leader = k.leader;
  def->ucs = k.ucs;
  def->elev = k.elev;
  zt_strcpy_s(def->text, 101, k.text);
  def->form = k.form;
  def->dx = k.dx;
  def->dy = k.dy;
  ann_style_get(fam, &def->st);
  // Model coordinates are drawn as text whatever the table says, so they need no block file. The
  // ISO ones below turn from a one-attribute block into the block with two texts.
  if (coords && fam == ANN_FAMILY_3D) def->kind = 1;
  if (coords && fam == ANN_FAMILY_ISO && def->kind == 2) def->kind = 3;
  // For block kinds the record's text is the file name. Trailing blanks are removed because they
  // would end up before the ".DWG".
  if (def->kind == 2 || def->kind == 3) {
    zt_char name[101];
    zt_strcpy_s(name, 101, k.text);
    rtrim(name);
    zt_char path[261];
    zt_snprintf(path, 261, ZT_T("%s\\%s.DWG"), fam == ANN_FAMILY_3D ? path_p2d : path_iso, name);
    zt_char found[261];
    // The search only proves that the file exists; def keeps the path built here, not the one
    // returned in found.
    if (acedFindFile(path, found, 261) != RTNORM) {
      zt_char title[301];
      zt_snprintf(title, 301, ZT_T("%s %s"), msg_text(447), msg_text(23));
      acutPrintf(ZT_T("\n%s %s"), title, path);
      ok_1(dcl_id, title, path);
      return RTERROR;
    }
    zt_strcpy_s(def->blk, 261, path);
  }
  *family = fam;
  return RTNORM;
}

// ---- The dialog "ann_sel" ---------------------------------------------------------

namespace {
// One record serves the whole dialog: s1 holds the chosen radio key, s2 the distance text and
// num_r the six table offsets. The callbacks change it and ann_sel_dlg reads it back after OK.
dlg_def ann_sel_def;

void sel_setup(ads_hdlg h, dlg_def* d, void*) {
  dlg_set_tile(h, ZT_T("ann_sel"), d->title);
  dlg_set_tile(h, ZT_T("ann_sel_t"), msg_text(990));
  for (int i = 1; i <= 6; i++) {
    zt_char key[8];
    // The keys rb1 to rb6 stand for records 4 to 9 of ann3d_tab, hence the shift by 3 here and in
    // ann_sel_dlg.
    zt_snprintf(key, 8, ZT_T("rb%d_t"), i);
    dlg_set_tile(h, key, ann3d_tab[i + 3].label);
  }
  dlg_set_tile(h, ZT_T("rb_col"), d->s1);
  dlg_set_tile(h, ZT_T("delta_y"), d->s2);
  // The callback finds the record through this client data. The help button gets none, which is
  // why ann_sel_cb answers help before it tests the pointer.
  ads_client_data_tile(h, ZT_T("rb_col"), d);
  ads_client_data_tile(h, ZT_T("delta_y"), d);
  ads_action_tile(h, ZT_T("rb_col"), ann_sel_cb);
  ads_action_tile(h, ZT_T("delta_y"), ann_sel_cb);
  ads_action_tile(h, ZT_T("help"), ann_sel_cb);
#if ZT_HOST_PLATFORM == 2
  for (int i = 1; i <= 6; i++) {
    zt_char key[8];
    zt_snprintf(key, 8, ZT_T("rb%d"), i);
    ads_client_data_tile(h, key, d);
    ads_action_tile(h, key, ann_sel_cb);
  }
#endif
}

// The y offset text of the definition a radio key stands for.
void offset_text(dlg_def* d, const zt_char* key) {
  // The third character is the number: "rb4" gives 4 and so num_r[3]. A key without a digit from 1
  // to 6 leaves the distance text as it was.
  int n = zt_strlen(key) >= 3 ? key[2] - ZT_T('0') : 0;
  if (n < 1 || n > 6) return;
  zt_snprintf(d->s2, DLG_S_CAP, ZT_T("%.2f"), d->num_r[n - 1]);
}
}  // namespace

void ann_sel_cb(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* d = (dlg_def*)cpkt->client_data;
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("ann_sel"), msg_text(989));
    return;
  }
  if (!d) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  // The cluster reports the chosen key as its value, while a single button reports "1" under its
  // own key. A button reporting anything else is ignored, so one being switched off cannot replace
  // the choice.
  if (zt_strcmp(key, ZT_T("rb_col")) == 0 || (zt_strncmp(key, ZT_T("rb"), 2) == 0 && zt_strcmp(v, ZT_T("1")) == 0)) {
    // A radio button's own callback (ZWCAD hosts) reports "1": its key is
    // the choice.
    const zt_char* chosen = zt_strcmp(key, ZT_T("rb_col")) == 0 ? v : key;
    zt_strcpy_s(d->s1, DLG_S_CAP, chosen);
    // A new choice replaces a distance already typed with the offset of the chosen type, both in
    // the record and in the tile.
    offset_text(d, chosen);
    ads_set_tile(cpkt->dialog, ZT_T("delta_y"), d->s2);
  } else if (zt_strcmp(key, ZT_T("delta_y")) == 0) {
    zt_strcpy_s(d->s2, DLG_S_CAP, v);
  }
}

// Leaving the dialog other than by OK gives RTERROR and leaves the table, the code and the
// distance untouched.
int ann_sel_dlg(short elev, zt_char* code, double* dist) {
  if (!code || !dist) return RTERROR;
  dlg_def* d = &ann_sel_def;
  dlg_rec_reset(d);
  dlg_put(d->name, ZT_T("ann_sel"));
  dlg_put(d->title, msg_text(989));
  dlg_put(d->help_key, ZT_T("ann_sec"));
  for (int i = 0; i < 6; i++) d->num_r[i] = ann3d_tab[i + 4].dy;
  // An elevation switch outside 1 to 6 preselects the first button.
  int n = elev >= 1 && elev <= 6 ? elev : 1;
  zt_snprintf(d->s1, DLG_S_CAP, ZT_T("rb%d"), n);
  offset_text(d, d->s1);
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, sel_setup, nullptr, nullptr, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTERROR;
  n = zt_strlen(d->s1) >= 3 ? d->s1[2] - ZT_T('0') : 0;
  if (n < 1 || n > 6) return RTERROR;
  // With "rb3" chosen, n is 3 and the code comes from record 6.
  zt_strcpy_s(code, 11, ann3d_tab[n + 3].code);
  *dist = zt_strtod(d->s2, nullptr);
  // anno_cmd reads this switch back right after the call. Later lookups of record 1 carry it too,
  // so the next dialog opens with this type and distance.
  ann3d_tab[1].elev = (short)n;
  ann3d_tab[n + 3].dy = *dist;
  return RTNORM;
}

// ---- The command -----------------------------------------------------------------

namespace {

// The space of plan annotation: the user's position is checked and, in a
// layout, the viewport's model space made current.
int space_check(short* ps_flag) {
  int32_t tile = 1;
  if (get_sysvar_int(ZT_T("TILEMODE"), &tile) != RTNORM) return RTERROR;
  zt_char title[301];
  // Of the four cases, layout mode inside a layout enters the viewport's model space, and any
  // other mode inside a layout asks before turning TILEMODE on. Layout mode on the model tab is
  // refused, and the rest passes unchanged.
  if (tile == 0 && gen_def.pl_lay_mod == 1) {
    int ps = 0;
    if (paper_space(&ps) == RTNORM && ps && acedCommandS(RTSTR, ZT_T("_MSPACE"), RTNONE) != RTNORM) return RTERROR;
    *ps_flag = 0;
  } else if (tile == 0) {
    zt_snprintf(title, 301, ZT_T("%s %s"), msg_text(445), msg_text(51));
    if (ok_can_hlp_1(dcl_id, title, msg_text(975), ZT_T("err_ann_03"), 1) != RTNORM) return RTERROR;
    if (set_tilemode(1) != RTNORM) return RTERROR;
  } else if (gen_def.pl_lay_mod == 1) {
    zt_snprintf(title, 301, ZT_T("%s %s"), msg_text(445), msg_text(967));
    ok_help_1(dcl_id, title, msg_text(968), ZT_T("err_ann_01"));
    return RTERROR;
  }
  return RTNORM;
}

void back_to_paper(short* ps_flag) {
  // Used after a placement that failed or was cancelled; the command is sent only if paper space
  // is not current already.
  int ps = 0;
  if (paper_space(&ps) == RTNORM && !ps) acedCommandS(RTSTR, ZT_T("_PSPACE"), RTNONE);
  *ps_flag = 1;
}

}  // namespace

// The loop alternates between placements that ask the user (mode 1) and elevations that follow
// without questions (mode 0). For 3D_LINM with an elevation switch, pass 0 places the line text,
// pass 1 the elevation below it, and pass 2 asks for the next line. The repeating types leave the
// loop only through a failed call, so their normal end by cancelling also returns RTERROR.
int anno_cmd(const zt_char* type, short interactive, ads_name ent, const ads_point pick, const ads_point text_pt) {
  if (!type) return RTERROR;
  ann_def_res req, cur;
  short fam = 0, ps_flag = 0;
  if (ann_def_get(type, &req, &fam) != RTNORM) return RTERROR;
  short plan = fam == ANN_FAMILY_3D;
  if (plan && interactive && space_check(&ps_flag) != RTNORM) return RTERROR;
  // Kinds 1 and 3 draw texts of their own and need the annotation style; a kind 2 block carries
  // its text in an attribute.
  short styled = req.kind == 1 || req.kind == 3;
  tstyle_rec prev = {}, want = {};
  short fixed_h = 0;
  if (styled) {
    zt_strcpy_s(want.name, TSTYLE_NAME_CAP, req.st.ts);
    want.height = req.st.th;
    want.width = req.st.tw;
    if (text_style_set(&want, &prev, &fixed_h) != RTNORM) return RTERROR;
  }
  zt_char cur_type[ANN_TYPE_CAP], elev_type[ANN_TYPE_CAP] = ZT_T("");
  zt_strcpy_s(cur_type, ANN_TYPE_CAP, type);
  // These buffers, the entity and the points outlive each pass, because an elevation placed with
  // mode 0 takes its component data from what the line's placement left in them.
  zt_char diam[ANN_DIAM_CAP] = ZT_T(""), layer[ANN_LAYER_CAP] = ZT_T(""), std[ANN_STD_CAP] = ZT_T("");
  ads_name e = {0, 0};
  if (ent) e[0] = ent[0], e[1] = ent[1];
  ads_point p = {0, 0, 0}, t = {0, 0, 0}, next = {0, 0, 0}, conn = {0, 0, 0}, p_kept = {0, 0, 0},
            t_kept = {0, 0, 0};
  if (pick) pt_copy(p, pick);
  if (text_pt) pt_copy(t, text_pt);
  short mode = interactive;
  short req_elev = req.elev;
  double elev_dist = 0;
  short repeating = zt_strcmp(type, ZT_T("3D_LINM")) == 0 || zt_strcmp(type, ZT_T("3D_LINA")) == 0;
  cur = req;
  for (int counter = 0;; counter++) {
    if (anno_place(cur_type, &ps_flag, fixed_h, &cur, mode, e, p, t, next, counter, conn, diam, layer, fam, std) !=
        RTNORM) {
      if (plan && interactive && gen_def.pl_lay_mod == 1) back_to_paper(&ps_flag);
      return RTERROR;
    }
    if (mode && req_elev != 0 && (begins(cur_type, ZT_T("3D_LIN")) || begins(cur_type, ZT_T("3D_NOZ")))) {
      // t is about to be moved for the elevation, so both points are kept and put back before the
      // next line is asked for.
      pt_copy(p_kept, p);
      pt_copy(t_kept, t);
      // The dialog comes up once per command; further lines reuse the type and distance chosen the
      // first time.
      if (elev_type[0] == 0) {
        zt_char code[11];
        if (ann_sel_dlg(req_elev, code, &elev_dist) != RTNORM) return RTERROR;
        zt_snprintf(elev_type, ANN_TYPE_CAP, ZT_T("3D_%s"), code);
        req_elev = ann3d_tab[1].elev;
      }
      short f2 = 0;
      // This lookup must follow the dialog, which has just changed the table the definition is
      // copied from.
      if (ann_def_get(elev_type, &cur, &f2) != RTNORM) return RTERROR;
      zt_strcpy_s(cur_type, ANN_TYPE_CAP, elev_type);
      mode = 0;
      // The elevation belongs to the line text above it and gets no leader of its own.
      cur.leader = 0;
      // The elevation goes the chosen distance below the line text.
      pt_copy(t, next);
      // A text start at y 100 and a distance of 4.5 put the elevation at y 95.5.
      t[1] -= elev_dist;
    } else {
      mode = 1;
    }
    if (!repeating && mode) {
      // prev holds the text style from before the command, so swapping the two arguments puts it
      // back.
      if (styled) text_style_set(&prev, &want, &fixed_h);
      return RTNORM;
    }
    // An elevation pass has replaced the definition and type, so those of the requested line are
    // restored for the next pass.
    if (mode && req_elev != 0) {
      short f2 = 0;
      if (ann_def_get(type, &cur, &f2) != RTNORM) return RTERROR;
      zt_strcpy_s(cur_type, ANN_TYPE_CAP, type);
      pt_copy(p, p_kept);
      pt_copy(t, t_kept);
    }
  }
}

// ---- Automatic tags --------------------------------------------------------------

namespace {
typedef std::basic_string<zt_char> zstring;

// The owner handle (item 1005 of group H) of an object into h.
int owner_handle(const ads_name e, zt_char* h, size_t cap) {
  struct resbuf* apps = build_rb_list(RTSTR, app_zt, 0);
  struct resbuf* d = apps ? acdbEntGetX(e, apps) : nullptr;
  rb_release(apps);
  struct resbuf* r = d ? xdata_find_item(d, ZT_T("H"), 1005) : nullptr;
  // The handle is copied before the list is released, because the string lives in that list. A
  // missing or empty handle, or one too long for h, gives RTERROR.
  int rc = r && r->resval.rstring && zt_strcpy_s(h, cap, r->resval.rstring) == 0 && h[0] ? RTNORM : RTERROR;
  rb_release(d);
  return rc;
}

int tags_over(const ads_name ss, int* count) {
  const ann_kind* tag = nullptr;
  // The record is needed here for its offsets; the search starts at 1 because the tables are
  // 1-based.
  for (int i = 1; i <= 16; i++)
    if (zt_strcmp(ann3d_tab[i].code, ZT_T("TAG")) == 0) tag = &ann3d_tab[i];
  if (!tag || ucs_world() != RTNORM) return RTERROR;
  short layout = 0;
  int32_t tile = 1;
  get_sysvar_int(ZT_T("TILEMODE"), &tile);
  layout = tile == 0 && gen_def.pl_lay_mod == 1;
  dbft* tvoid = dbft_new();
  if (!tvoid || dbft_define(tvoid, ZT_T("H"), ZT_T("")) != RTNORM) {
    dbft_free(tvoid);
    return RTERROR;
  }
  // The table keeps the tagged owners; the set finds them at once.
  std::set<zstring> done;
  int32_t n = 0;
  acedSSLength(ss, &n);
  int rc = RTNORM;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    zt_char h[21];
    if (acedSSName(ss, i, e) != RTNORM || owner_handle(e, h, 21) != RTNORM) continue;
    // Objects of one owner share a handle, so three selected parts of the same component get one
    // tag.
    if (done.count(zstring(h))) continue;
    if (layout) {
      int ps = 0;
      // The previous object left paper space current, and the conversion below needs the
      // viewport's model space.
      if (paper_space(&ps) == RTNORM && ps) acedCommandS(RTSTR, ZT_T("_MSPACE"), RTNONE);
    }
    ads_point w, p;
    if (ent_pt_wcs(e, 10, w) != RTNORM || trans_pt(w, 0, 1, p) != RTNORM) continue;
    if (layout) {
      ads_point dcs;
      // Paper space coordinates (code 3) can be reached only from display coordinates (code 2), so
      // the point passes through the viewport's display system.
      if (trans_pt(p, 1, 2, dcs) != RTNORM || trans_pt(dcs, 2, 3, p) != RTNORM) continue;
      // From here p is a paper space point, so paper space has to be current before the tag is
      // placed.
      acedCommandS(RTSTR, ZT_T("_PSPACE"), RTNONE);
    }
    ads_point t = {p[0] + tag->dx, p[1] + tag->dy, p[2]};
    // The owner is not marked when a placement fails, so another selected object of the same owner
    // can still bring its tag.
    if (anno_cmd(ZT_T("3D_TAG"), 0, e, p, t) != RTNORM) continue;
    if (dbft_append_blank(tvoid) != RTNORM || dbft_replace(ZT_T("H"), h, tvoid) != RTNORM) {
      rc = RTERROR;
      break;
    }
    done.insert(zstring(h));
    (*count)++;
  }
  dbft_free(tvoid);
  return rc;
}
}  // namespace

int ann_tags_auto() {
  int32_t tile = 1;
  if (get_sysvar_int(ZT_T("TILEMODE"), &tile) != RTNORM) return RTERROR;
  zt_char title[301];
  if (tile == 0 && gen_def.pl_lay_mod == 2) {
    zt_snprintf(title, 301, ZT_T("%s %s"), msg_text(445), msg_text(51));
    if (ok_can_hlp_1(dcl_id, title, msg_text(975), ZT_T("err_ann_03"), 1) != RTNORM) return RTERROR;
    if (set_tilemode(1) != RTNORM) return RTERROR;
    tile = 1;
  } else if (tile == 1 && gen_def.pl_lay_mod == 1) {
    zt_snprintf(title, 301, ZT_T("%s %s"), msg_text(445), msg_text(1483));
    ok_help_1(dcl_id, title, msg_text(968), ZT_T("err_ann_01"));
    return RTERROR;
  }
  short layout = tile == 0 && gen_def.pl_lay_mod == 1;
  // Remembers that this function itself left paper space, so that an empty selection returns the
  // user there only in that case.
  short switched = 0;
  if (layout) {
    int ps = 0;
    if (paper_space(&ps) == RTNORM && ps) {
      // Model objects can be selected through the viewport only while its model space is current.
      if (acedCommandS(RTSTR, ZT_T("_MSPACE"), RTNONE) != RTNORM) return RTERROR;
      switched = 1;
    }
  }
  acutPrintf(ZT_T("%s"), msg_text(354));
  ads_name ss = {0, 0};
  int32_t n = 0;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM || acedSSLength(ss, &n) != RTNORM || n == 0) {
    // A selection set may exist although it is empty or its length could not be read, and it still
    // has to be freed.
    if (ss[0] || ss[1]) acedSSFree(ss);
    ok_1(dcl_id, msg_text(448), msg_text(372));
    if (switched) acedCommandS(RTSTR, ZT_T("_PSPACE"), RTNONE);
    return RTERROR;
  }
  if (layout) acedCommandS(RTSTR, ZT_T("_PSPACE"), RTNONE);
  int count = 0;
  int rc = RTERROR;
  // The string set in tags_over can throw when memory runs out. Catching it here keeps the
  // exception out of the host and lets the selection set be freed below.
  try {
    rc = tags_over(ss, &count);
  } catch (...) {
    rc = RTERROR;
  }
  acedSSFree(ss);
  if (rc != RTNORM) return RTERROR;
  zt_char text[201];
  zt_snprintf(text, 201, ZT_T("%s %d"), msg_text(1484), count);
  ok_1(dcl_id, msg_text(448), text);
  return RTNORM;
}
