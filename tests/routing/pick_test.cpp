// Picks resolved to the piping object: the kind of a plainly picked entity
// by its layer and owner, nested picks inside component blocks and
// attached drawings, objects of the LUV module, the layer kinds of a
// nested pick and the extended data of an insert inside an attached
// drawing.
#include "routing/pick.h"

#include "cadkit/hcmd.h"
#include "pick_fixture.h"

using namespace pick_test;

namespace {

class picked_object : public pick_fixture {
 protected:
  // A nested pick of the object (handle) held by the inserts (handles,
  // innermost first), as the host gives it.
  struct nested_pick {
    ads_name ent = {0, 0};
    struct resbuf* stack = nullptr;
    ~nested_pick() { acutRelRb(stack); }
  };
  void npick(const std::string& obj, const std::vector<std::string>& in, nested_pick* p) {
    std::string a = "pick " + obj + " at 1,0,0";
    if (!in.empty()) {
      a += " in";
      for (const std::string& h : in) a += " " + h;
    }
    answers(a + "\n");
    ads_point pt;
    ads_matrix xf;
    ASSERT_EQ(acedNEntSelP(ZT_T("pick"), p->ent, pt, 0, xf, &p->stack), RTNORM) << journal_text();
  }
  int resolve(nested_pick* p, short layer_test = 1) {
    cmp_init(&picked);
    cnpt_init(&cp);
    return nested_pick_resolve(p->stack, p->ent, &picked, &cp, cmp_px, eq_px, &px_len, layer_test);
  }
  // The first entity of a block definition.
  static std::string first_in_block(const std::string& name, int nth = 1) {
    zstr n = zs(name);
    struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), n.c_str(), 0);
    ads_name e = {0, 0};
    for (struct resbuf* r = rec; r; r = r->rbnext)
      if (r->restype == -2) e[0] = r->resval.rlname[0], e[1] = r->resval.rlname[1];
    acutRelRb(rec);
    for (int i = 1; i < nth; i++) {
      ads_name nx;
      if (acdbEntNext(e, nx) != RTNORM) return "";
      e[0] = nx[0], e[1] = nx[1];
    }
    return handle_of(e);
  }
  static void ename_of(const std::string& h, ads_name e) { ASSERT_EQ(acdbHandEnt(zs(h).c_str(), e), RTNORM); }

  // The attached drawing P1 at the point (made once, then inserted again):
  // its block holds a component insert on P1|CLR12 (block P1|CMP with a
  // line), a LUV object on P1|S3_PUMP1 and an insert on P1|XLR3.
  std::string xref_insert(const p3& at) {
    if (!xref_made) {
      xref_made = true;
      host_doc* here = host_doc_current();
      std::filesystem::create_directories(dir / "XREF");
      std::string err;
      host_doc* d = host_doc_open("D:\\XREF\\P1.dwg", &err);
      EXPECT_NE(d, nullptr) << err;
      ads_name c, l;
      component("CLR12", "VGA", {0, 0, 0}, {{dn("80", "RF", "B1A"), {0, 0, 0}}}, c);
      insert("S3_PUMP1", "LUV", {0, 0, 0}, l);
      ads_name x;
      insert("XLR3", "CMP", {0, 0, 0}, x);
      xdata(l, {{"CMP", {{1000, "P000123", {}}}}, {"ID", {{1000, "PUMP-1", {}}}}, {"STD", {{1000, "DIN   PN16", {}}}}},
            app_luv);
      EXPECT_EQ(host_doc_save(d, "", &err), RTNORM) << err;
      EXPECT_EQ(host_doc_close(d), RTNORM);
      host_doc_switch(here);
      const ads_point p = {at[0], at[1], at[2]};
      EXPECT_EQ(xref_attach(ZT_T("D:\\XREF\\P1"), p, 1, 1, 1, 0), RTNORM) << host_transcript();
      ads_name ins;
      EXPECT_EQ(acdbEntLast(ins), RTNORM);
      return handle_of(ins);
    }
    ads_name ins;
    insert("0", "P1", at, ins);
    return handle_of(ins);
  }
  bool xref_made = false;

  cmp_p picked{};
  cnpt_rec cp{};
  zt_char cmp_px[PICK_PREFIX_CAP], eq_px[PICK_PREFIX_CAP];
  int px_len = 0;
};

}  // namespace

TEST_F(picked_object, the_kind_of_a_plain_pick_comes_from_its_layer_or_its_owner) {
  zt_strcpy_s(iso_def.mto_no, 33, ZT_T("MTO_TAG"));
  zt_strcpy_s(iso_def.mtonoe, 33, ZT_T("MTO_TAGE"));
  ads_name comp, def, named, luv, plain;
  component("CLR12", "VGA", {0, 0, 0}, {{dn("80", "RF", "B1A"), {0, 0, 0}}}, comp);
  insert("LR12", "LINE", {0, 0, 0}, def);
  xdata(def, {{"LCC", {{1000, "10-W-001", {}}}}});
  insert("EE3", "EQ", {0, 0, 0}, named);
  xdata(named, {{"NAME", {{1000, "P-101", {}}}}});
  insert("S3_PUMP1", "LUV", {0, 0, 0}, luv);
  xdata(luv, {{"CMP", {{1000, "P000123", {}}}}}, app_luv);
  insert("0", "PLAIN", {0, 0, 0}, plain);
  const struct {
    const char* layer;
    const ads_name* owner;  // the H item's target, NULL: none
    int kind, rc;
    bool replaced;
  } cases[] = {
      {"CLR12", nullptr, 1, RTNORM, false}, {"XLR3", nullptr, 1, RTNORM, false},
      {"EE3", nullptr, 2, RTNORM, false},   {"XE7", nullptr, 2, RTNORM, false},
      {"ISO_1", nullptr, 3, RTNORM, false}, {"MTO_TAG", nullptr, 4, RTNORM, false},
      {"MTO_TAGE", nullptr, 4, RTNORM, false}, {"DIM", &def, 5, RTNORM, true},
      {"DIM", &comp, 5, RTNORM, true},     {"DIM", &named, 6, RTNORM, true},
      {"DIM", &luv, 7, RTNORM, true},       {"DIM", &plain, 0, RTERROR, true},
      {"DIM", nullptr, 0, RTERROR, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layer) + " " + std::to_string(c.kind));
    ads_name e;
    line(c.layer, {0, 0, 0}, {1, 0, 0}, e);
    if (c.owner) xdata(e, {{"H", {{1005, handle_of(*c.owner), {}}}}});
    std::string own = handle_of(e);
    zt_char layer[33] = ZT_T("-");
    int32_t kind = -1;
    EXPECT_EQ(ent_kind_by_layer(e, layer, 33, &kind), c.rc);
    EXPECT_EQ(kind, c.kind);
    if (c.rc == RTNORM) {
      EXPECT_EQ(u8(layer), c.layer);
    }
    EXPECT_EQ(handle_of(e), c.replaced ? handle_of(*c.owner) : own);
  }
  EXPECT_TRUE(boxes().empty()) << journal_text();

  // An owner handle that no longer resolves.
  ads_name gone, e;
  line("DIM", {0, 0, 0}, {1, 0, 0}, gone);
  line("DIM", {0, 0, 0}, {1, 0, 0}, e);
  xdata(e, {{"H", {{1005, handle_of(gone), {}}}}});
  ASSERT_EQ(acdbEntDel(gone), RTNORM);
  answers("dialog ok_1\n press accept\n");
  zt_char layer[33];
  int32_t kind = -1;
  EXPECT_EQ(ent_kind_by_layer(e, layer, 33, &kind), RTERROR);
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M446|M304}"});
  // A layer longer than the caller's text is cut to it.
  line("CLR" + std::string(40, 'A'), {0, 0, 0}, {1, 0, 0}, e);
  EXPECT_EQ(ent_kind_by_layer(e, layer, 33, &kind), RTNORM);
  EXPECT_EQ(u8(layer), "CLR" + std::string(29, 'A'));
}

TEST_F(picked_object, a_primitive_of_a_component_block_resolves_to_the_component_insert) {
  ads_name comp;
  component("CLR12", "VGA", {5, 0, 0}, {{dn("80", "RF", "B1A"), {0, 0, 0}}, {dn("80", "RF", "B1A"), {10, 0, 0}}},
            comp, "VGA_BLK");
  nested_pick p;
  npick(first_in_block("VGA_BLK"), {handle_of(comp)}, &p);
  ASSERT_EQ(resolve(&p), RTNORM) << host_transcript();
  EXPECT_EQ(handle_of(p.ent), handle_of(comp));
  EXPECT_EQ(handle_of(cp.ent), handle_of(comp));
  EXPECT_EQ(cp.nested, 0);
  EXPECT_EQ(cp.xr_flag1, 1);
  EXPECT_EQ(cp.xr_flag2, 1);
  EXPECT_EQ(cp.xr_n, 1);
  EXPECT_EQ(u8(cp.layer), "CLR12");
  EXPECT_EQ(u8(cmp_px), "CLR");
  EXPECT_EQ(u8(eq_px), "EE");
  EXPECT_EQ(px_len, 3);
  EXPECT_EQ(u8(picked.cls), "VALVE ");
  EXPECT_EQ(u8(picked.lycm), "CLR12");
  EXPECT_EQ(u8(picked.lylr), "LR12");
  EXPECT_EQ(picked.src_ok, 1);
  EXPECT_EQ(u8(cp.diam), "80    ");
  EXPECT_EQ(u8(cp.end), "RF  ");
  EXPECT_EQ(u8(cp.pcla).substr(0, 3), "B1A");
  EXPECT_TRUE(boxes().empty()) << journal_text();

  // Without the layer test the component prefix stands for the layer.
  ads_name odd;
  component("WEIRD", "VGA", {5, 0, 0}, {{dn("80", "RF", "B1A"), {0, 0, 0}}}, odd, "VGA_BLK");
  nested_pick q;
  npick(first_in_block("VGA_BLK"), {handle_of(odd)}, &q);
  ASSERT_EQ(resolve(&q, 0), RTNORM) << host_transcript();
  EXPECT_EQ(u8(cp.layer), "CLR");
  EXPECT_EQ(cp.xr_flag1, 1);

  // An insert without a component code or a connection D1.
  ads_name bare;
  insert("CLR12", "VGA_BLK", {0, 0, 0}, bare);
  xdata(bare, {{"X", {{1000, "x", {}}}}});
  nested_pick r;
  npick(first_in_block("VGA_BLK"), {handle_of(bare)}, &r);
  answers("dialog ok_help_1\n press accept\n");
  EXPECT_EQ(resolve(&r), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M448|M55}"});
}

TEST_F(picked_object, an_auxiliary_insert_resolves_to_its_owner_and_a_nozzle_gives_its_item_code) {
  ads_name noz, aux;
  insert("EE3", "NOZ_BLK", {0, 0, 0}, noz);
  xdata(noz, {{"LCC", {{1000, lcc("NOZ", "10-W-001", "B1A", "NOZ-80-PN16"), {}}}},
              {"D1", {{1000, dn("80", "RF", "B1A"), {}}, {1011, "", {0, 0, 0}}}}});
  insert("DIM", "TAG_BLK", {0, 0, 0}, aux);
  xdata(aux, {{"H", {{1005, handle_of(noz), {}}}}});
  nested_pick p;
  npick(first_in_block("TAG_BLK"), {handle_of(aux)}, &p);
  ASSERT_EQ(resolve(&p), RTNORM) << host_transcript();
  EXPECT_EQ(handle_of(p.ent), handle_of(noz));
  EXPECT_EQ(cp.xr_flag1, 2);
  EXPECT_EQ(cp.xr_flag2, 2);
  EXPECT_EQ(u8(cp.xr_code).substr(0, 11), "NOZ-80-PN16");
  EXPECT_EQ(u8(cp.layer), "EE3");
}

TEST_F(picked_object, a_pick_inside_an_attached_drawing_is_confirmed_away_from_the_origin) {
  std::string ins = xref_insert({0, 0, 0});
  std::string comp = first_in_block("P1", 1);
  {
    nested_pick p;
    npick(first_in_block("P1|CMP"), {comp, ins}, &p);
    ASSERT_EQ(resolve(&p), RTNORM) << host_transcript();
    EXPECT_EQ(handle_of(p.ent), comp);
    EXPECT_EQ(cp.nested, 1);
    EXPECT_EQ(u8(cp.xr_block), "P1");
    EXPECT_EQ(u8(cmp_px), "P1|CLR");
    EXPECT_EQ(u8(eq_px), "P1|EE");
    EXPECT_EQ(px_len, 6);
    EXPECT_EQ(u8(cp.layer), "P1|CLR12");
    // The component's layers stay as the record had them.
    EXPECT_EQ(u8(picked.lycm), "");
    EXPECT_TRUE(boxes().empty()) << journal_text();
  }
  // The same drawing attached at 100,0,0: asked first; Cancel fails.
  std::string i2 = xref_insert({100, 0, 0});
  for (const char* button : {"accept", "cancel"}) {
    SCOPED_TRACE(button);
    host_journal_clear();
    nested_pick p;
    npick(first_in_block("P1|CMP"), {comp, i2}, &p);
    answers(std::string("dialog ok_can_hlp_1\n press ") + button + "\n");
    EXPECT_EQ(resolve(&p), std::string(button) == "accept" ? RTNORM : RTERROR);
    EXPECT_EQ(boxes(), std::vector<std::string>{"ok_can_hlp_1{M448|M976}"});
    EXPECT_DOUBLE_EQ(cp.xref_off[0], 100);
  }
  // A pick directly on an entity of the attached drawing.
  host_journal_clear();
  nested_pick d;
  npick(comp, {ins}, &d);
  answers("dialog ok_1\n press accept\n");
  EXPECT_EQ(resolve(&d), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M448|M206}"});
}

TEST_F(picked_object, objects_of_the_luv_module_give_their_texts_in_both_forms) {
  ads_name luv, aux;
  insert("S3_PUMP1", "LUV", {0, 0, 0}, luv);
  xdata(luv, {{"CMP", {{1000, "P000123", {}}}}, {"ID", {{1000, "PUMP-1", {}}}}, {"STD", {{1000, "DIN   PN16", {}}}}},
        app_luv);
  nested_pick p;
  npick(first_in_block("LUV"), {handle_of(luv)}, &p);
  ASSERT_EQ(resolve(&p), RTNORM) << host_transcript();
  EXPECT_EQ(cp.xr_n, 2);
  EXPECT_EQ(u8(cp.xr_s3), "PUMP1");
  EXPECT_EQ(u8(cp.xr_lcc), "P000123");
  EXPECT_EQ(u8(cp.xr_t1), "P");
  EXPECT_EQ(u8(cp.xr_t5), "000123");
  EXPECT_EQ(u8(cp.xr_s1), "PUMP-1");
  EXPECT_EQ(u8(cp.xr_std1), "DIN   ");
  EXPECT_EQ(u8(cp.xr_t2), "PN16");

  std::string ins = xref_insert({0, 0, 0});
  nested_pick q;
  npick(first_in_block("P1|LUV"), {first_in_block("P1", 2), ins}, &q);
  ASSERT_EQ(resolve(&q), RTNORM) << host_transcript();
  EXPECT_EQ(cp.xr_n, 2);
  EXPECT_EQ(u8(cp.xr_s3), "PUMP1");

  // The owner of an auxiliary entity: a LUV object, a component, nothing.
  line("DIM", {0, 0, 0}, {1, 0, 0}, aux);
  xdata(aux, {{"H", {{1005, handle_of(luv), {}}}}});
  cnpt_init(&cp);
  ASSERT_EQ(pick_owner_data(aux, &cp), RTNORM);
  EXPECT_EQ(handle_of(aux), handle_of(luv));
  EXPECT_EQ(cp.xr_n, 2);
  EXPECT_EQ(u8(cp.xr_s1), "PUMP-1");
  ads_name comp, a2, a3;
  component("CLR12", "VGA", {0, 0, 0}, {{dn("80", "RF", "B1A"), {0, 0, 0}}}, comp);
  line("DIM", {0, 0, 0}, {1, 0, 0}, a2);
  xdata(a2, {{"H", {{1005, handle_of(comp), {}}}}});
  cnpt_init(&cp);
  ASSERT_EQ(pick_owner_data(a2, &cp), RTNORM);
  EXPECT_EQ(handle_of(a2), handle_of(comp));
  EXPECT_EQ(cp.xr_n, 1);
  line("DIM", {0, 0, 0}, {1, 0, 0}, a3);
  EXPECT_EQ(pick_owner_data(a3, &cp), RTERROR);
  // A LUV owner without its ID.
  ads_name half, a4;
  insert("S3_X", "LUV", {0, 0, 0}, half);
  xdata(half, {{"CMP", {{1000, "P1", {}}}}}, app_luv);
  line("DIM", {0, 0, 0}, {1, 0, 0}, a4);
  xdata(a4, {{"H", {{1005, handle_of(half), {}}}}});
  answers("dialog ok_help_1\n press accept\n");
  EXPECT_EQ(pick_owner_data(a4, &cp), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_help_1{M448|M55}"});
}

TEST_F(picked_object, the_layer_kind_of_a_nested_pick_and_its_prefix_length) {
  std::string ins = xref_insert({0, 0, 0});
  nested_pick p;
  npick(first_in_block("P1|CMP"), {first_in_block("P1", 3), ins}, &p);
  zt_char xr[64], layer[64];
  short nested = 0;
  int len = 0, kind = 0;
  ads_point at;
  ASSERT_EQ(nested_layer_names(p.stack, p.ent, xr, 64, &nested, &len, &kind, layer, 64, at), RTNORM);
  EXPECT_EQ(u8(xr), "P1");
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(len, 6);
  EXPECT_EQ(u8(layer), "P1|XLR3");

  // In the current drawing: the outermost insert's layer decides.
  const struct {
    const char* layer;
    int kind, len, rc;
  } cases[] = {{"LR12", 1, 2, RTNORM},  {"CLR12", 2, 3, RTNORM}, {"XE4", 3, 2, RTNORM},
               {"H3_TANK", 4, 3, RTNORM}, {"DIM", 0, 0, RTERROR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    ads_name e;
    insert(c.layer, "CMP", {0, 0, 0}, e);
    nested_pick q;
    npick(first_in_block("CMP"), {handle_of(e)}, &q);
    kind = len = 0;
    EXPECT_EQ(nested_layer_names(q.stack, q.ent, xr, 64, &nested, &len, &kind, layer, 64, at), c.rc);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(len, c.len);
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(u8(xr), "");
    EXPECT_EQ(handle_of(q.ent), handle_of(e));
  }
}

TEST_F(picked_object, a_text_of_an_insert_inside_an_attached_drawing) {
  xref_insert({0, 0, 0});
  zt_char out[120] = ZT_T("kept");
  ASSERT_EQ(xref_find_xdata(ZT_T("P1"), ZT_T("CMP"), ZT_T("LCC"), ZT_T("P1|CLR12"), out, 120), RTNORM);
  EXPECT_EQ(u8(out), lcc("VGA"));
  zt_strcpy_s(out, 120, ZT_T("kept"));
  EXPECT_EQ(xref_find_xdata(ZT_T("P1"), ZT_T("CMP"), ZT_T("LCC"), ZT_T("P1|CLR13"), out, 120), RTNORM);
  EXPECT_EQ(u8(out), "kept");
  EXPECT_EQ(xref_find_xdata(ZT_T("P1"), ZT_T("CMP"), ZT_T("NONE"), ZT_T("P1|CLR12"), out, 120), RTERROR);
  EXPECT_EQ(xref_find_xdata(ZT_T("P9"), ZT_T("CMP"), ZT_T("LCC"), ZT_T("P1|CLR12"), out, 120), RTERROR);
}
