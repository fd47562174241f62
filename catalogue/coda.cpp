// The code-description table.
#include "catalogue/catalogue.h"
#include "records/cmd_entry.h"

dbft* tcoda = nullptr;

int coda_load() { return cmd_not_built(ZT_T("coda_load"), ZT_T("coda_load"), nullptr, nullptr); }
