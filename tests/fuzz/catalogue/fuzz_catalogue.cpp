// Fuzz target of the catalogue lookups: arbitrary values in a code row, a
// script row, two end rows and a diameter row, as catalogue tables may hold
// them, then the code, diameter and end lookups on them. The input is split
// at "|" into the values in table order, then the codes looked up.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/dbft.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_rec.h"
#include "host/control.h"
#include "records/cat_tab.h"

namespace {

dbft* table(const char* name, const std::vector<const char*>& fields, const std::vector<std::basic_string<zt_char>>& v,
            size_t* at, int rows) {
  dbft* t = dbft_new();
  txt_node* names = nullptr;
  for (const char* f : fields) names = txt_append(zt_from_utf8(f).c_str(), names);
  dbft_define_list(t, names);
  txt_free(names);
  for (int r = 0; r < rows; r++) {
    dbft_append_blank(t);
    for (const char* f : fields) {
      const zt_char* value = *at < v.size() ? v[*at].c_str() : ZT_T("");
      (*at)++;
      dbft_replace(zt_from_utf8(f).c_str(), value, t);
    }
  }
  zt_strcpy_s(t->name, DBF_PATH_CAP, zt_from_utf8(name).c_str());
  return t;
}

const zt_char* at_or(const std::vector<std::basic_string<zt_char>>& v, size_t i, const zt_char* def) {
  return i < v.size() && !v[i].empty() ? v[i].c_str() : def;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool once = [] {
    host_reset();
    return true;
  }();
  (void)once;
  std::vector<std::basic_string<zt_char>> v(1);
  for (size_t i = 0; i < size && i < 2000; i++) {
    if (data[i] == '|') {
      v.emplace_back();
      continue;
    }
    v.back().push_back((zt_char)(data[i] ? data[i] : ' '));
  }
  size_t at = 0;
  tcod = table("COD.DBF", {"COD", "DES_E", "ORD", "CLS", "KRM", "PIC", "SNAP", "SUP", "INSUL", "DIA_N", "DIA_1",
                           "IMP", "ANG", "PC", "PDL"},
               v, &at, 1);
  tpdl = table("PDL.DBF", {"PDL", "NCP", "FACE", "NPAR", "NX", "ISO_PDL"}, v, &at, 1);
  tend = table("END.DBF", {"END", "FLG_END", "COMP_1", "COMP_2", "COMP_3", "COMP_4", "IMP", "IMP_GAS", "IMP_STU",
                           "IMP_WEL", "IMP_CLU", "ISO_SYM"},
               v, &at, 2);
  tpip = table("PIP.DBF", {"DIAM", "VAL", "DD"}, v, &at, 1);
  size_t none = 0;
  std::vector<std::basic_string<zt_char>> fixed = {ZT_T("1"), ZT_T("A"), ZT_T("PIPE  "), ZT_T("ELBOW ")};
  tord = table("ORD.DBF", {"ORD"}, fixed, &none, 2);
  tcls = table("CLS.DBF", {"CLS"}, fixed, &none, 2);

  cmp_p rec{};
  cmp_init(&rec);
  zt_strcpy_s(rec.cod, 8, at_or(v, 0, ZT_T("X")));
  cod_lookup(&rec);
  cod_des_cls(&rec);
  double val = 0;
  zt_char out[8];
  const zt_char* diam = at_or(v, at, ZT_T("50"));
  diam_val(diam, &val);
  diam_dd(diam, out, 8);
  const zt_char* a = at_or(v, at + 1, ZT_T(" "));
  const zt_char* b = at_or(v, at + 2, ZT_T(" "));
  end_flg(a);
  end_flg_comp(a);
  end_compatible(a, b);
  end_rec er{};
  end_rec_load(a, &er);
  end_iso_sym(b, out, 8);

  for (dbft** t : {&tcod, &tpdl, &tend, &tpip, &tord, &tcls}) *t = dbft_free(*t);
  host_journal_clear();
  host_transcript_clear();
  return 0;
}
