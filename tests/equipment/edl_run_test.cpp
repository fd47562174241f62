// One section of an equipment script at a time: each line kind, the
// conditions, the component-data keys and nozzle references, the pending
// attributes, the component generator and every message of the engine.
#include "catalogue/pdl/body_fixture.h"
#include "equipment/edl.h"
#include "records/globals.h"

using namespace body_test;

namespace {

class edl : public body_fixture {
 protected:
  void SetUp() override {
    body_fixture::SetUp();
    par = equ_par{};
    zt_strcpy_s(par.name, 51, ZT_T("V-100"));
    par.n_noz = 2;
    zt_strcpy_s(par.dia[1], EQU_NOZ_TEXT_CAP, ZT_T("150   "));
    zt_strcpy_s(par.dia[2], EQU_NOZ_TEXT_CAP, ZT_T("80    "));
    zt_strcpy_s(par.end[2], EQU_NOZ_TEXT_CAP, ZT_T("FL"));
    zt_strcpy_s(par.rat[2], EQU_NOZ_TEXT_CAP, ZT_T("PN16"));
    zt_strcpy_s(par.sch[2], EQU_NOZ_TEXT_CAP, ZT_T("STD"));
    par.len[2] = 250;
    par.gap[1] = 2.5;
    point(1, 0, 0, 0);
    point(2, 1000, 0, 0);
    ctx.s[1] = 50;
    ASSERT_EQ(pdl_var_add(&ctx, ZT_T("P1"), 0, ZT_T("")), RTNORM);
  }
  void set_p(int n, double v) { ctx.vars[n].value = v; }
  // Writes the text as the script and runs one pass of it.
  int run(const std::string& text, int16_t pass = 1) {
    std::filesystem::path p = dir / "TEST.EDL";
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    FILE* f = std::fopen(p.string().c_str(), "rb");
    EXPECT_NE(f, nullptr);
    if (!f) return RTERROR;
    free_ss();
    done = 0;
    int rc = edl_run(&par, &ctx, f, ZT_T("TEST.EDL"), trace, &done, pass, ZT_T("EE1"), ss);
    std::fclose(f);
    return rc;
  }
  // A body section of the lines.
  int body(const std::vector<std::string>& lines) {
    std::string t = "START_EQU\n";
    for (const std::string& l : lines) t += l + "\n";
    return run(t + "STOP_EQU\n");
  }
  static std::string said() { return u8(zs(host_transcript()).c_str()); }
  static std::string layer_of(const ads_name e) { return group_text(e, 8); }
  static std::string group_text(const ads_name e, int code) {
    std::string v;
    struct resbuf* d = acdbEntGet(e);
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == code) v = u8(r->resval.rstring);
    acutRelRb(d);
    return v;
  }
  static int group_int(const ads_name e, int code) {
    int v = 0;
    struct resbuf* d = acdbEntGet(e);
    for (struct resbuf* r = d; r; r = r->rbnext)
      if (r->restype == code) v = r->resval.rint;
    acutRelRb(d);
    return v;
  }
  void ent(int i, ads_name e) { ASSERT_EQ(acedSSName(ss, i, e), RTNORM); }
  equ_par par{};
};

// A key line applied alone to a fresh record.
struct key_case {
  const char* line;
  int rc;
};

}  // namespace

TEST_F(edl, line_kinds_of_a_body_section) {
  struct row {
    std::vector<std::string> lines;
    int rc;
    int32_t drawn;
    int count;         // entities in the set
    std::string said;  // a part of the command line; empty: nothing checked
  } rows[] = {
      {{"", "* a comment", "LINE PT1 PT2"}, RTNORM, 1, 1, ""},
      {{"line pt1 pt2", "circle pt1 s1"}, RTNORM, 1, 2, ""},
      {{"LINE PT1 PT2", "MOVE PT1 PT2"}, RTNORM, 1, 1, ""},
      {{"MOVE PT1 PT2", "LINE PT1 PT2"}, RTERROR, 0, 0, m(395) + " MOVE PT1 PT2"},
      {{"COPY_MOVE PT1 PT2"}, RTERROR, 0, 0, m(395) + " COPY_MOVE PT1 PT2"},
      {{"PIPE_GEN"}, RTERROR, 0, 0, m(395) + " PIPE_GEN"},
      {{"FOO BAR"}, RTERROR, 0, 0, m(395) + " FOO BAR"},
      {{"POS_MODE=X", "LINE PT1 PT2"}, RTNORM, 1, 1, ""},
      {{"LEN=XYZ"}, RTERROR, 0, 0, m(402) + " XYZ"},
      {{"D1=DIA_7"}, RTERROR, 0, 0, m(395) + " D1=DIA_7"},
      {{"COD=QQQ"}, RTERROR, 0, 0, m(395) + " COD=QQQ"},
      {{"LINE PT1 PT2", "IF=P1-100", "FOO", "LINE PT1 PT2"}, RTNORM, 1, 2, ""},
      {{"IF=P1+1", "LINE PT1 PT2"}, RTNORM, 1, 1, ""},
      {{"IF=P1+", "LINE PT1 PT2"}, RTERROR, 0, 0, ""},
  };
  for (const row& r : rows) {
    std::string name;
    for (const std::string& l : r.lines) name += l + " / ";
    SCOPED_TRACE(name);
    clear();
    EXPECT_EQ(body(r.lines), r.rc) << said();
    EXPECT_EQ(done, r.drawn);
    EXPECT_EQ(ss_len(), r.count);
    if (!r.said.empty()) {
      EXPECT_NE(said().find(r.said), std::string::npos) << said();
    }
  }
}

TEST_F(edl, a_last_entity_the_host_cannot_give_fails_the_section_without_a_message) {
  // The drawing is not empty: the host refuses the read after the line drew
  // (the second read of the line; the first is the one before it).
  ASSERT_EQ(body({"LINE PT1 PT2"}), RTNORM) << said();
  host_transcript_clear();
  host_db_fail_entlast(2);
  EXPECT_EQ(body({"LINE PT1 PT2"}), RTERROR);
  host_db_fail_entlast(0);
  EXPECT_EQ(said().find(m(395)), std::string::npos) << said();
  const std::vector<std::string> refused = host_journal_of("entlast");
  EXPECT_EQ(refused, std::vector<std::string>{"refused: injected"});
}

TEST_F(edl, a_false_condition_drops_the_stop_line) {
  set_p(1, 100);
  // P1 - 100 is 0: the STOP_EQU line is dropped and START_PIPE is no line kind.
  clear();
  EXPECT_EQ(run("START_EQU\nLINE PT1 PT2\nIF=P1-100\nSTOP_EQU\nSTART_PIPE\nSTOP_PIPE\n"), RTERROR);
  EXPECT_NE(said().find(m(395) + " START_PIPE"), std::string::npos) << said();
  EXPECT_EQ(ss_len(), 1);
  // At the end of the file: the section is not closed.
  clear();
  EXPECT_EQ(run("START_EQU\nIF=P1-100\nSTOP_EQU\n"), RTERROR);
  EXPECT_NE(said().find(m(393) + " STOP_EQU"), std::string::npos) << said();
  // Right after a false condition at the end of the file.
  clear();
  EXPECT_EQ(run("START_EQU\nIF=P1-100\n"), RTERROR);
  EXPECT_NE(said().find(m(393) + " STOP_EQU"), std::string::npos) << said();
  // A true one keeps the stop line.
  set_p(1, 101);
  EXPECT_EQ(run("START_EQU\nIF=P1-100\nSTOP_EQU\n"), RTNORM) << said();
}

TEST_F(edl, conditions_drop_the_next_line_whatever_ends_the_lines) {
  // CR LF is one line end, as a lone CR, LF or FF is: a false condition
  // drops the next script line, not an empty line between CR and LF.
  set_p(1, 100);
  for (const std::string eol : {"\n", "\r\n", "\r", "\f"}) {
    SCOPED_TRACE(eol == "\r\n" ? "CR LF" : eol == "\r" ? "CR" : eol == "\f" ? "FF" : "LF");
    auto script = [&](const std::string& text) {
      std::string out;
      for (char c : text) out += c == '\n' ? eol : std::string(1, c);
      return out;
    };
    clear();
    EXPECT_EQ(run(script("START_EQU\nLINE PT1 PT2\nIF=P1-100\nCIRCLE PT1 S1\nLINE PT1 PT2\nSTOP_EQU\n")), RTNORM)
        << said();
    EXPECT_EQ(ss_len(), 2);
    ads_name e;
    ent(1, e);
    EXPECT_EQ(group_text(e, 0), "LINE");
    // A condition before the stop line drops it.
    clear();
    EXPECT_EQ(run(script("START_EQU\nLINE PT1 PT2\nIF=P1-100\nSTOP_EQU\nSTART_PIPE\nSTOP_PIPE\n")), RTERROR);
    EXPECT_NE(said().find(m(395) + " START_PIPE"), std::string::npos) << said();
    // The piping section drops what its condition says.
    clear();
    EXPECT_EQ(run(script("START_PIPE\nIF=P1-100\nPIPE_GEN\nSTOP_PIPE\n"), 2), RTNORM) << said();
    EXPECT_EQ(ss_len(), 0);
  }
}

TEST_F(edl, section_keys_and_their_order) {
  // Text after the stop key on its line is ignored.
  EXPECT_EQ(run("junk\nSTART_EQU body\nLINE PT1 PT2\nSTOP_EQUIPMENT\n"), RTNORM) << said();
  clear();
  EXPECT_EQ(run("START_PIPE\nSTOP_PIPE\n"), RTERROR);
  EXPECT_NE(said().find("\n" + m(393) + " START_EQU"), std::string::npos) << said();
  // The piping before the body: pass 2 reads on from the end of the body
  // and finds no START_PIPE.
  std::string text = "START_PIPE\nPIPE_GEN\nSTOP_PIPE\nSTART_EQU\nLINE PT1 PT2\nSTOP_EQU\n";
  std::filesystem::path p = dir / "ORDER.EDL";
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
  FILE* f = std::fopen(p.string().c_str(), "rb");
  ASSERT_NE(f, nullptr);
  free_ss();
  EXPECT_EQ(edl_run(&par, &ctx, f, ZT_T(""), 0, &done, 1, ZT_T("EE1"), ss), RTNORM) << said();
  clear();
  EXPECT_EQ(edl_run(&par, &ctx, f, ZT_T(""), 0, &done, 2, ZT_T("EE1"), ss), RTERROR);
  std::fclose(f);
  EXPECT_NE(said().find(m(393) + " START_PIPE"), std::string::npos) << said();
  // A primitive in the piping fails; a pass other than 1 or 2 at once.
  clear();
  EXPECT_EQ(run("START_PIPE\nLINE PT1 PT2\nSTOP_PIPE\n", 2), RTERROR);
  EXPECT_NE(said().find(m(395) + " LINE PT1 PT2"), std::string::npos) << said();
  EXPECT_EQ(run("START_EQU\nSTOP_EQU\n", 3), RTERROR);
}

TEST_F(edl, a_line_over_250_characters_fails_with_its_first_250_shown) {
  std::string lng = "LINE PT1 PT2 " + std::string(260, 'X');
  clear();
  EXPECT_EQ(body({lng, "LINE PT1 PT2"}), RTERROR);
  EXPECT_NE(said().find(m(395) + " " + lng.substr(0, 250)), std::string::npos) << said();
  EXPECT_EQ(said().find(lng.substr(0, 251)), std::string::npos);
  // 250 characters are still a line.
  std::string ok = "* " + std::string(248, 'Y');
  EXPECT_EQ(body({ok, "LINE PT1 PT2"}), RTNORM) << said();
}

TEST_F(edl, pending_attributes_go_to_the_next_drawn_entity_only) {
  ASSERT_EQ(body({"LAYER=EQ_X", "COLOR=3", "LINE PT1 PT2", "LINE PT1 PT2"}), RTNORM) << said();
  ASSERT_EQ(ss_len(), 2);
  ads_name a, b;
  ent(0, a);
  ent(1, b);
  EXPECT_EQ(layer_of(a), "EQ_X");
  EXPECT_EQ(group_int(a, 62), 3);
  EXPECT_NE(layer_of(b), "EQ_X");
  EXPECT_EQ(group_int(b, 62), 0);
  // A body drawn only by a faceted primitive counts as drawn; its pending
  // values wait for the next entity taken.
  ctx.s[2] = 80;
  ctx.s[3] = 3;
  ctx.an[1] = 0;
  ctx.an[2] = 180;
  const std::string seg = "CIRC_SEG PT1 S1 S2 AN1 AN2 1 1 S3";
  ASSERT_EQ(body({"COLOR=5", seg, "LINE PT1 PT2"}), RTNORM) << said();
  EXPECT_EQ(done, 1);
  int32_t n = ss_len();
  ASSERT_GE(n, 2);
  ads_name l;
  ent(n - 1, l);
  EXPECT_EQ(group_int(l, 62), 5);
  ASSERT_EQ(body({seg}), RTNORM) << said();
  EXPECT_EQ(done, 1);
  EXPECT_GE(ss_len(), 1);
}

TEST_F(edl, references_to_the_nozzle_table) {
  zt_char out[EDL_REF_CAP];
  struct row {
    const char* value;
    int rc;
    const char* text;
  } rows[] = {
      {"DIA_2", RTNORM, "80    "}, {"DIA_23", RTNORM, "80    "}, {"END_2", RTNORM, "FL"},
      {"RAT_2", RTNORM, "PN16"},    {"SCH_2", RTNORM, "STD"},     {"LEN_2", RTNORM, "250.000000"},
      {"GAP_1", RTNORM, "2.500000"}, {"DIA_0", RTNORM, ""},       {"DIA_X", RTERROR, ""},
      {"DIA_7", RTERROR, ""},       {"DIA_", RTERROR, ""},        {"DIB_1", RTERROR, ""},
      {"DIA_-", RTERROR, ""},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.value);
    std::string line = std::string("D1=") + r.value;
    EXPECT_EQ(edl_ref(zs(line).c_str(), 3, &par, out), r.rc);
    EXPECT_EQ(u8(out), r.text);
  }
  EXPECT_EQ(edl_ref_index(ZT_T("D1=DIA_9"), 3), 9);
}

TEST_F(edl, component_data_keys_fill_the_record) {
  set_p(1, 0);
  ASSERT_EQ(pdl_var_add(&ctx, ZT_T("P2"), 0, ZT_T("")), RTNORM);
  // P2 is slot 2 here only when P1 was slot 1: look it up.
  int p2 = pdl_var_find(&ctx, ZT_T("P2"), 2);
  ASSERT_GT(p2, 0);
  ctx.vars[p2].value = 640;
  cmp_p c{};
  cmp_init(&c);
  auto key = [&](const char* line) { return edl_key_line(zs(line).c_str(), &ctx, &c, &par, 0); };
  EXPECT_EQ(key("D1=DIA_2"), RTNORM);
  EXPECT_EQ(u8(c.diam[1]), "80    ");
  EXPECT_EQ(key("D2=DIA_23"), RTNORM);
  EXPECT_EQ(u8(c.diam[2]), "80    ");
  EXPECT_EQ(key("D3=DIA_XYZW"), RTNORM);
  EXPECT_EQ(u8(c.diam[3]), "DIA_XY");
  EXPECT_EQ(key("D4=DIA_7"), RTERROR);
  EXPECT_EQ(key("E2=END_2"), RTNORM);
  EXPECT_EQ(u8(c.end[2]), "FL");
  EXPECT_EQ(key("E1=ABCDEF"), RTNORM);
  EXPECT_EQ(u8(c.end[1]), "ABCD");
  EXPECT_EQ(key("RAT=RAT_2"), RTNORM);
  EXPECT_EQ(u8(c.rat), "PN16");
  EXPECT_EQ(key("RAT2=PN40XX"), RTNORM);
  EXPECT_EQ(u8(c.rat2), "PN40X");
  EXPECT_EQ(key("SCH=SCH_2"), RTNORM);
  EXPECT_EQ(u8(c.sch), "STD");
  EXPECT_EQ(key("SCH2=XS"), RTNORM);
  EXPECT_EQ(u8(c.sch2), "XS");
  EXPECT_EQ(key("STD=DIN       XYZ"), RTNORM);
  EXPECT_EQ(u8(c.std), "DIN");
  EXPECT_EQ(key("PCLA=A1234567890"), RTNORM);
  EXPECT_EQ(u8(c.pcla), "A12345678");
  EXPECT_EQ(key("ICLA=H50XXXX"), RTNORM);
  EXPECT_EQ(u8(c.icla), "H50XXX");
  EXPECT_EQ(key("MAT=P235GHXX"), RTNORM);
  EXPECT_EQ(u8(c.mat), "P235GH");
  EXPECT_EQ(key("CODA=ABCDEFGHIJKLMNOPQ"), RTNORM);
  EXPECT_EQ(u8(c.coda), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(key("GAP1=GAP_1"), RTNORM);
  EXPECT_DOUBLE_EQ(c.gap[1], 2.5);
  EXPECT_EQ(key("GAP3=1.25"), RTNORM);
  EXPECT_DOUBLE_EQ(c.gap[3], 1.25);
  EXPECT_EQ(key("LEN=P2"), RTNORM);
  EXPECT_DOUBLE_EQ(c.length, 640);
  c.length = 0;
  EXPECT_EQ(key("LEN=P2+10"), RTNORM);
  EXPECT_DOUBLE_EQ(c.length, 640);
  EXPECT_EQ(key("LEN=125.5 MM"), RTNORM);
  EXPECT_DOUBLE_EQ(c.length, 125.5);
  EXPECT_EQ(key("LEN=LEN_2"), RTNORM);
  EXPECT_DOUBLE_EQ(c.length, 250);
  clear();
  EXPECT_EQ(key("LEN=XYZ"), RTERROR);
  EXPECT_NE(said().find(m(402) + " XYZ"), std::string::npos) << said();
  cmp_p before = c;
  EXPECT_EQ(key("POS_MODE=Q"), RTNORM);
  EXPECT_EQ(std::memcmp(&before, &c, sizeof c), 0);
  // Not keys: statements and drawing lines.
  EXPECT_EQ(key("SC1=1,1,1"), 1);
  EXPECT_EQ(key("LINE PT1 PT2"), 1);
  EXPECT_EQ(key("COD=QQQ"), RTERROR);
}

TEST_F(edl, pipe_gen_lines_build_components_on_the_equipment_layer) {
  ASSERT_EQ(run("START_EQU\nLINE PT1 PT2\nSTOP_EQU\nSTART_PIPE\nCOD=FLG\nD1=DIA_1\nD2=DIA_1\nE1=RF\nE2=BW\nRAT=PN16\nCOLOR=4\nPIPE_GEN\n"
                "PIPE_GEN\nSTOP_PIPE\n",
                1),
            RTNORM)
      << said();
  clear();
  std::filesystem::path p = dir / "TEST.EDL";
  FILE* f = std::fopen(p.string().c_str(), "rb");
  ASSERT_NE(f, nullptr);
  free_ss();
  ASSERT_EQ(edl_run(&par, &ctx, f, ZT_T(""), 0, &done, 1, ZT_T("EE1"), ss), RTNORM) << said();
  ASSERT_EQ(edl_run(&par, &ctx, f, ZT_T(""), 0, &done, 2, ZT_T("EE1"), ss), RTNORM) << said();
  std::fclose(f);
  ASSERT_EQ(ss_len(), 3);
  ads_name a, b;
  ent(1, a);
  ent(2, b);
  EXPECT_EQ(group_text(a, 0), "INSERT");
  EXPECT_EQ(layer_of(a), "EE1");
  EXPECT_EQ(layer_of(b), "EE1");
  EXPECT_EQ(group_text(a, 2), group_text(b, 2));
  EXPECT_EQ(group_int(a, 62), 4);
  EXPECT_EQ(group_int(b, 62), 0);
}

TEST_F(edl, test_mode_traces_conditions_dropped_lines_and_the_section_end) {
  set_p(1, 100);
  trace = 1;
  clear();
  ASSERT_EQ(run("START_EQU\nIF=P1-100\nLINE PT1 PT2\nSTOP_EQU\n"), RTNORM) << said();
  std::string s = said();
  EXPECT_NE(s.find(m(400) + " IF=0.000000"), std::string::npos) << s;
  EXPECT_NE(s.find(m(398) + " LINE PT1 PT2"), std::string::npos) << s;
  EXPECT_NE(s.find(m(400) + " STOP_EQU"), std::string::npos) << s;
  EXPECT_EQ(done, 0);
}
