// The names of equipment: the equipment picker of the annotation, the NAME
// command (also on objects of attached drawings) and its dialog "equ_name"
// with the linked documents and the P&ID module's record.
#include "base/dbft.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/help.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "equipment/equ_data.h"
#include "equipment/equipment.h"
#include "host/db.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/cat_tab.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/pick.h"
#include "routing/routing.h"

namespace {

// Finds the equipment name behind a picked object. equ_name_pick returns it without the name
// dialog; equ_name_cmd picks through nested blocks and sorts the hit into equipment of an attached
// drawing, equipment of this drawing or a part. Each of these three routes finds the name, shows
// it with dlg_equ_name and then copies it out through name_out. The dialog gives its buttons a
// document table and the name held in the shared equ_name_dlg, which equ_name_action reads back as
// client data, so both must last until the dialog ends.
#define NAME_TEXT_CAP 256


// The line field of the owner's component code when the component is a
// nozzle (its equipment name); RTERROR for a missing code, a failed
// catalogue completion or another class.
int nozzle_name(const ads_name owner, zt_char* name, size_t cap, bool* not_nozzle) {
  *not_nozzle = false;
  zt_char code[LCC_CMP_LEN + 1];
  if (xdata_get(owner, app_zt, ZT_T("LCC"), 1000, code, LCC_CMP_LEN + 1) != RTNORM) return RTERROR;
  cmp_p r;
  cmp_init(&r);
  lcc_unpack(code, &r);
  // The class tested next is read after this lookup has completed the record, so a code without a
  // catalogue row fails before its class is judged.
  if (cod_lookup(&r) != RTNORM) return RTERROR;
  // Only the first six characters are compared, so a class field with blanks or more text after
  // NOZZLE still matches.
  if (zt_strncmp(r.cls, ZT_T("NOZZLE"), 6) != 0) {
    *not_nozzle = true;
    // The flag lets name_of_part report an object of the wrong class while staying silent about a
    // missing code.
    return RTERROR;
  }
  return text_copy_fit(name, cap, r.line);
}

// What the dialog's callbacks share: the descriptor of "help" and the
// document table of "edata".
dlg_def equ_name_dlg;

}  // namespace

int equ_name_pick(zt_char* name, size_t cap, zt_char* layer, size_t layer_cap, ads_name ent, ads_point pick) {
  // The name is emptied first, so a cancelled pick does not leave an earlier name in the buffer.
  if (cap > 0) name[0] = 0;
  if (acedEntSel(msg_text(141), ent, pick) != RTNORM) return RTERROR;
  int32_t kind = 0;
  if (ent_kind_by_layer(ent, layer, layer_cap, &kind) != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(303));
    return RTERROR;
  }
  if (kind == 2) {
    ads_name anchor;
    // The lookup runs with show 0, so a miss brings up just the one box below instead of the two
    // that equ_find_by_layer would show.
    if (equ_find_by_layer(layer, name, cap, anchor, 0) == RTNORM) return RTNORM;
    ok_help_1(dcl_id, msg_text(446), msg_text(186), ZT_T("err_eq_01"));
    return RTERROR;
  }
  if (kind == 5) {
    bool other = false;
    // The flag is not used here: a missing code and a wrong class both return RTERROR without a
    // box.
    return nozzle_name(ent, name, cap, &other);
  }
  if (kind == 6) return xdata_get(ent, app_zt, ZT_T("NAME"), 1000, name, cap) == RTNORM ? RTNORM : RTERROR;
  return RTERROR;
}

namespace {

// The name shown goes to the caller without trailing blanks (cut to its
// buffer).
void name_out(const zt_char* name, zt_char* out, size_t cap) {
  // equ_name_cmd accepts a null buffer, and then the name is only shown.
  if (!out || cap == 0) return;
  // One place is kept for the terminator and the length is held to 2000: a cap of 26 copies up to
  // 25 characters, a cap of 5000 up to 2000.
  strsub(out, cap, name, 1, cap > 2000 ? 2000 : (int)cap - 1);
  rtrim(out);
}

// NAME on the equipment of an attached drawing: its anchor's name, both
// twin layers coloured XREF_CO (thawed, unlocked) while the dialog shows.
int name_in_xref(const zt_char* xr, const zt_char* layer, zt_char* out, size_t cap) {
  zt_char text2[NAME_TEXT_CAP], equ[NAME_TEXT_CAP];
  zt_snprintf(text2, NAME_TEXT_CAP, ZT_T("%s %s"), msg_text(339), xr);
  // The result of the search is not tested, so a name still empty afterwards is the sign that no
  // anchor was found.
  equ[0] = 0;
  xref_find_xdata(xr, ZT_T("EQUIP"), ZT_T("EQU"), layer, equ, NAME_TEXT_CAP);
  if (equ[0] == 0) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(41), layer);
    return RTERROR;
  }
  zt_char name[EQU_NAME_CAP];
  strsub(name, EQU_NAME_CAP, equ, 1, EQU_NAME_LEN);

  // The twin layers: P1|EE3 and P1|XE3.
  const zt_char* bar = zt_strchr(layer, ZT_T('|'));
  if (!bar) return RTERROR;
  // The prefix includes the bar: for P1|EE3 the bar is at index 2, plen is 3, the prefix is "P1|"
  // and rest is "EE3".
  size_t plen = (size_t)(bar - layer) + 1;
  zt_char prefix[NAME_TEXT_CAP], cur[NAME_TEXT_CAP], old[NAME_TEXT_CAP];
  if (plen >= NAME_TEXT_CAP) return RTERROR;
  zt_strcpy_s(prefix, NAME_TEXT_CAP, layer);
  prefix[plen] = 0;
  const zt_char* rest = layer + plen;
  short is_old = 0;
  if (rest[0] != ZT_T('E')) {
    is_old = 1;
    const zt_char* x = zt_strchr(rest, ZT_T('X'));
    // For P1|XE3 the text after the first X is "E3", which gives the twin P1|EE3.
    zt_snprintf(cur, NAME_TEXT_CAP, ZT_T("%sE%s"), prefix, x ? x + 1 : rest);
    zt_strcpy_s(old, NAME_TEXT_CAP, layer);
  } else {
    zt_strcpy_s(cur, NAME_TEXT_CAP, layer);
    // For P1|EE3 the first E is dropped and X put in front, which gives P1|XE3.
    zt_snprintf(old, NAME_TEXT_CAP, ZT_T("%sX%s"), prefix, rest + 1);
  }
  int c1 = 0, f1 = 0, c2 = 0, f2 = 0;
  // The former colour and flags come back in c1 and f1 and are used to restore the layer after the
  // dialog.
  int ok1 = layer_state(cur, gen_def.xref_co, 0, &c1, &f1) == RTNORM;
  int ok2 = layer_state(old, gen_def.xref_co, 0, &c2, &f2) == RTNORM;
  dlg_equ_name(name, text2, is_old);
  name_out(name, out, cap);
  // Only a layer whose change succeeded is restored; otherwise the zeros set above would be
  // applied to it.
  if (ok1) layer_state(cur, c1, f1, &c1, &f1);
  if (ok2) layer_state(old, c2, f2, &c2, &f2);
  return RTNORM;
}

// NAME on equipment of the drawing: the item of the layer (EE for an old
// XE layer) from the index, both layers highlighted while the dialog shows.
int name_in_drawing(const zt_char* layer, zt_char* out, size_t cap) {
  short is_old = 0;
  zt_char look[NAME_TEXT_CAP];
  if (layer[0] == ZT_T('X')) {
    is_old = 1;
    // The row is looked up under the EE form of the layer, so XE3 is searched as EE3.
    zt_snprintf(look, NAME_TEXT_CAP, ZT_T("E%s"), layer + 1);
  } else {
    zt_strcpy_s(look, NAME_TEXT_CAP, layer);
  }
  dbf* t = ldwg_curr ? ldwg_curr->l_equ : nullptr;
  list_cell* v = build_list(RTSTR, look, 0);
  // The located row stays current, and the dbf_field call below reads the name from it.
  int found = t && t->head && v && dbf_locate_veq(ZT_T("8"), v, t, nullptr) == RTNORM;
  list_free(v);
  if (!found) {
    ok_1(dcl_id, msg_text(445), msg_text(730));
    return RTERROR;
  }
  list_cell* n = dbf_field(ZT_T("EQU_1000"), t);
  if (!n || n->restype != RTSTR || !n->resval.rstring) return RTERROR;
  zt_char name[NAME_TEXT_CAP];
  zt_strcpy_s(name, NAME_TEXT_CAP, n->resval.rstring);
  zt_char filter[NAME_TEXT_CAP];
  // A comma in a layer filter means "or": EE3 gives "EE3,XE3", which selects the item in its
  // current and its old state.
  zt_snprintf(filter, NAME_TEXT_CAP, ZT_T("%s,X%s"), look, look + 1);
  struct resbuf* f = acutBuildList(8, filter, 0);
  ads_name ss;
  int have = f && acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss) == RTNORM;
  acutRelRb(f);
  // The highlight is optional: when the selection fails, the dialog still shows the name from the
  // index.
  if (have) ss_redraw(ss, 3);
  ucsicon_refresh();
  dlg_equ_name(name, ZT_T(""), is_old);
  name_out(name, out, cap);
  if (have) {
    ss_redraw(ss, 4);
    acedSSFree(ss);
  }
  return RTNORM;
}

// NAME on any other object: a nozzle or a named part reached through the
// owner handle.
int name_of_part(ads_name ent, zt_char* out, size_t cap) {
  zt_char layer[NAME_TEXT_CAP], name[NAME_TEXT_CAP];
  name[0] = 0;
  int32_t kind = 0;
  short is_old = 0;
  bool err = true;
  if (ent_kind_by_layer(ent, layer, NAME_TEXT_CAP, &kind) == RTNORM) {
    if (kind == 5) {
      bool other = false;
      int rc = nozzle_name(ent, name, NAME_TEXT_CAP, &other);
      // Here other is false, so the failure is not about the class, and the command ends without
      // the box used for unsuitable objects.
      if (rc != RTNORM && !other) return RTERROR;  // no code, or no catalogue row: silent
      err = rc != RTNORM;
    } else if (kind == 6) {
      err = xdata_get(ent, app_zt, ZT_T("NAME"), 1000, name, NAME_TEXT_CAP) != RTNORM;
      zt_char x[NAME_TEXT_CAP];
      // The mere presence of group X marks the part as old; its value is not used.
      if (xdata_get(ent, app_zt, ZT_T("X"), 1000, x, NAME_TEXT_CAP) == RTNORM) is_old = 1;
    }
  }
  if (err) {
    ok_1(dcl_id, msg_text(448), msg_text(146));
    acutPrintf(ZT_T("\n%s"), msg_text(146));
    return RTERROR;
  }
  dlg_equ_name(name, ZT_T(""), is_old);
  name_out(name, out, cap);
  return RTNORM;
}

}  // namespace

int equ_name_cmd(zt_char* name, size_t cap) {
  if (name && cap > 0) name[0] = 0;
  ads_name ent;
  ads_point pt;
  ads_matrix xf;
  struct resbuf* stack = nullptr;
  // With the pick flag 0 the user is prompted for the point. The call returns the innermost
  // entity, and stack lists the block inserts around it.
  int rc = acedNEntSelP(msg_text(141), ent, pt, 0, xf, &stack);
  if (rc == RTCAN) return RTERROR;
  if (rc != RTNORM) {
    int32_t err = 0;
    // ERRNO 7 means the pick hit nothing, which ends quietly; other failures print a message.
    if (get_sysvar_int(ZT_T("ERRNO"), &err) != RTNORM || err != 7) acutPrintf(ZT_T("\n%s"), msg_text(337));
    return RTERROR;
  }
  zt_char xr[NAME_TEXT_CAP], layer[NAME_TEXT_CAP];
  short nested = 0;
  int plen = 0, kind = 0;
  ads_point ins;
  rc = nested_layer_names(stack, ent, xr, NAME_TEXT_CAP, &nested, &plen, &kind, layer, NAME_TEXT_CAP, ins);
  // The names are already copied into local buffers, so the stack is released before any branch or
  // dialog.
  acutRelRb(stack);
  // The attached-drawing route needs both a nested hit and a drawing name; equipment inside an
  // ordinary block goes through this drawing's index.
  if (rc == RTNORM && kind == 3) return nested && xr[0] ? name_in_xref(xr, layer, name, cap) : name_in_drawing(layer, name, cap);
  return name_of_part(ent, name, cap);
}

void dlg_equ_name(const zt_char* name, const zt_char* text2, short old) {
  if (old) ok_help_1(dcl_id, msg_text(448), msg_text(1465), ZT_T("3d_noemto"));
  dlg_def* d = &equ_name_dlg;
  // The descriptor is shared by all calls, so the last name and title are cleared first.
  dlg_rec_reset(d);
  dlg_put(d->name, ZT_T("equ_name"));
  dlg_put(d->title, msg_text(785));
  dlg_put(d->help_key, ZT_T("equ_name"));
  ads_hdlg dlg = nullptr;
  // If the dialog cannot open, nothing is reported back, and the callers still hand out the name
  // they found.
  if (dlg_open(dcl_id, d, 0, DLG_MISSING_MSG, nullptr, &dlg) != RTNORM) return;
  zt_char t1[NAME_TEXT_CAP];
  ads_set_tile(dlg, ZT_T("equ_name"), msg_text(785));
  zt_snprintf(t1, NAME_TEXT_CAP, ZT_T("%s: %s"), msg_text(187), name);
  ads_set_tile(dlg, ZT_T("equ_t1"), t1);
  ads_set_tile(dlg, ZT_T("equ_t2"), text2 ? text2 : ZT_T(""));

  zt_char nm[NAME_TEXT_CAP];
  zt_strcpy_s(nm, NAME_TEXT_CAP, name ? name : ZT_T(""));
  rtrim(nm);
  // The trimmed name is kept in the static descriptor because the pdata button receives a pointer
  // to it.
  dlg_put(d->s1, nm);
  dbft* docs = nullptr;
  // A blank name cannot serve as a search key, so both buttons are disabled and no table is made.
  if (nm[0] == 0) {
    ads_mode_tile(dlg, ZT_T("edata"), MODE_DISABLE);
    ads_mode_tile(dlg, ZT_T("pdata"), MODE_DISABLE);
  } else {
    docs = dbft_new();
    if (docs) {
      zt_strcpy_s(docs->name, sizeof docs->name / sizeof docs->name[0], ZT_T("tedata"));
      dbft_define(docs, ZT_T("NAME"), ZT_T(""));
      if (gen_def.fl_elink == 1) {
        lnk_lookup(nm, docs);
      } else {
        zt_char pattern[ZT_PATH_CAP + NAME_TEXT_CAP];
        // For P-101, fl_edata 1 searches P-101.*, the exact name with any extension; otherwise
        // P-101*.* also finds P-101A.pdf.
        zt_snprintf(pattern, ZT_PATH_CAP + NAME_TEXT_CAP, gen_def.fl_edata == 1 ? ZT_T("%s\\%s.*") : ZT_T("%s\\%s*.*"),
                    path_link, nm);
        dir_to_table(pattern, docs, 1);
      }
    }
    // The button is enabled only for a table with at least one row; a failed allocation disables
    // it as well.
    if (docs && docs->head) ads_client_data_tile(dlg, ZT_T("edata"), docs);
    else ads_mode_tile(dlg, ZT_T("edata"), MODE_DISABLE);
    if (fl_krm_lin) ads_client_data_tile(dlg, ZT_T("pdata"), d->s1);
    else ads_mode_tile(dlg, ZT_T("pdata"), MODE_DISABLE);
  }
  ads_client_data_tile(dlg, ZT_T("help"), d);
  ads_action_tile(dlg, ZT_T("edata"), equ_name_action);
  ads_action_tile(dlg, ZT_T("pdata"), equ_name_action);
  ads_action_tile(dlg, ZT_T("help"), equ_name_action);
  int status = 0;
  ads_start_dialog(dlg, &status);
  // The edata callback uses this table, so it is freed only after ads_start_dialog has returned.
  dbft_free(docs);
}

void equ_name_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("equ_name"), msg_text(785));
  } else if (zt_strcmp(key, ZT_T("edata")) == 0) {
    // The cast relies on dlg_equ_name, which attaches the document table to this tile and the name
    // string to pdata.
    if (cpkt->client_data) edata_open((dbft*)cpkt->client_data);
  } else if (zt_strcmp(key, ZT_T("pdata")) == 0) {
    if (cpkt->client_data) krm_data_win((const zt_char*)cpkt->client_data, ZT_T("EQU   "));
  }
}
