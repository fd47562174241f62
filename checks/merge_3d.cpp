// 3D_MERGE: another 3D model drawing of the project taken into the current
// one, with new line and equipment layers and the name clashes settled.
#include "checks/merge_3d.h"

#include <array>
#include <map>
#include <string>
#include <vector>

#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/hcmd_dialect.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/sysvar.h"
#include "cadkit/ucs.h"
#include "cadkit/xdata.h"
#include "cadkit/xref.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/line.h"
#include "catalogue/line_list.h"
#include "checks/checks.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "records/cmp_p.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

#define MG_TEXT_CAP 800

typedef std::basic_string<zt_char> zstring;

bool begins(const zt_char* s, const zt_char* p) { return zt_strncmp(s, p, zt_strlen(p)) == 0; }

const zt_char* grp_str(const struct resbuf* data, int code) {
  for (const struct resbuf* p = data; p && p->restype != -3; p = p->rbnext)
    if (p->restype == code) return p->resval.rstring;
  return nullptr;
}

// Prints the text and, with the flag, writes it to the log.
void say(int log_flag, FILE* log, const zt_char* text) {
  acutPrintf(ZT_T("%s"), text);
  if (log_flag && log) zt_fprintf(log, ZT_T("%s"), text);
}

bool same(const ads_name a, const ads_name b) { return a[0] == b[0] && a[1] == b[1]; }

// A layer switched on (made when missing) with a colour.
void layer_show(const zt_char* layer, int color) {
  layer_on(layer);
  int old = 0;
  layer_color(layer, &old, color);
}

// The row of the table whose field equals the text; its row becomes current.
int tly_set(dbft* t, const zt_char* field, const zt_char* text) {
  return dbft_replace(field, text ? text : ZT_T(""), t);
}

// The entity's data with the system's extended data.
struct resbuf* ent_data(const ads_name e) {
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  if (!apps) return nullptr;
  struct resbuf* d = acdbEntGetX(e, apps);
  acutRelRb(apps);
  return d;
}

bool has_item(struct resbuf* data, const zt_char* group) {
  return xdata_find_item(data, group, 1000) != nullptr;
}

// A row of tly as pass 2 reads it.
struct tly_row {
  zstring ly_new, chg_cmp, lin_equ;
};

// The whole-name test of an attached drawing's name against the merged one.
int attached_guard(const zt_char* name, int log_flag, FILE* log) {
  dbft* x = dbft_new();
  if (!x || dbft_define(x, ZT_T("NAME"), ZT_T("")) != RTNORM || txref_fill(x) != RTNORM) {
    if (x) dbft_free(x);
    return RTERROR;
  }
  bool attached = false;
  for (txt_node* r = x->head; r && !attached; r = r->next) {
    x->curr = r;
    zt_char v[MERGE_NAME_CAP];
    if (dbft_field(ZT_T("NAME"), x, v, MERGE_NAME_CAP) == RTNORM && zt_stricmp(v, name) == 0) attached = true;
  }
  dbft_free(x);
  if (!attached) return RTNORM;
  zt_char text[MG_TEXT_CAP], line[MG_TEXT_CAP];
  zt_snprintf(text, MG_TEXT_CAP, ZT_T("%s %s"), msg_text(445), msg_text(855));
  acutPrintf(ZT_T("\n%s"), text);
  zt_snprintf(line, MG_TEXT_CAP, ZT_T("\n%s %s"), msg_text(447), text);
  if (log_flag && log) zt_fprintf(log, ZT_T("%s"), line);
  ok_help_1(dcl_id, msg_text(446), msg_text(855), ZT_T("err_merge1"));
  return RTERROR;
}

// The next free layer names of the prefixes "LR" and "EE" during one merge:
// the highest number is looked up once; the names this merge makes follow
// it (the merged drawing's own layers came in with the explode, before).
struct layer_seq {
  int next_lr = 0, next_ee = 0;
};
layer_seq* g_seq = nullptr;

int next_layer(const zt_char* prefix, zt_char* out) {
  int* next = zt_strcmp(prefix, ZT_T("LR")) == 0 ? &g_seq->next_lr : &g_seq->next_ee;
  if (*next == 0) {
    int highest = 0;
    if (new_layer_name(prefix, out, MERGE_LAYER_CAP, &highest) != RTNORM) return RTERROR;
    *next = highest + 2;
    return RTNORM;
  }
  int n = zt_snprintf(out, MERGE_LAYER_CAP, ZT_T("%s%d"), prefix, (*next)++);
  return n > 0 && n < MERGE_LAYER_CAP ? RTNORM : RTERROR;
}

// Pass 1 on a definition insert: its two rows of tly (one for an
// equipment item) and the layers it maps to. *del is set when the insert
// is to go.
int pass1_def(const ads_name e, const zt_char* layer, short kind, dbft* tly, zt_char* cell, int log_flag, FILE* log,
              bool* del) {
  if (dbft_append_blank(tly) != RTNORM || tly_set(tly, ZT_T("LY_OLD"), layer) != RTNORM) return RTERROR;
  txt_node* row = tly->curr;
  zt_char buf[MERGE_LAYER_CAP] = {0};
  const zt_char* prefix = kind == 1 ? ZT_T("LR") : ZT_T("EE");
  int color = kind == 1 ? (int)gen_def.lr_co : (int)gen_def.ee_co;
  if (merge_dup_rename(e, cell, kind, buf, tly, log_flag, log) == RTNORM) {
    if (next_layer(prefix, buf) != RTNORM) return RTERROR;
    layer_show(buf, color);
  } else {
    *del = true;
    if (!buf[0]) {
      // A definition whose data cannot be read joins nothing: its objects
      // get a layer of their own.
      if (next_layer(prefix, buf) != RTNORM) return RTERROR;
      layer_show(buf, color);
      zt_char t[MG_TEXT_CAP];
      zt_snprintf(t, MG_TEXT_CAP, ZT_T("\n%s %s %s -> %s"), msg_text(447), msg_text(1149), layer, buf);
      say(log_flag, log, t);
    }
  }
  tly->curr = row;
  if (tly_set(tly, ZT_T("LY_NEW"), buf) != RTNORM) return RTERROR;
  if (kind != 1) return RTNORM;
  zt_char chg[4], lin[MERGE_CELL_CAP];
  if (dbft_field(ZT_T("CHG_CMP"), tly, chg, 4) != RTNORM || dbft_field(ZT_T("LIN_EQU"), tly, lin, MERGE_CELL_CAP) != RTNORM)
    return RTERROR;
  zt_char c_new[MERGE_LAYER_CAP + 1], c_old[MERGE_LAYER_CAP + 1];
  zt_snprintf(c_new, MERGE_LAYER_CAP + 1, ZT_T("C%s"), buf);
  zt_snprintf(c_old, MERGE_LAYER_CAP + 1, ZT_T("C%s"), layer);
  layer_show(c_new, (int)gen_def.clr_co);
  bool changed = zt_strcmp(chg, ZT_T("1")) == 0;
  if (dbft_append_blank(tly) != RTNORM || tly_set(tly, ZT_T("LY_OLD"), c_old) != RTNORM ||
      tly_set(tly, ZT_T("LY_NEW"), c_new) != RTNORM ||
      (changed && (tly_set(tly, ZT_T("CHG_CMP"), ZT_T("1")) != RTNORM || tly_set(tly, ZT_T("LIN_EQU"), lin) != RTNORM)))
    return RTERROR;
  return RTNORM;
}


typedef std::array<intptr_t, 2> ent_id;

// Inserts the drawing file at the origin. The block of an earlier merge of
// the same drawing is defined again from the file (the host asks whether
// to redefine it).
int insert_file(const zt_char* path, const zt_char* name) {
  const ads_point o = {0, 0, 0};
  struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), name, 0);
  if (!rec) return insert_blk(path, o, 1.0, 1.0, 1.0, 0.0);
  acutRelRb(rec);
#if HCMD_ZWCAD_2020
  const zt_char* scales = ZT_T("_X");
#else
  const zt_char* scales = ZT_T("_XYZ");
#endif
  return acedCommandS(RTSTR, ZT_T("_-INSERT"), RTSTR, path, RTSTR, ZT_T("_YES"), RT3DPOINT, o, RTSTR, scales, RTREAL,
                      1.0, RTREAL, 1.0, RTREAL, 1.0, RTANG, 0.0, RTNONE) == RTNORM
             ? RTNORM
             : RTERROR;
}

// The entities that follow the remembered one (sub-entities included).
void walk_after(const ads_name last, std::vector<ent_id>* out) {
  ads_name e = {last[0], last[1]}, n;
  while (acdbEntNext(e, n) == RTNORM) {
    out->push_back({n[0], n[1]});
    e[0] = n[0];
    e[1] = n[1];
  }
}

// First pass: the merged anchor and the definitions. The inserts to go
// are deleted after the walk and leave the list with their attributes.
int pass1(std::vector<ent_id>* ents, dbft* tly, zt_char* cell, int log_flag, FILE* log) {
  std::vector<ent_id> kept, gone;
  kept.reserve(ents->size());
  bool in_gone = false;  // the sub-entities of an insert to go follow it
  int rc = RTNORM;
  for (const ent_id& id : *ents) {
    ads_name e = {id[0], id[1]};
    struct resbuf* d = acdbEntGet(e);
    const zt_char* type = d ? grp_str(d, 0) : nullptr;
    const zt_char* ly = d ? grp_str(d, 8) : nullptr;
    if (!type || !ly) {
      if (d) acutRelRb(d);
      rc = RTERROR;
      break;
    }
    bool sub = zt_strcmp(type, ZT_T("ATTRIB")) == 0 || zt_strcmp(type, ZT_T("SEQEND")) == 0;
    if (in_gone && sub) {
      acutRelRb(d);
      continue;
    }
    in_gone = false;
    bool del = false;
    if (zt_strcmp(type, ZT_T("INSERT")) == 0) {
      const zt_char* blk = grp_str(d, 2);
      zt_char layer[MERGE_LAYER_CAP];
      zt_strcpy_s(layer, MERGE_LAYER_CAP, ly);
      if (!blk) rc = RTERROR;
      else if (zt_stricmp(blk, ZT_T("ZT_AP")) == 0) del = true;
      else if (zt_stricmp(blk, ZT_T("LINE")) == 0) rc = pass1_def(e, layer, 1, tly, cell, log_flag, log, &del);
      else if (zt_stricmp(blk, ZT_T("EQUIP")) == 0) rc = pass1_def(e, layer, 2, tly, cell, log_flag, log, &del);
    }
    acutRelRb(d);
    if (rc != RTNORM) break;
    if (del) {
      gone.push_back(id);
      in_gone = true;
    } else {
      kept.push_back(id);
    }
  }
  // What was marked goes also when a later entity stops the walk.
  for (const ent_id& id : gone) {
    ads_name e = {id[0], id[1]};
    acdbEntDel(e);
  }
  ents->swap(kept);
  return rc;
}

// The component code of the entity with its line field replaced.
int rename_code(const ads_name e, struct resbuf* d, const zstring& name) {
  zt_char lcc[LCC_CMP_LEN + 20];
  if (xdata_list_get(d, ZT_T("LCC"), 1000, lcc, LCC_CMP_LEN + 20) != RTNORM) return RTERROR;
  cmp_p c{};
  cmp_init(&c);
  lcc_unpack(lcc, &c);
  zt_strcpy_s(c.line, sizeof c.line / sizeof(zt_char), name.c_str());
  zt_char out[LCC_CMP_LEN + 1];
  if (lcc_pack(out, LCC_CMP_LEN + 1, &c) != RTNORM) return RTERROR;
  return xdata_text_put(e, app_zt, ZT_T("LCC"), out, 0);
}

// Second pass: every merged entity onto the layer its line or item maps
// to; renamed lines and items into the codes of their components.
int pass2(const std::vector<ent_id>& ents, const std::map<zstring, tly_row>& map, int log_flag, FILE* log) {
  for (const ent_id& id : ents) {
    ads_name e = {id[0], id[1]};
    struct resbuf* d = ent_data(e);
    const zt_char* type = d ? grp_str(d, 0) : nullptr;
    const zt_char* ly = d ? grp_str(d, 8) : nullptr;
    if (!type || !ly) {
      if (d) acutRelRb(d);
      return RTERROR;
    }
    zstring own = ly, l = ly;
    int kind = 0;
    bool insert = zt_strcmp(type, ZT_T("INSERT")) == 0;
    bool lcc = has_item(d, ZT_T("LCC"));
    if (insert) {
      const zt_char* blk = grp_str(d, 2);
      if (!blk) {
        acutRelRb(d);
        return RTERROR;
      }
      if (zt_stricmp(blk, ZT_T("LINE")) == 0 && begins(ly, ZT_T("LR"))) kind = 2;
      else if (begins(ly, ZT_T("CLR"))) kind = 1;
      else if (begins(ly, ZT_T("XLR"))) {
        kind = 3;
        l = ZT_T("C") + own.substr(1);
      }
    } else if (begins(ly, ZT_T("LR"))) {
      kind = 2;
    }
    if (kind == 0 && begins(ly, ZT_T("EE"))) {
      kind = lcc ? 1 : 2;
    } else if (kind == 0 && begins(ly, ZT_T("XE"))) {
      l = ZT_T("E") + own.substr(1);
      kind = lcc ? 3 : 4;
    }
    auto it = kind ? map.find(l) : map.end();
    if (it == map.end()) {
      acutRelRb(d);
      continue;
    }
    zstring p = it->second.ly_new;
    int rc = RTNORM;
    if (kind == 3 || kind == 4) {
      p = ZT_T("X") + p.substr(p.empty() ? 0 : 1);
      int color = 7;
      layer_color_get(own.c_str(), &color);
      layer_show(p.c_str(), color);
    }
    rc = ent_set_layer(e, p.c_str());
    if (rc == RTNORM && (kind == 1 || kind == 3) && it->second.chg_cmp == ZT_T("1")) {
      if (!lcc) {
        zt_char t[MG_TEXT_CAP];
        zt_snprintf(t, MG_TEXT_CAP, ZT_T("%s"), msg_text(244));
        say(log_flag, log, t);
        rc = ent_set_layer(e, ZT_T("0"));
      } else {
        rc = rename_code(e, d, it->second.lin_equ);
      }
    }
    acutRelRb(d);
    if (rc != RTNORM) return RTERROR;
  }
  return RTNORM;
}

// Pass 2's lookup of tly by LY_OLD.
int tly_map(dbft* tly, std::map<zstring, tly_row>* out) {
  for (txt_node* r = tly->head; r; r = r->next) {
    tly->curr = r;
    zt_char o[MERGE_LAYER_CAP + 2], n[MERGE_LAYER_CAP + 2], c[4], le[MERGE_CELL_CAP];
    if (dbft_field(ZT_T("LY_OLD"), tly, o, MERGE_LAYER_CAP + 2) != RTNORM ||
        dbft_field(ZT_T("LY_NEW"), tly, n, MERGE_LAYER_CAP + 2) != RTNORM ||
        dbft_field(ZT_T("CHG_CMP"), tly, c, 4) != RTNORM || dbft_field(ZT_T("LIN_EQU"), tly, le, MERGE_CELL_CAP) != RTNORM)
      return RTERROR;
    // The first row of a layer decides, as a search from the top would.
    out->insert({o, {n, c, le}});
  }
  return RTNORM;
}

}  // namespace

int merge_3d(const zt_char* name, int log_flag, FILE* log) {
  if (!name || !name[0] || attached_guard(name, log_flag, log) != RTNORM) return RTERROR;
  ads_name last;
  if (acdbEntLast(last) != RTNORM) return RTERROR;
  for (ads_name n; acdbEntNext(last, n) == RTNORM;) {
    last[0] = n[0];
    last[1] = n[1];
  }
  zt_char path[MG_TEXT_CAP], found[MG_TEXT_CAP];
  zt_snprintf(path, MG_TEXT_CAP, ZT_T("%s\\%s.DWG"), path_prj, name);
  if (acedFindFile(path, found, MG_TEXT_CAP) != RTNORM) {
    zt_char text[MG_TEXT_CAP], line[MG_TEXT_CAP];
    zt_snprintf(text, MG_TEXT_CAP, ZT_T("%s %s"), msg_text(23), path);
    zt_snprintf(line, MG_TEXT_CAP, ZT_T("\n%s %s"), msg_text(445), text);
    say(log_flag, log, line);
    ok_1(dcl_id, msg_text(446), text);
    return RTERROR;
  }
  ads_name ins;
  if (ucs_world() != RTNORM || insert_file(path, name) != RTNORM || acdbEntLast(ins) != RTNORM ||
      same(ins, last) ||
      acedCommandS(RTSTR, ZT_T("_EXPLODE"), RTENAME, ins, RTSTR, ZT_T(""), RTNONE) != RTNORM)
    return RTERROR;
  zt_char cell[MERGE_CELL_CAP] = {0};
  dbft* tly = dbft_new();
  if (!tly || dbft_define(tly, ZT_T("LY_OLD"), ZT_T("LY_NEW"), ZT_T("CHG_CMP"), ZT_T("LIN_EQU"), ZT_T("")) != RTNORM) {
    if (tly) dbft_free(tly);
    return RTERROR;
  }
  zt_strcpy_s(tly->name, DBF_PATH_CAP, ZT_T("tly"));
  std::vector<ent_id> ents;
  walk_after(last, &ents);
  std::map<zstring, tly_row> map;
  layer_seq seq;
  g_seq = &seq;
  int rc = pass1(&ents, tly, cell, log_flag, log);
  g_seq = nullptr;
  if (rc == RTNORM) rc = tly_map(tly, &map);
  dbft_free(tly);
  if (rc == RTNORM) rc = pass2(ents, map, log_flag, log);
  if (rc != RTNORM) return RTERROR;
  if (line_list_refresh() != RTNORM || equ_index_build() != RTNORM) return RTERROR;
  return RTNORM;
}
