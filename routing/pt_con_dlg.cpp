// The dialog of the connection-point editor: its tiles, the picks and the
// show of a point it ends for, and its callback.
#include <cmath>

#include "base/pt.h"
#include "base/str.h"
#include "base/util.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/pt_help.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "catalogue/cmp_rec.h"
#include "host/input.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/pt_con.h"
#include "routing/routing.h"

// Usable on arrays only, since the size of a pointer says nothing about its buffer.
#define CAP(f) (sizeof(f) / sizeof(zt_char))

namespace {

const size_t k_text_cap = 256;

int is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// With a catalogue count of 2, connections 1 and 2 are catalogue connections and 3 is the first
// added one.
int added(const pt_con_state* st) { return st->cur > st->ncp; }

// The current connection's row of the table.
int goto_row(pt_con_state* st, int k) { return dbft_goto(st->tpt, k); }

// The 0-based index of the row whose field, blanks around it removed,
// equals the value so treated; "0" when none does.
void index_of(dbft* t, const zt_char* field, const zt_char* value, zt_char* out, size_t cap) {
  // Both sides are trimmed on copies, so a padded "50  " finds the row "50" and the table stays
  // unchanged.
  zt_char want[64];
  zt_strcpy_s(want, 64, value);
  rtrim(want);
  ltrim(want);
  int i = 0;
  // Preset for a missing table, an unknown field and a value not found; the popup then shows its
  // first row.
  zt_strcpy_s(out, cap, ZT_T("0"));
  if (!t) return;
  const int pos = dbft_field_pos(t, field);
  for (txt_node* r = t->head; r && pos; r = r->next, i++) {
    txt_node* v = dbft_value_node(r, pos);
    zt_char have[64];
    zt_strcpy_s(have, 64, v && v->txt ? v->txt : ZT_T(""));
    rtrim(have);
    ltrim(have);
    if (is(have, want)) {
      zt_snprintf(out, cap, ZT_T("%d"), i);
      return;
    }
  }
}

void fmt3(zt_char* out, double v) { zt_snprintf(out, PT_CON_TEXT_CAP, ZT_T("%.3f"), v); }

// The tiles of the current connection: popups, coordinates, gap and the
// tiles a catalogue or an added connection may not use.
void show_current(ads_hdlg h, pt_con_state* st) {
  // Copies the state to the tiles. It does not compute the coordinate and gap texts, so
  // pt_con_texts has to run first whenever the current connection or its points have changed.
  const int k = st->cur;
  zt_char diam[32] = {0}, end[32] = {0};
  if (goto_row(st, k) == RTNORM) {
    dbft_field(ZT_T("DIAM"), st->tpt, diam);
    dbft_field(ZT_T("END"), st->tpt, end);
  }
  index_of(tdiam, ZT_T("DIAM"), diam, st->idx_diam, CAP(st->idx_diam));
  index_of(tend, ZT_T("END"), end, st->idx_end, CAP(st->idx_end));
  // Connections count from 1 and popup rows from 0: connection 3 is row "2".
  zt_snprintf(st->idx_name, CAP(st->idx_name), ZT_T("%d"), k - 1);
  ads_set_tile(h, ZT_T("name"), st->idx_name);
  ads_set_tile(h, ZT_T("diam"), st->idx_diam);
  ads_set_tile(h, ZT_T("end"), st->idx_end);
  dlg_set_tile(h, ZT_T("dist_x"), st->t_x);
  dlg_set_tile(h, ZT_T("dist_y"), st->t_y);
  dlg_set_tile(h, ZT_T("dist_z"), st->t_z);
  const int add = added(st);
  // Diameter, end and deletion are open to added connections alone; a catalogue connection keeps
  // what the catalogue gives it.
  for (const zt_char* key : {ZT_T("diam"), ZT_T("end"), ZT_T("del")})
    ads_mode_tile(h, key, add ? MODE_ENABLE : MODE_DISABLE);
  if (add) {
    ads_set_tile(h, ZT_T("gap"), ZT_T(""));
    ads_mode_tile(h, ZT_T("gap"), MODE_DISABLE);
  } else {
    ads_mode_tile(h, ZT_T("gap"), MODE_ENABLE);
    dlg_set_tile(h, ZT_T("gap"), st->t_gap);
  }
  // These tiles are filled only for the dialog "pt_con_op", the one chosen when there are second
  // points.
  if (st->face) {
    dlg_set_tile(h, ZT_T("dist_op_x"), st->t_opx);
    dlg_set_tile(h, ZT_T("dist_op_y"), st->t_opy);
    dlg_set_tile(h, ZT_T("dist_op_z"), st->t_opz);
    // The second point of a catalogue connection is not picked: a point
    // picked for it would not be used.
    for (const zt_char* key : {ZT_T("pt_acad_op"), ZT_T("pt_conn_op")})
      ads_mode_tile(h, key, add ? MODE_ENABLE : MODE_DISABLE);
  }
}

const zt_char* const k_tiles[] = {ZT_T("name"),   ZT_T("diam"),   ZT_T("end"),     ZT_T("dist_x"),
                                  ZT_T("dist_y"), ZT_T("dist_z"), ZT_T("gap"),     ZT_T("pt_acad"),
                                  ZT_T("pt_conn"), ZT_T("show"),  ZT_T("add"),     ZT_T("del"),
                                  ZT_T("help")};
const zt_char* const k_op_tiles[] = {ZT_T("dist_op_x"), ZT_T("dist_op_y"), ZT_T("dist_op_z"), ZT_T("pt_acad_op"),
                                     ZT_T("pt_conn_op")};

// Fills the dialog from the state each time it opens, so a point picked between two openings shows
// up in it. The callback gets the state as its client data, not the descriptor.
void pt_con_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (pt_con_state*)data;
  const cmp_p* rec = st->rec;
  zt_char text[k_text_cap];
  dlg_set_tile(h, d->name, msg_text(571));
  zt_snprintf(text, k_text_cap, ZT_T("%-14s= %s %s"), msg_text(109), rec->cod, rec->des);
  rtrim(text);
  dlg_set_tile(h, ZT_T("cmp_t"), text);
  dlg_set_tile(h, ZT_T("box1_t"), msg_text(572));
  dlg_set_tile(h, ZT_T("name_t"), msg_text(126));
  dlg_set_tile(h, ZT_T("diam_t"), msg_text(128));
  zt_snprintf(text, k_text_cap, ZT_T("%s:"), msg_text(9));
  dlg_set_tile(h, ZT_T("end_t"), text);
  dlg_set_tile(h, ZT_T("box2_t"), msg_text(573));
  dlg_set_tile(h, ZT_T("box3_t"), msg_text(574));
  dlg_set_tile(h, ZT_T("gap_t"), msg_text(210));
  def_popup(h, st->tpt, ZT_T("NAME"), ZT_T("name"), st->idx_name, msg_text(390));
  def_popup(h, tdiam, ZT_T("DIAM"), ZT_T("diam"), st->idx_diam, msg_text(390));
  def_popup(h, tend, ZT_T("END"), ZT_T("end"), st->idx_end, msg_text(390));
  if (st->face) {
    zt_snprintf(text, k_text_cap, ZT_T("%s: %s"), msg_text(875), msg_text(573));
    dlg_set_tile(h, ZT_T("box4_op_t"), text);
  }
  // Comes after the popups are filled, because it works out the rows of the current connection and
  // selects them in those lists.
  show_current(h, st);
  for (const zt_char* k : k_tiles) {
    ads_client_data_tile(h, k, st);
    ads_action_tile(h, k, pt_con_action);
  }
  if (st->face)
    for (const zt_char* k : k_op_tiles) {
      ads_client_data_tile(h, k, st);
      ads_action_tile(h, k, pt_con_action);
    }
}

// A point within 0.01 of the origin in every coordinate is moved off it.
void off_origin(ads_point p) {
  // Without second points the axis starts at the origin, and a point lying on it would have no
  // direction. 0.005,0,0 becomes 0.01,0,0, for example.
  const ads_point o = {0, 0, 0};
  if (!pt_differ(p, o, 0.01)) pt_init(p, 0.01, 0, 0);
}

// Applies a point given for the current connection: an added one takes it
// (the second point with second), a catalogue one is projected onto its
// axis.
void apply_point(pt_con_state* st, const ads_point p, int second) {
  // The point is expected in the component's system. A second point given for a catalogue
  // connection is ignored.
  const int k = st->cur;
  if (added(st)) {
    ads_point q = {p[0], p[1], p[2]};
    if (second) {
      pt_copy(st->sp[k], q);
    } else {
      if (!st->face) off_origin(q);
      pt_copy(st->pt[k], q);
      // An added connection has no gap, so its face point coincides with the point.
      pt_copy(st->fp[k], q);
    }
  } else if (!second) {
    ads_point q;
    double gap = 0;
    // When the projection is refused, point and gap keep their old values.
    if (cnpt_axis_project(p, st->fp[k], st->sp[k], q, &gap, st) == RTNORM) {
      pt_copy(st->pt[k], q);
      st->gap[k] = gap;
    }
  }
}

// The show of the current connection's point (and second point).
int show_point(pt_con_state* st) {
  // Takes the points to WCS while the component's UCS is still current, then switches to the
  // view's UCS and converts them again for drawing. Converting after the switch would read the
  // component coordinates in the wrong system.
  const int k = st->cur;
  ads_point w, v, w2, v2;
  if (trans_pt(st->pt[k], 1, 0, w) != RTNORM) return RTERROR;
  if (st->face && trans_pt(st->sp[k], 1, 0, w2) != RTNORM) return RTERROR;
  // No UCS has been set if this fails, so there is nothing to step back from.
  if (ucs_view() != RTNORM) return RTERROR;
  int rc = trans_pt(w, 0, 1, v);
  if (rc == RTNORM && st->face) rc = trans_pt(w2, 0, 1, v2);
  if (rc == RTNORM) {
    grdraw_cross(v, 7, gen_def.snap_cross);
    if (st->face) grdraw_cross(v2, 1, gen_def.snap_cross);
    ucsicon_refresh();
    zt_char name[16] = {0}, text[k_text_cap];
    if (goto_row(st, k) == RTNORM) dbft_field(ZT_T("NAME"), st->tpt, name);
    zt_snprintf(text, k_text_cap, ZT_T("%s: %s"), msg_text(579), name);
    // The box holds the crosses on display until the user closes it; the UCS is put back
    // afterwards.
    ok_1_n(dcl_id, msg_text(448), text, 20);
  }
  ucs_prev();
  return rc;
}

// Does the work for which the dialog was ended: 6 and 9 pick a point in the drawing, 7 and 10 a
// connection of another component, 8 shows the point. 9 and 10 are meant for the second point. A
// pick that is broken off changes nothing and still returns RTNORM, as it is no error.
int pt_con_work(int status, dlg_def*, void* data) {
  auto* st = (pt_con_state*)data;
  if (status == 8) return show_point(st);
  ads_point p;
  int got = 0;
  if (status == 6 || status == 9) {
    acedInitGet(1, nullptr);
    got = acedGetPoint(nullptr, msg_text(69), p) == RTNORM;
  } else if (status == 7 || status == 10) {
    cmp_p cur, picked;
    cmp_init(&cur);
    cmp_init(&picked);
    cnpt_rec cp;
    cnpt_init(&cp);
    zt_strcpy_s(cur.cod, CAP(cur.cod), ZT_T("PIP"));
    zt_strcpy_s(cur.ord, CAP(cur.ord), ZT_T("1"));
    // The picked connection is WCS and is brought into the component's UCS, which is current here;
    // acedGetPoint answers in that system already.
    if (snap_cnpt(ZT_T("N"), msg_text(224), &cur, &picked, &cp, 0) == RTNORM && trans_pt(cp.pt_cn, 0, 1, p) == RTNORM)
      got = 1;
  }
  if (got) {
    apply_point(st, p, status == 9 || status == 10);
    pt_con_texts(st);
  }
  return RTNORM;
}

// The coordinate slot of a key ending in x, y or z.
int axis_of(const zt_char* key) {
  // Only the last letter counts, so "dist_y" and "dist_op_y" both give 1.
  const size_t n = zt_strlen(key);
  return n ? key[n - 1] - ZT_T('x') : 0;
}

// Restores the names D1 to Dn in row order after a deletion: D1, D2, D4 become D1, D2, D3. It
// leaves the last row current, so later reads have to go to their row first.
void renumber(pt_con_state* st) {
  int k = 0;
  for (txt_node* r = st->tpt->head; r; r = r->next) {
    st->tpt->curr = r;
    zt_char name[16];
    zt_snprintf(name, 16, ZT_T("D%d"), ++k);
    dbft_replace(ZT_T("NAME"), name, st->tpt);
  }
}

void refill_names(ads_hdlg h, pt_con_state* st) {
  // The list is built anew because the number of names has changed; cur must already hold the
  // connection to be selected.
  zt_snprintf(st->idx_name, CAP(st->idx_name), ZT_T("%d"), st->cur - 1);
  def_popup(h, st->tpt, ZT_T("NAME"), ZT_T("name"), st->idx_name, msg_text(390));
}

}  // namespace

// Formats the current connection's points to three decimals and its gap to two. The numbers in the
// state keep their full precision.
void pt_con_texts(pt_con_state* st) {
  const int k = st->cur;
  fmt3(st->t_x, st->pt[k][0]);
  fmt3(st->t_y, st->pt[k][1]);
  fmt3(st->t_z, st->pt[k][2]);
  fmt3(st->t_opx, st->sp[k][0]);
  fmt3(st->t_opy, st->sp[k][1]);
  fmt3(st->t_opz, st->sp[k][2]);
  zt_snprintf(st->t_gap, PT_CON_TEXT_CAP, ZT_T("%.2f"), st->gap[k]);
}

int cnpt_axis_project(const ads_point p, const ads_point d, const ads_point s, ads_point out, double* gap,
                      const pt_con_state* st) {
  ads_point q;
  double g;
  // An axis that moves no more than 0.02 in plan counts as vertical, as the division below would
  // have next to nothing to divide by. With the face at 0,0,100 and p at 5,7,130 the result is
  // 0,0,130 with a gap of 30.
  if (std::fabs(d[0] - s[0]) <= 0.02 && std::fabs(d[1] - s[1]) <= 0.02) {
    pt_init(q, d[0], d[1], p[2]);
    g = std::fabs(p[2] - d[2]);
  } else {
    const double ux = d[0] - s[0], uy = d[1] - s[1];
    // t is the position along the axis measured in plan, 0 at the second point and 1 at the face.
    // With s 0,0,0, d 100,0,50 and p 150,20,0 it is 1.5, which gives 150,0,75 and a gap of about
    // 55.9; the height follows the slope of the axis, not p.
    const double t = ((p[0] - s[0]) * ux + (p[1] - s[1]) * uy) / (ux * ux + uy * uy);
    pt_init(q, s[0] + t * ux, s[1] + t * uy, s[2] + t * (d[2] - s[2]));
    g = std::sqrt((q[0] - d[0]) * (q[0] - d[0]) + (q[1] - d[1]) * (q[1] - d[1]) + (q[2] - d[2]) * (q[2] - d[2]));
  }
  auto dist = [](const ads_point a, const ads_point b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
  };
  zt_char text[k_text_cap];
  // A point on the second point would leave the connection without a direction.
  if (!pt_differ(q, s, 0.01)) {
    const int op = st->face;
    zt_snprintf(text, k_text_cap, ZT_T("%s %d"), msg_text(op ? 634 : 164), st->cur);
    ok_help_1(dcl_id, msg_text(446), text, op ? ZT_T("err_pt_op6") : ZT_T("err_pt_op5"));
    return RTERROR;
  }
  // Keeps the point at the face or beyond it. With the second point at 0 and the face at 100 along
  // the axis, 80 fails the first test since 100 > 80, and -150 fails the second since 250 > 150.
  // 130 passes both with a gap of 30, and 100 itself passes with a gap of 0.
  if (dist(s, d) > dist(s, q) || dist(d, q) > dist(s, q)) {
    ok_help_1(dcl_id, msg_text(446), msg_text(659), ZT_T("err_pt_op7"));
    return RTERROR;
  }
  // The outputs are set only after all tests, so callers can keep their old values on RTERROR.
  pt_copy(out, q);
  *gap = g;
  return RTNORM;
}

// Applies a change to the state first, then renews the texts and the tiles from it, so a refused
// or corrected entry is replaced by the value that holds. Picks and the show end the dialog and
// are carried out by pt_con_work.
void pt_con_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* st = (pt_con_state*)cpkt->client_data;
  if (!st) return;
  ads_hdlg h = cpkt->dialog;
  const int k = st->cur;
  zt_char value[64] = {0}, text[k_text_cap];
  if (cpkt->value) zt_strcpy_s(value, 64, cpkt->value);

  if (is(key, ZT_T("name"))) {
    // The popup gives a row from 0, so row 2 is connection 3. A row outside 1 to n leaves the
    // current connection as it is.
    const int n = (int)zt_strtol(value, nullptr, 10) + 1;
    if (n >= 1 && n <= st->n) st->cur = n;
    pt_con_texts(st);
    show_current(h, st);
  } else if (is(key, ZT_T("diam")) || is(key, ZT_T("end"))) {
    const int d = is(key, ZT_T("diam"));
    zt_char v[32];
    if (popup_val(d ? tdiam : tend, value, d ? ZT_T("DIAM") : ZT_T("END"), v) != RTNORM) return;
    // The choice is stored in the table, from which add_conn_groups later packs the connection
    // code.
    if (goto_row(st, k) == RTNORM) dbft_replace(d ? ZT_T("DIAM") : ZT_T("END"), v, st->tpt);
    zt_strcpy_s(d ? st->idx_diam : st->idx_end, DLG_IDX_CAP, value);
  } else if (is(key, ZT_T("dist_x")) || is(key, ZT_T("dist_y")) || is(key, ZT_T("dist_z"))) {
    double v;
    if (tile_real(dcl_id, h, key, value, &v, msg_text(424), msg_text(466)) != RTNORM) return;
    ads_point p;
    pt_copy(p, st->pt[k]);
    // One coordinate is replaced and the others kept, then a catalogue connection is projected
    // onto its axis. From 100,100,0 on an axis from the origin, typing 120 for x gives 110,110,0
    // and a gap of about 14.14, so the shown x is 110.
    p[axis_of(key)] = v;
    if (added(st)) {
      off_origin(p);
      pt_copy(st->pt[k], p);
      pt_copy(st->fp[k], p);
    } else {
      ads_point q;
      double gap = 0;
      if (cnpt_axis_project(p, st->fp[k], st->sp[k], q, &gap, st) == RTNORM) {
        off_origin(q);
        pt_copy(st->pt[k], q);
        st->gap[k] = gap;
      }
    }
    pt_con_texts(st);
    show_current(h, st);
  } else if (is(key, ZT_T("gap"))) {
    double v;
    if (tile_real(dcl_id, h, key, value, &v, msg_text(424), msg_text(466)) != RTNORM) return;
    // A negative gap would put the point inside the face; the tile goes back to the old text.
    if (v < 0) {
      ok_help_1(dcl_id, msg_text(446), msg_text(659), ZT_T("err_pt_op7"));
      dlg_set_tile(h, ZT_T("gap"), st->t_gap);
      return;
    }
    // The gap is laid off along the line from the second point to the face point, which has no
    // direction when the two coincide.
    if (!added(st) && !pt_differ(st->sp[k], st->fp[k], 0.01)) {
      zt_snprintf(text, k_text_cap, ZT_T("%s %d"), msg_text(164), k);
      ok_help_1(dcl_id, msg_text(446), text, ZT_T("err_pt_op2"));
      dlg_set_tile(h, ZT_T("gap"), st->t_gap);
      return;
    }
    ads_point q;
    // Measured from the face point away from the second point: with these at 100,0,0 and 0,0,0, a
    // gap of 10 puts the point at 110,0,0.
    if (pt_dist_fwd(st->sp[k], st->fp[k], v, q) != RTNORM) return;
    pt_copy(st->pt[k], q);
    st->gap[k] = v;
    pt_con_texts(st);
    show_current(h, st);
  } else if (is(key, ZT_T("dist_op_x")) || is(key, ZT_T("dist_op_y")) || is(key, ZT_T("dist_op_z"))) {
    double v;
    if (tile_real(dcl_id, h, key, value, &v, msg_text(424), msg_text(466)) != RTNORM) return;
    ads_point s;
    pt_copy(s, st->sp[k]);
    s[axis_of(key)] = v;
    // The second point must stay apart from the point, or the connection would lose its direction.
    // The refused entry is overwritten by the old texts.
    if (!pt_differ(s, st->pt[k], 0.01)) {
      zt_snprintf(text, k_text_cap, ZT_T("%s = %s"), msg_text(875), msg_text(873));
      ok_help_1(dcl_id, msg_text(446), text, ZT_T("err_pt_op6"));
      pt_con_texts(st);
      show_current(h, st);
      return;
    }
    pt_copy(st->sp[k], s);
    // Moving the second point turns the axis, so the face point is derived again from the
    // unchanged point and gap.
    pt_copy(st->fp[k], st->pt[k]);
    if (st->gap[k] > 0 && pt_at_dist(st->pt[k], st->sp[k], st->gap[k], st->fp[k]) != RTNORM)
      pt_copy(st->fp[k], st->pt[k]);
    pt_con_texts(st);
    show_current(h, st);
  } else if (is(key, ZT_T("pt_acad")) || is(key, ZT_T("pt_conn")) || is(key, ZT_T("show")) ||
             is(key, ZT_T("pt_acad_op")) || is(key, ZT_T("pt_conn_op"))) {
    // These numbers are the statuses pt_con_work tells apart. The dialog has to end because the
    // picks and the show need the drawing.
    const int status = is(key, ZT_T("pt_acad"))      ? 6
                       : is(key, ZT_T("pt_conn"))    ? 7
                       : is(key, ZT_T("show"))       ? 8
                       : is(key, ZT_T("pt_acad_op")) ? 9
                                                     : 10;
    dlg_pos_done(h, &st->d, status);
  } else if (is(key, ZT_T("add"))) {
    if (st->n >= st->limit) {
      ok_1(dcl_id, msg_text(446), msg_text(638));
      return;
    }
    zt_char diam[32] = {0}, end[32] = {0}, name[16];
    // The new connection takes diameter and end from the first one. They are read before the blank
    // row is appended, since the replacements below go to the current row.
    st->tpt->curr = st->tpt->head;
    dbft_field(ZT_T("DIAM"), st->tpt, diam);
    dbft_field(ZT_T("END"), st->tpt, end);
    const int n = ++st->n;
    zt_snprintf(name, 16, ZT_T("D%d"), n);
    dbft_append_blank(st->tpt);
    dbft_replace(ZT_T("NAME"), name, st->tpt);
    dbft_replace(ZT_T("DIAM"), diam, st->tpt);
    dbft_replace(ZT_T("END"), end, st->tpt);
    dbft_replace(ZT_T("IMPL"), ZT_T("0"), st->tpt);
    st->gap[n] = 0;
    st->num[n] = 0;
    // Point and face point start just off the origin, where the second point lies, so that they do
    // not coincide with it.
    pt_init(st->pt[n], 0.01, 0, 0);
    pt_init(st->fp[n], 0.01, 0, 0);
    pt_init(st->sp[n], 0, 0, 0);
    st->cur = n;
    refill_names(h, st);
    pt_con_texts(st);
    show_current(h, st);
  } else if (is(key, ZT_T("del"))) {
    // Guards the catalogue connections here as well, besides the disabled tile.
    if (!added(st)) return;
    zt_char name[16] = {0};
    if (goto_row(st, k) == RTNORM) dbft_field(ZT_T("NAME"), st->tpt, name);
    zt_snprintf(text, k_text_cap, ZT_T("%s %s"), msg_text(576), name);
    if (yes_no_1(dcl_id, msg_text(448), text, 2) != RTNORM) return;
    // The row is removed before the arrays are shifted; if that fails, table and arrays still
    // match.
    if (goto_row(st, k) != RTNORM || dbft_delete(st->tpt) != RTNORM) return;
    // Closes the hole so that index and row agree again. Deleting 3 of 5 moves 4 to 3 and 5 to 4,
    // and n becomes 4.
    for (int i = k; i < st->n; i++) {
      pt_copy(st->pt[i], st->pt[i + 1]);
      pt_copy(st->sp[i], st->sp[i + 1]);
      pt_copy(st->fp[i], st->fp[i + 1]);
      st->gap[i] = st->gap[i + 1];
      st->num[i] = st->num[i + 1];
    }
    st->n--;
    renumber(st);
    // The first connection becomes current, since the deleted one's number now belongs to its
    // successor or to none.
    st->cur = 1;
    refill_names(h, st);
    pt_con_texts(st);
    show_current(h, st);
  } else if (is(key, ZT_T("help"))) {
    win_help(ZT_T("pt_con"), msg_text(571));
  }
}

// Runs the dialog until the user accepts and confirms, or cancels. The edits are made directly in
// st, so after RTERROR it may hold changes that the caller must not write.
int dlg_pt_con(pt_con_state* st, const cmp_p* rec) {
  st->rec = rec;
  st->cur = 1;
  // The first opening already shows these texts, so they are made beforehand.
  pt_con_texts(st);
  zt_strcpy_s(st->idx_name, CAP(st->idx_name), ZT_T("0"));
  // Declared outside the loop, so one position record serves all the openings.
  dlg_pos_rec pos = {1, 0, 0};
  for (;;) {
    // The reset clears the descriptor, so the dialog name has to be put in again on each pass.
    dlg_rec_reset(&st->d);
    dlg_put(st->d.name, st->dlg_name);
    int status = 0;
    if (dlg_run(dcl_id, &st->d, &pos, DLG_MISSING_MSG, pt_con_setup, pt_con_work, st, &status) != RTNORM)
      return RTERROR;
    if (status != 1) return RTERROR;
    // Declining the question opens the dialog again with the edits kept, as they are held in st
    // and not in the descriptor.
    if (yes_no_1(dcl_id, msg_text(448), msg_text(575), 2) == RTNORM) return RTNORM;
  }
}
