// The connections of a line to other lines, nozzles and the pipes a branch
// sits on, as a report table or as a selection of the touching components.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "records/code_str.h"
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "records/cmp_p.h"
#include "catalogue/connect.h"
#include "catalogue/row_put.h"
#include "catalogue/line.h"
#include "catalogue/pt_index.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "records/trace.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/ss.h"

namespace {

// Finds where points of one line meet components on other layers, and records each hit as a row of
// a report table or, in mode 1, also as a component in a selection set. build_cnt looks every line
// point up in an index of component points and hands the matches to cnt_record; pipe_axis_cnt then
// does the same for points along the axis of a foreign pipe, if the project setting asks for it.
// Both passes share one cnt_state, so a point recorded by the first is known to the second. Xref
// components enter the set as temporary inserts, which xref_copies_erase removes afterwards.
typedef std::array<double, 3> pt3;

// Lives for one build_cnt call and only borrows the tables, set and counter. The map keys compare
// the three coordinates exactly, without a tolerance, so points that differ in the last bit count
// as two.
struct cnt_state {
  dbf* tcnt;
  dbf* tline;
  ads_name* ss;
  short mode;
  int* counter;
  std::map<pt3, int> first_at;       // points that have a tcnt row
  // These cells belong to tcnt, so its rows must not be freed while the state is in use.
  std::map<pt3, list_cell*> ly_at;   // report mode: LY cell of the first row at a point
};

void trace(const zt_char* label) {
  if (time_debug) elapsed_print(label);
}

// A missing cell or a null string reads as "", so callers can compare the result without a test.
const zt_char* text_at(list_cell* row, int pos) {
  list_cell* c = row_cell(row, pos);
  return c && c->resval.rstring ? c->resval.rstring : ZT_T("");
}

// One foreign object at a point of the line.
int cnt_record(cnt_state* st, const ads_name src, const zt_char* ly, const zt_char* xref, const double* pt,
               short skip_ord, short skip_sop) {
  zt_char lcc[LCC_CMP_LEN + 1];
  // A foreign component without an LCC group ends the whole build with RTERROR; it is not passed
  // over.
  if (xdata_get(src, app_zt, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 1) != RTNORM) return RTERROR;
  cmp_p c = {};
  lcc_unpack(lcc, &c);
  // With ord preset to "A", a component whose code is not in the code table is treated as order A
  // and is dropped when skip_ord is set.
  zt_char key[4] = {0}, ord[2] = ZT_T("A"), cls[8] = {0}, v[64];
  for (int i = 0; i < 3 && c.cod[i]; i++) key[i] = c.cod[i];
  if (tcod && key[0] && dbf_locate(ZT_T("COD"), key, tcod, nullptr) == RTNORM) {
    if (dbft_field(ZT_T("ORD"), tcod, v, 64) == RTNORM) {
      ord[0] = v[0];
      ord[1] = 0;
    }
    if (dbft_field(ZT_T("CLS"), tcod, v, 64) == RTNORM) {
      zt_strcpy_s(cls, 8, v);
      // Six characters is the width of both classes compared below, "NOZZLE" and "SOP" with its
      // three trailing blanks.
      if (zt_strlen(cls) > 6) cls[6] = 0;
    }
  } else {
    acutPrintf(ZT_T("%s %s %s"), msg_text(22), key, msg_text(7));
  }
  // Both filters come before any write, so a skipped component leaves no row, does not count and
  // does not occupy its point.
  if (skip_ord && (ord[0] == ZT_T('A') || ord[0] == ZT_T('X'))) return RTNORM;
  if (skip_sop && zt_strcmp(cls, ZT_T("SOP   ")) == 0) return RTNORM;
  pt3 k = {pt[0], pt[1], pt[2]};
  if (st->mode == 1) {
    // The set gets one component for each point, whatever its layer: the first hit wins and later
    // ones there are ignored.
    if (st->first_at.count(k)) return RTNORM;
    if (zt_strcmp(xref, ZT_T("1")) == 0) {
      ads_name copy;
      ucs_world();
      if (xref_cmp_copy(src, copy) != RTNORM) return RTERROR;
      // A copy outside the set would be lost to the caller, who erases
      // the copies it finds there.
      if (ss_add_ent(copy, *st->ss) != RTNORM) {
        acdbEntDel(copy);
        return RTERROR;
      }
    } else if (ss_add_ent(src, *st->ss) != RTNORM) {
      return RTERROR;
    }
    // In this mode the row holds only the point; LY, LE and NAME are not filled.
    if (dbf_append(st->tcnt) != RTNORM || row_put_pt(st->tcnt, ZT_T("PT"), pt) != RTNORM) return RTERROR;
    st->first_at[k] = 1;
    (*st->counter)++;
    return RTNORM;
  }
  list_cell* lyv = build_list(RTSTR, ly, 0);
  if (!lyv) return RTERROR;
  // tline lists each foreign layer once. COLOR and STATUS are not filled here.
  int found = st->tline->head && dbf_locate_veq(ZT_T("LY"), lyv, st->tline, nullptr) == RTNORM;
  list_free(lyv);
  if (!found && (dbf_append(st->tline) != RTNORM || row_put_text(st->tline, ZT_T("LY"), ly) != RTNORM)) return RTERROR;
  // A repeat is recognised by the layer of the first row at the point: two hits on CLR5 give one
  // row, hits on CLR5 and CLR7 give two.
  auto first = st->ly_at.find(k);
  if (first != st->ly_at.end() && first->second->resval.rstring && zt_strcmp(first->second->resval.rstring, ly) == 0)
    return RTNORM;
  zt_char name[LCC_CMP_LEN + 2];
  int nozzle = zt_strcmp(cls, ZT_T("NOZZLE")) == 0;
  // The line name is trimmed before joining and the result once more after it, so "T1  " and "N2 "
  // give "T1 N2".
  rtrim(c.line);
  if (nozzle) zt_snprintf(name, LCC_CMP_LEN + 2, ZT_T("%s %s"), c.line, c.coda);
  else zt_strcpy_s(name, LCC_CMP_LEN + 2, c.line);
  rtrim(name);
  if (dbf_append(st->tcnt) != RTNORM || row_put_text(st->tcnt, ZT_T("LY"), ly) != RTNORM ||
      row_put_pt(st->tcnt, ZT_T("PT"), pt) != RTNORM ||
      row_put_text(st->tcnt, ZT_T("LE"), nozzle ? ZT_T("E") : ZT_T("L")) != RTNORM ||
      row_put_text(st->tcnt, ZT_T("NAME"), name) != RTNORM)
    return RTERROR;
  // Must follow the append, since dbf_field reads the LY cell of the table's current row, the one
  // just added.
  if (first == st->ly_at.end()) st->ly_at[k] = dbf_field(ZT_T("LY"), st->tcnt);
  (*st->counter)++;
  return RTNORM;
}

double dist(const double* a, const double* b) {
  double dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A null l1 or l2 stands for the empty name, so a row without a layer is then not foreign.
int foreign(const zt_char* ly, const zt_char* l1, const zt_char* l2) {
  return zt_strcmp(ly, l1 ? l1 : ZT_T("")) != 0 && zt_strcmp(ly, l2 ? l2 : ZT_T("")) != 0;
}

// The connections to the pipes of other lines on whose axis a point of the
// line lies.
int pipe_axis_cnt(cnt_state* st, dbf* tcnpt_pipe, dbf* lpt, const zt_char* l1, const zt_char* l2) {
  int p1 = dbf_field_pos(tcnpt_pipe, ZT_T("PT1")), p2 = dbf_field_pos(tcnpt_pipe, ZT_T("PT2"));
  int ply = dbf_field_pos(tcnpt_pipe, ZT_T("LY")), pen = dbf_field_pos(tcnpt_pipe, ZT_T("EN"));
  int pxr = dbf_field_pos(tcnpt_pipe, ZT_T("XREF"));
  if (!p1 || !p2 || !ply || !pen || !pxr) return RTERROR;
  std::vector<list_cell*> pipes;
  std::vector<double> lengths;
  for (list_cell* r = tcnpt_pipe->head; r; r = r->cdr) {
    if (!foreign(text_at(r, ply), l1, l2)) continue;
    pipes.push_back(r);
    lengths.push_back(dist(row_cell(r, p1)->resval.rpoint, row_cell(r, p2)->resval.rpoint));
  }
  if (pipes.empty()) return RTNORM;
  // The upper median of the pipe lengths sizes the grid, so a few very long or short pipes hardly
  // affect it: lengths 1, 2, 5 and 9 give 5. nth_element reorders lengths, which from here on no
  // longer matches pipes by index.
  std::nth_element(lengths.begin(), lengths.begin() + (long)(lengths.size() / 2), lengths.end());
  const pt_grid* g = pt_grid_of(lpt, ZT_T("PT"), lengths[lengths.size() / 2]);
  if (!g) return RTERROR;
  std::vector<int32_t> cand;
  for (list_cell* r : pipes) {
    const double* a = row_cell(r, p1)->resval.rpoint;
    const double* b = row_cell(r, p2)->resval.rpoint;
    ads_point u1, u2;
    // The ends are converted again for every pipe because ucs_3pt moves the UCS on each pass, and
    // a point converted under the previous one would be wrong.
    if (trans_pt(a, 0, 1, u1) != RTNORM || trans_pt(b, 0, 1, u2) != RTNORM) return RTERROR;
    double length = dist(a, b);
    if (ucs_3pt(u1, u2, nullptr) != RTNORM) return RTERROR;
    // The search box gets 0.02, twice the 0.01 allowed by the exact test below, so that the rough
    // search does not lose a point lying just within tolerance.
    pt_grid_box(g, a, b, 0.02, &cand);
    for (int32_t i : cand) {
      const pt_entry& e = g->pts[(size_t)i];
      list_cell* pc = build_list(RT3DPOINT, e.p, 0);
      ads_point at;
      int in = pc && pt_in_pipe_axis(at, pc, length, 10.0, 0.01) == RTNORM;
      list_free(pc);
      if (!in) continue;
      list_cell* en = row_cell(r, pen);
      ads_name src = {en->resval.rlname[0], en->resval.rlname[1]};
      // Both skip flags are 0: hits on a pipe axis are recorded whatever the order or class of the
      // pipe.
      if (cnt_record(st, src, text_at(r, ply), text_at(r, pxr), at, 0, 0) != RTNORM) return RTERROR;
    }
  }
  return RTNORM;
}

}  // namespace

int pt_in_pipe_axis(ads_point out, const list_cell* pt, double length, double along, double across) {
  ads_point p, q;
  if (!pt || list_get_pt(p, pt) != RTNORM || trans_pt(p, 0, 1, q) != RTNORM) return RTERROR;
  // Expects a UCS with its origin at the pipe's start and x along the axis. With length 100, along
  // 10 and across 0.01, the point 50, 0.005, 0 passes and 95, 0, 0 does not; a pipe shorter than
  // 20 accepts no point at all.
  if (q[0] < along || q[0] > length - along || std::fabs(q[1]) > across || std::fabs(q[2]) > across) return RTERROR;
  // The point goes out in world coordinates as it came in, not in the UCS values used for the
  // test.
  out[0] = p[0];
  out[1] = p[1];
  out[2] = p[2];
  return RTNORM;
}

int build_cnt(dbf* tcnpt, dbf* lpt, const zt_char* layer1, const zt_char* layer2, ads_name ss, dbf* tline,
              dbf* tcnt, short mode, int* counter, short skip_ord, short skip_sop, dbf* tcnpt_pipe) {
  // The counter is not reset here; hits are added to the value the caller passes.
  if (!tcnpt || !lpt || !tcnt || !counter || (mode == 0 && !tline) || (mode == 1 && !ss)) return RTERROR;
  trace(ZT_T("**build_cnt 1"));
  if (dbf_define(tcnt, RT3DPOINT, ZT_T("PT"), RTSTR, ZT_T("LY"), RTSTR, ZT_T("LE"), RTSTR, ZT_T("NAME"), 0) != RTNORM)
    return RTERROR;
  if (mode == 0 &&
      dbf_define(tline, RTSTR, ZT_T("LY"), RTSHORT, ZT_T("COLOR"), RTSHORT, ZT_T("STATUS"), 0) != RTNORM)
    return RTERROR;
  cnt_state st = {tcnt, tline, (ads_name*)ss, mode, counter, {}, {}};
  const pt_index* ix = pt_index_of(tcnpt, ZT_T("PT"));
  if (!ix) return RTERROR;
  int pen = dbf_field_pos(tcnpt, ZT_T("EN")), ply = dbf_field_pos(tcnpt, ZT_T("LY"));
  int pxr = dbf_field_pos(tcnpt, ZT_T("XREF")), lpt_pt = dbf_field_pos(lpt, ZT_T("PT"));
  if (!pen || !ply || !pxr || !lpt_pt) return RTERROR;
  for (list_cell* r = lpt->head; r; r = r->cdr) {
    ads_point p;
    if (list_get_pt(p, row_cell(r, lpt_pt)) != RTNORM) return RTERROR;
    size_t a, b;
    // The matches are the entries from a up to but not including b; when a equals b nothing lies
    // at the point.
    pt_index_find(ix, p, &a, &b);
    for (size_t i = a; i < b; i++) {
      list_cell* src = ix->e[i].row;
      const zt_char* ly = text_at(src, ply);
      if (!foreign(ly, layer1, layer2)) continue;
      list_cell* en = row_cell(src, pen);
      if (!en) return RTERROR;
      ads_name e = {en->resval.rlname[0], en->resval.rlname[1]};
      if (cnt_record(&st, e, ly, text_at(src, pxr), p, skip_ord, skip_sop) != RTNORM) return RTERROR;
    }
  }
  trace(ZT_T("**build_cnt 2"));
  // An absent or unusable pipe table is no error; the axis pass is simply left out.
  if (gen_def.pip_axis && tcnpt_pipe && tcnpt_pipe->ok &&
      pipe_axis_cnt(&st, tcnpt_pipe, lpt, layer1, layer2) != RTNORM)
    return RTERROR;
  trace(ZT_T("**build_cnt 3"));
  return RTNORM;
}

// Makes an insert of a new empty block with the position, x scale, rotation, normal and extended
// data of the source. It carries data but no geometry, and only the data of app_zt is copied.
int xref_cmp_copy(const ads_name src, ads_name out) {
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  struct resbuf* data = apps ? acdbEntGetX(src, apps) : nullptr;
  acutRelRb(apps);
  if (!data) return RTERROR;
  struct resbuf *p10 = nullptr, *p41 = nullptr, *p50 = nullptr, *p210 = nullptr, *xd = nullptr;
  for (struct resbuf* r = data; r; r = r->rbnext) {
    if (r->restype == 10 && !p10) p10 = r;
    if (r->restype == 41 && !p41) p41 = r;
    if (r->restype == 50 && !p50) p50 = r;
    if (r->restype == 210 && !p210) p210 = r;
    if (r->restype == -3 && !xd) xd = r;
  }
  int rc = RTERROR;
  zt_char name[64];
  // All five groups are required. Each copy gets a block of its own, W~TEMP1 when no such name
  // exists yet.
  if (p10 && p41 && p50 && p210 && xd && xd->rbnext && new_block_name(ZT_T("W~TEMP"), name, 64) == RTNORM) {
    const ads_point o = {0, 0, 0};
    struct resbuf* b = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, name, 8, ZT_T("W~TEMP"), 10, o, 70, 0, 0);
    struct resbuf* e = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
    int made = b && e && acdbEntMake(b) == RTNORM && acdbEntMake(e) == RTNORM;
    acutRelRb(b);
    acutRelRb(e);
    // Group 50 is in radians and insert_blk takes degrees: 1.5708 becomes 90.
    if (made && insert_blk(name, p10->resval.rpoint, p41->resval.rreal, 1.0, 1.0, p50->resval.rreal * 180.0 / 3.14159265358979323846) ==
                    RTNORM &&
        acdbEntLast(out) == RTNORM) {
      struct resbuf* ins = acdbEntGet(out);
      struct resbuf* last = ins;
      int has210 = 0;
      for (struct resbuf* r = ins; r; r = r->rbnext) {
        if (r->restype == 210) {
          has210 = 1;
          r->resval.rpoint[0] = p210->resval.rpoint[0];
          r->resval.rpoint[1] = p210->resval.rpoint[1];
          r->resval.rpoint[2] = p210->resval.rpoint[2];
        }
        last = r;
      }
      // An insert list without a normal gets one at its end, and last moves on so that the
      // extended data still goes behind it.
      if (!has210 && last) {
        last->rbnext = acutBuildList(210, p210->resval.rpoint, 0);
        if (last->rbnext) last = last->rbnext;
      }
      // The extended data of the source, copied behind the insert's own.
      struct resbuf* cut = xd;
      struct resbuf* before = data;
      while (before && before->rbnext != cut) before = before->rbnext;
      if (last && before) {
        // The extended data nodes are lent to the insert's list for acdbEntMod and then given
        // back. Without the two lines that restore the links, both acutRelRb calls would free the
        // same nodes.
        before->rbnext = nullptr;
        last->rbnext = cut;
        rc = acdbEntMod(ins) == RTNORM ? RTNORM : RTERROR;
        last->rbnext = nullptr;
        before->rbnext = cut;
      }
      acutRelRb(ins);
      // An insert that did not become the copy leaves nothing behind.
      if (rc != RTNORM) acdbEntDel(out);
    }
  }
  acutRelRb(data);
  return rc;
}

void xref_copies_erase(const ads_name ss) {
  int32_t n = 0;
  // A zero set name or an unreadable set means there is nothing to erase.
  if ((!ss[0] && !ss[1]) || acedSSLength(ss, &n) != RTNORM) return;
  bool any = false;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    zt_char blk[64];
    // Copies are told from real components by the first six characters of their block name, so no
    // other block may begin with W~TEMP.
    if (acedSSName(ss, i, e) == RTNORM && ins_blk_name(e, blk, 64) == RTNORM && zt_strncmp(blk, ZT_T("W~TEMP"), 6) == 0) {
      acdbEntDel(e);
      any = true;
    }
  }
  // Purging comes after the loop because a definition still in use by an insert cannot be purged;
  // "_N" declines the confirmation of each name.
  if (any) acedCommandS(RTSTR, ZT_T("_-PURGE"), RTSTR, ZT_T("_B"), RTSTR, ZT_T("W~TEMP*"), RTSTR, ZT_T("_N"), RTNONE);
}
