// Component information: the pick of any piping object, its data read into
// a display record, the material-list hints, the rows of the information
// dialog and the dialog itself with its tag, document and P&ID buttons.
#include "base/rb.h"
#include "base/str.h"
#include "cadkit/att.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/msgbox.h"
#include "cadkit/pick_fail.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/tag_edit.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/input.h"
#include "records/cat_tab.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/cmp_info.h"
#include "routing/doc_link.h"
#include "routing/pick.h"
#include "routing/routing.h"

#define CAP(f) (sizeof(f) / sizeof(zt_char))

namespace {

const size_t k_text_cap = 512;

int starts(const zt_char* s, const zt_char* p) { return zt_strncmp(s, p, zt_strlen(p)) == 0; }

void trimmed(zt_char* out, size_t cap, const zt_char* s) {
  zt_strcpy_s(out, cap, s ? s : ZT_T(""));
  rtrim(out);
  ltrim(out);
}

int is_blank(const zt_char* s) {
  for (; *s; s++)
    if (*s != ZT_T(' ')) return 0;
  return 1;
}

struct info_state {
  dlg_def d;
  cmp_p* disp;
  dbft* docs;        // the documents, or NULL when there are none
  short pdata;       // 1: the P&ID button is offered
  short tag_read;    // 1: a tag was read
  short tag_attr;    // 1: it came from attributes (and may be edited)
  short nested;
  int tag_row;       // the row that shows the tag (0: none)
  ads_name ent;      // the object
  int nrows;
  zt_char rows[CMP_INFO_ROWS + 1][CMP_INFO_ROW_CAP];  // rows 1 to 20
};

void row_add(info_state* st, const zt_char* fmt, ...) {
  if (st->nrows >= CMP_INFO_ROWS) return;
  st->nrows++;
  va_list ap;
  va_start(ap, fmt);
  zt_vsnprintf(st->rows[st->nrows], CMP_INFO_ROW_CAP, fmt, ap);
  va_end(ap);
}

// The spool and tag row (or the tag row alone) into row n.
void tag_row_text(info_state* st, int n) {
  const cmp_p* r = st->disp;
  if (r->spool[0]) {
    if (st->tag_read)
      zt_snprintf(st->rows[n], CMP_INFO_ROW_CAP, ZT_T("%s = %s      %s = %s"), msg_text(607), r->spool, ZT_T("Tag"),
                  r->tag);
    else
      zt_snprintf(st->rows[n], CMP_INFO_ROW_CAP, ZT_T("%s = %s"), msg_text(607), r->spool);
  } else {
    zt_snprintf(st->rows[n], CMP_INFO_ROW_CAP, ZT_T("%s = %s"), ZT_T("Tag"), r->tag);
  }
}

// The elbow's angle from its block name: the number between the second and
// the third dash ("A-B-45-C"), 0 when the name does not have that form.
double angle_from_block(const zt_char* name) {
  const zt_char* t = name;
  if (!zt_strchr(name, ZT_T('$'))) {
    const zt_char* dash = zt_strchr(name, ZT_T('-'));
    if (!dash) return 0;
    t = dash + 1;
  }
  const zt_char* dash = zt_strchr(t, ZT_T('-'));
  if (!dash) return 0;
  const zt_char* t2 = dash + 1;
  const zt_char* end = t2[0] ? zt_strchr(t2 + 1, ZT_T('-')) : nullptr;
  if (!end) return 0;
  zt_char num[64];
  size_t n = (size_t)(end - t2);
  if (n >= 64) return 0;
  for (size_t i = 0; i < n; i++) num[i] = t2[i];
  num[n] = 0;
  return zt_strtod(num, nullptr);
}

// Steps of the material-list hints (title message 448).
void hint_box(int msg, const zt_char* key) { ok_help_1(dcl_id, msg_text(448), msg_text(msg), key); }

void mto_hints(short kind, const zt_char* layer, const cnpt_rec* cp) {
  if (kind == DWG_KIND_3D || kind == DWG_KIND_PLE || kind == DWG_KIND_TIP) {
    const zt_char* ly = layer;
    if (cp->nested == 1) {
      const zt_char* bar = zt_strchr(layer, ZT_T('|'));
      if (bar) ly = bar + 1;
    }
    if (starts(ly, ZT_T("CLR")) || starts(ly, ZT_T("EE"))) return;
    if (ly[0] == ZT_T('X'))
      hint_box(1122, ZT_T("3d_noemto"));
    else
      hint_box(658, ZT_T("3d_no_mto"));
  } else if (kind == DWG_KIND_ISOE || kind == DWG_KIND_SPOOLS) {
    if (starts(layer, ZT_T("ISO"))) return;
    if (iso_def.mto_no[0] && zt_strcmp(layer, iso_def.mto_no) == 0)
      hint_box(724, ZT_T("iso_no_mto"));
    else if (iso_def.mtonoe[0] && zt_strcmp(layer, iso_def.mtonoe) == 0)
      hint_box(1122, ZT_T("iso_noemto"));
    else
      hint_box(658, ZT_T("iso_no_mto"));
  }
}

// The material's description from the material table (empty when it
// cannot be found, after the line that says why).
void mat_description(const cmp_p* r, zt_char* out, size_t cap) {
  out[0] = 0;
  if (!tmat) return;
  const zt_char* file = tmat->name;
  if (dbf_locate(ZT_T("MAT"), r->mat, tmat, nullptr) != RTNORM) {
    acutPrintf(ZT_T("\n%s MAT=%s %s - file: %s"), msg_text(445), r->mat, msg_text(7), file);
    return;
  }
  if (!dbft_field_pos(tmat, gen_def.des_col)) {
    acutPrintf(ZT_T("%s %s - file: %s"), msg_text(95), gen_def.des_col, file);
    return;
  }
  if (dbft_field(gen_def.des_col, tmat, out, cap) != RTNORM) out[0] = 0;
  rtrim(out);
}

// The pick (step 2): the resolved object in e, the pick record filled.
// RTNORM to go on; *done set with the command's result when it ends here.
int pick_object(short kind, short hint, ads_name e, cmp_p* picked, cnpt_rec* cp, int* done) {
  ads_point at;
  *done = 0;
  if (kind == DWG_KIND_ISOE || kind == DWG_KIND_SPOOLS) {
    if (acedEntSel(msg_text(53), e, at) != RTNORM) return RTERROR;
    if (acedRedraw(e, 3) != RTNORM) {
      *done = RTNORM;
      return RTERROR;
    }
    cp->nested = 0;
    return RTNORM;
  }
  ads_matrix xf;
  struct resbuf* stack = nullptr;
  int rc = acedNEntSelP(msg_text(53), e, at, 0, xf, &stack);
  if (rc != RTNORM) {
    acutRelRb(stack);
    if (rc == RTCAN) return RTERROR;
    pick_fail_report();
    return RTERROR;
  }
  if (e[0] == 0 && e[1] == 0) {
    acutRelRb(stack);
    ok_help_2(dcl_id, msg_text(448), msg_text(55), msg_text(1218), ZT_T("err_decmp"));
    return RTERROR;
  }
  if (stack) {
    zt_char cmp_px[PICK_PREFIX_CAP], eq_px[PICK_PREFIX_CAP];
    int len = 3;
    rc = nested_pick_resolve(stack, e, picked, cp, cmp_px, eq_px, &len, hint);
    acutRelRb(stack);
    if (rc != RTNORM) return RTERROR;
  } else {
    struct resbuf* d = acdbEntGet(e);
    if (!d) return RTERROR;
    const struct resbuf* t = rb_find(0, d);
    if (t && t->resval.rstring && zt_strcmp(t->resval.rstring, ZT_T("ATTRIB")) == 0) {
      const struct resbuf* o = rb_find(330, d);
      if (!o) {
        acutRelRb(d);
        return RTERROR;
      }
      e[0] = o->resval.rlname[0];
      e[1] = o->resval.rlname[1];
      cp->xr_n = 1;
      acutRelRb(d);
    } else {
      acutRelRb(d);
      if (pick_owner_data(e, cp) != RTNORM) {
        ok_1(dcl_id, msg_text(448), msg_text(55));
        *done = RTNORM;
        return RTERROR;
      }
    }
    cp->nested = 0;
  }
  if (cp->nested == 1) {
    ads_point w, v;
    if (trans_pt(at, 1, 0, w) != RTNORM || ucs_view() != RTNORM) return RTERROR;
    if (trans_pt(w, 0, 1, v) != RTNORM) {
      ucs_prev();
      return RTERROR;
    }
    grdraw_cross(v, 7, gen_def.snap_cross);
    if (ucs_prev() != RTNORM) return RTERROR;
    zt_char title[k_text_cap], text[k_text_cap];
    zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(447), msg_text(716));
    zt_snprintf(text, k_text_cap, ZT_T("%s %s"), msg_text(465), cp->xr_block);
    ok_1(dcl_id, title, text);
  } else {
    acedRedraw(e, 3);
  }
  return RTNORM;
}

// The setup of the information dialog.
void info_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (info_state*)data;
  const int with_tag = st->tag_attr, with_par = st->disp->npar > 1;
  dlg_set_tile(h, d->name, msg_text(52));
  for (int i = 1; i <= st->nrows; i++) {
    zt_char key[16];
    zt_snprintf(key, 16, ZT_T("cn_%d"), i);
    dlg_set_tile(h, key, st->rows[i]);
  }
  if (st->docs)
    ads_client_data_tile(h, ZT_T("edata"), st->docs);
  else
    ads_mode_tile(h, ZT_T("edata"), MODE_DISABLE);
  if (st->pdata)
    ads_client_data_tile(h, ZT_T("pdata"), st->disp);
  else
    ads_mode_tile(h, ZT_T("pdata"), MODE_DISABLE);
  if (with_tag) {
    ads_action_tile(h, ZT_T("tdata"), cmp_name_action);
    if (st->nested == 1) ads_mode_tile(h, ZT_T("tdata"), MODE_DISABLE);
  }
  if (with_par) {
    ads_client_data_tile(h, ZT_T("param"), st->disp);
    ads_action_tile(h, ZT_T("param"), cmp_name_action);
  }
  ads_client_data_tile(h, ZT_T("help"), d);
  for (const zt_char* k : {ZT_T("edata"), ZT_T("pdata"), ZT_T("help")}) ads_action_tile(h, k, cmp_name_action);
}

// Status 5: the tag editor on the object; the tag row follows its result.
int info_work(int status, dlg_def*, void* data) {
  auto* st = (info_state*)data;
  if (status != 5) return RTNORM;
  if (dlg_edi_tag(st->ent, 1, st->disp) == RTNORM && st->tag_row) tag_row_text(st, st->tag_row);
  return RTNORM;
}

}  // namespace

int cmp_name_cmd(ads_name ent, short hint) {
  if (!ldwg_curr) return RTERROR;
  const short kind = ldwg_curr->kind;
  info_state st{};
  dlg_rec_reset(&st.d);
  cmp_p disp, picked;
  cmp_init(&disp);
  cmp_init(&picked);
  cnpt_rec cp;
  cnpt_init(&cp);
  st.disp = &disp;

  ads_name e = {0, 0};
  int done = 0;
  if (pick_object(kind, hint, e, &picked, &cp, &done) != RTNORM) return done ? done : RTERROR;
  ent[0] = st.ent[0] = e[0];
  ent[1] = st.ent[1] = e[1];
  st.nested = cp.nested;
  ucsicon_refresh();

  if (cp.xr_n == 2) {
    // An object reached through an auxiliary entity has no layer text of
    // its own: its owner's layer stands for it.
    if (!cp.xr_s3[0]) ent_layer(e, cp.xr_s3, CAP(cp.xr_s3));
    dlg_cmp_luv(&cp);
    return RTNORM;
  }

  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  struct resbuf* data = acdbEntGetX(e, apps);
  acutRelRb(apps);
  if (!data) return RTNORM;
  int rc = RTNORM;
  zt_char lcc[LCC_CMP_LEN + 81];
  zt_char layer[256] = {0};
  zt_char mat_des[k_text_cap] = {0};
  const struct resbuf* ly = nullptr;
  if (!rb_find(-3, data)) {
    ok_1(dcl_id, msg_text(448), msg_text(55));
    goto out;
  }
  if (xdata_list_get(data, ZT_T("LCC"), 1000, lcc, CAP(lcc)) != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(91));
    goto out;
  }
  lcc_unpack(lcc, &disp);
  disp.src_ent[0] = e[0];
  disp.src_ent[1] = e[1];
  disp.src_ok = 1;
  if (cod_lookup(&disp) != RTNORM) goto out;
  rtrim(disp.spool);

  // Parameters.
  if (disp.npar > 0) {
    int n = 0;
    for (int i = 1; i <= disp.npar && i <= 9; i++) {
      struct resbuf* p = xdata_find_item_n(data, ZT_T("PARAM"), 1040, i);
      if (!p) break;
      disp.param[i] = p->resval.rreal;
      n = i;
    }
    if (!xdata_find_group(data, ZT_T("PARAM")) && kind != DWG_KIND_ISOE && kind != DWG_KIND_SPOOLS) {
      zt_char title[k_text_cap];
      zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(447), msg_text(622));
      ok_help_1(dcl_id, title, msg_text(728), ZT_T("err_par_1"));
    }
    disp.npar = n;
  }

  ly = rb_find(8, data);
  if (!ly || !ly->resval.rstring) goto out;
  zt_strcpy_s(layer, 256, ly->resval.rstring);
  {
    const int nozzle = zt_strncmp(disp.cls, ZT_T("NOZZLE"), 6) == 0;
    if (hint) mto_hints(kind, layer, &cp);
    if (kind == DWG_KIND_PLE && xdata_find_item(data, ZT_T("X"), 1000)) hint_box(1122, ZT_T("3d_noemto"));
    if (zt_strcmp(disp.ord, ZT_T("X")) == 0) hint_box(706, ZT_T("no_mto_x"));

    // The elbow's angle.
    double angle = 0;
    if (zt_strncmp(disp.cls, ZT_T("ELBOW "), 6) == 0 && disp.npar >= 1) {
      zt_char blk[256];
      if (ins_blk_name(e, blk, 256) != RTNORM) goto out;
      const zt_char* name = blk;
      if (kind == DWG_KIND_PLE) {
        const zt_char* bar = zt_strchr(blk, ZT_T('|'));
        if (bar) name = bar + 1;
      }
      struct resbuf* ta = xdata_find_item(data, ZT_T("TRIM_ANG"), 1040);
      if (ta) {
        angle = ta->resval.rreal;
      } else if (kind == DWG_KIND_ISOE || kind == DWG_KIND_SPOOLS) {
        const zt_char* us = zt_strchr(name, ZT_T('_'));
        if (us && us != name) angle = zt_strtod(us + 1, nullptr);
      } else {
        angle = angle_from_block(name);
      }
    }
    disp.trim_ang = angle;

    // The tag.
    if (kind == DWG_KIND_PLE && cp.nested != 1) {
      if (get_tag_xdata(e, &disp) == RTNORM) {
        st.tag_read = 1;
        if (zt_strlen(disp.tag) > 25) disp.tag[25] = 0;
      }
    } else if (ins_has_attribs(e) == RTNORM && get_tag_attr(e, &disp, 0, 0) == RTNORM) {
      st.tag_read = 1;
      st.tag_attr = 1;
    }

    if (!nozzle && !is_blank(disp.mat)) mat_description(&disp, mat_des, k_text_cap);

    // The rows.
    row_add(&st, ZT_T("%s = %s %s"), msg_text(109), disp.cod, disp.des);
    if (disp.npar >= 1) {
      if (zt_strncmp(disp.cls, ZT_T("ELBOW "), 6) == 0) {
        if (angle != 0)
          row_add(&st, ZT_T("%s = %.2f mm      %s = %.1f deg"), msg_text(363), disp.param[1], msg_text(526), angle);
        else
          row_add(&st, ZT_T("%s = %.2f mm"), msg_text(363), disp.param[1]);
      } else if (zt_strncmp(disp.cls, ZT_T("CPIPE "), 6) == 0) {
        row_add(&st, ZT_T("%s = %.2f mm - %s = %.2f mm"), msg_text(10), disp.param[1], msg_text(363), disp.param[2]);
      } else {
        row_add(&st, ZT_T("%s = %.2f mm"), msg_text(10), disp.param[1]);
      }
    }
    if (!nozzle) {
      row_add(&st, ZT_T("%s = %s"), msg_text(110), disp.line);
      if (disp.spool[0] || st.tag_read) {
        row_add(&st, ZT_T("%s"), ZT_T(""));
        st.tag_row = st.nrows;
        tag_row_text(&st, st.nrows);
      }
      zt_char star[16];
      zt_strcpy_s(star, 16, ZT_T("*"));
      str_pad(star, 16, gen_def.w.pcla > 0 ? gen_def.w.pcla : 9);
      if (zt_strcmp(disp.pcla, star) == 0)
        row_add(&st, ZT_T("%s = %s %s"), msg_text(111), disp.pcla, msg_text(8));
      else
        row_add(&st, ZT_T("%s = %s"), msg_text(111), disp.pcla);
      row_add(&st, ZT_T("%s = %s"), msg_text(112), disp.icla);
      row_add(&st, ZT_T("%s = %s"), msg_text(113), disp.coda);
    } else {
      row_add(&st, ZT_T("%s = %s"), msg_text(187), disp.line);
      row_add(&st, ZT_T("%s = %s"), msg_text(286), disp.coda);
    }
    zt_char t2[16];
    trimmed(t2, 16, disp.rat2);
    if (t2[0])
      row_add(&st, ZT_T("%s = %s x %s"), msg_text(450), disp.rat, disp.rat2);
    else
      row_add(&st, ZT_T("%s = %s"), msg_text(450), disp.rat);
    trimmed(t2, 16, disp.sch2);
    if (t2[0])
      row_add(&st, ZT_T("%s = %s x %s"), msg_text(451), disp.sch, disp.sch2);
    else
      row_add(&st, ZT_T("%s = %s"), msg_text(451), disp.sch);
    if (!nozzle && !is_blank(disp.mat)) row_add(&st, ZT_T("%s = %s %s"), msg_text(449), disp.mat, mat_des);
    row_add(&st, ZT_T("%s = %s"), msg_text(532), disp.std);
    for (int n = 1; n <= disp.ncp && n <= 9; n++) {
      zt_char grp[8], code[101];
      zt_snprintf(grp, 8, ZT_T("D%d"), n);
      if (xdata_list_get(data, grp, 1000, code, CAP(code)) != RTNORM) {
        ok_help_1(dcl_id, msg_text(446), msg_text(91), ZT_T("eed_ncp"));
        goto out;
      }
      zt_char cls[41], jl[5], jn[11];
      double num = 0;
      dn_unpack(disp.diam[n], CAP(disp.diam[n]), disp.end[n], CAP(disp.end[n]), cls, CAP(cls), jl, CAP(jl), jn,
                CAP(jn), &num, code);
      disp.pcla_n[n][0] = cls[0];
      disp.pcla_n[n][1] = 0;
      struct resbuf* g = xdata_find_item(data, grp, 1040);
      disp.gap[n] = g ? g->resval.rreal : 0;
      zt_char row[CMP_INFO_ROW_CAP], piece[CMP_INFO_ROW_CAP];
      zt_snprintf(row, CMP_INFO_ROW_CAP, ZT_T("Diam %d =%s %s=%s %s=%s"), n, disp.diam[n], msg_text(114), disp.end[n],
                  msg_text(115), disp.pcla_n[n]);
      if (disp.gap[n] != 0) {
        zt_snprintf(piece, CMP_INFO_ROW_CAP, ZT_T(" %s=%.2f"), msg_text(209), disp.gap[n]);
        zt_strcat_s(row, CMP_INFO_ROW_CAP, piece);
      }
      if (jl[0] && jl[0] != ZT_T(' ')) {
        zt_snprintf(piece, CMP_INFO_ROW_CAP, ZT_T(" %s%s"), jl, jn);
        zt_strcat_s(row, CMP_INFO_ROW_CAP, piece);
      }
      if (num > 0) {
        zt_snprintf(piece, CMP_INFO_ROW_CAP, ZT_T(" Tol.=%.0f"), num);
        zt_strcat_s(row, CMP_INFO_ROW_CAP, piece);
      }
      row_add(&st, ZT_T("%s"), row);
    }

    // The documents and the P&ID record.
    zt_char name[k_text_cap];
    trimmed(name, k_text_cap, st.tag_read ? disp.tag : nozzle ? disp.line : ZT_T(""));
    if (name[0]) {
      dbft* docs = dbft_new();
      if (docs) {
        zt_strcpy_s(docs->name, DBF_PATH_CAP, ZT_T("tedata"));
        dbft_define(docs, ZT_T("NAME"), ZT_T(""));
        if (gen_def.fl_elink == 1) {
          lnk_lookup(name, docs);
        } else {
          zt_char pattern[2 * ZT_PATH_CAP];
          zt_snprintf(pattern, CAP(pattern), gen_def.fl_edata == 1 ? ZT_T("%s\\%s.*") : ZT_T("%s\\%s*.*"), path_link,
                      name);
          dir_to_table(pattern, docs, 1);
        }
        if (docs->head)
          st.docs = docs;
        else
          dbft_free(docs);
      }
      st.pdata = fl_krm_lin ? 1 : 0;
    }

    // The dialog.
    const int with_par = disp.npar > 1;
    const zt_char* dname = st.tag_attr && with_par ? ZT_T("cmp_name_pt")
                           : st.tag_attr           ? ZT_T("cmp_name_t")
                           : with_par              ? ZT_T("cmp_name_p")
                                                   : ZT_T("cmp_name");
    dlg_put(st.d.name, dname);
    dlg_put(st.d.title, msg_text(52));
    dlg_put(st.d.help_key, ZT_T("cmp_name"));
    int status = 0;
    dlg_run(dcl_id, &st.d, nullptr, DLG_MISSING_MSG, info_setup, info_work, &st, &status);
  }
out:
  if (st.docs) st.docs = dbft_free(st.docs);
  acutRelRb(data);
  return rc;
}
