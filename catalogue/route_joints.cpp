// The joints of a route walk, in walk order.
#include <deque>
#include <utility>

#include "base/list.h"
#include "catalogue/connect.h"
#include "host/ads.h"

int route_joints(const list_cell* tree, route_joint_fn fn, void* ctx) {
  if (!tree) return RTERROR;
  // Pending branches: a node and the continuation to take next.
  std::deque<std::pair<const list_cell*, const list_cell*>> queue;
  const list_cell* cur = tree;
  for (;;) {
    const list_cell* a;
    const list_cell* link;
    if (cur->cdr) {
      a = cur;
      link = cur->cdr;
      if (link->cdr) queue.emplace_back(a, link->cdr);
    } else {
      if (queue.empty()) return RTNORM;
      a = queue.front().first;
      link = queue.front().second;
      if (link->cdr)
        queue.front().second = link->cdr;
      else
        queue.pop_front();
    }
    const list_cell* b = link->car;
    if (!b || !b->car) return RTERROR;
    cur = b;
    int rc = fn(a, link->resval.rint, b, b->car->resval.rint, ctx);
    if (rc != RTNORM) return rc;
  }
}
