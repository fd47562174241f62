// The primitives of equipment bodies: each type's block and scales and its
// reading back from a pick, the truncated cones' own blocks, changing a
// placed primitive, and the dialog of c:eq_build with its checks.
#include "catalogue/pdl/body_fixture.h"
#include "equipment/equipment.h"
#include "equipment/prim.h"
#include "cadkit/hcmd.h"
#include "host/cmd.h"

using namespace body_test;

namespace {

class prim : public body_fixture {
 protected:
  void SetUp() override {
    body_fixture::SetUp();
#if HCMD_ACAD_OLD
    // The oldest hosts revolve no open arc into a solid: the half sphere is
    // built as a surface there.
    gen_def.mesh_solid = 1;
#endif
    dlg_rec_reset(&d);
    clear();
  }
  void dims(const char* code, double p1, double p2, double p3 = 0, double p4 = 0) {
    zt_strcpy_s(d.val, DLG_S_CAP, zs(code).c_str());
    d.num_r[0] = p1, d.num_r[1] = p2, d.num_r[2] = p3, d.num_r[3] = p4;
  }
  struct ins {
    std::string block, layer, handle;
    double at[3] = {0, 0, 0};
    double sc[3] = {1, 1, 1};
  };
  static ins insert_of(const ads_name e) {
    ins i;
    struct resbuf* data = acdbEntGet(e);
    for (struct resbuf* r = data; r; r = r->rbnext) {
      if (r->restype == 2) i.block = u8(r->resval.rstring);
      if (r->restype == 8) i.layer = u8(r->resval.rstring);
      if (r->restype == 10)
        for (int k = 0; k < 3; k++) i.at[k] = r->resval.rpoint[k];
      if (r->restype >= 41 && r->restype <= 43) i.sc[r->restype - 41] = r->resval.rreal;
    }
    acutRelRb(data);
    i.handle = host_db_handle(e);
    return i;
  }
  // Inserts the descriptor's primitive at the point; the new insert.
  ins place(const ads_point at, ads_name e) {
    EXPECT_EQ(prim_insert(at, &d), RTNORM) << u8(zs(host_transcript()).c_str());
    EXPECT_EQ(acdbEntLast(e), RTNORM);
    return insert_of(e);
  }
  // Picks the entity back into a fresh descriptor.
  int pick_back(const ads_name e, std::string* code, dlg_def* back) {
    dlg_rec_reset(back);
    answers("pick " + host_db_handle(e) + "\n");
    zt_char c[PRIM_CODE_CAP] = ZT_T("");
    ads_name got;
    int rc = prim_pick(c, PRIM_CODE_CAP, got, back);
    used_all();
    *code = u8(c);
    return rc;
  }
  dlg_def d{};
};

TEST_F(prim, each_type_has_its_block_scales_point_and_pick_back) {
  struct row {
    const char* code;
    double p[4];
    std::string block;
    double sc[3];
    double at_x;  // of the insert, placed at (0, 0, 0)
  } rows[] = {
      {"CYL", {200, 1500, 0, 0}, "CYL", {1500, 0.2, 0.2}, 0},
      {"BOX", {300, 400, 500, 0}, "BOX", {300, 400, 500}, 0},
      {"CONE", {250, 800, 0, 0}, "CONE_24", {800, 250, 250}, 800},
      {"HESPH", {600, 300, 0, 0}, "HESPH_24", {300, 600, 600}, 0},
      {"TRCN", {500, 300, 1000, 0}, "TRCN500-300-1000-0", {1, 1, 1}, 0},
      {"TRCN", {500, 300, 1000, -40}, "TRCN500-300-1000--40", {1, 1, 1}, 0},
  };
  const ads_point origin = {0, 0, 0};
  for (const row& r : rows) {
    SCOPED_TRACE(r.block);
    dims(r.code, r.p[0], r.p[1], r.p[2], r.p[3]);
    ads_name e;
    ins i = place(origin, e);
    EXPECT_EQ(i.block, r.block);
    for (int k = 0; k < 3; k++) EXPECT_NEAR(i.sc[k], r.sc[k], 1e-9) << k;
    EXPECT_NEAR(i.at[0], r.at_x, 1e-9);
    EXPECT_TRUE(has_block(r.block));
    std::string code;
    dlg_def back;
    ASSERT_EQ(pick_back(e, &code, &back), RTNORM);
    EXPECT_EQ(code, r.code);
    for (int k = 0; k < 4; k++) EXPECT_NEAR(back.num_r[k], r.p[k], 1e-9) << k;
  }
  // Any other code draws nothing and succeeds.
  dims("2X", 1, 1);
  ads_name before, after;
  ASSERT_EQ(acdbEntLast(before), RTNORM);
  EXPECT_EQ(prim_insert(origin, &d), RTNORM);
  ASSERT_EQ(acdbEntLast(after), RTNORM);
  EXPECT_EQ(host_db_handle(before), host_db_handle(after));
}

TEST_F(prim, a_truncated_cone_block_is_reused_and_its_name_cut) {
  const ads_point a = {0, 0, 0}, b = {2000, 0, 0};
  dims("TRCN", 500, 300, 1000, 0);
  ads_name e1, e2;
  place(a, e1);
  clear();
  ins second = place(b, e2);
  EXPECT_EQ(second.block, "TRCN500-300-1000-0");
  // The second insert builds nothing: one command, the insert.
  EXPECT_EQ(host_journal_of("cmd").size(), 1u) << cmds();
  EXPECT_NEAR(second.at[0], 2000, 1e-9);
  // Long dimensions: the name keeps its first 29 characters.
  dims("TRCN", 123456789, 987654321, 1000000, 5);
  zt_char name[64];
  prim_trcn_name(&d, name, 64);
  EXPECT_EQ(u8(name), std::string("TRCN123456789-987654321-1000000-5").substr(0, 29));
}

TEST_F(prim, changing_keeps_the_insert_but_a_truncated_cone_is_replaced_on_its_layer) {
  const ads_point at = {100, 200, 0};
  dims("CYL", 200, 1500);
  ads_name cyl;
  ins old_cyl = place(at, cyl);
  dims("CYL", 400, 900);
  ASSERT_EQ(prim_modify(cyl, &d), RTNORM);
  ins new_cyl = insert_of(cyl);
  EXPECT_EQ(new_cyl.handle, old_cyl.handle);
  EXPECT_NEAR(new_cyl.sc[0], 900, 1e-9);
  EXPECT_NEAR(new_cyl.sc[1], 0.4, 1e-9);
  EXPECT_NEAR(new_cyl.at[0], 100, 1e-9);
  // A cone keeps its insertion point when its length changes.
  dims("CONE", 250, 800);
  ads_name cone;
  place(at, cone);
  dims("CONE", 250, 500);
  ASSERT_EQ(prim_modify(cone, &d), RTNORM);
  EXPECT_NEAR(insert_of(cone).at[0], 900, 1e-9);
  EXPECT_NEAR(insert_of(cone).sc[0], 500, 1e-9);
  // The truncated cone: a new insert of the new block where the old one
  // was, on its layer; the old one is gone.
  dims("TRCN", 500, 300, 1000, 0);
  ads_name t;
  ins old_t = place(at, t);
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("EE7"), RTSTR, ZT_T(""), RTNONE),
            RTNORM);
  ASSERT_EQ(ent_set_layer(t, ZT_T("EE7")), RTNORM);
  dims("TRCN", 600, 300, 1000, 0);
  ASSERT_EQ(prim_modify(t, &d), RTNORM) << cmds();
  ads_name n;
  ASSERT_EQ(acdbEntLast(n), RTNORM);
  ins new_t = insert_of(n);
  EXPECT_NE(new_t.handle, old_t.handle);
  EXPECT_EQ(new_t.block, "TRCN600-300-1000-0");
  EXPECT_EQ(new_t.layer, "EE7");
  for (int k = 0; k < 3; k++) EXPECT_NEAR(new_t.at[k], at[k], 1e-6) << k;
  struct resbuf* gone = acdbEntGet(t);
  EXPECT_EQ(gone, nullptr);
  if (gone) acutRelRb(gone);
  EXPECT_TRUE(cmds().find("_UCS _OBJECT <ent>") != std::string::npos || cmds().find("_UCS _OB <ent>") != std::string::npos)
      << cmds();
  EXPECT_NE(cmds().find("_UCS _P"), std::string::npos) << cmds();
  // A new block that cannot be built leaves the old insert.
  dims("TRCN", 0, 300, 1000, 0);
  ins before = insert_of(n);
  prim_modify(n, &d);
  ins still = insert_of(n);
  EXPECT_EQ(still.handle, before.handle);
  EXPECT_EQ(still.block, "TRCN600-300-1000-0");
}

TEST_F(prim, a_pick_of_something_else_is_refused) {
  const ads_point a = {0, 0, 0}, b = {10, 0, 0};
  ASSERT_EQ(draw_line(a, b), RTNORM);
  ads_name line;
  ASSERT_EQ(acdbEntLast(line), RTNORM);
  answers("pick " + host_db_handle(line) + "\n" + accept("ok_1") + "cancel\n");
  zt_char code[PRIM_CODE_CAP];
  ads_name e;
  EXPECT_EQ(prim_pick(code, PRIM_CODE_CAP, e, &d), RTERROR);
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + m(158))) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set title=" + m(448))) << journal_text();
  EXPECT_EQ(prim_pick(code, PRIM_CODE_CAP, e, &d), RTERROR);
  used_all();
}

// ---- The command and its dialog ----

// The answers of one dialog opening.
std::string opening(const std::string& lines) { return "dialog equ_prim\n" + lines; }

TEST_F(prim, the_command_places_a_cylinder_of_the_typed_dimensions_at_the_picked_point) {
  answers(opening("  set p1 200\n  set p2 1500.04\n  press pos\n") +
          "dialog pt_only\n  press pick_pos\npoint 100.4,50,0\ndialog pt_only\n  press accept\n" +
          opening("  press accept\n"));
  ASSERT_EQ(eq_build_cmd(), RTNORM) << u8(zs(host_transcript()).c_str());
  used_all();
  ads_name e;
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  ins i = insert_of(e);
  EXPECT_EQ(i.block, "CYL");
  EXPECT_NEAR(i.sc[0], 1500.04, 1e-9);
  EXPECT_NEAR(i.at[0], 100, 1e-9);
  EXPECT_NEAR(i.at[1], 50, 1e-9);
  for (const char* l : {"equ_prim set p1=   200.0", "equ_prim set p2=  1500.0", "equ_prim mode p3 1",
                        "equ_prim mode rb_ori 1", "equ_prim set rb_ori=rb1", "pt_only set x=100"})
    EXPECT_TRUE(journal_has("dialog", l)) << l << "\n" << journal_text();
  EXPECT_TRUE(journal_has("dialog", "equ_prim set equ_prim=" + m(77))) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "equ_prim set p1_t=" + m(99))) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "pt_only set pt_only=Cylinder")) << journal_text();
  EXPECT_TRUE(journal_begins("dialog", "equ_prim image slide slide ")) << journal_text();
  EXPECT_NE(cmds().find("_COLOR _BYLAYER"), std::string::npos) << cmds();
}

TEST_F(prim, ok_refuses_a_zero_dimension_with_its_label_and_a_bad_number_at_once) {
  // The box (type 1): P1 0, then P3 0; a truncated cone may have P4 0.
  answers(opening("  set type 1\n") + opening("  set p1 x\n" + accept("ok_1") + "  press accept\n") +
          accept("ok_1") + opening("  set p1 1\n  set p2 2\n  press accept\n") + accept("ok_1") +
          opening("  set p3 3\n  press accept\n"));
  ASSERT_EQ(eq_build_cmd(), RTNORM);
  used_all();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + m(424))) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + m(495) + "   " + m(104))) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + m(495) + "   " + m(124))) << journal_text();
  ads_name e;
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  EXPECT_EQ(insert_of(e).block, "BOX");
  clear();
  answers(opening("  set type 4\n") + opening("  set p1 500\n  set p2 300\n  set p3 1000\n  press accept\n"));
  ASSERT_EQ(eq_build_cmd(), RTNORM);
  used_all();
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  EXPECT_EQ(insert_of(e).block, "TRCN500-300-1000-0");
}

TEST_F(prim, a_pick_chooses_the_type_and_change_and_a_new_type_returns_to_new) {
  dims("CONE", 250, 800);
  const ads_point at = {0, 0, 0};
  ads_name cone;
  place(at, cone);
  const std::string h = host_db_handle(cone);
  clear();
  // Pick the cone: its type and dimensions, "rb_ori" enabled; change it.
  answers(opening("  press sel\n") + "pick " + h + "\n" +
          opening("  set rb_ori rb2\n  set p2 600\n  press accept\n"));
  ASSERT_EQ(eq_build_cmd(), RTNORM);
  used_all();
  EXPECT_TRUE(journal_has("dialog", "equ_prim set p2=   800.0")) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "equ_prim mode rb_ori 0")) << journal_text();
  EXPECT_NEAR(insert_of(cone).sc[0], 600, 1e-9);
  EXPECT_EQ(insert_of(cone).handle, h);
  // After a pick, another type: "rb1" again, "rb_ori" disabled, a new
  // primitive placed.
  clear();
  answers(opening("  press sel\n") + "pick " + h + "\n" + opening("  set rb_ori rb2\n  set type 0\n") +
          opening("  set p1 100\n  set p2 100\n  press accept\n"));
  ASSERT_EQ(eq_build_cmd(), RTNORM);
  used_all();
  std::vector<std::string> sets;
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind("equ_prim set rb_ori=", 0) == 0) sets.push_back(l);
  ASSERT_FALSE(sets.empty());
  EXPECT_NE(sets.back().find("rb1"), std::string::npos) << journal_text();
  ads_name e;
  ASSERT_EQ(acdbEntLast(e), RTNORM);
  EXPECT_EQ(insert_of(e).block, "CYL");
  EXPECT_NEAR(insert_of(cone).sc[0], 600, 1e-9);
}

TEST_F(prim, a_missing_catalogue_or_no_primitive_rows_draw_nothing) {
  const std::string path = INST "\\EDL\\EQU_DES.DBF";
  make_table(inst_file("EDL/EQU_DES.DBF"),
             "field CLASS C 25\nfield CODE C 6\nfield N_NOZ N 2\nfield N_PAR N 2\nfield DES_E C 50\nrows\n"
             "PROCESS | PMP | 2 | 4 | Pump\n");
  answers(accept("ok_1"));
  EXPECT_EQ(eq_build_cmd(), RTERROR);
  used_all();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + m(494) + " prim " + path)) << journal_text();
  std::filesystem::remove(inst_file("EDL/EQU_DES.DBF"));
  clear();
  answers(accept("ok_1"));
  EXPECT_EQ(eq_build_cmd(), RTERROR);
  used_all();
  EXPECT_TRUE(journal_has("dialog", "ok_1 set t1=" + m(23) + " " + path)) << journal_text();
  EXPECT_NE(u8(zs(host_transcript()).c_str()).find(m(445) + " " + m(23) + " " + path), std::string::npos);
  EXPECT_FALSE(journal_begins("dialog", "equ_prim")) << journal_text();
}

}  // namespace
