// The command processor is not built yet: every command says so.
#include "host/cmd.h"
#include "host/control.h"
int acedCmdS(const struct resbuf*) {
  host_journal("unsupported", "host commands are not available in this build");
  return RTERROR;
}
