// mes_ads: the folders, the drawing kind and some message texts, for the
// LISP programs of the menus.
#include "base/rb.h"
#include "cadkit/ldwg_curr.h"
#include "entry/handlers.h"
#include "host/lisp.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

// The messages the list carries, in their order.
const short k_msgs[] = {23, 53, 103, 120, 184, 188, 190, 191, 362, 553};

// Appends a new buffer behind *last; NULL when out of memory.
struct resbuf* add(struct resbuf** head, struct resbuf** last, short type) {
  struct resbuf* rb = acutNewRb(type);
  if (!rb) return nullptr;
  if (*last) (*last)->rbnext = rb;
  else *head = rb;
  *last = rb;
  return rb;
}

bool add_text(struct resbuf** head, struct resbuf** last, const zt_char* text) {
  struct resbuf* rb = add(head, last, RTSTR);
  if (!rb) return false;
  rb->resval.rstring = acad_strdup(text ? text : ZT_T(""));
  return rb->resval.rstring != nullptr;
}

bool add_short(struct resbuf** head, struct resbuf** last, short v) {
  struct resbuf* rb = add(head, last, RTSHORT);
  if (!rb) return false;
  rb->resval.rint = v;
  return true;
}

}  // namespace

// The answer is for the drawing that is current now: its record is looked
// up (never created), so a call in a drawing that was never set up reports
// so even when another drawing ran the last handler.
short mes_ads_fn(struct resbuf*) {
  if (find_ldwg_curr(0) != RTNORM || !ldwg_curr || ldwg_curr->zt_ok != 1) {
    acutPrintf(ZT_T("\n**ERROR: VORNEX-Piping environment not set"));
    acedAlert(ZT_T("**ERROR: VORNEX-Piping environment not set"));
    acedRetVoid();
    return RTERROR;
  }
  struct resbuf* head = nullptr;
  struct resbuf* last = nullptr;
  bool ok = add_text(&head, &last, path_zt) && add_text(&head, &last, path_std) && add_text(&head, &last, path_iso) &&
            add_text(&head, &last, path_p2d) && add_text(&head, &last, path_pdl) &&
            add_text(&head, &last, ldwg_curr->curr_dir) && add_short(&head, &last, ldwg_curr->kind);
  for (short n : k_msgs) ok = ok && add_short(&head, &last, n) && add_text(&head, &last, msg_text(n));
  if (ok) acedRetList(head);
  rb_release(head);
  return ok ? RTNORM : RTERROR;
}
