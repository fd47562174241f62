// zt_cmd: every keyword in every drawing kind (its frame, the arguments that
// reach its command, its refusals and its LISP result), then the keywords
// whose dispatch does more than a framed call.
#include <cstdio>

#include "checks/checks.h"
#include "handler_fixture.h"
#include "plans/plans.h"

namespace {

class zt_cmd : public handler_test {};

// Where a keyword stands in the table: its section decides the kinds it
// accepts and how it refuses the others.
enum section { S1 = 1, S2, S3, SP };  // SP: the PLE-only keywords of section 1

struct kw_case {
  const char* call;     // the LISP call
  section sec;
  const char* answers;  // the boxes' answers in an accepted kind
  const char* frame;    // the path in an accepted kind ("*" stands for any tokens)
  const char* result;   // the LISP result
};

bool accepts(section s, short kind) {
  switch (s) {
    case S1: return kind == 0 || kind == 1 || kind == 4;
    case S2: return kind == 0 || kind == 4;
    case S3: return kind == 0;
    case SP: return kind == 1;
  }
  return false;
}

// The refusal of a kind the keyword does not accept.
std::string refusal(section s, short kind) {
  if (kind == 2 || kind == 3) return "ok_1{M446|M360}";  // before the UCS is saved
  if (s == SP) return "U> ok_1{M446|M974}";            // the UCS is not restored
  return "U> ok_1{M446|M360} U<";                       // the gates between the sections
}

bool frame_matches(const std::string& expect, const std::string& got) {
  size_t star = expect.find(" * ");
  if (star == std::string::npos) return expect == got;
  std::string head = expect.substr(0, star), tail = expect.substr(star + 3);
  return got.size() >= head.size() + tail.size() && got.compare(0, head.size(), head) == 0 &&
         got.compare(got.size() - tail.size(), tail.size(), tail) == 0;
}

// Every keyword, its commands answering that they are not available
// (APPID_CLE, whose command is built and works on the drawing, has a test
// of its own). The journal writes a backslash twice.
const kw_case k_cases[] = {
    {"(zt_cmd \"ANN_A\")", S1, "", "U> " F_A0 " ann_a_cmd() " F_A1 " U<", "void"},
    {"(zt_cmd \"TAG_SRCH\")", S1, "", "U> tag_srch_cmd() U<", "void"},
    {"(zt_cmd \"SNAP\" \"N\" \"C\")", S1, "", "U> " F_A0 " snap_cnpt(N,M224,PIP,1,0) " F_A1 " U<", "void"},
    {"(zt_cmd \"APPID_PUR\")", S1, "", "U> " F_AR0 " " F_AR1, "void"},
    {"(zt_cmd \"PL_EXT_OLD\")", SP, "", "U> " F_AR0 " I0 pl_ext_cmd(0,engine 0) I1 " F_AR1 " U<", "void"},
    {"(zt_cmd \"PL_EXT\")", SP, "", "U> " F_AR0 " I0 D0 pl_ext_cmd(0,engine 1) D1 I1 " F_AR1 " U<", "void"},
    {"(zt_cmd \"DEL_VOID\")", SP, "", "U> del_void_cmd()", "void"},
    {"(zt_cmd \"ANNO_UPDATE\")", SP, "dialog ok_1\n press accept\n",
     "U> " F_AR0 " anno_update() " F_AR1 " U< ok_1{M446|M1046}", "void"},
    {"(zt_cmd \"CYL_CUT\")", SP, "", "U> " F_AI0 " cyl_cut_cmd() " F_AI1 " U<", "void"},
    {"(zt_cmd \"LINE_N\")", S1, "", "U> " F_AR0 " line_n_cmd() " F_AR1, "void"},
    {"(zt_cmd \"LINE_R\")", S2, "", "U> " F_AR0 " line_r_cmd() " F_AR1 " U<", "void"},
    {"(zt_cmd \"LINE_CH\")", S2, "dialog ok_1\n press accept\n",
     "U> " F_A0 " line_ch_cmd(0) " F_A1 " U< ok_1{M448|M243}", "void"},
    {"(zt_cmd \"LINE_CO\")", S2, "dialog ok_1\n press accept\n", "U> " F_A0 " line_co_cmd() " F_A1 " ok_1{M448|M245}",
     "void"},
    {"(zt_cmd \"LINE_DEL\")", S2, "dialog ok_1\n press accept\n", "U> line_del_cmd() ok_1{M448|M939}", "void"},
    {"(zt_cmd \"ROTA_AXIS\")", S2, "", "U> " F_A0 " rota_cmp(AXIS,out,1,0,out) " F_A1 " U<", "void"},
    {"(zt_cmd \"ROTA_PLANE\")", S2, "", "U> " F_A0 " rota_cmp(PLANE,out,1,0,out) " F_A1 " U<", "void"},
    {"(zt_cmd \"CON_CHECK\")", S2, "", "U> " F_A0 " zt_con_loop() " F_A1 " U<", "void"},
    {"(zt_cmd \"MOVE\")", S2, "", "U> " F_A0 " move_cmd() " F_A1 " U<", "void"},
    {"(zt_cmd \"MDEF\")", S2, "dialog ok_1\n press accept\n", "U> " F_A0 " mdef_cmd(0) " F_A1 " U< ok_1{M448|M20}",
     "void"},
    {"(zt_cmd \"INTER\")", S2, "dialog ok_1\n press accept\n",
     "U> " F_AI0 " inter_cmd(out,MODEL.INT,0) ok_1{M448|M349} " F_AI1 " U<", "void"},
    {"(zt_cmd \"INT_SH\")", S2, "", "U> int_sh_cmd() U<", "void"},
    {"(zt_cmd \"PCLA_3D\")", S2, "", "U> " F_A0 " pcla_3d_check() " F_A1 " U<", "void"},
    {"(zt_cmd \"IMPL_MOD\")", S2, "", "U> impl_mod_cmd()", "void"},
    {"(zt_cmd \"ICLA_MOD\")", S2, "", "U> icla_mod_cmd()", "void"},
    {"(zt_cmd \"EED_CHCK\")", S2, "dialog ok_1\n press accept\n", "U> eed_check() ok_1{M446|M67}", "void"},
    {"(zt_cmd \"EOF_CHCK\")", S2, "", "U> eof_check()", "void"},
    {"(zt_cmd \"SPOOL\")", S2, "", "U> spool_cmd()", "void"},
    {"(zt_cmd \"PT_CON\")", S2, "", "U> " F_A0 " pt_con_cmd() " F_A1 " U<", "void"},
    {"(zt_cmd \"JOINT\")", S2, "", "U> " F_A0 " joint_cmd() " F_A1 " U<", "void"},
    {"(zt_cmd \"JOINT_M\")", S2, "", "U> joint_mod_cmd() U<", "void"},
    {"(zt_cmd \"TOL_PIP\")", S2, "", "U> tol_pip_cmd() U<", "void"},
    {"(zt_cmd \"DATE_SCH\")", S2, "", "U> date_sch_cmd() U<", "void"},
    {"(zt_cmd \"AUTO_PIP\" \"AUTO 1\")", S2, "", "U> " F_A0 " auto_pip_cmd(AUTO 1) " F_A1 " U<", "void"},
    {"(zt_cmd \"AUTO_PLC\")", S2, "", "U> " F_A0 " auto_plc_cmd() " F_A1 " U<", "void"},
    {"(zt_cmd \"3D_MERGE\")", S2, "", "U> " F_A0 " merge_3d_cmd(1,(none)) " F_A1 " U<", "void"},
    {"(zt_cmd \"3D_MERGE\" \"C:\\\\P1\\\\B.dwg\")", S2, "", "U> " F_A0 " merge_3d_cmd(0,C:\\\\P1\\\\B.dwg) " F_A1 " U<",
     "void"},
    {"(zt_cmd \"CMP_MNU\")", S2, "", "U> " F_A0 " cmp_mnu_cmd() " F_A1 " U<", "void"},
    {"(zt_cmd \"SOLID-SURF\")", S2, "", "U> " F_AR0 " sol_surf_cmd() " F_AR1 " U<", "void"},
    {"(zt_cmd \"3D-PIP-COL\")", S2, "", "U> " F_O0 " pip_col_cmd() " F_O1 " U<", "void"},
    {"(zt_cmd \"REPO\")", S3, "dialog ok_help_1\n press accept\n", "U> ok_help_1{M1071|M1072}", "void"},
    {"(zt_cmd \"NEW_OLD\")", S3, "", "U> new_old_cmd()", "void"},
    {"(zt_cmd \"TIP\")", S3, "", "U> " F_A0 " tip_cmd() " F_A1 " U<", "void"},
    {"(zt_cmd \"DEF_PURGE\")", S3, "", "U> def_purge_cmd()", "void"},
    {"(zt_cmd \"PURGE_APL\" \"OTHER_APP\")", S3, "", "U> purge_apl(OTHER_APP)", "void"},
    {"(zt_cmd \"COD_CHANGE\")", S3, "", "U> prt_exec(cod_change)", "void"},
    {"(zt_cmd \"PCLA_CHANGE\")", S3, "", "U> prt_exec(pcla_change)", "void"},
    {"(zt_cmd \"ICLA_CHANGE\")", S3, "", "U> prt_exec(icla_change)", "void"},
    {"(zt_cmd \"STATUS_EQU\")", S3, "", "U> status_cmd(EQU)", "void"},
    {"(zt_cmd \"STATUS_LIN\")", S3, "", "U> status_cmd(LIN)", "void"},
    {"(zt_cmd \"NAV_EXPORT\")", S3, "dialog ok_help_2\n press accept\n",
     "U> " F_A0 " nav_export(1) " F_A1 " ok_help_2{M448|M1105|M1121}", "void"},
    {"(zt_cmd \"PDMS_EXPORT\")", S3, "dialog ok_1\n press accept\n",
     "U> " F_AI0 " pdms_export(1) ok_1{M448|M1114} " F_AI1 " U<", "void"},
    {"(zt_cmd \"CMP_PTREF\")", S3, "", "U> cmp_ptref_cmd() U<", "void"},
    {"(zt_cmd \"APPID_CLN\")", S3, "", "U> " F_A0 " " F_A1, "void"},
    {"(zt_cmd \"FIRST_CMP\")", S3, "", "U> first_cmp_cmd()", "void"},
    {"(zt_cmd \"DEL_CMP_ND\")", S3, "", "U> del_cmp_nd_cmd()", "void"},
    {"(zt_cmd \"PCF_EXPORT\")", S3, "dialog ok_help_1\n press accept\n", "U> ok_help_1{M1258|M1072}", "void"},
    {"(zt_cmd \"LIN_EQU_RBL\")", S3, "dialog ok_can_hlp_1\n press accept\ndialog ok_1\n press accept\n",
     "U> ok_can_hlp_1{M448|M1280} lin_equ_rbl_cmd(out,C:\\\\P1\\\\MODEL_Log-Lin-Equ_2024-10-03-09-05-07.txt) "
     "ok_1{M448|M1285}",
     "void"},
    {"(zt_cmd \"SUPP_STRU\")", S3, "", "U> supp_stru_cmd() U<", "void"},
    {"(zt_cmd \"LIN_CMP_DEF\")", S3, "", "U> " F_A0 " lin_cmp_def_cmd() " F_A1 " U<", "void"},
    {"(zt_cmd \"CMP_PLINE\" \"ABCDEFGHI\")", S3, "", "U> " F_AI0 " D0 cmp_pline_cmd(ABCDEFG) D1 " F_AI1 " U<",
     "void"},
    {"(zt_cmd \"SPIRAL_PLINE\")", S3, "", "U> " F_AI0 " D0 spiral_pline_cmd() D1 " F_AI1 " U<", "void"},
    {"(zt_cmd \"ZT_SOLID\")", S3, "dialog ok_help_2\n press accept\n",
     "U> " F_AI0 " zt_solid_cmd() " F_AI1 " U< ok_help_2{M448|M1105|M1121}", "void"},
    {"(zt_cmd \"INSUL_3D\")", S3, "", "U> " F_AI0 " D0 insul_3d_cmd() D1 " F_AI1 " U<", "void"},
    {"(zt_cmd \"SOLPROF\")", S3, "", "U> " F_AI0 " solprof_cmd() " F_AI1 " U<", "void"},
};

}  // namespace

TEST_F(zt_cmd, every_keyword_in_every_drawing_kind) {
  host_clock_set({2024, 10, 3, 9, 5, 7, 0});
  for (const kw_case& c : k_cases) {
    for (short kind = 0; kind <= 4; kind++) {
      SCOPED_TRACE(std::string(c.call) + " in a drawing of kind " + std::to_string(kind));
      rec()->kind = kind;
      bool ok = accepts(c.sec, kind);
      answers(ok ? c.answers : accept("ok_1"));
      host_journal_clear();
      std::string result = eval(c.call);
      std::string expect = ok ? c.frame : refusal(c.sec, kind);
      EXPECT_TRUE(frame_matches(expect, frame())) << "expected: " << expect << "\n     got: " << frame();
      EXPECT_EQ(result, ok ? c.result : "void");
      used_all();
      EXPECT_TRUE(host_journal_of("script").empty()) << journal_text();
      // Every path leaves the drawing aids as they were.
      aids_on();
    }
  }
}
