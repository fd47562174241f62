// The text-settings callback in a dialog of the callers' kind.
#include <fstream>
#include <sstream>

#include "cadkit/dlg.h"
#include "cadkit/layer.h"
#include "cadkit/set_txt.h"
#include "host/cmd.h"
#include "host/ss.h"
#include "kit_fixture.h"

namespace {

const char* const set_txt_dcl = R"DCL(
set_txt_test : dialog {
  : edit_box { key = "ly"; } : edit_box { key = "co"; } : edit_box { key = "lw"; }
  : edit_box { key = "arr"; } : edit_box { key = "ts"; } : edit_box { key = "th"; }
  : edit_box { key = "tw"; } : edit_box { key = "ti"; } : edit_box { key = "ds"; }
  : button { key = "pick_pos"; label = "Pick"; }
  ok_cancel_help;
}
)DCL";

// What a text-settings dialog of a command binds.
struct settings {
  zt_char co[8] = {0}, lw[8] = {0}, ts[40] = {0};
  set_txt_buf co_b{co, 8}, lw_b{lw, 8}, ts_b{ts, 40};
  double th = 1, tw = 1, ti = 0, ds = 0;
  int worked = -1;  // the status the driver was asked to work on
};

void setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* s = (settings*)data;
  struct bind {
    const zt_char* key;
    void* cd;
  };
  const bind binds[] = {{ZT_T("ly"), d},       {ZT_T("co"), &s->co_b}, {ZT_T("lw"), &s->lw_b},
                        {ZT_T("arr"), d},      {ZT_T("ts"), &s->ts_b}, {ZT_T("th"), &s->th},
                        {ZT_T("tw"), &s->tw},  {ZT_T("ti"), &s->ti},   {ZT_T("ds"), &s->ds},
                        {ZT_T("pick_pos"), d}, {ZT_T("help"), (void*)ZT_T("Texts")}};
  for (const bind& b : binds) {
    ads_client_data_tile(h, b.key, b.cd);
    ads_action_tile(h, b.key, txt_set_action);
  }
}

int work(int status, dlg_def*, void* data) {
  ((settings*)data)->worked = status;
  return RTERROR;  // the test's driver stops there
}

class text_settings : public kit_test {
 protected:
  void SetUp() override {
    kit_test::SetUp();
    std::ifstream in(source_dir() + "/data/install/ZTE.DCL");
    std::stringstream ss;
    ss << in.rdbuf() << "\n" << set_txt_dcl;
    ads_unload_dialog(dcl_id);
    std::string err;
    ASSERT_EQ(host_dcl_load_text(ss.str(), "test.dcl", &dcl_id, &err), RTNORM) << err;
    std::ifstream hl(source_dir() + "/data/install/ZT_HLP_G.txt");
    std::stringstream hs;
    hs << hl.rdbuf();
    make_table("ZT/ZT_HLP_G.DBF", hs.str());
    dlg_rec_reset(&d);
    dlg_put(d.name, ZT_T("set_txt_test"));
    dlg_put(d.s3, ZT_T("OLD"));
  }
  int run() {
    int status = -1;
    EXPECT_EQ(dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, setup, work, &s, &status), RTNORM);
    return status;
  }
  dlg_def d;
  settings s;
};

TEST_F(text_settings, layer_names_are_cleaned) {
  answers("dialog set_txt_test\nset ly \"pipe 1.2\"\n"
          "set ly \"a\\\"b!c#d'e(f)g*h+i,j.k;l:m?n  \"\n"
          "set ly " + std::string(35, 'L') + "\npress accept\n");
  EXPECT_EQ(run(), DLGOK);
  used_all();
  EXPECT_TRUE(journal_has("dialog set_txt_test set ly=PIPE_1_2")) << journal_text();
  EXPECT_TRUE(journal_has("dialog set_txt_test set ly=A_B_C_D_E_F_G_H_I_J_K_L_M_N"));
  EXPECT_EQ(u8(d.s1), std::string(30, 'L'));
  EXPECT_EQ(s.worked, -1);
}

TEST_F(text_settings, a_layer_that_holds_objects_asks_and_yes_ends_with_status_6) {
  ads_point p1 = {0, 0, 0}, p2 = {1, 0, 0};
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_M"), RTSTR, ZT_T("USED"), RTSTR, ZT_T(""), RTNONE),
            RTNORM);
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_LINE"), RT3DPOINT, p1, RT3DPOINT, p2, RTSTR, ZT_T(""), RTNONE), RTNORM);
  // No: the dialog goes on; the name it started with asks nothing.
  answers("dialog set_txt_test\nset ly USED\ndialog yes_no_1\npress cancel\nset ly OLD\npress cancel\n");
  EXPECT_EQ(run(), DLGCANCEL);
  used_all();
  EXPECT_EQ(s.worked, -1);
  EXPECT_TRUE(journal_has("dialog yes_no_1 set t1=M325 USED M189 1 M326")) << journal_text();
  EXPECT_EQ(journal_with("dialog", "yes_no_1 open").size(), 1u);
  EXPECT_EQ(host_ss_open_count(), 0);

  // Yes: the dialog ends with 6 for its driver, the objects in the set.
  start();
  answers("dialog set_txt_test\nset ly USED\ndialog yes_no_1\npress accept\n");
  run();
  used_all();
  EXPECT_EQ(s.worked, SET_TXT_LAYER_USED);
  int32_t n = 0;
  ASSERT_EQ(acedSSLength(ss_confirm_set, &n), RTNORM);
  EXPECT_EQ(n, 1);
  acedSSFree(ss_confirm_set);
}

TEST_F(text_settings, values_styles_and_numbers) {
  answers("dialog set_txt_test\nset co 3\nset lw 0.35\nset arr 2\nset ts \"  romans  \"\n"
          "set th \"2.5  \"\nset tw 0.8\nset ti x\ndialog ok_1\npress accept\nset ds 7\npress pick_pos\n"
          "press help\ndialog win_help\npress accept\npress accept\n");
  EXPECT_EQ(run(), DLGOK);
  used_all();
  EXPECT_EQ(u8(s.co), "3");
  EXPECT_EQ(u8(s.lw), "0.35");
  EXPECT_EQ(u8(d.idx), "2");
  EXPECT_EQ(u8(s.ts), "ROMANS");
  EXPECT_EQ(s.th, 2.5);
  EXPECT_EQ(s.tw, 0.8);
  EXPECT_EQ(s.ti, 0);  // not a number: kept
  EXPECT_EQ(s.ds, 7);
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=x M424"));
  EXPECT_TRUE(journal_has("dialog win_help set title=M97 Texts"));
  EXPECT_EQ(journal_with("dialog", "win_help list list row").size(), 3u);
}

}  // namespace
