// The anchor's data, the index lookup by layer, the picks of an equipment
// item or of one of its parts, and the equipment name in nozzle codes.
#include "equ_pick_fixture.h"
#include "host/ss.h"

using namespace equ_test;

namespace {

class equ_data_test : public equ_fixture {};

TEST_F(equ_data_test, the_anchor_data_are_rewritten_whole_and_the_status_is_put_in_front) {
  ads_name a, b;
  item("EE12", "P-101", a, b, "DONE");
  xdata(a, {{"EQU", {{1000, "P-101", {}}}}, {"ST", {{1000, "DONE", {}}}}, {"TAG", {{1000, "X", {}}}}});
  ASSERT_EQ(equ_xdata_put(a, ZT_T("P-102")), RTNORM);
  EXPECT_EQ(groups(a), (std::vector<std::string>{"EQU", "ST"}));
  EXPECT_EQ(text(a, "EQU"), "P-102");
  EXPECT_EQ(text(a, "ST"), "");

  // A line definition without ST gets it as its first group; a second call
  // replaces the text and keeps the order.
  ads_name def;
  insert("LR4", "LINE", {0, 0, 0}, def);
  xdata(def, {{"LCC", {{1000, "10-W-001", {}}}}, {"DAT", {{1000, "20240101.1200", {}}}}});
  ASSERT_EQ(equ_status_put(def, ZT_T("IFC")), RTNORM);
  EXPECT_EQ(groups(def), (std::vector<std::string>{"ST", "LCC", "DAT"}));
  ASSERT_EQ(equ_status_put(def, ZT_T("BUILT")), RTNORM);
  EXPECT_EQ(groups(def), (std::vector<std::string>{"ST", "LCC", "DAT"}));
  EXPECT_EQ(text(def, "ST"), "BUILT");
  EXPECT_EQ(text(def, "LCC"), "10-W-001");
  // An entity without data of the application gets ST alone.
  ads_name bare;
  line("0", {0, 0, 0}, {1, 0, 0}, bare);
  ASSERT_EQ(equ_status_put(bare, ZT_T("NEW")), RTNORM);
  EXPECT_EQ(groups(bare), (std::vector<std::string>{"ST"}));
}

TEST_F(equ_data_test, the_index_lookup_matches_the_layer_in_full_and_keeps_the_current_row) {
  ads_name a1, b1, a2, b2;
  item("EE5", "P-5", a1, b1);
  item("EE52", "P-52", a2, b2);
  dbf* t = ldwg_curr->l_equ;
  t->curr = t->head->cdr;
  list_cell* keep = t->curr;
  zt_char name[EQU_NAME_CAP];
  ads_name e;
  ASSERT_EQ(equ_find_by_layer(ZT_T("EE5"), name, EQU_NAME_CAP, e, 1), RTNORM);
  EXPECT_EQ(u8(name), pad25("P-5"));
  EXPECT_EQ(handle_of(e), handle_of(a1));
  EXPECT_EQ(t->curr, keep);
  // EE5 does not find EE52's row by prefix, nor the other way round.
  answers("dialog ok_help_1\n  press accept\ndialog ok_1\n  press accept\n");
  EXPECT_EQ(equ_find_by_layer(ZT_T("EE"), name, EQU_NAME_CAP, e, 1), RTERROR);
  EXPECT_EQ(boxes(), (std::vector<std::string>{"ok_help_1{M446|M186}", "ok_1{M448|M743}"}));
  host_journal_clear();
  EXPECT_EQ(equ_find_by_layer(ZT_T("EE3"), name, EQU_NAME_CAP, e, 0), RTERROR);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(equ_data_test, a_pick_gives_the_equipment_layer_directly_or_through_the_owner) {
  ads_name a, body, noz, part_of, no_h, dangling, bad_owner, plain_owner;
  item("EE12", "P-101", a, body);
  nozzle("EE12", "P-101", noz);
  aux(handle_of(body), part_of);
  line("DIM", {0, 0, 0}, {1, 0, 0}, no_h);
  aux("FFFFF", dangling);
  line("0", {0, 0, 0}, {1, 0, 0}, plain_owner);
  aux(handle_of(plain_owner), bad_owner);
  struct pick_case {
    const char* what;
    const ads_name* picked;
    short select;
    int rc;
    const char* box;         // "" none
    const ads_name* result;  // the out entity
    int in_set;              // entities in the set, -1 no set
  } cases[] = {
      {"body, no select", &body, 0, RTNORM, "", &body, -1},
      {"nozzle, select", &noz, 1, RTNORM, "", &noz, 3},
      {"part through H, select", &part_of, 1, RTNORM, "", &body, 3},
      {"no owner", &no_h, 0, RTERROR, "ok_1{M448|M146}", &no_h, -1},
      {"dangling handle", &dangling, 0, RTERROR, "ok_1{M448|M636}", &dangling, -1},
      {"owner off the equipment layers", &bad_owner, 0, RTERROR, "ok_1{M448|M146}", &plain_owner, -1},
  };
  for (const pick_case& c : cases) {
    SCOPED_TRACE(c.what);
    host_journal_clear();
    std::string ans = "pick " + handle_of(*c.picked) + "\n";
    if (c.box[0]) ans += "dialog ok_1\n  press accept\n";
    answers(ans);
    zt_char layer[33] = ZT_T("-");
    ads_name e, ss = {0, 0};
    ads_point pt;
    int open = host_ss_open_count();
    EXPECT_EQ(equ_pick_layer(layer, 33, e, pt, ss, ZT_T("Pick"), c.select), c.rc);
    used_all();
    EXPECT_EQ(handle_of(e), handle_of(*c.result));
    if (c.rc == RTNORM) {
      EXPECT_EQ(u8(layer), "EE12");
    }
    if (c.box[0]) {
      EXPECT_EQ(boxes(), std::vector<std::string>{c.box});
    }
    if (c.in_set >= 0) {
      int32_t n = 0;
      ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
      EXPECT_EQ(n, c.in_set);  // anchor, body, nozzle
      acedSSFree(ss);
    }
    EXPECT_EQ(host_ss_open_count(), open);
  }
  // A cancel is silent.
  answers("cancel\n");
  zt_char layer[33];
  ads_name e, ss;
  ads_point pt;
  EXPECT_EQ(equ_pick_layer(layer, 33, e, pt, ss, ZT_T("Pick"), 1), RTERROR);
}

TEST_F(equ_data_test, the_name_goes_into_the_line_field_of_every_code_of_the_set) {
  ads_name a, body, n1, n2;
  item("EE12", "P-101", a, body);
  nozzle("EE12", "P-101", n1);
  nozzle("EE12", "P-101", n2);
  ads_name ss;
  ASSERT_EQ(acedSSGet(ZT_T("_X"), nullptr, nullptr, nullptr, ss), RTNORM);
  std::string before = text(n1, "LCC");
  ASSERT_EQ(equ_lcc_name_put(ZT_T("P-2401A-WITH-A-VERY-LONG-NAME"), ss), RTNORM);
  acedSSFree(ss);
  for (const ads_name* n : {&n1, &n2}) {
    std::string after = text(*n, "LCC");
    EXPECT_EQ(after.substr(0, 25), "P-2401A-WITH-A-VERY-LONG-");
    EXPECT_EQ(after.substr(25), before.substr(25));
  }
  EXPECT_EQ(text(a, "LCC"), "<none>");  // skipped, not given one
}

TEST_F(equ_data_test, the_annotation_picker_names_items_nozzles_and_named_parts) {
  ads_name a, body, noz, via_noz, named, via_named, comp, via_comp, lonely;
  item("EE12", "P-101", a, body);
  nozzle("EE12", "P-101", noz);
  aux(handle_of(noz), via_noz);
  insert("0", "NAMED", {0, 0, 0}, named);
  xdata(named, {{"NAME", {{1000, "PANEL 7", {}}}}});
  aux(handle_of(named), via_named);
  component("CLR12", "VGA", {0, 0, 0}, {{dn("80", "RF", "B1A"), {0, 0, 0}}}, comp);
  aux(handle_of(comp), via_comp);
  line("EE99", {0, 0, 0}, {1, 0, 0}, lonely);
  struct name_case {
    const char* what;
    const ads_name* picked;
    int rc;
    const char* name;
    const char* layer;
    const char* box;
  } cases[] = {
      {"kind 2: the item's body", &body, RTNORM, "P-101                    ", "EE12", ""},
      {"kind 2: a layer not in the index", &lonely, RTERROR, "", "EE99", "ok_help_1{M446|M186}"},
      {"kind 5: through a nozzle", &via_noz, RTNORM, "P-101", "DIM", ""},
      {"kind 5: through a component", &via_comp, RTERROR, "", "DIM", ""},
      {"kind 6: a named part", &via_named, RTNORM, "PANEL 7", "DIM", ""},
  };
  for (const name_case& c : cases) {
    SCOPED_TRACE(c.what);
    host_journal_clear();
    std::string ans = "pick " + handle_of(*c.picked) + "\n";
    if (c.box[0]) ans += "dialog ok_help_1\n  press accept\n";
    answers(ans);
    zt_char name[64] = ZT_T("-"), layer[64];
    ads_name e;
    ads_point pt;
    EXPECT_EQ(equ_name_pick(name, 64, layer, 64, e, pt), c.rc);
    used_all();
    if (c.rc == RTNORM) {
      std::string n = u8(name);
      while (!n.empty() && n.back() == ' ' && std::string(c.name).back() != ' ') n.pop_back();
      EXPECT_EQ(n, c.name);
    }
    EXPECT_EQ(u8(layer), c.layer);
    if (c.box[0]) {
      EXPECT_EQ(boxes(), std::vector<std::string>{c.box});
    }
  }
  // An object that cannot be classified: 303.
  ads_name plain;
  line("DIM", {0, 0, 0}, {1, 0, 0}, plain);
  host_journal_clear();
  answers("pick " + handle_of(plain) + "\ndialog ok_1\n  press accept\n");
  zt_char name[64], layer[64];
  ads_name e;
  ads_point pt;
  EXPECT_EQ(equ_name_pick(name, 64, layer, 64, e, pt), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_1{M448|M303}"});
}

}  // namespace
