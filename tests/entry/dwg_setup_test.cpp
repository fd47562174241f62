// The set-up of drawings on the sample project: the kinds of drawings by
// folder, one project at a time, the checks of MESH_SOLID, the drawing-name
// length and the handles, the line list, the equipment index and the
// anchor.
#include "entry/dwg_setup.h"

#include "cadkit/att.h"
#include "cadkit/hcmd_dialect.h"
#include "host/db.h"
#include "host/docs.h"
#include "sample_fixture.h"

using namespace sample;

namespace {

class setup : public sample_test {
 protected:
  // Closes every drawing, so that the next zt_ini makes a full start-up.
  static void close_all() {
    host_doc_close_all();
    ASSERT_EQ(ldwg, nullptr);
  }
  // The column text of the current row of a typed table.
  static std::string cell_text(dbf* t, const char* field) {
    list_cell* c = dbf_field(zs(field).c_str(), t);
    return c && c->resval.rstring ? u8(c->resval.rstring) : std::string("<none>");
  }
  static std::string padded(std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
  }
};

TEST_F(setup, a_model_drawing_of_the_sample_project_becomes_ready_with_its_current_line) {
  open(AREA100);
  host_lisp_result r = zt_ini();
  EXPECT_EQ(r.type, RTVOID);
  ASSERT_NE(rec(), nullptr);
  EXPECT_EQ(rec()->kind, DWG_KIND_3D);
  EXPECT_EQ(rec()->zt_ok, 1) << host_transcript();
  EXPECT_EQ(rec()->line_ok, 1) << host_transcript();
  EXPECT_EQ(rec()->fl_pcla, 1);
  EXPECT_EQ(u8(prj_code), "P2417");
  EXPECT_EQ(u8(path_prj), PRJ);
  EXPECT_EQ(u8(path_dbf), PRJ "\\DBF");
  EXPECT_EQ(u8(path_isoe), PRJ "\\ISOE");
  EXPECT_EQ(u8(path_supp), PRJ "\\SUPP");
  const line_ap_rec& l = rec()->line_ap;
  EXPECT_EQ(u8(l.line), padded("24001-CW-150-B1A", 35));
  EXPECT_EQ(u8(l.pcla), "B1A      ");
  EXPECT_EQ(u8(l.icla), "      ");
  EXPECT_EQ(u8(l.d1), "150   ");
  EXPECT_EQ(l.gas_fl, 2.0);
  EXPECT_EQ(l.gap_bw, 0.0);
  EXPECT_EQ(u8(l.lylr), "LR1");
  EXPECT_EQ(u8(l.lycm), "CLR1");
  EXPECT_EQ(u8(l.pa), "L");
  EXPECT_EQ(u8(l.lr_ref), "C");
  EXPECT_EQ(u8(rec()->pcla_load), "B1A      ");
  // The drawing variables of the project (millimetres) were written, each
  // only because it differed; the application names are registered.
  EXPECT_TRUE(journal_has("setvar", "INSUNITS 4")) << journal_text();
  EXPECT_TRUE(journal_has("setvar", "ATTREQ 0"));
  EXPECT_FALSE(journal_begins("setvar", "ANGBASE"));
  EXPECT_TRUE(journal_has("cmd", "_-LAYER _THAW 0 _ON 0 _SET 0 \"\""));
  EXPECT_TRUE(printed("\nPipe class loaded: B1A"));
  EXPECT_TRUE(dialogs().empty()) << journal_text();
}

TEST_F(setup, the_line_list_is_sorted_on_the_full_width_line_code_and_the_equipment_is_indexed) {
  open(AREA100);
  zt_ini();
  ASSERT_EQ(rec()->zt_ok, 1);
  // AREA100 defines the return line (LR2) before the supply (LR1).
  dbf* lin = rec()->l_lin;
  ASSERT_NE(lin->head, nullptr);
  ASSERT_NE(lin->head->cdr, nullptr);
  EXPECT_EQ(lin->head->cdr->cdr, nullptr);
  lin->curr = lin->head;
  EXPECT_EQ(cell_text(lin, "LCC_1000"), padded("24001-CW-150-B1A", 35) + "B1A      " + "      " + "150   " +
                                            "  2.00" + "  0.00");
  EXPECT_EQ(cell_text(lin, "8"), "LR1");
  EXPECT_EQ(cell_text(lin, "DAT_1000"), "20241003.0930");
  EXPECT_EQ(cell_text(lin, "ST_1000"), "");
  lin->curr = lin->head->cdr;
  EXPECT_EQ(cell_text(lin, "LCC_1000").substr(0, 35), padded("24002-CR-150-B1A", 35));
  EXPECT_EQ(cell_text(lin, "8"), "LR2");

  dbf* equ = rec()->l_equ;
  ASSERT_NE(equ->head, nullptr);
  EXPECT_EQ(equ->head->cdr, nullptr);
  equ->curr = equ->head;
  EXPECT_EQ(cell_text(equ, "EQU_1000"), padded("P-2401A", 25));
  EXPECT_EQ(cell_text(equ, "8"), "EE1");
  list_cell* ent = dbf_field(ZT_T("-1"), equ);
  ASSERT_NE(ent, nullptr);
  EXPECT_EQ(host_db_describe(ent->resval.rlname).substr(0, 6), "INSERT");

  // A rebuild replaces the tables; a drawing without definitions gives
  // empty ones.
  ASSERT_EQ(line_list_refresh(), RTNORM);
  EXPECT_NE(rec()->l_lin->head, nullptr);
}

TEST_F(setup, a_second_drawing_of_the_project_takes_the_short_path_with_its_own_record_and_anchor) {
  open(AREA100);
  zt_ini();
  ASSERT_EQ(rec()->line_ok, 1);
  ldwg_rec* first = rec();
  host_transcript_clear();
  host_journal_clear();
  open(AREA200);
  zt_ini();
  ASSERT_NE(rec(), nullptr);
  EXPECT_NE(rec(), first);
  EXPECT_EQ(u8(rec()->dwgname), PRJ "\\AREA200");
  EXPECT_EQ(rec()->zt_ok, 1);
  // Short path: no banner, no settings, no catalogue tables read again ...
  EXPECT_FALSE(printed("VORNEX-Piping - ready.")) << host_transcript();
  EXPECT_FALSE(printed("P2417SET.DBF"));
  EXPECT_FALSE(printed("COD.DBF"));
  // ... but the drawing's own anchor is read: the project has pipe classes.
  EXPECT_EQ(rec()->fl_pcla, 1);
  EXPECT_EQ(rec()->line_ok, 1) << host_transcript();
  const line_ap_rec& l = rec()->line_ap;
  EXPECT_EQ(u8(l.line), padded("24011-ST-80-B1A", 35));
  EXPECT_EQ(u8(l.icla), "H50   ");
  EXPECT_EQ(u8(l.d1), "80    ");
  EXPECT_EQ(l.gap_bw, 1.5);
  EXPECT_EQ(u8(l.pa), "A");
  EXPECT_EQ(u8(l.lr_ref), "T");
  // Each record loads its class for itself.
  EXPECT_EQ(u8(rec()->pcla_load), "B1A      ");
  EXPECT_TRUE(printed("P2417SP.DBF"));
  // The first drawing keeps its own current line.
  EXPECT_EQ(u8(first->line_ap.line), padded("24001-CW-150-B1A", 35));
}

// The kind of a drawing comes from the last folder name of its folder.
TEST_F(setup, the_kind_of_a_drawing_comes_from_its_folder_name) {
  struct kind_case {
    const char* path;
    short kind;
    short ready;
    const char* box;   // the box shown, or ""
    const char* help;  // its help key
  };
  const kind_case cases[] = {
      {PRJ "\\ISOE\\24001-1.dwg", DWG_KIND_ISOE, 1, "", ""},
      {PRJ "\\SPOOLS\\24001-S1.dwg", DWG_KIND_SPOOLS, 1, "", ""},
      {PRJ "\\PLE\\PLAN-100.dwg", DWG_KIND_PLE, 1, "", ""},
      {PRJ "\\TIP\\PUMP-SUCTION.dwg", DWG_KIND_TIP, 1, "ok_help_2", "tip_dwg"},
      {PRJ "\\MULTIPLE\\M1.dwg", DWG_KIND_PLE, 1, "", ""},  // PLE is tested before TIP
      {PRJ "\\KRM\\PID-01.dwg", DWG_KIND_KRM, 0, "ok_help_1", "krm_dwg_e1"},
      {PRJ "\\SUPP\\S-01.dwg", DWG_KIND_SUPP, 0, "ok_help_1", "sup_dwg_e1"},
      {PRJ "\\LINK\\DOC-01.dwg", DWG_KIND_LINK, 0, "ok_help_1", "link_dwge1"},
  };
  for (const kind_case& c : cases) {
    SCOPED_TRACE(c.path);
    close_all();
    host_journal_clear();
    host_transcript_clear();
    if (c.box[0]) answers(with_help(c.box));
    open(c.path);
    zt_ini();
    ASSERT_NE(rec(), nullptr);
    EXPECT_EQ(rec()->kind, c.kind);
    EXPECT_EQ(rec()->zt_ok, c.ready) << host_transcript();
    if (c.box[0]) {
      EXPECT_EQ(dialogs(), (std::vector<std::string>{c.box, "win_help"})) << journal_text();
      // The help rows of the key come from the installation's help table.
      EXPECT_EQ(help_rows(), help_source_rows(c.help));
      EXPECT_FALSE(help_rows().empty());
      if (!c.ready) {
        EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=" + msg(805))) << journal_text();
      }
    } else {
      EXPECT_TRUE(dialogs().empty()) << journal_text();
    }
    if (c.ready) {
      EXPECT_EQ(u8(prj_code), "P2417");
      // A new drawing has no line; its anchor comes from the installation.
      EXPECT_EQ(rec()->l_lin->head, nullptr);
      EXPECT_EQ(rec()->line_ok, 0);
      EXPECT_EQ(host_db_describe(rec()->anchor).substr(0, 6), "INSERT");
    }
    EXPECT_EQ(host_answers_left(), 0);
  }
}

TEST_F(setup, the_tip_box_names_the_project_folder) {
  answers("dialog ok_help_2\n  press accept\n");
  open(PRJ "\\TIP\\PUMP-SUCTION.dwg");
  zt_ini();
  EXPECT_TRUE(journal_has("dialog", "ok_help_2 set title=" + msg(447) + " " + msg(834))) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_help_2 set t1=" + msg(832)));
  EXPECT_TRUE(journal_has("dialog", "ok_help_2 set t2=" + msg(833) + " " PRJ));
  EXPECT_EQ(rec()->zt_ok, 1);
}

TEST_F(setup, a_folder_below_a_kind_folder_is_a_project_of_its_own) {
  // D:\PROJECTS\P2417\ISOE\SHEETS: the folder name is SHEETS, kind 0, and
  // the project SHEETS has no settings table.
  answers("dialog ok_help_1\n  press accept\n");
  open(PRJ "\\ISOE\\SHEETS\\X.dwg");
  zt_ini();
  EXPECT_EQ(rec()->kind, DWG_KIND_3D);
  EXPECT_EQ(u8(prj_code), "SHEETS");
  EXPECT_EQ(rec()->zt_ok, 0);
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=" PRJ "\\ISOE\\SHEETS\\DBF\\SHEETSSET.DBF")) << journal_text();
}

TEST_F(setup, a_drawing_of_a_second_project_is_refused_until_every_drawing_is_closed) {
  open(AREA100);
  zt_ini();
  ASSERT_EQ(rec()->zt_ok, 1);
  std::filesystem::create_directories(file("PROJECTS/P2418"));
  answers("dialog ok_help_1\n  press accept\n");
  open("D:\\PROJECTS\\P2418\\MODEL.dwg");
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 0);
  EXPECT_EQ(u8(prj_code), "P2417");
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=" + msg(ZT_HOST_PLATFORM == 2 ? 1354 : 1318))) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set title=" + msg(446)));

  // After every drawing was closed the full start-up fixes the new project
  // (which has no settings table here).
  close_all();
  host_journal_clear();
  answers("dialog ok_help_1\n  press accept\n");
  open("D:\\PROJECTS\\P2418\\MODEL.dwg");
  zt_ini();
  EXPECT_EQ(u8(prj_code), "P2418");
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=D:\\PROJECTS\\P2418\\DBF\\P2418SET.DBF")) << journal_text();
}

TEST_F(setup, a_later_drawing_is_not_set_up_while_the_project_settings_could_not_be_read) {
  std::filesystem::remove(prj_file("DBF/P2417SET.DBF"));
  answers("dialog ok_help_1\n  press accept\n");
  open(AREA100);
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 0);
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set title=" + msg(445) + " " + msg(24))) << journal_text();
  // The project stays fixed, but without its settings and tables no
  // drawing of it is set up until every drawing was closed.
  host_transcript_clear();
  open(AREA200);
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 0);
  EXPECT_EQ(host_transcript(), "\n" + msg(73));
}

TEST_F(setup, a_drawing_in_a_projects_dbf_folder_is_refused) {
  open(PRJ "\\DBF\\STRAY.dwg");
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 0);
  EXPECT_TRUE(printed("\n" + msg(262) + " DBF")) << host_transcript();
  EXPECT_TRUE(dialogs().empty());
}

TEST_F(setup, a_project_with_solid_component_blocks_refuses_model_drawings) {
  project_settings({{"MESH_SOLID", "MESH_SOLID |  |  | 1"}});
  answers("dialog ok_help_2\n  press accept\n");
  open(AREA100);
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 0);
  EXPECT_TRUE(journal_has("dialog", "ok_help_2 set t1=" + msg(947) + " " + msg(949))) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_help_2 set t2=" + msg(1511) + " " + msg(948)));
  // Plan drawings are not refused.
  close_all();
  open(PRJ "\\PLE\\PLAN-100.dwg");
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 1);
}

TEST_F(setup, the_drawing_name_may_have_n_file_max_characters) {
  project_settings({{"N_FILE_MAX", "N_FILE_MAX |  |  | 8"}});
  open(PRJ "\\PIPING01.dwg");
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 1) << host_transcript();

  answers("dialog ok_help_1\n  press accept\n");
  open(PRJ "\\PIPING012.dwg");
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 0);
  std::string text = msg(936) + " 9 > 8";
  EXPECT_TRUE(printed("\n" + msg(445) + " " + text)) << host_transcript();
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set t1=" + text)) << journal_text();

  // Plans are not tested; sheets only when ISO_FRM_SC's VALUE_N is 0.
  open(PRJ "\\PLE\\PLAN-ELEVATION-100.dwg");
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 1);
  answers("dialog ok_help_1\n  press accept\n");
  open(PRJ "\\ISOE\\24001-SHEET-1.dwg");
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 0);
}

// HANDLES as a variable the test controls.
short test_handles = 1;
int get_test_handles(host_doc*, struct resbuf* out) {
  out->restype = RTSHORT;
  out->resval.rint = test_handles;
  return RTNORM;
}

TEST_F(setup, a_drawing_without_handles_is_set_up_only_when_the_user_switches_them_on) {
  host_sysvar_define_computed("HANDLES", RTSHORT, get_test_handles, nullptr);
  test_handles = 0;
  answers("dialog yes_no_1\n  press accept\n");
  open(AREA100);
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 1);
  EXPECT_TRUE(journal_has("dialog", "yes_no_1 set t1=" + msg(306))) << journal_text();
  EXPECT_TRUE(printed("\n" + msg(297) + " " + msg(307)));
  EXPECT_TRUE(journal_has("cmd", "_HANDLES _ON"));

  answers("dialog yes_no_1\n  press cancel\n");
  open(AREA200);
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 0);
  test_handles = 1;
}

TEST_F(setup, duplicate_anchors_are_erased_and_the_first_one_kept) {
  std::string anchor = "(zt-anchor (list \"24001-CW-150-B1A\" \"B1A\" \"\" \"150\" (zt-gas 2.0 0.0) \"L\" \"C\"))\n";
  make_drawing(prj_file("AREA300.dxf"),
               "(zt-standard-blocks)\n"
               "(zt-line-def \"LR1\" \"24001-CW-150-B1A\" \"B1A\" \"\" \"150\" 2.0 0.0 \"20241003.0930\")\n" +
                   anchor + anchor + anchor);
  open(PRJ "\\AREA300.dwg");
  std::vector<std::string> before = host_db_handles(host_db_current());
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 1);
  EXPECT_EQ(rec()->line_ok, 1) << host_transcript();
  EXPECT_TRUE(printed("\n" + msg(218) + " ZT_AP")) << host_transcript();
  EXPECT_EQ(host_journal_of("cmd").back().rfind("_ERASE <ss", 0), 0u) << journal_text();
  // Two of the three inserts are gone; the anchor is the first.
  std::vector<std::string> after = host_db_handles(host_db_current());
  EXPECT_EQ(after.size() + 2, before.size());
  EXPECT_EQ(host_db_handle(rec()->anchor), before[1]);  // after the line definition
}

// The scale option of "_-INSERT" in the build's host form.
#if HCMD_ZWCAD_2020
#define INSERT_SCALES "_X"
#else
#define INSERT_SCALES "_XYZ"
#endif
TEST_F(setup, a_missing_anchor_is_inserted_from_the_installation_at_the_origin) {
  make_drawing(prj_file("AREA300.dxf"),
               "(zt-standard-blocks)\n"
               "(zt-line-def \"LR1\" \"24001-CW-150-B1A\" \"B1A\" \"\" \"150\" 2.0 0.0 \"20241003.0930\")\n");
  open(PRJ "\\AREA300.dwg");
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 1);
  // The drawing holds the block definition already: it is inserted as it
  // stands, without asking to redefine it from the file.
  EXPECT_TRUE(journal_has("cmd", "_-INSERT ZT_AP 0,0,0 " INSERT_SCALES " 1 1 1 0")) << journal_text();
  EXPECT_EQ(host_db_describe(rec()->anchor).substr(0, 6), "INSERT");
  zt_char v[64];
  EXPECT_EQ(att_get(rec()->anchor, ZT_T("LRR"), v, 64, 0), RTNORM);
  // The new anchor holds no current line.
  EXPECT_EQ(rec()->line_ok, 0);

  // A drawing without the definition gets the installation's file.
  close_all();
  host_journal_clear();
  open(PRJ "\\NEW-AREA.dwg");
  zt_ini();
  EXPECT_TRUE(journal_has("cmd", "_-INSERT " INST "\\ZT_AP 0,0,0 " INSERT_SCALES " 1 1 1 0")) << journal_text();
  ASSERT_EQ(host_db_describe(rec()->anchor).substr(0, 6), "INSERT");
  for (const char* tag : {"LINE", "PCLA", "ICLA", "D1", "GAS", "PA", "LRR"})
    EXPECT_EQ(att_get(rec()->anchor, zs(tag).c_str(), v, 64, 0), RTNORM) << tag;
  // The anchor is the insert itself, not the end marker of its attributes.
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  EXPECT_EQ(host_db_handle(rec()->anchor), host_db_handle(last));

  // Without the installation's anchor drawing the set-up stops.
  close_all();
  std::filesystem::remove(inst_file("ZT_AP.dxf"));
  answers("dialog ok_1\n  press accept\n");
  open(PRJ "\\NEW-AREA.dwg");
  zt_ini();
  EXPECT_EQ(rec()->zt_ok, 0);
  EXPECT_TRUE(printed("\n" + msg(445) + " " + msg(23) + " " INST "\\ZT_AP.DWG")) << host_transcript();
}

}  // namespace
