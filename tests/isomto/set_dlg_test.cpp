// The table settings "mto_set" and the text settings "set_txt" of the
// material lists: the tiles that follow the switches, the number boxes, a
// picked table position, the record and the rows of the project settings.
#include <map>

#include "cadkit/dlg.h"
#include "cadkit/layer.h"
#include "cadkit/tstyle.h"
#include "mto_fixture.h"

namespace {

using namespace mto_test;

class set_dlg : public mto_fixture {
 protected:
  void SetUp() override {
    mto_fixture::SetUp();
    if (HasFatalFailure()) return;
    message(1493, "Default\\0.00\\0.05\\0.09\\0.13\\0.18\\0.25\\0.35\\0.50\\0.70\\1.00\\");
    settings_before = records();
  }
  static void message(int n, const std::string& text) {
    acad_free(msg_table[n]);
    msg_table[n] = acad_strdup(zs(text).c_str());
  }
  // The records of the project settings table by CODE (the record's bytes
  // after its deletion flag: CODE at 0, VALUE_C at 10, VALUE_R at 70,
  // VALUE_N at 82).
  std::map<std::string, std::string> records() const {
    std::string b = read_text(prj_file("DBF/P2417SET.DBF").string());
    std::map<std::string, std::string> out;
    size_t head = (unsigned char)b[8] | (unsigned char)b[9] << 8, len = (unsigned char)b[10] | (unsigned char)b[11] << 8;
    for (size_t r = head; r + len <= b.size(); r += len) {
      std::string code = b.substr(r + 1, 10);
      out[code.substr(0, code.find_last_not_of(' ') + 1)] = b.substr(r + 1, len - 1);
    }
    return out;
  }
  // The codes whose records changed.
  std::vector<std::string> changed() const {
    std::vector<std::string> v;
    for (const auto& r : records())
      if (settings_before.at(r.first) != r.second) v.push_back(r.first);
    return v;
  }
  // The last value the program gave a tile of a dialog.
  static std::string tile(const std::string& dlg, const std::string& key) {
    std::string v, head = dlg + " set " + key + "=";
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(head, 0) == 0) v = l.substr(head.size());
    return v;
  }
  // The last mode of a tile: true enabled.
  static bool enabled(const std::string& dlg, const std::string& key) {
    std::string head = dlg + " mode " + key + " ", last;
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(head, 0) == 0) last = l.substr(head.size());
    EXPECT_FALSE(last.empty()) << key;
    return last == "0";
  }
  static std::string memory_only() { return "dialog ok_help_1\n  press accept\n"; }
  int table_settings(const std::string& actions, const std::string& after = memory_only(), short kind = 1) {
    host_journal_clear();
    answers("dialog mto_set\n" + actions + "  press accept\n" + after);
    return dlg_mto_set(kind, mto_def_of(kind));
  }
  std::map<std::string, std::string> settings_before;
};

// ---- Table settings ----------------------------------------------------------------

TEST_F(set_dlg, the_implied_items_switch_takes_the_ig_switch_with_it) {
  mto_def* s = mto_def_of(1);
  const struct {
    const char* actions;
    short ax, ig;
  } cases[] = {{"  set imp_tog 0\n", 0, 0},
               {"  set imp_tog 0\n  set imp_tog 1\n", 1, 0},  // shown off, kept off
               {"", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.actions);
    s->mto_tg = 1;
    s->mto_ax = 1;
    s->mto_ig = 1;
    ASSERT_EQ(table_settings(c.actions), RTNORM) << journal_text();
    EXPECT_EQ(host_answers_left(), 0);
    EXPECT_EQ(s->mto_ax, c.ax);
    EXPECT_EQ(s->mto_ig, c.ig);
  }
  EXPECT_TRUE(enabled("mto_set", "tag_tog_ig"));
  // Switched off, the tile shows 0 and the offsets close.
  s->mto_ax = 1;
  ASSERT_EQ(table_settings("  set imp_tog 0\n"), RTNORM);
  EXPECT_EQ(tile("mto_set", "tag_tog_ig"), "0");
  EXPECT_FALSE(enabled("mto_set", "imp_tag_x"));
  EXPECT_FALSE(enabled("mto_set", "tag_tog_ig"));
}

TEST_F(set_dlg, the_reference_line_choice_opens_with_the_third_table_position) {
  mto_def* s = mto_def_of(1);
  s->mto_tg = 1;
  s->mto_tb = 1;
  s->mto_tl = 1;
  ASSERT_EQ(table_settings("  set tb_row tb_3\n  set lref_row lref_2\n"), RTNORM) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "mto_set mode lref_row 1"));  // at the opening
  EXPECT_TRUE(enabled("mto_set", "lref_row"));
  EXPECT_EQ(s->mto_tb, 3);
  EXPECT_EQ(s->mto_tl, 2);
  // The tag switch off closes the tag tiles; on again, the reference line
  // follows the table position shown.
  ASSERT_EQ(table_settings("  set tag_tog 0\n"), RTNORM) << journal_text();
  for (const char* k : {"tb_row", "lref_row", "tag_tog_ps", "cmp_tag_x", "imp_tog", "imp_tag_y", "tag_tog_ig"})
    EXPECT_FALSE(enabled("mto_set", k)) << k;
  EXPECT_EQ(s->mto_tg, 0);
  ASSERT_EQ(table_settings("  set tag_tog 1\n"), RTNORM) << journal_text();
  EXPECT_TRUE(enabled("mto_set", "tb_row"));
  EXPECT_TRUE(enabled("mto_set", "lref_row"));
  EXPECT_EQ(s->mto_tg, 1);
}

TEST_F(set_dlg, number_boxes_a_bad_entry_typed_and_picked_positions) {
  mto_def* s = mto_def_of(1);
  s->mto_tg = 1;
  s->mto_ax = 1;
  ASSERT_EQ(table_settings("  set x abc\n  dialog ok_1\n    press accept\n  set y 12.34\n  set imp_tag_x 1.5\n"),
            RTNORM)
      << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(boxes().front(), "ok_1{M448|M446 M699 M424}");
  EXPECT_TRUE(journal_has("dialog", "mto_set mode x 2"));
  EXPECT_TRUE(journal_has("dialog", "mto_set mode x 3"));
  EXPECT_EQ(tile("mto_set", "x"), "       0.0");
  EXPECT_EQ(tile("mto_set", "y"), "      12.3");
  EXPECT_EQ(tile("mto_set", "imp_tag_x"), " 1.50");
  EXPECT_EQ(s->mto_px, 0.0);
  EXPECT_DOUBLE_EQ(s->mto_py, 12.3);
  EXPECT_DOUBLE_EQ(s->mto_ax_r, 1.5);
  // A picked point, shown without decimals in the dialog opened again; a
  // cancelled pick keeps the values.
  host_journal_clear();
  answers("dialog mto_set\n  press pick_pos\npoint 123.4,56.7\ndialog mto_set\n  press pick_pos\ncancel\n"
          "dialog mto_set\n  press accept\n" +
          memory_only());
  ASSERT_EQ(dlg_mto_set(1, s), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_TRUE(journal_begins("cmd", "_UCS "));  // the view's UCS, in the host's own form
  EXPECT_EQ(tile("mto_set", "x"), "       123");
  EXPECT_EQ(tile("mto_set", "y"), "        57");
  EXPECT_EQ(s->mto_px, 123.0);
  EXPECT_EQ(s->mto_py, 57.0);
}

TEST_F(set_dlg, the_values_kept_in_memory_only_or_written_into_their_rows) {
  mto_def* s = mto_def_of(2);
  mto_def before = *s;
  // Cancelled: nothing changes.
  host_journal_clear();
  answers("dialog mto_set\n  set ss_row ss_2\n  press cancel\n");
  EXPECT_EQ(dlg_mto_set(2, s), RTERROR);
  EXPECT_EQ(s->mto_ss, before.mto_ss);
  // FL_WRT_SET 0: the record only.
  gen_def.fl_wrt_set = 0;
  ASSERT_EQ(table_settings("  set ss_row ss_2\n  set wld_tog 0\n", memory_only(), 2), RTNORM) << journal_text();
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M719|M1095}"});
  EXPECT_EQ(tile("mto_set", "mto_set"), "M698: M1018");
  EXPECT_EQ(tile("mto_set", "file_t"), "M465 J24001.MTO");
  EXPECT_EQ(s->mto_ss, 2);
  EXPECT_EQ(s->mto_px_n, 0);
  EXPECT_TRUE(changed().empty());
  // Written: the spool rows of the values, nothing else.
  gen_def.fl_wrt_set = 1;
  ASSERT_EQ(table_settings("  set tt_row tt_2\n  set x 410\n  set cmp_tag_y 7\n",
                           "dialog ok_can_hlp_1\n  press accept\n", 2),
            RTNORM)
      << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 mode cancel 2"));
  EXPECT_EQ(changed(), (std::vector<std::string>{"SPL_MTO_GY", "SPL_MTO_PX", "SPL_MTO_SS", "SPL_MTO_TT"}));
  std::map<std::string, std::string> r = records();
  EXPECT_EQ(r["SPL_MTO_SS"].substr(82), "     2");
  EXPECT_EQ(r["SPL_MTO_TT"].substr(82), "     2");
  EXPECT_EQ(r["SPL_MTO_PX"].substr(70), "    410.0000     0");
  EXPECT_EQ(r["SPL_MTO_GY"].substr(70, 12), "      7.0000");
  // Declined: the record keeps the change, the table does not.
  ASSERT_EQ(table_settings("  set wei_tog 1\n", "dialog ok_can_hlp_1\n  press cancel\n", 2), RTNORM);
  EXPECT_EQ(s->mto_wt, 1);
  EXPECT_EQ(records()["SPL_MTO_WT"], settings_before["SPL_MTO_WT"]);
  EXPECT_EQ(dlg_mto_set(3, s), RTERROR);
}

}  // namespace

// ---- Text settings ---------------------------------------------------------------

namespace {

class txt_dlg : public set_dlg {
 protected:
  int text_settings(const std::string& actions, const std::string& after = memory_only(), short kind = 1) {
    host_journal_clear();
    answers("dialog set_txt\n" + actions + "  press accept\n" + after);
    return dlg_mto_txt(kind);
  }
  // The rows a list of "set_txt" was filled with.
  static std::vector<std::string> list_rows(const std::string& key) {
    std::vector<std::string> v;
    std::string head = "set_txt list " + key + " row ";
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(head, 0) == 0) {
        std::string r = l.substr(head.size());
        r = r.substr(r.find(' ') + 1);
        v.push_back(r.substr(0, r.find_last_not_of(' ') + 1));
      }
    return v;
  }
  static void style(const char* name, const char* font) {
    ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-STYLE"), RTSTR, zs(name).c_str(), RTSTR, zs(font).c_str(), RTREAL, 0.0,
                           RTREAL, 1.0, RTREAL, 0.0, RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("_N"), RTNONE),
              RTNORM)
        << journal_text();
  }
  // The index of a style in the dialog's list.
  static std::string style_idx(const char* name) {
    dbft* t = dbft_new();
    EXPECT_EQ(tstyle_load(t), RTNORM);
    zt_char idx[8] = ZT_T("");
    EXPECT_EQ(popup_idx(t, ZT_T("STYLE"), zs(name).c_str(), idx), RTNORM);
    dbft_free(t);
    return u8(idx);
  }
};

}  // namespace

TEST_F(txt_dlg, a_typed_layer_is_cleaned_and_kept_in_memory_only) {
  gen_def.fl_wrt_set = 0;
  ASSERT_EQ(text_settings("  set ly \"A B.C\"\n  set th abc\n  dialog ok_1\n    press accept\n  set tw 0.9\n"),
            RTNORM)
      << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(tile("set_txt", "ly"), "A_B_C");
  EXPECT_EQ(tile("set_txt", "set_txt"), "M764: M1017");
  EXPECT_EQ(tile("set_txt", "tw"), " 0.90");
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M446|abc M402}", "ok_help_1{M719|M1095}"}));
  mto_def* s = mto_def_of(1);
  EXPECT_EQ(u8(s->mto_ly), "A_B_C");
  EXPECT_DOUBLE_EQ(s->mto_th, 2.5);
  EXPECT_DOUBLE_EQ(s->mto_tw, 0.9);
  EXPECT_TRUE(changed().empty());
}

TEST_F(txt_dlg, the_erasure_of_a_typed_layer_is_offered_once) {
  ads_name a, b;
  line("OLD_MTO", {0, 0, 0}, {10, 0, 0}, a);
  line("OLD_MTO", {0, 5, 0}, {10, 5, 0}, b);
  ASSERT_EQ(text_settings("  set ly OLD_MTO\n  dialog yes_no_1\n    press accept\ndialog set_txt\n  set ly OLD_MTO\n"
                          "  set ly ISO_MTO\n"),
            RTNORM)
      << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"yes_no_1{M448|M325 OLD_MTO M189 2 M326}", "ok_help_1{M719|M1095}"}));
  EXPECT_TRUE(journal_has("cmd", "_-LAYER _THAW OLD_MTO \"\""));
  EXPECT_EQ(acdbEntGet(a), nullptr);
  EXPECT_EQ(acdbEntGet(b), nullptr);
  EXPECT_EQ(u8(mto_def_of(1)->mto_ly), "ISO_MTO");
}

TEST_F(txt_dlg, the_tag_drawings_leave_out_the_numbered_variants) {
  std::ofstream(inst_file("ISO/ISO_DIN/MTO_TAGX.dxf")) << "0\nEOF\n";
  ASSERT_EQ(text_settings("  set arr 1\n"), RTNORM) << journal_text();
  EXPECT_EQ(list_rows("arr"), (std::vector<std::string>{"MTO_TAG", "MTO_TAGX"}));
  EXPECT_EQ(tile("set_txt", "arr"), "0");
  EXPECT_EQ(u8(mto_def_of(1)->mto_gx_c), "MTO_TAGX");
  // No tag drawing: the dialog does not open.
  for (const auto& f : std::filesystem::directory_iterator(inst_file("ISO/ISO_DIN")))
    if (f.path().filename().string().rfind("MTO_T", 0) == 0) std::filesystem::remove(f.path());
  host_journal_clear();
  answers("dialog ok_1_80\n  press accept\n");
  ASSERT_EQ(dlg_mto_txt(1), RTERROR);
  EXPECT_EQ(dialogs(), std::vector<std::string>{"ok_1_80"});
  EXPECT_EQ(boxes(), std::vector<std::string>{host_journal_escape("ok_1_80{M448|M761 " + u8(path_iso) + "\\MTO_T*.DWG}")});
  EXPECT_EQ(dlg_mto_txt(0), RTERROR);
}

TEST_F(txt_dlg, the_font_is_checked_only_for_a_new_style) {
  style("NOFONT", "gone");
  style("NOFONT2", "gone2");
  mto_def* s = mto_def_of(1);
  zt_strcpy_s(s->mto_ts, 33, ZT_T("NOFONT"));
  // Unchanged: no font check although its font is missing.
  ASSERT_EQ(text_settings(""), RTNORM) << journal_text();
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"set_txt", "ok_help_1"}));
  // Another style without its font: the font box and the dialog again.
  ASSERT_EQ(text_settings("  set ts " + style_idx("NOFONT2") + "\n",
                          "dialog ok_help_1\n  press accept\ndialog set_txt\n  press cancel\n"),
            RTERROR)
      << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(dialogs(), (std::vector<std::string>{"set_txt", "ok_help_1", "set_txt"}));
  EXPECT_EQ(u8(s->mto_ts), "NOFONT");
}

TEST_F(txt_dlg, the_default_line_weight_and_the_rows_written) {
  gen_def.fl_wrt_set = 1;
  mto_def* s = mto_def_of(2);
  ASSERT_DOUBLE_EQ(s->mto_ly_r, 0.25);
  ASSERT_EQ(text_settings("  set lw 0\n  set ly SPL_LIST\n  set co 4\n  set ds 1.5\n",
                          "dialog ok_can_hlp_1\n  press accept\n", 2),
            RTNORM)
      << journal_text();
  EXPECT_EQ(tile("set_txt", "lw"), "6");  // 0.25 at the opening
  EXPECT_DOUBLE_EQ(s->mto_ly_r, -3.0);
  EXPECT_EQ(u8(s->mto_ly), "SPL_LIST");
  EXPECT_DOUBLE_EQ(s->mto_tb_r, 1.5);
  EXPECT_EQ(changed(), (std::vector<std::string>{"SPL_MTO_LY", "SPL_MTO_TB"}));
  std::map<std::string, std::string> r = records();
  EXPECT_EQ(r["SPL_MTO_LY"].substr(10, 8), "SPL_LIST");
  EXPECT_EQ(r["SPL_MTO_LY"].substr(70, 12), "     -3.0000");
  EXPECT_EQ(r["SPL_MTO_TB"].substr(70, 12), "      1.5000");
  EXPECT_EQ(r["SPL_MTO_TB"].substr(82), settings_before["SPL_MTO_TB"].substr(82));
}
