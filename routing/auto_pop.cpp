// The popup lists of automatic fitting placement: catalogue codes of a
// class and the pipe class's codes under them.
#include "routing/auto_pop.h"

#include "base/str.h"
#include "catalogue/pcla.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"

namespace {

int width(short w, int fallback) { return w > 0 ? w : fallback; }

// The first characters of a text (fewer when it is shorter).
void cut(zt_char* out, size_t cap, const zt_char* text, int n) {
  size_t len = zt_strlen(text);
  // n is held first to the text's length and then to cap - 1, so that the terminator at out[n]
  // stays inside the buffer: 20 asked of a long text with cap 16 gives 15 characters.
  if ((size_t)n > len) n = (int)len;
  if ((size_t)n >= cap) n = (int)cap - 1;
  for (int i = 0; i < n; i++) out[i] = text[i];
  out[n] = 0;
}

// A table with the fields and the name; an old one is released.
int make_table(dbft** t, const zt_char* name, bool pcl) {
  *t = dbft_free(*t);
  *t = dbft_new();
  if (!*t) return RTERROR;
  int rc = pcl ? dbft_define(*t, ZT_T("COD"), ZT_T("DES"), ZT_T("DES_POP"), ZT_T(""))
               : dbft_define(*t, ZT_T("COD"), ZT_T("DES"), ZT_T(""));
  if (rc != RTNORM) return RTERROR;
  zt_strcpy_s((*t)->name, DBF_PATH_CAP, name);
  return RTNORM;
}

// True when some row's COD begins with the code.
bool has_code(dbft* t, const zt_char* code) {
  zt_char v[64];
  for (txt_node* r = t->head; r; r = r->next) {
    // dbft_field reads the table's current row, so curr must follow the loop; it is left on the
    // row where the search stopped.
    t->curr = r;
    if (dbft_field(ZT_T("COD"), t, v) != RTNORM) continue;
    // Only the length of the code counts, so a listed EL90A also answers for EL90, but a listed
    // EL90 does not answer for EL90A.
    if (zt_strncmp(v, code, zt_strlen(code)) == 0) return true;
  }
  return false;
}

}  // namespace

int auto_pop_init(auto_pop* rec) {
  if (!rec) return RTERROR;
  // Set before anything can fail, so every early return after it leaves the kind switched off.
  zt_strcpy_s(rec->tog, AUTO_POP_TOG_CAP, ZT_T("0"));
  if (make_table(&rec->pop_cls, ZT_T("pcla_pop->pop_cls"), false) != RTNORM) return RTERROR;
  if (make_table(&rec->pop_pcl, ZT_T("pcla_pop->pop_pcl"), true) != RTNORM) return RTERROR;
  if (!tcod) return RTNORM;
  const int w_cod = width(gen_def.w.cod, 6);
  size_t n_cls = zt_strlen(rec->cls);
  const zt_char* des_col = gen_def.des_col[0] ? gen_def.des_col : ZT_T("DES_E");
  zt_char cls[AUTO_POP_CLS_CAP], cod[64], des[256], cod6[16];
  for (txt_node* r = tcod->head; r; r = r->next) {
    tcod->curr = r;
    if (dbft_field(ZT_T("CLS"), tcod, cls) != RTNORM) return RTERROR;
    // The class is compared as a prefix with its trailing blanks, so "ELBOW " does not take in a
    // class such as "ELBOWS".
    if (zt_strlen(cls) < n_cls || zt_strncmp(cls, rec->cls, n_cls) != 0) continue;
    if (dbft_field(ZT_T("COD"), tcod, cod) != RTNORM || dbft_field(des_col, tcod, des) != RTNORM) return RTERROR;
    cut(cod6, 16, cod, w_cod);
    if (dbft_append_blank(rec->pop_cls) != RTNORM || dbft_replace(ZT_T("COD"), cod6, rec->pop_cls) != RTNORM ||
        dbft_replace(ZT_T("DES"), des, rec->pop_cls) != RTNORM)
      return RTERROR;
  }
  if (rec->pop_cls->head) zt_strcpy_s(rec->tog, AUTO_POP_TOG_CAP, ZT_T("1"));
  return RTNORM;
}

int auto_pop_fill(auto_pop* rec, const zt_char* pcla) {
  if (!rec) return RTERROR;
  // Cleared first, so that an early return cannot leave the flag of an earlier list standing.
  rec->ready = 0;
  if (!rec->pop_cls || !rec->pop_cls->head) return RTNORM;
  if (!rec->pop_pcl || !ldwg_curr) return RTERROR;
  if (!pcla || zt_strcmp(pcla, ldwg_curr->pcla_load) != 0) {
    zt_char name[LDWG_PCLA_CAP];
    if (zt_strcpy_s(name, LDWG_PCLA_CAP, pcla ? pcla : ZT_T("")) != 0) return RTERROR;
    if (spec_load(name, LDWG_PCLA_CAP) != RTNORM) return RTERROR;
  }
  if (dbft_define(rec->pop_pcl, ZT_T("COD"), ZT_T("DES"), ZT_T("DES_POP"), ZT_T("")) != RTNORM) return RTERROR;
  dbft* spec = ldwg_curr->tpcla;
  const int w_cod = width(gen_def.w.cod, 6), w_key = width(gen_def.w.cod_key, 3);
  zt_char cod[64], des[256], key[16], row_cod[64], code[16], pop[300];
  for (txt_node* c = rec->pop_cls->head; c; c = c->next) {
    rec->pop_cls->curr = c;
    if (dbft_field(ZT_T("COD"), rec->pop_cls, cod) != RTNORM || dbft_field(ZT_T("DES"), rec->pop_cls, des) != RTNORM)
      return RTERROR;
    // With key width 3 and code width 6, catalogue code EL9001 gives the key EL9, which matches
    // the class row EL9002X; that row is then offered as EL9002.
    cut(key, 16, cod, w_key);
    size_t n_key = zt_strlen(key);
    for (txt_node* r = spec ? spec->head : nullptr; r; r = r->next) {
      spec->curr = r;
      if (dbft_field(ZT_T("COD"), spec, row_cod) != RTNORM) return RTERROR;
      if (zt_strncmp(row_cod, key, n_key) != 0) continue;
      cut(code, 16, row_cod, w_cod);
      // Catalogue codes that share a key reach the same class rows; the first one lists the code
      // and gives it its description, later ones skip it.
      if (has_code(rec->pop_pcl, code)) continue;
      // des holds at most 255 characters and code 15, so with the tab and the terminator the text
      // needs at most 272 of the 300 places.
      if (zt_snprintf(pop, 300, ZT_T("%s\t%s"), des, code) < 0) return RTERROR;
      if (dbft_append_blank(rec->pop_pcl) != RTNORM || dbft_replace(ZT_T("COD"), code, rec->pop_pcl) != RTNORM ||
          dbft_replace(ZT_T("DES"), des, rec->pop_pcl) != RTNORM ||
          dbft_replace(ZT_T("DES_POP"), pop, rec->pop_pcl) != RTNORM)
        return RTERROR;
    }
  }
  rec->ready = 1;
  return RTNORM;
}

void auto_pop_free(auto_pop* rec) {
  if (!rec) return;
  rec->pop_cls = dbft_free(rec->pop_cls);
  rec->pop_pcl = dbft_free(rec->pop_pcl);
}
