// Weld-joint modification: the "joint_mod" dialog, in which the user picks
// one connection, sees its joint and the highest number of each kind on its
// line, and writes another letter, another number or no joint into it.
#include "annotation/annotation.h"
#include "annotation/joint.h"
#include "base/dbf_typed.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "host/dcl.h"
#include "host/ss.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/routing.h"

// Lets the user pick a connection, see its joint and write a changed one. joint_mod_cmd shows the
// dialog in a loop; the callback copies tile values into the descriptor or closes the dialog with
// a status, and pick or write_joint then works on the drawing while no dialog is open. jm_state
// keeps the picked connection between showings, and its loaded flag decides whether the fields are
// filled and may be enabled. joint_max_get supplies the highest numbers, read again after a pick
// and after a write.
void joint_mod_action(ads_callback_packet* cpkt);

namespace {

// JM_TOG has no work attached: it closes the dialog only so that the next showing sets the tile
// modes anew.
enum { JM_SNAP = 5, JM_LOAD = 6, JM_TOG = 7 };

#define JM_LIST_CAP 64
#define JM_CODE_CAP 64

// The outputs of joint_max_get: a letter and three digits each.
struct jnt_max {
  zt_char f[8], s[8], x[8], t[8], e[8];
};

// The working values of one command besides those of the descriptor (s1
// the code index, s2 the number text, s3 the toggle).
struct jm_state {
  // Entry 0 is the blank that stands for no joint, so the letters begin at index 1 and index "2"
  // is the second letter.
  zt_char codes[JM_LIST_CAP];   // " \F\S\X\T\E\"
  zt_char maxima[JM_LIST_CAP];  // "F012\S003\...\"
  zt_char line[40];
  // Set only by a successful pick and cleared by a failed one. While it is 0, cp may still hold an
  // earlier connection and must not be used.
  short loaded;
  cnpt_rec cp;
};

// 12 with the letter "F" gives "F012"; a kind without joints gives "F000".
void max_text(const zt_char* letter, int32_t n, zt_char (&out)[8]) {
  zt_char nt[4];
  joint_number_text(n, nt);
  zt_snprintf(out, 8, ZT_T("%s%s"), letter, nt);
}

}  // namespace

int joint_max_get(const zt_char* line, zt_char (&f)[8], zt_char (&s)[8], zt_char (&x)[8], zt_char (&t)[8],
                  zt_char (&e)[8]) {
  zt_char name[40];
  zt_strcpy_s(name, 40, line ? line : ZT_T(""));
  // The name is cut to the project's line width before the lookup; a width of 0 or less leaves it
  // whole.
  if ((int)zt_strlen(name) > gen_def.w.line && gen_def.w.line > 0) name[gen_def.w.line] = 0;
  rtrim(name);
  dbf* l_lin = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  zt_char idx[DLG_IDX_CAP], ly[33];
  if (!l_lin || !name[0] || popup_idx_dbf_n(l_lin, ZT_T("LCC_1000"), name, idx) != RTNORM ||
      popup_val_dbf(l_lin, idx, ZT_T("8"), ly) != RTNORM) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(221), name);
    return RTERROR;
  }
  rtrim(ly);
  zt_char c_ly[34];
  zt_snprintf(c_ly, 34, ZT_T("C%s"), ly);
  // Only inserts on the "C" layer are counted, whereas joint_number_line also takes those on the
  // "X" layer.
  struct resbuf* filter = acutBuildList(8, c_ly, 0, ZT_T("INSERT"), 0);
  ads_name ss = {0, 0};
  int rc = filter ? acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, ss) : RTERROR;
  if (filter) acutRelRb(filter);
  if (rc != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(204));
    return RTERROR;
  }
  // The fifth place is joint_e, while the fifth counter of the numbering takes its letter from
  // joint_w.
  const zt_char* letters[5] = {gen_def.joint_f.letter, gen_def.joint_s.letter, gen_def.joint_x.letter,
                               gen_def.joint_t.letter, gen_def.joint_e};
  int32_t mx[5] = {0, 0, 0, 0, 0};
  int32_t n = 0;
  acedSSLength(ss, &n);
  for (int32_t i = 0; i < n; i++) {
    ads_name en;
    if (acedSSName(ss, i, en) != RTNORM) continue;
    // The first absent group ends the entity, so its groups must be numbered without gaps.
    for (int k = 1;; k++) {
      zt_char grp[8], code[JM_CODE_CAP];
      zt_snprintf(grp, 8, ZT_T("D%d"), k);
      if (xdata_get(en, app_zt, grp, 1000, code, JM_CODE_CAP) != RTNORM) break;
      // Columns count from 1 and indexes from 0: column 11 is code[10], the letter is code[20] and
      // the digits are code[21] to code[23]. Shorter codes cannot hold a full joint, and an end
      // marked "0" leaves the joint to its other end.
      if (zt_strlen(code) < 24 || code[10] == ZT_T('0')) continue;
      zt_char num[4] = {code[21], code[22], code[23], 0};
      // Base 10 is given so that "012" reads as 12 and not as octal. Blank columns read as 0 and
      // cannot raise a maximum.
      int32_t v = (int32_t)zt_strtol(num, nullptr, 10);
      for (int j = 0; j < 5; j++) {
        if (letters[j][0] && code[20] == letters[j][0]) {
          if (v > mx[j]) mx[j] = v;
          // If two kinds share a letter, the joint counts for the first of them only.
          break;
        }
      }
    }
  }
  acedSSFree(ss);
  max_text(letters[0], mx[0], f);
  max_text(letters[1], mx[1], s);
  max_text(letters[2], mx[2], x);
  max_text(letters[3], mx[3], t);
  max_text(letters[4], mx[4], e);
  return RTNORM;
}

namespace {

void maxima_build(jm_state& st) {
  jnt_max m;
  // Emptied first, so that a failed search shows no maxima instead of those of the line before.
  st.maxima[0] = 0;
  if (joint_max_get(st.line, m.f, m.s, m.x, m.t, m.e) != RTNORM) return;
  zt_snprintf(st.maxima, JM_LIST_CAP, ZT_T("%s\\%s\\%s\\%s\\%s\\"), m.f, m.s, m.x, m.t, m.e);
}

void no_joint_box() { ok_help_1(dcl_id, msg_text(446), msg_text(542), ZT_T("err_impl_m")); }

void pick(dlg_def* d, jm_state& st) {
  st.line[0] = 0;
  cmp_p seed, picked;
  cmp_init(&seed);
  cmp_init(&picked);
  zt_strcpy_s(seed.cod, 8, ZT_T("PIP"));
  zt_strcpy_s(seed.ord, 3, ZT_T("1"));
  cnpt_rec cp;
  cnpt_init(&cp);
  if (snap_cnpt(ZT_T("N"), msg_text(224), &seed, &picked, &cp, 0) != RTNORM) {
    st.loaded = 0;
    return;
  }
  // Only classes 1 to 9 are accepted; with 0 or 10 the user is told and nothing stays loaded.
  if (cp.pcla_n < 1 || cp.pcla_n > 9) {
    st.loaded = 0;
    no_joint_box();
    return;
  }
  rtrim(cp.end);
  zt_strupr(cp.end);
  // A letter that is not among the project's five selects the blank entry, and the next showing
  // then empties the number as well.
  if (list_str_idx(st.codes, cp.jnt_l, d->s1) != RTNORM) dlg_put(d->s1, ZT_T("0"));
  dlg_put(d->s2, cp.jnt_n);
  // The connection is taken over only after the checks, together with the loaded flag.
  st.cp = cp;
  st.loaded = 1;
  zt_strcpy_s(st.line, 40, picked.line);
  maxima_build(st);
}

void write_joint(dlg_def* d, jm_state& st) {
  if (!st.loaded) {
    no_joint_box();
    return;
  }
  zt_char letter[8];
  // Entry "0" is written as a single blank, which together with the emptied number takes the joint
  // out of the code.
  if (list_str_val(st.codes, d->s1, letter) != RTNORM || zt_strcmp(d->s1, ZT_T("0")) == 0)
    zt_strcpy_s(letter, 8, ZT_T(" "));
  zt_strcpy_s(st.cp.jnt_l, 5, letter);
  // The dialog refills its number from this record at the next showing, so without the update the
  // old number would come back.
  zt_strcpy_s(st.cp.jnt_n, 11, d->s2);
  zt_char code[JM_CODE_CAP];
  int rc = dn_pack(st.cp.diam, st.cp.end, st.cp.pcla, letter, d->s2, st.cp.num, code, JM_CODE_CAP);
  if (rc == RTNORM) {
    list_cell* spec = build_list(1001, app_zt, 0);
    // The request names only the code item of the group and leaves its connection point out.
    spec = list_append_sub(build_list(1000, st.cp.grp, 1000, code, 0), spec);
    rc = spec ? xdata_put(st.cp.ent, spec) : RTERROR;
    list_free(spec);
  }
  if (rc != RTNORM) ok_1(dcl_id, msg_text(446), msg_text(91));
  // The new joint may raise or lower the highest number of a kind, so the list is built again.
  maxima_build(st);
  zt_char text[200];
  zt_snprintf(text, 200, ZT_T("%s%s%s"), msg_text(543), letter, d->s2);
  ok_1(dcl_id, msg_text(448), text);
}

}  // namespace

void joint_mod_action(ads_callback_packet* cpkt) {
  if (!cpkt) return;
  dlg_def* d = (dlg_def*)cpkt->client_data;
  zt_char key[DLG_KEY_CAP];
  if (!d || dlg_cb_key(cpkt, key) != RTNORM) return;
  const zt_char* v = cpkt->value ? cpkt->value : ZT_T("");
  if (zt_strcmp(key, ZT_T("code")) == 0) {
    dlg_put(d->s1, v);
    // No joint means no number, so the field is emptied at once, both in the descriptor and on
    // screen.
    if (zt_strcmp(d->s1, ZT_T("0")) == 0) {
      d->s2[0] = 0;
      ads_set_tile(cpkt->dialog, ZT_T("num"), d->s2);
    }
  } else if (zt_strcmp(key, ZT_T("num")) == 0) {
    // A number counts only while a letter is chosen; with the blank entry the field is emptied
    // again.
    if (zt_strcmp(d->s1, ZT_T("0")) != 0) {
      // Only the first three characters count.
      zt_char text[4] = {0, 0, 0, 0};
      // "1234" is cut to "123". An entry of "7" passes through joint_number_text and comes back as
      // "007".
      for (int i = 0; i < 3 && v[i]; i++) text[i] = v[i];
      int32_t n = 0;
      // A refused entry leaves s2 as it was.
      if (tile_int(dcl_id, cpkt->dialog, ZT_T("num"), text, &n, msg_text(448), msg_text(424)) == RTNORM) {
        zt_char nt[4];
        joint_number_text(n, nt);
        dlg_put(d->s2, nt);
        ads_set_tile(cpkt->dialog, ZT_T("num"), d->s2);
      }
    } else {
      d->s2[0] = 0;
      ads_set_tile(cpkt->dialog, ZT_T("num"), d->s2);
    }
  } else if (zt_strcmp(key, ZT_T("snap")) == 0) {
    // The dialog has to close before the user can pick in the drawing; joint_mod_cmd acts on the
    // status.
    dlg_pos_done(cpkt->dialog, d, JM_SNAP);
  } else if (zt_strcmp(key, ZT_T("load_code")) == 0) {
    dlg_pos_done(cpkt->dialog, d, JM_LOAD);
  } else if (zt_strcmp(key, ZT_T("tog")) == 0) {
    dlg_put(d->s3, v);
    dlg_pos_done(cpkt->dialog, d, JM_TOG);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("joint_mod"), msg_text(538));
  }
}

int joint_mod_cmd() {
  if (gen_def.fl_joint != 1) {
    ok_help_1(dcl_id, msg_text(448), msg_text(581), ZT_T("err_joint"));
    return RTERROR;
  }
  dlg_def d;
  dlg_rec_reset(&d);
  d.pos_first = 1;
  d.pos_x = d.pos_y = 0;
  dlg_put(d.name, ZT_T("joint_mod"));
  dlg_put(d.s1, ZT_T("0"));
  d.s2[0] = 0;
  dlg_put(d.s3, ZT_T("1"));
  jm_state st{};
  zt_snprintf(st.codes, JM_LIST_CAP, ZT_T(" \\%s\\%s\\%s\\%s\\%s\\"), gen_def.joint_f.letter, gen_def.joint_s.letter,
              gen_def.joint_x.letter, gen_def.joint_t.letter, gen_def.joint_e);
  // line holds 39 characters and the terminator, so a width outside 1 to 39 is replaced by 35.
  str_blanks(st.line, 40, gen_def.w.line > 0 && gen_def.w.line < 40 ? gen_def.w.line : 35);
  cnpt_init(&st.cp);
  int status = 4;
  while (status >= DLGSTATUS) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 1, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    dlg_set_tile(h, ZT_T("joint_mod"), msg_text(538));
    dlg_set_tile(h, ZT_T("line_t1"), msg_text(49));
    dlg_set_tile(h, ZT_T("line_t2"), st.line);
    dlg_set_tile(h, ZT_T("code_t"), msg_text(539));
    dlg_set_tile(h, ZT_T("num_t"), msg_text(540));
    dlg_set_tile(h, ZT_T("tog_t"), msg_text(541));
    dlg_set_tile(h, ZT_T("tog"), d.s3);
    dlg_set_tile(h, ZT_T("max_t"), msg_text(456));
    // The number is taken from the loaded connection at each showing, so an edit lasts only if it
    // was written with "load_code" before the dialog closed.
    if (zt_strcmp(d.s1, ZT_T("0")) == 0)
      d.s2[0] = 0;
    else if (st.loaded)
      dlg_put(d.s2, st.cp.jnt_n);
    if (st.loaded) {
      dlg_set_tile(h, ZT_T("num"), d.s2);
      def_list_str(h, ZT_T("code"), st.codes, d.s1);
      def_list_str(h, ZT_T("max"), st.maxima, ZT_T("0"));
    }
    // Editing needs both a loaded connection and the toggle off. The toggle starts as "1", so the
    // fields are locked at first.
    const int mode = zt_strcmp(d.s3, ZT_T("1")) != 0 && st.loaded ? MODE_ENABLE : MODE_DISABLE;
    for (const zt_char* k : {ZT_T("code"), ZT_T("num"), ZT_T("load_code")}) ads_mode_tile(h, k, mode);
    for (const zt_char* k : {ZT_T("snap"), ZT_T("code"), ZT_T("num"), ZT_T("tog"), ZT_T("load_code")}) {
      ads_action_tile(h, k, joint_mod_action);
      ads_client_data_tile(h, k, &d);
    }
    ads_action_tile(h, ZT_T("help"), joint_mod_action);
    ads_client_data_tile(h, ZT_T("help"), &d);
    for (const zt_char* k : {ZT_T("accept"), ZT_T("cancel")}) {
      ads_action_tile(h, k, dlg_pos_done_action);
      ads_client_data_tile(h, k, &d);
    }
    // Preset so that a dialog ending without a status leaves the loop.
    status = DLGCANCEL;
    if (ads_start_dialog(h, &status) != RTNORM) status = DLGCANCEL;
    if (status == JM_SNAP) pick(&d, st);
    if (status == JM_LOAD) write_joint(&d, st);
  }
  return RTNORM;
}
