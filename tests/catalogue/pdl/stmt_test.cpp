// Statements and definitions of a section, the reference tokens and the
// variables' texts.
#include "cadkit/sysvar.h"
#include "catalogue/catalogue.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "pdl_fixture.h"

namespace {

// One run, one record and the context are shared by the lines of a test, so a later line sees what
// earlier ones stored.
class stmt : public pdl_test {
 protected:
  void SetUp() override {
    pdl_test::SetUp();
    cmp_init(&cmp);
    pdl_run_init(&run, PDL_RUN_3D, 0);
  }
  int line(const char* text) { return pdl_statement(zs(text).c_str(), &run, &ctx, &cmp); }
  // Joins the commands sent to the host with " | "; an empty result means that none was sent.
  static std::string cmds_text() {
    std::string s;
    for (auto& c : host_journal_of("cmd")) s += (s.empty() ? "" : " | ") + c;
    return s;
  }
  cmp_p cmp;
  pdl_run run;
};

struct stmt_case {
  const char* line;
  int rc;
  const char* said;  // the whole transcript
};

TEST_F(stmt, definitions_refuse_what_their_tables_do_not_hold) {
  // The indexes stop at 20 for S, 40 for PT and 9 for CP, OP and SC; S0 and SC0 are refused too,
  // while the next test stores PT0. INTERF wants six values, so three fail, and so do five with a
  // closing comma. THICKNESS=1+ prints twice: the expression's M402, then M395 with the whole
  // line.
  const stmt_case cases[] = {
      {"S21=1", RTERROR, "\nM445 Si i > 20"},
      {"S0=1", RTERROR, ""},
      {"SCALE=1", RTERROR, ""},
      {"SX=1", RTERROR, ""},
      {"S1=1,2", RTERROR, ""},
      {"PT41=1,2,3", RTERROR, "\nM445 PTi i > 40"},
      {"PT1=1,2", RTERROR, ""},
      {"PT1=1,2,Q", RTERROR, "M402 Q"},
      {"CP10=0,0,0", RTERROR, "\nM445 CPi i > 9"},
      {"OP10=0,0,0", RTERROR, "\nM445 OPi i > 9"},
      {"SC1=1,0,2", RTERROR, "M401"},
      {"SC0=1,1,1", RTERROR, "\nM445 SCi i > 9"},
      {"SC10=1,1,1", RTERROR, "\nM445 SCi i > 9"},
      {"AN12=30", RTERROR, "M402 =30"},
      {"INTERF=1,2,3", RTERROR, ""},
      {"INTERF=1,2,3,4,5,", RTERROR, ""},
      {"NO_END_SYM=5", RTERROR, "M395: NO_END_SYM=5"},
      {"NO_END_SYM=0", RTERROR, "M395: NO_END_SYM=0"},
      {"COLOR=RED", RTERROR, ""},
      {"THICKNESS=1+", RTERROR, "M402 1+M395: THICKNESS=1+"},
      {"LAYER=", RTERROR, ""},
  };
  for (const stmt_case& c : cases) {
    start();
    // The comparison is byte by byte, so a half-stored definition is caught too: PT1=1,2,Q has two
    // good values before Q fails.
    static pdl_ctx before;
    static cmp_p cmp_before;
    std::memcpy(&before, &ctx, sizeof ctx);
    std::memcpy(&cmp_before, &cmp, sizeof cmp);
    EXPECT_EQ(line(c.line), c.rc) << c.line;
    EXPECT_EQ(said(), c.said) << c.line;
    EXPECT_EQ(std::memcmp(&before, &ctx, sizeof ctx), 0) << c.line << ": the context changed";
    EXPECT_EQ(std::memcmp(&cmp_before, &cmp, sizeof cmp), 0) << c.line << ": the record changed";
  }
}

TEST_F(stmt, definitions_store_their_values) {
  var("P1", 4.0);
  EXPECT_EQ(line("PT40=1,2,P1*2"), RTNORM);
  EXPECT_EQ(ctx.pt[40][2], 8.0);
  EXPECT_EQ(line("PT0=0-1,0,0"), RTNORM);
  EXPECT_EQ(ctx.pt[0][0], -1.0);
  EXPECT_EQ(line("SC9=1,2,3"), RTNORM);
  EXPECT_EQ(ctx.sc[9][1], 2.0);
  EXPECT_EQ(line("AN1=30"), RTNORM);
  EXPECT_EQ(ctx.an[1], 30.0);
  EXPECT_EQ(line("S20=P1+1"), RTNORM);
  // A definition can use an earlier one: S20 is 4 + 1 = 5, so S5 is 5 * 2 = 10.
  EXPECT_EQ(line("S5=S20*2"), RTNORM);
  EXPECT_EQ(ctx.s[5], 10.0);
  EXPECT_EQ(line("CP2=P1,0,0"), RTNORM);
  // Going back to CP1 leaves cp_count at 2, and OP9 alone brings op_count to 9: the counts are the
  // highest number defined, not a tally.
  EXPECT_EQ(line("CP1=0,0,0"), RTNORM);
  EXPECT_EQ(cmp.pt[2][0], 4.0);
  EXPECT_EQ(run.cp_count, 2);
  EXPECT_EQ(line("OP9=1,1,1"), RTNORM);
  EXPECT_EQ(run.op_count, 9);
  EXPECT_EQ(cmp.pt_face[9][2], 1.0);
  EXPECT_EQ(run.interf_req, 1);
  EXPECT_EQ(line("INTERF=1,2,3,4,5,6"), RTNORM);
  for (int i = 1; i <= 6; i++) EXPECT_EQ(cmp.int_v[i], i);
  EXPECT_EQ(run.interf_req, 0);
  // Set first, so that the 0 read afterwards can only come from the statement.
  ctx.end_sym[2] = 1;
  EXPECT_EQ(line("NO_END_SYM=2"), RTNORM);
  EXPECT_EQ(ctx.end_sym[2], 0);
  EXPECT_EQ(said(), "");
  // Not a statement: left to the drawing lines.
  EXPECT_EQ(line("MOVE 1,2,3"), 1);
  EXPECT_EQ(line("CIRCLE PT1 5"), 1);
}

// COLOR and LAYER are kept in the run, whereas THICKNESS is also written to the host's variable at
// once.
TEST_F(stmt, pending_attributes_and_thickness) {
  // The defaults change nothing and send nothing.
  EXPECT_EQ(line("COLOR=0"), RTNORM);
  EXPECT_EQ(line("LAYER=0"), RTNORM);
  EXPECT_EQ(line("LINETYPE=CONTINUOS"), RTNORM);
  EXPECT_EQ(run.color, 0);
  EXPECT_EQ(u8(run.layer), "0");
  EXPECT_EQ(u8(run.ltype), "CONTINUOS");
  EXPECT_EQ(cmds_text(), "");
  // A new layer is made; an existing one is only taken.
  EXPECT_EQ(line("LAYER=PIPE_3D  "), RTNORM);
  EXPECT_EQ(u8(run.layer), "PIPE_3D");
  // _N creates the layer without making it current; the blanks after the name have been dropped.
  EXPECT_EQ(cmds_text(), "_-LAYER _N PIPE_3D \"\"");
  start();
  EXPECT_EQ(line("LAYER=PIPE_3D"), RTNORM);
  EXPECT_EQ(cmds_text(), "");
  EXPECT_EQ(line("COLOR=3"), RTNORM);
  EXPECT_EQ(run.color, 3);
  // A negative thickness is noted and the host's value stays.
  double th = -1;
  ASSERT_EQ(get_sysvar_real(ZT_T("THICKNESS"), &th), RTNORM);
  EXPECT_EQ(th, 0.0);
  start();
  // Unlike the broken expression 1+, this returns RTNORM, so a negative value costs a message and
  // the statement still counts as handled.
  EXPECT_EQ(line("THICKNESS=0-2"), RTNORM);
  EXPECT_EQ(said(), "\nTHICKNESS= M424 > 0.0");
  ASSERT_EQ(get_sysvar_real(ZT_T("THICKNESS"), &th), RTNORM);
  EXPECT_EQ(th, 0.0);
  EXPECT_EQ(line("THICKNESS=2.5"), RTNORM);
  ASSERT_EQ(get_sysvar_real(ZT_T("THICKNESS"), &th), RTNORM);
  EXPECT_EQ(th, 2.5);
  EXPECT_EQ(run.thickness, 2.5);
}

TEST_F(stmt, trace_prints_each_value) {
  run.trace = 1;
  EXPECT_EQ(line("PT3=1,2,3"), RTNORM);
  EXPECT_EQ(line("S2=4"), RTNORM);
  EXPECT_EQ(line("CP1=1,0,0"), RTNORM);
  EXPECT_EQ(line("INTERF=1,1,1,1,1,1"), RTNORM);
  EXPECT_EQ(said(),
            "M399 PT3=1.000000,2.000000,3.000000M399 S2=4.000000M399 CP1=1.000000,0.000000,0.000000"
            "M399 INTERF=1.000000,1.000000,1.000000,1.000000,1.000000,1.000000");
}

TEST_F(stmt, reference_tokens) {
  struct ref_case {
    int (*fn)(const zt_char*, int*, const zt_char**);
    const char* text;
    int rc;
    int n;
    const char* rest;
    const char* said;
  };
  // A malformed token gives M402 and a number outside the table gives M445. PT takes up to two
  // digits, so PT41 is out of range but PT123 is malformed; AN takes one, so AN10 is malformed.
  // PT0 is refused here although it can be defined. One blank is skipped after the token, hence "
  // 2" from "S20  2".
  const ref_case cases[] = {
      {pdl_ref_pt, "PT12 5", RTNORM, 12, "5", ""},
      {pdl_ref_pt, "PT40", RTNORM, 40, "", ""},
      {pdl_ref_pt, "PT41 1", RTERROR, 0, "", "\nM445 PTi i > 40"},
      {pdl_ref_pt, "PT0", RTERROR, 0, "", "\nM445 PTi i > 40"},
      {pdl_ref_pt, "PT123", RTERROR, 0, "", "M402 PT123"},
      {pdl_ref_pt, "PX1", RTERROR, 0, "", "M402 PX1"},
      {pdl_ref_an, "AN9 X", RTNORM, 9, "X", ""},
      {pdl_ref_an, "AN10", RTERROR, 0, "", "M402 AN10"},
      {pdl_ref_an, "AN0", RTERROR, 0, "", "M445 ANi i > 9"},
      {pdl_ref_s, "S20  2", RTNORM, 20, " 2", ""},
      {pdl_ref_s, "S21", RTERROR, 0, "", "M445 Si i > 20"},
      {pdl_ref_s, "SC1", RTERROR, 0, "", "M402 SC1"},
      {pdl_ref_sc, "SC1 PT1", RTNORM, 1, "PT1", ""},
      {pdl_ref_sc, "SC0", RTERROR, 0, "", "M445 SCi i > 9"},
  };
  for (const ref_case& c : cases) {
    start();
    int n = 0;
    const zt_char* rest = nullptr;
    // rest points into this string, which must therefore live until rest is compared.
    zstr t = zs(c.text);
    EXPECT_EQ(c.fn(t.c_str(), &n, &rest), c.rc) << c.text;
    EXPECT_EQ(said(), c.said) << c.text;
    if (c.rc == RTNORM) {
      EXPECT_EQ(n, c.n) << c.text;
      EXPECT_EQ(u8(rest), c.rest) << c.text;
    }
  }
}

TEST_F(stmt, variable_texts_by_token) {
  var("E1", 0, "RF");
  var("E2", 0, "BW");
  zt_char out[PDL_VAR_TEXT_CAP];
  EXPECT_EQ(pdl_var_text(ZT_T("E2 X"), &ctx, out, PDL_VAR_TEXT_CAP), 0);
  EXPECT_EQ(u8(out), "BW");
  // A shortened token takes the first variable that begins with it, here E1 before E2.
  EXPECT_EQ(pdl_var_text(ZT_T("E"), &ctx, out, PDL_VAR_TEXT_CAP), 0);
  EXPECT_EQ(u8(out), "RF");
  EXPECT_EQ(pdl_var_text(ZT_T(" E1"), &ctx, out, PDL_VAR_TEXT_CAP), 1);  // empty token
  EXPECT_EQ(pdl_var_text(ZT_T("E3"), &ctx, out, PDL_VAR_TEXT_CAP), 1);
  EXPECT_EQ(u8(out), "");
}

TEST_F(stmt, the_named_variables_hold_71) {
  for (int i = 1; i <= PDL_VAR_MAX; i++) var(("V" + std::to_string(i)).c_str(), i);
  start();
  static pdl_ctx before;
  std::memcpy(&before, &ctx, sizeof ctx);
  EXPECT_EQ(pdl_var_add(&ctx, ZT_T("V72"), 72, ZT_T("")), RTERROR);
  EXPECT_EQ(said(), "\nM445 V72: Vi i > 71");
  EXPECT_EQ(std::memcmp(&before, &ctx, sizeof ctx), 0);
  bool ok = false;
  // V7 is a prefix of V71 and was added earlier; the 71 shows that the evaluator matches the whole
  // name and that the last slot is still reached.
  EXPECT_EQ(ev("V71+0", &ok), 71.0);
}

}  // namespace
