// The section interpreter of the equipment scripts: reads the lines of one
// section and carries out each as a condition, a component-data key, a
// statement, a transform, a primitive (body) or a component generator
// (piping), collecting what is drawn into the caller's selection set.
#include <cstring>

#include "base/str.h"
#include "base/txt_file.h"
#include "cadkit/ent.h"
#include "catalogue/cmp_rec.h"
#include "catalogue/pdl/pdl_build.h"
#include "catalogue/pdl/pdl_draw.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "equipment/edl.h"
#include "host/db.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

bool begins(const zt_char* line, const zt_char* key) { return zt_strncmp(line, key, zt_strlen(key)) == 0; }

// What reading a line gave.
enum line_rc { L_LINE, L_END, L_LONG };

// The next line, its letters a to z upper-cased, without trailing blanks.
// A line ends at CR, LF or FF, and a CR LF pair is one line end (scripts
// written on Windows); bytes after the last line end are no line.
// A line of more than TXT_LINE_MAX bytes gives L_LONG with its first
// TXT_LINE_MAX characters in line; the rest stays unread.
line_rc next_line(FILE* file, zt_char* line) {
  unsigned char buf[TXT_LINE_CAP];
  size_t n = 0;
  line[0] = 0;
  for (;;) {
    int c = std::fgetc(file);
    if (c == EOF) return L_END;
    if (c == 13) {
      int after = std::fgetc(file);
      if (after != 10 && after != EOF) std::ungetc(after, file);
      break;
    }
    if (c == 10 || c == 12) break;
    if (n == TXT_LINE_MAX) {
      zt_bytes_to_text(reinterpret_cast<const char*>(buf), n, line, TXT_LINE_CAP);
      return L_LONG;
    }
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    buf[n++] = (unsigned char)c;
  }
  if (zt_bytes_to_text(reinterpret_cast<const char*>(buf), n, line, TXT_LINE_CAP) < 0) return L_LONG;
  rtrim(line);
  return L_LINE;
}

int bad_line(const zt_char* line) {
  acutPrintf(ZT_T("%s %s"), msg_text(395), line);
  return RTERROR;
}

// What one pass keeps between its lines.
struct edl_state {
  pdl_run run;             // pending layer, linetype and colour; thickness
  cmp_p cmp;               // the pass's component record
  int16_t ent_exists;      // something drawn and taken in this pass
  int16_t first_pending;   // 1 until the first entity is recorded
  ads_name first;          // the first entity drawn in the pass
  ads_name last;           // the entity taken last
};

// Takes the drawing's last entity after a line drew: into the set, recorded,
// and given the pending layer, linetype and colour. before is the last
// entity before the line ({0, 0} for none); an unchanged last entity means
// that the line drew nothing. A failed host call fails the section without
// a message of the engine.
int take_last(const zt_char* line, const ads_name before, edl_state* st, ads_name ss) {
  ads_name ent = {0, 0};
  if (acdbEntLast(ent) != RTNORM) return RTERROR;
  if (ent[0] == before[0] && ent[1] == before[1]) return bad_line(line);
  if (ss_add_ent(ent, ss) != RTNORM) return RTERROR;
  st->ent_exists = 1;
  st->last[0] = ent[0], st->last[1] = ent[1];
  if (st->first_pending) {
    st->first[0] = ent[0], st->first[1] = ent[1];
    st->first_pending = 0;
  }
  return pdl_pending_apply(&st->run, ent);
}

// The component of a PIPE_GEN line, built from the pass's record.
int pipe_gen(edl_state* st, const equ_par* par, const zt_char* layer, int16_t trace) {
  cmp_p& c = st->cmp;
  zt_strcpy_s(c.pcla_n[1], sizeof c.pcla_n[1] / sizeof(zt_char), ZT_T("0"));
  size_t i = 0;
  for (; par->name[i] && i < 25 && i + 1 < sizeof c.line / sizeof(zt_char); i++) c.line[i] = par->name[i];
  c.line[i] = 0;
  c.lylr[0] = 0;
  zt_strcpy_s(c.lycm, sizeof c.lycm / sizeof(zt_char), layer ? layer : ZT_T(""));
  c.color = gen_def.ee_co;
  c.gas_fl = par->gap[1];
  return cmp_block_3d(&c, trace, 0, ZT_T("L"), ZT_T("C"), ZT_T(""));
}

}  // namespace

int edl_run(const equ_par* par, pdl_ctx* ctx, FILE* file, const zt_char* path, int16_t trace, int32_t* drawn,
            int16_t pass, const zt_char* layer, ads_name ss) {
  (void)path;
  if (pass != 1 && pass != 2) return RTERROR;
  if (!par || !ctx || !file || !drawn || !ss) return RTERROR;
  const zt_char* start_key = pass == 1 ? ZT_T("START_EQU") : ZT_T("START_PIPE");
  const zt_char* stop_key = pass == 1 ? ZT_T("STOP_EQU") : ZT_T("STOP_PIPE");
  // The pass's own state lives on the heap: the component record is large.
  edl_state* st = new edl_state{};
  pdl_run_init(&st->run, PDL_RUN_2D, trace);
  cmp_init(&st->cmp);
  zt_char std_text[sizeof gen_def.std / sizeof(zt_char)];
  zt_strcpy_s(std_text, sizeof std_text / sizeof(zt_char), gen_def.std);
  rtrim(std_text);
  ltrim(std_text);
  zt_strcpy_s(st->cmp.std, sizeof st->cmp.std / sizeof(zt_char), std_text);
  st->first_pending = 1;
  int rc = RTERROR;
  zt_char line[TXT_LINE_CAP];
  // Lines before the start key are ignored (a too long one as well).
  for (;;) {
    line_rc got = next_line(file, line);
    if (got == L_END) {
      acutPrintf(ZT_T("\n%s %s"), msg_text(393), start_key);
      delete st;
      return RTERROR;
    }
    if (got == L_LINE && begins(line, start_key)) break;
  }
  for (;;) {
    line_rc got = next_line(file, line);
    if (got == L_END) {
      acutPrintf(ZT_T("%s %s"), msg_text(393), stop_key);
      break;
    }
    if (got == L_LONG) {
      bad_line(line);
      break;
    }
    if (begins(line, stop_key)) {
      if (trace) acutPrintf(ZT_T("%s %s"), msg_text(400), stop_key);
      rc = RTNORM;
      break;
    }
    if (!line[0] || line[0] == ZT_T('*')) continue;
    if (begins(line, ZT_T("IF="))) {
      double v = 0;
      if (expr_eval(line + 3, ctx, &v) != 0) break;
      if (trace) acutPrintf(ZT_T("%s IF=%f"), msg_text(400), v);
      if (v > 0) continue;
      // A false condition drops the next line unexamined.
      got = next_line(file, line);
      if (got == L_END) {
        acutPrintf(ZT_T("%s %s"), msg_text(393), stop_key);
        break;
      }
      if (got == L_LONG) {
        bad_line(line);
        break;
      }
      if (trace) acutPrintf(ZT_T("%s %s"), msg_text(398), line);
      continue;
    }
    int k = edl_key_line(line, ctx, &st->cmp, par, trace);
    if (k == RTERROR) {
      bad_line(line);
      break;
    }
    if (k == RTNORM) continue;
    k = pdl_statement(line, &st->run, ctx, &st->cmp);
    if (k == RTERROR) {
      bad_line(line);
      break;
    }
    if (k == RTNORM) continue;
    k = pdl_transform(line, ctx, st->last, st->ent_exists, trace);
    if (k == RTERROR) {
      bad_line(line);
      break;
    }
    if (k == RTNORM) continue;
    ads_name before = {0, 0};
    if (acdbEntLast(before) != RTNORM) before[0] = before[1] = 0;
    if (pass == 1) {
      pdl_sink sink = {ss, st->first, &st->first_pending};
      int made = PDL_MADE_NONE;
      ads_name marker = {0, 0};
      k = pdl_primitive(line, ctx, &sink, drawn, &made, st->last, st->ent_exists, trace, &st->cmp, marker);
      if (k == RTERROR || (k == RTNORM && made == PDL_MADE_NONE)) {
        bad_line(line);
        break;
      }
      // The faceted primitives collected their own entities.
      if (k == 1) continue;
    } else {
      if (!begins(line, ZT_T("PIPE_GEN"))) {
        bad_line(line);
        break;
      }
      if (pipe_gen(st, par, layer, trace) != RTNORM) break;
    }
    if (take_last(line, before, st, ss) != RTNORM) break;
  }
  delete st;
  return rc;
}
