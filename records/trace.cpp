// The time traces.
#include "records/trace.h"

#include <ctime>

#include "host/files.h"

long trace_start = 0;
short trace_file_on = 0;
FILE* trace_file = nullptr;

void elapsed_print(const zt_char* label) {
  double secs = (double)((long)std::clock() - trace_start) / (double)CLOCKS_PER_SEC;
  acutPrintf(ZT_T("\n%s=%.3f-"), label, secs);
  if (trace_file_on == 1 && trace_file) zt_fprintf(trace_file, ZT_T("\n%s=%.3f-"), label, secs);
}
