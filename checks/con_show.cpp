// The display of one line's connectivity: the reached and the unreached
// components on the temporary layers "C~" and "X~" (or highlighted), the
// first component, the reference points and the connections to other lines.
#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "checks/con_check.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/zoom.h"

namespace {

// Leads the user through one line's display as a series of dialogs, each shown while the
// components concerned are highlighted or moved to a temporary layer. What one step changes is
// undone by a later one: sets go back to the line's own layers, and the connected layers get back
// the state saved in their table. When there are connections, the last set shown stays out until
// they have been viewed. Purging the temporary layers must come last, after the sets have left
// them.
#define SHOW_TEXT_CAP 300

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

// A set whose length cannot be read is passed over without an error.
void ss_redraw(const ads_name ss, int mode) {
  int32_t n = 0;
  if (acedSSLength(ss, &n) != RTNORM) return;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    if (acedSSName(ss, i, e) == RTNORM) acedRedraw(e, mode);
  }
}

// An unreadable set counts as empty, so the callers do not try to move it.
bool ss_empty(const ads_name ss) {
  int32_t n = 0;
  return acedSSLength(ss, &n) != RTNORM || n == 0;
}

// A pair of sets (current and old components) shown: moved to the
// temporary layers or highlighted.
void sets_out(const ads_name cur, const ads_name old, bool hl) {
  if (hl) {
    ss_redraw(cur, 3);
    ss_redraw(old, 3);
  } else {
    if (!ss_empty(cur)) ss_set_layer(cur, ZT_T("C~"));
    if (!ss_empty(old)) ss_set_layer(old, ZT_T("X~"));
  }
}

// Undoes sets_out and needs the same hl. No layer is remembered per entity: the whole current set
// goes to c_ly and the whole old set to x_ly, so the sets may hold only components that came from
// there.
void sets_back(const ads_name cur, const ads_name old, bool hl, const con_choice* c) {
  if (hl) {
    ss_redraw(cur, 4);
    ss_redraw(old, 4);
  } else {
    if (!ss_empty(cur)) ss_set_layer(cur, c->c_ly);
    if (!ss_empty(old)) ss_set_layer(old, c->x_ly);
  }
}

// Opens the zoom panel over the line's box. pts and mode tell it which points to mark; the steps
// without points pass a null table and ZOOM_MARK_NONE.
void view(con_view* v, const zt_char* title, const zt_char* message, dbf* pts, int mode) {
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("zoom_pan"));
  dlg_put(d.help_key, ZT_T("zoom_pan"));
  dlg_put(d.s4, msg_text(266));
  d.num_s[ZOOM_NO_MOD] = 1;
  dlg_pos_load(&d, &dlg_pos[ZOOM_POS_SLOT]);
  ads_point c1, c2, mid;
  // The box is held in the view UCS; the panel takes WCS corners.
  if (trans_pt(v->lo, 1, 0, c1) != RTNORM || trans_pt(v->hi, 1, 0, c2) != RTNORM) return;
  for (int i = 0; i < 3; i++) mid[i] = (c1[i] + c2[i]) / 2;
  acedCommandS(RTSTR, ZT_T("_REDRAW"), RTNONE);
  // The last argument is the longer side of the box: 300 for a box of 300 by 120.
  zoom_dlg(c1, c2, &d, title, message, pts, mode, mid, nullptr, nullptr, nullptr,
           v->hi[0] - v->lo[0] > v->hi[1] - v->lo[1] ? v->hi[0] - v->lo[0] : v->hi[1] - v->lo[1]);
}

// Takes a world point, because the stored points are in WCS while the cross is drawn in the
// current UCS.
void cross_at(const ads_point w) {
  ads_point u;
  if (trans_pt(w, 0, 1, u) == RTNORM) grdraw_cross(u, 7, gen_def.snap_cross);
}

}  // namespace

void con_show(con_view* v, const con_choice* c) {
  // For "H" the number read in the next line is 0, but it is not used, as the layers are coloured
  // only without highlighting.
  const bool hl = is(c->line_color, ZT_T("H"));
  const int color = (int)zt_strtol(c->line_color, nullptr, 10);
  const int cnt_color = (int)zt_strtol(c->cnt_color, nullptr, 10);
  // Also decides whether the last set shown is put back at once or stays out for the connection
  // view.
  const bool conns = v->cnt_count > 0 && v->tline;
  // A box whose low corner lies beyond its high one is not zoomed to.
  if (v->lo[0] <= v->hi[0] && v->lo[1] <= v->hi[1]) zoom_window(v->lo, v->hi);
  if (!hl) {
    int old = 0;
    // The previous colours are not kept, since both layers are purged at the end.
    layer_color(ZT_T("C~"), &old, color);
    layer_color(ZT_T("X~"), &old, color);
  }
  zt_char title[SHOW_TEXT_CAP];
  zt_snprintf(title, SHOW_TEXT_CAP, ZT_T("%s %s"), msg_text(718), c->line);
  if (!v->walk_failed) {
    sets_out(v->reached_cur, v->reached_old, hl);
    view(v, title, msg_text(267), nullptr, ZOOM_MARK_NONE);
    if (!conns) sets_back(v->reached_cur, v->reached_old, hl, c);
  } else {
    // The reached components are put back before the unreached ones go out, so that each dialog
    // shows one group alone.
    sets_out(v->reached_cur, v->reached_old, hl);
    view(v, title, msg_text(268), nullptr, ZOOM_MARK_NONE);
    sets_back(v->reached_cur, v->reached_old, hl, c);
    sets_out(v->unreached_cur, v->unreached_old, hl);
    view(v, title, msg_text(269), nullptr, ZOOM_MARK_NONE);
    if (!conns) sets_back(v->unreached_cur, v->unreached_old, hl, c);
  }
  // The highlighting and the cross are drawn before the message, which holds the picture until the
  // user answers.
  if (v->has_first) {
    cross_at(v->first_pt);
    acedRedraw(v->first, 3);
    ok_help_1(dcl_id, msg_text(448), msg_text(1174), ZT_T("first_cmp2"));
    acedRedraw(v->first, 4);
  }
  if (v->ref_count > 0 && v->tref) {
    for (list_cell* row = v->tref->head; row; row = row->cdr) {
      v->tref->curr = row;
      list_cell* p = dbf_field(ZT_T("PT"), v->tref);
      ads_point w;
      if (p && list_get_pt(w, p) == RTNORM) cross_at(w);
    }
    zt_char t[SHOW_TEXT_CAP];
    zt_snprintf(t, SHOW_TEXT_CAP, ZT_T("%s %s %d"), msg_text(447), msg_text(356), v->ref_count);
    ok_help_1(dcl_id, t, msg_text(1234), ZT_T("cmp_ptref6"));
  }
  if (conns) {
    // After an incomplete walk the reached components were put back above; they go out again here
    // to stand beside the unreached ones in the connection view.
    if (v->walk_failed) sets_out(v->reached_cur, v->reached_old, hl);
    bool changed = false;
    for (list_cell* row = v->tline->head; row; row = row->cdr) {
      v->tline->curr = row;
      list_cell* ly = dbf_field(ZT_T("LY"), v->tline);
      if (!ly || !ly->resval.rstring) continue;
      int old_color = 0, old_flags = 0;
      // Sets the colour chosen for connections with flags 0 and hands back the former state, which
      // is then stored in the same row for the restoring loop below.
      if (layer_state(ly->resval.rstring, cnt_color, 0, &old_color, &old_flags) != RTNORM) continue;
      // Tests bits 1 and 4: old flags of 4 ask for a regeneration, old flags of 2 do not. One
      // regeneration after the loop serves all layers.
      if (old_flags & 5) changed = true;
      list_cell* oc = build_list(RTSHORT, (int16_t)old_color, 0);
      list_cell* of = build_list(RTSHORT, (int16_t)old_flags, 0);
      if (oc) dbf_replace(ZT_T("COLOR"), oc, v->tline);
      if (of) dbf_replace(ZT_T("STATUS"), of, v->tline);
      list_free(oc);
      list_free(of);
    }
    if (changed) acedCommandS(RTSTR, ZT_T("_REGEN"), RTNONE);
    zt_char m[SHOW_TEXT_CAP];
    zt_snprintf(m, SHOW_TEXT_CAP, ZT_T("%s %d"), msg_text(151), v->cnt_count);
    view(v, title, m, v->tcnt, ZOOM_MARK_TABLE);
    // Both pairs go back before the purge, which cannot remove a layer that still holds entities.
    sets_back(v->reached_cur, v->reached_old, hl, c);
    sets_back(v->unreached_cur, v->unreached_old, hl, c);
    for (list_cell* row = v->tline->head; row; row = row->cdr) {
      v->tline->curr = row;
      list_cell* ly = dbf_field(ZT_T("LY"), v->tline);
      list_cell* oc = dbf_field(ZT_T("COLOR"), v->tline);
      list_cell* of = dbf_field(ZT_T("STATUS"), v->tline);
      if (!ly || !ly->resval.rstring || !oc || !of) continue;
      int a = 0, b = 0;
      // The state being replaced is the display's own, so what comes back in a and b is dropped.
      layer_state(ly->resval.rstring, oc->resval.rint, of->resval.rint, &a, &b);
    }
  }
  if (!hl) acedCommandS(RTSTR, ZT_T("_-PURGE"), RTSTR, ZT_T("_LAYERS"), RTSTR, ZT_T("C~,X~"), RTSTR, ZT_T("_NO"),
                        RTNONE);
}
