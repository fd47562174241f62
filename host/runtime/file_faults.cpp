// Injected file failures: a countdown per kind of operation.
#include "host/runtime/file_faults.h"

#include "host/control.h"

namespace {
long countdown[HOST_FILE_OP_COUNT] = {0, 0, 0, 0};
long done[HOST_FILE_OP_COUNT] = {0, 0, 0, 0};
const char* const names[HOST_FILE_OP_COUNT] = {"open", "write", "close", "rename"};

void reset_faults() {
  for (int i = 0; i < HOST_FILE_OP_COUNT; i++) countdown[i] = done[i] = 0;
}

struct faults_reset_reg {
  faults_reset_reg() { host_on_reset(reset_faults); }
} faults_reset_reg_instance;
}  // namespace

void host_file_fail_after(int op, long n) {
  if (op < 0 || op >= HOST_FILE_OP_COUNT) return;
  countdown[op] = n > 0 ? n : 0;
}

long host_file_op_count(int op) { return op >= 0 && op < HOST_FILE_OP_COUNT ? done[op] : 0; }

bool host_file_fault(int op, const std::string& what) {
  if (op < 0 || op >= HOST_FILE_OP_COUNT) return false;
  done[op]++;
  if (countdown[op] <= 0 || --countdown[op] > 0) return false;
  host_journal("file", std::string("fail ") + names[op] + " " + what);
  return true;
}

bool host_file_faults_armed() { return countdown[HOST_FILE_WRITE] > 0 || countdown[HOST_FILE_CLOSE] > 0; }
