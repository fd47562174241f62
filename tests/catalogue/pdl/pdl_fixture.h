// Set-up of the script-engine tests: the toolkit's clean host with one
// drawing and the system's dialog file, every message "M<n>", drive C: a
// private folder with the installation C:\ZT and its help table, and a zero-filled script
// context prepared as a run prepares it.
#pragma once

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "cadkit/kit_fixture.h"
#include "catalogue/pdl/pdl_ctx.h"
#include "host/win_control.h"

class pdl_test : public kit_test {
 protected:
  void SetUp() override {
    kit_test::SetUp();
    // The installation's help table, for the Help buttons of the boxes.
    std::ifstream in(source_dir() + "/data/install/ZT_HLP_G.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    make_table("ZT/ZT_HLP_G.DBF", ss.str());
    std::memset(&ctx, 0, sizeof ctx);
    pdl_ctx_init(&ctx);
    ctx.run_mode = PDL_RUN_3D;
  }
  // Adds a named variable.
  void var(const char* name, double value, const char* text = "") {
    ASSERT_EQ(pdl_var_add(&ctx, zs(name).c_str(), value, zs(text).c_str()), RTNORM);
  }
  // Evaluates; *ok tells whether it was valid.
  double ev(const std::string& text, bool* ok) {
    double v = -12345.0;
    *ok = expr_eval(zs(text).c_str(), &ctx, &v) == 0;
    return v;
  }
  static std::string said() { return host_transcript(); }

  pdl_ctx ctx;
};
