// Entity access: get/mod/make round trips with extended data, refusals,
// complex entities and block definitions made entity by entity, walks.
#include <array>

#include "db_fixture.h"

namespace {
// The tests build result buffer lists, hand them to acdbEntMake or acdbEntMod, and read the
// drawing back through acdbEntGet, acdbEntGetX, the entity walk and the symbol tables. An entity
// is known by its ads_name within the session and by its handle as text. The caller owns each list
// it builds or receives and releases it with acutRelRb, also after a refused call. Entities made
// of several parts are sent one list at a time in a fixed order, so those sequences have to stay
// in order.
const ads_point P0 = {0, 0, 0}, P1 = {10, 5, 0};

void last(ads_name n) { ASSERT_EQ(acdbEntLast(n), RTNORM); }

// A line carrying extended data of two applications.
void make_line_x2(ads_name out) {
  // Extended data may only name registered applications, so both are registered before the line is
  // made.
  ASSERT_EQ(acdbRegApp(ZT_T("APP_A")), RTNORM);
  ASSERT_EQ(acdbRegApp(ZT_T("APP_B")), RTNORM);
  ads_point x = {1, 2, 3};
  // Code -3 opens the extended data and each 1001 starts the part of one application. The items
  // after it belong to that application until the next 1001; the 1002 braces must pair up within
  // it.
  resbuf* rb = acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("L1"), 10, P0, 11, P1, -3, 1001, ZT_T("APP_A"), 1002,
                             ZT_T("{"), 1000, ZT_T("LCC"), 1000, ZT_T("A-1"), 1002, ZT_T("}"), 1001, ZT_T("APP_B"),
                             1011, x, 1070, 7, 0);
  ASSERT_EQ(acdbEntMake(rb), RTNORM);
  acutRelRb(rb);
  last(out);
}

// Asks for the data of all applications with "*" and turns each item after the -3 into
// "code:value", for example "1070:7". The order is kept, so comparing two results compares content
// and sequence.
std::vector<std::string> xdata_of(const ads_name e) {
  resbuf* apps = acutBuildList(RTSTR, ZT_T("*"), 0);
  resbuf* rb = acdbEntGetX(e, apps);
  acutRelRb(apps);
  std::vector<std::string> out;
  bool in = false;
  for (resbuf* r = rb; r; r = r->rbnext) {
    if (r->restype == -3) in = true;
    else if (in) {
      std::string v = std::to_string(r->restype) + ":";
      // Text items are recognised by the type of their code, so rstring is read only where the
      // union holds a string.
      if (host_dxf_type(r->restype) == RTSTR) v += zt_to_utf8(r->resval.rstring);
      else if (r->restype == 1070) v += std::to_string(r->resval.rint);
      else if (r->restype == 1011 || r->restype == 1010) {
        char b[64];
        std::snprintf(b, sizeof b, "%g,%g,%g", r->resval.rpoint[0], r->resval.rpoint[1], r->resval.rpoint[2]);
        v += b;
      }
      out.push_back(v);
    }
  }
  acutRelRb(rb);
  return out;
}
}  // namespace

TEST_F(DbTest, LineRoundTripHasTheHostsShape) {
  // The count is taken before anything is made and compared at the end, so a list the test forgets
  // to release makes it fail.
  long live = host_alloc_live();
  ASSERT_EQ(make_line(P0, P1, ZT_T("PIPE")), RTNORM);
  ads_name e;
  last(e);
  resbuf* rb = acdbEntGet(e);
  ASSERT_NE(rb, nullptr);
  // The host adds the name, handle, layout and normal (-1, 5, 410, 210) to what was sent. No
  // colour or line type appears, as none was given.
  EXPECT_EQ(rb_codes(rb), (std::vector<int>{-1, 0, 5, 410, 8, 10, 11, 210}));
  EXPECT_EQ(rb_text(rb, 0), "LINE");
  EXPECT_EQ(rb_text(rb, 8), "PIPE");
  EXPECT_EQ(rb_find(rb, -1)->resval.rlname[0], e[0]);
  // The layer was made by the host.
  resbuf* lay = acdbTblSearch(ZT_T("LAYER"), ZT_T("pipe"), 0);
  ASSERT_NE(lay, nullptr);
  EXPECT_EQ(rb_text(lay, 2), "PIPE");
  acutRelRb(lay);
  // Handles: hexadecimal, by acdbHandEnt back to the same entity.
  std::string h = rb_text(rb, 5);
  ads_name back;
  ASSERT_EQ(acdbHandEnt(zt_from_utf8(h).c_str(), back), RTNORM);
  EXPECT_EQ(back[0], e[0]);
  EXPECT_EQ(back[1], e[1]);
  acutRelRb(rb);
  // Small numbers are no entity names, whatever the drawing holds.
  const ads_name small = {1, 1};
  EXPECT_EQ(acdbEntGet(small), nullptr);
  EXPECT_EQ(host_alloc_live(), live);
}

// Handles are looked up through an index that is extended as entities are
// made: each handle finds its entity whether it was made before or after
// the first lookup, an erased entity's handle finds nothing, and so do a
// handle nobody has and text that is no handle.
TEST_F(DbTest, HandlesFindTheirEntitiesAsTheDrawingGrows) {
  std::vector<std::string> handles;
  // ads_name is a plain array and cannot be an element of a vector, so its two numbers are stored
  // in a std::array.
  std::vector<std::array<intptr_t, 2>> names;
  auto add = [&]() {
    ASSERT_EQ(make_line(P0, P1, ZT_T("PIPE")), RTNORM);
    ads_name e;
    last(e);
    names.push_back({e[0], e[1]});
    handles.push_back(host_db_handle(e));
  };
  auto check_all = [&]() {
    for (size_t i = 0; i < handles.size(); i++) {
      ads_name back;
      ASSERT_EQ(acdbHandEnt(zt_from_utf8(handles[i]).c_str(), back), RTNORM) << handles[i];
      EXPECT_EQ(back[0], names[i][0]);
      EXPECT_EQ(back[1], names[i][1]);
    }
  };
  for (int i = 0; i < 3; i++) add();
  check_all();
  // These three are made after the first lookups, so they are found only if the index grows with
  // the drawing. The check also repeats the first three.
  for (int i = 0; i < 3; i++) add();
  check_all();
  // An entity from the middle is erased, so its index entry exists already and must stop answering
  // until the second acdbEntDel brings the entity back.
  ads_name gone = {names[1][0], names[1][1]};
  ASSERT_EQ(acdbEntDel(gone), RTNORM);
  ads_name back;
  EXPECT_EQ(acdbHandEnt(zt_from_utf8(handles[1]).c_str(), back), RTERROR);
  ASSERT_EQ(acdbEntDel(gone), RTNORM);  // undeleted: found again
  EXPECT_EQ(acdbHandEnt(zt_from_utf8(handles[1]).c_str(), back), RTNORM);
  // The first is a well-formed handle with no owner, the second is zero, and the third has a
  // letter that is not hexadecimal.
  EXPECT_EQ(acdbHandEnt(ZT_T("FFFFFF"), back), RTERROR);
  EXPECT_EQ(acdbHandEnt(ZT_T("0"), back), RTERROR);
  EXPECT_EQ(acdbHandEnt(ZT_T("12G"), back), RTERROR);
}

TEST_F(DbTest, ModReplacesOnlyTheNamedApplicationsData) {
  ads_name e;
  make_line_x2(e);
  EXPECT_EQ(xdata_of(e), (std::vector<std::string>{"1001:APP_A", "1002:{", "1000:LCC", "1000:A-1", "1002:}",
                                                   "1001:APP_B", "1011:1,2,3", "1070:7"}));
  // Without an application list the extended data stay out.
  resbuf* plain = acdbEntGet(e);
  EXPECT_EQ(rb_find(plain, -3), nullptr);
  acutRelRb(plain);
  // The -1 group says which entity to change. Only groups in the list are replaced: the layer and
  // the part of APP_A change, while APP_B, which is not named, keeps its three items.
  resbuf* mod = acutBuildList(-1, e, 8, ZT_T("L2"), -3, 1001, ZT_T("APP_A"), 1002, ZT_T("{"), 1000, ZT_T("ST"),
                              1000, ZT_T("OK"), 1002, ZT_T("}"), 0);
  ASSERT_EQ(acdbEntMod(mod), RTNORM);
  acutRelRb(mod);
  EXPECT_EQ(xdata_of(e), (std::vector<std::string>{"1001:APP_A", "1002:{", "1000:ST", "1000:OK", "1002:}",
                                                   "1001:APP_B", "1011:1,2,3", "1070:7"}));
  resbuf* got = acdbEntGet(e);
  EXPECT_EQ(rb_text(got, 8), "L2");
  acutRelRb(got);
  // Only one application asked for.
  resbuf* apps = acutBuildList(RTSTR, ZT_T("APP_B"), 0);
  resbuf* only_b = acdbEntGetX(e, apps);
  const resbuf* app = rb_find(only_b, 1001);
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(zt_to_utf8(app->resval.rstring), "APP_B");
  // Searching on from the item after the first 1001 shows that no second application came along.
  EXPECT_EQ(rb_find(app->rbnext, 1001), nullptr);
  acutRelRb(apps);
  acutRelRb(only_b);
  // An application named without items loses its data.
  mod = acutBuildList(-1, e, -3, 1001, ZT_T("APP_B"), 0);
  ASSERT_EQ(acdbEntMod(mod), RTNORM);
  acutRelRb(mod);
  EXPECT_EQ(xdata_of(e).size(), 5u);
}

TEST_F(DbTest, ModRefusalsChangeNothing) {
  ads_name e;
  make_line_x2(e);
  std::vector<std::string> before = xdata_of(e);
  // Each list is wrong in one way. The one that changes the type also carries a valid layer "X",
  // so it shows that a refused list is not applied in part.
  struct refusal {
    const char* what;
    resbuf* list;
  } cases[] = {
      {"unregistered application", acutBuildList(-1, e, -3, 1001, ZT_T("NOPE"), 1000, ZT_T("x"), 0)},
      {"unbalanced braces", acutBuildList(-1, e, -3, 1001, ZT_T("APP_A"), 1002, ZT_T("{"), 1000, ZT_T("x"), 0)},
      {"bad code", acutBuildList(-1, e, -3, 1001, ZT_T("APP_A"), 1001 + 0, ZT_T("APP_A"), 1006, ZT_T("x"), 0)},
      {"type changed", acutBuildList(-1, e, RTDXF0, ZT_T("CIRCLE"), 8, ZT_T("X"), 0)},
      {"items before a name", acutBuildList(-1, e, -3, 1000, ZT_T("x"), 0)},
      {"bad layer", acutBuildList(-1, e, 8, ZT_T("A<B"), 0)},
  };
  for (auto& c : cases) {
    EXPECT_EQ(acdbEntMod(c.list), RTERROR) << c.what;
    acutRelRb(c.list);
    EXPECT_EQ(xdata_of(e), before) << c.what;
  }
  resbuf* got = acdbEntGet(e);
  // The layer is still L1, so neither the layer sent with the changed type nor the invalid one got
  // through.
  EXPECT_EQ(rb_text(got, 8), "L1");
  acutRelRb(got);
  // A long text and an injected refusal.
  std::basic_string<zt_char> longtext(256, 'x');
  resbuf* mod = acutBuildList(-1, e, -3, 1001, ZT_T("APP_A"), 1000, longtext.c_str(), 0);
  EXPECT_EQ(acdbEntMod(mod), RTERROR);
  acutRelRb(mod);
  // This arms a failure for the next acdbEntMod only. The same list is sent twice, which shows
  // that the refusal came from the injection and not from the list.
  host_db_fail_entmod(1);
  mod = acutBuildList(-1, e, 8, ZT_T("L9"), 0);
  EXPECT_EQ(acdbEntMod(mod), RTERROR);
  EXPECT_EQ(acdbEntMod(mod), RTNORM);  // only the one call fails
  acutRelRb(mod);
}

TEST_F(DbTest, MakeRefusesWhatTheHostCannotMake) {
  ads_point p = {0, 0, 0};
  resbuf* cases[] = {
      acutBuildList(RTDXF0, ZT_T("CIRCLE"), 10, p, 0),               // no radius
      acutBuildList(RTDXF0, ZT_T("INSERT"), 2, ZT_T("NOBLK"), 10, p, 0),  // no such block
      acutBuildList(RTDXF0, ZT_T("WIDGET"), 10, p, 0),               // unknown type
      acutBuildList(RTDXF0, ZT_T("ATTRIB"), 10, p, 40, 1.0, 1, ZT_T("v"), 2, ZT_T("T"), 0),  // out of place
      acutBuildList(RTDXF0, ZT_T("SEQEND"), 0),
      acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0),
      acutBuildList(8, ZT_T("0"), 0),  // no type
  };
  for (resbuf* c : cases) {
    // Making an entity is refused with RTREJ, while acdbEntMod in the test above answers RTERROR.
    EXPECT_EQ(acdbEntMake(c), RTREJ);
    acutRelRb(c);
  }
  ads_name n;
  EXPECT_EQ(acdbEntLast(n), RTERROR);  // nothing was made
  EXPECT_EQ(acdbEntNext(nullptr, n), RTERROR);
}

// A block TAGBLK with two attribute definitions, made entity by entity,
// and an insert with its attributes.
static void make_tag_block_and_insert(ads_name ins) {
  ads_point o = {0, 0, 0}, a = {1, 0, 0}, b = {1, 1, 0};
  // The order is part of the protocol. BLOCK opens the definition and ENDBLK closes it; until then
  // entities go into the block. The INSERT announces its attributes with 66 set to 1, and the
  // ATTRIB entities must follow it directly until SEQEND ends the sequence.
  resbuf* lists[] = {
      acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("TAGBLK"), 70, 2, 10, o, 0),
      acutBuildList(RTDXF0, ZT_T("LINE"), 10, o, 11, a, 0),
      acutBuildList(RTDXF0, ZT_T("ATTDEF"), 10, a, 40, 1.0, 1, ZT_T("P"), 3, ZT_T("Tag?"), 2, ZT_T("TAG1"), 70, 0, 0),
      acutBuildList(RTDXF0, ZT_T("ATTDEF"), 10, b, 40, 1.0, 1, ZT_T("101"), 3, ZT_T("No?"), 2, ZT_T("TAG2"), 70, 0, 0),
      acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0),
      acutBuildList(RTDXF0, ZT_T("INSERT"), 2, ZT_T("TAGBLK"), 10, a, 66, 1, 0),
      acutBuildList(RTDXF0, ZT_T("ATTRIB"), 10, a, 40, 1.0, 1, ZT_T("P"), 2, ZT_T("TAG1"), 0),
      acutBuildList(RTDXF0, ZT_T("ATTRIB"), 10, b, 40, 1.0, 1, ZT_T("101"), 2, ZT_T("TAG2"), 0),
      acutBuildList(RTDXF0, ZT_T("SEQEND"), 0),
  };
  for (resbuf* l : lists) {
    EXPECT_EQ(acdbEntMake(l), RTNORM);
    acutRelRb(l);
  }
  // acdbEntLast gives the last main entity, so this is the INSERT although the SEQEND was made
  // after it.
  ASSERT_EQ(acdbEntLast(ins), RTNORM);
}

TEST_F(DbTest, ComplexEntityWalkGoesThroughAttributesToTheSeqend) {
  ads_name ins, n, m;
  make_tag_block_and_insert(ins);
  // The line after the insert shows that the walk leaves the attributes behind the SEQEND and goes
  // on with the next main entity.
  ASSERT_EQ(make_line(P0, P1), RTNORM);
  std::vector<std::string> walk;
  ASSERT_EQ(acdbEntNext(nullptr, n), RTNORM);
  EXPECT_EQ(n[0], ins[0]);  // the block's own entities are not in the drawing
  for (;;) {
    resbuf* rb = acdbEntGet(n);
    std::string t = rb_text(rb, 0);
    if (t == "ATTRIB") t += " " + rb_text(rb, 2);
    if (t == "ATTRIB" || t.rfind("ATTRIB", 0) == 0 || t == "SEQEND") {
      // Group 330 names the owner: the attributes and the SEQEND all point back to the insert.
      const resbuf* own = rb_find(rb, 330);
      EXPECT_TRUE(own && own->resval.rlname[0] == ins[0]) << t;
    }
    walk.push_back(t);
    acutRelRb(rb);
    if (acdbEntNext(n, m) != RTNORM) break;
    // An ads_name is an array and cannot be assigned, so its two parts are copied. When the walk
    // ends, n still holds the last entity, which is used below.
    n[0] = m[0];
    n[1] = m[1];
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"INSERT", "ATTRIB TAG1", "ATTRIB TAG2", "SEQEND", "LINE"}));
  // The last main entity skips nothing but sub-entities.
  ASSERT_EQ(acdbEntDel(n), RTNORM);
  ASSERT_EQ(acdbEntLast(m), RTNORM);
  EXPECT_EQ(m[0], ins[0]);
  // Erasing the insert erases its attributes; erasing again brings them back.
  ASSERT_EQ(acdbEntDel(ins), RTNORM);
  // Not even an attribute may be found, since the line is gone and the insert took its parts with
  // it.
  EXPECT_EQ(acdbEntNext(nullptr, m), RTERROR);
  ASSERT_EQ(acdbEntDel(ins), RTNORM);
  ASSERT_EQ(acdbEntNext(ins, m), RTNORM);
  resbuf* rb = acdbEntGet(m);
  EXPECT_EQ(rb_text(rb, 0), "ATTRIB");
  // An attribute alone cannot be erased.
  EXPECT_EQ(acdbEntDel(m), RTERROR);
  acutRelRb(rb);
}

TEST_F(DbTest, BlockDefinitionWalkFromTheTableRecord) {
  ads_name ins, rec, n, m;
  make_tag_block_and_insert(ins);
  resbuf* tb = acdbTblSearch(ZT_T("BLOCK"), ZT_T("TAGBLK"), 0);
  ASSERT_NE(tb, nullptr);
  // The record's last group, -2, holds the name of the first entity in the block.
  EXPECT_EQ(rb_codes(tb), (std::vector<int>{0, 2, 70, 10, -2}));
  EXPECT_EQ(rb_find(tb, 70)->resval.rint, 2);
  ASSERT_EQ(acdbTblObjName(ZT_T("BLOCK"), ZT_T("tagblk"), rec), RTNORM);
  // Starting from the name of the table record, acdbEntNext steps into the definition, and it must
  // arrive at the entity that -2 names.
  ASSERT_EQ(acdbEntNext(rec, n), RTNORM);
  EXPECT_EQ(n[0], rb_find(tb, -2)->resval.rlname[0]);
  acutRelRb(tb);
  std::vector<std::string> walk;
  for (;;) {
    resbuf* rb = acdbEntGet(n);
    walk.push_back(rb_text(rb, 0) + (rb_find(rb, 2) ? " " + rb_text(rb, 2) : ""));
    const resbuf* own = rb_find(rb, 330);
    EXPECT_TRUE(own && own->resval.rlname[0] == rec[0]);
    acutRelRb(rb);
    if (acdbEntNext(n, m) != RTNORM) break;
    n[0] = m[0];
    n[1] = m[1];
  }
  // The walk ends after the last attribute definition; the ENDBLK is not given as an entity.
  EXPECT_EQ(walk, (std::vector<std::string>{"LINE", "ATTDEF TAG1", "ATTDEF TAG2"}));
  // A redefinition replaces the entities.
  ads_point o = {0, 0, 0}, a = {3, 0, 0};
  resbuf* l1 = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("TAGBLK"), 70, 0, 10, o, 0);
  resbuf* l2 = acutBuildList(RTDXF0, ZT_T("CIRCLE"), 10, a, 40, 1.0, 0);
  resbuf* l3 = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
  EXPECT_EQ(acdbEntMake(l1), RTNORM);
  EXPECT_EQ(acdbEntMake(l2), RTNORM);
  EXPECT_EQ(acdbEntMake(l3), RTNORM);
  acutRelRb(l1);
  acutRelRb(l2);
  acutRelRb(l3);
  // rec was fetched before the redefinition and is used again, so the record's name must stay
  // valid while its contents change.
  ASSERT_EQ(acdbEntNext(rec, n), RTNORM);
  resbuf* rb = acdbEntGet(n);
  EXPECT_EQ(rb_text(rb, 0), "CIRCLE");
  acutRelRb(rb);
  // The circle is the only entity, so the line and the two attribute definitions of the old block
  // are gone.
  EXPECT_EQ(acdbEntNext(n, m), RTERROR);
}

TEST_F(DbTest, PolylineVerticesAndTableWalks) {
  ads_point a = {0, 0, 0}, b = {5, 0, 0}, c = {5, 5, 0};
  resbuf* lists[] = {
      acutBuildList(RTDXF0, ZT_T("POLYLINE"), 66, 1, 70, 8, 0),
      acutBuildList(RTDXF0, ZT_T("VERTEX"), 10, a, 70, 32, 0),
      acutBuildList(RTDXF0, ZT_T("VERTEX"), 10, b, 70, 32, 0),
      acutBuildList(RTDXF0, ZT_T("VERTEX"), 10, c, 70, 32, 0),
      acutBuildList(RTDXF0, ZT_T("SEQEND"), 0),
  };
  for (resbuf* l : lists) {
    EXPECT_EQ(acdbEntMake(l), RTNORM);
    acutRelRb(l);
  }
  ads_name n, m;
  ASSERT_EQ(acdbEntNext(nullptr, n), RTNORM);
  int count = 0;
  // The walk starts on the POLYLINE itself, which is therefore not counted.
  while (acdbEntNext(n, m) == RTNORM) {
    n[0] = m[0];
    n[1] = m[1];
    count++;
  }
  EXPECT_EQ(count, 4);  // three vertices and the end marker
  ads_point lo, hi;
  ASSERT_EQ(acdbEntLast(n), RTNORM);
  // acdbEntLast gives the POLYLINE and not its end marker. Its extents have to come from the
  // vertices, of which the third gives the upper corner (5, 5).
  ASSERT_EQ(host_ent_extents(n, lo, hi), RTNORM);
  EXPECT_DOUBLE_EQ(hi[0], 5);
  EXPECT_DOUBLE_EQ(hi[1], 5);
  // Table walk: the standard layer first, then the ones made.
  ASSERT_EQ(make_line(a, b, ZT_T("LR1")), RTNORM);
  std::vector<std::string> layers;
  // A second argument of 1 starts the table from the beginning, and 0 continues from the last
  // record. Each record is a list of its own and is released before the next call.
  for (resbuf* r = acdbTblNext(ZT_T("LAYER"), 1); r; r = acdbTblNext(ZT_T("LAYER"), 0)) {
    layers.push_back(rb_text(r, 2));
    acutRelRb(r);
  }
  EXPECT_EQ(layers, (std::vector<std::string>{"0", "LR1"}));
  EXPECT_EQ(acdbRegApp(ZT_T("ACAD")), RTERROR);  // registered already
  EXPECT_EQ(acdbRegApp(ZT_T("BAD*NAME")), RTERROR);
}
