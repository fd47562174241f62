// Block attributes: exact tag match, the readers and their messages, the
// writers and their list modes, groups set with both alignment points moved,
// values copied between inserts, and the TAG of one, two and three parts.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/list.h"
#include "base/rb.h"
#include "cad_fixture.h"
#include "cadkit/att.h"
#include "cadkit/trans.h"
#include "host/control.h"
#include "host/input.h"
#include "records/cmp_p.h"
#include "records/globals.h"

namespace {
// Checks the attribute calls against a simulated drawing: reading by tag, writing values, lists
// and groups, copying between inserts, and joining a tag from its parts. The fixture makes one
// insert with four attributes and a line that serves as the element that is not a block. Tests
// make a call, read the drawing back through value, attrib and the group readers, and compare the
// host's journal and transcript. Both logs add up until clear empties them, so an exact comparison
// needs a clear after earlier output.
class attribs : public cad_test {
 protected:
  ads_name ins{0, 0}, ln{0, 0};
  // The base set-up runs first because it opens the drawing. TAG1 and tag1 differ only in case, so
  // a search that ignored case would find the wrong one. The attributes stand at Y 20, 21, 22 and
  // 23 in the order given.
  void SetUp() override {
    cad_test::SetUp();
    insert_with(ZT_T("TAGBLK"), {{"TAG1", "P"}, {"tag1", "lower"}, {"TAG2", "A-1-1"}, {"TAG3", "x"}}, ins);
    const ads_point a = {0, 0, 0}, b = {1, 0, 0};
    line(a, b, ln);
    clear();
  }
  static std::string value(const ads_name e, const char* tag) {
    zt_char v[300];
    if (att_get(e, Z(tag).c_str(), v, 300, 0) != RTNORM) return "<none>";
    return u8(v);
  }
  // The attribute entity of a tag.
  static bool attrib(const ads_name e, const char* tag, ads_name out) {
    ads_name cur = {e[0], e[1]}, next;
    while (acdbEntNext(cur, next) == RTNORM) {
      std::string t = group_text(next, 0);
      // SEQEND ends this insert's attributes. Without the stop the walk would go on into later
      // entities and could find the tag in another insert.
      if (t == "SEQEND") return false;
      if (t == "ATTRIB" && group_text(next, 2) == tag) {
        out[0] = next[0], out[1] = next[1];
        return true;
      }
      cur[0] = next[0], cur[1] = next[1];
    }
    return false;
  }
  // The caller owns the list and gives it back with rb_release. No arguments give null.
  static struct resbuf* strs(std::initializer_list<const char*> v) {
    struct resbuf* head = nullptr;
    for (const char* s : v) {
      zstr z = Z(s);
      struct resbuf* r = build_rb_list(RTSTR, z.c_str(), 0);
      // The new node is passed first and the list second, yet the arguments' order is kept: the
      // mode 1 check needs "2" to come before "9".
      head = head ? rb_concat(r, head) : r;
    }
    return head;
  }
};
}  // namespace

TEST_F(attribs, readers_match_the_tag_exactly_and_print_only_when_asked) {
  EXPECT_EQ(ins_has_attribs(ins), RTNORM);
  EXPECT_EQ(ins_has_attribs(ln), RTERROR);
  EXPECT_EQ(value(ins, "TAG1"), "P");
  EXPECT_EQ(value(ins, "tag1"), "lower");
  EXPECT_EQ(value(ins, "TAG"), "<none>");
  zt_char v[8] = ZT_T("keep");
  EXPECT_EQ(att_get(ins, ZT_T("TAG2"), v, 5, 0), RTERROR);  // "A-1-1" does not fit four characters
  EXPECT_EQ(u8(v), "keep");
  // Five characters and the terminator need exactly 6.
  EXPECT_EQ(att_get(ins, ZT_T("TAG2"), v, 6, 0), RTNORM);
  EXPECT_EQ(u8(v), "A-1-1");
  EXPECT_EQ(host_transcript(), "");

  EXPECT_EQ(att_get(ln, ZT_T("TAG1"), v, 8, 0), RTERROR);
  EXPECT_EQ(host_transcript(), "");
  EXPECT_EQ(att_get(ln, ZT_T("TAG1"), v, 8, 1), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**ERROR: this element is not a block");
  clear();
  ads_name plain;
  insert_with(ZT_T("PLAIN"), {}, plain);
  EXPECT_EQ(att_get(plain, ZT_T("TAG1"), v, 8, 1), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**ERROR: this block hasn't any attributes");

  // A group of the attribute: the insertion point in WCS, rounded; a text;
  // a group the attributes lack.
  clear();
  struct resbuf out;
  std::memset(&out, 0, sizeof out);
  out.restype = RTNONE;
  // TAG2 is the third attribute, so its point is (10, 22, 0).
  ASSERT_EQ(att_get_grp(ins, ZT_T("TAG2"), 10, &out), RTNORM);
  EXPECT_EQ(out.restype, RT3DPOINT);
  EXPECT_EQ(out.resval.rpoint[1], 22);
  ASSERT_EQ(att_get_grp(ins, ZT_T("TAG2"), 1, &out), RTNORM);
  EXPECT_EQ(out.restype, RTSTR);
  EXPECT_EQ(u8(out.resval.rstring), "A-1-1");
  // The string handed out is the caller's to free; the leak check in TearDown would count it
  // otherwise.
  acad_free(out.resval.rstring);
  out.restype = RTNONE;
  // The fixture writes no group 73. A missing group fails without a message, while an element that
  // is not a block gets one.
  EXPECT_EQ(att_get_grp(ins, ZT_T("TAG2"), 73, &out), RTERROR);
  EXPECT_EQ(host_transcript(), "");
  EXPECT_EQ(att_get_grp(ln, ZT_T("TAG2"), 1, &out), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**ERROR: this element is not a block");
}

TEST_F(attribs, set_writes_the_first_attribute_of_the_tag) {
  // The last argument asks for a redraw, which the journal shows as one entupd on the insert, not
  // on the attribute.
  ASSERT_EQ(att_set(ins, ZT_T("TAG1"), ZT_T("Q"), 1), RTNORM);
  EXPECT_EQ(value(ins, "TAG1"), "Q");
  EXPECT_EQ(value(ins, "tag1"), "lower");
  EXPECT_EQ(host_journal_of("entupd"), (std::vector<std::string>{handle(ins)}));
  EXPECT_EQ(att_set(ins, ZT_T("NONE"), ZT_T("Q"), 0), RTERROR);
  EXPECT_EQ(att_set(ins, ZT_T("TAG1"), nullptr, 0), RTERROR);
  EXPECT_EQ(att_set(ln, ZT_T("TAG1"), ZT_T("Q"), 0), RTERROR);
  EXPECT_EQ(host_transcript(), "");
  // Makes the host refuse an entity change, to reach the path where the attribute is found but
  // cannot be written. The value Q must survive.
  host_db_fail_entmod(1);
  EXPECT_EQ(att_set(ins, ZT_T("TAG1"), ZT_T("R"), 0), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**INTERNAL ERROR: ads_entmod failed");
  EXPECT_EQ(value(ins, "TAG1"), "Q");
  clear();
  const ads_name none = {1, 1};
  EXPECT_EQ(att_set(none, ZT_T("TAG1"), ZT_T("R"), 0), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**ERROR: The first paramater ins't an entity name");
}

TEST_F(attribs, list_modes_write_append_and_change) {
  // The lists run in parallel: an entry of tags goes with the entry at the same place in vals and,
  // in mode 3, in olds. TAG2 is listed twice to show which entry counts.
  struct resbuf* tags = strs({"TAG1", "TAG2", "TAG2"});
  struct resbuf* vals = strs({"B", "2", "9"});
  struct resbuf* olds = strs({"", "1", "Z"});
  // Mode 2 appends, for every listed tag.
  ASSERT_EQ(att_set_list(ins, tags, vals, nullptr, 2, 0), RTNORM);
  EXPECT_EQ(value(ins, "TAG1"), "PB");
  // "A-1-1" plus "2"; the second TAG2 entry, "9", is not added.
  EXPECT_EQ(value(ins, "TAG2"), "A-1-12");
  EXPECT_EQ(value(ins, "TAG3"), "x");
  // Mode 1 writes; the first entry of a tag wins.
  ASSERT_EQ(att_set_list(ins, tags, vals, nullptr, 1, 0), RTNORM);
  EXPECT_EQ(value(ins, "TAG2"), "2");
  // Puts back a value in which "1" occurs twice, as mode 3 needs to show that it changes one of
  // them.
  ASSERT_EQ(att_set(ins, ZT_T("TAG2"), ZT_T("A-1-1"), 0), RTNORM);
  // Mode 3 changes the first occurrence; an old text that is absent leaves
  // the value.
  clear();
  ASSERT_EQ(att_set_list(ins, tags, vals, olds, 3, 1), RTNORM);
  EXPECT_EQ(value(ins, "TAG2"), "A-2-1");
  EXPECT_EQ(value(ins, "TAG1"), "B");  // its old text is empty: no occurrence
  EXPECT_EQ(host_journal_of("entupd").size(), 1u);
  struct resbuf* tz = strs({"TAG3"});
  struct resbuf* vz = strs({"new"});
  struct resbuf* oz = strs({"nothere"});
  // An old text that is not found is no error.
  ASSERT_EQ(att_set_list(ins, tz, vz, oz, 3, 0), RTNORM);
  EXPECT_EQ(value(ins, "TAG3"), "x");

  // A line is left alone; wrong modes and short lists are refused.
  EXPECT_EQ(att_set_list(ln, tags, vals, nullptr, 1, 0), RTNORM);
  EXPECT_EQ(att_set_list(ins, tags, vals, nullptr, 4, 0), RTERROR);
  // Refused in turn: mode 3 without old texts, no tags, and one value for three tags.
  EXPECT_EQ(att_set_list(ins, tags, vals, nullptr, 3, 0), RTERROR);
  EXPECT_EQ(att_set_list(ins, nullptr, vals, nullptr, 1, 0), RTERROR);
  EXPECT_EQ(att_set_list(ins, tags, vz, nullptr, 1, 0), RTERROR);
  // A value longer than 254 characters: refused, the attribute unchanged.
  std::string big(255, 'v');
  struct resbuf* vb = strs({big.c_str()});
  EXPECT_EQ(att_set_list(ins, tz, vb, nullptr, 1, 0), RTERROR);
  EXPECT_EQ(value(ins, "TAG3"), "x");
  std::string fits(254, 'v');
  struct resbuf* vf = strs({fits.c_str()});
  EXPECT_EQ(att_set_list(ins, tz, vf, nullptr, 1, 0), RTNORM);
  EXPECT_EQ(value(ins, "TAG3"), fits);
  for (struct resbuf* r : {tags, vals, olds, tz, vz, oz, vb, vf}) rb_release(r);
}

TEST_F(attribs, groups_set_and_both_alignment_points_moved) {
  // An insert whose normal is the world X axis: its object Y is world Z.
  const ads_point at = {0, 0, 0}, n = {1, 0, 0}, q = {0, 0, 0};
  // Group 66 set to 1 announces attributes, so the ATTRIB and SEQEND must follow before the insert
  // is complete.
  make(acutBuildList(RTDXF0, ZT_T("INSERT"), 2, ZT_T("TAGBLK"), 10, at, 210, n, 66, 1, 0), ins);
  // Both points start at the origin, so one that was not moved would show. There is no group 62
  // yet; the write has to add it.
  struct resbuf* a1 = acutBuildList(RTDXF0, ZT_T("ATTRIB"), 10, q, 11, q, 40, 1.0, 1, ZT_T("v"), 2, ZT_T("T1"), 72, 1,
                                    210, n, 0);
  struct resbuf* se = acutBuildList(RTDXF0, ZT_T("SEQEND"), 0);
  ASSERT_EQ(acdbEntMake(a1), RTNORM);
  ASSERT_EQ(acdbEntMake(se), RTNORM);
  acutRelRb(a1);
  acutRelRb(se);
  ASSERT_EQ(acdbEntLast(ins), RTNORM);
  // World (0, 5, 7) is (5, 7, 0) in the object coordinates of this normal. A point stored without
  // the conversion would read back elsewhere.
  const ads_point w = {0, 5, 7};
  // An item is a sub-list of tag, group code and value. The three items share one tag and must all
  // take effect.
  list_cell* items = list_append_sub(build_list(RTSTR, ZT_T("T1"), 10, w, 0), nullptr);
  items = list_append_sub(build_list(RTSTR, ZT_T("T1"), 1, ZT_T("moved"), 0), items);
  items = list_append_sub(build_list(RTSTR, ZT_T("T1"), 62, 3, 0), items);
  clear();
  ASSERT_EQ(att_set_grps(ins, items, 1), RTNORM);
  ads_name a;
  ASSERT_TRUE(attrib(ins, "T1", a));
  ads_point p10, p11;
  ASSERT_EQ(ent_pt_wcs(a, 10, p10), RTNORM);
  // The items gave group 10 alone. Group 11 has to follow, because an aligned text is placed by
  // its second point.
  ASSERT_EQ(ent_pt_wcs(a, 11, p11), RTNORM);
  for (int i = 0; i < 3; i++) {
    EXPECT_NEAR(p10[i], w[i], 1e-9);
    EXPECT_NEAR(p11[i], w[i], 1e-9);
  }
  EXPECT_EQ(value(ins, "T1"), "moved");
  double c = 0;
  ASSERT_TRUE(group_real(a, 62, &c));
  EXPECT_EQ(c, 3);
  EXPECT_EQ(host_journal_of("entupd").size(), 1u);
  list_free(items);

  // A bad item, the cancel key, not a block, no attributes.
  list_cell* bad = list_append_sub(build_list(RTSTR, ZT_T("T1"), 0), nullptr);
  clear();
  EXPECT_EQ(att_set_grps(ins, bad, 0), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**ERROR: bad parameter format");
  list_free(bad);
  list_cell* one = list_append_sub(build_list(RTSTR, ZT_T("T1"), 1, ZT_T("again"), 0), nullptr);
  std::string err;
  // Feeds a cancel to the host: the call must fail and leave T1 at "moved".
  ASSERT_EQ(host_answers_load_text("break\n", "answers", &err), 0) << err;
  EXPECT_EQ(att_set_grps(ins, one, 0), RTERROR);
  EXPECT_EQ(value(ins, "T1"), "moved");
  clear();
  EXPECT_EQ(att_set_grps(ln, one, 0), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**ERROR: the element isn't a block");
  clear();
  ads_name plain;
  insert_with(ZT_T("PLAIN"), {}, plain);
  EXPECT_EQ(att_set_grps(plain, one, 0), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**ERROR: The element ins't a block with attributes");
  list_free(one);
}

TEST_F(attribs, groups_set_whole_or_not_at_all_when_memory_runs_out) {
  // Three attributes changed, with every allocation failing from a point
  // of the write on: the write reports success with all three new, or
  // failure with all three as they were (before, a walk that could not
  // read the next attribute ended as if it had none left).
#if ZT_NARROW
  GTEST_SKIP() << "the 8-bit build ends the host program when memory runs out";
#else
  list_cell* items = nullptr;
  for (const auto& tv : {std::pair<const zt_char*, const zt_char*>{ZT_T("TAG1"), ZT_T("Q")},
                         {ZT_T("TAG2"), ZT_T("B-2-2")}, {ZT_T("TAG3"), ZT_T("y")}})
    items = list_append_sub(build_list(RTSTR, tv.first, 1, tv.second, 0), items);
  ASSERT_EQ(list_len(items), 3);
  // A run without failures counts the allocations of the write, which gives the loop below its
  // range.
  long before = host_alloc_count();
  ASSERT_EQ(att_set_grps(ins, items, 0), RTNORM);
  const long total = host_alloc_count() - before;
  ASSERT_GT(total, 3);
  const std::vector<std::string> was = {"P", "A-1-1", "x"}, now = {"Q", "B-2-2", "y"};
  int failed = 0;
  for (long n = 1; n <= total; n++) {
    SCOPED_TRACE(n);
    // The old values back, then the write with the failure from n on.
    list_cell* back = nullptr;
    // A round that succeeded leaves the new values, so the old ones are written back before the
    // failure is armed.
    back = list_append_sub(build_list(RTSTR, ZT_T("TAG1"), 1, ZT_T("P"), 0), back);
    back = list_append_sub(build_list(RTSTR, ZT_T("TAG2"), 1, ZT_T("A-1-1"), 0), back);
    back = list_append_sub(build_list(RTSTR, ZT_T("TAG3"), 1, ZT_T("x"), 0), back);
    ASSERT_EQ(att_set_grps(ins, back, 0), RTNORM);
    list_free(back);
    host_alloc_fail_after(n, true);
    const int rc = att_set_grps(ins, items, 0);
    // Switched off before the values are read back, so that a failed read is not taken for a
    // failed write.
    host_alloc_fail_after(0);
    const std::vector<std::string> got = {value(ins, "TAG1"), value(ins, "TAG2"), value(ins, "TAG3")};
    // Either set may stand, but no mixture such as Q, A-1-1, x.
    EXPECT_EQ(got, rc == RTNORM ? now : was);
    failed += rc != RTNORM;
  }
  // If no write had failed, the loop would have proved nothing about the old values being kept.
  EXPECT_GT(failed, 0);
  list_free(items);
#endif
}

TEST_F(attribs, values_copied_between_inserts_by_tag) {
  ads_name src;
  // The source has its tags in another order and one, TAG9, that the target lacks. Matching goes
  // by tag, so TAG9 is passed over and TAG3 keeps its value.
  insert_with(ZT_T("TAGBLK"), {{"TAG2", "from-src"}, {"TAG9", "nowhere"}, {"TAG1", "S"}}, src);
  ASSERT_EQ(att_copy_ins(ins, src, ZT_T("not a block"), ZT_T("no attributes"), 0), RTNORM);
  EXPECT_EQ(value(ins, "TAG1"), "S");
  EXPECT_EQ(value(ins, "TAG2"), "from-src");
  EXPECT_EQ(value(ins, "TAG3"), "x");
  EXPECT_EQ(host_journal_of("entupd"), (std::vector<std::string>{handle(ins)}));
  clear();
  // This text is printed even with the last argument 0; the one for missing attributes, below,
  // needs 1.
  EXPECT_EQ(att_copy_ins(ins, ln, ZT_T("not a block"), ZT_T("no attributes"), 0), RTERROR);
  EXPECT_EQ(host_transcript(), "not a block");
  ads_name plain;
  insert_with(ZT_T("PLAIN"), {}, plain);
  clear();
  EXPECT_EQ(att_copy_ins(ins, plain, ZT_T("not a block"), ZT_T("no attributes"), 0), RTERROR);
  EXPECT_EQ(host_transcript(), "");
  EXPECT_EQ(att_copy_ins(ins, plain, ZT_T("not a block"), ZT_T("no attributes"), 1), RTERROR);
  EXPECT_EQ(host_transcript(), "no attributes");
}

TEST_F(attribs, tag_of_one_two_and_three_parts) {
  // The tag names are a global setting, so it is emptied first and must be filled before
  // get_tag_attr is called.
  tag_att_set = tag_att_rec{};
  zt_strcpy_s(tag_att_set.one, TAG_ATT_NAME_CAP, ZT_T("TAG"));
  zt_strcpy_s(tag_att_set.two[0], TAG_ATT_NAME_CAP, ZT_T("TAG"));
  zt_strcpy_s(tag_att_set.two[1], TAG_ATT_NAME_CAP, ZT_T("NUMBER"));
  zt_strcpy_s(tag_att_set.three[0], TAG_ATT_NAME_CAP, ZT_T("AREA"));
  zt_strcpy_s(tag_att_set.three[1], TAG_ATT_NAME_CAP, ZT_T("NUM"));
  zt_strcpy_s(tag_att_set.three[2], TAG_ATT_NAME_CAP, ZT_T("SUF"));
  tag_att_set.sep = ZT_T('-');
  // Makes a new insert and clears the record, so a part left from the previous case cannot pass
  // for a result.
  auto read = [&](std::vector<att> atts, int refuse, cmp_p* rec) {
    ads_name e;
    insert_with(ZT_T("TAGS"), atts, e);
    std::memset(rec, 0, sizeof *rec);
    return get_tag_attr(e, rec, refuse, 0);
  };
  cmp_p r;
  // With all three parts present they win over TAG, which alone would make a one-part tag. The
  // blank after P is dropped.
  ASSERT_EQ(read({{"AREA", "P "}, {"NUM", "101"}, {"SUF", "A"}, {"TAG", "T"}}, 1, &r), RTNORM);
  EXPECT_EQ(r.tag_n, 3);
  EXPECT_EQ(u8(r.tag_part[1]), "P");
  EXPECT_EQ(u8(r.tag_part[2]), "101");
  EXPECT_EQ(u8(r.tag_part[3]), "A");
  // 7 characters and 18 blanks fill the fixed width of 25.
  EXPECT_EQ(u8(r.tag), "P-101-A" + std::string(18, ' '));

  // Two of the three: the two-part tag.
  ASSERT_EQ(read({{"AREA", "P"}, {"TAG", "T-7"}, {"NUMBER", "0042"}}, 1, &r), RTNORM);
  EXPECT_EQ(r.tag_n, 2);
  EXPECT_EQ(u8(r.tag), "T-7-0042" + std::string(17, ' '));

  // A long tag is cut to 25 characters.
  ASSERT_EQ(read({{"TAG", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"}}, 1, &r), RTNORM);
  EXPECT_EQ(r.tag_n, 1);
  EXPECT_EQ(u8(r.tag), "ABCDEFGHIJKLMNOPQRSTUVWXY");
  // The part keeps its 30 characters; the cut applies to the joined text.
  EXPECT_EQ(u8(r.tag_part[1]), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");

  // Only blanks: refused when asked, else an all-blank tag text.
  EXPECT_EQ(read({{"TAG", "   "}}, 1, &r), RTERROR);
  EXPECT_EQ(r.tag_n, 0);
  ASSERT_EQ(read({{"TAG", "   "}}, 0, &r), RTNORM);
  EXPECT_EQ(r.tag_n, 1);
  EXPECT_EQ(u8(r.tag), std::string(25, ' '));

  // No tag attribute at all.
  EXPECT_EQ(read({{"OTHER", "x"}}, 0, &r), RTERROR);
  EXPECT_EQ(r.tag_n, 0);
}
