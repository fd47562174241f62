// Plan drawings in the host: layouts and the active viewport, layers frozen
// per viewport (kept in the saved file), attached drawings by path.
#include <algorithm>
#include <cmath>

#include "../dxf/ezdxf_helpers.h"
#include "doc_fixture.h"
#include "host/dxf.h"
#include "test_paths.h"

namespace {
// Commands are run as token lists, and the tests check their effect through system variables,
// entity group lists and the command journal. PlanTest gives each test an open PLE1.dwg;
// make_vport then adds floating viewports to Layout1, and frozen reads back which layers such a
// viewport hides. Commands that need a viewport refer to it by entity name, CVPORT by its number.
// The last test also writes drawings to attach, saves, closes and reopens, so that its final
// checks read the file and not memory.
std::string folder() {
  static std::string dir;
  if (dir.empty()) dir = zt_test_temp_dir("plan");
  return dir;
}
std::string win(const std::string& real) { return zt_test_win_path(real); }

// For integer variables only: the value is taken from rint without a look at restype.
int get_short(const char* name) {
  resbuf rb;
  EXPECT_EQ(acedGetVar(zt_from_utf8(name).c_str(), &rb), RTNORM) << name;
  return rb.resval.rint;
}
std::string get_text(const char* name) {
  resbuf rb;
  if (acedGetVar(zt_from_utf8(name).c_str(), &rb) != RTNORM) return "<none>";
  std::string s = zt_to_utf8(rb.resval.rstring);
  acad_free(rb.resval.rstring);
  return s;
}

// A floating viewport of Layout1 (its entity name and number).
struct vport {
  ads_name e;
  int id;
};
// Groups 67 and 410 put the viewport on the paper of Layout1. With a width of 80, centres at x 50
// and 150 cover 10 to 90 and 110 to 190, so two of them don't overlap. A view height of 500 shown
// in a height of 60 gives a scale of 0.12.
vport make_vport(double x) {
  ads_point c = {x, 100, 0}, vc = {0, 0, 0};
  resbuf* rb = acutBuildList(RTDXF0, ZT_T("VIEWPORT"), 67, 1, 410, ZT_T("Layout1"), 10, c, 40, 80.0, 41, 60.0, 12,
                             vc, 45, 500.0, 0);
  vport v;
  EXPECT_EQ(acdbEntMakeX(rb, v.e), RTNORM);
  acutRelRb(rb);
  // The number isn't in the list passed in; the host assigns it, so it is read back from the
  // finished entity. Without a group 69 the id is -1, which the tests' checks on a.id and b.id
  // catch.
  resbuf* g = acdbEntGet(v.e);
  v.id = rb_find(g, 69) ? rb_find(g, 69)->resval.rint : -1;
  acutRelRb(g);
  return v;
}

// A drawing file with one line on each of the layers.
void write_drawing(const std::string& path, std::initializer_list<const char*> layers) {
  std::string err;
  // The lines must go into the new drawing, which becomes the current one; the caller's document
  // is remembered here and made current again at the end.
  host_doc* keep = host_doc_current();
  host_doc* a = host_doc_open(win(path), &err);
  ASSERT_NE(a, nullptr) << err;
  ads_point p = {0, 0, 0}, q = {10, 0, 0};
  for (const char* l : layers) ASSERT_EQ(make_line(p, q, zt_from_utf8(l).c_str()), RTNORM);
  ASSERT_EQ(host_doc_save(a, "", &err), RTNORM) << err;
  ASSERT_EQ(host_doc_close(a), RTNORM);
  if (keep) host_doc_switch(keep);
}

// The names of the layers frozen in a viewport, in order.
std::vector<std::string> frozen(const ads_name vp) {
  std::vector<std::string> out;
  resbuf* g = acdbEntGet(vp);
  for (const resbuf* r = g; r; r = r->rbnext) {
    // Each 341 group points to one frozen layer, whose name is group 2 of that layer's own list.
    // Duplicates are not removed, so a layer stored twice would show up in a comparison.
    if (r->restype != 341) continue;
    resbuf* l = acdbEntGet(r->resval.rlname);
    out.push_back(rb_text(l, 2));
    acutRelRb(l);
  }
  acutRelRb(g);
  return out;
}

// A command from a token list built at run time.
int cmd_of(const std::vector<T>& toks) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (const T& t : toks) {
    resbuf* rb = acutNewRb(t.type);
    switch (t.type) {
      // The text is copied to the heap because acutRelRb frees the strings of the list it
      // releases.
      case RTSTR: rb->resval.rstring = acad_strdup(t.s.c_str()); break;
      case RTREAL: rb->resval.rreal = t.v[0]; break;
      case RTSHORT: rb->resval.rint = (short)t.v[0]; break;
      case RT3DPOINT: for (int i = 0; i < 3; i++) rb->resval.rpoint[i] = t.v[i]; break;
      // Every other type is taken as a pair of longs, the form of entity names and selection sets.
      default: rb->resval.rlname[0] = t.n[0], rb->resval.rlname[1] = t.n[1]; break;
    }
    if (tail) tail->rbnext = rb;
    else head = rb;
    tail = rb;
  }
  int rc = acedCmdS(head);
  acutRelRb(head);
  return rc;
}

class PlanTest : public ::testing::Test {
 protected:
  host_doc* doc = nullptr;
  void SetUp() override {
    host_reset();
    std::string err;
    doc = host_doc_open(win(folder() + "/PLE1.dwg"), &err);
    ASSERT_NE(doc, nullptr) << err;
    // Journal entries from opening the drawing are dropped, so a test counts only its own.
    host_journal_clear();
  }
  void TearDown() override {
    host_doc_close_all();
    host_reset();
  }
};
}  // namespace

TEST_F(PlanTest, LayoutViewportOnAndMspaceActivateTheNamedViewport) {
  vport a = make_vport(50), b = make_vport(150);
  // Number 1 is the paper space itself, hence floating viewports start above it.
  ASSERT_GT(a.id, 1);
  ASSERT_GT(b.id, a.id);
  ASSERT_EQ(cmd({"_-LAYOUT", "_SET", "Layout1"}), RTNORM);
  EXPECT_EQ(get_short("TILEMODE"), 0);
  EXPECT_EQ(get_text("CTAB"), "Layout1");
  EXPECT_EQ(get_short("CVPORT"), 1);
  // Without a viewport switched on, the first one of the layout.
  ASSERT_EQ(cmd({"_MSPACE"}), RTNORM);
  EXPECT_EQ(get_short("CVPORT"), a.id);
  ASSERT_EQ(cmd({"_PSPACE"}), RTNORM);
  // The empty token ends the selection of viewports.
  ASSERT_EQ(cmd({"_-VPORTS", "_ON", T::ent(b.e), ""}), RTNORM);
  ASSERT_EQ(cmd({"_MSPACE"}), RTNORM);
  EXPECT_EQ(get_short("CVPORT"), b.id);
  // CVPORT set to the other viewport's number activates it.
  ASSERT_EQ(set_int_var("CVPORT", a.id), RTNORM);
  EXPECT_EQ(get_short("CVPORT"), a.id);
  // No viewport has this number; the refusal must leave the active one as it was, which the next
  // line checks.
  EXPECT_EQ(set_int_var("CVPORT", b.id + 10), RTERROR);
  EXPECT_EQ(get_short("CVPORT"), a.id);
  // The viewports are entities of the drawing with their groups.
  resbuf* f = acutBuildList(RTDXF0, ZT_T("VIEWPORT"), 0);
  ads_name ss;
  ASSERT_EQ(acedSSGet(ZT_T("_X"), nullptr, nullptr, f, ss), RTNORM);
  acutRelRb(f);
  int32_t n = 0;
  acedSSLength(ss, &n);
  EXPECT_EQ(n, 2);
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    acedSSName(ss, i, e);
    resbuf* g = acdbEntGet(e);
    for (int code : {5, 16, 410, 68, 69}) EXPECT_NE(rb_find(g, code), nullptr) << code;
    EXPECT_EQ(rb_text(g, 410), "Layout1");
    acutRelRb(g);
  }
  acedSSFree(ss);
  // Model gives the Model tab back.
  ASSERT_EQ(cmd({"_-LAYOUT", "_S", "Model"}), RTNORM);
  EXPECT_EQ(get_short("TILEMODE"), 1);
  EXPECT_EQ(get_short("CVPORT"), 2);
  // The viewport still exists, but its number can't be activated from the Model tab.
  EXPECT_EQ(set_int_var("CVPORT", b.id), RTERROR);
}

TEST_F(PlanTest, MalformedLayoutAndViewportCommandsChangeNothing) {
  vport a = make_vport(50);
  struct bad {
    const char* what;
    std::vector<T> toks;
  };
  // The layer exists, so a refusal below comes from the fault named in the case and not from an
  // unknown layer.
  ASSERT_EQ(cmd({"_LAYER", "_N", "EE1", ""}), RTNORM);
  std::vector<bad> cases = {
      {"unknown layout", {"_-LAYOUT", "_SET", "NOPE"}},
      {"unknown option", {"_-LAYOUT", "_NEW", "L2"}},
      {"VPLAYER in the Model tab", {"_VPLAYER", "_F", "EE1", "_S", T::ent(a.e), "", ""}},
  };
  for (const bad& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared for each case, so that the single error counted below belongs to this command.
    host_journal_clear();
    EXPECT_EQ(cmd_of(c.toks), RTERROR);
    EXPECT_EQ(host_journal_of("cmd-error").size(), 1u);
    EXPECT_EQ(get_short("TILEMODE"), 1);
  }
  ASSERT_EQ(cmd({"_-LAYOUT", "_SET", "Layout1"}), RTNORM);
  std::vector<bad> in_layout = {
      {"a viewport that is no viewport", {"_VPLAYER", "_F", "EE1", "_S", "_L", "", ""}},
      {"unknown option", {"_VPLAYER", "_F", "EE1", "_S", T::ent(a.e), "", "_RESET"}},
      {"no viewport option", {"_VPLAYER", "_F", "EE1", "_X", T::ent(a.e), "", ""}},
  };
  ads_point p = {0, 0, 0}, q = {1, 1, 0};
  // Drawn after the viewport, so "_L" in the first case picks this line and not a viewport.
  ASSERT_EQ(make_line(p, q), RTNORM);
  for (const bad& c : in_layout) {
    SCOPED_TRACE(c.what);
    host_journal_clear();
    EXPECT_EQ(cmd_of(c.toks), RTERROR);
    EXPECT_EQ(host_journal_of("cmd-error").size(), 1u);
    // In the "_RESET" case the freeze before it is already complete. The empty list shows that a
    // command refused later on applies none of its earlier options.
    EXPECT_TRUE(frozen(a.e).empty());
  }
}

TEST_F(PlanTest, VplayerFreezesExactlyTheAttachedLayersInOneViewportAlsoAfterSaveAndOpen) {
  write_drawing(folder() + "/A.dwg", {"EE1", "XE1", "CLR1"});
  // Both files have a layer EE1, so the patterns must tell A|EE1 from B|EE1 by the prefix.
  write_drawing(folder() + "/B.dwg", {"EE1", "XE2"});
  ASSERT_EQ(cmd({"_-XREF", "_A", win(folder() + "/A.dwg").c_str(), T::pt(0, 0, 0), "_XYZ", 1.0, 1.0, 1.0, 0.0}),
            RTNORM);
  ASSERT_EQ(cmd({"_-XREF", "_A", win(folder() + "/B.dwg").c_str(), T::pt(0, 0, 0), "_XYZ", 1.0, 1.0, 1.0, 0.0}),
            RTNORM);
  vport a = make_vport(50), b = make_vport(150);
  // Entity names don't outlive the closing of the drawing, but handles are stored in the file;
  // they find the same viewports after reopening.
  std::string ha = host_db_handle(a.e), hb = host_db_handle(b.e);
  ASSERT_EQ(cmd({"_-LAYOUT", "_SET", "Layout1"}), RTNORM);
  // Of the two empty tokens, the first ends the selection and the second the command. A|CLR1 fits
  // neither pattern and must stay visible.
  ASSERT_EQ(cmd({"_VPLAYER", "_F", "A|EE*,A|XE*", "_S", T::ent(a.e), "", ""}), RTNORM);
  EXPECT_EQ(frozen(a.e), (std::vector<std::string>{"A|EE1", "A|XE1"}));
  EXPECT_TRUE(frozen(b.e).empty());
  // Thaw and freeze in one command, in order; a layer frozen twice is kept once.
  ASSERT_EQ(cmd({"_VPLAYER", "_T", "A|XE1", "_S", T::ent(a.e), "", "_F", "B|*,A|EE1", "_S", T::ent(a.e), "", ""}),
            RTNORM);
  // From A|EE1 and A|XE1 the thaw leaves A|EE1; B|* then adds B|EE1 and B|XE2, and the second
  // A|EE1 adds nothing.
  EXPECT_EQ(frozen(a.e), (std::vector<std::string>{"A|EE1", "B|EE1", "B|XE2"}));
  ASSERT_EQ(cmd({"_VPLAYER", "_T", "B|*", "_S", T::ent(a.e), "", "_F", "A|EE*,A|XE*", "_S", T::ent(a.e), "", ""}),
            RTNORM);
  EXPECT_EQ(frozen(a.e), (std::vector<std::string>{"A|EE1", "A|XE1"}));
  // The model's layers themselves are not frozen.
  resbuf* l = acdbTblSearch(ZT_T("LAYER"), ZT_T("A|EE1"), 0);
  ASSERT_NE(l, nullptr);
  // Bit 1 of group 70 is the freeze for the whole drawing, as opposed to one viewport.
  EXPECT_EQ(rb_find(l, 70)->resval.rint & 1, 0);
  acutRelRb(l);

  std::string err;
  // A drawing opened under a .dwg name is kept on disk as a .dxf beside it, which is the file the
  // outside reader gets.
  std::string file = folder() + "/PLE1.dxf";
  ASSERT_EQ(host_doc_save(doc, "", &err), RTNORM) << err;
  host_doc_close_all();
  doc = host_doc_open(win(folder() + "/PLE1.dwg"), &err);
  ASSERT_NE(doc, nullptr) << err;
  ads_name ra, rb;
  ASSERT_EQ(acdbHandEnt(zt_from_utf8(ha).c_str(), ra), RTNORM);
  ASSERT_EQ(acdbHandEnt(zt_from_utf8(hb).c_str(), rb), RTNORM);
  EXPECT_EQ(frozen(ra), (std::vector<std::string>{"A|EE1", "A|XE1"}));
  EXPECT_TRUE(frozen(rb).empty());
  // Skipped only here, so the host's own checks above run even without ezdxf.
  if (!have_ezdxf()) GTEST_SKIP() << "python3-ezdxf is not installed";
  std::vector<std::string> out = ezdxf_read(file);
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0], "audit-errors 0") << out.size();
}
