// The point-list primitives: PLINE, sent as one host command list, and
// 3DFACE, made as an entity with its invisible edges.
#include "cadkit/trans.h"
#include "catalogue/pdl/pdl_draw.h"
#include "host/cmd.h"
#include "host/db.h"
#include "records/msg_table.h"

namespace {

bool is_digit(zt_char c) { return c >= ZT_T('0') && c <= ZT_T('9'); }

bool word_is(const zt_char* p, const zt_char* word) {
  size_t n = zt_strlen(word);
  return zt_strncmp(p, word, n) == 0 && (p[n] == 0 || p[n] == ZT_T(' '));
}

// A point item at p: "PT" with one or two digits and then a blank or the
// end. 1 with *n and *next (after the item), 0 when p holds no "PT", -1
// after the report of a malformed item or an index above 40.
int point_item(const zt_char* p, const zt_char* fmt_big, int* n, const zt_char** next) {
  if (zt_strncmp(p, ZT_T("PT"), 2) != 0) return 0;
  const zt_char* d = p + 2;
  int digits = 0, v = 0;
  while (digits < 2 && is_digit(d[digits])) v = v * 10 + (d[digits++] - ZT_T('0'));
  if (digits == 0 || !(d[digits] == 0 || d[digits] == ZT_T(' '))) {
    acutPrintf(ZT_T("%s %s"), msg_text(402), p);
    return -1;
  }
  if (v > PDL_PT_MAX) {
    acutPrintf(fmt_big, msg_text(445));
    return -1;
  }
  *n = v;
  *next = d + digits;
  return 1;
}

const zt_char* skip_blanks(const zt_char* p) {
  while (*p == ZT_T(' ')) p++;
  return p;
}

// Appends a buffer to the list being built.
bool append(struct resbuf*** tail, struct resbuf* rb) {
  if (!rb) return false;
  **tail = rb;
  *tail = &rb->rbnext;
  return true;
}
struct resbuf* text_rb(const zt_char* s) {
  struct resbuf* rb = acutNewRb(RTSTR);
  if (!rb) return nullptr;
  rb->resval.rstring = acad_strdup(s);
  if (!rb->resval.rstring) {
    acutRelRb(rb);
    return nullptr;
  }
  return rb;
}
struct resbuf* point_rb(const ads_point p) {
  struct resbuf* rb = acutNewRb(RT3DPOINT);
  if (rb)
    for (int k = 0; k < 3; k++) rb->resval.rpoint[k] = p[k];
  return rb;
}
struct resbuf* real_rb(double v) {
  struct resbuf* rb = acutNewRb(RTREAL);
  if (rb) rb->resval.rreal = v;
  return rb;
}

}  // namespace

int pdl_pt_list_arc(const zt_char* text, const pdl_ctx* ctx, struct resbuf** cmd) {
  if (!text || !ctx || !cmd) return RTERROR;
  *cmd = nullptr;
  struct resbuf* head = nullptr;
  struct resbuf** tail = &head;
  bool ok = append(&tail, text_rb(ZT_T("_PLINE")));
  bool arc = false, closed = false;
  int points = 0;
  const zt_char* p = skip_blanks(text);
  while (ok && *p) {
    int n = 0;
    const zt_char* next = nullptr;
    int pt = point_item(p, ZT_T("%s PTi i > 40"), &n, &next);
    if (pt < 0) {
      ok = false;
      break;
    }
    if (pt == 1) {
      ok = append(&tail, point_rb(ctx->pt[n]));
      if (ok && ++points == 1)
        ok = append(&tail, text_rb(ZT_T("_W"))) && append(&tail, real_rb(0)) && append(&tail, real_rb(0));
      p = skip_blanks(next);
      continue;
    }
    if (word_is(p, ZT_T("ARC")) || word_is(p, ZT_T("LINE"))) {
      bool to_arc = p[0] == ZT_T('A');
      if (to_arc == arc) {
        acutPrintf(ZT_T("%s %s"), msg_text(402), p);
        ok = false;
        break;
      }
      arc = to_arc;
      ok = append(&tail, text_rb(arc ? ZT_T("_A") : ZT_T("_L")));
      p = skip_blanks(p + (arc ? 3 : 4));
      continue;
    }
    if (word_is(p, ZT_T("C"))) {
      closed = true;
      break;
    }
    ok = false;  // any other item: the line is refused
  }
  if (ok) ok = append(&tail, text_rb(closed ? ZT_T("_C") : ZT_T("")));
  if (!ok) {
    acutRelRb(head);
    return RTERROR;
  }
  *cmd = head;
  return RTNORM;
}

int pdl_pline(const zt_char* line, const pdl_ctx* ctx, int16_t trace) {
  if (trace) acutPrintf(ZT_T("%s %s"), msg_text(400), line);
  struct resbuf* cmd = nullptr;
  if (pdl_pt_list_arc(line + 6, ctx, &cmd) != RTNORM) return RTERROR;
  int rc = acedCmdS(cmd);
  acutRelRb(cmd);
  return rc == RTNORM ? RTNORM : RTERROR;
}

int pdl_pt_list(const zt_char* text, const pdl_ctx* ctx, ads_point pts[4], int* count, int* flags) {
  if (!text || !ctx || !pts || !count || !flags) return RTERROR;
  *count = 0;
  *flags = 0;
  const zt_char* p = skip_blanks(text);
  while (*p) {
    if (word_is(p, ZT_T("I"))) {
      // An invisible mark after the fourth point has no edge to hide.
      if (*count >= 4) {
        acutPrintf(ZT_T("%s %s"), msg_text(402), p);
        return RTERROR;
      }
      *flags |= 1 << *count;
      p = skip_blanks(p + 1);
      continue;
    }
    int n = 0;
    const zt_char* next = nullptr;
    int pt = point_item(p, ZT_T("\n%s PTi i > 40"), &n, &next);
    if (pt < 0) return RTERROR;
    if (pt == 0) return RTERROR;  // any other item: the line is refused
    // A face has four corners: a fifth point is refused, not dropped.
    if (*count >= 4) {
      acutPrintf(ZT_T("%s %s"), msg_text(402), p);
      return RTERROR;
    }
    for (int k = 0; k < 3; k++) pts[*count][k] = ctx->pt[n][k];
    (*count)++;
    p = skip_blanks(next);
  }
  return RTNORM;
}

int pdl_3dface(const zt_char* line, const pdl_ctx* ctx, int16_t trace) {
  if (trace) acutPrintf(ZT_T("%s %s"), msg_text(400), line);
  ads_point pts[4];
  int count = 0, flags = 0;
  if (pdl_pt_list(line + 6, ctx, pts, &count, &flags) != RTNORM) return RTERROR;
  if (count < 3) {
    acutPrintf(ZT_T("%s %s"), msg_text(402), line);
    return RTERROR;
  }
  if (count == 3)
    for (int k = 0; k < 3; k++) pts[3][k] = pts[2][k];
  ads_point w[4];
  for (int i = 0; i < 4; i++)
    if (trans_pt(pts[i], 1, 0, w[i]) != RTNORM) return RTERROR;
  struct resbuf* ent = acutBuildList(RTDXF0, ZT_T("3DFACE"), 8, ZT_T("0"), 10, w[0], 11, w[1], 12, w[2], 13, w[3], 70,
                                     flags, 0);
  if (!ent) return RTERROR;
  int rc = acdbEntMake(ent);
  acutRelRb(ent);
  return rc == RTNORM ? RTNORM : RTERROR;
}
