// Phase scheduling: the state of construction at a chosen date. Each line's
// component layer and each equipment layer (of the drawing and of its
// attached drawings) takes the colour of the latest phase started by then,
// or is frozen and turned off when none has started; in the delay mode a
// started phase that has not ended gives its delay colour.
#include <algorithm>
#include <vector>

#include "annotation/annotation.h"
#include "annotation/date_sch.h"
#include "annotation/msel.h"
#include "base/dbf_file.h"
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/xref.h"
#include "host/cmd.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

#define DS_TEXT_CAP 300
#define DS_PHASES 100

struct phase_colours {
  zt_char c1[DS_PHASES][12];
  zt_char c2[DS_PHASES][12];
  int n;
};

const zt_char* cell_text(const zt_char* name, dbf* t) {
  list_cell* c = dbf_field(name, t);
  return c && c->restype != RTNONE && c->resval.rstring ? c->resval.rstring : nullptr;
}

// Reads a project table whole; false after its report.
bool read_table(const zt_char* suffix, dbft* t) {
  zt_char path[DBF_PATH_CAP], title[DS_TEXT_CAP];
  zt_snprintf(path, DBF_PATH_CAP, ZT_T("%s\\%s%s.DBF"), path_dbf, prj_code, suffix);
  dbf_file f;
  if (dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    zt_snprintf(title, DS_TEXT_CAP, ZT_T("%s %s"), msg_text(445), msg_text(23));
    acutPrintf(ZT_T("\n%s %s"), title, path);
    ok_1(dcl_id, title, path);
    return false;
  }
  acutPrintf(ZT_T("%s%s"), msg_text(89), path);
  int rc = dbft_load(&f, t);
  dbf_close(&f);
  if (rc != RTNORM) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(219), path);
    return false;
  }
  return true;
}

bool add_row(dbft* t, const zt_char* name, const zt_char* ly) {
  return dbft_append_blank(t) == RTNORM && dbft_replace(ZT_T("NAME"), name, t) == RTNORM &&
         dbft_replace(ZT_T("LY"), ly, t) == RTNORM;
}

// The drawing's own items: LY from "8", NAME the first w characters of the
// name column.
bool own_items(dbf* index, const zt_char* col, int w, dbft* t) {
  if (!index) return true;
  for (index->curr = index->head; index->curr; index->curr = index->curr->cdr) {
    const zt_char* ly = cell_text(ZT_T("8"), index);
    const zt_char* src = cell_text(col, index);
    zt_char name[DS_TEXT_CAP];
    zt_strcpy_s(name, DS_TEXT_CAP, src ? src : ZT_T(""));
    if ((int)zt_strlen(name) > w) name[w] = 0;
    str_pad(name, DS_TEXT_CAP, w);
    if (!ly || !add_row(t, name, ly)) return false;
  }
  index->curr = index->head;
  return true;
}

// The rows of the date table ordered by LINE, then by table order, so
// that the first row of a name and a file is found by a binary search.
struct date_key {
  const zt_char* line;
  zt_char file[DS_TEXT_CAP];
  txt_node* row;
  long pos;
};

bool key_less(const date_key* a, const date_key* b) {
  int c = zt_strcmp(a->line, b->line);
  return c != 0 ? c < 0 : a->pos < b->pos;
}

struct date_index {
  std::vector<date_key> keys;
  std::vector<const date_key*> order;
};

bool index_build(dbft* dle, date_index* ix) {
  int pl = dbft_field_pos(dle, ZT_T("LINE")), pf = dbft_field_pos(dle, ZT_T("FILE"));
  zt_char probe[DS_TEXT_CAP];
  dle->curr = dle->head;
  // The table layer reports a missing field.
  if (dle->curr && (dbft_field(ZT_T("LINE"), dle, probe, DS_TEXT_CAP) != RTNORM ||
                    dbft_field(ZT_T("FILE"), dle, probe, DS_TEXT_CAP) != RTNORM))
    return false;
  if (pl <= 0 || pf <= 0) return dle->head == nullptr;
  long pos = 0;
  for (txt_node* r = dle->head; r; r = r->next, pos++) {
    txt_node* vl = dbft_value_node(r, pl);
    txt_node* vf = dbft_value_node(r, pf);
    date_key k;
    k.line = vl && vl->txt ? vl->txt : ZT_T("");
    zt_strcpy_s(k.file, DS_TEXT_CAP, vf && vf->txt ? vf->txt : ZT_T(""));
    rtrim(k.file);
    k.row = r;
    k.pos = pos;
    ix->keys.push_back(k);
  }
  for (const date_key& k : ix->keys) ix->order.push_back(&k);
  std::sort(ix->order.begin(), ix->order.end(), key_less);
  return true;
}

// The first row (in table order) whose LINE begins with the name and
// whose FILE equals the file; NULL when none.
txt_node* index_find(const date_index* ix, const zt_char* name, const zt_char* file) {
  size_t n = zt_strlen(name);
  auto it = std::lower_bound(ix->order.begin(), ix->order.end(), name,
                             [](const date_key* k, const zt_char* v) { return zt_strcmp(k->line, v) < 0; });
  const date_key* best = nullptr;
  for (; it != ix->order.end() && zt_strncmp((*it)->line, name, n) == 0; ++it)
    if (zt_strcmp((*it)->file, file) == 0 && (!best || (*it)->pos < best->pos)) best = *it;
  return best ? best->row : nullptr;
}

long field_int(dbft* t, const zt_char* name, bool* ok) {
  zt_char v[DS_TEXT_CAP];
  if (dbft_field(name, t, v, DS_TEXT_CAP) != RTNORM) {
    *ok = false;
    return 0;
  }
  return zt_strtol(v, nullptr, 10);
}

// ST of every item of the table; false (nothing to change) when an item
// lacks its row or a field is missing.
bool items_state(dbft* items, dbft* dle, const date_index* ix, const phase_colours* ph, long date, short mode,
                 const zt_char* dwg) {
  for (items->curr = items->head; items->curr; items->curr = items->curr->next) {
    zt_char name[DS_TEXT_CAP], xr[DS_TEXT_CAP], file[DS_TEXT_CAP];
    if (dbft_field(ZT_T("NAME"), items, name, DS_TEXT_CAP) != RTNORM ||
        dbft_field(ZT_T("XREF"), items, xr, DS_TEXT_CAP) != RTNORM)
      return false;
    rtrim(xr);
    zt_strcpy_s(file, DS_TEXT_CAP, xr[0] ? xr : dwg);
    zt_strupr(file);
    txt_node* row = index_find(ix, name, file);
    if (!row) {
      zt_char title[DS_TEXT_CAP], text[DS_TEXT_CAP * 2];
      zt_snprintf(title, DS_TEXT_CAP, ZT_T("%s %s"), msg_text(447), msg_text(812));
      zt_snprintf(text, DS_TEXT_CAP * 2, ZT_T("%s %s"), msg_text(804), file);
      ok_help_1(dcl_id, title, text, ZT_T("dat_ph_out"));
      return false;
    }
    dle->curr = row;
    int started = -1, delayed = -1;
    for (int k = 1; k <= ph->n; k++) {
      zt_char f1[16], f2[16];
      zt_snprintf(f1, 16, ZT_T("PH_%2d_1"), k);
      zt_snprintf(f2, 16, ZT_T("PH_%2d_2"), k);
      str_blank0(f1);
      str_blank0(f2);
      bool ok = true;
      long s = field_int(dle, f1, &ok);
      if (!ok) return false;
      if (s > 0 && s <= date) {
        started = k - 1;
        if (mode == 2) {
          long e = field_int(dle, f2, &ok);
          if (!ok) return false;
          if (e > 0 && e > date) delayed = k - 1;
        }
      }
    }
    const zt_char* st = ZT_T("OFF");
    if (started >= 0) st = mode == 2 && delayed >= 0 ? ph->c2[delayed] : ph->c1[started];
    zt_char stv[16];
    zt_strcpy_s(stv, 16, st);
    rtrim(stv);
    ltrim(stv);
    if (dbft_replace(ZT_T("ST"), stv, items) != RTNORM) return false;
  }
  return true;
}

// One layer frozen and off, or thawed, on and coloured.
void apply_layer(const zt_char* layer, const zt_char* st, const zt_char* clayer) {
  if (zt_strcmp(st, ZT_T("OFF")) == 0) {
    if (zt_stricmp(layer, clayer) == 0)
      acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_FREEZE"), RTSTR, layer, RTSTR, ZT_T("_OFF"), RTSTR, layer,
                   RTSTR, ZT_T("_N"), RTSTR, ZT_T(""), 0);
    else
      acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_FREEZE"), RTSTR, layer, RTSTR, ZT_T("_OFF"), RTSTR, layer,
                   RTSTR, ZT_T(""), 0);
    return;
  }
  short col = (short)zt_strtol(st, nullptr, 10);
  acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_THAW"), RTSTR, layer, RTSTR, ZT_T("_ON"), RTSTR, layer, RTSTR,
               ZT_T("_COLOR"), RTSHORT, (int)col, RTSTR, layer, RTSTR, ZT_T(""), 0);
}

void apply_items(dbft* items, bool lines, const zt_char* clayer) {
  for (items->curr = items->head; items->curr; items->curr = items->curr->next) {
    zt_char ly[DS_TEXT_CAP], st[DS_TEXT_CAP], layer[DS_TEXT_CAP];
    if (dbft_field(ZT_T("LY"), items, ly, DS_TEXT_CAP) != RTNORM ||
        dbft_field(ZT_T("ST"), items, st, DS_TEXT_CAP) != RTNORM)
      continue;
    rtrim(ly);
    if (lines) {
      int bar = str_pos(ly, ZT_T("|"));
      if (bar >= 2) {
        zt_char pre[DS_TEXT_CAP];
        zt_strcpy_s(pre, DS_TEXT_CAP, ly);
        pre[bar] = 0;
        zt_snprintf(layer, DS_TEXT_CAP, ZT_T("%sC%s"), pre, ly + bar);
      } else {
        zt_snprintf(layer, DS_TEXT_CAP, ZT_T("C%s"), ly);
      }
    } else {
      zt_strcpy_s(layer, DS_TEXT_CAP, ly);
    }
    apply_layer(layer, st, clayer);
  }
}

bool collect_phases(dbft* dat, phase_colours* lin, phase_colours* equ) {
  lin->n = equ->n = 0;
  for (dat->curr = dat->head; dat->curr; dat->curr = dat->curr->next) {
    zt_char fl[DS_TEXT_CAP], c1[DS_TEXT_CAP], c2[DS_TEXT_CAP];
    if (dbft_field(ZT_T("FL"), dat, fl, DS_TEXT_CAP) != RTNORM ||
        dbft_field(ZT_T("COLOR_1"), dat, c1, DS_TEXT_CAP) != RTNORM ||
        dbft_field(ZT_T("COLOR_2"), dat, c2, DS_TEXT_CAP) != RTNORM)
      return false;
    rtrim(fl);
    phase_colours* p = zt_strcmp(fl, ZT_T("L")) == 0 ? lin : equ;
    if (p->n >= DS_PHASES) {
      acutPrintf(ZT_T("\n*ERROR: more than 100 phases"));
      return false;
    }
    zt_strcpy_s(p->c1[p->n], 12, c1);
    zt_strcpy_s(p->c2[p->n], 12, c2);
    p->n++;
  }
  return true;
}

// The item tables and their states; false when the command ends.
bool schedule(dbft* dat, const zt_char* date_text, short mode, dbft* tly_lin, dbft* tly_equ) {
  acutPrintf(ZT_T("\n%s\n"), msg_text(297));
  static phase_colours lin, equ;
  if (!collect_phases(dat, &lin, &equ)) return false;
  long date = zt_strtol(date_text, nullptr, 10);
  dbf* l_lin = ldwg_curr->l_lin;
  dbf* l_equ = ldwg_curr->l_equ;
  bool no_lin = !l_lin || !l_lin->head, no_equ = !l_equ || !l_equ->head;
  dbft* txref = dbft_new();
  if (!txref) return false;
  bool ok = txref_fill(txref) == RTNORM;
  bool xrefs = ok && txref->nrec > 0;
  if (ok && no_lin && no_equ && !xrefs) {
    ok_1(dcl_id, msg_text(448), msg_text(807));
    ok = false;
  }
  for (dbft* t : {tly_lin, tly_equ})
    if (ok && dbft_define(t, ZT_T("NAME"), ZT_T("LY"), ZT_T("ST"), ZT_T("XREF"), ZT_T("")) != RTNORM) ok = false;
  if (ok && xrefs)
    ok = get_xref_lin_equ(txref, ZT_T("LR"), ZT_T("LINE"), ZT_T("LCC"), tly_lin) == RTNORM &&
         get_xref_lin_equ(txref, ZT_T("EE"), ZT_T("EQUIP"), ZT_T("EQU"), tly_equ) == RTNORM;
  dbft_free(txref);
  if (!ok) return false;
  if (no_lin && no_equ && tly_lin->nrec <= 0 && tly_equ->nrec <= 0) {
    ok_1(dcl_id, msg_text(448), msg_text(807));
    return false;
  }
  if (!own_items(l_lin, ZT_T("LCC_1000"), gen_def.w.line, tly_lin) || !own_items(l_equ, ZT_T("EQU_1000"), 25, tly_equ))
    return false;
  dbft* dle = dbft_new();
  if (!dle) return false;
  date_index ix;
  ok = read_table(ZT_T("DLE"), dle) && index_build(dle, &ix);
  zt_char dwg[LDWG_TEXT_CAP];
  zt_strcpy_s(dwg, LDWG_TEXT_CAP, ldwg_curr->name);
  zt_strupr(dwg);
  if (ok) ok = items_state(tly_lin, dle, &ix, &lin, date, mode, dwg) && items_state(tly_equ, dle, &ix, &equ, date, mode, dwg);
  dbft_free(dle);
  return ok;
}

}  // namespace

int date_order_text(const zt_char* year, const zt_char* month, const zt_char* day, zt_char* out, size_t cap) {
  const zt_char *a, *b, *c;
  switch (gen_def.fl_date) {
    case 1: a = day, b = month, c = year; break;
    case 2: a = month, b = day, c = year; break;
    case 3: a = year, b = month, c = day; break;
    default:
      if (cap) out[0] = 0;
      return RTNORM;
  }
  int n = zt_snprintf(out, cap, ZT_T("%s/%s/%s"), a, b, c);
  return n >= 0 && (size_t)n < cap ? RTNORM : RTERROR;
}

int date_sch_cmd() {
  if (!ldwg_curr) return RTERROR;
  dbft* dat = dbft_new();
  if (!dat) return RTERROR;
  if (!read_table(ZT_T("DAT"), dat)) {
    dbft_free(dat);
    return RTNORM;
  }
  if (dat->nrec <= 0) {
    ok_help_1(dcl_id, msg_text(448), msg_text(806), ZT_T(""));
    dbft_free(dat);
    return RTNORM;
  }
  zt_char users1[DS_TEXT_CAP] = ZT_T(""), date[DS_TEXT_CAP];
  get_sysvar_str(ZT_T("USERS1"), users1, DS_TEXT_CAP);
  zt_strcpy_s(date, DS_TEXT_CAP, users1);
  short mode = 0;
  if (dlg_date_win(date, DS_TEXT_CAP, dat, &mode) != RTNORM) {
    dbft_free(dat);
    return RTNORM;
  }
  if (mode == 3) {
    ly_group_on(ZT_T("LR"), ZT_T("ALL"), 1);
    ly_group_on(ZT_T("CLR"), ZT_T("ALL"), 1);
    ly_group_on(ZT_T("EE"), ZT_T("ALL"), 1);
    dbft_free(dat);
    return RTNORM;
  }
  dbft* tly_lin = dbft_new();
  dbft* tly_equ = dbft_new();
  if (tly_lin && tly_equ && schedule(dat, date, mode, tly_lin, tly_equ)) {
    int32_t regen = 0, old = 0;
    get_sysvar_int(ZT_T("REGENMODE"), &regen);
    if (regen == 1) set_sysvar_int(ZT_T("REGENMODE"), 0, &old);
    zt_char clayer[256] = ZT_T("");
    get_sysvar_str(ZT_T("CLAYER"), clayer, 256);
    apply_items(tly_lin, true, clayer);
    apply_items(tly_equ, false, clayer);
    if (regen == 1) set_sysvar_int(ZT_T("REGENMODE"), 1, &old);
    acedCommandS(RTSTR, ZT_T("_REGEN"), 0);
    zt_char o[DS_TEXT_CAP];
    set_sysvar_str(ZT_T("USERS1"), date, o, DS_TEXT_CAP);
  }
  dbft_free(tly_lin);
  dbft_free(tly_equ);
  dbft_free(dat);
  return RTNORM;
}
