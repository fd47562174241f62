// Database helpers: extents, the extents of a solid, layout names.
#include "cadkit/dbhelp.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/dxf.h"
#include "kit_fixture.h"

namespace {

class db_helpers : public kit_test {
 protected:
  static void last(ads_name e) { ASSERT_EQ(acdbEntLast(e), RTNORM); }
};

TEST_F(db_helpers, extents_of_entities_and_solids) {
  ads_point p1 = {1, 2, 0}, p2 = {11, -3, 4};
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_LINE"), RT3DPOINT, p1, RT3DPOINT, p2, RTSTR, ZT_T(""), RTNONE), RTNORM);
  ads_name line;
  last(line);
  ads_point lo = {9, 9, 9}, hi = {9, 9, 9};
  ASSERT_EQ(ent_extents(line, lo, hi), RTNORM);
  EXPECT_EQ(lo[0], 1);
  EXPECT_EQ(lo[1], -3);
  EXPECT_EQ(hi[0], 11);
  EXPECT_EQ(hi[2], 4);

  // A line is no solid: the message, RTERROR, the points untouched.
  ads_point slo = {9, 9, 9}, shi = {9, 9, 9};
  start();
  EXPECT_EQ(solid_massprop(line, slo, shi), RTERROR);
  EXPECT_EQ(host_transcript(), "\nObject not a solid");
  EXPECT_EQ(slo[0], 9);

  ads_point c = {10, 20, 30};
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_BOX"), RTSTR, ZT_T("_CENTER"), RT3DPOINT, c, RTSTR, ZT_T("_LENGTH"), RTREAL,
                         4.0, RTREAL, 6.0, RTREAL, 2.0, RTNONE),
            RTNORM);
  ads_name box;
  last(box);
  ASSERT_EQ(solid_massprop(box, slo, shi), RTNORM);
  EXPECT_NEAR(slo[0], 8, 1e-9);
  EXPECT_NEAR(slo[1], 17, 1e-9);
  EXPECT_NEAR(shi[2], 31, 1e-9);

  // An erased entity: no object.
  ASSERT_EQ(acdbEntDel(line), RTNORM);
  lo[0] = 9;
  EXPECT_EQ(ent_extents(line, lo, hi), RTERROR);
  EXPECT_EQ(lo[0], 9);
  EXPECT_EQ(arx_stub(box), RTNORM);
}

TEST_F(db_helpers, layout_names_leave_out_model) {
  // A drawing with the layouts Model, Layout1 and Sheet A.
  const std::string dxf =
      "0\nSECTION\n2\nOBJECTS\n"
      "0\nLAYOUT\n5\nA1\n100\nAcDbLayout\n1\nModel\n71\n0\n"
      "0\nLAYOUT\n5\nA2\n100\nAcDbLayout\n1\nLayout1\n71\n1\n"
      "0\nLAYOUT\n5\nA3\n100\nAcDbLayout\n1\nSheet A\n71\n2\n"
      "0\nENDSEC\n0\nEOF\n";
  std::string err;
  ASSERT_EQ(host_dxf_read_text(host_db_current(), dxf, &err), 0) << err;
  dbft* t = dbft_new();
  ASSERT_EQ(dbft_define(t, ZT_T("LAYOUT"), ZT_T("")), RTNORM);
  ASSERT_EQ(layout_names(t), RTNORM);
  std::vector<std::string> rows;
  for (txt_node* r = t->head; r; r = r->next) rows.push_back(u8(r->sub->txt));
  EXPECT_EQ(rows, (std::vector<std::string>{"Layout1", "Sheet A"}));
  // A table without the field LAYOUT cannot take the rows.
  dbft* wrong = dbft_new();
  ASSERT_EQ(dbft_define(wrong, ZT_T("NAME"), ZT_T("")), RTNORM);
  EXPECT_EQ(layout_names(wrong), RTERROR);
  dbft_free(wrong);
  dbft_free(t);
}

}  // namespace
