// View records: the FL string in both forms, reading a view insert and its
// failures, writing it whole and by item, collecting the views of the
// drawing, the layout and viewport tables, and the erasure by layer filter.
#include "cadkit/sysvar.h"
#include "plan_fixture.h"

using namespace plan_test;

namespace {

class view_rec_test : public plan_fixture {};

std::string fl_of(const view_rec& v, short engine) {
  zt_char t[40];
  view_fl_format(&v, engine, t, 40);
  return u8(t);
}

// Each string parsed by the reader of its column; the switches and codes
// read, then the string written again in that form.
TEST_F(view_rec_test, fl_strings_read_and_written_in_both_forms) {
  struct fl_case {
    const char* what;
    const char* fl;
    short engine;  // the reader: 1 solid-profile, 0 symbolic
    const char* sw;  // pip equ luv 4 5 ly2 axis new old dmin dmax ly log
    const char* d_min;
    const char* d_max;
    const char* again;
  };
  const fl_case cases[] = {
      {"solid-profile form", "1101100111125    300   01", 1, "1101100111101", "25    ", "300   ",
       "1101100111125    300   01"},
      {"symbolic form by the solid-profile reader: log 0", "101110011002000  300   1", 1, "1011100110010",
       "2000  ", "300   ", "101110011002000  300   10"},
      {"symbolic form by its reader", "101110011002000  300   1", 0, "101110011001-", "2000  ", "300   ",
       "101110011002000  300   1"},
      {"non-digits read 0", "1x1?1a1b1c125    300   z1", 1, "1010101010101", "25    ", "300   ",
       "1010101010125    300   01"},
      {"short string: the rest 0, a cut code blank", "11001010111150", 1, "1100101011100", "150   ", "      ",
       "11001010111150         00"},
      {"empty string", "", 1, "0000000000000", "      ", "      ", "00000000000            00"},
  };
  for (const fl_case& c : cases) {
    view_rec v{};
    if (c.engine == 1) view_fl_parse(&v, zs(c.fl).c_str());
    else view_fl_parse_old(&v, zs(c.fl).c_str());
    short four = c.engine == 1 ? v.ext_tog : v.pip_sym, five = c.engine == 1 ? v.hid_tog : v.op_row;
    std::string sw;
    for (short s : {v.pip_tog, v.equ_tog, v.luv_tog, four, five, v.ly2_tog, v.axis_tog, v.new_tog, v.old_tog,
                    v.d_min_tog, v.d_max_tog, v.ly_tog})
      sw += std::to_string(s);
    sw += c.engine == 1 ? std::to_string(v.log_tog) : "-";
    EXPECT_EQ(sw, c.sw) << c.what;
    EXPECT_EQ(u8(v.d_min), c.d_min) << c.what;
    EXPECT_EQ(u8(v.d_max), c.d_max) << c.what;
    EXPECT_EQ(fl_of(v, c.engine), c.again) << c.what;
  }
}

// A new view: the name upper-cased with blanks "_", the layers of the name
// and the suffixes, the box of VIEW_2D_BL at the origin, no layout.
TEST_F(view_rec_test, a_new_view_takes_the_defaults_of_the_settings) {
  zt_strcpy_s(gen_def.view_2d_fl, 33, ZT_T("0110000000025    300   10"));
  gen_def.view_2d_bl_r = 500;
  view_rec v{};
  zt_strcpy_s(v.view, VIEW_TXT_CAP, ZT_T("plan 1"));
  view_rec_init(&v);
  EXPECT_EQ(u8(v.view), "PLAN_1");
  EXPECT_EQ(u8(v.layer_pip1[0]), "PLAN_1PL_P1");
  EXPECT_EQ(u8(v.layer_pip1[1]), "PLAN_1PL_P1_X");
  EXPECT_EQ(u8(v.layer_equ[2]), "PLAN_1PL_E_H");
  EXPECT_EQ(u8(v.layer_ext[0]), "PLAN_1PL_R");
  EXPECT_EQ(u8(v.layer_ext[1]), "PLAN_1PL_R_H");
  EXPECT_EQ(v.pip_d1, 100.0);
  EXPECT_EQ(v.scale[2], 500.0);
  EXPECT_EQ(v.normal[2], 1.0);
  EXPECT_EQ(u8(v.layout), "-");
  EXPECT_EQ(u8(v.vport_h), "-");
  EXPECT_EQ(v.equ_tog, 1);
  EXPECT_EQ(v.pip_tog, 0);
  EXPECT_EQ(v.log_tog, 0);
  EXPECT_EQ(fl_of(v, 1), "0110000000025    300   10");
}

TEST_F(view_rec_test, a_view_reads_with_its_viewport_and_limits) {
  view_def d;
  d.fl = "1111111111125    300   11";
  std::string h = view(d, {10, 20, 30});
  view_rec v{};
  ASSERT_EQ(read(h, &v), RTNORM) << host_transcript();
  EXPECT_EQ(u8(v.view), "V1");
  EXPECT_EQ(v.vport_ok, 1);
  EXPECT_EQ(v.vport_dir[2], 1.0);
  EXPECT_EQ(u8(v.vport_h), vport_handle());
  EXPECT_EQ(v.ins_pt[1], 20.0);
  EXPECT_EQ(v.scale[0], 1000.0);
  EXPECT_EQ(v.d_min_val, 33.7);
  EXPECT_EQ(v.d_max_val, 323.9);
  EXPECT_EQ(u8(v.layer_pip2[1]), "V1PL_P2_X");
  EXPECT_EQ(u8(v.layer_ext[1]), "V1PL_R_H");
  EXPECT_EQ(v.pip_d2, 80.0);
  EXPECT_TRUE(boxes().empty());
}

// Reading failures and warnings: which boxes, and whether the read goes on.
TEST_F(view_rec_test, reading_failures_and_warnings) {
  const std::string t = "M445 M962 V1";
  struct read_case {
    const char* what;
    view_def d;
    std::string answers;
    int rc;
    std::vector<std::string> boxes;
  };
  view_def neg;
  neg.sy = -1;
  view_def no_layout;
  no_layout.drop = {"LAYOUT"};
  view_def gone_vp;
  gone_vp.vport = "FFFF";
  view_def small_rot;
  small_rot.rot = 0.005;
  view_def big_rot;
  big_rot.rot = 0.02;
  view_def no_fl;
  no_fl.drop = {"FL"};
  view_def no_pip2;
  no_pip2.drop = {"LAYER_PIP2"};
  view_def no_ext;
  no_ext.layer_ext = false;
  const read_case cases[] = {
      {"e10: a scale below 0", neg, ok("ok_help_1"), RTERROR, {"ok_help_1{" + t + "|M1255}"}},
      {"e11: no layout, the read goes on", no_layout, ok("ok_help_2"), RTNORM, {"ok_help_2{" + t + "|M1438}"}},
      {"e13: the viewport is gone", gone_vp, ok("ok_help_2"), RTNORM, {"ok_help_2{" + t + "|M1443}"}},
      {"e15: 0.005 rad accepted", small_rot, "", RTNORM, {}},
      {"e15: 0.02 rad refused", big_rot, ok("ok_help_1"), RTERROR, {"ok_help_1{" + t + "|M1448}"}},
      {"no FL: refused without a box", no_fl, "", RTERROR, {}},
      {"no LAYER_PIP2: refused", no_pip2, "", RTERROR, {}},
      {"no LAYER_EXT: made of the name", no_ext, "", RTNORM, {}},
  };
  for (const read_case& c : cases) {
    std::string h = view(c.d);
    host_journal_clear();
    answers(c.answers);
    view_rec v{};
    EXPECT_EQ(read(h, &v), c.rc) << c.what << host_transcript();
    EXPECT_EQ(boxes(), c.boxes) << c.what;
    used_all();
    if (c.d.drop == std::vector<std::string>{"LAYOUT"}) {
      EXPECT_EQ(u8(v.layout), "-") << c.what;
      EXPECT_EQ(v.vport_ok, 0) << c.what;
    }
    if (c.d.vport == "FFFF") {
      EXPECT_EQ(v.vport_ok, 0) << c.what;
    }
    if (!c.d.layer_ext) {
      EXPECT_EQ(u8(v.layer_ext[0]), "V1PL_R") << c.what;
    }
    ads_name e;
    ASSERT_TRUE(ent(h, e));
    acdbEntDel(e);
  }
}

// The value "-" names no viewport: e13 and the read goes on; a viewport
// whose direction lies off the axes warns with e18 and counts as found.
TEST_F(view_rec_test, a_dash_viewport_and_a_slanted_viewport) {
  view_def dash;
  dash.vport = "-";
  std::string h = view(dash);
  answers(ok("ok_help_2"));
  view_rec v{};
  EXPECT_EQ(read(h, &v), RTNORM);
  EXPECT_EQ(v.vport_ok, 0);
  used_all();

  ads_name vp;
  ASSERT_TRUE(ent(vport_handle(), vp));
  struct resbuf* d = acdbEntGet(vp);
  for (struct resbuf* r = d; r; r = r->rbnext)
    if (r->restype == 16) r->resval.rpoint[0] = 1;
  ASSERT_EQ(acdbEntMod(d), RTNORM);
  acutRelRb(d);
  std::string h2 = view(view_def{});
  host_journal_clear();
  answers(ok("ok_help_2"));
  view_rec w{};
  EXPECT_EQ(read(h2, &w), RTNORM);
  EXPECT_EQ(w.vport_ok, 1);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_2{M445 M962 V1|M1450}"});
  used_all();
}

// The diameter limits: a code that the table lacks reads 2000 as the
// maximum and 0 as the minimum.
TEST_F(view_rec_test, unknown_diameter_codes_read_as_the_widest_limits) {
  view_def d;
  d.fl = "1110100001199    99    01";
  view_rec v{};
  ASSERT_EQ(read(view(d), &v), RTNORM);
  EXPECT_EQ(v.d_max_val, 2000.0);
  EXPECT_EQ(v.d_min_val, 0.0);
}

// The symbolic reader reads neither LAYOUT nor VPORT_H, takes FL in its
// form and keeps the insertion point it was given.
TEST_F(view_rec_test, the_symbolic_reader) {
  pl_ext_engine = 0;
  view_def d;
  d.drop = {"LAYOUT", "VPORT_H", "LAYER_EXT"};
  d.fl = "101110011002000  300   1";
  d.rot = 0.5;
  std::string h = view(d, {5, 5, 5});
  view_rec v{};
  ASSERT_TRUE(ent(h, v.en));
  EXPECT_EQ(view_read_old(&v), RTNORM);
  EXPECT_EQ(v.pip_sym, 1);
  EXPECT_EQ(v.op_row, 1);
  EXPECT_EQ(v.ins_pt[0], 0.0);
  EXPECT_EQ(u8(v.layer_equ[2]), "V1PL_E_H");
  EXPECT_TRUE(boxes().empty());
}

// Whole: every group written, in order, also those the insert lacked; by
// item: only the groups the insert has.
TEST_F(view_rec_test, view_write_whole_and_by_item) {
  view_def d;
  d.layer_ext = false;
  d.drop = {"LAYOUT"};
  std::string h = view(d);
  answers(ok("ok_help_2"));
  view_rec v{};
  ASSERT_EQ(read(h, &v), RTNORM);
  used_all();
  v.pip_d2 = 51;
  zt_strcpy_s(v.layer_equ[0], VIEW_TXT_CAP, ZT_T("EQU_NEW"));
  zt_strcpy_s(v.layout, VIEW_TXT_CAP, ZT_T("Layout1"));
  ASSERT_EQ(view_write(&v, 0), RTNORM);
  EXPECT_EQ(item(h, "PIP_D2"), "51");
  EXPECT_EQ(item(h, "LAYER_EQU"), "EQU_NEW");
  EXPECT_EQ(item(h, "LAYER_EXT"), "");
  EXPECT_EQ(item(h, "LAYOUT"), "");
  ASSERT_EQ(view_write(&v, 1), RTNORM);
  EXPECT_EQ(item(h, "LAYER_EXT"), "V1PL_R");
  EXPECT_EQ(item(h, "LAYOUT"), "Layout1");
  EXPECT_EQ(item(h, "FL"), "1110100000025    300   01");
  // The groups in their order.
  ads_name e;
  ASSERT_TRUE(ent(h, e));
  struct resbuf* apps = acutBuildList(RTSTR, app_zt, 0);
  struct resbuf* data = acdbEntGetX(e, apps);
  acutRelRb(apps);
  std::string order;
  bool open = false;
  for (struct resbuf* r = data; r; r = r->rbnext) {
    if (r->restype == 1002) open = u8(r->resval.rstring) == "{";
    else if (open && r->restype == 1000) {
      order += u8(r->resval.rstring) + " ";
      open = false;
    }
  }
  acutRelRb(data);
  EXPECT_EQ(order, "VIEW FL LAYOUT VPORT_H LAYER_PIP1 LAYER_PIP2 LAYER_EQU LAYER_LUV LAYER_EXT PIP_D1 PIP_D2 ")
      << "the groups in their order";
}

// The box written back: point, scales and rotation.
TEST_F(view_rec_test, the_box_goes_back_into_the_insert) {
  std::string h = view(view_def{});
  view_rec v{};
  ASSERT_EQ(read(h, &v), RTNORM);
  v.ins_pt[0] = 250;
  v.scale[2] = 4000;
  ASSERT_EQ(view_insert_put(&v), RTNORM);
  view_rec w{};
  ASSERT_EQ(read(h, &w), RTNORM);
  EXPECT_EQ(w.ins_pt[0], 250.0);
  EXPECT_EQ(w.scale[2], 4000.0);
}

// An unreadable view whose deletion is declined stays in the solid-profile
// list and leaves the symbolic one; an insert without VIEW ends the
// collection.
TEST_F(view_rec_test, view_collect_against_view_collect_old) {
  view(view_def{});
  view_def bad;
  bad.name = "V2";
  bad.drop = {"PIP_D1"};
  view(bad);
  for (int solid : {1, 0}) {
    pl_ext_engine = (short)solid;
    dbft* lay = dbft_new();
    dbf* tvp = dbf_new();
    ASSERT_EQ(layout_vport_table(lay, tvp), RTNORM);
    dbf* views = dbf_new();
    ASSERT_EQ(view_table_define(views), RTNORM);
    host_journal_clear();
    answers(no("ok_can_hlp_1"));
    int n = -1;
    EXPECT_EQ(solid ? view_collect(views, &n, tvp) : view_collect_old(views, &n), RTNORM);
    EXPECT_EQ(n, solid ? 2 : 1) << solid;
    EXPECT_EQ(boxes(), std::vector<std::string>{"ok_can_hlp_1{M445|M952}"});
    used_all();
    dbf_free(views);
    dbf_free(tvp);
    dbft_free(lay);
  }
  // Accepted: the insert goes.
  dbf* views = dbf_new();
  ASSERT_EQ(view_table_define(views), RTNORM);
  answers(ok("ok_can_hlp_1"));
  int n = -1;
  EXPECT_EQ(view_collect_old(views, &n), RTNORM);
  EXPECT_EQ(n, 1);
  used_all();
  dbf_free(views);
  dbf* again = dbf_new();
  ASSERT_EQ(view_table_define(again), RTNORM);
  EXPECT_EQ(view_collect_old(again, &n), RTNORM);
  EXPECT_EQ(n, 1) << "no question once the insert is gone";
  // An insert of the block without VIEW: the collection fails.
  ads_name e;
  insert("0", "VIEW_BL", {0, 0, 0}, e);
  answers(ok("ok_help_1"));
  EXPECT_EQ(view_collect_old(again, &n), RTERROR);
  used_all();
  dbf_free(again);
}

TEST_F(view_rec_test, layout_and_viewport_tables) {
  dbft* lay = dbft_new();
  dbf* tvp = dbf_new();
  ASSERT_EQ(layout_vport_table(lay, tvp), RTNORM) << host_transcript();
  ASSERT_NE(lay->head, nullptr);
  zt_char name[100];
  lay->curr = lay->head;
  ASSERT_EQ(dbft_field(ZT_T("LAYOUT"), lay, name), RTNORM);
  EXPECT_EQ(u8(name), "Layout1");
  EXPECT_EQ(lay->head->next, nullptr);
  ASSERT_NE(tvp->head, nullptr);
  tvp->curr = tvp->head;
  EXPECT_EQ(u8(dbf_field(ZT_T("410"), tvp)->resval.rstring), "Layout1");
  EXPECT_EQ(u8(dbf_field(ZT_T("5"), tvp)->resval.rstring), vport_handle());
  EXPECT_EQ(dbf_field(ZT_T("16"), tvp)->resval.rpoint[2], 1.0);
  EXPECT_TRUE(journal_has("cmd", "_-LAYOUT _SET Layout1")) << journal_text();
  int32_t tile = 0;
  EXPECT_EQ(get_sysvar_int(ZT_T("TILEMODE"), &tile), RTNORM);
  EXPECT_EQ(tile, 1) << "the model again";
  dbf_free(tvp);
  dbft_free(lay);
  // A drawing without layouts.
  open(AREA100);
  dbft* l2 = dbft_new();
  dbf* t2 = dbf_new();
  EXPECT_EQ(layout_vport_table(l2, t2), RTERROR);
  dbf_free(t2);
  dbft_free(l2);
}

TEST_F(view_rec_test, ss_layer_erase_asks_only_when_there_is_something) {
  EXPECT_EQ(ss_layer_erase(ZT_T("V9PL_*,V9X*")), RTNORM);
  EXPECT_TRUE(boxes().empty());
  ads_name a, b;
  line("V9PL_P1", {0, 0, 0}, {1, 0, 0}, a);
  line("V9PL_E_H", {0, 0, 0}, {1, 0, 0}, b);
  answers(no("ok_can_hlp_1"));
  EXPECT_EQ(ss_layer_erase(ZT_T("V9PL_*,V9X*")), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_can_hlp_1{M448|M325 V9PL_*,V9X* M189 2 M326}"});
  struct resbuf* still = acdbEntGet(a);
  EXPECT_NE(still, nullptr);
  acutRelRb(still);
  answers(ok("ok_can_hlp_1"));
  EXPECT_EQ(ss_layer_erase(ZT_T("V9PL_*,V9X*")), RTNORM);
  used_all();
  ads_name c;
  line("OTHER", {0, 0, 0}, {1, 0, 0}, c);
  EXPECT_EQ(ss_layer_erase(ZT_T("V9PL_*,V9X*")), RTNORM) << "nothing left on them";
}

// The output layers of the switched-on kinds are made, with their "_X"
// layers only for old objects and "_H" only for hidden lines; a layer is
// cleared after its question; the view's layout and viewport switched on.
TEST_F(view_rec_test, output_layers_made_cleared_and_the_viewport_switched_on) {
  view_def d;
  d.fl = "1101100010025    300   01";  // pipes, equipment, other, hidden, old
  view_rec v{};
  ASSERT_EQ(read(view(d), &v), RTNORM);
  EXPECT_EQ(view_layers_ready(&v), RTNORM);
  auto has = [](const char* l) {
    struct resbuf* r = acdbTblSearch(ZT_T("LAYER"), zs(l).c_str(), 0);
    acutRelRb(r);
    return r != nullptr;
  };
  for (const char* l : {"V1PL_P1", "V1PL_P1_X", "V1PL_P1_H", "V1PL_E", "V1PL_E_X", "V1PL_R", "V1PL_R_H"})
    EXPECT_TRUE(has(l)) << l;
  for (const char* l : {"V1PL_P2", "V1PL_S", "V1PL_R_X"}) EXPECT_FALSE(has(l)) << l;

  ads_name a;
  line("V1PL_P1", {0, 0, 0}, {1, 0, 0}, a);
  answers(no("yes_no_1"));
  EXPECT_EQ(layer_clear(ZT_T("V1PL_P1")), RTERROR);
  answers(ok("yes_no_1"));
  EXPECT_EQ(layer_clear(ZT_T("V1PL_P1")), RTNORM);
  used_all();
  EXPECT_EQ(boxes().back(), "yes_no_1{M448|M325 V1PL_P1 M189 1 M326}");
  EXPECT_EQ(layer_clear(ZT_T("V1PL_P1")), RTERROR) << "nothing left on it";

  dbft* lay = dbft_new();
  dbf* tvp = dbf_new();
  ASSERT_EQ(layout_vport_table(lay, tvp), RTNORM);
  tvp->curr = tvp->head;
  ads_name vp;
  list_get_ename(vp, dbf_field(ZT_T("-1"), tvp));
  EXPECT_EQ(layout_vport_on(ZT_T("Layout1"), vp), RTNORM) << host_transcript();
  EXPECT_EQ(layout_vport_on(ZT_T("NoSuchLayout"), vp), RTERROR);
  dbf_free(tvp);
  dbft_free(lay);
}

}  // namespace
