// Checks a two-level nested pick (an entity inside an insert inside another
// insert) answered by the scripted input: the entity, the chain of inserts
// from the inner one out, the pick point, and where the pick's matrix puts
// a point of the inner block.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/control.h"
#include "host/db.h"
#include "host/input.h"

inline void expect_two_level_pick(const std::string& ent, const std::string& inner, const std::string& outer,
                                  const double (&block_pt)[3], const double (&placed)[3], const double (&pick)[3]) {
  ads_name e;
  ads_point p;
  ads_matrix m;
  resbuf* refs = nullptr;
  ASSERT_EQ(acedNEntSelP(ZT_T("\nPick: "), e, p, 0, m, &refs), RTNORM);
  EXPECT_EQ(host_db_handle(e), ent);
  ASSERT_NE(refs, nullptr);
  EXPECT_EQ(host_db_handle(refs->resval.rlname), inner);
  ASSERT_NE(refs->rbnext, nullptr);
  EXPECT_EQ(host_db_handle(refs->rbnext->resval.rlname), outer);
  EXPECT_EQ(refs->rbnext->rbnext, nullptr);
  acutRelRb(refs);
  for (int i = 0; i < 3; i++) {
    double w = m[i][0] * block_pt[0] + m[i][1] * block_pt[1] + m[i][2] * block_pt[2] + m[i][3];
    EXPECT_NEAR(w, placed[i], 1e-9) << "the matrix places the block point, axis " << i;
    EXPECT_NEAR(p[i], pick[i], 1e-9) << "pick point, axis " << i;
  }
}
