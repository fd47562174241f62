// The script context: its preparation and its named variables.
#include "catalogue/pdl/pdl_ctx.h"
#include "records/msg_table.h"

void pdl_ctx_init(pdl_ctx* ctx) {
  if (!ctx) return;
  ctx->var_count = 0;
  for (int i = 1; i <= 40; i++) {
    pdl_var& v = ctx->vars[i];
    if (i <= 9) zt_snprintf(v.name, PDL_VAR_NAME_CAP, ZT_T("P%d"), i);
    else v.name[0] = 0;
    v.value = 0.0;
    v.text[0] = 0;
  }
  for (int i = 0; i <= PDL_PT_MAX; i++)
    for (int k = 0; k < 3; k++) ctx->pt[i][k] = 0.0;
  for (int i = 1; i <= PDL_SC_MAX; i++)
    for (int k = 0; k < 3; k++) ctx->sc[i][k] = 1.0;
  for (int i = 0; i <= PDL_AN_MAX; i++) ctx->an[i] = 0.0;
  for (int i = 0; i <= PDL_S_MAX; i++) ctx->s[i] = 0.0;
}

int pdl_var_add(pdl_ctx* ctx, const zt_char* name, double value, const zt_char* text) {
  if (!ctx || !name || !name[0]) return RTERROR;
  if (!text) text = ZT_T("");
  if (ctx->var_count < 0 || ctx->var_count >= PDL_VAR_MAX) {
    acutPrintf(ZT_T("\n%s %s: Vi i > %d"), msg_text(445), name, PDL_VAR_MAX);
    return RTERROR;
  }
  if (zt_strlen(name) >= PDL_VAR_NAME_CAP || zt_strlen(text) >= PDL_VAR_TEXT_CAP) {
    acutPrintf(ZT_T("\n**INTERNAL ERROR: pdl_var_add() %s too long"), name);
    return RTERROR;
  }
  pdl_var& v = ctx->vars[ctx->var_count + 1];
  zt_strcpy_s(v.name, PDL_VAR_NAME_CAP, name);
  v.value = value;
  zt_strcpy_s(v.text, PDL_VAR_TEXT_CAP, text);
  ctx->var_count++;
  return RTNORM;
}

int pdl_var_find(const pdl_ctx* ctx, const zt_char* token, size_t len) {
  if (!ctx || !token || len == 0) return 0;
  int last = ctx->var_count > PDL_VAR_MAX ? PDL_VAR_MAX : ctx->var_count;
  for (int i = 1; i <= last; i++) {
    const zt_char* name = ctx->vars[i].name;
    if (zt_strlen(name) >= len && zt_strncmp(name, token, len) == 0) return i;
  }
  return 0;
}

int pdl_var_text(const zt_char* text, const pdl_ctx* ctx, zt_char* out, size_t cap) {
  if (!out || cap == 0) return 1;
  out[0] = 0;
  if (!text || !ctx) return 1;
  size_t len = 0;
  while (text[len] && !zt_strchr(ZT_T(" ,()+-/*"), text[len])) len++;
  int slot = pdl_var_find(ctx, text, len);
  if (slot == 0) return 1;
  if (zt_strcpy_s(out, cap, ctx->vars[slot].text) != 0) {
    out[0] = 0;
    return 1;
  }
  return 0;
}
