// Entity properties, the walk over new entities, selection-set helpers and
// the vector previews.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "cad_fixture.h"
#include "cadkit/ent.h"
#include "cadkit/sysvar.h"
#include "host/ss.h"
#include "test_paths.h"

namespace {
// Each test starts from one line, (0,0,0) to (10,0,0) on layer PIPE, whose name is kept in ln. It
// is the first entity a test has, so a walk that starts after ln sees just what the test itself
// adds.
class ent : public cad_test {
 protected:
  ads_name ln{0, 0};
  void SetUp() override {
    cad_test::SetUp();
    const ads_point a = {0, 0, 0}, b = {10, 0, 0};
    line(a, b, ln, ZT_T("PIPE"));
  }
};

// Two null arguments make an empty set, then the entities go in one by one. The set belongs to the
// caller, who must release it with acedSSFree.
int set_of(const std::vector<const intptr_t*>& ents, ads_name ss) {
  if (acedSSAdd(nullptr, nullptr, ss) != RTNORM) return RTERROR;
  for (const intptr_t* e : ents) {
    ads_name r;
    if (acedSSAdd(e, ss, r) != RTNORM) return RTERROR;
  }
  return RTNORM;
}
}  // namespace

TEST_F(ent, readers_copy_within_the_callers_buffer) {
  zt_char out[33] = ZT_T("keep");
  ASSERT_EQ(ent_layer(ln, out, 33), RTNORM);
  EXPECT_EQ(u8(out), "PIPE");
  ASSERT_EQ(ent_handle(ln, out, 33), RTNORM);
  EXPECT_EQ(u8(out), handle(ln));
  // Too small for the value: an error, the buffer untouched.
  zt_char small[4] = ZT_T("abc");
  // PIPE needs five characters with its terminator and the buffer has four. The reader has to
  // refuse before it writes, not cut the value short.
  EXPECT_EQ(ent_layer(ln, small, 4), RTERROR);
  EXPECT_EQ(u8(small), "abc");

  // A line has no block name: the plain reader leaves the output, the
  // clearing one empties it.
  EXPECT_EQ(ins_blk_name(ln, out, 33), RTERROR);
  // out still holds the handle read above, so text that is not empty shows that the plain reader
  // did not clear it.
  EXPECT_NE(u8(out), "");
  EXPECT_EQ(ins_blk_name_clr(ln, out, 33), RTERROR);
  EXPECT_EQ(u8(out), "");
  double r = -1;
  EXPECT_EQ(ent_rot_angle(ln, &r), RTERROR);
  EXPECT_EQ(r, -1);

  ads_name ins;
  insert_with(ZT_T("VALVE"), {}, ins);
  // The list is edited in place and written back by acdbEntMod, which does not take it over, so it
  // is released here. Group 50 is the rotation in radians, group 41 the X scale.
  struct resbuf* d = acdbEntGet(ins);
  for (struct resbuf* g = d; g; g = g->rbnext) {
    if (g->restype == 50) g->resval.rreal = 1.25;
    if (g->restype == 41) g->resval.rreal = 2.0;
  }
  ASSERT_EQ(acdbEntMod(d), RTNORM);
  acutRelRb(d);
  ASSERT_EQ(ins_blk_name(ins, out, 33), RTNORM);
  EXPECT_EQ(u8(out), "VALVE");
  ASSERT_EQ(ent_rot_angle(ins, &r), RTNORM);
  EXPECT_DOUBLE_EQ(r, 1.25);
  ASSERT_EQ(ent_xscale(ins, &r), RTNORM);
  EXPECT_DOUBLE_EQ(r, 2.0);
  EXPECT_EQ(ins_blk_name(ins, small, 4), RTERROR);

  const ads_name none = {1, 1};
  EXPECT_EQ(ent_layer(none, out, 33), RTERROR);
}

TEST_F(ent, writers_change_the_entity_through_its_data_list) {
  ASSERT_EQ(ent_set_layer(ln, ZT_T("NEW")), RTNORM);
  EXPECT_EQ(group_text(ln, 8), "NEW");
  double c = 0;
  // An entity whose colour is ByLayer carries no group 62. The first ent_set_color therefore has
  // to add the group, and the second has to find it and replace its value.
  EXPECT_FALSE(group_real(ln, 62, &c));
  ASSERT_EQ(ent_set_color(ln, 3), RTNORM);  // added
  ASSERT_TRUE(group_real(ln, 62, &c));
  EXPECT_EQ(c, 3);
  ASSERT_EQ(ent_set_color(ln, 5), RTNORM);  // replaced
  ASSERT_TRUE(group_real(ln, 62, &c));
  EXPECT_EQ(c, 5);
  // The count picks which coming modification fails: 1 is the very next one. The colour must then
  // stay at 5.
  host_db_fail_entmod(1);
  EXPECT_EQ(ent_set_color(ln, 7), RTERROR);
  ASSERT_TRUE(group_real(ln, 62, &c));
  EXPECT_EQ(c, 5);
  EXPECT_TRUE(cmds().empty());
}

TEST_F(ent, linetypes_are_loaded_only_when_missing) {
  // A loaded linetype and an entity without group 6: no loading, "_CHPROP".
  ASSERT_EQ(ent_set_ltype(ln, ZT_T("Continuous"), 1, ZT_T("acad.lin")), RTNORM);
  // The linetype is there already, so the file argument is not used and no _-LINETYPE appears in
  // the journal.
  EXPECT_EQ(cmds_text(), "_CHPROP " + ent_tok(ln) + " \"\" _LT Continuous \"\"");
  EXPECT_EQ(group_text(ln, 6), "Continuous");
  // Now it has group 6: replaced in place, no command.
  clear();
  // A null file is accepted here because the flag is 0 and nothing has to be loaded.
  ASSERT_EQ(ent_set_ltype(ln, ZT_T("ByLayer"), 0, nullptr), RTNORM);
  EXPECT_TRUE(cmds().empty());
  EXPECT_EQ(group_text(ln, 6), "ByLayer");

  // A missing linetype is loaded from the file first.
  std::string dir = zt_test_temp_dir("lin");
  ASSERT_FALSE(dir.empty());
  std::string lin = dir + "/ZT.LIN";
  // The smallest linetype file: a header with name and description, then the pattern, a dash of
  // 0.5 and a gap of 0.25.
  std::ofstream(lin) << "*DASHED2,Dashed __ __\nA,.5,-.25\n";
  std::string win = zt_test_win_path(lin);
  clear();
  ASSERT_EQ(ent_set_ltype(ln, ZT_T("DASHED2"), 1, Z(win.c_str()).c_str()), RTNORM);
  // The line has had group 6 since the first step, so after the load the value is replaced in the
  // data list and no _CHPROP follows.
  EXPECT_EQ(cmds_text(), "_-LINETYPE _L DASHED2 " + host_journal_escape(win) + " \"\"");
  EXPECT_EQ(group_text(ln, 6), "DASHED2");
  // A file that lacks it: the load is refused and nothing else happens.
  clear();
  EXPECT_EQ(ent_set_ltype(ln, ZT_T("NOPE"), 1, Z(win.c_str()).c_str()), RTERROR);
  EXPECT_EQ(group_text(ln, 6), "DASHED2");
  std::remove(lin.c_str());
  // The file has to go first: std::filesystem::remove deletes a directory only when it is empty.
  std::filesystem::remove(dir);
}

TEST_F(ent, set_operations_stop_at_the_first_failure) {
  const ads_point a = {0, 5, 0}, b = {10, 5, 0};
  ads_name l2, l3;
  line(a, b, l2);
  line(b, a, l3);
  ads_name ss;
  ASSERT_EQ(set_of({ln, l2, l3}, ss), RTNORM);
  ASSERT_EQ(ss_set_layer_color(ss, ZT_T("PIPE2"), 4), RTNORM);
  for (const intptr_t* e : {(const intptr_t*)ln, (const intptr_t*)l2, (const intptr_t*)l3}) {
    EXPECT_EQ(group_text(e, 8), "PIPE2");
    double c = 0;
    ASSERT_TRUE(group_real(e, 62, &c));
    EXPECT_EQ(c, 4);
  }
  // The second modification fails. ln has its new layer by then, l2 is refused and l3 is not
  // reached; the change to ln is not rolled back.
  host_db_fail_entmod(2);
  EXPECT_EQ(ss_set_layer(ss, ZT_T("L3")), RTERROR);
  EXPECT_EQ(group_text(ln, 8), "L3");
  EXPECT_EQ(group_text(l2, 8), "PIPE2");
  EXPECT_EQ(group_text(l3, 8), "PIPE2");
  acedSSFree(ss);
}

TEST_F(ent, walk_passes_over_attributes_and_sequence_ends) {
  ads_name ins, after;
  insert_with(ZT_T("TAGBLK"), {{"TAG1", "P"}, {"TAG2", "101"}}, ins);
  const ads_point a = {0, 9, 0}, b = {1, 9, 0};
  line(a, b, after);

  // A copy of the insert's name, because ent_next_main moves its first argument along as well.
  // Between the insert and the line lie two attributes and a SEQEND, which the walk has to pass
  // over.
  ads_name e = {ins[0], ins[1]}, next;
  ASSERT_EQ(ent_next_main(e, next), RTNORM);
  EXPECT_EQ(handle(next), handle(after));
  EXPECT_EQ(handle(e), handle(after));
  EXPECT_EQ(ent_next_main(e, next), RTERROR);  // the end of the drawing

  // The last record of the drawing: the SEQEND of the last insert.
  ads_name ins2, lastrec;
  insert_with(ZT_T("TAGBLK"), {{"TAG1", "Q"}}, ins2);
  // ent_last gives the very last record, whereas acdbEntLast stops at the last main entity and
  // would return the insert.
  ASSERT_EQ(ent_last(lastrec), RTNORM);
  EXPECT_EQ(group_text(lastrec, 0), "SEQEND");

  // Main entities after the first line: the insert, the line, the second
  // insert.
  ads_name ss = {0, 0};
  ASSERT_EQ(ss_add_after(ln, ss), RTNORM);  // the set is made
  int32_t n = 0;
  ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
  EXPECT_EQ(n, 3);
  ads_name none = {0, 0};
  // Records do follow ins2, an attribute and a SEQEND, but none is a main entity, so there is
  // nothing to add.
  EXPECT_EQ(ss_add_after(ins2, none), RTERROR);  // nothing follows
  acedSSFree(ss);
}

TEST_F(ent, last_entity_added_and_sets_appended) {
  ads_name ss = {0, 0};
  ASSERT_EQ(ss_add_last(ss), RTNORM);  // no set yet: one is made
  int32_t n = 0;
  ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
  EXPECT_EQ(n, 1);
  const ads_point a = {0, 5, 0}, b = {10, 5, 0};
  ads_name l2;
  line(a, b, l2);
  ASSERT_EQ(ss_add_last(ss), RTNORM);
  ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
  EXPECT_EQ(n, 2);
  ads_name t;
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, t), RTNORM);
  // The first set receives the members of the second. ss keeps its own and both are released at
  // the end.
  ASSERT_EQ(ss_append(t, ss), RTNORM);
  ASSERT_EQ(acedSSLength(t, &n), RTNORM);
  EXPECT_EQ(n, 2);
  clear();
  EXPECT_EQ(ss_redraw(t, 3), RTNORM);
  // The mode is handed on unchanged for each member, in set order. Mode 3 of acedRedraw
  // highlights.
  EXPECT_EQ(host_journal_of("redraw"), (std::vector<std::string>{handle(ln) + " 3", handle(l2) + " 3"}));
  EXPECT_EQ(redraw_all(), RTNORM);
  const ads_name gone = {0, 0};
  EXPECT_EQ(ss_append(t, gone), RTERROR);
  acedSSFree(ss);
  acedSSFree(t);
}

TEST_F(ent, erasing_by_layer_and_by_block) {
  ads_name l2, i1, i2, i3;
  const ads_point a = {0, 5, 0}, b = {10, 5, 0};
  line(a, b, l2, ZT_T("PIPE-2"));
  insert_with(ZT_T("B1"), {}, i1, ZT_T("CLR1"));
  insert_with(ZT_T("B2"), {}, i2, ZT_T("CLR1"));
  insert_with(ZT_T("B1"), {}, i3, ZT_T("CLR2"));
  del_layer_ents(ZT_T("PIPE*"));
  EXPECT_EQ(acdbEntGet(ln), nullptr);
  EXPECT_EQ(acdbEntGet(l2), nullptr);
  // Block and layer must both match: i2 is on the layer but has another block, i3 has the block
  // but lies on another layer.
  del_ins_blk(ZT_T("B1"), ZT_T("CLR1"));
  EXPECT_EQ(acdbEntGet(i1), nullptr);
  struct resbuf* r2 = acdbEntGet(i2);
  struct resbuf* r3 = acdbEntGet(i3);
  EXPECT_NE(r2, nullptr);
  EXPECT_NE(r3, nullptr);
  acutRelRb(r2);
  acutRelRb(r3);
  // The selection sets that the two deletions open must be released again, since a host has only a
  // limited number of them.
  EXPECT_EQ(host_ss_open_count(), 0);
  // An entity erased already is not brought back.
  ent_del_live(ln);
  // acdbEntDel toggles: called on an erased entity it restores it. ent_del_live has to look at the
  // state first.
  EXPECT_EQ(acdbEntGet(ln), nullptr);
}

TEST_F(ent, previews_draw_temporary_vectors) {
  double vs = 0;
  ASSERT_EQ(get_sysvar_real(ZT_T("VIEWSIZE"), &vs), RTNORM);
  const ads_point p = {1, 2, 3};
  grdraw_cross(p, 1, 10);
  std::vector<std::string> g = host_journal_of("grdraw");
  ASSERT_EQ(g.size(), 2u);
  char want[200];
  // The last argument divides the view height, so the cross keeps its size on the screen at any
  // zoom. The first vector is the upright one and keeps the point's z of 3.
  double h = vs / 10;
  std::snprintf(want, sizeof want, "1,%.15g,3 1,%.15g,3 1 1", 2 - h, 2 + h);
  EXPECT_EQ(g[0], want);
  clear();
  const ads_point c = {5, 5, 9};
  // Sides 4 and 2 around (5,5) give x from 3 to 7 and y from 4 to 6. The centre's z of 9 is
  // dropped and the outline is drawn at z 0.
  grdraw_rect(c, 2, 4, 2);
  EXPECT_EQ(host_journal_of("grdraw"), (std::vector<std::string>{"3,4,0 7,4,0 2 1", "7,4,0 7,6,0 2 1",
                                                                  "7,6,0 3,6,0 2 1", "3,6,0 3,4,0 2 1"}));
  clear();
  const ads_point base = {10, 0, 0};
  grdraw_box3d(base, 3, 0, 1, 0, 2, 3, 0);
  g = host_journal_of("grdraw");
  // A box has twelve edges. The ones compared are a bottom edge, a top edge and two uprights, with
  // the offsets counted from the base point, so x runs from 10 to 11.
  ASSERT_EQ(g.size(), 12u);
  EXPECT_EQ(g[0], "10,0,0 11,0,0 3 1");
  EXPECT_EQ(g[4], "10,0,3 11,0,3 3 1");
  EXPECT_EQ(g[8], "10,0,0 10,0,3 3 1");
  EXPECT_EQ(g[10], "11,2,0 11,2,3 3 1");
  EXPECT_TRUE(cmds().empty());
}
