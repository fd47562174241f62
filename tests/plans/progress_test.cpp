// The progress window of the extraction and the LUV module's component
// table that the command loads.
#include <fstream>

#include "checks/luv_load.h"
#include "host/win_control.h"
#include "plan_fixture.h"
#include "plans/progress_win.h"
#include "records/cat_tab.h"

using namespace plan_test;

namespace {

class progress_test : public plan_fixture {};

// The plug-in's dialog resources and the windows made from them are configurable only in the
// substitute; a Windows build makes the real window from the module's own resources.
#if HOST_WIN_SUBSTITUTE
TEST_F(progress_test, the_progress_window_shows_its_caption_and_message) {
  host_win_set_module_file("C:\\ZT\\" + u8(cad_def.module_name));
  host_win_define_dialog(1001, {1002});
  HWND w = progress_win(ZT_T("M271"), ZT_T("M297"));
  ASSERT_NE(w, nullptr) << host_transcript();
  EXPECT_EQ(host_win_text(w, 0), "M271");
  EXPECT_EQ(host_win_text(w, 1002), "M297");
  EXPECT_TRUE(DestroyWindow(w));
  // A module without the resource: the failure named, no window.
  host_win_fail("CreateDialog", ERROR_RESOURCE_NAME_NOT_FOUND);
  host_transcript_clear();
  EXPECT_EQ(progress_win(ZT_T("M271"), ZT_T("M297")), nullptr);
  host_win_fail("CreateDialog", 0);
  EXPECT_EQ(printed_count("CreateDialog() failed - Error 1814-cad_def.module_name="), 1) << host_transcript();
  EXPECT_EQ(host_win_open_windows(), 0);
}
#endif

// Not installed: RTERROR without a word; a folder without the table: the
// box and the module counts as absent; a table: loaded once.
TEST_F(progress_test, the_luv_table_loads_once_and_a_missing_one_is_reported) {
  zt_char kept[ZT_PATH_ZT_CAP];
  zt_strcpy_s(kept, ZT_PATH_ZT_CAP, path_luv);
  path_luv[0] = 0;
  EXPECT_EQ(luv_cmp_load(), RTERROR);
  EXPECT_TRUE(boxes().empty());
  zt_strcpy_s(path_luv, ZT_PATH_ZT_CAP, ZT_T("D:\\LUV"));
  answers(ok("ok_help_1"));
  EXPECT_EQ(luv_cmp_load(), RTERROR);
  used_all();
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M447|M23 D:\\\\LUV\\\\STD\\\\CMP.DBF}"});
  EXPECT_EQ(u8(path_luv), "");
  make_table(file("LUV/STD/CMP.DBF"),
             "field CMP C 10\nfield TOL_GAP C 6\nfield CLS C 6\nrows\nSVALVE1 | 110000 | VALVE\n");
  zt_strcpy_s(path_luv, ZT_PATH_ZT_CAP, ZT_T("D:\\LUV"));
  host_transcript_clear();
  EXPECT_EQ(luv_cmp_load(), RTNORM) << host_transcript();
  EXPECT_EQ(printed_count("M89D:\\LUV\\STD\\CMP.DBF"), 1);
  EXPECT_EQ(luv_cmp_load(), RTNORM);
  EXPECT_EQ(printed_count("M89"), 1) << "read once";
  zt_strcpy_s(path_luv, ZT_PATH_ZT_CAP, kept);
}

}  // namespace
