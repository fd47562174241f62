// Layer lists that reach the layers of attached drawings, the question
// before the current layer is turned off (a No keeps only that layer on),
// freezing the current layer refused with the rest carried out, patterns
// over layers made, renamed and purged after their first use, and the purge
// of used, unused and current layers with the host's messages.
#include "doc_fixture.h"
#include "test_paths.h"

namespace {
class LayerListTest : public CmdDocTest {
 protected:
  // Drawing A (layers CLR1, XLR1, LR12, each with a line), attached.
  void attach_a() {
    std::string dir = zt_test_temp_dir("layers");
    ASSERT_FALSE(dir.empty());
    std::string err;
    host_doc* a = host_doc_open(zt_test_win_path(dir + "/A.dwg"), &err);
    ASSERT_NE(a, nullptr) << err;
    ads_point p = {0, 0, 0}, q = {1, 0, 0};
    for (const zt_char* l : {ZT_T("CLR1"), ZT_T("XLR1"), ZT_T("LR12")}) ASSERT_EQ(make_line(p, q, l), RTNORM);
    ASSERT_EQ(host_doc_save(a, "", &err), RTNORM) << err;
    ASSERT_EQ(host_doc_switch(doc), RTNORM);
    ASSERT_EQ(host_doc_close(a), RTNORM);
    std::string path = zt_test_win_path(dir + "/A.dwg");
    ASSERT_EQ(cmd({"_-XREF", "_A", path.c_str(), T::pt(0, 0, 0), "_XYZ", 1.0, 1.0, 1.0, 0.0}), RTNORM);
  }
  static int flags(const char* layer) {
    resbuf* l = acdbTblSearch(ZT_T("LAYER"), zt_from_utf8(layer).c_str(), 0);
    if (!l) return -1;
    int f = rb_find(l, 70)->resval.rint;
    acutRelRb(l);
    return f & 1;
  }
  static int color(const char* layer) {
    resbuf* l = acdbTblSearch(ZT_T("LAYER"), zt_from_utf8(layer).c_str(), 0);
    if (!l) return 0;
    int c = rb_find(l, 62)->resval.rint;
    acutRelRb(l);
    return c;
  }
  static bool off(const char* layer) { return color(layer) < 0; }
};
}  // namespace

TEST_F(LayerListTest, ListsReachTheLayersOfAnAttachedDrawing) {
  ASSERT_EQ(cmd({"_-LAYER", "_N", "CLR1,XLR1,LR12", ""}), RTNORM);
  attach_a();
  ASSERT_EQ(flags("A|CLR1"), 0);
  const char* list = "CLR*,XLR*,A|CLR*,A|XLR*";
  ASSERT_EQ(cmd({"_LAYER", "_FREEZE", list, "_OFF", list, ""}), RTNORM);
  for (const char* l : {"CLR1", "XLR1", "A|CLR1", "A|XLR1"}) {
    EXPECT_EQ(flags(l), 1) << l;
    EXPECT_TRUE(off(l)) << l;
  }
  for (const char* l : {"LR12", "A|LR12"}) {
    EXPECT_EQ(flags(l), 0) << l;
    EXPECT_FALSE(off(l)) << l;
  }
  // One layer of the attached drawing by its full name, and colours.
  ASSERT_EQ(cmd({"_LAYER", "_FREEZE", "A|LR12", "_OFF", "A|LR12", ""}), RTNORM);
  EXPECT_EQ(flags("A|LR12"), 1);
  ASSERT_EQ(cmd({"_LAYER", "_THAW", list, "_ON", list, "_COLOR", 4, list, ""}), RTNORM);
  EXPECT_EQ(flags("A|CLR1"), 0);
  EXPECT_EQ(color("A|CLR1"), 4);
  EXPECT_EQ(color("CLR1"), 4);
  EXPECT_EQ(flags("A|LR12"), 1);
}

TEST_F(LayerListTest, TheCurrentLayerInAnOffAndAFreezeList) {
  ASSERT_EQ(cmd({"_-LAYER", "_N", "LR12,LR13,LR14", "_S", "LR12", ""}), RTNORM);
  host_transcript_clear();
  // The question comes after the OFF list; No keeps only the current layer on.
  ASSERT_EQ(cmd({"_LAYER", "_FREEZE", "LR*", "_OFF", "LR*", "_N", ""}), RTNORM);
  EXPECT_NE(host_transcript().find("Cannot freeze layer LR12. It is the CURRENT layer."), std::string::npos);
  EXPECT_EQ(flags("LR12"), 0);
  EXPECT_FALSE(off("LR12"));
  for (const char* l : {"LR13", "LR14"}) {
    EXPECT_EQ(flags(l), 1) << l;
    EXPECT_TRUE(off(l)) << l;
  }
  ASSERT_EQ(cmd({"_-LAYER", "_ON", "LR*", ""}), RTNORM);
  ASSERT_EQ(cmd({"_-LAYER", "_OFF", "LR13,LR12", "_Y", ""}), RTNORM);
  EXPECT_TRUE(off("LR12"));
  EXPECT_TRUE(off("LR13"));
  // An unanswered question waits for its answer.
  ASSERT_EQ(cmd({"_-LAYER", "_ON", "LR*", ""}), RTNORM);
  ASSERT_EQ(cmd({"_-LAYER", "_OFF", "LR12"}), RTNORM);
  EXPECT_TRUE(host_cmd_pending());
  ASSERT_EQ(cmd({"_N", ""}), RTNORM);
  EXPECT_FALSE(off("LR12"));
}

TEST_F(LayerListTest, APatternReachesLayersMadeOrRenamedAfterItWasFirstUsed) {
  ASSERT_EQ(cmd({"_-LAYER", "_N", "ISO1,KEEP", ""}), RTNORM);
  ASSERT_EQ(cmd({"_-LAYER", "_OFF", "ISO*", ""}), RTNORM);
  EXPECT_TRUE(off("ISO1"));
  // Made after, renamed into and out of the pattern.
  ASSERT_EQ(cmd({"_-LAYER", "_ON", "ISO*", "_N", "iso2", ""}), RTNORM);
  ASSERT_EQ(cmd({"_-RENAME", "_LA", "KEEP", "ISO3"}), RTNORM);
  ASSERT_EQ(cmd({"_-RENAME", "_LA", "ISO1", "OUT1"}), RTNORM);
  ASSERT_EQ(cmd({"_-LAYER", "_OFF", "ISO*", ""}), RTNORM);
  EXPECT_TRUE(off("iso2"));
  EXPECT_TRUE(off("ISO3"));
  EXPECT_FALSE(off("OUT1"));
  // Purged, it is no longer named; made again, it is.
  ASSERT_EQ(cmd({"_-LAYER", "_ON", "*", ""}), RTNORM);
  ASSERT_EQ(cmd({"_-PURGE", "_LA", "ISO3", "_N"}), RTNORM);
  ASSERT_EQ(flags("ISO3"), -1);
  host_transcript_clear();
  ASSERT_EQ(cmd({"_-LAYER", "_OFF", "ISO3*", ""}), RTNORM);
  EXPECT_NE(host_transcript().find("No matching layer names found: ISO3*"), std::string::npos);
  ASSERT_EQ(cmd({"_-LAYER", "_N", "ISO3", "_OFF", "ISO3*", ""}), RTNORM);
  EXPECT_TRUE(off("ISO3"));
}

TEST_F(LayerListTest, PurgeOfUsedUnusedAndCurrentLayers) {
  ASSERT_EQ(cmd({"_-LAYER", "_N", "USED,UNUSED,CUR", "_S", "CUR", ""}), RTNORM);
  ads_point p = {0, 0, 0}, q = {1, 0, 0};
  ASSERT_EQ(make_line(p, q, ZT_T("USED")), RTNORM);
  for (const char* name : {"USED", "CUR", "0"}) {
    SCOPED_TRACE(name);
    host_transcript_clear();
    ASSERT_EQ(cmd({"_-PURGE", "_LA", name, "_N"}), RTNORM);
    EXPECT_NE(flags(name), -1);
    EXPECT_NE(host_transcript().find(std::string("Layer ") + name), std::string::npos) << host_transcript();
    EXPECT_NE(host_transcript().find("No unreferenced objects found."), std::string::npos);
  }
  host_transcript_clear();
  ASSERT_EQ(cmd({"_-PURGE", "_LAYERS", "UNUSED", "_N"}), RTNORM);
  EXPECT_EQ(flags("UNUSED"), -1);
  EXPECT_NE(host_transcript().find("Deleted 1 item(s)."), std::string::npos);
  // Malformed forms change nothing.
  EXPECT_EQ(cmd({"_-PURGE", "_LAYERZ", "USED", "_N"}), RTERROR);
  EXPECT_EQ(cmd({"_-PURGE", "_LA", "USED", "_MAYBE"}), RTERROR);
  EXPECT_NE(flags("USED"), -1);
}
