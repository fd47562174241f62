// Selections of the whole drawing filtered by layer names or block names,
// or by wildcard patterns of them, find the entities through the drawing's
// indexes; after entities are made, change layer (by their data and by
// "_CHPROP"), are erased and brought back, go back with an undo mark or move
// into a block, the index selects what testing every entity selects, in
// drawing order.
#include "doc_fixture.h"

namespace {
class LayerSelectTest : public CmdDocTest {
 protected:
  static std::string handle_of(const ads_name e) {
    resbuf* rb = acdbEntGet(e);
    std::string h = rb_text(rb, 5);
    acutRelRb(rb);
    return h;
  }
  static std::vector<std::string> handles(const resbuf* filter, bool indexed) {
    host_ss_layer_index(indexed);
    ads_name ss;
    std::vector<std::string> out;
    if (acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, ss) == RTNORM) {
      int32_t n = 0;
      acedSSLength(ss, &n);
      for (int32_t i = 0; i < n; i++) {
        ads_name e;
        acedSSName(ss, i, e);
        out.push_back(handle_of(e));
      }
      acedSSFree(ss);
    }
    host_ss_layer_index(true);
    return out;
  }
  // The selection through the index, checked against testing every entity.
  static std::vector<std::string> select(const zt_char* layers, const zt_char* type = nullptr) {
    resbuf* f = type ? acutBuildList(RTDXF0, type, 8, layers, 0) : acutBuildList(8, layers, 0);
    std::vector<std::string> got = handles(f, true);
    EXPECT_EQ(got, handles(f, false)) << zt_to_utf8(layers);
    acutRelRb(f);
    return got;
  }
  static std::string line_on(const zt_char* layer, ads_name e) {
    ads_point a = {0, 0, 0}, b = {1, 1, 0};
    EXPECT_EQ(make_line(a, b, layer), RTNORM);
    EXPECT_EQ(acdbEntLast(e), RTNORM);
    return handle_of(e);
  }
  static void set_layer(const ads_name e, const zt_char* layer) {
    resbuf* rb = acdbEntGet(e);
    for (resbuf* r = rb; r; r = r->rbnext)
      if (r->restype == 8) {
        acad_free(r->resval.rstring);
        r->resval.rstring = acad_strdup(layer);
      }
    ASSERT_EQ(acdbEntMod(rb), RTNORM);
    acutRelRb(rb);
  }
};
}  // namespace

TEST_F(LayerSelectTest, TheIndexSelectsWhatTestingEveryEntitySelects) {
  using v = std::vector<std::string>;
  ads_name e1, e2, e3, e4;
  const std::string h1 = line_on(ZT_T("LA"), e1), h2 = line_on(ZT_T("LB"), e2), h3 = line_on(ZT_T("la"), e3);
  // A polyline on LA: its vertices and end are never selected.
  ads_point p = {0, 0, 0}, q = {3, 0, 0};
  for (resbuf* rb : {acutBuildList(RTDXF0, ZT_T("POLYLINE"), 8, ZT_T("LA"), 66, 1, 70, 8, 0),
                     acutBuildList(RTDXF0, ZT_T("VERTEX"), 8, ZT_T("LA"), 10, p, 70, 32, 0),
                     acutBuildList(RTDXF0, ZT_T("VERTEX"), 8, ZT_T("LA"), 10, q, 70, 32, 0),
                     acutBuildList(RTDXF0, ZT_T("SEQEND"), 0)}) {
    ASSERT_EQ(acdbEntMake(rb), RTNORM);
    acutRelRb(rb);
  }
  ads_name pl;
  last(pl);
  const std::string hp = handle_of(pl);

  EXPECT_EQ(select(ZT_T("LA")), (v{h1, h3, hp}));
  EXPECT_EQ(select(ZT_T("lb,La")), (v{h1, h2, h3, hp}));  // two layers in drawing order
  EXPECT_EQ(select(ZT_T("LA"), ZT_T("LINE")), (v{h1, h3}));
  EXPECT_EQ(select(ZT_T("LC")), v{});

  // Made after the index: at the end of its layer.
  const std::string h4 = line_on(ZT_T("LA"), e4);
  EXPECT_EQ(select(ZT_T("LA")), (v{h1, h3, hp, h4}));
  // Moved to another layer by its data, back by "_CHPROP": in drawing order
  // on each.
  set_layer(e1, ZT_T("LB"));
  EXPECT_EQ(select(ZT_T("LA")), (v{h3, hp, h4}));
  EXPECT_EQ(select(ZT_T("LB")), (v{h1, h2}));
  ASSERT_EQ(cmd({"_CHPROP", T::ent(e1), "", "_LA", "LA", ""}), RTNORM);
  EXPECT_EQ(select(ZT_T("LA")), (v{h1, h3, hp, h4}));
  EXPECT_EQ(select(ZT_T("LB")), v{h2});
  // Erased, then brought back.
  ASSERT_EQ(acdbEntDel(e3), RTNORM);
  EXPECT_EQ(select(ZT_T("LA")), (v{h1, hp, h4}));
  ASSERT_EQ(acdbEntDel(e3), RTNORM);
  EXPECT_EQ(select(ZT_T("LA")), (v{h1, h3, hp, h4}));
  // A change undone; an entity made after the mark goes with it.
  ASSERT_EQ(cmd({"_UNDO", "_M"}), RTNORM);
  ASSERT_EQ(cmd({"_CHPROP", T::ent(e2), "", "_LA", "LA", ""}), RTNORM);
  ads_name e5;
  const std::string h5 = line_on(ZT_T("LA"), e5);
  EXPECT_EQ(select(ZT_T("LA")), (v{h1, h2, h3, hp, h4, h5}));
  ASSERT_EQ(cmd({"_UNDO", "_B"}), RTNORM);
  EXPECT_EQ(select(ZT_T("LA")), (v{h1, h3, hp, h4}));
  EXPECT_EQ(select(ZT_T("LB")), v{h2});
  // Moved into a block definition: no longer in the drawing.
  ASSERT_EQ(cmd({"_-BLOCK", "BL", T::pt(0, 0, 0), T::ent(e3), ""}), RTNORM);
  EXPECT_EQ(select(ZT_T("LA")), (v{h1, hp, h4}));
  // Wildcard patterns, matched against the index's names in upper case;
  // the classes and brackets whose answer may depend on case are tested on
  // every entity.
  EXPECT_EQ(select(ZT_T("L*")), (v{h1, h2, hp, h4}));
  EXPECT_EQ(select(ZT_T("~LB")), (v{h1, hp, h4}));
  EXPECT_EQ(select(ZT_T("l?,X*")), (v{h1, h2, hp, h4}));
  EXPECT_EQ(select(ZT_T("*A"), ZT_T("LINE")), (v{h1, h4}));
  EXPECT_EQ(select(ZT_T("L#,`*")), v{});
  EXPECT_EQ(select(ZT_T("@b")), v{h2});
  EXPECT_EQ(select(ZT_T("[k-m]a")), (v{h1, hp, h4}));
  // A layer name first used after a pattern was matched is matched too.
  ads_name e6;
  const std::string h6 = line_on(ZT_T("LXA"), e6);
  EXPECT_EQ(select(ZT_T("L*")), (v{h1, h2, hp, h4, h6}));
  EXPECT_EQ(select(ZT_T("*A"), ZT_T("LINE")), (v{h1, h4, h6}));
}

TEST_F(LayerSelectTest, BlockNamePatternsSelectWhatTestingEveryEntitySelects) {
  using v = std::vector<std::string>;
  ads_name l;
  line_on(ZT_T("0"), l);
  ASSERT_EQ(cmd({"_-BLOCK", "W~TEMP1", T::pt(0, 0, 0), T::ent(l), ""}), RTNORM);
  line_on(ZT_T("0"), l);
  ASSERT_EQ(cmd({"_-BLOCK", "FRAME", T::pt(0, 0, 0), T::ent(l), ""}), RTNORM);
  std::vector<std::string> ins;
  for (const char* b : {"W~TEMP1", "FRAME", "w~temp1"}) {
    ASSERT_EQ(cmd({"_-INSERT", b, T::pt(0, 0, 0), 1.0, 1.0, 0.0}), RTNORM);
    ads_name e;
    last(e);
    ins.push_back(handle_of(e));
  }
  auto by_block = [](const zt_char* pattern) {
    resbuf* f = acutBuildList(RTDXF0, ZT_T("INSERT"), 2, pattern, 0);
    std::vector<std::string> got = handles(f, true);
    EXPECT_EQ(got, handles(f, false)) << zt_to_utf8(pattern);
    acutRelRb(f);
    return got;
  };
  EXPECT_EQ(by_block(ZT_T("W~TEMP*")), (v{ins[0], ins[2]}));
  EXPECT_EQ(by_block(ZT_T("~W~TEMP*")), v{ins[1]});
  EXPECT_EQ(by_block(ZT_T("*")), ins);
  // Erased, the insert leaves the selection.
  ads_name first;
  ASSERT_EQ(acdbHandEnt(zt_from_utf8(ins[0]).c_str(), first), RTNORM);
  ASSERT_EQ(acdbEntDel(first), RTNORM);
  EXPECT_EQ(by_block(ZT_T("W~TEMP*")), v{ins[2]});
}
