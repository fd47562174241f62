// Imperial length texts: every form, the fraction steps, signs and refusals.
#include <cmath>
#include <limits>
#include <string>

#include "base/imperial.h"
#include "base_fixture.h"

namespace {

class imperial : public base_test {};

struct row {
  double mm;
  int mode, step;
  int rc;
  const char* want;
};

TEST_F(imperial, texts_of_every_mode) {
  const row rows[] = {
      // Mode 1: inches and a fraction.
      {12.7, 1, 16, RTNORM, "1/2"},
      {25.4, 1, 16, RTNORM, "1"},
      {38.1, 1, 16, RTNORM, "1 1/2"},
      {25.0, 1, 16, RTNORM, "1"},  // 0.984 inch, above 31/32: the next whole inch
      {0.5, 1, 16, RTNORM, "0"},
      {0.0, 1, 16, RTNORM, "0"},
      {3.0, 1, 8, RTNORM, "1/8"},
      {3.2, 1, 8, RTNORM, "1/8"},
      {24.0, 1, 32, RTNORM, "15/16"},
      {24.8, 1, 32, RTNORM, "31/32"},
      {6.35, 1, 16, RTNORM, "1/4"},  // 4/16 reduced
      {38.1, 1, 10, RTNORM, "1"},   // a bad step drops the fraction
      // Mode 2: with the inch mark.
      {12.7, 2, 8, RTNORM, "1/2\""},
      {0.0, 2, 8, RTNORM, "0\""},
      {38.1, 2, 16, RTNORM, "1 1/2\""},
      // Mode 3: feet and inches.
      {1028.7, 3, 16, RTNORM, "3'-4 1/2\""},
      {292.1, 3, 16, RTNORM, "11 1/2\""},
      {6.0, 3, 16, RTNORM, "1/4\""},
      {609.0, 3, 8, RTNORM, "1'-12\""},  // 11.976 inches round to 12; the feet are not carried
      {304.8, 3, 16, RTNORM, "1'-"},
      {0.0, 3, 16, RTNORM, "0\""},
      {0.1, 3, 16, RTNORM, "0\""},
      {330.2, 3, 16, RTNORM, "1'-1\""},
      // Mode 4: feet and decimal inches.
      {1028.7, 4, 16, RTNORM, "3'-4.50\""},
      {304.8, 4, 16, RTNORM, "1'"},
      {914.4, 4, 16, RTNORM, "3'-0.00\""},  // the inch remainder is a tiny non-zero number
      {0.0, 4, 16, RTNORM, "0"},
      {114.3, 4, 16, RTNORM, "4.50\""},
      // Negative lengths: the sign in front of the text.
      {-38.1, 1, 16, RTNORM, "-1 1/2"},
      {-1028.7, 3, 16, RTNORM, "-3'-4 1/2\""},
      {-1028.7, 4, 16, RTNORM, "-3'-4.50\""},
      {-304.8, 4, 16, RTNORM, "-1'"},
      // A whole part of 0 keeps its sign too.
      {-12.7, 1, 16, RTNORM, "-1/2"},
      {-12.7, 2, 16, RTNORM, "-1/2\""},
      {-25.0, 1, 16, RTNORM, "-1"},
      {-292.1, 3, 16, RTNORM, "-11 1/2\""},
      {-6.0, 3, 16, RTNORM, "-1/4\""},
      {-114.3, 4, 16, RTNORM, "-4.50\""},
      // A length that rounds to zero has no sign.
      {-0.5, 1, 16, RTNORM, "0"},
      {-0.1, 3, 16, RTNORM, "0\""},
      // Refusals leave the text empty.
      {38.1, 5, 16, RTERROR, ""},
      {38.1, 0, 16, RTERROR, ""},
      {25.4 * 40000, 1, 16, RTERROR, ""},
      {304.8 * 40000, 3, 16, RTERROR, ""},
      {std::numeric_limits<double>::quiet_NaN(), 1, 16, RTERROR, ""},
      {std::numeric_limits<double>::infinity(), 3, 16, RTERROR, ""},
  };
  for (const row& r : rows) {
    zt_char out[40];
    zt_strcpy_s(out, 40, ZT_T("junk"));
    EXPECT_EQ(mm_to_imperial(r.mm, r.mode, r.step, out, 40), r.rc) << r.mm << " mode " << r.mode;
    EXPECT_EQ(u8(out), r.want) << r.mm << " mode " << r.mode << " step " << r.step;
  }
}

TEST_F(imperial, a_small_text_buffer_is_refused_not_overrun) {
  zt_char out[6];
  EXPECT_EQ(mm_to_imperial(1028.7, 3, 16, out, 6), RTERROR);
  EXPECT_EQ(u8(out), "");
  EXPECT_EQ(mm_to_imperial(12.7, 1, 16, out, 6), RTNORM);
  EXPECT_EQ(u8(out), "1/2");
}

TEST_F(imperial, fraction_boundaries_and_carry) {
  struct frow {
    short w;
    double f;
    int s;
    int rc;
    const char* want;
    short w_after;
  };
  const frow rows[] = {
      {0, 0.0625, 8, RTNORM, "", 0},          // at the lower boundary of 1/8: no fraction
      {0, 0.0626, 8, RTNORM, "1/8", 0},
      {0, 0.1875, 8, RTNORM, "1/8", 0},       // the upper boundary belongs to 1/8
      {0, 0.18751, 8, RTNORM, "1/4", 0},
      {0, 0.9375, 8, RTNORM, "7/8", 0},
      {0, 0.93751, 8, RTNORM, "", 1},         // the next whole
      {-3, 0.99, 16, RTNORM, "", -4},         // away from zero
      {5, 0.5, 32, RTNORM, "1/2", 5},
      {0, 0.75, 16, RTNORM, "3/4", 0},
      {0, 1.5, 16, RTERROR, "junk", 0},       // above 1: nothing written
      {0, 0.5, 10, RTERROR, "", 0},           // bad step: empty text
  };
  for (const frow& r : rows) {
    zt_char out[16];
    zt_strcpy_s(out, 16, ZT_T("junk"));
    short w = r.w;
    EXPECT_EQ(fraction_text(&w, r.f, r.s, out, 16), r.rc) << r.f;
    EXPECT_EQ(u8(out), r.want) << r.f << " step " << r.s;
    EXPECT_EQ(w, r.w_after) << r.f;
  }
}

}  // namespace
