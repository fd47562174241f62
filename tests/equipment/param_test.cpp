// Parametric equipment on the sample drawing AREA100: the types of a class
// and their dimension variants, the item that the command makes (anchor
// insert, layer, register row, index) around what the EDL script draws and
// generates, and what is taken back when the script draws nothing.
#include "base/dbf_file.h"
#include "cadkit/xdata.h"
#include "catalogue/pdl/body_fixture.h"
#include "equipment/equipment.h"
#include "equipment/param.h"

using namespace body_test;

namespace {

class param : public body_fixture {
 protected:
  void SetUp() override {
    body_fixture::SetUp();
    std::filesystem::remove(prj_file("DBF/AREA100.ZT1"));
    clear();
  }
  // The answers of the two dialogs: the type at the index, the name, and the
  // lines typed into the dimension dialog before OK. A name that the P&ID
  // module's list of the sample lacks is confirmed.
  static std::string choose(int type, const std::string& name, const std::string& dims = "") {
    return "dialog equ_sel_p1\n  set type " + std::to_string(type) + "\n  press accept\n" + "dialog equ_sel_p2\n" +
           dims + "  set name " + name + "\n  press accept\n" + (name == "T-2403" ? "" : confirm());
  }
  static std::string confirm() { return "dialog ok_can_hlp_1\n  press accept\n"; }
  int run(const std::string& cls, const std::string& ans) {
    answers(ans);
    int rc = equ_param_cmd(zs(cls).c_str());
    used_all();
    return rc;
  }
  static std::string said() { return u8(zs(host_transcript()).c_str()); }
  // The live main entities on a layer: their types.
  static std::vector<std::string> on_layer(const std::string& layer) {
    std::vector<std::string> out;
    ads_name e, nx;
    if (acdbEntNext(nullptr, e) != RTNORM) return out;
    do {
      struct resbuf* d = acdbEntGet(e);
      std::string type, ly;
      for (struct resbuf* r = d; r; r = r->rbnext) {
        if (r->restype == 0) type = u8(r->resval.rstring);
        if (r->restype == 8) ly = u8(r->resval.rstring);
      }
      acutRelRb(d);
      if (ly == layer) out.push_back(type);
    } while (ent_next_main(e, nx) == RTNORM);
    return out;
  }
  static std::string layer0(const std::string& which = "0") {
    std::string out;
    ads_name e, nx;
    if (acdbEntNext(nullptr, e) != RTNORM) return out;
    do {
      zt_char ly[64] = ZT_T(""), blk[64] = ZT_T("");
      ent_layer(e, ly, 64);
      ins_blk_name(e, blk, 64);
      if (u8(ly) == which) out += " " + host_db_handle(e) + ":" + u8(blk);
    } while (ent_next_main(e, nx) == RTNORM);
    return out;
  }
  static bool layer_exists(const std::string& name) {
    struct resbuf* r = acdbTblSearch(ZT_T("LAYER"), zs(name).c_str(), 0);
    if (r) acutRelRb(r);
    return r != nullptr;
  }
  static int layer_colour(const std::string& name) {
    struct resbuf* r = acdbTblSearch(ZT_T("LAYER"), zs(name).c_str(), 0);
    int c = 0;
    for (struct resbuf* p = r; p; p = p->rbnext)
      if (p->restype == 62) c = p->resval.rint;
    if (r) acutRelRb(r);
    return c;
  }
  // The names of the equipment register's live rows of AREA100.
  std::vector<std::string> register_names() {
    std::vector<std::string> out;
    dbf_file f;
    dbf_file_init(&f);
    if (dbf_open(ZT_T(PRJ "\\DBF\\P2417EQU.DBF"), &f, ZT_T("rb")) != 0) return out;
    dbft* t = dbft_new();
    if (dbft_load(&f, t) == RTNORM)
      for (txt_node* r = t->head; r; r = r->next) {
        t->curr = r;
        zt_char file[64], equ[64];
        dbft_field(ZT_T("FILE"), t, file, 64);
        dbft_field(ZT_T("EQUIP"), t, equ, 64);
        if (trim(file) == "AREA100") out.push_back(trim(equ));
      }
    dbft_free(t);
    dbf_close(&f);
    return out;
  }
  static std::vector<std::string> index_names() {
    std::vector<std::string> out;
    dbf* l = rec()->l_equ;
    for (list_cell* r = l ? l->head : nullptr; r; r = r->cdr) {
      l->curr = r;
      list_cell* c = dbf_field(ZT_T("EQU_1000"), l);
      if (c && c->resval.rstring) out.push_back(trim(c->resval.rstring));
    }
    return out;
  }
  // The script of a type replaced in the copy.
  void script(const std::string& code, const std::string& text) {
    std::ofstream(inst_file("EDL/" + code + ".EDL"), std::ios::binary | std::ios::trunc) << text;
  }
  // The steps back of the UCS after the anchor was inserted.
  static int ucs_prev_count() {
    int n = 0;
    bool after = false;
    for (const std::string& c : host_journal_of("cmd")) {
      if (c.rfind("_-INSERT EQUIP ", 0) == 0) after = true;
      if (after && (c == "_UCS _PREVIOUS" || c == "_UCS _P")) n++;
    }
    return n;
  }
};

TEST_F(param, the_sample_vessel_is_an_item_with_its_body_and_nozzle_pipes_on_its_layer) {
  ASSERT_EQ(run("PROCESS", choose(0, "T-2403", "  press pos\ndialog pt_ang\n  set x 5000\n  set y 2000\n"
                                                "  press accept\ndialog equ_sel_p2\n")),
            RTNORM)
      << said();
  // The sample script runs without a message.
  EXPECT_EQ(said().find(m(395)), std::string::npos) << said();
  EXPECT_EQ(said().find(m(393)), std::string::npos) << said();
  // The anchor on the next equipment layer, with its name.
  std::vector<std::string> ents = on_layer("EE2");
  ASSERT_FALSE(ents.empty()) << said();
  ads_name anchor;
  ASSERT_EQ(acdbEntNext(nullptr, anchor), RTNORM);
  bool found = false;
  ads_name e = {anchor[0], anchor[1]}, nx;
  do {
    zt_char blk[64] = ZT_T(""), ly[64] = ZT_T("");
    if (ins_blk_name(e, blk, 64) == RTNORM && u8(blk) == "EQUIP" && ent_layer(e, ly, 64) == RTNORM &&
        u8(ly) == "EE2") {
      zt_char name[64] = ZT_T("");
      EXPECT_EQ(xdata_get(e, app_zt, ZT_T("EQU"), 1000, name, 64), RTNORM);
      EXPECT_EQ(u8(name), "T-2403");
      found = true;
    }
  } while (ent_next_main(e, nx) == RTNORM);
  EXPECT_TRUE(found);
  EXPECT_EQ(layer_colour("EE2"), 4);
  // The body (shell, two saddles, a neck) and the two generated pipes, all
  // on the layer: nothing the script made is left elsewhere.
  int inserts = 0;
  for (const std::string& t : ents) inserts += t == "INSERT";
  EXPECT_GE(inserts, 1 + 4 + 2) << layer0("EE2");
  EXPECT_EQ(on_layer("0").size(), 1u) << layer0();  // the drawing's anchor ZT_AP
  // The register row, the index and the 3D model report.
  std::vector<std::string> reg = register_names();
  EXPECT_NE(std::find(reg.begin(), reg.end(), "T-2403"), reg.end());
  std::vector<std::string> idx = index_names();
  EXPECT_NE(std::find(idx.begin(), idx.end(), "T-2403"), idx.end());
  EXPECT_TRUE(std::filesystem::exists(prj_file("DBF/AREA100.ZT1")));
  // The UCS at the point, no rotation: one step back.
  bool moved = false;  // "_UCS" with the new origin, in the host's form
  for (const std::string& c : host_journal_of("cmd"))
    moved = moved || (c.rfind("_UCS ", 0) == 0 && c.find("5000,2000,0") != std::string::npos);
  EXPECT_TRUE(moved) << cmds();
  EXPECT_EQ(ucs_prev_count(), 1) << cmds();
  EXPECT_TRUE(journal_has("dialog", "equ_sel_p2 set equ_sel_p2=" + m(750) + ": Horizontal vessel, two nozzles"))
      << journal_text();
}

TEST_F(param, the_dimension_dialog_shows_the_variant_and_nozzle_defaults_and_rounds_parameters) {
  script("VSL2N", "START_EQU\nLINE PT1 PT2\nSTOP_EQU\nSTART_PIPE\nSTOP_PIPE\n");
  test_mode = 1;
  ASSERT_EQ(run("PROCESS", choose(0, "V-1", "  set 1 12.6\n  set noz 1\n  press pos\ndialog pt_ang\n"
                                             "  set ang 30\n  press accept\ndialog equ_sel_p2\n")),
            RTNORM)
      << said();
  test_mode = 0;
  for (const char* l : {"equ_sel_p2 set 1=      1000", "equ_sel_p2 set 1=    13", "equ_sel_p2 set len=   300",
                        "equ_sel_p2 set len=   250", "equ_sel_p2 mode 4 1", "equ_sel_p2 mode 9 1",
                        "equ_sel_p2 set noz=0"})
    EXPECT_TRUE(journal_has("dialog", l)) << l << "\n" << journal_text();
  // 12.6 shown and used as 13; R1 and R2 are half the nozzles' outside
  // diameters (DN 100 114.3, DN 80 88.9).
  for (const char* l : {"P1=13.000000", "R1=57.150000", "R2=44.450000"})
    EXPECT_NE(said().find(m(668) + " " + l), std::string::npos) << l << "\n" << said();
  // A rotated item: the UCS turned about Z and two steps back.
  EXPECT_NE(cmds().find("_UCS _Z 30"), std::string::npos) << cmds();
  EXPECT_EQ(ucs_prev_count(), 2) << cmds();
}

TEST_F(param, nothing_drawn_leaves_no_item_behind) {
  struct row {
    const char* what;
    std::string script;  // empty: no script file
    std::string box;     // the box's text
  } rows[] = {
      {"missing script", "", m(23) + " " INST "\\EDL\\VSL2N.EDL"},
      {"empty body", "START_EQU\n* nothing\nSTOP_EQU\nSTART_PIPE\nSTOP_PIPE\n", m(665)},
      {"failing first line", "START_EQU\nFOO\nLINE PT1 PT2\nSTOP_EQU\n", m(665)},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    if (r.script.empty()) std::filesystem::remove(inst_file("EDL/VSL2N.EDL"));
    else script("VSL2N", r.script);
    clear();
    ASSERT_EQ(run("PROCESS", choose(0, "V-9") + accept("ok_1")), RTERROR) << said();
    EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + r.box)) << journal_text();
    EXPECT_TRUE(on_layer("EE2").empty());
    EXPECT_FALSE(layer_exists("EE2"));
    std::vector<std::string> reg = register_names();
    EXPECT_EQ(std::find(reg.begin(), reg.end(), "V-9"), reg.end());
    EXPECT_EQ(index_names(), std::vector<std::string>{"P-2401A"});
  }
  // A script error after something was drawn keeps the partial item and
  // still answers RTNORM.
  script("VSL2N", "START_EQU\nLINE PT1 PT2\nFOO\nSTOP_EQU\n");
  clear();
  ASSERT_EQ(run("PROCESS", choose(0, "V-8")), RTNORM);
  EXPECT_NE(said().find(m(395) + " FOO"), std::string::npos) << said();
  EXPECT_FALSE(on_layer("EE2").empty());
}

TEST_F(param, a_type_without_nozzles_and_parameters_above_its_count) {
  make_table(inst_file("EDL/EQU_DES.DBF"),
             "field CLASS C 25\nfield CODE C 6\nfield N_NOZ N 2\nfield N_PAR N 2\nfield DES_E C 50\nrows\n"
             "TANK | TNK | 0 | 2 | Tank\nTANK | BIG | 6 | 2 | Many nozzles\nTANK | WIDE | 0 | 10 | Many sizes\n");
  make_table(inst_file("EDL/EQU_DIM.DBF"),
             "field CODE C 10\nfield DES C 40\nfield P1 N 10 0\nfield P2 N 10 0\nrows\nTNK-1 | Tank | 500 | 800\n");
  // P3 is 0 although the script names it: its line is dropped.
  script("TNK", "START_EQU\nLINE PT1 PT2\nIF=P3\nFOO\nSTOP_EQU\nSTART_PIPE\nSTOP_PIPE\n");
  test_mode = 1;
  ASSERT_EQ(run("TANK", choose(0, "T-1")), RTNORM) << said();
  test_mode = 0;
  for (const char* k : {"noz", "dia", "end", "rat", "sch", "len", "gap", "3", "9"})
    EXPECT_TRUE(journal_has("dialog", std::string("equ_sel_p2 mode ") + k + " 1")) << k << "\n" << journal_text();
  EXPECT_EQ(said().find(m(668) + " R1="), std::string::npos) << said();
  EXPECT_EQ(said().find(m(395)), std::string::npos) << said();
  // A type of more than 5 nozzles or 9 parameters is refused in the type
  // dialog, which opens again.
  clear();
  answers("dialog equ_sel_p1\n  set type 1\n  press accept\n" + accept("ok_2") +
          "dialog equ_sel_p1\n  set type 2\n  press accept\n" + accept("ok_2") + "dialog equ_sel_p1\n  press cancel\n");
  EXPECT_EQ(equ_param_cmd(ZT_T("TANK")), RTERROR);
  used_all();
  EXPECT_TRUE(journal_has("dialog", "ok_2 set t1=BIG Many nozzles")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_2 set t1=WIDE Many sizes")) << journal_text();
  EXPECT_FALSE(layer_exists("EE3"));
  EXPECT_FALSE(journal_begins("dialog", "equ_sel_p2")) << journal_text();
}

TEST_F(param, ok_checks_parameters_ratings_and_the_name) {
  script("VSL2N", "START_EQU\nLINE PT1 PT2\nSTOP_EQU\nSTART_PIPE\nSTOP_PIPE\n");
  // P2 0; nozzle 1 (flanged) without a rating; no name; the name of the
  // drawing's pump (in the register of this drawing).
  ASSERT_EQ(run("PROCESS", "dialog equ_sel_p1\n  press accept\ndialog equ_sel_p2\n  set 2 0\n  set rat 0\n"
                           "  press accept\n" +
                               accept("ok_1") + accept("ok_1") + accept("ok_1") +
                               "dialog equ_sel_p2\n  set 2 100\n  set rat 2\n  set name P-2401A\n  press accept\n" +
                               accept("ok_help_1") + "dialog equ_sel_p2\n  set name V-7\n  press accept\n" + confirm()),
            RTNORM)
      << said();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + m(495) + " P2")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + m(506) + " 1")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + m(1))) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_help_1 set title=" + m(445) + " " + m(490) + " P-2401A")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "equ_sel_p2 mode name 2")) << journal_text();
  std::vector<std::string> idx = index_names();
  EXPECT_NE(std::find(idx.begin(), idx.end(), "V-7"), idx.end());
}

}  // namespace

namespace {

TEST_F(param, the_sample_pump_draws_its_body_and_suction_flange) {
  ASSERT_EQ(run("PROCESS", choose(1, "P-2401B")), RTNORM) << said();
  EXPECT_EQ(said().find(m(395)), std::string::npos) << said();
  EXPECT_EQ(said().find(m(393)), std::string::npos) << said();
  // Anchor, base plate, motor, casing, pedestal and the flange.
  std::vector<std::string> ents = on_layer("EE2");
  EXPECT_EQ(std::count(ents.begin(), ents.end(), "INSERT"), 6) << layer0("EE2");
}

}  // namespace
