// Builds without cairo or without the exact solid evaluator (the Windows
// builds): no pictures.
#include "host/ads.h"
#include "host/plot.h"

int host_plot(const std::string&, const std::string&, std::string* err) {
  *err = "plotting is not in this build (it needs cairo and the exact solid evaluator)";
  return RTERROR;
}
