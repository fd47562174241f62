// Placing one annotation: the annotated object found (entity, connection
// or end pick, or the caller's), its value text, the text, block, coordinate
// or symbol drawn, the annotation layers and, for plan types, the link to
// the model object.
#include <cmath>

#include "annotation/ann_engine.h"
#include "annotation/ann_sym.h"
#include "annotation/ann_text.h"
#include "base/pt.h"
#include "base/str.h"
#include "cadkit/att.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "host/db.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/cmp_xdata.h"
#include "equipment/equipment.h"
#include "host/cmd.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/cmp_p.h"
#include "records/cnpt_rec.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"
#include "routing/pick.h"
#include "routing/point_pick.h"
#include "routing/routing.h"

namespace {

const size_t k_ly_cap = 70;  // "<object layer>_<suffix>"

// How the annotated object of a type is found.
enum find_kind { FIND_EQU, FIND_ENT, FIND_CONN, FIND_END, FIND_NONE };

struct place_ctx {
  const zt_char* type;
  const zt_char* code;  // the type after its family prefix
  short family;
  short interactive;
  const ann_def_res* def;
  ads_name text_ss;
  ads_name line_ss;
  ads_name picked;     // the entity as picked
  ads_name obj;        // the annotated object (the owner of a view entity)
  zt_char ly[k_ly_cap];
  zt_char ll[k_ly_cap];
  zt_char value[ANN_VALUE_CAP];
  zt_char second[ANN_COORD_CAP];  // the second coordinate text
  short link_conn;
  short symbol;
  short coords;   // 3D_CO...
  short drawn_by_texts;  // ISO coordinates placed by ann_draw_texts
};

void pt_copy(ads_point to, const ads_point from) {
  for (int i = 0; i < 3; i++) to[i] = from[i];
}

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }
bool begins(const zt_char* a, const zt_char* b) { return zt_strncmp(a, b, zt_strlen(b)) == 0; }

// A box only in interactive mode.
void report(const place_ctx& c, int title, int text) {
  if (c.interactive) ok_1(dcl_id, msg_text(title), msg_text(text));
}

find_kind find_of(const place_ctx& c) {
  const zt_char* k = c.code;
  if (c.family == ANN_FAMILY_3D) {
    if (is(k, ZT_T("EQU"))) return FIND_EQU;
    if (is(k, ZT_T("CMP")) || is(k, ZT_T("PAR")) || is(k, ZT_T("TAG"))) return FIND_ENT;
    if (begins(k, ZT_T("CUT")) || begins(k, ZT_T("INS")) || begins(k, ZT_T("INH")) || begins(k, ZT_T("DIA")) ||
        is(k, ZT_T("2INS")))
      return FIND_ENT;
    if (begins(k, ZT_T("LIN")) || is(k, ZT_T("NOZ")) || k[0] == ZT_T('E') || begins(k, ZT_T("CO"))) return FIND_CONN;
    return FIND_NONE;
  }
  if (is(k, ZT_T("LIN")) || is(k, ZT_T("LIC")) || is(k, ZT_T("EQU")) || is(k, ZT_T("NOZ")) || is(k, ZT_T("TAG")) ||
      is(k, ZT_T("CMP")) || is(k, ZT_T("PAR")) || is(k, ZT_T("INS")))
    return FIND_ENT;
  if (is(k, ZT_T("EBP")) || is(k, ZT_T("ETP")) || is(k, ZT_T("ECL")) || is(k, ZT_T("EFF")) || is(k, ZT_T("EWP")) ||
      is(k, ZT_T("SPL")) || is(k, ZT_T("COA")) || is(k, ZT_T("COG")))
    return FIND_END;
  return FIND_NONE;
}

// The layers: "<object layer>_<suffix>" for plan types, the suffixes
// themselves for sheets.
void set_layers(place_ctx& c, const zt_char* obj_layer) {
  const ann_style& st = c.def->st;
  if (c.family == ANN_FAMILY_3D) {
    zt_snprintf(c.ly, k_ly_cap, ZT_T("%s_%s"), obj_layer, st.ly);
    zt_snprintf(c.ll, k_ly_cap, ZT_T("%s_%s"), obj_layer, st.ll);
  } else {
    zt_strcpy_s(c.ly, k_ly_cap, st.ly);
    zt_strcpy_s(c.ll, k_ly_cap, st.ll);
  }
}

void copy_name(ads_name to, const ads_name from) {
  to[0] = from[0];
  to[1] = from[1];
}

int to_ucs(const ads_point w, ads_point u) { return trans_pt(w, 0, 1, u); }

// Entity pick (step 4). RTNORM with *nothing set when the call is to end
// with RTNORM and nothing drawn.
int entity_pick(place_ctx& c, ads_name ent, ads_point pick, cmp_p* rec, short* nothing) {
  if (c.interactive) {
    ads_point p;
    if (acedEntSel(msg_text(53), ent, p) != RTNORM) return RTERROR;
    ads_point n;
    if (acedOsnap(p, ZT_T("_NEAREST"), n) == RTNORM) pt_copy(pick, n);
    else pt_copy(pick, p);
  }
  copy_name(c.picked, ent);
  copy_name(c.obj, ent);
  zt_char layer[ANN_LAYER_CAP];
  int32_t kind = 0;
  if (ent_kind_by_layer(c.obj, layer, ANN_LAYER_CAP, &kind) != RTNORM) {
    report(c, 448, 303);
    return RTERROR;
  }
  if (is(c.code, ZT_T("TAG"))) {
    int rc;
    if (c.family == ANN_FAMILY_3D) {
      rc = get_tag_xdata(c.obj, rec);
      if (rc == RTNORM) zt_strcpy_s(c.value, ANN_VALUE_CAP, rec->tag);
    } else {
      rc = xdata_get(c.obj, app_zt, ZT_T("TAG"), 1000, c.value, ANN_VALUE_CAP);
    }
    if (rc != RTNORM) {
      if (c.interactive) ok_help_1(dcl_id, msg_text(448), msg_text(1020), ZT_T("err_a_tag0"));
      return RTERROR;
    }
  }
  set_layers(c, layer);
  zt_char lcc[LCC_CMP_LEN + 1];
  if (xdata_get(c.obj, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 1) != RTNORM) {
    report(c, 448, 55);
    return RTERROR;
  }
  lcc_unpack(lcc, rec);
  if (is(c.code, ZT_T("INSH")) || is(c.code, ZT_T("2INS")) || is(c.code, ZT_T("INS"))) {
    zt_char icla[8];
    zt_strcpy_s(icla, 8, rec->icla);
    rtrim(icla);
    if (icla[0] == 0) {
      report(c, 448, 1522);
      *nothing = 1;
      return RTNORM;
    }
  }
  if (c.family == ANN_FAMILY_ISO && is(c.code, ZT_T("NOZ"))) {
    zt_strcpy_s(c.value, ANN_VALUE_CAP, rec->coda);
  } else if (c.family == ANN_FAMILY_ISO && is(c.code, ZT_T("EQU"))) {
    zt_strcpy_s(c.value, ANN_VALUE_CAP, rec->line);
  } else {
    strsub(rec->cod_key, sizeof rec->cod_key / sizeof(zt_char), rec->cod, 1, gen_def.w.cod_key);
    if (is(c.code, ZT_T("CMP")) || is(c.code, ZT_T("PAR"))) {
      if (anno_text_fmt(c.type, c.obj, rec, c.value, ANN_VALUE_CAP) != RTNORM) return RTERROR;
    } else if (is(c.code, ZT_T("LIN")) || is(c.code, ZT_T("LIC"))) {
      zt_strcpy_s(c.value, ANN_VALUE_CAP, rec->line);
    }
  }
  rtrim(c.value);
  return RTNORM;
}

// Connection pick (steps 5 and 6).
int conn_pick(place_ctx& c, ads_name ent, ads_point pick, ads_point conn_pt, zt_char* diam, zt_char* layer,
              zt_char* std) {
  zt_char mode[11] = ZT_T("X");
  if (begins(c.code, ZT_T("CO"))) {
    zt_strcpy_s(mode, 11, ZT_T("C"));
    if (c.interactive && pos_mode(mode, 11, 1, 1, 1) != RTNORM) return RTERROR;
  } else if (is(c.code, ZT_T("EFF"))) {
    zt_strcpy_s(mode, 11, ZT_T("E"));
  } else if (is(c.code, ZT_T("EIN"))) {
    zt_strcpy_s(mode, 11, ZT_T("C"));
  }
  cmp_p cur, snapped;
  cmp_init(&cur);
  cmp_init(&snapped);
  zt_strcpy_s(cur.cod, sizeof cur.cod / sizeof(zt_char), ZT_T("PIP"));
  zt_strcpy_s(cur.ord, sizeof cur.ord / sizeof(zt_char), ZT_T("1"));
  zt_strcpy_s(snapped.cod, sizeof snapped.cod / sizeof(zt_char), ZT_T("PIP"));
  zt_strcpy_s(snapped.ord, sizeof snapped.ord / sizeof(zt_char), ZT_T("1"));
  if (c.interactive) {
    cnpt_rec cp;
    cnpt_init(&cp);
    short centre = mode[0] == ZT_T('C');
    if (snap_cnpt(centre ? ZT_T("C2") : ZT_T("N2"), msg_text(centre ? 225 : 224), &cur, &snapped, &cp, 0) != RTNORM)
      return RTERROR;
    zt_char cod[8];
    zt_strcpy_s(cod, 8, snapped.cod);
    rtrim(cod);
    if (cod[0] == 0) return RTERROR;
    pt_copy(conn_pt, centre ? cp.pt_ins : mode[0] == ZT_T('X') ? cp.pt_cn : cp.pt_gap);
    copy_name(ent, cp.ent);
    zt_strcpy_s(diam, ANN_DIAM_CAP, cp.diam);
    zt_strcpy_s(layer, ANN_LAYER_CAP, snapped.lycm[0] ? snapped.lycm : cp.layer);
    zt_strcpy_s(std, ANN_STD_CAP, snapped.std);
  }
  copy_name(c.picked, ent);
  copy_name(c.obj, ent);
  set_layers(c, layer);
  if (to_ucs(conn_pt, pick) != RTNORM) return RTERROR;
  c.link_conn = 1;
  cmp_p rec;
  cmp_init(&rec);
  zt_char lcc[LCC_CMP_LEN + 1];
  if (xdata_get(ent, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 1) == RTNORM) lcc_unpack(lcc, &rec);
  if (begins(c.code, ZT_T("LIN"))) {
    zt_strcpy_s(c.value, ANN_VALUE_CAP, rec.line);
  } else if (is(c.code, ZT_T("NOZ"))) {
    ads_name owner;
    copy_name(owner, ent);
    zt_char ly[ANN_LAYER_CAP];
    int32_t kind = 0;
    if (ent_kind_by_layer(owner, ly, ANN_LAYER_CAP, &kind) != RTNORM || (kind != 2 && kind != 5)) {
      report(c, 446, 174);
      return RTERROR;
    }
    zt_strcpy_s(c.value, ANN_VALUE_CAP, rec.coda);
  } else if (c.code[0] == ZT_T('E')) {
    ads_point p;
    pt_copy(p, conn_pt);
    if (ann_elev_3d(p, c.type, diam, c.value, ANN_VALUE_CAP, std) != RTNORM) return RTERROR;
    if ((is(c.code, ZT_T("EBP")) || is(c.code, ZT_T("ETP"))) && to_ucs(p, pick) != RTNORM) return RTERROR;
  } else {
    c.coords = 1;
  }
  rtrim(c.value);
  return RTNORM;
}

// End pick on a sheet (steps 8 and 9). *nothing as for the entity pick.
int end_pick(place_ctx& c, ads_name ent, ads_point pick, ads_point conn_pt, zt_char* std, short fixed_h,
             short* nothing) {
  zt_char grp[5] = ZT_T("");
  ads_point sheet;
  if (c.interactive) {
    std[0] = 0;
    zt_char mode[11] = ZT_T("E");
    if (snap_pt(mode, 11, sheet, conn_pt, ent, grp, 5, 1, 1, 1, 1, std, ANN_STD_CAP) != RTNORM) return RTERROR;
    if (to_ucs(sheet, pick) != RTNORM) return RTERROR;
  } else if (trans_pt(pick, 1, 0, sheet) != RTNORM) {
    return RTERROR;
  }
  copy_name(c.picked, ent);
  copy_name(c.obj, ent);
  set_layers(c, ZT_T(""));
  if (c.code[0] == ZT_T('E')) {
    cnpt_rec cp;
    cnpt_init(&cp);
    ads_point p;
    pt_copy(p, conn_pt);
    if (ann_elev_iso(p, c.type, ent, grp, &cp, c.value, ANN_VALUE_CAP, std) != RTNORM) return RTERROR;
  } else if (is(c.code, ZT_T("SPL"))) {
    if (cmp_spool_get(ent, c.value, ANN_VALUE_CAP) != RTNORM) return RTERROR;
    zt_char s[ANN_VALUE_CAP];
    zt_strcpy_s(s, ANN_VALUE_CAP, c.value);
    rtrim(s);
    if (s[0] == 0) {
      report(c, 448, 563);
      *nothing = 1;
      return RTNORM;
    }
  } else {
    if (is(c.code, ZT_T("COG"))) {
      if (coord_ne_text(gen_def.north_ang, conn_pt, c.value, c.second) != RTNORM) return RTERROR;
    } else if (ann_len_text(conn_pt[0], 1, c.value, ANN_VALUE_CAP) != RTNORM ||
               ann_len_text(conn_pt[1], 1, c.second, ANN_COORD_CAP) != RTNORM) {
      return RTERROR;
    }
    if (c.def->kind != 1) {
      ads_name none = {0, 0};
      if (ann_draw_texts(0, 0, none, fixed_h, c.value, c.second, sheet, c.def->blk, c.def->dx) != RTNORM)
        return RTERROR;
      c.drawn_by_texts = 1;
    }
  }
  rtrim(c.value);
  return RTNORM;
}

// The text point (step 11).
int text_point(const place_ctx& c, const ads_point p0, const ads_point t0, const ads_point p, ads_point t,
               int counter) {
  short lina = is(c.type, ZT_T("3D_LINA"));
  if (c.interactive) {
    if (counter == 0 || lina) {
      acedInitGet(1, nullptr);
      if (acedGetPoint(p, msg_text(287), t) != RTNORM) return RTERROR;
      if (lina && counter > 0) {
        if (std::fabs(p[1] - p0[1]) > std::fabs(p[0] - p0[0])) t[0] = t0[0];
        else t[1] = t0[1];
      }
    } else if (std::fabs(p[1] - p0[1]) > std::fabs(p[0] - p0[0])) {
      t[1] = p[1] + (t0[1] - p0[1]);
      t[0] = t0[0];
      t[2] = t0[2];
    } else {
      t[0] = p[0] + (t0[0] - p0[0]);
      t[1] = t0[1];
      t[2] = t0[2];
    }
  }
  return RTNORM;
}

int32_t ss_count(const ads_name ss) {
  int32_t n = 0;
  if (ss[0] == 0 && ss[1] == 0) return 0;
  if (acedSSLength(ss, &n) != RTNORM) return 0;
  return n;
}

// Kinds 1 and 2 (steps 12 to 14).
int draw_value(place_ctx& c, const ads_point p, const ads_point t, ads_point next_pt, short fixed_h) {
  const ann_def_res* d = c.def;
  const ann_style& st = d->st;
  pt_copy(next_pt, t);
  if (d->kind == 1) {
    zt_char text[ANN_VALUE_CAP + 101];
    zt_char prefix[101];
    zt_strcpy_s(prefix, 101, d->text);
    rtrim(prefix);
    if (d->form == 1 && prefix[0] != 0) zt_snprintf(text, ANN_VALUE_CAP + 101, ZT_T("%s %s"), prefix, c.value);
    else zt_strcpy_s(text, ANN_VALUE_CAP + 101, c.value);
    rtrim(text);
    double w = (double)zt_strlen(text) * st.th * st.tw;
    short left = c.interactive && t[0] <= p[0];
    ads_point a, b;
    pt_copy(a, t);
    pt_copy(b, t);
    if (left) a[0] -= w;
    else b[0] += w;
    if (d->leader && (draw_line(a, b) != RTNORM || ss_add_last(c.line_ss) != RTNORM)) return RTERROR;
    ads_point tp = {a[0], a[1] + st.th / 2.0, a[2]};
    if (draw_text(fixed_h, tp, 0, st.th, text) != RTNORM || ss_add_last(c.text_ss) != RTNORM) return RTERROR;
    if (c.second[0] != 0) {
      ads_point t2 = {tp[0], tp[1] - st.ti, tp[2]};
      if (draw_text(fixed_h, t2, 0, st.th, c.second) != RTNORM || ss_add_last(c.text_ss) != RTNORM) return RTERROR;
    }
    if (left) next_pt[0] -= w;
  } else {
    if (ann_insert_file(d->blk, t, 1, 1, 1.0, 0) != RTNORM || ss_add_last(c.text_ss) != RTNORM) return RTERROR;
    ads_name ins;
    if (acdbEntLast(ins) != RTNORM) return RTERROR;
    zt_char v[ANN_VALUE_CAP];
    zt_strcpy_s(v, ANN_VALUE_CAP, c.value);
    rtrim(v);
    ltrim(v);
    if (att_set(ins, ZT_T("ANNO"), v, 1) != RTNORM) {
      acutPrintf(ZT_T("\n%s %s %s ANNO"), msg_text(237), d->blk, msg_text(489));
      return RTERROR;
    }
  }
  if (d->leader && (draw_line(p, t) != RTNORM || ss_add_last(c.line_ss) != RTNORM)) return RTERROR;
  return RTNORM;
}

// The sets on their layers (step 16).
int put_on_layers(place_ctx& c) {
  const ann_style& st = c.def->st;
  int old = 0;
  if (ss_count(c.text_ss) > 0) {
    if (layer_color_lw(c.ly, &old, st.ly_n, st.ly_r) != RTNORM || ss_set_layer(c.text_ss, c.ly) != RTNORM)
      return RTERROR;
  }
  if (ss_count(c.line_ss) > 0) {
    if (layer_color_lw(c.ll, &old, st.ll_n, st.ly_r) != RTNORM || ss_set_layer(c.line_ss, c.ll) != RTNORM)
      return RTERROR;
  }
  return RTNORM;
}

// The view link (step 17): in a drawing whose objects carry none (model
// drawings and typical arrangements) the annotation stays without it.
int link(place_ctx& c, const ads_point conn_pt, const zt_char* diam) {
  if (c.family != ANN_FAMILY_3D) return RTNORM;
  zt_char h[21], view[251], xref[251];
  ads_point hp;
  if (ann_link_read(c.obj, h, hp, view, xref) != RTNORM) {
    short kind = ldwg_curr ? ldwg_curr->kind : 0;
    return kind == 0 || kind == 4 ? RTNORM : RTERROR;
  }
  return ann_link(c.text_ss, c.line_ss, c.type, h, hp, view, xref, c.link_conn, conn_pt, diam);
}

int place(place_ctx& c, short* ps_flag, short fixed_h, ads_name ent, ads_point pick, ads_point text_pt,
          ads_point next_pt, int counter, ads_point conn_pt, zt_char* diam, zt_char* layer, zt_char* std) {
  const ann_def_res* d = c.def;
  short plan = c.family == ANN_FAMILY_3D;
  short ps_mode = plan && gen_def.pl_lay_mod == 1;
  if (plan && c.interactive) {
    int32_t tile = 1;
    if (get_sysvar_int(ZT_T("TILEMODE"), &tile) != RTNORM) return RTERROR;
    if (tile == 0) {
      int ps = 0;
      if (in_paper_space(&ps) == RTNORM && ps && acedCommandS(RTSTR, ZT_T("_MSPACE"), RTNONE) != RTNORM)
        return RTERROR;
      *ps_flag = 0;
    } else if (gen_def.pl_lay_mod == 1) {
      zt_char title[201];
      zt_snprintf(title, 201, ZT_T("%s %s"), msg_text(445), msg_text(967));
      ok_help_1(dcl_id, title, msg_text(968), ZT_T("err_ann_01"));
      return RTERROR;
    }
  }
  ads_point p0, t0;
  pt_copy(p0, pick);
  pt_copy(t0, text_pt);
  if (d->ucs == 1 && ucs_view() != RTNORM) return RTERROR;

  cmp_p rec;
  cmp_init(&rec);
  short nothing = 0;
  find_kind f = find_of(c);
  if (f == FIND_EQU) {
    if (!c.interactive) return RTERROR;
    zt_char name[ANN_VALUE_CAP], ly[ANN_LAYER_CAP];
    if (equ_name_pick(name, ANN_VALUE_CAP, ly, ANN_LAYER_CAP, ent, pick) != RTNORM) {
      report(c, 446, 146);
      return RTERROR;
    }
    copy_name(c.picked, ent);
    copy_name(c.obj, ent);
    set_layers(c, ly);
    zt_strcpy_s(c.value, ANN_VALUE_CAP, name);
    rtrim(c.value);
  } else if (f == FIND_ENT) {
    if (entity_pick(c, ent, pick, &rec, &nothing) != RTNORM) return RTERROR;
    c.symbol = d->form == 2;
    zt_strcpy_s(std, ANN_STD_CAP, rec.std);
  } else if (f == FIND_CONN) {
    if (conn_pick(c, ent, pick, conn_pt, diam, layer, std) != RTNORM) return RTERROR;
  } else if (f == FIND_END) {
    if (end_pick(c, ent, pick, conn_pt, std, fixed_h, &nothing) != RTNORM) return RTERROR;
  } else {
    return RTERROR;
  }
  if (nothing) return RTNORM;

  if (!c.symbol && !c.coords && !c.drawn_by_texts) {
    if (ps_mode) {
      if (c.interactive && ann_ps_point(pick, pick, c.interactive) != RTNORM) return RTERROR;
      *ps_flag = 1;
    }
    if (text_point(c, p0, t0, pick, text_pt, counter) != RTNORM) return RTERROR;
    int32_t worlducs = 1;
    get_sysvar_int(ZT_T("WORLDUCS"), &worlducs);
    if (worlducs == 0 || ps_mode) text_pt[2] = pick[2];
    if (ps_mode) pick[2] = text_pt[2] = 0;
    if (draw_value(c, pick, text_pt, next_pt, fixed_h) != RTNORM) return RTERROR;
  } else if (c.coords) {
    if (c.interactive && ps_mode) {
      if (ann_ps_point(pick, pick, c.interactive) != RTNORM) return RTERROR;
      *ps_flag = 1;
    }
    if (ann_coords_3d(gen_def.north_ang, c.type, &d->st, conn_pt, pick, c.text_ss, c.line_ss, fixed_h) != RTNORM)
      return RTERROR;
  } else if (c.symbol) {
    if (cut_symbol(c.type, pick, c.picked, c.obj, d->blk, c.line_ss, std) != RTNORM) return RTERROR;
  }
  if (put_on_layers(c) != RTNORM) return RTERROR;
  return link(c, conn_pt, diam);
}

}  // namespace

int anno_place(const zt_char* type, short* ps_flag, short fixed_h, const ann_def_res* def, short interactive,
               ads_name ent, ads_point pick, ads_point text_pt, ads_point next_pt, int counter, ads_point conn_pt,
               zt_char* diam, zt_char* layer, short family, zt_char* std) {
  if (!type || !ps_flag || !def || !ent || !pick || !text_pt || !next_pt || !conn_pt || !diam || !layer || !std)
    return RTERROR;
  place_ctx c = {};
  c.type = type;
  c.family = family;
  const zt_char* prefix = family == ANN_FAMILY_3D ? ZT_T("3D_") : ZT_T("ISO_");
  if (!begins(type, prefix)) return RTERROR;
  c.code = type + zt_strlen(prefix);
  c.interactive = interactive;
  c.def = def;
  int rc = place(c, ps_flag, fixed_h, ent, pick, text_pt, next_pt, counter, conn_pt, diam, layer, std);
  // Both sets are freed on every way out; what was drawn stays drawn.
  if (ss_count(c.text_ss) > 0 || c.text_ss[0] || c.text_ss[1]) acedSSFree(c.text_ss);
  if (ss_count(c.line_ss) > 0 || c.line_ss[0] || c.line_ss[1]) acedSSFree(c.line_ss);
  return rc;
}
