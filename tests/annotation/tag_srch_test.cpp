// Tag search: the drawing's tagged component inserts listed sorted by tag,
// the zoom to the chosen one with the window size (also taken from a
// window of 500), the zoom panel with its title, and the boxes of a drawing
// without components and without tags.
#include "annotation/annotation.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "joint_fixture.h"

using namespace joint_test;

namespace {

class tag_srch : public joint_fixture {
 protected:
  void SetUp() override {
    joint_fixture::SetUp();
    tag_att_set = tag_att_rec{};
    zt_strcpy_s(tag_att_set.one, TAG_ATT_NAME_CAP, ZT_T("TAG"));
    tag_att_set.sep = ZT_T('-');
  }
  // A component insert on the layer with the attribute TAG.
  void tagged(const std::string& layer, const std::string& tag, const p3& at, ads_name out) {
    block("TAGGED");
    const ads_point p = {at[0], at[1], at[2]};
    zstr ly = zs(layer), t = zs(tag);
    struct resbuf* head = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ly.c_str(), 2, ZT_T("TAGGED"), 10, p, 66, 1, 0);
    ASSERT_EQ(acdbEntMake(head), RTNORM);
    acutRelRb(head);
    struct resbuf* a = acutBuildList(RTDXF0, ZT_T("ATTRIB"), 8, ly.c_str(), 10, p, 40, 1.0, 1, t.c_str(), 2,
                                     ZT_T("TAG"), 70, 0, 0);
    ASSERT_EQ(acdbEntMake(a), RTNORM);
    acutRelRb(a);
    struct resbuf* s = acutBuildList(RTDXF0, ZT_T("SEQEND"), 0);
    ASSERT_EQ(acdbEntMake(s), RTNORM);
    acutRelRb(s);
    ASSERT_EQ(acdbEntLast(out), RTNORM);
  }
  static std::vector<std::string> rows() {
    std::vector<std::string> v;
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind("tag_search list list row ", 0) == 0) v.push_back(l.substr(25));
    return v;
  }
};

}  // namespace

TEST_F(tag_srch, the_tags_are_listed_sorted_and_the_chosen_one_is_zoomed_to) {
  ads_name a, b;
  tagged("CLR90", "P-102", {100, 0, 0}, a);
  tagged("CLR90", "P-101", {0, 50, 0}, b);
  answers(
      "dialog tag_search\n  set list 0\n  press accept\n"
      "dialog zoom_tag\n  press accept\n"
      "dialog tag_search\n  press pick\npoint 0,0\npoint 500,300\n"
      "dialog tag_search\n  set list 1\n  press accept\n"
      "dialog zoom_tag\n  press accept\n"
      "dialog tag_search\n  press cancel\n");
  EXPECT_EQ(tag_srch_cmd(), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  std::vector<std::string> r = rows();
  ASSERT_GE(r.size(), 2u);
  // Tags are padded to their 25 characters.
  EXPECT_EQ(r[0], "0 P-101" + std::string(20, ' '));
  EXPECT_EQ(r[1], "1 P-102" + std::string(20, ' '));
  std::vector<std::string> zooms;
  for (const std::string& l : host_journal_of("cmd"))
    if (l.rfind("_ZOOM _W", 0) == 0) zooms.push_back(l);
  ASSERT_EQ(zooms.size(), 2u) << journal_text();
  double x0, y0, z0, x1, y1, z1;
  ASSERT_EQ(std::sscanf(zooms[0].c_str(), "_ZOOM _W %lf,%lf,%lf %lf,%lf,%lf", &x0, &y0, &z0, &x1, &y1, &z1), 6);
  EXPECT_NEAR(x1 - x0, 2000, 1e-6);
  ASSERT_EQ(std::sscanf(zooms[1].c_str(), "_ZOOM _W %lf,%lf,%lf %lf,%lf,%lf", &x0, &y0, &z0, &x1, &y1, &z1), 6);
  EXPECT_NEAR(x1 - x0, 500, 1e-6);
  EXPECT_TRUE(journal_begins("dialog", "zoom_tag set zoom_tag=M792: P-101")) << journal_text();
  EXPECT_TRUE(journal_begins("dialog", "zoom_tag set zoom_tag=M792: P-102"));
  EXPECT_TRUE(journal_has("dialog", "zoom_tag mode z_mod 0"));
}

TEST_F(tag_srch, a_drawing_without_tags_or_without_components_says_so) {
  // The sample drawing has components without tags: message 791.
  answers("dialog ok_1\n  press accept\n");
  tag_srch_cmd();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M448|M791}"}));
  // Without any component insert (and no attached drawing): message 92.
  del_layer_ents(ZT_T("CLR*"));
  host_journal_clear();
  answers("dialog ok_1\n  press accept\n");
  tag_srch_cmd();
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_1{M448|M92}"}));
  EXPECT_EQ(host_answers_left(), 0);
}

TEST_F(tag_srch, attached_tags_are_listed_with_their_drawing_and_an_edited_tag_is_read_again) {
  // An attached drawing with one tagged component at 200,100, attached at
  // 1000,0; the drawing's own tagged component.
  make_drawing(prj_file("XREF/TAGS9.dxf"),
               "(zt-standard-blocks)\n"
               "(entmake '((0 . \"BLOCK\") (2 . \"TAGGED\") (8 . \"0\") (10 0.0 0.0 0.0) (70 . 2)))\n"
               "(entmake '((0 . \"ATTDEF\") (8 . \"0\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") (3 . \"Tag\")"
               " (2 . \"TAG\") (70 . 0)))\n"
               "(entmake '((0 . \"ENDBLK\") (8 . \"0\")))\n"
               "(entmake '((0 . \"INSERT\") (8 . \"CLR1\") (66 . 1) (2 . \"TAGGED\") (10 200.0 100.0 0.0)))\n"
               "(entmake '((0 . \"ATTRIB\") (8 . \"CLR1\") (10 200.0 100.0 0.0) (40 . 1.0) (1 . \"X-900\")"
               " (2 . \"TAG\") (70 . 0)))\n"
               "(entmake '((0 . \"SEQEND\") (8 . \"CLR1\")))\n");
  const ads_point at = {1000, 0, 0};
  ASSERT_EQ(xref_attach(ZT_T("D:\\PROJECTS\\P2417\\XREF\\TAGS9.dwg"), at, 1, 1, 1, 0), RTNORM) << journal_text();
  ads_name own;
  tagged("CLR90", "P-101", {0, 50, 0}, own);
  host_journal_clear();
  answers(
      "dialog tag_search\n  set list 0\n  press accept\n"
      "dialog zoom_tag\n  press z_mod\n"
      "dialog ddatte\n  set TAG P-777\n  press accept\n"
      "dialog zoom_tag\n  press accept\n"
      "dialog tag_search\n  set list 1\n  press accept\n"
      "dialog zoom_tag\n  press accept\n"
      "dialog tag_search\n  press cancel\n");
  EXPECT_EQ(tag_srch_cmd(), RTNORM) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  std::vector<std::string> r = rows();
  ASSERT_EQ(r.size(), 6u) << journal_text();
  // Sorted by tag; the attached one with its drawing's name after a tab.
  EXPECT_EQ(r[0], "0 P-101" + std::string(20, ' '));
  EXPECT_EQ(r[1], "1 X-900" + std::string(20, ' ') + "\\tTAGS9");
  // After the attribute edit the list shows the tag read again.
  EXPECT_EQ(r[2], "0 P-777" + std::string(20, ' '));
  // The attached tag's panel keeps "z_mod" disabled; the zoom is centred on
  // its place in the drawing.
  EXPECT_TRUE(journal_has("dialog", "zoom_tag mode z_mod 0"));
  EXPECT_TRUE(journal_has("dialog", "zoom_tag mode z_mod 1"));
  EXPECT_TRUE(journal_begins("dialog", "zoom_tag set zoom_tag=M792: X-900")) << journal_text();
  EXPECT_TRUE(journal_begins("cmd", "_ZOOM _W 200,-900,0 2200,1100,0")) << journal_text();
}
