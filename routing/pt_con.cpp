// PT_CON: the connections of a picked component read in its own coordinate
// system, edited in the dialog, checked for coinciding points and written
// back. Only the connection groups are rewritten: every other group of the
// component's data keeps its place and content.
#include <cstring>

#include "base/list.h"
#include "base/mem.h"
#include "base/pt.h"
#include "base/rb.h"
#include "base/str.h"
#include "base/util.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "host/db.h"
#include "host/input.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/pt_con.h"
#include "routing/routing.h"

// Capacity in characters of an array; on a pointer it would give a wrong number.
#define CAP(f) (sizeof(f) / sizeof(zt_char))

namespace {

const size_t k_text_cap = 256;

// 1 when the text names a connection group "D<number>".
int is_conn_group(const zt_char* name) {
  // At least one digit must follow the D and nothing else may: "D1" and "D12" pass, "D" and "DIAM"
  // do not.
  if (!name || name[0] != ZT_T('D') || !name[1]) return 0;
  for (const zt_char* c = name + 1; *c; c++)
    if (*c < ZT_T('0') || *c > ZT_T('9')) return 0;
  return 1;
}

// The new connection groups, in order, appended to the data to be written.
int add_conn_groups(list_cell** spec, const pt_con_state* st) {
  // Counts the rows from 1, which ties row k of the table to pt[k], sp[k], gap[k] and num[k].
  int k = 0;
  for (txt_node* r = st->tpt->head; r; r = r->next) {
    k++;
    // The field reads below take no row argument, so the current row is set first.
    st->tpt->curr = r;
    zt_char diam[16], end[16], impl[32], jc[16], jn[16], code[DN_LEN + 1], grp[8];
    if (dbft_field(ZT_T("DIAM"), st->tpt, diam) != RTNORM || dbft_field(ZT_T("END"), st->tpt, end) != RTNORM ||
        dbft_field(ZT_T("IMPL"), st->tpt, impl) != RTNORM || dbft_field(ZT_T("JOINT_C"), st->tpt, jc) != RTNORM ||
        dbft_field(ZT_T("JOINT_N"), st->tpt, jn) != RTNORM)
      return RTERROR;
    // Diameter and end are padded to 6 and 4 characters before they are packed; a failed padding
    // stops the write.
    if (!str_pad(diam, CAP(diam), 6) || !str_pad(end, CAP(end), 4)) return RTERROR;
    rtrim(jc);
    // Connections added beyond the catalogue's count are written with number 0.
    const double num = k > st->ncp ? 0 : st->num[k];
    if (dn_pack(diam, end, impl, jc, jn, num, code, CAP(code)) != RTNORM) return RTERROR;
    ads_point w, w2;
    // The stored points are WCS, so the component's UCS must still be current when this runs.
    if (trans_pt(st->pt[k], 1, 0, w) != RTNORM) return RTERROR;
    zt_snprintf(grp, 8, ZT_T("D%d"), k);
    list_cell* g = build_list(1000, grp, 1000, code, 1011, w, 0);
    if (!g) return RTERROR;
    if (st->face) {
      if (trans_pt(st->sp[k], 1, 0, w2) != RTNORM) {
        // This group is not yet part of *spec, so it has to be released here.
        list_free(g);
        return RTERROR;
      }
      // The second point goes after the first, because pt_con_cmd reads the first 1011 item as the
      // point and the second as the second point.
      g = list_concat(build_list(1011, w2, 0), g);
    }
    // A gap of 0 is not stored; reading a group without a 1040 item gives 0 again.
    if (st->gap[k] > 0) g = list_concat(build_list(1040, st->gap[k], 0), g);
    *spec = list_append_sub(g, *spec);
  }
  return RTNORM;
}

// The items of the group that begins at its name item, as cells; *end
// gets the group's closer (NULL when the data end first).
list_cell* group_cells(struct resbuf* name, struct resbuf** end, int* rc) {
  list_cell* g = nullptr;
  struct resbuf* it = name;
  for (; it && !(it->restype == 1002 && it->resval.rstring && zt_strcmp(it->resval.rstring, ZT_T("}")) == 0);
       it = it->rbnext) {
    list_cell* c = list_new();
    if (!c || list_set_rb(c, it) != RTNORM) {
      // On failure the cells gathered so far are still returned, with the error in *rc, so that
      // the caller can attach and release them.
      list_free(c);
      *rc = RTERROR;
      break;
    }
    g = list_concat(c, g);
  }
  *end = it;
  return g;
}

// The component's data with its connection groups replaced by those of the
// table: the new groups take the place of the first old one (after LCC when
// there was none), every other group stays where it was with its items.
int write_groups(const ads_name e, const pt_con_state* st) {
  // Builds a complete new list while walking the old data, then writes it in one call; an error on
  // the way leaves the component's data untouched. With LCC, D1, D2, PARAM stored and three rows
  // in the table, the result is LCC, the new D1 to D3, PARAM.
  struct resbuf* apps = build_rb_list(RTSTR, app_zt, 0);
  struct resbuf* data = acdbEntGetX(e, apps);
  rb_release(apps);
  if (!data) return RTERROR;
  struct resbuf* x = rb_find(-3, data);
  struct resbuf* r = x ? x->rbnext : nullptr;
  // The walk starts after the application name, which must be the first item behind the -3 marker.
  if (!r || r->restype != 1001) {
    rb_release(data);
    return RTERROR;
  }
  // Decides where the new groups go: without an old D1 they follow LCC instead.
  const int had_conn = xdata_find_item(data, ZT_T("D1"), 1000) != nullptr;
  list_cell* spec = build_list(1001, app_zt, 0);
  int placed = 0, rc = spec ? RTNORM : RTERROR;
  // The walk stops at the next application name. After a group, r stands on its closer, or is NULL
  // when the data ended first, which the step expression allows for.
  for (r = r->rbnext; r && r->restype != 1001 && rc == RTNORM; r = r ? r->rbnext : nullptr) {
    if (r->restype != 1002 || !r->resval.rstring || zt_strcmp(r->resval.rstring, ZT_T("{")) != 0) continue;
    struct resbuf* name = r->rbnext;
    if (!name || name->restype != 1000 || !name->resval.rstring) continue;
    const int conn = is_conn_group(name->resval.rstring);
    // The whole table is written at the first old connection group; placed keeps the later ones
    // from writing it again.
    if (conn && !placed) {
      rc = add_conn_groups(&spec, st);
      placed = 1;
    }
    struct resbuf* end = nullptr;
    if (conn) {
      // Old connection groups are skipped without copying, which is how the group of a deleted
      // connection disappears.
      for (end = name; end && !(end->restype == 1002 && end->resval.rstring &&
                                zt_strcmp(end->resval.rstring, ZT_T("}")) == 0);
           end = end->rbnext) {
      }
    } else {
      list_cell* g = group_cells(name, &end, &rc);
      if (g) spec = list_append_sub(g, spec);
      if (rc == RTNORM && !had_conn && !placed && zt_strcmp(name->resval.rstring, ZT_T("LCC")) == 0) {
        rc = add_conn_groups(&spec, st);
        placed = 1;
      }
    }
    r = end;
  }
  // With neither a connection group nor LCC in the data, the new groups go to the end.
  if (rc == RTNORM && !placed) rc = add_conn_groups(&spec, st);
  rb_release(data);
  if (rc == RTNORM) rc = xdata_set(e, spec);
  list_free(spec);
  return rc;
}

// Puts the screen and the UCS back on whichever return pt_con_cmd takes: the previous UCS if one
// was set, then the highlighting of the picked component off.
struct cmd_frame {
  ads_name e;
  int ucs_set;
  ~cmd_frame() {
    if (ucs_set) ucs_prev();
    acedRedraw(e, 4);
  }
};

}  // namespace

// Reads the groups D1, D2 ... into the state, lets the dialog edit it, checks the points against
// each other and writes the groups back. The state and its table are released by sf and the UCS is
// restored by fr, so the early returns need no cleaning up of their own.
int pt_con_cmd() {
  if (gen_def.fl_pdms == 1) {
    ok_help_1(dcl_id, msg_text(448), msg_text(1357), ZT_T("exp_pdms_2"));
    return RTERROR;
  }
  ads_name e;
  ads_point at;
  if (acedEntSel(msg_text(53), e, at) != RTNORM) return RTERROR;
  acedRedraw(e, 3);
  // ucs_set stays 0 until ucs_object has succeeded; an earlier return must not step back to a UCS
  // this command did not leave.
  cmd_frame fr{{e[0], e[1]}, 0};

  cmp_p rec;
  cmp_init(&rec);
  zt_char lcc[LCC_CMP_LEN + 81];
  if (xdata_get(e, app_zt, ZT_T("LCC"), 1000, lcc, CAP(lcc)) != RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(55));
    return RTERROR;
  }
  lcc_unpack(lcc, &rec);
  rec.src_ent[0] = e[0];
  rec.src_ent[1] = e[1];
  rec.src_ok = 1;
  if (cod_lookup(&rec) != RTNORM) return RTERROR;

  pt_con_state* st = (pt_con_state*)mem_rec_alloc(sizeof(pt_con_state));
  if (!st) return RTERROR;
  std::memset((void*)st, 0, sizeof(pt_con_state));
  struct state_free {
    pt_con_state* st;
    ~state_free() {
      dbft_free(st->tpt);
      mem_free(st);
    }
  } sf{st};
  // The catalogue count and the face flag are taken after lcc_unpack and cod_lookup have both
  // worked on the record.
  st->ncp = rec.ncp;
  st->face = rec.face == 1;
  st->limit = PT_CON_MAX;
  st->rec = &rec;
  zt_strcpy_s(st->dlg_name, CAP(st->dlg_name), st->face ? ZT_T("pt_con_op") : ZT_T("pt_con"));
  st->d.pos_first = 1;
  st->tpt = dbft_new();
  if (!st->tpt) return RTERROR;
  zt_strcpy_s(st->tpt->name, DBF_PATH_CAP, ZT_T("dcl.tpt"));
  if (dbft_define(st->tpt, ZT_T("NAME"), ZT_T("DIAM"), ZT_T("END"), ZT_T("IMPL"), ZT_T("JOINT_C"), ZT_T("JOINT_N"),
                  ZT_T("")) != RTNORM)
    return RTERROR;
  // From here on, conversions between 0 and 1 go between WCS and the component's own system. The
  // reading loop, the picks of the dialog and write_groups depend on it.
  if (ucs_object(e) != RTNORM) return RTERROR;
  fr.ucs_set = 1;

  int k = 1;
  // Reading ends at the first missing number. With D1 and D2 stored the loop leaves k at 3, and n
  // becomes 2.
  for (; k <= PT_CON_MAX; k++) {
    zt_char grp[8], code[101];
    zt_snprintf(grp, 8, ZT_T("D%d"), k);
    if (xdata_get(e, app_zt, grp, 1000, code, CAP(code)) != RTNORM) break;
    zt_char diam[21], end[11], cls[41], jl[5], jn[11];
    double num = 0;
    dn_unpack(diam, CAP(diam), end, CAP(end), cls, CAP(cls), jl, CAP(jl), jn, CAP(jn), &num, code);
    if (dbft_append_blank(st->tpt) != RTNORM || dbft_replace(ZT_T("NAME"), grp, st->tpt) != RTNORM ||
        dbft_replace(ZT_T("DIAM"), diam, st->tpt) != RTNORM || dbft_replace(ZT_T("END"), end, st->tpt) != RTNORM ||
        dbft_replace(ZT_T("IMPL"), cls, st->tpt) != RTNORM || dbft_replace(ZT_T("JOINT_C"), jl, st->tpt) != RTNORM ||
        dbft_replace(ZT_T("JOINT_N"), jn, st->tpt) != RTNORM)
      return RTERROR;
    // The number field has no column in the table, so it is kept in the state and packed again on
    // writing.
    st->num[k] = num;
    ads_point w;
    if (xdata_get_pt_n(e, app_zt, grp, 1011, w, 1) != RTNORM) {
      ok_1(dcl_id, msg_text(446), msg_text(91));
      return RTERROR;
    }
    if (trans_pt(w, 0, 1, st->pt[k]) != RTNORM) return RTERROR;
    st->gap[k] = 0;
    {
      struct resbuf* apps = build_rb_list(RTSTR, app_zt, 0);
      struct resbuf* data = acdbEntGetX(e, apps);
      rb_release(apps);
      struct resbuf* g = data ? xdata_find_item(data, grp, 1040) : nullptr;
      // The value is copied before data is released, as g points into it.
      if (g) st->gap[k] = g->resval.rreal;
      rb_release(data);
    }
    if (st->gap[k] < 0) st->gap[k] = 0;
    if (st->face) {
      if (xdata_get_pt_n(e, app_zt, grp, 1011, w, 2) != RTNORM) {
        zt_char text[k_text_cap];
        zt_snprintf(text, k_text_cap, ZT_T("%s: %s"), msg_text(621), msg_text(703));
        ok_1(dcl_id, msg_text(446), text);
        return RTERROR;
      }
      if (trans_pt(w, 0, 1, st->sp[k]) != RTNORM) return RTERROR;
    } else {
      // Without second points the axis of a connection runs from the component's origin.
      pt_init(st->sp[k], 0, 0, 0);
    }
    // The face point is derived, not stored: with the second point at 0,0,0, the point at 110,0,0
    // and a gap of 10, it is 100,0,0. With no gap, or when the direction cannot be found, it
    // equals the point.
    pt_copy(st->fp[k], st->pt[k]);
    if (st->gap[k] > 0 && pt_at_dist(st->pt[k], st->sp[k], st->gap[k], st->fp[k]) != RTNORM)
      pt_copy(st->fp[k], st->pt[k]);
  }
  // A component that has every connection the editor holds is refused.
  if (k > PT_CON_MAX) {
    ok_2(dcl_id, msg_text(446), msg_text(638), msg_text(640));
    return RTERROR;
  }
  st->n = k - 1;

  // INT and PARAM are only checked: the groups themselves stay as they are.
  {
    struct resbuf* apps = build_rb_list(RTSTR, app_zt, 0);
    struct resbuf* data = acdbEntGetX(e, apps);
    rb_release(apps);
    zt_char title[k_text_cap];
    if (!data || !xdata_find_item(data, ZT_T("INT"), 1040)) {
      zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(447), msg_text(621));
      ok_help_1(dcl_id, title, msg_text(727), ZT_T("err_int_1"));
    }
    // A missing PARAM group is reported only for a component that has parameters. Neither of these
    // two messages stops the command.
    if ((!data || !xdata_find_item(data, ZT_T("PARAM"), 1040)) && rec.npar > 0) {
      zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(447), msg_text(622));
      ok_help_1(dcl_id, title, msg_text(728), ZT_T("err_par_1"));
    }
    rb_release(data);
  }

  if (dlg_pt_con(st, &rec) != RTNORM) return RTERROR;

  // Compares each pair once, for three connections 1-2, 1-3 and 2-3. Points within 0.01 of each
  // other are refused before anything is written, and the edits are dropped.
  for (int i = 1; i <= st->n; i++)
    for (int j = i + 1; j <= st->n; j++)
      if (!pt_differ(st->pt[i], st->pt[j], 0.01)) {
        zt_char text[k_text_cap];
        zt_snprintf(text, k_text_cap, ZT_T("%s %d %d"), msg_text(639), i, j);
        ok_2(dcl_id, msg_text(446), text, msg_text(640));
        return RTERROR;
      }

  // The points are converted while the component's coordinate system holds.
  if (write_groups(e, st) != RTNORM) return RTERROR;
  return RTNORM;
}
