// The dispatchers eq_cmd, zt_ly, iso_cmd and zt_uti_cmd: every keyword in
// every drawing kind (its frame, the arguments that reach its command, its
// refusals and its LISP result), then what their keywords with more than a
// framed call do.
#include <algorithm>
#include <functional>

#include "handler_fixture.h"
#include "host/cmd.h"
#include "host/db.h"
#include "base/dbft.h"
#include "base/list.h"
#include "cadkit/xdata.h"
#include "catalogue/cmp_rec.h"
#include "records/cat_tab.h"
#include "records/code_str.h"

namespace {

#define K(k) (1u << (k))
#define ANY_KIND (K(0) | K(1) | K(2) | K(3) | K(4))

struct kw_case {
  const char* call;
  unsigned kinds;      // the kinds that accept it (a bit per kind)
  const char* frame;   // the path in an accepted kind
  const char* result;  // the LISP result there
  const char* ans = nullptr;  // the answers in an accepted kind, when not every box is accepted
};

class dispatch : public handler_test {
 protected:
  // A text table of one row.
  static dbft* text_table(const std::vector<std::string>& fields, const std::vector<std::string>& values) {
    dbft* t = dbft_new();
    txt_node* names = nullptr;
    for (const std::string& f : fields) names = txt_append(zs(f).c_str(), names);
    EXPECT_EQ(dbft_define_list(t, names), RTNORM);
    txt_free(names);
    EXPECT_EQ(dbft_append_blank(t), RTNORM);
    for (size_t i = 0; i < fields.size(); i++)
      EXPECT_EQ(dbft_replace(zs(fields[i]).c_str(), zs(values[i]).c_str(), t), RTNORM);
    return t;
  }
  // Runs every case in every kind; refusal(kind) is the path of a kind the
  // case does not accept (with no value). Every box is accepted.
  void run(const std::vector<kw_case>& cases, const std::function<std::string(short)>& refusal) {
    for (const kw_case& c : cases) {
      for (short kind = 0; kind <= 4; kind++) {
        SCOPED_TRACE(std::string(c.call) + " in a drawing of kind " + std::to_string(kind));
        rec()->kind = kind;
        bool ok = (c.kinds & K(kind)) != 0;
        std::string expect = ok ? c.frame : refusal(kind);
        std::string a;
        for (size_t p = expect.find('{'); p != std::string::npos; p = expect.find('{', p + 1)) {
          size_t b = expect.rfind(' ', p);
          b = b == std::string::npos ? 0 : b + 1;
          a += accept(expect.substr(b, p - b));
        }
        answers(ok && c.ans ? std::string(c.ans) : a);
        host_journal_clear();
        EXPECT_EQ(eval(c.call), ok ? c.result : "void");
        EXPECT_EQ(frame(), expect);
        used_all();
        aids_on();
      }
    }
  }
};

}  // namespace

TEST_F(dispatch, eq_cmd_in_every_drawing_kind) {
  const std::vector<kw_case> cases = {
      {"(eq_cmd \"NAME\")", K(0) | K(1), "U> R0 R1 U<", "void"},
      {"(eq_cmd \"MOD\")", K(0), "U> equ_sel{M185} U<", "void"},
      {"(eq_cmd \"DEL\")", K(0), "U> equ_sel{M740} U<", "void"},
      {"(eq_cmd \"C\")", K(0), "U> " F_A0 " U< " F_A1, "void", "cancel\n"},
      {"(eq_cmd \"M\")", K(0), "U> " F_A0 " U< " F_A1, "void", "cancel\n"},
      {"(eq_cmd \"R\")", K(0), "U> " F_A0 " U< " F_A1, "void", "cancel\n"},
      {"(eq_cmd \"NEW\")", K(0), "U> " F_A0 " equ_new{M155|M490|                         |M940} U< " F_A1, "void",
       "dialog equ_new\n  press cancel\n"},
      {"(eq_cmd \"APP\")", K(0), "U> " F_A0 " equ_sel{M148} U< " F_A1, "void"},
      {"(eq_cmd \"NOZZLE_CH\")", K(0), "U> " F_A0 " U< " F_A1, "void", "cancel\n"},
      // No EDL folder here: the type catalogue of the class is missing.
      {"(eq_cmd \"PARAM\" \"TANK_V\")", K(0), "U> " F_A0 " ok_1{M446|M23 \\\\EQU_DES.DBF} U< " F_A1, "void"},
      {"(eq_cmd \"EQUIP_UPD_50\")", K(0), "U> " F_A0 " ok_can_hlp_1{M448|M734} ok_1{M448|M255} " F_A1, "void"},
      {"(eq_cmd \"ROTA_NOZ\")", K(0), "U> " F_A0 " " F_A1 " U<", "void", "cancel\n"},
      // PARAM without a name, and a keyword not in the list.
      {"(eq_cmd \"PARAM\")", K(0), "U> " F_A0 " ok_1{M446|M86} U< " F_A1, "void"},
      {"(eq_cmd \"PARAM\" 7)", K(0), "U> " F_A0 " ok_1{M446|M86} U< " F_A1, "void"},
      {"(eq_cmd \"mod\")", K(0), "U> " F_A0 " U< ok_1{M446|M86} " F_A1, "void"},
  };
  // Kinds other than 0 and 1 are refused before the search, a PLE drawing
  // after NAME; neither restores the UCS.
  run(cases, [](short kind) { return kind == 1 ? "U> ok_1{M446|M360}" : "U> ok_1{M446|M951}"; });
}

TEST_F(dispatch, eq_cmd_name_switches_regenmode_and_space_around_the_command) {
  // REGENMODE already 0 is left alone.
  int32_t old;
  set_sysvar_int(ZT_T("REGENMODE"), 0, &old);
  host_journal_clear();
  eval("(eq_cmd \"NAME\")");
  EXPECT_EQ(frame(), "U> U<");
  EXPECT_TRUE(journal_has_line("prompt nentselp 0 M141")) << "the pick of NAME";
  // In a layout: model space while it runs.
  const ads_point pc = {100, 80, 0};
  struct resbuf* vp = acutBuildList(RTDXF0, ZT_T("VIEWPORT"), 67, 1, 410, ZT_T("Layout1"), 10, pc, 40, 200.0, 41,
                                    150.0, 69, 2, 45, 300.0, 0);
  ASSERT_EQ(acdbEntMake(vp), RTNORM);
  acutRelRb(vp);
  ASSERT_EQ(set_sysvar_int(ZT_T("TILEMODE"), 0, &old), RTNORM);
  aids_on();
  host_journal_clear();
  eval("(eq_cmd \"NAME\")");
  EXPECT_EQ(frame(), "U> R0 cmd:_MSPACE cmd:_PSPACE R1 U<");
  // A refused switch ends with RTERROR at once: no result, REGENMODE and
  // the UCS not restored.
  host_cmd_refuse("_PSPACE");
  host_journal_clear();
  EXPECT_EQ(eval("(eq_cmd \"NAME\")"), "nil");
  EXPECT_EQ(frame(), "U> R0 cmd:_MSPACE cmd:_PSPACE");
  host_cmd_refuse("_PSPACE", false);
}

TEST_F(dispatch, zt_ly_in_every_drawing_kind) {
  const std::vector<kw_case> cases = {
      // The drawing has no line and no equipment item to list.
      {"(zt_ly \"LAYERS\")", K(0) | K(1) | K(4), "ok_1{M448|M427}", "void"},
      {"(zt_ly \"LY_EQU\")", K(0) | K(1) | K(4), "ok_1{M448|M255}", "void"},
      // ON never asks for colour.
      {"(zt_ly \"ON\" \"LR\" \"ALL\")", K(0) | K(1) | K(4), "cmd:_-LAYER _THAW LR* _ON LR* \"\"", "void"},
      {"(zt_ly \"OFF\" \"EE\" \"ALL\")", K(0) | K(1) | K(4), "cmd:_LAYER _FREEZE EE*,XE* _OFF EE*,XE* \"\"", "void"},
      // ON or OFF without both texts, and unknown words, do nothing and say
      // nothing.
      {"(zt_ly \"ON\" \"LR\")", K(0) | K(1) | K(4), "", "void"},
      {"(zt_ly \"OFF\" \"LR\" 1)", K(0) | K(1) | K(4), "", "void"},
      {"(zt_ly \"LAYER\")", K(0) | K(1) | K(4), "", "void"},
  };
  run(cases, [](short) { return "ok_1{M446|M951}"; });
  // LY_PLE only in PLE drawings (and there in a layout).
  const std::vector<kw_case> ple = {{"(zt_ly \"LY_PLE\")", K(1), "ok_help_1{M446|M968}", "void"}};
  run(ple, [](short kind) { return kind == 0 || kind == 4 ? "ok_1{M446|M974}" : "ok_1{M446|M951}"; });
  // No drawing aid and no UCS is touched by any of them.
  EXPECT_TRUE(host_journal_of("setvar").empty());
}

TEST_F(dispatch, iso_cmd_in_every_drawing_kind) {
  const std::vector<kw_case> cases = {
      {"(iso_cmd \"DIM_A\")", K(2) | K(3), F_A0 " U> iso_dim1{M479|rb_2} U< " F_A1, "void",
       "dialog iso_dim1\n  press cancel\n"},
      {"(iso_cmd \"JOINT_AN\")", K(2) | K(3), F_A0 " ok_help_1{M448|M581} " F_A1, "void"},  // joints off
      {"(iso_cmd \"ISO_ANN\")", K(2) | K(3), F_A0 " U> iso_ann1{M13|rb_2} U< " F_A1, "void", "dialog iso_ann1\n  press cancel\n"},
      {"(iso_cmd \"ISO_REBUILD\")", K(2) | K(3), F_A0 " U> ok_can_hlp_1{M448|M821} U< " F_A1, "void",
       "dialog ok_can_hlp_1\n  press cancel\n"},
      {"(iso_cmd \"ISO_ROT_90\")", K(2) | K(3), F_A0 " U> U< " F_A1, "void", "cancel\n"},
      {"(iso_cmd \"ISO_ROT_A\")", K(2) | K(3), F_A0 " U> U< " F_A1, "void", "cancel\n"},
      {"(iso_cmd \"ISO_MCLOSE\")", K(2) | K(3), F_A0 " U> U< " F_A1, "void", "cancel\n"},
      {"(iso_cmd \"ISO_DEL_ANNO\")", K(2) | K(3), "ok_can_hlp_1{M448|M1215}", "void",
       "dialog ok_can_hlp_1\n  press cancel\n"},
      {"(iso_cmd \"NO_SUCH\")", K(2) | K(3), "ok_1{M446|M86}", "void"},
  };
  run(cases, [](short) { return "ok_1{M446|M361}"; });
  // The commands that take the isometric settings get the spool set in
  // spool sheets and the isometric set elsewhere.
  const struct {
    const char* call;
    const char* iso;
    const char* spool;
    const char* answer;
  } sets[] = {
      // No material list was made in the drawing: nothing to tag; the pick
      // of the tag to move is cancelled.
      {"(iso_cmd \"MTO_TAG\")", F_A0 " ok_1{M448|M198} " F_A1, F_A0 " ok_1{M448|M198} " F_A1,
       "dialog ok_1\n  press accept\n"},
      {"(iso_cmd \"ISO_MOVE_TAG\")", F_A0 " U> U< " F_A1, F_A0 " U> U< " F_A1, "cancel\n"},
      {"(iso_cmd \"ISO_ALIGN\")", F_A0 " U> edit_1h{M926|M625|10} U< " F_A1, F_A0 " U> edit_1h{M926|M625|12} U< " F_A1,
       "dialog edit_1h\n  press cancel\n"},
  };
  // ISO_ALIGN proposes twice the tag size of the set.
  iso_def.set[0].mto_th = 2.5;
  iso_def.set[1].mto_th = 3;
  iso_def.set[0].mto_tb_r = iso_def.set[1].mto_tb_r = 2;
  for (const auto& c : sets) {
    for (short kind : {2, 3}) {
      rec()->kind = kind;
      host_journal_clear();
      answers(c.answer);
      eval(c.call);
      EXPECT_EQ(frame(), kind == 3 ? c.spool : c.iso) << c.call;
    }
  }
  // The first three keywords work in model drawings too. ISO_MTO opens its
  // menu (here cancelled) with the title of the drawing's sheet kind; a plan
  // drawing gets no list.
  const char* menus[] = {"iso_mto1{M469|rb_2}", "ok_help_1{M445|M1070}", "iso_mto1{M469: M1017|rb_2}",
                         "iso_mto1{M469: M1018|rb_2}", "iso_mto1{M469|rb_2}"};
  for (short kind = 0; kind <= 4; kind++) {
    rec()->kind = kind;
    host_journal_clear();
    answers(kind == 1 ? "dialog ok_help_1\n  press accept\n" : "dialog iso_mto1\n  press cancel\n");
    eval("(iso_cmd \"ISO_MTO\")");
    EXPECT_EQ(frame(), std::string(F_A0 " cmd:_UCS _WORLD ") + menus[kind] + " " F_A1) << kind;
  }
  rec()->kind = 0;
  host_journal_clear();
  answers("dialog ok_1\n  press accept\n");
  eval("(iso_cmd \"MTO_TAG\")");
  EXPECT_EQ(frame(), F_A0 " ok_1{M448|M198} " F_A1);
}

TEST_F(dispatch, iso_cmd_snap_answers_two_points_or_nil) {
  // A reducer drawn as a line of an isometric sheet, its code in the
  // catalogue: its start D1 at (90,100) of the sheet is (1000,0,0) of the
  // model.
  zt_strcpy_s(app_zt, ZT_APP_NAME_CAP, ZT_T("3R-EZ"));
  acdbRegApp(app_zt);
  zt_strcpy_s(gen_def.des_col, 6, ZT_T("DES_E"));
  tcod = text_table({"COD", "DES_E", "ORD", "CLS", "KRM", "PIC", "SNAP", "SUP", "INSUL", "DIA_N", "DIA_1", "IMP", "ANG",
                     "PC", "PDL"},
                    {"RCO", "Reducer", "2", "REDUC", "RED", "1", "C1E1", "0", "1", "2", "1", "1", "0", "1", "RED"});
  tpdl = text_table({"PDL", "NCP", "FACE", "NPAR", "NX", "ISO_PDL"}, {"RED", "2", "0", "1", "0", "1"});
  tord = text_table({"ORD"}, {"2"});
  tcls = text_table({"CLS"}, {"REDUC"});
  cmp_p c;
  cmp_init(&c);
  zt_strcpy_s(c.cod, 8, ZT_T("RCO"));
  zt_char lcc[LCC_CMP_LEN + 1];
  ASSERT_EQ(lcc_pack(lcc, LCC_CMP_LEN + 1, &c), RTNORM);
  const ads_point at = {100, 100, 0}, base = {1100, 0, 0}, m1 = {1000, 0, 0}, s1 = {90, 100, 0};
  ads_name e;
  struct resbuf* rb = acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("ISO_PIP"), 10, s1, 11, at, 0);
  ASSERT_EQ(acdbEntMakeX(rb, e), RTNORM);
  acutRelRb(rb);
  list_cell* spec = build_list(1001, app_zt, 0);
  spec = list_append_sub(build_list(1000, ZT_T("LCC"), 1000, lcc, 1010, base, 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("D1"), 1000, ZT_T("100"), 1010, m1, 1011, s1, 0), spec);
  spec = list_append_sub(build_list(1000, ZT_T("D2"), 1000, ZT_T("100"), 1010, base, 1011, at, 0), spec);
  ASSERT_EQ(xdata_set(e, spec), RTNORM);
  list_free(spec);
  const std::string pick = "pick " + host_db_handle(e) + " at 91,100\n";
  rec()->kind = 2;
  // Mode E is preselected in the mode dialog and taken.
  answers(pick + accept("pos_mode"));
  host_journal_clear();
  EXPECT_EQ(eval("(iso_cmd \"SNAP\" \"E\")"), "((90.0 100.0 0.0) (1000.0 0.0 0.0))");
  used_all();
  EXPECT_EQ(frame().substr(0, 6), "O0 A0 ") << frame();
  const auto& j = host_journal_of("dialog");
  EXPECT_NE(std::find(j.begin(), j.end(), "pos_mode set rb_col=rb3"), j.end()) << journal_text();
  // A cancelled pick gives nil.
  answers("cancel\n");
  EXPECT_EQ(eval("(iso_cmd \"SNAP\" \"X\")"), "nil");
  used_all();
  // The mode must be E, C or X: an alert and nil otherwise; no mode at all
  // gets the box.
  for (const char* call : {"(iso_cmd \"SNAP\" \"Z\")", "(iso_cmd \"SNAP\" 3)", "(iso_cmd \"SNAP\" \"e\")"}) {
    host_journal_clear();
    EXPECT_EQ(eval(call), "nil") << call;
    EXPECT_EQ(frame(), "alert:M86") << call;
  }
  answers(accept("ok_1"));
  host_journal_clear();
  EXPECT_EQ(eval("(iso_cmd \"SNAP\")"), "nil");
  EXPECT_EQ(frame(), "ok_1{M446|M86}");
  used_all();
  // In a model drawing the kind is refused first.
  rec()->kind = 0;
  answers(accept("ok_1"));
  host_journal_clear();
  EXPECT_EQ(eval("(iso_cmd \"SNAP\" \"E\")"), "void");
  EXPECT_EQ(frame(), "ok_1{M446|M361}");
  used_all();
  cat_tabs_free();
}

TEST_F(dispatch, zt_uti_cmd_works_in_every_drawing_kind) {
  const std::vector<kw_case> cases = {
      {"(zt_uti_cmd \"ISO_EXT\")", ANY_KIND, F_AI0 " cmd:_-LAYER _THAW 0 _ON 0 _SET 0 \"\" U> V> "
       "iso_ext{M171|M564|M566|M567|M680|M681|M682|M683|M1328|rb1|rr_iso1|1|1|1|1|1} V< U< " F_AI1,
       "void", "dialog iso_ext\n  press cancel\n"},
      // Without a standard folder there is no end-symbol table.
      {"(zt_uti_cmd \"BLOCK_DEF\")", ANY_KIND, F_A0 " U> ok_1{M445 M23|\\\\END.DBF} " F_A1 " U<", "void"},
      // No insert picked: the test ends silently.
      {"(zt_uti_cmd \"BLOCK_TEST\")", ANY_KIND, F_A0 " U> " F_A1 " U<", "void"},
      // A drawing without blocks has no name to give.
      {"(zt_uti_cmd \"NEWBLOCK\" \"TRCN\")", ANY_KIND, "", "\"\""},
      {"(zt_uti_cmd \"NEWBLOCK\")", ANY_KIND, "ok_1{M446|M86}", "void"},
      {"(zt_uti_cmd \"NO_SUCH\")", ANY_KIND, "ok_1{M446|M86}", "void"},
  };
  run(cases, [](short) { return ""; });
}

TEST_F(dispatch, zt_uti_cmd_newblock_answers_the_next_free_block_name) {
  const ads_point o = {0, 0, 0};
  for (const zt_char* name : {ZT_T("TRCN3"), ZT_T("TRCN11")}) {
    struct resbuf* b = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, name, 8, ZT_T("0"), 10, o, 70, 0, 0);
    struct resbuf* e = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
    EXPECT_EQ(acdbEntMake(b), RTNORM);
    EXPECT_EQ(acdbEntMake(e), RTNORM);
    acutRelRb(b);
    acutRelRb(e);
  }
  EXPECT_EQ(eval("(zt_uti_cmd \"NEWBLOCK\" \"TRCN\")"), "\"TRCN12\"");
}

TEST_F(dispatch, zt_uti_cmd_passes_the_messages_of_each_attribute_command) {
  // Each command is cancelled at its first prompt: the transcript shows what
  // the dispatcher printed and the prompt it passed.
  const struct {
    const char* kw;
    const char* answers;
    const char* printed;
  } cases[] = {
      {"WRT_ATT", "cancel\n", "M316 <M315>"},
      {"APP_ATT", "cancel\n", "M320 <M315>"},
      {"CHG_ATT", "cancel\n", "M320 <M315>"},
      // COPY_ATS goes on to the selection after its picks (the host prompts
      // "Select objects: " itself).
      {"COPY_ATS", "cancel\nselect\n", "<M312> M311 <> M102"},
      {"COPY_ATT", "cancel\n", "<M310>"},
      {"POS_ATT", "cancel\n", "<M321>"},
      {"ANG_ATT", "cancel\n", "<M321>"},
      {"INV_ATT", "cancel\n", "<M321>"},
  };
  for (const auto& c : cases) {
    for (short kind = 0; kind <= 4; kind++) {
      SCOPED_TRACE(std::string(c.kw) + " kind " + std::to_string(kind));
      rec()->kind = kind;
      answers(c.answers);
      host_journal_clear();
      host_transcript_clear();
      EXPECT_EQ(eval(std::string("(zt_uti_cmd \"") + c.kw + "\")"), "void");
      used_all();
      // What was printed and prompted, in order.
      std::string t;
      for (const std::string& l : host_journal_lines()) {
        if (l.rfind("print ", 0) == 0) t += (t.empty() ? "" : " ") + l.substr(6);
        if (l.rfind("prompt ", 0) == 0) t += (t.empty() ? "<" : " <") + l.substr(l.rfind(' ') + 1) + ">";
      }
      EXPECT_EQ(t, c.printed) << journal_text();
      EXPECT_TRUE(host_journal_of("setvar").empty());
    }
  }
}
