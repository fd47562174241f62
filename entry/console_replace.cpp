// The console's value replacement (cod_change, pcla_change, icla_change,
// std_change; COD_CHANGE, PCLA_CHANGE and ICLA_CHANGE of zt_cmd) and its
// extended-data editor (eEd_chan Ge, eEd_chan Fi): the only words that
// change the model.
#include "base/list.h"
#include "base/str.h"
#include "cadkit/edit_dlg.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/xdata.h"
#include "catalogue/catalogue.h"
#include "entry/console.h"
#include "host/lisp.h"
#include "host/ss.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_code_cap = LCC_CMP_LEN + 1;
const size_t k_value_cap = 11;   // an old text or a new value: 10 characters
const size_t k_eed_cap = 256;    // a string item of the extended data
const size_t k_name_cap = 300;   // a block name

int width(short w, int built_in) { return w > 0 ? w : built_in; }

// The field of the component record a replacement word changes, the
// field's capacity, the prompts and the width the new value is cut to.
struct replace_kind {
  zt_char* field;
  size_t cap;
  int prompt_old;
  int prompt_new;
  int cut;
  bool std;
};

replace_kind kind_of(const zt_char* word, cmp_p& rec) {
  if (zt_strcmp(word, ZT_T("pcla_change")) == 0)
    return {rec.pcla, sizeof rec.pcla / sizeof(zt_char), 1074, 1077, width(gen_def.w.pcla, 9), false};
  if (zt_strcmp(word, ZT_T("icla_change")) == 0)
    return {rec.icla, sizeof rec.icla / sizeof(zt_char), 1075, 1077, width(gen_def.w.icla, 6), false};
  if (zt_strcmp(word, ZT_T("std_change")) == 0)
    return {rec.std, sizeof rec.std / sizeof(zt_char), 1228, 1229, width(gen_def.w.std, 10), true};
  return {rec.cod, sizeof rec.cod / sizeof(zt_char), 1073, 1076, width(gen_def.w.cod, 6), false};
}

// Selects the objects after message 354; RTERROR (message 372 printed)
// when nothing was selected.
int select_objects(ads_name ss) {
  acutPrintf(ZT_T("%s"), msg_text(354));
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, ss) == RTNORM) return RTNORM;
  acutPrintf(ZT_T("%s"), msg_text(372));
  return RTERROR;
}

// Writes the text as the string item of the group (xdata_put replaces the
// item in the entity's existing group).
int group_put(const ads_name ent, const zt_char* group, const zt_char* text) {
  return xdata_text_put(ent, app_zt, group, text, 0);
}

// The component record of the entity's code; RTERROR when it carries none.
int component_of(const ads_name ent, zt_char* code, size_t cap, cmp_p* rec) {
  if (xdata_get(ent, app_zt, ZT_T("LCC"), 1000, code, cap) != RTNORM) return RTERROR;
  cmp_init(rec);
  lcc_unpack(code, rec);
  return RTNORM;
}

// std_change: the insert's block named after the new standard. The part of
// the name from the old text on is replaced by the new value; a name
// without the old text keeps its name, and so does every name when the old
// text is empty (it would give each block the bare standard as its name).
int block_to_standard(const ads_name ent, const zt_char* old_text, const zt_char* new_std) {
  zt_char name[k_name_cap], renamed[k_name_cap];
  if (ins_blk_name_clr(ent, name, k_name_cap) != RTNORM) return RTERROR;
  if (!old_text[0]) return RTNORM;
  int p = str_pos(name, old_text);
  if (p == 0) return RTNORM;
  zt_strcpy_s(renamed, k_name_cap, name);
  renamed[p - 1] = 0;
  if (zt_strcat_s(renamed, k_name_cap, new_std) != 0) return RTERROR;
  return block_rename(name, renamed);
}

}  // namespace

int cw_replace(const zt_char* word) {
  ads_name ss;
  if (select_objects(ss) != RTNORM) {
    acedRetVoid();
    return RTNORM;
  }
  cmp_p rec;
  replace_kind k = kind_of(word, rec);
  zt_char old_text[k_value_cap], new_value[k_value_cap], new_std[k_value_cap];
  if (console_text(1, msg_text(k.prompt_old), old_text, k_value_cap) != RTNORM ||
      console_text(1, msg_text(k.prompt_new), new_value, k_value_cap) != RTNORM) {
    acedSSFree(ss);
    acedRetVoid();
    return RTERROR;
  }
  if ((int)zt_strlen(new_value) > k.cut) new_value[k.cut] = 0;
  zt_strcpy_s(new_std, k_value_cap, new_value);
  rtrim(new_std);
  const size_t match = zt_strlen(old_text);

  int32_t n = 0;
  acedSSLength(ss, &n);
  int changed = 0;
  for (int32_t i = 0; i < n; i++) {
    ads_name ent;
    if (acedSSName(ss, i, ent) != RTNORM) continue;
    zt_char code[k_code_cap];
    if (component_of(ent, code, k_code_cap, &rec) != RTNORM) continue;
    if (zt_strncmp(k.field, old_text, match) != 0) continue;
    zt_strcpy_s(k.field, k.cap, new_value);
    zt_char packed[k_code_cap];
    if (lcc_pack(packed, k_code_cap, &rec) != RTNORM || group_put(ent, ZT_T("LCC"), packed) != RTNORM) {
      acedSSFree(ss);
      acedRetVoid();
      return RTERROR;
    }
    if (test_mode == 1) acutPrintf(ZT_T("\nlcc=%s"), packed);
    else acutPrintf(ZT_T("\n%s %s / %s"), msg_text(1078), old_text, new_value);
    if (k.std && block_to_standard(ent, old_text, new_std) != RTNORM) {
      acedSSFree(ss);
      acedRetVoid();
      return RTERROR;
    }
    changed++;
  }
  // The count is kept for a trace; it is not shown.
  (void)changed;
  acedSSFree(ss);
  acedRetVoid();
  return RTNORM;
}

int cw_eed_edit(const zt_char* word) {
  const bool by_code = zt_strcmp(word, ZT_T("eEd_chan Fi")) == 0;
  ads_name ss;
  if (select_objects(ss) != RTNORM) {
    acedRetVoid();
    return RTNORM;
  }
  zt_char code_text[k_value_cap] = {0}, group[21], prompt[300];
  bool asked = true;
  if (by_code) {
    zt_snprintf(prompt, 300, ZT_T("\n%s"), msg_text(301));
    asked = console_text(0, prompt, code_text, k_value_cap) == RTNORM;
  }
  if (asked) {
    if (by_code) zt_snprintf(prompt, 300, ZT_T("\n%s"), msg_text(72));
    else zt_strcpy_s(prompt, 300, ZT_T("\need Field name to change: "));
    asked = console_text(0, prompt, group, 21) == RTNORM;
  }
  if (!asked) {
    acedSSFree(ss);
    acedRetVoid();
    return RTNORM;
  }
  const size_t match = zt_strlen(code_text);

  int32_t n = 0;
  acedSSLength(ss, &n);
  int count = 0;
  for (int32_t i = 0; i < n; i++) {
    ads_name ent;
    if (acedSSName(ss, i, ent) != RTNORM) continue;
    if (by_code) {
      zt_char code[k_code_cap];
      cmp_p rec;
      if (component_of(ent, code, k_code_cap, &rec) != RTNORM) continue;
      if (zt_strncmp(rec.cod, code_text, match) != 0) continue;
    }
    zt_char value[k_eed_cap];
    if (xdata_get(ent, app_zt, group, 1000, value, k_eed_cap) != RTNORM) continue;
    int rc = edit_n_mod(100, ZT_T("eed Editor"), value, k_eed_cap);
    if (rc == RTCAN) {
      acedSSFree(ss);
      acedRetVoid();
      return RTNORM;
    }
    if (rc != RTNORM) continue;
    if (group_put(ent, group, value) != RTNORM) {
      acedSSFree(ss);
      acedRetVoid();
      return RTERROR;
    }
    acutPrintf(ZT_T("\nfield_val=%s"), value);
    count++;
  }
  acedSSFree(ss);
  acutPrintf(ZT_T("\n%s %d"), msg_text(414), count);
  acedRetVoid();
  return RTNORM;
}
