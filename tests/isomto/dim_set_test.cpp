// The dimension settings dialogs and the rewrite of their rows.
#include <cstdlib>
#include <sstream>

#include "dim_fixture.h"

namespace dim_test {
namespace {

class dim_set : public dim_fixture {
 protected:
  void SetUp() override {
    dim_fixture::SetUp();
    if (HasFatalFailure()) return;
    message(485, "Centre\\Conn 1\\Conn 2\\Conn 3\\Conn 4\\");
    message(486, "Flanged\\Centre F\\");
    message(487, "Ends\\Centre E\\");
    message(1493, "Default\\0.00\\0.05\\0.09\\0.13\\0.18\\0.25\\0.35\\0.50\\0.70\\1.00\\");
  }
  static void message(int n, const std::string& text) {
    acad_free(msg_table[n]);
    msg_table[n] = acad_strdup(zs(text).c_str());
  }
  std::string settings_file() const { return prj_file("DBF/P2417SET.DBF").string(); }
  // The settings table rebuilt from the sample's source without the rows
  // of the codes given.
  void settings_without(const std::vector<std::string>& codes) {
    std::istringstream in(read_text(source_dir() + "/data/project/P2417/DBF/P2417SET.txt"));
    std::string src, line;
    while (std::getline(in, line)) {
      bool drop = false;
      for (const std::string& c : codes) drop = drop || line.rfind(c + " ", 0) == 0;
      if (!drop) src += line + "\n";
    }
    make_table(prj_file("DBF/P2417SET.DBF"), src);
  }
  // The records of the settings file by CODE (10 characters), raw bytes.
  std::map<std::string, std::string> records() const {
    std::string b = read_text(settings_file());
    std::map<std::string, std::string> out;
    size_t head = (unsigned char)b[8] | (unsigned char)b[9] << 8, len = (unsigned char)b[10] | (unsigned char)b[11] << 8;
    for (size_t r = head; r + len <= b.size(); r += len) out[b.substr(r + 1, 10)] = b.substr(r, len);
    return out;
  }
  // The rows as python3-dbfread reads them, "CODE|VALUE_C|VALUE_R|VALUE_N"
  // (empty when it is not installed).
  std::vector<std::string> dbfread_rows() const {
    std::vector<std::string> rows;
#ifndef _WIN32
    std::string out = (dir / "rows.txt").string();
    std::string cmd = "/usr/bin/python3 -c \"import dbfread,sys\n"
                      "t = dbfread.DBF(sys.argv[1], raw=True, encoding='cp1252')\n"
                      "for r in t: print('|'.join(r[f].decode('cp1252') for f in ('CODE','VALUE_C','VALUE_R',"
                      "'VALUE_N')))\" " +
                      settings_file() + " > " + out + " 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) return rows;
    std::istringstream in(read_text(out));
    std::string line;
    while (std::getline(in, line)) rows.push_back(line);
#endif
    return rows;
  }
  static std::string frm_answers(const std::string& body) { return "dialog iso_dim_frm\n" + body + "  press accept\n"; }
};

TEST_F(dim_set, the_points_dialog_reads_and_writes_the_flag_strings) {
  gen_def.fl_wrt_set = 0;
  // Short strings read as padded with "0": the flange's C1 1, the elbow's
  // C3 2 (connection 1).
  zt_strcpy_s(iso_def.dim_c[0], 33, ZT_T("0000001"));
  zt_strcpy_s(iso_def.dim_c[1], 33, ZT_T(""));
  zt_strcpy_s(iso_def.dim_c[2], 33, ZT_T("002"));
  iso_def.dim_df_n = 1;
  answers(frm_answers("  set f17 0\n  set n12 1\n  set n12_pop 1\n  set d13_pop 4\n  set tot 0\n  set wld 1\n") +
          "dialog ok_help_1\n  press accept\n");
  ASSERT_EQ(dlg_iso_dim_frm(), RTNORM) << journal_text();
  used_all();
  EXPECT_TRUE(journal_has("dialog", "iso_dim_frm set f17=1")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "iso_dim_frm set d13=1"));
  EXPECT_TRUE(journal_has("dialog", "iso_dim_frm set d13_pop=1"));
  EXPECT_TRUE(journal_has("dialog", "iso_dim_frm mode f11_pop 1"));  // off: disabled
  EXPECT_TRUE(journal_has("dialog", "iso_dim_frm set 17_t=Flanges"));
  // The flange row's first two columns list message 486, the others 487.
  EXPECT_TRUE(journal_has("dialog", "iso_dim_frm list f17_pop row 1 Centre F"));
  EXPECT_TRUE(journal_has("dialog", "iso_dim_frm list n17_pop row 1 Centre F"));
  EXPECT_TRUE(journal_has("dialog", "iso_dim_frm list n11_pop row 1 Centre E"));
  EXPECT_TRUE(journal_has("dialog", "iso_dim_frm list d17_pop row 4 Conn 4"));
  EXPECT_EQ(u8(iso_def.dim_c[0]), "000000000000000");
  EXPECT_EQ(u8(iso_def.dim_c[1]), "020000000000000");
  EXPECT_EQ(u8(iso_def.dim_c[2]), "005000000000000");
  EXPECT_EQ(iso_def.dim_df_n, 0);
  EXPECT_EQ(iso_def.dim_fw, 1);
  // FL_WRT_SET 0: said, nothing written.
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M719|M1095}"});
  // Cancel changes nothing.
  answers("dialog iso_dim_frm\n  set f11 1\n  press cancel\n");
  EXPECT_EQ(dlg_iso_dim_frm(), RTERROR);
  used_all();
  EXPECT_EQ(u8(iso_def.dim_c[0]), "000000000000000");
}

TEST_F(dim_set, confirmed_rows_are_rewritten_in_place_and_missing_ones_skipped) {
  gen_def.fl_wrt_set = 1;
  settings_without({"ISO_DIM_FW"});
  std::map<std::string, std::string> before = records();
  std::vector<std::string> rows_before = dbfread_rows();
  answers(frm_answers("  set f11 1\n  set tot 0\n") + "dialog ok_can_hlp_1\n  press accept\n");
  ASSERT_EQ(dlg_iso_dim_frm(), RTNORM) << journal_text();
  used_all();
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_can_hlp_1{M719|M692}"});
  std::map<std::string, std::string> after = records();
  ASSERT_EQ(after.size(), before.size());
  std::set<std::string> changed;
  for (const auto& r : after)
    if (before[r.first] != r.second) changed.insert(r.first);
  // C1 gets the flange's toggle; C2, C3 are padded to 15; DF's number "%*d".
  EXPECT_EQ(changed, (std::set<std::string>{"ISO_DIM_C1", "ISO_DIM_C2", "ISO_DIM_C3", "ISO_DIM_DF"}));
  EXPECT_EQ(after["ISO_DIM_C1"].substr(11, 15), "110000100100100");
  EXPECT_EQ(after["ISO_DIM_DF"].substr(83, 6), "     0");
  // The real of DF stays: "%*.*f" wrote only the text settings' reals.
  EXPECT_EQ(after["ISO_DIM_DF"].substr(71, 12), before["ISO_DIM_DF"].substr(71, 12));
  std::vector<std::string> rows = dbfread_rows();
  if (!rows.empty()) {
    ASSERT_EQ(rows.size(), rows_before.size());
    for (size_t i = 0; i < rows.size(); i++) {
      if (rows[i].rfind("ISO_DIM_C", 0) != 0 && rows[i].rfind("ISO_DIM_DF", 0) != 0) {
        EXPECT_EQ(rows[i], rows_before[i]);
      }
    }
  }
  // Declined: in memory only.
  before = records();
  answers(frm_answers("  set f11 0\n") + "dialog ok_can_hlp_1\n  press cancel\n");
  ASSERT_EQ(dlg_iso_dim_frm(), RTNORM);
  used_all();
  EXPECT_EQ(records(), before);
  EXPECT_EQ(u8(iso_def.dim_c[0]).substr(0, 1), "0");
}

TEST_F(dim_set, the_text_settings_take_arrows_styles_and_numbers) {
  gen_def.fl_wrt_set = 1;
  std::map<std::string, std::string> before = records();
  answers("dialog set_txt\n  set ly \"dim new\"\n  set lw 0\n  set th 3.5\n  set ds 8\n  press accept\n"
          "dialog ok_can_hlp_1\n  press accept\n");
  ASSERT_EQ(dlg_iso_dim_txt(ZT_T("M597")), RTNORM) << journal_text();
  used_all();
  EXPECT_TRUE(journal_has("dialog", "set_txt set set_txt=M597"));
  EXPECT_TRUE(journal_has("dialog", "set_txt list arr row 0 ISO_A1")) << journal_text();
  EXPECT_EQ(u8(iso_def.dim_ly), "DIM_NEW");
  EXPECT_EQ(u8(iso_def.dim_ly_ins), "DIM_NEW_INS");
  EXPECT_EQ(iso_def.dim_ly_r, -3);  // the first line weight: the default
  EXPECT_EQ(iso_def.dim_th, 3.5);
  EXPECT_EQ(iso_def.dim_ds, 8);
  EXPECT_EQ(u8(iso_def.dim_ar), "ISO_A1");
  std::map<std::string, std::string> after = records();
  EXPECT_EQ(after["ISO_DIM_LY"].substr(11, 7), "DIM_NEW");
  EXPECT_EQ(after["ISO_DIM_LY"].substr(71, 12), "     -3.0000");
  EXPECT_EQ(after["ISO_DIM_TH"].substr(71, 12), "      3.5000");
  EXPECT_EQ(after["ISO_DIM_DS"].substr(71, 12), "      8.0000");
  EXPECT_EQ(after["ISO_DIM_C1"], before["ISO_DIM_C1"]);
  // No arrow drawing in the symbol folder: said with the path, RTERROR.
  zt_char kept[ZT_PATH_CAP];
  zt_strcpy_s(kept, ZT_PATH_CAP, path_iso);
  zt_strcpy_s(path_iso, ZT_PATH_CAP, ZT_T("D:\\NOWHERE"));
  answers("dialog ok_1_80\n  press accept\n");
  EXPECT_EQ(dlg_iso_dim_txt(ZT_T("M597")), RTERROR);
  used_all();
  zt_strcpy_s(path_iso, ZT_PATH_CAP, kept);
  EXPECT_TRUE(journal_has("dialog", "ok_1_80 set t1=M697 D:\\NOWHERE\\ISO_A*.DWG")) << journal_text();
}

TEST_F(dim_set, the_menus_lead_to_the_points_and_text_settings) {
  gen_def.fl_wrt_set = 0;
  answers("dialog iso_dim3\n  press frm\ndialog iso_dim_frm\n  press cancel\n  press set\n"
          "dialog set_txt\n  press cancel\ndialog iso_dim3\n  press accept\n");
  EXPECT_EQ(dlg_iso_dim3(), RTNORM) << journal_text();
  used_all();
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"iso_dim3", "iso_dim_frm", "set_txt", "iso_dim3"}));
}

}  // namespace
}  // namespace dim_test
