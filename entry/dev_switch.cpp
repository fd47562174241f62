// The developer functions p (a timing test of the host's selection) and
// set_par_zt (the developer switches). Neither needs an open-drawing record
// or a set-up drawing.
#include <ctime>

#include "base/rb.h"
#include "base/rb_value.h"
#include "cadkit/msgbox.h"
#include "entry/handlers.h"
#include "entry/startup.h"
#include "host/lisp.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// The longest texts the switches take: the shared parameter text fills its
// record (254 characters); a TEST value longer than 100 is no valid value.
const size_t k_par_max = ZT_GLO_PAR_CAP - 1;
const size_t k_test_max = 100;

void refuse() { acedAlert(msg_text(86)); }

// The n-th LISP argument (1 the first), or NULL; its text when it is one.
const struct resbuf* arg_at(const struct resbuf* args, int n) {
  const struct resbuf* rb = args;
  for (int i = 1; rb && i < n; i++) rb = rb->rbnext;
  return rb;
}
const zt_char* text_at(const struct resbuf* args, int n) {
  const struct resbuf* rb = arg_at(args, n);
  return rb && rb->restype == RTSTR && rb->resval.rstring ? rb->resval.rstring : nullptr;
}

bool is(const zt_char* a, const zt_char* b) { return zt_strcmp(a, b) == 0; }

void switch_test(const zt_char* value) {
  if (zt_strlen(value) > k_test_max) {
    refuse();
  } else if (is(value, ZT_T("ON"))) {
    ok_help_1(dcl_id, msg_text(448), msg_text(666), ZT_T("test_onoff"));
    test_mode = 1;
  } else if (is(value, ZT_T("OFF"))) {
    ok_help_1(dcl_id, msg_text(448), msg_text(667), ZT_T("test_onoff"));
    test_mode = 0;
  } else {
    refuse();
  }
}

// The host platform chooses host-specific messages and steps until the next
// full start-up sets it again.
void switch_os(const zt_char* value) {
  if (is(value, ZT_T("x86"))) {
    cad_def.platform = 1;
    acedAlert(ZT_T("OS flag set to x86"));
  } else if (is(value, ZT_T("x64"))) {
    cad_def.platform = 2;
    acedAlert(ZT_T("OS flag set to x64"));
  }
}

void switch_reg() {
  if (reg_debug == 0) {
    reg_debug = 1;
    acutPrintf(ZT_T("\nRegistry debug set to 1"));
  } else {
    reg_debug = 0;
    acutPrintf(ZT_T("\nRegistry debug reset to 0"));
  }
}

// 1000 selections of one kind, each set released at once.
void select_1000(const zt_char* mode, const void* pt1, const void* pt2) {
  for (int i = 0; i < 1000; i++) {
    ads_name ss = {0, 0};
    if (acedSSGet(mode, pt1, pt2, nullptr, ss) == RTNORM) acedSSFree(ss);
  }
}

}  // namespace

// set_par_zt (switch word, optional text): PAR, TEST ON / OFF, OS x86 / x64,
// reg. Always the void result and RTNORM.
short set_par_zt_fn(struct resbuf* args) {
  const struct resbuf* first = arg_at(args, 1);
  const struct resbuf* second = arg_at(args, 2);
  const zt_char* word = text_at(args, 1);
  const zt_char* value = text_at(args, 2);
  if (!first || !word || (second && !value)) {
    refuse();
  } else if (is(word, ZT_T("PAR"))) {
    if (!value || zt_strlen(value) > k_par_max) refuse();
    else zt_strcpy_s(glo_par, ZT_GLO_PAR_CAP, value);
  } else if (is(word, ZT_T("TEST"))) {
    if (!value) refuse();
    else switch_test(value);
  } else if (is(word, ZT_T("OS"))) {
    if (!value) refuse();
    else switch_os(value);
  } else if (is(word, ZT_T("reg"))) {
    switch_reg();
  }
  acedRetVoid();
  return RTNORM;
}

// p: the timing test of 1000 crossing-window and 1000 crossing-polygon
// selections. Its traces print whatever time_debug says. LISP gets nil.
short p_fn(struct resbuf*) {
  struct resbuf* rb = rb_new();
  bool copied = false;
  if (rb) {
    rb->restype = RTSTR;
    copied = rb_value_put_text(rb, ZT_T("")) == RTNORM && rb->resval.rstring;
    rb_release(rb);
  }
  acutPrintf(copied ? ZT_T("\n!= NULL") : ZT_T("\n== NULL"));

  trace_start = (long)std::clock();
  const ads_point c1 = {10, 10, 0}, c2 = {20, 20, 0};
  elapsed_print(ZT_T("1000 win-before"));
  select_1000(ZT_T("_C"), c1, c2);
  elapsed_print(ZT_T("1000 win-after"));

  trace_start = (long)std::clock();
  const ads_point q1 = {10, 10, 0}, q2 = {20, 10, 0}, q3 = {20, 20, 0}, q4 = {10, 20, 0};
  struct resbuf* poly = build_rb_list(RT3DPOINT, q1, RT3DPOINT, q2, RT3DPOINT, q3, RT3DPOINT, q4, 0);
  elapsed_print(ZT_T("1000 cp-before"));
  if (poly) select_1000(ZT_T("_CP"), poly, nullptr);
  elapsed_print(ZT_T("1000 cp-after"));
  rb_release(poly);

  acutPrintf(ZT_T("\nel programa p termino'"));
  return RTNORM;
}
