// The catalogue tables and their release.
#include "records/cat_tab.h"

dbft* tcod = nullptr;
dbft* tpdl = nullptr;
dbft* tord = nullptr;
dbft* tcls = nullptr;
dbft* tmat = nullptr;
dbft* tend = nullptr;
dbft* trat = nullptr;
dbft* tsch = nullptr;
dbft* tusr_msg = nullptr;
dbft* tcmp_luv = nullptr;
dbft* tpip = nullptr;
dbft* tdiam = nullptr;
dbft* tcol = nullptr;
dbft* ticla = nullptr;
dbft* tpcla_uni = nullptr;
dbft* ticla_uni = nullptr;
dbft* tlnk = nullptr;
dbft* tflu = nullptr;
dbft* tend_prj = nullptr;
dbft* tkrm_lin = nullptr;
dbft* tiso_spl = nullptr;
dbft* tkrm_equ = nullptr;
dbft* tcoda = nullptr;

short fl_krm_lin = 0;
short fl_krm_equ = 0;
short n_iso_map = 0;
short n_spl_map = 0;
short fl_prj_pcla = 0;

zt_char std_tab_key[STD_TAB_KEYS][STD_TAB_KEY_CAP];
item_code_tab ext_code_tab = {0, nullptr, nullptr, nullptr};
item_code_tab alt_code_tab = {0, nullptr, nullptr, nullptr};

namespace {
void item_code_free(item_code_tab& c) {
  c.loaded = 0;
  if (c.t) c.t = dbft_free(c.t);
  if (c.keys) c.keys = list_free(c.keys);
  if (c.index) c.index = dbft_index_free(c.index);
}
}  // namespace

void cat_tabs_free() {
  dbft** all[] = {&tcod, &tpdl, &tord, &tcls, &tmat, &tend, &trat, &tsch, &tusr_msg, &tcmp_luv, &tpip,
                  &tdiam, &tcol, &ticla, &tpcla_uni, &ticla_uni, &tlnk, &tflu, &tend_prj, &tkrm_lin,
                  &tiso_spl, &tkrm_equ, &tcoda};
  for (dbft** t : all)
    if (*t) *t = dbft_free(*t);
  fl_krm_lin = fl_krm_equ = 0;
  n_iso_map = n_spl_map = 0;
  fl_prj_pcla = 0;
  item_code_free(ext_code_tab);
  item_code_free(alt_code_tab);
}
