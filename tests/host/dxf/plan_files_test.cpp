// Drawings as blocks and blocks as drawings: a drawing inserted by its path
// brings its layers, blocks and application names while the drawing's own
// definitions stay; "_WBLOCK" of a selection writes what the selection
// needs and nothing more.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "../cmd/cmd_fixture.h"
#include "ezdxf_helpers.h"
#include "host/docs.h"
#include "host/dxf.h"
#include "test_paths.h"

namespace {
std::string folder() {
  static std::string dir;
  if (dir.empty()) dir = zt_test_temp_dir("planf");
  return dir;
}
std::string win(const std::string& real) { return zt_test_win_path(real); }

// Takes over the list: it is released here once the entity is made, so callers pass the result of
// acutBuildList straight in and keep no pointer to it.
void make(resbuf* rb) {
  ASSERT_EQ(acdbEntMake(rb), RTNORM);
  acutRelRb(rb);
}

// A block of one line on a layer.
void block_of(const zt_char* name, const zt_char* layer, double len) {
  ads_point o = {0, 0, 0}, p = {len, 0, 0};
  // The three calls belong together and in this order: BLOCK opens the definition, entities made
  // after it go into the block instead of the drawing, and ENDBLK closes it. Without the last one
  // the next entity would still go to the block.
  make(acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, name, 70, 0, 10, o, 0));
  make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, layer, 10, o, 11, p, 0));
  make(acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0));
}

int layer_color(const zt_char* name) {
  resbuf* l = acdbTblSearch(ZT_T("LAYER"), name, 0);
  // -999 answers for a missing layer as well as for a record without a colour. It lies outside the
  // colour numbers, so it never equals an expected colour.
  int c = l && rb_find(l, 62) ? rb_find(l, 62)->resval.rint : -999;
  acutRelRb(l);
  return c;
}

bool has(const zt_char* tb, const zt_char* n) {
  // The last argument 0 leaves the position of acdbTblNext alone, so a lookup does not disturb a
  // walk over the same table.
  resbuf* r = acdbTblSearch(tb, n, 0);
  acutRelRb(r);
  return r != nullptr;
}

// The length of the line in a block's definition.
double block_line(const zt_char* name) {
  ads_name b, e;
  // The name found for the block leads acdbEntNext to the first entity inside the definition. A
  // missing block and an empty one both give -1.
  if (acdbTblObjName(ZT_T("BLOCK"), name, b) != RTNORM || acdbEntNext(b, e) != RTNORM) return -1;
  resbuf* rb = acdbEntGet(e);
  // The x of the end point is the length only because block_of starts its line at the origin and
  // runs it along x: a length of 7 gives the end (7,0,0) and the answer 7.
  double len = rb_find(rb, 11) ? rb_find(rb, 11)->resval.rpoint[0] : -1;
  acutRelRb(rb);
  return len;
}

// The names of a table.
std::vector<std::string> names_of(const zt_char* tb) {
  std::vector<std::string> out;
  // The first call passes 1 to rewind the table to its first record, later ones pass 0 to go on,
  // and null ends the loop.
  for (resbuf* r = acdbTblNext(tb, 1); r; r = acdbTblNext(tb, 0)) {
    out.push_back(rb_text(r, 2));
    acutRelRb(r);
  }
  // Sorted, so that the expected lists do not depend on the order of the records in the table.
  std::sort(out.begin(), out.end());
  return out;
}

// Gives each test a reset host with MODEL.dwg open in doc. TearDown closes all documents, so a
// test may leave open the further drawings it opened itself.
class PlanFileTest : public ::testing::Test {
 protected:
  host_doc* doc = nullptr;
  void SetUp() override {
    host_reset();
    std::string err;
    doc = host_doc_open(win(folder() + "/MODEL.dwg"), &err);
    ASSERT_NE(doc, nullptr) << err;
  }
  void TearDown() override {
    host_doc_close_all();
    host_reset();
  }
};
}  // namespace

// LINE and LR1 exist in both drawings with different values (length 99 against 7, colour 3 against
// 5), so the checks tell which definition won. EXTRA, SPARE and SYM_APP exist only in the symbol
// drawing, so finding them afterwards shows that the insert brought them.
TEST_F(PlanFileTest, InsertByPathBringsLayersBlocksAndAppsAndTheDrawingsOwnStay) {
  {
    // The symbol drawing: its own LINE block and LR1 colour, a layer and a
    // block nothing uses, an application name.
    std::string err;
    host_doc* s = host_doc_open(win(folder() + "/SYM.dwg"), &err);
    ASSERT_NE(s, nullptr) << err;
    ASSERT_EQ(cmd({"_-LAYER", "_N", "LR1,EXTRA", "_C", 3, "LR1", ""}), RTNORM);
    block_of(ZT_T("LINE"), ZT_T("LR1"), 99);
    block_of(ZT_T("SPARE"), ZT_T("EXTRA"), 5);
    ASSERT_EQ(acdbRegApp(ZT_T("SYM_APP")), RTNORM);
    ads_point o = {0, 0, 0};
    // The symbol's only main entity refers to LINE by name, the very name the receiving drawing
    // defines differently.
    make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("LR1"), 2, ZT_T("LINE"), 10, o, 0));
    ASSERT_EQ(host_doc_save(s, "", &err), RTNORM) << err;
    ASSERT_EQ(host_doc_close(s), RTNORM);
    // The symbol drawing was opened last and has just been closed, so the model drawing is made
    // the current one before the commands below act on it.
    host_doc_switch(doc);
  }
  ASSERT_EQ(cmd({"_-LAYER", "_N", "LR1", "_C", 5, "LR1", ""}), RTNORM);
  block_of(ZT_T("LINE"), ZT_T("LR1"), 7);
  // The path goes in without its extension, and the block made from it is named after the file
  // alone: "SYM", with no folder.
  std::string path = win(folder() + "/SYM");
  // The keyword in front of the three scale factors depends on the host: "_X" for platform 2 with
  // version 2020, "_XYZ" for the others. The factors 1.0 and the rotation 0.0 follow in both
  // cases.
  ASSERT_EQ(cmd({"_-INSERT", path.c_str(), T::pt(0, 0, 0),
#if ZT_HOST_PLATFORM == 2 && ZT_HOST_VER_MAX == 2020
                 "_X",
#else
                 "_XYZ",
#endif
                 1.0, 1.0, 1.0, 0.0}),
            RTNORM);
  ads_name ins;
  ASSERT_EQ(acdbEntLast(ins), RTNORM);
  resbuf* rb = acdbEntGet(ins);
  EXPECT_EQ(rb_text(rb, 2), "SYM");
  acutRelRb(rb);
  EXPECT_TRUE(has(ZT_T("LAYER"), ZT_T("EXTRA")));
  EXPECT_TRUE(has(ZT_T("BLOCK"), ZT_T("SPARE")));
  EXPECT_TRUE(has(ZT_T("APPID"), ZT_T("SYM_APP")));
  EXPECT_EQ(layer_color(ZT_T("LR1")), 5) << "the drawing's layer stays as it is";
  EXPECT_EQ(block_line(ZT_T("LINE")), 7) << "the drawing's block stays as it is";
  // A length of 5 shows that the unused block came with its line, not as a bare name.
  EXPECT_EQ(block_line(ZT_T("SPARE")), 5);
}

// The set is a line and an insert of OUTER, both on KEPT. OUTER needs INNER, whose line needs
// NESTED, and the line's extended data needs USED_APP. UNUSED, OTHER_APP and SPARE are reached
// only from what stays outside the set.
TEST_F(PlanFileTest, WblockOfASetWritesWhatTheSetNeedsAndNothingElse) {
  // An application has to be registered before an entity can carry extended data under its name,
  // so both names come first.
  ASSERT_EQ(acdbRegApp(ZT_T("USED_APP")), RTNORM);
  ASSERT_EQ(acdbRegApp(ZT_T("OTHER_APP")), RTNORM);
  ASSERT_EQ(cmd({"_-LAYER", "_N", "KEPT,NESTED,UNUSED", ""}), RTNORM);
  block_of(ZT_T("INNER"), ZT_T("NESTED"), 2);
  ads_point o = {0, 0, 0}, p = {3, 0, 0};
  make(acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("OUTER"), 70, 0, 10, o, 0));
  // No layer is given here, so NESTED can reach the copy only through the line inside INNER, two
  // blocks deep.
  make(acutBuildList(RTDXF0, ZT_T("INSERT"), 2, ZT_T("INNER"), 10, o, 0));
  make(acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0));
  block_of(ZT_T("SPARE"), ZT_T("UNUSED"), 1);
  make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("KEPT"), 10, o, 11, p, -3, 1001, ZT_T("USED_APP"), 1000,
                     ZT_T("x"), 0));
  ads_name line, outer, other;
  ASSERT_EQ(acdbEntLast(line), RTNORM);
  make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("KEPT"), 2, ZT_T("OUTER"), 10, p, 0));
  ASSERT_EQ(acdbEntLast(outer), RTNORM);
  make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("UNUSED"), 10, o, 11, p, -3, 1001, ZT_T("OTHER_APP"), 1070, 1,
                     0));
  ASSERT_EQ(acdbEntLast(other), RTNORM);
  ads_name ss;
  // A null set makes a new one holding the line; the next call adds the insert to that same set.
  ASSERT_EQ(acedSSAdd(line, nullptr, ss), RTNORM);
  ASSERT_EQ(acedSSAdd(outer, ss, ss), RTNORM);
  std::string out = win(folder() + "/COPY_.dwg");
  ASSERT_EQ(cmd({"_WBLOCK", out.c_str(), "", T::pt(0, 0, 0), T::picks(ss), ""}), RTNORM);
  acedSSFree(ss);
  // An existing file: the host asks first, and No writes nothing.
  ASSERT_EQ(cmd({"_WBLOCK", out.c_str(), "_N"}), RTNORM);
  std::string err;
  host_doc* c = host_doc_open(out, &err);
  ASSERT_NE(c, nullptr) << err;
  // The opened copy is now the current drawing, and its two entities are the line and the insert.
  // The contents of OUTER and INNER are not counted.
  EXPECT_EQ(host_db_handles(nullptr).size(), 2u);
  std::vector<std::string> layers = names_of(ZT_T("LAYER"));
  EXPECT_EQ(layers, (std::vector<std::string>{"0", "KEPT", "NESTED"}));
  std::vector<std::string> blocks = names_of(ZT_T("BLOCK"));
  EXPECT_EQ(blocks, (std::vector<std::string>{"INNER", "OUTER"}));
  std::vector<std::string> apps = names_of(ZT_T("APPID"));
  // ACAD is expected although nothing in the set names it.
  EXPECT_EQ(apps, (std::vector<std::string>{"ACAD", "USED_APP"}));
  // Skipped only here, so the checks above still count on a machine without the independent
  // reader.
  if (!have_ezdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  std::vector<std::string> audit = ezdxf_read(host_doc_file(c));
  ASSERT_FALSE(audit.empty());
  EXPECT_EQ(audit[0], "audit-errors 0");
}

// ---- The fixtures of plan drawings and the symbol drawings ------------------------
namespace {
// The environment variable goes before the build directory compiled into the test.
std::string built(const std::string& rel) {
  const char* b = std::getenv("ZT_BINARY_DIR");
  return std::string(b ? b : ZT_TEST_BUILD_DIR) + "/" + rel;
}

class PlanFixtureTest : public DbTest {
 protected:
  bool load(const std::string& file) {
    std::string err;
    EXPECT_EQ(host_dxf_read(db, file, &err), 0) << file << ": " << err;
    return err.empty();
  }
  // The extents of all main entities.
  void extents(double lo[3], double hi[3]) {
    // The box starts inside out, so the first entity with extents sets both corners. If none has
    // any, the huge values stay and fail the comparisons of the callers.
    for (int k = 0; k < 3; k++) lo[k] = 1e300, hi[k] = -1e300;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return;
    do {
      ads_point a, b;
      // In a do-while loop continue goes to the condition, so an entity without extents is passed
      // over and the walk moves on.
      if (host_ent_extents(e, a, b) != RTNORM) continue;
      for (int k = 0; k < 3; k++) lo[k] = std::min(lo[k], a[k]), hi[k] = std::max(hi[k], b[k]);
    } while (acdbEntNext(e, e) == RTNORM);
  }
  // The view directions of the floating viewports of Layout1.
  std::vector<std::string> viewports() {
    std::vector<std::string> out;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return out;
    do {
      resbuf* rb = acdbEntGet(e);
      // Number 1 is the viewport of the sheet itself, so only higher numbers are floating ones.
      if (rb_text(rb, 0) == "VIEWPORT" && rb_text(rb, 410) == "Layout1" && rb_find(rb, 69)->resval.rint > 1) {
        // d points into rb, so the text has to be made before the list is released.
        const double* d = rb_find(rb, 16)->resval.rpoint;
        char b[64];
        std::snprintf(b, sizeof b, "%g,%g,%g", d[0], d[1], d[2]);
        out.push_back(b);
      }
      acutRelRb(rb);
    } while (acdbEntNext(e, e) == RTNORM);
    return out;
  }
};
}  // namespace

TEST_F(PlanFixtureTest, PlanDrawingsWithViewsAlongZAndXAndTwoAttachedDrawings) {
#if defined(_WIN32)
  GTEST_SKIP() << "the drawing fixtures are not built in Windows builds";
#endif
  ASSERT_TRUE(load(built("fixtures/PL200.dxf")));
  resbuf* b = acdbTblSearch(ZT_T("BLOCK"), ZT_T("AREA100"), 0);
  ASSERT_NE(b, nullptr);
  // Bit 4 of the block flags marks an external reference, so AREA100 is attached and not a plain
  // block.
  EXPECT_EQ(rb_find(b, 70)->resval.rint & 4, 4);
  acutRelRb(b);
  EXPECT_EQ(viewports(), (std::vector<std::string>{"0,0,1", "1,0,0"}));
  // The database stops being the current one before it is freed, so nothing current refers to
  // freed memory. PL210 is then read into an empty one.
  host_db_set_current(nullptr);
  host_db_free(db);
  db = host_db_new();
  host_db_set_current(db);
  ASSERT_TRUE(load(built("fixtures/PL210.dxf")));
  // Layers of an attached drawing carry its name and a bar in front, so EE1 can come from both A
  // and B.
  for (const zt_char* l : {ZT_T("A|EE1"), ZT_T("A|XE2"), ZT_T("A|LR1"), ZT_T("B|EE1")}) {
    resbuf* r = acdbTblSearch(ZT_T("LAYER"), l, 0);
    EXPECT_NE(r, nullptr) << zt_to_utf8(l);
    acutRelRb(r);
  }
  EXPECT_EQ(viewports().size(), 1u);
  if (!have_ezdxf()) return;
  for (const char* f : {"fixtures/PL200.dxf", "fixtures/PL210.dxf"}) {
    std::vector<std::string> out = ezdxf_read(built(f));
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], "audit-errors 0") << f;
  }
}

// The symbol drawings of the sample's 2D symbol folder, each a unit shape
// that the scales of its insert stretch: x the length (or depth), y and z
// the radius, and, for the end symbols, all three the size of the end.
TEST_F(PlanFixtureTest, SymbolDrawingsHaveTheirUnitShapes) {
#if defined(_WIN32)
  GTEST_SKIP() << "the sample is not built in Windows builds";
#endif
  // The expected corners of the drawing's extents. Equal values on an axis mean that the shape is
  // flat there: SYS/CYLY is flat in y, and scales of 50, 10, 10 make it 50 long and 20 across in
  // z.
  struct sym {
    const char* name;
    double lo[3], hi[3];
  };
  const sym syms[] = {
      {"SYS/CYLX", {0, -1, -1}, {0, 1, 1}},   {"SYS/CYLX1", {0, -1, -1}, {0, 1, 1}},
      {"SYS/CYLX2", {0, -1, -1}, {0, 1, 1}},  {"SYS/CYLY", {0, 0, -1}, {1, 0, 1}},
      {"SYS/FLGY", {0, 0, -1}, {1, 0, 1}},    {"SYS/CYLZ", {0, -1, 0}, {1, 1, 0}},
      {"SYS/FLGZ", {0, -1, 0}, {1, 1, 0}},    {"SYS/CYL2D", {0, -1, 0}, {1, 1, 0}},
      {"SYS/CONEY", {-1, 0, -1}, {0, 0, 1}},  {"SYS/CONEZ", {-1, -1, 0}, {0, 1, 0}},
      {"SYS/CONE2D", {-1, -1, 0}, {0, 1, 0}}, {"SYS/ELLY", {0, 0, -1}, {1, 0, 1}},
      {"SYS/ELLZ", {0, -1, 0}, {1, 1, 0}},    {"SYS/ELBY", {0, 0, -1}, {1, 0, 1}},
      {"SYS/ELBZ", {0, -1, 0}, {1, 1, 0}},
  };
  const std::string dir = built("sample/KALMIRO/VORNEX-PIPING/P2D/P2D_DIN/");
  for (const sym& s : syms) {
    SCOPED_TRACE(s.name);
    // Each shape gets a database of its own, or the extents would include the shapes read before
    // it.
    host_reset();
    host_db_free(db);
    db = host_db_new();
    host_db_set_current(db);
    ASSERT_TRUE(load(dir + s.name + ".dxf"));
    double lo[3], hi[3];
    extents(lo, hi);
    for (int k = 0; k < 3; k++) {
      EXPECT_NEAR(lo[k], s.lo[k], 1e-9) << k;
      EXPECT_NEAR(hi[k], s.hi[k], 1e-9) << k;
    }
  }
  // End symbols: at the end (x 0) and behind it, across the end along z
  // (views along X or Y) or along y (plan views), at least 1 to each side.
  for (const char* e : {"BW", "SW", "PE", "FL", "SC", "CL", "SP", "SK"}) {
    for (int along = 1; along <= 2; along++) {
      std::string name = std::string(e) + (along == 2 ? "_X" : "_Z");
      SCOPED_TRACE(name);
      host_reset();
      host_db_free(db);
      db = host_db_new();
      host_db_set_current(db);
      ASSERT_TRUE(load(dir + name + ".dxf"));
      double lo[3], hi[3];
      extents(lo, hi);
      // along is the axis across the end and flat the remaining one. BW_X has along 2, so it must
      // reach from -1 to 1 or further in z and be flat in y; BW_Z has along 1 and the two change
      // places.
      int flat = along == 2 ? 1 : 2;
      EXPECT_LE(lo[along], -1.0);
      EXPECT_GE(hi[along], 1.0);
      EXPECT_NEAR(lo[flat], 0, 1e-12);
      EXPECT_NEAR(hi[flat], 0, 1e-12);
      EXPECT_LE(lo[0], 0.0);
    }
  }
}
