// The name of a component's block: its code key and every size that shapes
// the body, so that one definition serves every insert of the same code and
// sizes.
#include "base/str.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_xdata.h"
#include "catalogue/pdl/pdl_build.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define PART_CAP 512

bool cls_is(const cmp_p* c, const zt_char* cls) { return zt_strncmp(c->cls, cls, zt_strlen(cls)) == 0; }

// A copy of the text without its trailing blanks.
void trimmed(const zt_char* text, zt_char* out, size_t cap) {
  if (zt_strcpy_s(out, cap, text) != 0) out[0] = 0;
  rtrim(out);
}

// Appends to the buffer; false when it no longer fits.
bool add(zt_char* buf, size_t cap, const zt_char* text) { return zt_strcat_s(buf, cap, text) == 0; }

// The parameter text: every value "%.1f" with ISO_PDL, else their sum.
void param_text(const cmp_p* c, zt_char* out, size_t cap) {
  out[0] = 0;
  if (c->iso_pdl != 0) {
    zt_char v[64];
    for (int j = 1; j <= c->npar && j <= 9; j++) {
      zt_snprintf(v, 64, ZT_T("%.1f"), c->param[j]);
      add(out, cap, v);
    }
    return;
  }
  double sum = 0;
  for (int j = 1; j <= c->npar && j <= 9; j++) sum += c->param[j];
  zt_snprintf(out, cap, ZT_T("%.1f"), sum);
}

}  // namespace

int cmp_block_name(const cmp_p* cmp, int16_t th, int16_t typed, zt_char* out, size_t cap) {
  if (!cmp || !out || cap == 0) return RTERROR;
  out[0] = 0;
  zt_char name[PART_CAP * 3];
  if (cmp->regen == 1) {
    zt_strcpy_s(name, PART_CAP * 3, cmp->blk_name);
  } else {
    zt_char size[PART_CAP] = {0}, par[PART_CAP], v[64];
    if (cls_is(cmp, ZT_T("PIPE  "))) {
      if (end_flg(cmp->end[1]) == 1 || end_flg(cmp->end[2]) == 1) zt_snprintf(size, PART_CAP, ZT_T("-%.1f"), cmp->length);
    } else {
      param_text(cmp, par, PART_CAP);
      zt_snprintf(size, PART_CAP, typed ? ZT_T("-%s-") : ZT_T("$%s-"), par);
      if (cls_is(cmp, ZT_T("ELBOW ")) && cmp->trim_ang != 0) {
        zt_snprintf(v, 64, ZT_T("%.1f-"), cmp->trim_ang);
        add(size, PART_CAP, v);
      }
    }
    zt_char dd1[8], dd2[8], rat[8], e1[8], e2[8];
    zt_strcpy_s(dd1, 8, cmp->dd[1]);
    zt_strcpy_s(dd2, 8, cmp->dd[2]);
    ltrim(dd1);
    ltrim(dd2);
    trimmed(cmp->rat, rat, 8);
    trimmed(cmp->end[1], e1, 8);
    trimmed(cmp->end[2], e2, 8);
    zt_snprintf(name, PART_CAP * 3, ZT_T("%s%s%s%s%s%s%s"), cmp->cod_key, size, dd1, dd2, rat, e1, e2);
    if (th) {
      zt_char sch[16];
      zt_strcpy_s(sch, 16, cmp->sch);
      name_sep_to_us(sch);
      add(name, PART_CAP * 3, sch);
    }
    if (cmp->mode == 2) add(name, PART_CAP * 3, ZT_T("ES"));
    if (cmp->ins == 1) {
      zt_char icla[16];
      trimmed(cmp->icla, icla, 16);
      add(name, PART_CAP * 3, icla);
    }
    zt_char std[64], own[16];
    trimmed(cmp->std, std, 64);
    trimmed(gen_def.std, own, 16);
    if (zt_strcmp(std, own) != 0) add(name, PART_CAP * 3, std);
  }
  // A longer name is refused, not cut: two bodies could end with one name.
  if (zt_strlen(name) > CMP_BLOCK_NAME_CAP - 1 || zt_strlen(name) >= cap) {
    acutPrintf(ZT_T("\n%s%.60s..."), msg_text(226), name);
    acutPrintf(ZT_T("\n**ERROR: a block name holds at most %d characters, this one %d"), CMP_BLOCK_NAME_CAP - 1,
               (int)zt_strlen(name));
    return RTERROR;
  }
  zt_strcpy_s(out, cap, name);
  return RTNORM;
}
