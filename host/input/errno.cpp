// ERRNO of the current drawing: a missed pick sets 7, an empty pick answer 52.
#include <string>

#include "errno_hook.h"
#include "host/docs.h"

void host_set_errno(int value) {
  host_doc* doc = host_doc_current();
  if (doc) host_sysvar_put_text(doc, "ERRNO", std::to_string(value));
}
