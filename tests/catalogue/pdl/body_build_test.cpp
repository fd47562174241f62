// The block builder on the sample components.
#include <cmath>
#include <iostream>

#include "body_fixture.h"
#include "catalogue/cat_lookup.h"
#include "catalogue/cmp_line.h"
#include "catalogue/spec.h"
#include "records/globals.h"

using namespace body_test;

namespace {
class build : public body_fixture {
 protected:
  static std::string pad6(const char* d) {
    std::string s = d;
    s.resize(6, ' ');
    return s;
  }
  static cmp_p part(const char* cod, const char* d1, const char* d2 = nullptr, double length = 1000) {
    cmp_p c{};
    cmp_init(&c);
    CAT_SET(c.cod, cod);
    EXPECT_EQ(cod_lookup(&c), RTNORM) << host_transcript();
    EXPECT_EQ(cmp_line_from_layer(ZT_T("LR1"), &c), RTNORM) << host_transcript();
    std::string a = pad6(d1), b = d2 ? pad6(d2) : (c.dia_n == 1 ? std::string(6, ' ') : a);
    CAT_SET(c.diam[1], a.c_str());
    CAT_SET(c.diam[2], d2 ? b.c_str() : a.c_str());
    EXPECT_EQ(spec_lookup(&c, zs(a).c_str(), zs(b).c_str(), SPEC_MODE_PRINT), RTNORM) << host_transcript();
    c.length = length;
    return c;
  }
};
}  // namespace

TEST_F(build, explore) {
  for (const char* cod : {"PIP", "ELB", "FLG", "TEE", "RCO"}) {
    cmp_p c = part(cod, "150", std::string(cod) == "RCO" ? "100" : nullptr);
    clear();
    if (std::string(cod) == "TEE") answers("dialog popup_2h\n  press accept\n");
    int rc = cmp_block_3d(&c, 0, 0, ZT_T("L"), ZT_T("C"), ZT_T("20241007.0930"));
    std::cout << cod << " rc=" << rc << "\n" << cmds() << "\n" << host_transcript() << "\n"
              << testing::PrintToString(host_journal_of("cmd-error")) << "\n";
  }
}
