// The developer console prt: one word per call, also before the drawing is
// set up (the words that need a set-up drawing check it themselves).
#include "cadkit/ldwg_curr.h"
#include "entry/handlers.h"
#include "entry/prt_exec.h"
#include "host/lisp.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {
// A word of at most 30 characters.
const size_t k_word_max = 30;
}  // namespace

short prt_fn(struct resbuf* args) {
  if (!args || args->restype != RTSTR || !args->resval.rstring) return RTERROR;
  if (zt_strlen(args->resval.rstring) > k_word_max) {
    // No word is that long.
    acutPrintf(ZT_T("%s"), msg_text(86));
    acedRetVoid();
    return RTNORM;
  }
  zt_char word[k_word_max + 1];
  zt_strcpy_s(word, k_word_max + 1, args->resval.rstring);
  if (zt_strcmp(word, ZT_T("ldwg")) == 0) {
    print_ldwg();
    acedRetVoid();
    return RTNORM;
  }
  if (find_ldwg_curr(1) != RTNORM) {
    acedRetVoid();
    return RTERROR;
  }
  if (prt_exec(word) != RTNORM) acutPrintf(ZT_T("%s"), msg_text(86));
  acedRetVoid();
  return RTNORM;
}
