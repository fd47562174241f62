// The transforms of a section: moves and turns of the section's last
// entity, and changes of the UCS in which the following lines draw.
#include "cadkit/hcmd.h"
#include "cadkit/ucs.h"
#include "catalogue/pdl/pdl_draw.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "host/cmd.h"
#include "records/msg_table.h"

namespace {

bool begins(const zt_char* line, const zt_char* key) { return zt_strncmp(line, key, zt_strlen(key)) == 0; }

// The point and angle operands that follow at text.
int pt_an(const zt_char* text, int* p, int* a) {
  const zt_char* rest = nullptr;
  if (pdl_ref_pt(text, p, &rest) != RTNORM) return RTERROR;
  return pdl_ref_an(rest, a, &rest);
}

// The refusal of an entity transform before the section took an entity.
int no_entity(const zt_char* fmt) {
  acutPrintf(fmt, msg_text(445), msg_text(613));
  return RTERROR;
}

}  // namespace

int pdl_move(const zt_char* line, const pdl_ctx* ctx, const ads_name last, int16_t ent_exists, int16_t trace) {
  if (!ent_exists) return no_entity(ZT_T("\n%s %s MOVE "));
  int a = 0, b = 0;
  const zt_char* rest = nullptr;
  if (zt_strlen(line) < 5 || pdl_ref_pt(line + 5, &a, &rest) != RTNORM || pdl_ref_pt(rest, &b, &rest) != RTNORM)
    return RTERROR;
  if (trace) acutPrintf(ZT_T("%s MOVE PT%d PT%d"), msg_text(400), a, b);
  int rc = acedCommandS(RTSTR, ZT_T("_MOVE"), RTENAME, last, RTSTR, ZT_T(""), RT3DPOINT, ctx->pt[a], RT3DPOINT,
                        ctx->pt[b], RTNONE);
  return rc == RTNORM ? RTNORM : RTERROR;
}

int pdl_rotate(const zt_char* line, const pdl_ctx* ctx, const ads_name last, int16_t ent_exists, int16_t trace) {
  const zt_char* axis = nullptr;  // none: about the UCS Z axis
  if (begins(line, ZT_T("ROTATE_X "))) axis = ZT_T("_X");
  else if (begins(line, ZT_T("ROTATE_Y "))) axis = ZT_T("_Y");
  if (!ent_exists) {
    if (!axis) return no_entity(ZT_T("%s %s ROTATE "));
    return no_entity(axis[1] == ZT_T('X') ? ZT_T("%s %s ROTATE_X ") : ZT_T("%s %s ROTATE_Y "));
  }
  size_t at = axis ? 9 : 7;
  int p = 0, a = 0;
  if (zt_strlen(line) < at || pt_an(line + at, &p, &a) != RTNORM) return RTERROR;
  if (trace) {
    const zt_char* kw = !axis ? ZT_T("ROTATE") : axis[1] == ZT_T('X') ? ZT_T("ROTATE_X") : ZT_T("ROTATE_Y");
    acutPrintf(ZT_T("%s %s PT%d PT%d"), msg_text(400), kw, p, a);
  }
  if (!axis) return rotate_ent(last, ctx->pt[p], ctx->an[a], 1);
  return rotate3d_ent(last, axis, ctx->pt[p], ctx->an[a], 1);
}

int pdl_ucs3(const zt_char* line, const pdl_ctx* ctx, int16_t trace) {
  int a = 0, b = 0, c = 0;
  const zt_char* rest = nullptr;
  if (zt_strlen(line) < 6 || pdl_ref_pt(line + 6, &a, &rest) != RTNORM || pdl_ref_pt(rest, &b, &rest) != RTNORM ||
      pdl_ref_pt(rest, &c, &rest) != RTNORM)
    return RTERROR;
  if (trace) acutPrintf(ZT_T("%s UCS 3 PT%d PT%d PT%d"), msg_text(400), a, b, c);
  return ucs_3pt(ctx->pt[a], ctx->pt[b], ctx->pt[c]);
}

int pdl_ucs_o(const zt_char* line, const pdl_ctx* ctx, int16_t trace) {
  int a = 0;
  const zt_char* rest = nullptr;
  if (zt_strlen(line) < 6 || pdl_ref_pt(line + 6, &a, &rest) != RTNORM) return RTERROR;
  if (trace) acutPrintf(ZT_T("%s UCS O PT%d"), msg_text(400), a);
  return ucs_origin(ctx->pt[a]);
}

int pdl_ucs_axis(const zt_char* line, const pdl_ctx* ctx, int16_t trace) {
  int a = 0;
  const zt_char* rest = nullptr;
  if (zt_strlen(line) < 6 || pdl_ref_an(line + 6, &a, &rest) != RTNORM) return RTERROR;
  zt_char letter[2] = {line[4], 0};
  if (trace) acutPrintf(ZT_T("%s UCS %s AN%d"), msg_text(400), letter, a);
  const zt_char* axis = line[4] == ZT_T('X') ? ZT_T("_X") : line[4] == ZT_T('Y') ? ZT_T("_Y") : ZT_T("_Z");
  return ucs_axis(axis, ctx->an[a]);
}

int pdl_transform(const zt_char* line, const pdl_ctx* ctx, const ads_name last, int16_t ent_exists, int16_t trace) {
  if (!line || !ctx) return RTERROR;
  if (begins(line, ZT_T("MOVE "))) return pdl_move(line, ctx, last, ent_exists, trace);
  if (begins(line, ZT_T("ROTATE ")) || begins(line, ZT_T("ROTATE_X ")) || begins(line, ZT_T("ROTATE_Y ")))
    return pdl_rotate(line, ctx, last, ent_exists, trace);
  if (begins(line, ZT_T("UCS 3 "))) return pdl_ucs3(line, ctx, trace);
  if (begins(line, ZT_T("UCS O "))) return pdl_ucs_o(line, ctx, trace);
  if (begins(line, ZT_T("UCS X ")) || begins(line, ZT_T("UCS Y ")) || begins(line, ZT_T("UCS Z ")))
    return pdl_ucs_axis(line, ctx, trace);
  return 1;
}
