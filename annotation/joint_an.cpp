// iso_cmd JOINT_AN: the joint codes of an isometric or spool sheet written
// beside the joints: one block of the JNT definition per joint with the
// code in its attribute "ANNO", at an offset from the joint's sheet point
// and then with a leader line and the link of the isometric annotation.
#include "annotation/ann_engine.h"
#include "annotation/annotation.h"
#include "annotation/joint.h"
#include "base/rb.h"
#include "base/str.h"
#include "cadkit/att.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "host/ss.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// Writes joint codes as blocks beside the joints of sheet drawings. joint_an_cmd runs the dialog,
// whose callback fills the file-wide state st, and then passes the offsets and the chosen letter
// to joint_texts_write. That function checks the settings and the block file, selects the sheet
// entities, prepares the layers and offers to erase old annotations, all before anything is drawn.
// entity_joints then reads the connection groups of each entity, and joint_put draws one joint.
const size_t k_path_cap = 301;
const size_t k_num_cap = 41;

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// The record of the JNT definition in the isometric table, 0 when none.
int jnt_rec() {
  // The search starts at 1, which leaves index 0 free to mean that no entry matched.
  for (int i = 1; i <= ISO_ANN_KINDS; i++)
    if (is(iso_ann_tab[i].code, ZT_T("JNT"))) return i;
  return 0;
}

// Returns 1 after telling the user that joints are off. Both the command and joint_texts_write ask
// it, so a direct call of the latter is covered too.
int joints_off() {
  if (gen_def.fl_joint == 1) return 0;
  ok_help_1(dcl_id, msg_text(448), msg_text(581), ZT_T("err_joint"));
  return 1;
}

void layer_of(const zt_char* name, zt_char (&out)[33]) {
  zt_strcpy_s(out, 33, name);
  rtrim(out);
}

// The old annotations of a layer erased when the user confirms.
int old_erase(const zt_char* layer) {
  // Any answer but RTNORM means there is nothing to erase here, which is no failure: the caller
  // goes on and draws.
  if (ss_layer_confirm(layer, msg_text(325), msg_text(189), msg_text(326)) != RTNORM) return RTNORM;
  // The thaw has to come first, since ERASE does not accept entities on a frozen layer.
  int rc = acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_THAW"), RTSTR, layer, RTSTR, ZT_T(""), RTNONE);
  if (rc == RTNORM) rc = acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, ss_confirm_set, RTSTR, ZT_T(""), RTNONE);
  acedSSFree(ss_confirm_set);
  // The set is shared, so it is zeroed after the release and no later code can use the freed name.
  ss_confirm_set[0] = ss_confirm_set[1] = 0;
  return rc;
}

// The values that stay the same for each joint of a run. file and filter are borrowed: file points
// at the path buffer of joint_texts_write, so a writer must not outlive that call.
struct writer {
  const zt_char* file;
  zt_char ly[33], ll[33];
  double dx, dy;
  const zt_char* filter;
  int rec;
};

// One joint: the block with its code and, with an offset, the leader and
// the link.
int joint_put(const writer& w, const ads_point wpt, const zt_char* code) {
  ads_point jp, ins;
  if (trans_pt(wpt, 0, 1, jp) != RTNORM) return RTERROR;
  // The offset is added after the transformation, so it runs along the axes of the current
  // coordinate system. A joint at (100, 50) with offsets 5 and -3 gets its block at (105, 47).
  ins[0] = jp[0] + w.dx, ins[1] = jp[1] + w.dy, ins[2] = jp[2];
  ads_name blk, line;
  // acdbEntLast must follow the insertion at once: after draw_line the last entity would be the
  // leader and no longer the block.
  if (ann_insert_file(w.file, ins, 1, 1, 1, 0) != RTNORM || acdbEntLast(blk) != RTNORM ||
      ent_set_layer(blk, w.ly) != RTNORM)
    return RTERROR;
  if (att_set(blk, ZT_T("ANNO"), code, 1) != RTNORM) {
    acutPrintf(ZT_T("\n%s %s %s ANNO"), msg_text(237), w.file, msg_text(489));
    return RTERROR;
  }
  // With both offsets 0 the leader would have no length. One offset other than 0 is enough to get
  // it.
  if (w.dx == 0 && w.dy == 0) return RTNORM;
  if (draw_line(ins, jp) != RTNORM || acdbEntLast(line) != RTNORM || ent_set_layer(line, w.ll) != RTNORM)
    return RTERROR;
  // The link receives the joint point as stored, not the transformed jp.
  return ann_link_put(blk, w.rec, wpt, 1, line, ANN_FAMILY_ISO);
}

// The joints of one sheet entity, connection by connection.
int entity_joints(const writer& w, const ads_name ent) {
  // Groups are read as D1, D2 and so on until one is absent, which is the normal end. A gap in the
  // numbers would therefore hide the groups behind it.
  for (int n = 1;; n++) {
    zt_char grp[8], dn[DN_LEN + 20];
    zt_snprintf(grp, 8, ZT_T("D%d"), n);
    if (xdata_get(ent, app_zt, grp, 1000, dn, DN_LEN + 20) != RTNORM) return RTNORM;
    // An end marked "0" in column 11 leaves its joint to the other end.
    if (zt_strlen(dn) >= 11 && dn[10] == ZT_T('0')) continue;
    ads_point pt;
    // A connection that has its code but no point is an error and stops the run, unlike an absent
    // group.
    if (xdata_get_pt(ent, app_zt, grp, 1011, pt) != RTNORM) return RTERROR;
    zt_char code[5] = ZT_T("");
    // Four characters from column 21 are the letter and the three digits, such as "F012".
    strsub(code, 5, dn, 21, 4);
    zt_char blank[5];
    // The blank test works on a copy because rtrim changes its argument, and code must reach the
    // block unshortened. Four blank columns mean no joint and draw nothing.
    zt_strcpy_s(blank, 5, code);
    rtrim(blank);
    if (blank[0] == 0) continue;
    // Only the first character of the filter counts: with "F", "F012" is drawn and "S003" is
    // skipped.
    if (!is(w.filter, ZT_T("*")) && code[0] != w.filter[0]) continue;
    if (joint_put(w, pt, code) != RTNORM) return RTERROR;
  }
}

}  // namespace

int joint_texts_write(const zt_char* pattern, double dx, double dy, const zt_char* filter) {
  if (!pattern || !filter) return RTERROR;
  if (joints_off()) return RTERROR;
  writer w{};
  w.dx = dx, w.dy = dy, w.filter = filter, w.rec = jnt_rec();
  zt_char name[101] = ZT_T(""), path[k_path_cap], found[k_path_cap];
  if (w.rec) zt_strcpy_s(name, 101, iso_ann_tab[w.rec].text);
  rtrim(name);
  zt_snprintf(path, k_path_cap, ZT_T("%s\\%s.DWG"), path_iso, name);
  // The file is looked for before the selection and the erasure, so a missing block leaves the
  // drawing unchanged.
  if (acedFindFile(path, found, (int)k_path_cap) != RTNORM) {
    acutPrintf(ZT_T("\n%s %s %s"), msg_text(447), msg_text(23), path);
    return RTERROR;
  }
  w.file = path;
  struct resbuf* f = build_rb_list(8, pattern, 0);
  ads_name ss = {0, 0};
  // "_X" searches the whole drawing, not just what is visible, and the layer item of the filter
  // accepts wildcards such as the "ISO*" the command passes.
  int got = f ? acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss) : RTERROR;
  rb_release(f);
  if (got != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(204));
    return RTERROR;
  }
  layer_of(iso_def.ann_ly, w.ly);
  layer_of(iso_def.ann_ll, w.ll);
  // joint_put places its blocks in the coordinate system set here, so this must come before the
  // first joint. Each later step runs only while rc is still RTNORM.
  int rc = ucs_view();
  if (rc == RTNORM) rc = layer_make_off(w.ly);
  if (rc == RTNORM) rc = acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_ON"), RTSTR, w.ly, RTSTR, ZT_T(""), RTNONE);
  if (rc == RTNORM) rc = old_erase(w.ly);
  if (rc == RTNORM) rc = old_erase(w.ll);
  int32_t n = 0;
  if (rc == RTNORM) rc = acedSSLength(ss, &n);
  for (int32_t i = 0; rc == RTNORM && i < n; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) != RTNORM) continue;
    struct resbuf* d = acdbEntGet(e);
    bool alive = d != nullptr;  // an old annotation may have gone with the erasure
    rb_release(d);
    if (alive) rc = entity_joints(w, e);
  }
  acedSSFree(ss);
  return rc;
}

// ---- The dialog ------------------------------------------------------------------

namespace {

struct an_state {
  dlg_def d;
  zt_char rc[DLG_KEY_CAP];
  zt_char dx[k_num_cap], dy[k_num_cap];
};
// At file scope because the tiles keep pointers into its buffers as client data.
an_state st;

void an_setup(ads_hdlg h, dlg_def*, void*) {
  const struct {
    const zt_char* key;
    int msg;
  } labels[] = {{ZT_T("joint_anno"), 583}, {ZT_T("code_t"), 584}, {ZT_T("rc1_t"), 566}, {ZT_T("rc2_t"), 585},
                {ZT_T("rc3_t"), 586},      {ZT_T("rc4_t"), 587},  {ZT_T("rc5_t"), 896}, {ZT_T("rc6_t"), 1227},
                {ZT_T("rc7_t"), 897},      {ZT_T("delta_t"), 588}};
  for (const auto& l : labels) dlg_set_tile(h, l.key, msg_text(l.msg));
  dlg_set_tile(h, ZT_T("rc_code"), st.rc);
  dlg_set_tile(h, ZT_T("delta_x"), st.dx);
  dlg_set_tile(h, ZT_T("delta_y"), st.dy);
  // Each tile gets its own buffer as client data, so the callback can store a value without asking
  // which tile it belongs to.
  ads_client_data_tile(h, ZT_T("rc_code"), st.rc);
  ads_client_data_tile(h, ZT_T("delta_x"), st.dx);
  ads_client_data_tile(h, ZT_T("delta_y"), st.dy);
  for (const zt_char* k : {ZT_T("rc_code"), ZT_T("delta_x"), ZT_T("delta_y"), ZT_T("help")})
    ads_action_tile(h, k, joint_anno_action);
#if ZT_HOST_PLATFORM == 2
  for (int i = 1; i <= 7; i++) {
    zt_char k[8];
    zt_snprintf(k, 8, ZT_T("rc%d"), i);
    // The single buttons share the buffer of the cluster "rc_code", so either way of reporting
    // ends in st.rc.
    ads_client_data_tile(h, k, st.rc);
    ads_action_tile(h, k, joint_anno_action);
  }
#endif
}

// The letter a radio key chooses; "*" for all joints.
const zt_char* filter_of(const zt_char* key) {
  if (is(key, ZT_T("rc2"))) return gen_def.joint_f.letter;
  if (is(key, ZT_T("rc3"))) return gen_def.joint_s.letter;
  if (is(key, ZT_T("rc4"))) return gen_def.joint_x.letter;
  if (is(key, ZT_T("rc5"))) return gen_def.joint_t.letter;
  if (is(key, ZT_T("rc6"))) return gen_def.joint_w.letter;
  if (is(key, ZT_T("rc7"))) return gen_def.joint_e;
  return ZT_T("*");
}

}  // namespace

void joint_anno_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  if (is(key, ZT_T("help"))) {
    win_help(ZT_T("joint_anno"), msg_text(583));
    return;
  }
  auto* out = (zt_char*)cpkt->client_data;
  if (!out) return;
  if (zt_strncmp(key, ZT_T("rc"), 2) == 0) {
    // A radio button's own callback (ZWCAD hosts) reports "1": its key is
    // the choice.
    const zt_char* chosen = is(key, ZT_T("rc_code")) ? v : is(v, ZT_T("1")) ? key : nullptr;
    // chosen is null when a button reports something other than "1", so a button being switched
    // off cannot replace the choice.
    if (chosen) zt_strcpy_s(out, DLG_KEY_CAP, chosen);
  } else if (zt_strncmp(key, ZT_T("delta_"), 6) == 0) {
    zt_char text[k_num_cap];
    zt_strcpy_s(text, k_num_cap, v);
    double r = 0;
    // Input that is refused leaves the buffer with its last accepted value.
    if (tile_real(dcl_id, cpkt->dialog, key, text, &r, msg_text(466), msg_text(424)) != RTNORM) return;
    // The number is stored and shown with two decimals: 12.5 becomes "12.50" behind two blanks.
    zt_snprintf(out, k_num_cap, ZT_T("%7.2f"), r);
    ads_set_tile(cpkt->dialog, key, out);
  }
}

int joint_an_cmd() {
  if (joints_off()) return RTERROR;
  int rec = jnt_rec();
  double dx = rec ? iso_ann_tab[rec].dx : 0, dy = rec ? iso_ann_tab[rec].dy : 0;
  dlg_def* d = &st.d;
  dlg_rec_reset(d);
  dlg_put(d->name, ZT_T("joint_anno"));
  zt_strcpy_s(st.rc, DLG_KEY_CAP, ZT_T("rc1"));
  zt_snprintf(st.dx, k_num_cap, ZT_T("%7.2f"), dx);
  zt_snprintf(st.dy, k_num_cap, ZT_T("%7.2f"), dy);
  int status = DLGCANCEL;
  if (dlg_run(dcl_id, d, nullptr, DLG_MISSING_MSG, an_setup, nullptr, nullptr, &status) != RTNORM) return RTERROR;
  if (status != DLGOK) return RTERROR;
  // The offsets come back from the text buffers, so they have two decimals at most; strtod skips
  // the leading blanks of the format.
  dx = zt_strtod(st.dx, nullptr);
  dy = zt_strtod(st.dy, nullptr);
  if (ucs_save(ZT_T("VX")) != RTNORM) return RTERROR;
  int rc = joint_texts_write(ZT_T("ISO*"), dx, dy, filter_of(st.rc));
  // Restored whatever the result, because joint_texts_write changes the coordinate system and does
  // not put it back.
  ucs_restore(ZT_T("VX"));
  return rc;
}
