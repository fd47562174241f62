// The line commands NEWLINE, LINE_CH, LINE_CO and LINE_DEL: the line's
// definition, route lines and components, the drawing's line list, the
// current-line defaults with the anchor, and the project line register
// kept in step.
#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd_dialect.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/anchor.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/line.h"
#include "catalogue/line_list.h"
#include "catalogue/registers.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/line_apply.h"
#include "routing/line_dlg.h"
#include "routing/line_edi.h"
#include "routing/point_pick.h"
#include "routing/routing.h"

namespace {

// Runs the line commands on one model: a line is a definition insert and its route entities on
// layer lylr, with its component inserts on layer "C" plus lylr. The table ldwg_curr->l_lin gives
// the layer, definition and code for a line, so it must be rebuilt when definitions are changed or
// erased. LINE_CH and LINE_DEL write the register before the drawing, and a chained rc lets the
// first failure stop the later steps. The current line in ldwg_curr->line_ap follows when the line
// it names is changed or deleted.
#define LC_TEXT_CAP 256
#define LC_NAME_W 35

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// Folds the other result codes of a command, such as a cancel, into RTERROR, so the callers have
// two cases to handle.
int accepted(int rc) { return rc == RTNORM ? RTNORM : RTERROR; }

// The route entities and the component inserts of a line; a set is there
// only when its selection found something.
struct line_sets {
  ads_name route = {0, 0}, cmps = {0, 0};
  bool have_route = false, have_cmps = false;
};

// Searches the whole drawing by layer and entity type. The have flags record which selection
// succeeded, and the other set helpers go by them, so an empty line needs no special case. Each
// filled line_sets must go through sets_free.
void sets_select(const zt_char* lylr, const zt_char* lycm, line_sets* s) {
  struct resbuf* f = acutBuildList(8, lylr, RTDXF0, ZT_T("LINE,ARC,LWPOLYLINE,POLYLINE"), 0);
  s->have_route = f && acedSSGet(ZT_T("_X"), nullptr, nullptr, f, s->route) == RTNORM;
  acutRelRb(f);
  f = acutBuildList(8, lycm, RTDXF0, ZT_T("INSERT"), 0);
  s->have_cmps = f && acedSSGet(ZT_T("_X"), nullptr, nullptr, f, s->cmps) == RTNORM;
  acutRelRb(f);
}

// Mode 3 highlights and mode 4 takes the highlight off, so each command that uses 3 has to reach a
// 4 on its way out.
void sets_redraw(line_sets* s, int mode) {
  if (s->have_route) ss_redraw(s->route, mode);
  if (s->have_cmps) ss_redraw(s->cmps, mode);
}

void sets_free(line_sets* s) {
  if (s->have_route) acedSSFree(s->route);
  if (s->have_cmps) acedSSFree(s->cmps);
  s->have_route = s->have_cmps = false;
}

// Gives 0 for a set that was not made, so loops over it do not run.
int32_t set_len(const ads_name ss, bool have) {
  int32_t n = 0;
  if (have) acedSSLength(ss, &n);
  return n;
}

// The row of the line list whose layer is lylr (in full): its definition
// insert and its code (LCC_1000) into code (capacity cap).
int row_by_layer(const zt_char* lylr, ads_name def, zt_char* code, size_t cap) {
  dbf* t = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  list_cell* v = build_list(RTSTR, lylr, 0);
  int rc = t && v ? dbf_locate_veq(ZT_T("8"), v, t, nullptr) : RTERROR;
  list_free(v);
  if (rc != RTNORM) return RTERROR;
  list_cell* e = dbf_field(ZT_T("-1"), t);
  list_cell* c = dbf_field(ZT_T("LCC_1000"), t);
  if (!e || list_get_ename(def, e) != RTNORM) return RTERROR;
  if (code && (!c || !c->resval.rstring || text_copy_fit(code, cap, c->resval.rstring) != RTNORM)) return RTERROR;
  return RTNORM;
}

// The row of the line list whose code begins with the padded name: its
// layer, definition and code. RTERROR when there is none.
int row_by_name(const zt_char* name, zt_char* lylr, size_t lylr_cap, ads_name def, zt_char* code, size_t cap) {
  dbf* t = ldwg_curr ? ldwg_curr->l_lin : nullptr;
  zt_char pad[LC_TEXT_CAP];
  zt_strcpy_s(pad, LC_TEXT_CAP, name);
  // The name may come trimmed or padded. Over the full 35 characters "P-1" does not match a code
  // beginning "P-10", since the fourth character is a blank in one and "0" in the other.
  str_pad(pad, LC_TEXT_CAP, LC_NAME_W);
  for (list_cell* r = t ? t->head : nullptr; r; r = r->cdr) {
    t->curr = r;
    list_cell* c = dbf_field(ZT_T("LCC_1000"), t);
    if (!c || !c->resval.rstring || zt_strncmp(c->resval.rstring, pad, LC_NAME_W) != 0) continue;
    list_cell* l = dbf_field(ZT_T("8"), t);
    list_cell* e = dbf_field(ZT_T("-1"), t);
    // The outputs are filled one after the other, so on RTERROR the caller must not use lylr or
    // def.
    if (!l || !l->resval.rstring || text_copy_fit(lylr, lylr_cap, l->resval.rstring) != RTNORM) return RTERROR;
    if (!e || list_get_ename(def, e) != RTNORM) return RTERROR;
    if (code && text_copy_fit(code, cap, c->resval.rstring) != RTNORM) return RTERROR;
    return RTNORM;
  }
  return RTERROR;
}

// The date of a line definition: the current CDATE.
int def_date_put(const ads_name def) {
  zt_char date[CDATE_TEXT_CAP];
  cdate_text(date, CDATE_TEXT_CAP);
  // The extended data is built as a list: the application name under 1001, then a sublist holding
  // the key "DAT" and its value. LCC is written in the same form elsewhere.
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("DAT"), 1000, date, 0), spec);
  int rc = spec ? xdata_put(def, spec) : RTERROR;
  list_free(spec);
  return rc;
}

// The line field of a component's code becomes the name; a component
// without code is moved to layer "0" with message 244 (RTNORM both).
int cmp_line_put(const ads_name ins, const zt_char* name) {
  zt_char lcc[LCC_CMP_LEN + 1];
  if (xdata_get(ins, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 1) != RTNORM) {
    acutPrintf(ZT_T("\n%s"), msg_text(244));
    // The component has no code to rewrite, so it is taken off the line's layer. RTNORM lets the
    // caller's loop go on with the remaining components.
    return ent_set_layer(ins, ZT_T("0"));
  }
  cmp_p r;
  cmp_init(&r);
  // Unpacking the whole code and packing it again keeps the component's other data; only the line
  // field is replaced.
  lcc_unpack(lcc, &r);
  zt_strcpy_s(r.line, 40, name);
  zt_char out[LCC_CMP_LEN + 1];
  if (lcc_pack(out, LCC_CMP_LEN + 1, &r) != RTNORM) return RTERROR;
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, out, 0), spec);
  int rc = spec ? xdata_put(ins, spec) : RTERROR;
  list_free(spec);
  return rc;
}

int erase_ent(const ads_name e) {
  return accepted(acedCommandS(RTSTR, ZT_T("_ERASE"), RTENAME, e, RTSTR, ZT_T(""), RTNONE));
}

int purge_layer(const zt_char* layer) {
  // The "_N" declines the confirmation of each name, so the purge runs without a prompt.
  return accepted(acedCommandS(RTSTR, ZT_T("_-PURGE"), RTSTR, ZT_T("_LA"), RTSTR, layer, RTSTR, ZT_T("_N"), RTNONE));
}

int layer_colour(int color, const zt_char* layer) {
  return accepted(acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_C"), RTSHORT, (short)color, RTSTR, layer, RTSTR,
                               ZT_T(""), RTNONE));
}

int copy_set(const ads_name ss, const ads_point from, const ads_point to) {
#if HCMD_ZWCAD
  // In this dialect _COPY goes on asking for further points after the first copy, and "_EXIT" ends
  // it.
  return accepted(acedCommandS(RTSTR, ZT_T("_COPY"), RTPICKS, ss, RTSTR, ZT_T(""), RT3DPOINT, from, RT3DPOINT, to,
                               RTSTR, ZT_T("_EXIT"), RTNONE));
#else
  return accepted(
      acedCommandS(RTSTR, ZT_T("_COPY"), RTPICKS, ss, RTSTR, ZT_T(""), RT3DPOINT, from, RT3DPOINT, to, RTNONE));
#endif
}

// The failed rebuild of the line list leaves the drawing not set up.
void list_lost(bool help) {
  if (help) ok_help_1(dcl_id, msg_text(448), msg_text(222), ZT_T("err_lin_tb"));
  else ok_1(dcl_id, msg_text(448), msg_text(222));
  ldwg_curr->zt_ok = 0;
  ldwg_curr->line_ok = 0;
}

// A true result also proves that ldwg_curr is set; the commands use it without a test of their own
// after this call.
bool line_ok_check() {
  if (ldwg_curr && ldwg_curr->line_ok == 1) return true;
  ok_1(dcl_id, msg_text(448), msg_text(427));
  return false;
}

void trimmed(zt_char* out, size_t cap, const zt_char* in) {
  zt_strcpy_s(out, cap, in ? in : ZT_T(""));
  rtrim(out);
}

bool same_text(const zt_char* a, const zt_char* b) {
  zt_char x[LC_TEXT_CAP], y[LC_TEXT_CAP];
  trimmed(x, LC_TEXT_CAP, a);
  trimmed(y, LC_TEXT_CAP, b);
  return is(x, y);
}

// The line data (name, classes, diameter, gasket, gap) of one record into
// another.
void data_copy(line_ap_rec* to, const line_ap_rec* from) {
  zt_strcpy_s(to->line, 40, from->line);
  zt_strcpy_s(to->pcla, 12, from->pcla);
  zt_strcpy_s(to->icla, 7, from->icla);
  zt_strcpy_s(to->d1, 7, from->d1);
  to->gas_fl = from->gas_fl;
  to->gap_bw = from->gap_bw;
}

}  // namespace

// ---- NEWLINE ----------------------------------------------------------------------

int newline_cmd() {
  if (!ldwg_curr) return RTERROR;
  line_ap_rec def = {};
  def.gas_fl = gen_def.gas_fl;
  // The general gap counts only while its switch gap_bw_n is on; otherwise the gap starts at 0.
  def.gap_bw = gen_def.gap_bw_n != 0 ? gen_def.gap_bw_r : 0;
  // Name, classes and diameter are proposed from the current line, but the gasket thickness and
  // gap stay those of the general settings.
  if (ldwg_curr->line_ok == 1) {
    const line_ap_rec& ap = ldwg_curr->line_ap;
    zt_strcpy_s(def.line, 40, ap.line);
    zt_strcpy_s(def.pcla, 12, ap.pcla);
    zt_strcpy_s(def.icla, 7, ap.icla);
    zt_strcpy_s(def.d1, 7, ap.d1);
  }
  line_ap_rec res = def;
  if (dlg_newline(&def, &res, 1) != RTNORM) return RTERROR;
  zt_char lylr[33];
  if (line_def_block(&res, lylr, 33) != RTNORM) return RTERROR;
  if (gen_def.ext_lr_ee != 0) check_dir_n();
  // The current line is changed only after the definition exists, so a cancelled dialog or a
  // failed definition leaves it as it was.
  line_ap_rec& ap = ldwg_curr->line_ap;
  data_copy(&ap, &res);
  zt_strcpy_s(ap.lylr, 33, lylr);
  // The component layer is derived from the route layer: a lylr of "12" gives "C12".
  zt_snprintf(ap.lycm, 33, ZT_T("C%s"), lylr);
  zt_strcpy_s(ap.lr_ref, 5, ZT_T("C"));
  zt_strcpy_s(ap.pa, 5, ZT_T("L"));
  ldwg_curr->line_ok = 1;
  return zt_ap_write();
}

// ---- LINE_CH ----------------------------------------------------------------------

int line_ch_cmd(short* option) {
  // Option 1 changes the line's definition, and option 2 hands over to cmp_line_apply. The choice
  // is reported through option even when the dialog fails.
  short choice = 0;
  if (option) *option = 0;
  if (!line_ok_check()) return RTERROR;
  line_ap_rec rec = {};
  int rc = dlg_line_sel(&rec, ldwg_curr->line_ap.line, msg_text(173), ZT_T("line_mod0"), 2, &choice);
  if (option) *option = choice;
  if (rc != RTNORM) return RTERROR;
  if (choice == 2) return cmp_line_apply(&rec);
  if (choice != 1) return RTERROR;

  line_sets s;
  sets_select(rec.lylr, rec.lycm, &s);
  sets_redraw(&s, 3);
  ads_name def;
  if (row_by_layer(rec.lylr, def, nullptr, 0) != RTNORM) {
    sets_redraw(&s, 4);
    sets_free(&s);
    return RTERROR;
  }
  // Starts as a copy, so fields the dialog does not fill keep the values of the old line.
  line_ap_rec res = rec;
  rc = dlg_newline(&rec, &res, 0);
  sets_redraw(&s, 4);
  if (rc != RTNORM) {
    sets_free(&s);
    return RTERROR;
  }
  zt_char name[LC_TEXT_CAP], old[LC_TEXT_CAP], t[LC_TEXT_CAP];
  trimmed(name, LC_TEXT_CAP, res.line);
  trimmed(old, LC_TEXT_CAP, rec.line);
  if (!name[0]) {
    sets_free(&s);
    return RTERROR;
  }
  bool renamed = !is(name, old);
  // The texts are compared without trailing blanks and the numbers exactly. With no difference at
  // all the command stops before the register or drawing is written.
  if (!renamed && same_text(res.pcla, rec.pcla) && same_text(res.icla, rec.icla) && same_text(res.d1, rec.d1) &&
      res.gas_fl == rec.gas_fl && res.gap_bw == rec.gap_bw) {
    ok_help_1(dcl_id, msg_text(448), msg_text(243), ZT_T("lin_mod_eq"));
    sets_free(&s);
    return RTERROR;
  }
  zt_snprintf(t, LC_TEXT_CAP, ZT_T("%s %s"), msg_text(608), old);
  if (ok_can_hlp_1(dcl_id, msg_text(448), t, ZT_T("lin_mod_ch"), 2) != RTNORM) {
    sets_free(&s);
    return RTERROR;
  }
  zt_char code[LCC_LINE_LEN + 1];
  // Packed before the first write, so values that do not fit the code stop the command while
  // nothing has changed.
  if (lcc_line_pack(code, LCC_LINE_LEN + 1, &res) != RTNORM) {
    sets_free(&s);
    return RTERROR;
  }
  // A new name that another line of the drawing has: the piping goes over
  // to that line.
  zt_char tgt_lylr[33], tgt_lycm[33];
  ads_name tgt_def;
  // The search is made only for a new name, because an unchanged one would find the line itself.
  // Renaming "L-1" to "L-2" merges if "L-2" is in the list; otherwise "L-1" keeps its definition
  // and layers and gets a new code.
  bool merge = renamed && row_by_name(res.line, tgt_lylr, 33, tgt_def, nullptr, 0) == RTNORM;
  if (merge) {
    zt_snprintf(tgt_lycm, 33, ZT_T("C%s"), tgt_lylr);
  } else {
    // The failed search may have written part of the target, so all of it is set again from the
    // line's own data.
    zt_strcpy_s(tgt_lylr, 33, rec.lylr);
    zt_strcpy_s(tgt_lycm, 33, rec.lycm);
    tgt_def[0] = def[0];
    tgt_def[1] = def[1];
  }
  rc = RTNORM;
  // A merge makes the old line disappear, so the register gets the old record with 3, as in
  // LINE_DEL. Otherwise it gets the new record with 2, which carries the old name in line_prev.
  if (gen_def.ext_lr_ee != 0) rc = merge ? lin_dbf_update(&rec, 3) : lin_dbf_update(&res, 2);
  if (rc == RTNORM) {
    if (!merge) {
      list_cell* spec = build_list(1001, app_zt, 0);
      spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, code, 0), spec);
      rc = spec ? xdata_put(def, spec) : RTERROR;
      list_free(spec);
    } else {
      if (s.have_route) rc = ss_set_layer(s.route, tgt_lylr);
      if (rc == RTNORM && s.have_cmps) rc = ss_set_layer(s.cmps, tgt_lycm);
      // The old definition goes last, once its route and components are on the target's layers.
      if (rc == RTNORM) rc = erase_ent(def);
    }
  }
  zt_char padded[40];
  zt_strcpy_s(padded, 40, name);
  str_pad(padded, 40, LC_NAME_W);
  // Only the line name in the component codes is replaced here; new classes or diameters reach
  // components through option 2.
  for (int32_t i = 0, n = set_len(s.cmps, s.have_cmps); rc == RTNORM && i < n; i++) {
    ads_name e;
    if (acedSSName(s.cmps, i, e) != RTNORM || cmp_line_put(e, padded) != RTNORM) rc = RTERROR;
  }
  sets_free(&s);
  // tgt_def is the surviving definition: the target's after a merge, otherwise the line's own.
  if (rc == RTNORM) rc = def_date_put(tgt_def);
  if (rc != RTNORM) return RTERROR;

  line_ap_rec& ap = ldwg_curr->line_ap;
  // The defaults follow only if the changed line was the current one, which is recognised by its
  // old name.
  if (same_text(ap.line, old)) {
    line_ap_rec now = res;
    // After a merge the line holding the piping is the target, with its
    // own data.
    if (merge && line_def_get(tgt_lylr, 2, &now) != RTNORM) return RTERROR;
    data_copy(&ap, &now);
    zt_strcpy_s(ap.pa, 5, ZT_T("L"));
    zt_strcpy_s(ap.lylr, 33, tgt_lylr);
    zt_strcpy_s(ap.lycm, 33, tgt_lycm);
    if (zt_ap_write() != RTNORM) return RTERROR;
  }
  // The list still holds the old code, or the erased definition after a merge, until it is
  // rebuilt.
  if (line_list_refresh() != RTNORM) {
    list_lost(true);
    return RTERROR;
  }
  if (gen_def.ext_lr_ee != 0) check_dir_n();
  return RTNORM;
}

// ---- LINE_CO ----------------------------------------------------------------------

int line_co_cmd() {
  if (!line_ok_check()) return RTERROR;
  acutPrintf(ZT_T("\n%s"), msg_text(176));
  zt_char lylr[33], lycm[33];
  if (pick_line_layers(lylr, 33, lycm, 33) != RTNORM) return RTERROR;
  line_sets s;
  sets_select(lylr, lycm, &s);
  sets_redraw(&s, 3);
  ucsicon_refresh();
  // Ends the command from any step while the sets exist. Pass true while the line is highlighted,
  // and false once the highlight is off.
  auto fail = [&s](bool unhighlight) {
    if (unhighlight) sets_redraw(&s, 4);
    sets_free(&s);
    return RTERROR;
  };
  ads_name src_def;
  zt_char code[LC_TEXT_CAP];
  if (row_by_layer(lylr, src_def, code, LC_TEXT_CAP) != RTNORM) return fail(true);
  line_ap_rec src = {};
  lcc_line_unpack35(code, &src);
  zt_char tail[LC_TEXT_CAP];
  // Everything from character 36 on, which is the line's data without its name.
  strsub(tail, LC_TEXT_CAP, code, LC_NAME_W + 1, 0);

  zt_char name[40];
  if (dlg_lin_edi(src.line, name, 40) != RTNORM) return fail(true);
  zt_strcpy_s(src.line, 40, name);

  zt_char tgt_lylr[33], tgt_lycm[33], tgt_code[LC_TEXT_CAP];
  ads_name tgt_def;
  bool existing = row_by_name(name, tgt_lylr, 33, tgt_def, tgt_code, LC_TEXT_CAP) == RTNORM;
  if (existing) {
    if (yes_no_1(dcl_id, msg_text(448), msg_text(241), 2) != RTNORM) return fail(true);
    zt_char tgt_tail[LC_TEXT_CAP];
    strsub(tgt_tail, LC_TEXT_CAP, tgt_code, LC_NAME_W + 1, 0);
    // Piping may join an existing line only if its data is the same to the character. Two codes
    // that differ just in their first 35 characters pass this test.
    if (!is(tgt_tail, tail)) {
      acutPrintf(ZT_T("\n%s"), msg_text(242));
      return fail(true);
    }
    zt_snprintf(tgt_lycm, 33, ZT_T("C%s"), tgt_lylr);
  }
  ads_point base, to;
  // The second point is asked for with the first as its base. Both come before a new line is
  // defined, so cancelling here leaves the drawing without an unused definition.
  if (dlg_pt_aca_con(msg_text(928), msg_text(840), base, 0, nullptr) != RTNORM ||
      dlg_pt_aca_con(msg_text(929), msg_text(841), to, 1, base) != RTNORM)
    return fail(true);
  sets_redraw(&s, 4);

  // For a new name the definition is created first, because it supplies the layer that the copies
  // are put on.
  if (!existing) {
    zt_char trim[40], t1[LC_TEXT_CAP];
    trimmed(trim, 40, name);
    zt_snprintf(t1, LC_TEXT_CAP, ZT_T("%s %s %s"), msg_text(60), trim, msg_text(61));
    if (yes_no_2(dcl_id, msg_text(448), t1, msg_text(63), 2) != RTNORM) return fail(false);
    if (line_def_block(&src, tgt_lylr, 33) != RTNORM) return fail(false);
    zt_snprintf(tgt_lycm, 33, ZT_T("C%s"), tgt_lylr);
    if (acedCommandS(RTSTR, ZT_T("_COLOR"), RTSTR, ZT_T("_BYLAYER"), RTNONE) != RTNORM ||
        layer_colour(gen_def.lr_co, tgt_lylr) != RTNORM)
      return fail(false);
  }
  ads_name last;
  // Marks the end of the drawing before copying. New entities are appended, so whatever follows
  // this mark is a copy.
  if (ent_last(last) != RTNORM) return fail(false);
  if (s.have_route) {
    if (copy_set(s.route, base, to) != RTNORM) return fail(false);
    ads_name e = {last[0], last[1]}, next;
    while (ent_next_main(e, next) == RTNORM)
      if (ent_set_layer(next, tgt_lylr) != RTNORM) return fail(false);
    // Moves the mark behind the route copies, so the component pass does not meet them.
    if (ent_last(last) != RTNORM) return fail(false);
  }
  if (s.have_cmps) {
    if (copy_set(s.cmps, base, to) != RTNORM) return fail(false);
    zt_char padded[40];
    zt_strcpy_s(padded, 40, name);
    str_pad(padded, 40, LC_NAME_W);
    ads_name e = {last[0], last[1]}, next;
    while (ent_next_main(e, next) == RTNORM) {
      zt_char type[32];
      struct resbuf* d = acdbEntGet(next);
      const zt_char* t = nullptr;
      for (struct resbuf* r = d; r; r = r->rbnext)
        if (r->restype == 0) t = r->resval.rstring;
      // The type text belongs to the entity list, so it has to be compared before that list is
      // released.
      bool ins = t && is(t, ZT_T("INSERT"));
      (void)type;
      acutRelRb(d);
      if (!ins) continue;
      // The layer is set first, because cmp_line_put may move a component without code on to layer
      // "0", and that has to be the final result.
      if (ent_set_layer(next, tgt_lycm) != RTNORM || cmp_line_put(next, padded) != RTNORM) return fail(false);
    }
    if (layer_colour(gen_def.clr_co, tgt_lycm) != RTNORM) return fail(false);
  }
  sets_free(&s);
  // Only a definition that was there before needs a new date here; a new one has just been made by
  // line_def_block.
  if (existing && def_date_put(tgt_def) != RTNORM) return RTERROR;
  if (gen_def.ext_lr_ee != 0) check_dir_n();
  return RTNORM;
}

// ---- LINE_DEL ---------------------------------------------------------------------

int line_del_cmd() {
  if (!line_ok_check()) return RTERROR;
  line_ap_rec rec = {};
  if (dlg_line_sel(&rec, ldwg_curr->line_ap.line, msg_text(308), ZT_T("del_line"), 1, nullptr) != RTNORM)
    return RTERROR;
  ads_name def;
  // The definition is looked up before any question, so a line missing from the list ends the
  // command with nothing highlighted or erased.
  if (row_by_layer(rec.lylr, def, nullptr, 0) != RTNORM) return RTERROR;
  line_sets s;
  sets_select(rec.lylr, rec.lycm, &s);
  long n_route = (long)set_len(s.route, s.have_route), n_cmps = (long)set_len(s.cmps, s.have_cmps);
  sets_redraw(&s, 3);
  zt_char name[40], title[LC_TEXT_CAP], t1[LC_TEXT_CAP], t2[LC_TEXT_CAP];
  trimmed(name, 40, rec.line);
  zt_snprintf(title, LC_TEXT_CAP, ZT_T("%s %s ?"), msg_text(309), name);
  zt_snprintf(t1, LC_TEXT_CAP, ZT_T("%s %ld"), msg_text(334), n_route);
  zt_snprintf(t2, LC_TEXT_CAP, ZT_T("%s %ld"), msg_text(335), n_cmps);
  int rc = yes_no_2(dcl_id, title, t1, t2, 2);
  sets_redraw(&s, 4);
  bool current = same_text(ldwg_curr->line_ap.line, rec.line);
  // Deleting the current line takes a second confirmation, since the drawing's defaults change
  // with it.
  if (rc == RTNORM && current) rc = yes_no_1(dcl_id, msg_text(448), msg_text(505), 2);
  // The register goes first; if it fails, the loops below do not run and the drawing keeps the
  // line.
  if (rc == RTNORM && gen_def.ext_lr_ee != 0) rc = lin_dbf_update(&rec, 3);
  for (int32_t i = 0; rc == RTNORM && i < n_route; i++) {
    ads_name e;
    rc = acedSSName(s.route, i, e) == RTNORM ? erase_ent(e) : RTERROR;
  }
  for (int32_t i = 0; rc == RTNORM && i < n_cmps; i++) {
    ads_name e;
    rc = acedSSName(s.cmps, i, e) == RTNORM ? erase_ent(e) : RTERROR;
  }
  sets_free(&s);
  // A layer can be purged only when nothing is on it. The component layer is free after the loops,
  // but the route layer still holds the definition insert, which must be erased before the last
  // purge.
  if (rc == RTNORM) rc = purge_layer(rec.lycm);
  if (rc == RTNORM) rc = erase_ent(def);
  if (rc == RTNORM) rc = purge_layer(rec.lylr);
  if (rc != RTNORM) return RTERROR;
  if (line_list_refresh() != RTNORM) {
    list_lost(false);
    return RTERROR;
  }
  // The first line of the rebuilt list takes over as the current one. If the list is empty, the
  // name, diameter and classes are cleared and line_ok becomes 0, so line_ok_check refuses until
  // NEWLINE or the defaults dialog sets a line.
  if (current) {
    line_ap_rec& ap = ldwg_curr->line_ap;
    dbf* t = ldwg_curr->l_lin;
    if (t && t->head) {
      t->curr = t->head;
      list_cell* c = dbf_field(ZT_T("LCC_1000"), t);
      list_cell* l = dbf_field(ZT_T("8"), t);
      if (!c || !c->resval.rstring || !l || !l->resval.rstring) return RTERROR;
      line_ap_rec first = {};
      lcc_line_unpack35(c->resval.rstring, &first);
      data_copy(&ap, &first);
      zt_strcpy_s(ap.lylr, 33, l->resval.rstring);
      zt_snprintf(ap.lycm, 33, ZT_T("C%s"), l->resval.rstring);
      // As a new line: placed along its route, the route at the centre.
      zt_strcpy_s(ap.pa, 5, ZT_T("L"));
      zt_strcpy_s(ap.lr_ref, 5, ZT_T("C"));
      if (zt_ap_write() != RTNORM) return RTERROR;
    } else {
      ap.line[0] = 0;
      ap.d1[0] = 0;
      ap.pcla[0] = 0;
      ap.icla[0] = 0;
      zt_strcpy_s(ap.lr_ref, 5, ZT_T("C"));
      ldwg_curr->line_ok = 0;
    }
  }
  if (gen_def.ext_lr_ee != 0) check_dir_n();
  return RTNORM;
}
