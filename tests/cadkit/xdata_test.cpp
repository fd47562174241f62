// Extended data on real entities: the whole data set, values put and
// groups added or deleted, the list searches and the item readers;
// refusals change nothing and another application's data are left alone.
#include "cadkit/xdata.h"
#include "xdata_fixture.h"

TEST_F(xdata, set_replaces_the_applications_data_and_keeps_the_others) {
  list_cell* s = spec(ZT_T("3R-EZ"));
  s = add(s, build_list(1000, ZT_T("LCC"), 1000, ZT_T("L-2"), 0));
  s = add(s, build_list(1000, ZT_T("DAT"), 1000, ZT_T("20240315.1405"), 0));
  ASSERT_EQ(xdata_set(ln, s), RTNORM);
  list_free(s);
  std::vector<std::string> want = {"-3",       "1001:3R-EZ", "1002:{",   "1000:LCC", "1000:L-2",
                                   "1002:}",   "1002:{",     "1000:DAT", "1000:20240315.1405", "1002:}"};
  EXPECT_EQ(xd(ln), with_other(want));

  // A spec that does not begin with the application, or a refused modify:
  // RTERROR and the entity as it was.
  list_cell* bad = build_list(1000, ZT_T("LCC"), 0);
  EXPECT_EQ(xdata_set(ln, bad), RTERROR);
  list_free(bad);
  EXPECT_EQ(xdata_set(ln, nullptr), RTERROR);
  list_cell* s2 = add(spec(ZT_T("3R-EZ")), build_list(1000, ZT_T("ST"), 1000, ZT_T("N"), 0));
  host_db_fail_entmod(1);
  EXPECT_EQ(xdata_set(ln, s2), RTERROR);
  list_free(s2);
  EXPECT_EQ(xd(ln), with_other(want));
}

TEST_F(xdata, put_changes_existing_groups_and_put_add_appends_missing_ones) {
  std::vector<std::string> before = xd(ln);
  list_cell* st = add(spec(ZT_T("3R-EZ")), build_list(1000, ZT_T("ST"), 1000, ZT_T("NEW"), 0));
  ASSERT_EQ(xdata_put(ln, st), RTNORM);
  EXPECT_EQ(xd(ln), before);
  ASSERT_EQ(xdata_put_add(ln, st), RTNORM);
  std::vector<std::string> after = xd(ln);
  std::vector<std::string> tail(after.end() - 7, after.end() - 3);
  EXPECT_EQ(tail, (std::vector<std::string>{"1002:{", "1000:ST", "1000:NEW", "1002:}"}));
  EXPECT_EQ(std::vector<std::string>(after.end() - 3, after.end()), other_app());

  // One 1040 value for PARAM sets all three; D1's two points in order.
  list_cell* p = add(spec(ZT_T("3R-EZ")), build_list(1000, ZT_T("PARAM"), 1040, 2.5, 0));
  ads_point q1 = {7, 7, 7}, q2 = {8, 8, 8};
  p = add(p, build_list(1000, ZT_T("D1"), 1011, q1, 1011, q2, 0));
  ASSERT_EQ(xdata_put(ln, p), RTNORM);
  after = xd(ln);
  EXPECT_EQ(std::count(after.begin(), after.end(), "1040:2.50"), 4);  // PARAM's three and D1's own
  EXPECT_NE(std::find(after.begin(), after.end(), "1011:7,7,7"), after.end());
  auto at7 = std::find(after.begin(), after.end(), "1011:7,7,7");
  ASSERT_NE(at7, after.end());
  EXPECT_EQ(*(at7 + 1), "1011:8,8,8");
  list_free(p);

  // An entity without the application's data: both refuse.
  const ads_point a = {0, 0, 0}, b = {1, 0, 0};
  ads_name plain;
  line(a, b, plain);
  EXPECT_EQ(xdata_put(plain, st), RTERROR);
  EXPECT_EQ(xdata_put_add(plain, st), RTERROR);
  EXPECT_EQ(xd(plain), std::vector<std::string>{});
  list_free(st);
}

TEST_F(xdata, delete_group_leaves_the_rest) {
  ASSERT_EQ(xdata_del_group(ln, ZT_T("3R-EZ"), ZT_T("D1")), RTNORM);
  EXPECT_EQ(xd(ln), with_other({"-3", "1001:3R-EZ", "1002:{", "1000:LCC", "1000:L-1", "1002:}", "1002:{",
                                "1000:PARAM", "1040:1.00", "1040:2.00", "1040:3.00", "1002:}"}));
  EXPECT_EQ(xdata_del_group(ln, ZT_T("3R-EZ"), ZT_T("D1")), RTERROR);
  EXPECT_EQ(xdata_del_group(ln, ZT_T("3R-EZ"), ZT_T("PARA")), RTERROR);  // names compare in full
  EXPECT_EQ(xdata_del_group(ln, ZT_T("VORNEX-LUV"), ZT_T("LCC")), RTERROR);
}

TEST_F(xdata, readers_take_the_nth_item_of_a_code_after_the_group_name) {
  zt_char out[40] = ZT_T("keep");
  ASSERT_EQ(xdata_get(ln, ZT_T("3R-EZ"), ZT_T("D1"), 1000, out, 40), RTNORM);
  EXPECT_EQ(u8(out), "100   BW");  // the connection text, not the name D1
  ASSERT_EQ(xdata_get(ln, ZT_T("3R-EZ"), ZT_T("LCC"), 1000, out, 40), RTNORM);
  EXPECT_EQ(u8(out), "L-1");
  ads_point p;
  ASSERT_EQ(xdata_get_pt_n(ln, ZT_T("3R-EZ"), ZT_T("D1"), 1011, p, 2), RTNORM);
  EXPECT_EQ(p[0], 4);
  ASSERT_EQ(xdata_get_pt(ln, ZT_T("3R-EZ"), ZT_T("D1"), 1011, p), RTNORM);
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(xdata_get_pt_n(ln, ZT_T("3R-EZ"), ZT_T("D1"), 1011, p, 3), RTERROR);
  list_cell* v = list_new();
  ASSERT_EQ(xdata_get_val_n(ln, ZT_T("3R-EZ"), ZT_T("PARAM"), 1040, v, 3), RTNORM);
  EXPECT_EQ(v->restype, 1040);
  EXPECT_EQ(v->resval.rreal, 3.0);
  ASSERT_EQ(xdata_get_val(ln, ZT_T("3R-EZ"), ZT_T("D1"), 1000, v), RTNORM);
  EXPECT_EQ(u8(v->resval.rstring), "100   BW");
  EXPECT_EQ(xdata_get_val_n(ln, ZT_T("3R-EZ"), ZT_T("LCC"), 1000, v, 2), RTERROR);
  list_free(v);

  // Refusals: a code of the wrong type, another application, a missing
  // group, n of 0, a buffer too small (left untouched).
  zt_char small[4] = ZT_T("abc");
  EXPECT_EQ(xdata_get(ln, ZT_T("3R-EZ"), ZT_T("D1"), 1040, out, 40), RTERROR);
  EXPECT_EQ(xdata_get_pt(ln, ZT_T("3R-EZ"), ZT_T("D1"), 1000, p), RTERROR);
  EXPECT_EQ(xdata_get(ln, ZT_T("VORNEX-LUV"), ZT_T("LCC"), 1000, out, 40), RTERROR);
  EXPECT_EQ(xdata_get(ln, ZT_T("3R-EZ"), ZT_T("D2"), 1000, out, 40), RTERROR);
  EXPECT_EQ(xdata_get_n(ln, ZT_T("3R-EZ"), ZT_T("LCC"), 1000, out, 40, 0), RTERROR);
  EXPECT_EQ(xdata_get(ln, ZT_T("3R-EZ"), ZT_T("D1"), 1000, small, 4), RTERROR);
  EXPECT_EQ(u8(small), "abc");
  EXPECT_EQ(xdata_get(ln, ZT_T("3R-EZ"), ZT_T("LCC"), 1000, small, 4), RTNORM);
  EXPECT_EQ(u8(small), "L-1");
  EXPECT_TRUE(cmds().empty());
}

TEST_F(xdata, searches_and_cuts_on_a_list_in_memory) {
  struct resbuf* apps = acutBuildList(RTSTR, ZT_T("3R-EZ"), 0);
  struct resbuf* data = acdbEntGetX(ln, apps);
  acutRelRb(apps);
  struct resbuf* x = data;
  while (x && x->restype != -3) x = x->rbnext;
  ASSERT_NE(x, nullptr);
  // From the -3 item, passing the application's name.
  struct resbuf* d1 = xdata_find_group(x, ZT_T("D1"));
  ASSERT_NE(d1, nullptr);
  EXPECT_EQ(u8(d1->resval.rstring), "100   BW");
  EXPECT_EQ(rb_find_in_group(d1, 1040)->resval.rreal, 2.5);
  EXPECT_EQ(rb_find_in_group(d1, 1070), nullptr);  // stops at the closer
  EXPECT_NE(rb_find_in_group(d1, 1002), nullptr);
  EXPECT_EQ(xdata_find_item_n(data, ZT_T("PARAM"), 1040, 2)->resval.rreal, 2.0);
  EXPECT_EQ(xdata_find_item_n(data, ZT_T("PARAM"), 1040, 4), nullptr);
  EXPECT_EQ(xdata_find_item(data, ZT_T("NONE"), 1000), nullptr);
  zt_char out[20];
  ASSERT_EQ(xdata_list_get(data, ZT_T("LCC"), 1000, out, 20), RTNORM);
  EXPECT_EQ(u8(out), "L-1");
  EXPECT_EQ(xdata_list_get(data, ZT_T("LCC"), 1040, out, 20), RTERROR);
  EXPECT_EQ(xdata_list_get(data, ZT_T("LCC"), 1000, out, 3), RTERROR);

  ASSERT_EQ(rb_del_xgroup(data, ZT_T("D1")), RTNORM);
  EXPECT_EQ(xdata_find_group(x, ZT_T("D1")), nullptr);
  EXPECT_NE(xdata_find_group(x, ZT_T("PARAM")), nullptr);
  EXPECT_EQ(rb_del_xgroup(data, ZT_T("D1")), RTERROR);
  ASSERT_EQ(rb_cut_xdata(data), RTNORM);
  for (struct resbuf* r = data; r; r = r->rbnext) EXPECT_NE(r->restype, -3);
  EXPECT_EQ(rb_del_xgroup(data, ZT_T("LCC")), RTNORM);  // no extended data at all
  EXPECT_EQ(rb_cut_xdata(data), RTNORM);
  acutRelRb(data);
}

