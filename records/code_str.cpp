// Packing and unpacking of the component, line and connection code strings.
#include "records/code_str.h"

#include "records/cmp_p.h"
#include "records/line_ap.h"

namespace {
// Builds a text left to right into a bounded buffer; once something does
// not fit the whole text is refused.
struct builder {
  zt_char* out;
  // Counts the terminator: a cap of 114 takes 113 characters, and the next put clears ok.
  size_t cap;
  size_t n = 0;
  bool ok = true;

  builder(zt_char* o, size_t c) : out(o), cap(c) {
    if (!out || cap == 0) ok = false;
    else out[0] = 0;
  }
  void put(zt_char ch) {
    if (!ok) return;
    if (n + 1 >= cap) {
      ok = false;
      return;
    }
    out[n++] = ch;
    out[n] = 0;
  }
  // Characters from..from+width-1 (1-based) of the field, padded with
  // blanks to width.
  void slot(const zt_char* field, int from, int width) {
    size_t len = field ? zt_strlen(field) : 0;
    for (int k = 0; k < width; k++) {
      // A column past the end of the field reads as a blank, so a continuation needs no length
      // test: columns 26 to 35 of a 12-character line name come out as ten blanks.
      size_t at = (size_t)(from - 1 + k);
      put(at < len ? field[at] : ZT_T(' '));
    }
  }
  void text(const zt_char* s) {
    for (; s && *s; s++) put(*s);
  }
  int done() {
    if (ok) return RTNORM;
    // The part already written is wiped, so a refused text cannot be taken for a short code.
    if (out && cap) out[0] = 0;
    return RTERROR;
  }
};

// The part of text from the 1-based column from, at most width characters
// (fewer when the text is shorter), into out; true when it fit.
bool piece(const zt_char* text, int from, int width, zt_char* out, size_t cap) {
  if (!out || cap == 0) return false;
  size_t len = text ? zt_strlen(text) : 0;
  size_t start = (size_t)(from - 1);
  size_t n = 0;
  bool fit = true;
  for (int k = 0; k < width; k++) {
    size_t at = start + (size_t)k;
    if (at >= len) break;
    if (n + 1 >= cap) {
      fit = false;
      break;
    }
    out[n++] = text[at];
  }
  out[n] = 0;
  if (!fit) out[0] = 0;
  return fit;
}

// Appends the piece of text padded to width to the field (capacity cap);
// characters beyond the field's capacity are dropped.
void append_padded(zt_char* field, size_t cap, const zt_char* text, int from, int width) {
  size_t n = zt_strlen(field);
  size_t len = text ? zt_strlen(text) : 0;
  // The text goes behind whatever the field holds now, so its place depends on the field's present
  // length; a null text appends width blanks, as far as they fit.
  for (int k = 0; k < width && n + 1 < cap; k++) {
    size_t at = (size_t)(from - 1 + k);
    field[n++] = at < len ? text[at] : ZT_T(' ');
  }
  field[n] = 0;
}

// Pads a field with blanks to width within its capacity.
void pad_to(zt_char* field, size_t cap, size_t width) {
  size_t n = zt_strlen(field);
  while (n < width && n + 1 < cap) field[n++] = ZT_T(' ');
  field[n] = 0;
}

template <size_t N>
void take(zt_char (&field)[N], const zt_char* text, int from, int width) {
  // Cutting width to N - 1 first keeps piece from failing, since on a misfit it would empty the
  // field rather than shorten it.
  piece(text, from, width < (int)N ? width : (int)N - 1, field, N);
}

// A number printed with "%6.2f"; the slot keeps its first 6 characters.
void num_slot(builder& b, double v) {
  zt_char t[64];
  zt_snprintf(t, 64, ZT_T("%6.2f"), v);
  // The cut drops digits on the right: 12.5 gives " 12.50", but 1234.56 prints seven characters
  // and is stored as "1234.5".
  b.slot(t, 1, 6);
}

double num_of(const zt_char* text, int from, int width) {
  zt_char t[16];
  piece(text, from, width, t, 16);
  // The conversion skips leading blanks, so "   12" reads as 12; an empty or blank piece reads as
  // 0.
  return zt_strtod(t, nullptr);
}

int dn_pack_w(int dw, const zt_char* diam, const zt_char* end, const zt_char* pcla, const zt_char* jnt_l,
              const zt_char* jnt_n, double num, zt_char* out, size_t cap) {
  builder b(out, cap);
  // The number part: nothing for 0, else "%5.f", which must keep to its
  // five columns.
  zt_char numt[400] = {0};
  if (num != 0) {
    int len = zt_snprintf(numt, 400, ZT_T("%5.f"), num);
    // 12 gives "   12" and 99999 just fits; 100000 and -10000 need six columns, and clearing ok
    // here makes the whole code come back empty.
    if (len < 0 || len > 5) b.ok = false;
  }
  b.slot(diam, 1, dw);
  b.slot(end, 1, 4);
  bool letter = jnt_l && jnt_l[0];
  size_t plen = pcla ? zt_strlen(pcla) : 0;
  if (plen < 2 && !letter && num == 0) b.text(pcla);
  else b.slot(pcla, 1, 10);
  if (letter) {
    // One letter and the joint number right-aligned in three columns; longer
    // texts are cut so that the number keeps its columns.
    b.put(jnt_l[0]);
    size_t jl = jnt_n ? zt_strlen(jnt_n) : 0;
    if (jl > 3) jl = 3;
    for (size_t k = jl; k < 3; k++) b.put(ZT_T(' '));
    for (size_t k = 0; k < jl; k++) b.put(jnt_n[k]);
  } else if (num != 0) {
    // Blanks stand in for the joint letter and number, so in the 29-column form the number still
    // starts at column 25, where dn_unpack reads it.
    b.text(ZT_T("    "));
  }
  if (num != 0) b.text(numt);
  return b.done();
}
}  // namespace

int lcc_pack(zt_char* out, size_t cap, const cmp_p* c) {
  builder b(out, cap);
  if (!c) b.ok = false;
  if (!b.ok) return b.done();
  b.slot(c->line, 1, 25);
  b.slot(c->pcla, 1, 6);
  b.slot(c->icla, 1, 6);
  b.slot(c->cod, 1, 6);
  b.slot(c->coda, 1, 6);
  b.slot(c->rat, 1, 4);
  b.slot(c->sch, 1, 6);
  b.slot(c->mat, 1, 6);
  b.slot(c->spool, 1, 3);
  b.slot(c->rat2, 1, 4);
  b.slot(c->sch2, 1, 6);
  b.slot(c->std, 1, 10);
  // From column 89 come the tails of fields cut above: a RAT of "15000" puts "1500" in columns 50
  // to 53 and the last "0" in column 89.
  b.slot(c->rat, 5, 1);
  b.slot(c->rat2, 5, 1);
  b.slot(c->coda, 7, 10);
  b.slot(c->line, 26, 10);
  b.slot(c->pcla, 7, 3);
  return b.done();
}

void lcc_unpack(const zt_char* text, cmp_p* c) {
  if (!c) return;
  if (!text) text = ZT_T("");
  // The columns are running sums of the widths in lcc_pack, 25 then 6 giving 26 and 32; a width
  // changed there shifts every column after it here.
  take(c->line, text, 1, 25);
  take(c->pcla, text, 26, 6);
  take(c->icla, text, 32, 6);
  take(c->cod, text, 38, 6);
  take(c->coda, text, 44, 6);
  take(c->rat, text, 50, 4);
  take(c->sch, text, 54, 6);
  take(c->mat, text, 60, 6);
  take(c->spool, text, 66, 3);
  take(c->rat2, text, 69, 4);
  take(c->sch2, text, 73, 6);
  take(c->std, text, 79, 10);
  pad_to(c->std, sizeof c->std / sizeof c->std[0], 10);
  // The tails must follow the take calls, which overwrite their fields. On a short text they land
  // early: 20 columns give a line of 20 characters plus ten blanks, not 35.
  append_padded(c->rat, sizeof c->rat / sizeof c->rat[0], text, 89, 1);
  append_padded(c->rat2, sizeof c->rat2 / sizeof c->rat2[0], text, 90, 1);
  append_padded(c->coda, sizeof c->coda / sizeof c->coda[0], text, 91, 10);
  append_padded(c->line, sizeof c->line / sizeof c->line[0], text, 101, 10);
  append_padded(c->pcla, sizeof c->pcla / sizeof c->pcla[0], text, 111, 3);
}

// Same 113 characters as lcc_pack but with the fields whole, so the length does not tell the two
// apart; lcc_unpack would read PCLA from columns 26 to 31, inside this layout's line name.
int lcc_pack35(zt_char* out, size_t cap, const cmp_p* c) {
  builder b(out, cap);
  if (!c) b.ok = false;
  if (!b.ok) return b.done();
  b.slot(c->line, 1, 35);
  b.slot(c->pcla, 1, 9);
  b.slot(c->icla, 1, 6);
  b.slot(c->cod, 1, 6);
  b.slot(c->coda, 1, 16);
  b.slot(c->rat, 1, 5);
  b.slot(c->sch, 1, 6);
  b.slot(c->mat, 1, 6);
  b.slot(c->spool, 1, 3);
  b.slot(c->rat2, 1, 5);
  b.slot(c->sch2, 1, 6);
  b.slot(c->std, 1, 10);
  return b.done();
}

int lcc_line_pack(zt_char* out, size_t cap, const line_ap_rec* l) {
  builder b(out, cap);
  if (!l) b.ok = false;
  if (!b.ok) return b.done();
  b.slot(l->line, 1, 25);
  b.slot(l->pcla, 1, 6);
  b.slot(l->icla, 1, 6);
  b.slot(l->d1, 1, 6);
  num_slot(b, l->gas_fl);
  num_slot(b, l->gap_bw);
  b.slot(l->line, 26, 10);
  b.slot(l->pcla, 7, 3);
  return b.done();
}

int lcc_line_pack35(zt_char* out, size_t cap, const line_ap_rec* l) {
  builder b(out, cap);
  if (!l) b.ok = false;
  if (!b.ok) return b.done();
  b.slot(l->line, 1, 35);
  b.slot(l->pcla, 1, 9);
  b.slot(l->icla, 1, 6);
  b.slot(l->d1, 1, 6);
  num_slot(b, l->gas_fl);
  num_slot(b, l->gap_bw);
  return b.done();
}

void lcc_line_unpack(const zt_char* text, line_ap_rec* l) {
  if (!l) return;
  if (!text) text = ZT_T("");
  take(l->line, text, 1, 25);
  take(l->pcla, text, 26, 6);
  take(l->icla, text, 32, 6);
  take(l->d1, text, 38, 6);
  l->gas_fl = num_of(text, 44, 6);
  l->gap_bw = num_of(text, 50, 6);
  append_padded(l->line, sizeof l->line / sizeof l->line[0], text, 56, 10);
  append_padded(l->pcla, sizeof l->pcla / sizeof l->pcla[0], text, 66, 3);
}

void lcc_line_unpack35(const zt_char* text, line_ap_rec* l) {
  if (!l) return;
  if (!text) text = ZT_T("");
  // There are no tails to append here, so a ten-column text leaves a line of ten characters, where
  // lcc_line_unpack gives 20.
  take(l->line, text, 1, 35);
  take(l->pcla, text, 36, 9);
  take(l->icla, text, 45, 6);
  take(l->d1, text, 51, 6);
  l->gas_fl = num_of(text, 57, 6);
  l->gap_bw = num_of(text, 63, 6);
}

int lcc_line_name(const zt_char* text, zt_char* out, size_t cap) {
  builder b(out, cap);
  b.slot(text, 1, 25);
  return b.done();
}

int dn_pack(const zt_char* diam, const zt_char* end, const zt_char* pcla, const zt_char* jnt_l, const zt_char* jnt_n,
            double num, zt_char* out, size_t cap) {
  return dn_pack_w(6, diam, end, pcla, jnt_l, jnt_n, num, out, cap);
}

int dn_pack12(const zt_char* diam, const zt_char* end, const zt_char* pcla, const zt_char* jnt_l,
              const zt_char* jnt_n, double num, zt_char* out, size_t cap) {
  // Every column behind the diameter moves six to the right, so dn_unpack, which expects the end
  // type in column 7, cannot split this form.
  return dn_pack_w(12, diam, end, pcla, jnt_l, jnt_n, num, out, cap);
}

int dn_unpack(zt_char* diam, size_t diam_cap, zt_char* end, size_t end_cap, zt_char* pcla, size_t pcla_cap,
              zt_char* jnt_l, size_t jnt_l_cap, zt_char* jnt_n, size_t jnt_n_cap, double* num, const zt_char* text) {
  if (!text) text = ZT_T("");
  bool ok = true;
  // The call stands before && ok so that it runs even after a failure, and the remaining outputs
  // are still filled.
  ok = piece(text, 1, 6, diam, diam_cap) && ok;
  ok = piece(text, 7, 4, end, end_cap) && ok;
  ok = piece(text, 21, 1, jnt_l, jnt_l_cap) && ok;
  ok = piece(text, 22, 3, jnt_n, jnt_n_cap) && ok;
  if (num) *num = num_of(text, 25, 5);

  zt_char f[11];
  piece(text, 11, 10, f, 11);
  // An old text carries a number of up to three digits behind the class.
  bool old_tail = false;
  // Seven characters make f[6] a real character and f[7] at worst the terminator, so the scan
  // below stays within f.
  if (zt_strlen(f) >= 7 && f[6] == ZT_T(' ')) {
    size_t k = 7;
    if (f[k] == ZT_T('+') || f[k] == ZT_T('-')) k++;
    size_t digits = 0;
    while (f[k] >= ZT_T('0') && f[k] <= ZT_T('9')) k++, digits++;
    // The digits must start right behind the blank or a sign and stop at a blank or the end:
    // "CLASS1 250" counts as old, "CLASS1 25B" does not.
    old_tail = digits > 0 && (f[k] == 0 || f[k] == ZT_T(' '));
  }
  if (old_tail) {
    f[7] = 0;
    pad_to(f, 11, 10);
  }
  if (!pcla || pcla_cap == 0) return RTERROR;
  if (zt_strcpy_s(pcla, pcla_cap, f) != 0) {
    pcla[0] = 0;
    ok = false;
  }
  return ok ? RTNORM : RTERROR;
}
