// The plan road of the sample run, as a person runs it: the host program
// runs the roads that build the model's lines (the main road, the line
// changes, the designer's new line) in a fresh copy of the sample, and
// tools/plan-road.lsp with its answers in the plan drawing PLE\PL200
// attaches the model AREA100 they saved, adds the view
// "PLAN 1" with its box, layout and viewport, takes new objects in its
// filter and extracts it; the view insert's stored record is printed and
// the saved drawing holds the profiles on the view's output layers.
// PL_EXT_OLD then adds "PLAN 2" of the same box and draws it from its
// components' primitives and bends, which needs no exact solid evaluator.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sample_copy.h"

namespace {

class plan_road : public sample_copy {
 protected:
  plan_road() : sample_copy("plan_road") {}
  // The roads that build the model's lines, then the plan road in
  // PLE\PL200; each run must succeed.
  zt_run_result plan_road_run() {
    EXPECT_EQ(run_roads(model_roads()), "");
    zt_run_result r = run_script("plan-road.lsp", "plan-road.answers", "D:\\PROJECTS\\P2417\\PLE\\PL200.dwg");
    EXPECT_EQ(r.status, 0) << r.out;
    return r;
  }
  // A road run that used every answer as meant, printed the extraction's
  // own messages each on its line (no script trace, no fault) and holds
  // each wanted text.
  static void expect_clean_run(const zt_run_result& r, std::initializer_list<const char*> wants) {
    EXPECT_EQ(r.out.find("answers:"), std::string::npos) << "every answer used as meant\n" << r.out;
    EXPECT_EQ(transcript_faults(r.out), "") << r.out;
    for (const char* want : wants) EXPECT_NE(r.out.find(want), std::string::npos) << want << "\n" << r.out;
  }
  // Occurrences of the entity layer (group 8) in the saved drawing file.
  static int on_layer(const std::string& dxf, const std::string& layer, const std::string& then = "") {
    int n = 0;
    const std::string want = "\n  8\n" + layer + "\n" + then;
    for (size_t at = dxf.find(want); at != std::string::npos; at = dxf.find(want, at + 1)) n++;
    return n;
  }
  // Inserts of the block on the layer.
  static int inserts_on(const std::string& dxf, const std::string& layer, const std::string& block) {
    return on_layer(dxf, layer, "100\nAcDbBlockReference\n  2\n" + block + "\n");
  }
};

TEST_F(plan_road, the_views_plan_1_and_plan_2_are_added_and_extracted) {
#ifdef _WIN32
  GTEST_SKIP() << "the sample's plan drawings (PLE\\PL2...) are not built by the Windows drawing tool";
#endif
  zt_run_result r = plan_road_run();
  ASSERT_FALSE(HasFailure());
  // No script trace of the elbows rebuilt, the annotation style there.
  expect_clean_run(r,
                   {"(8 . \"VIEW_LY_PLAN_1\") (2 . \"VIEW_BL\") "
                    "(10 -500.000000000000 -2000.000000000000 0.000000000000) "
                    "(41 . 6000.000000000000) (42 . 6000.000000000000) (43 . 2400.000000000000)",
                    "(1000 . \"VIEW\") (1000 . \"PLAN_1\")", "(1000 . \"FL\") (1000 . \"1110100100025    300   01\")",
                    "(1000 . \"LAYOUT\") (1000 . \"Layout1\")", "(1000 . \"LAYER_PIP1\") (1000 . \"PLAN_1PL_P1\")",
                    "(1000 . \"LAYER_EXT\") (1000 . \"PLAN_1PL_R\")"});
  // Every component of the sample carries its interference box.
  EXPECT_EQ(r.out.find("has no group INT"), std::string::npos) << r.out;
  // The viewport handle is the layout's viewport's.
  size_t at = r.out.find("(1000 . \"VPORT_H\") (1000 . \"");
  ASSERT_NE(at, std::string::npos) << r.out;
  EXPECT_NE(r.out.substr(at + 27, 3), "-\")");
  std::string dxf = zt_read_file(dir / "PROJECTS" / "P2417" / "PLE" / "PL200.dxf");
#if ZT_HOST_EXACT_SOLIDS
  // The components of both lines drawn: visible and hidden profiles, and
  // their void inserts on the view's layer.
  EXPECT_NE(r.out.find("\nWARNING: Extraction log:\nD:\\PROJECTS\\P2417\\PLE\\2d_PLAN_1_"), std::string::npos) << r.out;
  EXPECT_GT(on_layer(dxf, "PLAN_1PL_P1"), 0);
  EXPECT_GT(on_layer(dxf, "PLAN_1PL_P1_H"), 0);
  EXPECT_GT(on_layer(dxf, "PLAN_1"), 0);
#endif
  // PLAN 2 seen from above by the symbolic engine, over the four lines:
  // the flanges of the valves and of the flanges lying along the view as
  // FLGZ (3 of the return line, 2 of the supply line, 3 of the line changes'
  // line, the header's 2), their cones and the two elbows' bends as faces
  // (3 + 2 + 3 + 2 and 6 + 6); the hand wheels and the parts of the new
  // line's branch whose axis is the view's (the flange on the nozzle, the
  // reducer) as the circle CYLX (2 + 3 + 2); the thin cylinders (the pipes,
  // the valves' and the hand wheels' stems, the tee's) as lines
  // (3 + 2 + 3 + 5);
  // each component in the box with its void insert (5 + 5 + 4 + 8).
  EXPECT_EQ(inserts_on(dxf, "PLAN_2PL_P1", "FLGZ"), 10);
  EXPECT_EQ(inserts_on(dxf, "PLAN_2PL_P1", "CYLX"), 7);
  EXPECT_EQ(on_layer(dxf, "PLAN_2PL_P1", "100\nAcDbFace\n"), 22);
  EXPECT_EQ(on_layer(dxf, "PLAN_2PL_P1", "100\nAcDbLine\n"), 13);
  EXPECT_EQ(inserts_on(dxf, "PLAN_2PL_P1", "VOID"), 22);
  EXPECT_EQ(inserts_on(dxf, "VIEW_LY_PLAN_2", "VIEW_BL"), 1);
}

// The cylinder cut that follows in the sample run (tools/cyl-cut-road.lsp):
// the return line's pipe picked inside the attached AREA100 gets one
// cylinder on the view's cut layer, the pipe's outside diameter 168.3 as
// radius (the proposed size 100 is smaller) and 1.1 times it as height.
TEST_F(plan_road, a_cylinder_cut_across_the_return_line_pipe) {
#ifdef _WIN32
  GTEST_SKIP() << "the sample's plan drawings (PLE\\PL2...) are not built by the Windows drawing tool";
#endif
#if !ZT_HOST_EXACT_SOLIDS
  GTEST_SKIP() << "the exact solid evaluator is not in this build";
#endif
  plan_road_run();
  ASSERT_FALSE(HasFailure());
  zt_run_result c = run_script("cyl-cut-road.lsp", "cyl-cut-road.answers", "D:\\PROJECTS\\P2417\\PLE\\PL200.dwg");
  ASSERT_EQ(c.status, 0) << c.out;
  EXPECT_EQ(c.out.find("answers:"), std::string::npos) << "every answer used as meant\n" << c.out;
  EXPECT_NE(c.out.find("(0 . \"3DSOLID\")"), std::string::npos) << c.out;
  for (const char* want : {"(8 . \"PLAN_1_cut\")", "(1 . \"KIND CYLINDER\")"})
    EXPECT_NE(c.out.find(want), std::string::npos) << want << "\n" << c.out;
  const std::string par = "(1 . \"PAR ";
  size_t at = c.out.find(par);
  ASSERT_NE(at, std::string::npos) << c.out;
  double radius = 0, height = 0;
  ASSERT_EQ(std::sscanf(c.out.c_str() + at + par.size(), "%lf %lf", &radius, &height), 2) << c.out.substr(at, 80);
  EXPECT_NEAR(radius, 168.3, 1e-9);
  EXPECT_NEAR(height, 185.13, 1e-9);
  EXPECT_NE(c.out.find("== Saved: D:\\PROJECTS\\P2417\\PLE\\PL200.dwg"), std::string::npos) << c.out;
}

// The entities of a saved drawing file's sections, each as its text from
// its "  0" line to the next.
std::vector<std::string> entities_of(const std::string& dxf) {
  std::vector<std::string> out;
  for (size_t at = dxf.find("\n  0\n"); at != std::string::npos;) {
    const size_t next = dxf.find("\n  0\n", at + 1);
    out.push_back(dxf.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return out;
}

// The value of the first group of the code in an entity's text, "" when none.
std::string group_of(const std::string& ent, const std::string& code) {
  const std::string want = "\n" + code + "\n";
  const size_t at = ent.find(want);
  if (at == std::string::npos) return "";
  const size_t from = at + want.size();
  return ent.substr(from, ent.find('\n', from) - from);
}

// The plan road of AREA200 (tools/plan-road-200.lsp), whose steam line lies
// in the plant coordinates of AREA100, above its piping: its own plan
// drawing PLE\PL210 attaches the model as the sample's build placed it and
// adds the view "PLAN 1" over the steam line; the view is extracted with
// the profiles of the line's seven components, each profile linked to the
// void insert of a component of the steam line.
TEST_F(plan_road, the_steam_line_of_area200_gets_its_own_plan) {
#ifdef _WIN32
  GTEST_SKIP() << "the sample's plan drawings (PLE\\PL2...) are not built by the Windows drawing tool";
#endif
  zt_run_result r = run_script("plan-road-200.lsp", "plan-road-200.answers", "D:\\PROJECTS\\P2417\\PLE\\PL210.dwg");
  ASSERT_EQ(r.status, 0) << r.out;
  expect_clean_run(r,
                   {"(8 . \"VIEW_LY_PLAN_1\") (2 . \"VIEW_BL\") "
                    "(10 -500.000000000000 -1000.000000000000 1500.000000000000) "
                    "(41 . 7000.000000000000) (42 . 3500.000000000000) (43 . 1500.000000000000)",
                    "(1000 . \"LAYOUT\") (1000 . \"Layout1\")", "(1000 . \"LAYER_PIP1\") (1000 . \"PLAN_1PL_P1\")",
                    "== Saved: D:\\PROJECTS\\P2417\\PLE\\PL210.dwg"});
#if ZT_HOST_EXACT_SOLIDS
  const std::string dxf = zt_read_file(dir / "PROJECTS" / "P2417" / "PLE" / "PL210.dxf");
  // The void inserts of the steam line's components by code, and their
  // handles.
  std::map<std::string, int> codes;
  std::set<std::string> voids;
  const std::string line = "\n24011-ST-80-B1A          B1A   H50   ";
  for (const std::string& e : entities_of(dxf)) {
    if (e.rfind("\n  0\nINSERT\n", 0) != 0 || group_of(e, "  8") != "PLAN_1" || group_of(e, "  2") != "VOID") continue;
    const size_t at = e.find(line);
    if (at == std::string::npos) continue;
    codes[e.substr(at + line.size(), 3)]++;
    voids.insert(group_of(e, "  5"));
  }
  EXPECT_EQ(codes, (std::map<std::string, int>{{"FLG", 3}, {"PIP", 3}, {"TEE", 1}})) << dxf.size();
  // Its profiles, visible ones on the view's pipe layer, each linked to one
  // of those inserts, and every component profiled.
  int profiles = 0;
  std::set<std::string> linked;
  for (const std::string& e : entities_of(dxf)) {
    const std::string layer = group_of(e, "  8");
    if (layer != "PLAN_1PL_P1" && layer != "PLAN_1PL_P1_H") continue;
    profiles += layer == "PLAN_1PL_P1";
    const std::string h = group_of(e, "1005");
    EXPECT_EQ(voids.count(h), 1u) << "a profile linked to " << h << ":\n" << e;
    linked.insert(h);
  }
  EXPECT_GT(profiles, 0);
  EXPECT_EQ(linked, voids);
#endif
}

}  // namespace
