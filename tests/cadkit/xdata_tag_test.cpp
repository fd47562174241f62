// The tag of an object read from the pairs of its TAG group.
#include "cadkit/xdata.h"
#include "records/cmp_p.h"
#include "records/globals.h"
#include "xdata_fixture.h"

namespace {
class xdata_tag : public xdata {
 protected:
  void SetUp() override {
    xdata::SetUp();
    zt_strcpy_s(app_zt, ZT_APP_NAME_CAP, ZT_T("3R-EZ"));
  }
};
}  // namespace

TEST_F(xdata_tag, the_tag_from_its_pairs) {
  tag_att_set = tag_att_rec{};
  zt_strcpy_s(tag_att_set.one, TAG_ATT_NAME_CAP, ZT_T("TAG"));
  zt_strcpy_s(tag_att_set.two[0], TAG_ATT_NAME_CAP, ZT_T("TAG"));
  zt_strcpy_s(tag_att_set.two[1], TAG_ATT_NAME_CAP, ZT_T("NUMBER"));
  zt_strcpy_s(tag_att_set.three[0], TAG_ATT_NAME_CAP, ZT_T("AREA"));
  zt_strcpy_s(tag_att_set.three[1], TAG_ATT_NAME_CAP, ZT_T("TAG"));
  zt_strcpy_s(tag_att_set.three[2], TAG_ATT_NAME_CAP, ZT_T("NUMBER"));
  tag_att_set.sep = ZT_T('-');
  cmp_p rec;
  std::memset(&rec, 0, sizeof rec);
  zt_strcpy_s(rec.tag_part[3], 101, ZT_T("kept"));

  // Pairs in another order than the settings name them.
  list_cell* s = add(spec(ZT_T("3R-EZ")), build_list(1000, ZT_T("TAG"), 1000, ZT_T("NUMBER"), 1000, ZT_T("B"), 1000,
                                                      ZT_T("TAG"), 1000, ZT_T("A"), 0));
  ASSERT_EQ(xdata_put_add(ln, s), RTNORM);
  list_free(s);
  ASSERT_EQ(get_tag_xdata(ln, &rec), RTNORM);
  EXPECT_EQ(rec.tag_n, 2);
  EXPECT_EQ(u8(rec.tag_part[1]), "A");
  EXPECT_EQ(u8(rec.tag_part[2]), "B");
  EXPECT_EQ(u8(rec.tag_part[3]), "kept");
  EXPECT_EQ(u8(rec.tag), "A-B");

  // Three pairs, no separator.
  tag_att_set.sep = 0;
  s = add(spec(ZT_T("3R-EZ")), build_list(1000, ZT_T("TAG"), 1000, ZT_T("AREA"), 1000, ZT_T("U1"), 1000, ZT_T("TAG"),
                                          1000, ZT_T("P"), 1000, ZT_T("NUMBER"), 1000, ZT_T("101"), 0));
  ASSERT_EQ(xdata_set(ln, s), RTNORM);
  list_free(s);
  ASSERT_EQ(get_tag_xdata(ln, &rec), RTNORM);
  EXPECT_EQ(rec.tag_n, 3);
  EXPECT_EQ(u8(rec.tag), "U1P101");

  // A name the settings do not know leaves that part as it was.
  s = add(spec(ZT_T("3R-EZ")), build_list(1000, ZT_T("TAG"), 1000, ZT_T("WHO"), 1000, ZT_T("X"), 0));
  ASSERT_EQ(xdata_set(ln, s), RTNORM);
  list_free(s);
  zt_strcpy_s(rec.tag_part[1], 101, ZT_T("old"));
  ASSERT_EQ(get_tag_xdata(ln, &rec), RTNORM);
  EXPECT_EQ(rec.tag_n, 1);
  EXPECT_EQ(u8(rec.tag), "old");

  // No TAG group: RTERROR with no parts and an empty text.
  ASSERT_EQ(xdata_del_group(ln, ZT_T("3R-EZ"), ZT_T("TAG")), RTNORM);
  EXPECT_EQ(get_tag_xdata(ln, &rec), RTERROR);
  EXPECT_EQ(rec.tag_n, 0);
  EXPECT_EQ(u8(rec.tag), "");
  std::vector<std::string> now = xd(ln);
  EXPECT_EQ(std::vector<std::string>(now.end() - 3, now.end()), other_app());
}
