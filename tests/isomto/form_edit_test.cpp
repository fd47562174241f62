// The form editor "mtoform" driven through dialog scripts on a fixture form
// of 36 records: the field groups, adding, removing and moving fields with
// their line numbers, the value boxes, the fields that need a setting, the
// header drawing, and the form as it is saved.
#include <map>

#include "base/dbf_file.h"
#include "isomto/mto_form_edit.h"
#include "mto_fixture.h"

namespace {

using namespace mto_test;

// The fixture's selected fields: 1 to 3 on line 1, 4 to 9 on line 2; the
// groups 4-6 (length 8) and 8-9 (length 4). DES carries texts.
const char* const k_selected[] = {
    "Y |  1 |  1 | POS     | 1 |  1 |  3 |  0 |    |   |   |  3 | Position",
    "Y |  2 | 13 | QTY     | 1 |  1 |  8 |  0 |    |   |   |  8 | Quantity",
    "Y |  3 | 23 | DD1     | 1 |  1 |  3 |  0 |    |   |   |  3 | Size 1",
    "Y |  4 | 24 | DD2     | 2 |  1 |  3 |  8 |    |   | x |  3 | Size 2",
    "Y |  5 |  2 | DES     | 2 |  1 | 25 |  8 | D: | ; | - | 25 | Description",
    "Y |  6 |  6 | RAT     | 2 |  1 |  5 |  8 |    |   |   |  5 | Rating",
    "Y |  7 |  8 | SCH     | 2 |  1 |  6 |  0 |    |   |   |  6 | Schedule",
    "Y |  8 | 10 | MAT_DES | 2 |  1 | 20 |  4 |    |   |   | 20 | Material",
    "Y |  9 |  3 | CODA    | 2 |  1 | 16 |  4 |    |   |   | 16 | Item code",
};

// The saved values of one record, as the file holds them.
struct form_rec {
  std::string ok, pos, nline, pini, wsel, grp, pre, post, csep;
};

class form_edit : public mto_fixture {
 protected:
  void SetUp() override {
    mto_fixture::SetUp();
    if (HasFatalFailure()) return;
    fixture_form();
  }
  // The fixture form with the available records of the field numbers from
  // 36 - extra up to 36 and the names given, in file order after the
  // selected ones (total: the number of records).
  void fixture_form(int total = 36, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> rows(std::begin(k_selected), std::end(k_selected));
    for (const std::string& e : extra) rows.push_back(e);
    for (int n = 40; (int)rows.size() < total; n++)
      rows.push_back("  |    | " + std::to_string(n) + " | F" + std::to_string(n) + " | 1 |  1 | 12 |    |    |   |   | 12 | Field " +
                     std::to_string(n));
    form_table("P2417MTO.DBF", rows);
    original = read_text(prj_file("DBF/P2417MTO.DBF").string());
  }
  // An available record of the name.
  static std::string avail(const std::string& field, int field_n, int wori = 12) {
    char b[200];
    std::snprintf(b, 200, "  |    | %d | %s | 1 |  1 | %d |    |    |   |   | %d | %s", field_n, field.c_str(), wori, wori,
                  field.c_str());
    return b;
  }
  // Runs the editor on the isometric form with the actions; accepted and
  // confirmed unless the actions end it themselves.
  // before: the answers of what comes before the dialog; after: of what
  // follows the confirmation.
  int edit(const std::string& actions, const std::string& after = "", const std::string& before = "") {
    return run(before + "dialog mtoform\n" + actions + "  press accept\ndialog ok_can_hlp_1\n  press accept\n" + after);
  }
  // The editor with the whole script.
  int run(const std::string& script) {
    host_journal_clear();
    answers(script);
    return dlg_mtoform(1, mto_def_of(1));
  }
  // The records of the saved form by FIELD.
  std::map<std::string, form_rec> saved() {
    std::map<std::string, form_rec> out;
    dbf_file f;
    if (dbf_open(ZT_T(PRJ "\\DBF\\P2417MTO.DBF"), &f, ZT_T("rb")) != DBF_OPEN_OK) return out;
    dbft* t = dbft_new();
    int rc = dbft_load(&f, t);
    dbf_close(&f);
    EXPECT_EQ(rc, RTNORM);
    for (t->curr = t->head; t->curr; t->curr = t->curr->next) {
      auto v = [&](const zt_char* name) {
        zt_char b[256];
        dbft_field(name, t, b);
        return u8(b);
      };
      std::string field = v(ZT_T("FIELD"));
      field = field.substr(0, field.find_last_not_of(' ') + 1);
      out[field] = form_rec{v(ZT_T("OK")),   v(ZT_T("POS")), v(ZT_T("NLINE")), v(ZT_T("PINI")), v(ZT_T("WSEL")),
                       v(ZT_T("GRP")),  v(ZT_T("PRE")), v(ZT_T("POST")),  v(ZT_T("CSEP"))};
    }
    dbft_free(t);
    return out;
  }
  // The last mode the program gave a tile of "mtoform": true enabled.
  static bool enabled(const std::string& key) {
    std::string head = "mtoform mode " + key + " ", last;
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(head, 0) == 0) last = l.substr(head.size());
    EXPECT_FALSE(last.empty()) << key;
    return last == "0";
  }
  static std::string pick(int pos) { return "  set field2 " + std::to_string(pos - 1) + "\n"; }
  std::string original;
};

TEST_F(form_edit, the_group_rules) {
  const struct {
    const char* name;
    std::string actions;
    std::map<std::string, std::string> grp;  // GRP of fields after the save
    bool grp_open;                           // "grp" enabled at the end
  } cases[] = {
      {"on after a grouped field: its length", pick(7) + "  set tog_grp 1\n", {{"SCH", "  8"}, {"RAT", "  8"}}, false},
      {"on before a grouped field: its length, it begins the group", pick(3) + "  set tog_grp 1\n",
       {{"DD1", "  8"}, {"DD2", "  8"}}, true},
      {"on between ungrouped fields, the length cancelled",
       pick(2) + "  set tog_grp 1\n  dialog edit_grp\n    press cancel\n", {{"QTY", "   "}, {"DD1", "  0"}}, false},
      {"on between ungrouped fields, 0 refused",
       pick(2) + "  set tog_grp 1\n  dialog edit_grp\n    set grp_len 0\n    dialog ok_1\n      press accept\n"
                 "    press accept\n",
       {{"QTY", "   "}}, false},
      {"on between ungrouped fields, a new group of 12",
       pick(2) + "  set tog_grp 1\n  dialog edit_grp\n    set grp_len 12\n    press accept\n",
       {{"QTY", " 12"}, {"DD1", "  0"}, {"POS", "  0"}}, true},
      {"off in the middle of a group: that field only", pick(5) + "  set tog_grp 0\n",
       {{"DES", "   "}, {"DD2", "  8"}, {"RAT", "  8"}}, false},
      {"a length on the first of three: the three only", pick(4) + "  set grp 12\n",
       {{"DD2", " 12"}, {"DES", " 12"}, {"RAT", " 12"}, {"SCH", "  0"}, {"MAT_DES", "  4"}}, true},
      {"the first field of the second group", pick(8), {{"MAT_DES", "  4"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixture_form();
    ASSERT_EQ(edit(c.actions), RTNORM) << journal_text();
    EXPECT_EQ(host_answers_left(), 0);
    std::map<std::string, form_rec> s = saved();
    for (const auto& g : c.grp) EXPECT_EQ(s[g.first].grp, g.second) << g.first;
    EXPECT_EQ(enabled("grp"), c.grp_open);
  }
  // Switched off: the texts of that field are cleared, a neighbour's stay.
  fixture_form();
  ASSERT_EQ(edit(pick(5) + "  set tog_grp 0\n"), RTNORM) << journal_text();
  std::map<std::string, form_rec> s = saved();
  EXPECT_EQ(s["DES"].pre + s["DES"].post + s["DES"].csep, std::string(21, ' '));
  EXPECT_EQ(s["DD2"].csep, "x");
  // A cancelled new group switches the toggle off in the dialog.
  fixture_form();
  ASSERT_EQ(edit(pick(2) + "  set tog_grp 1\n  dialog edit_grp\n    press cancel\n"), RTNORM);
  EXPECT_TRUE(journal_has("dialog", "mtoform set tog_grp="));
}

TEST_F(form_edit, the_first_grouped_field_opens_the_length_box) {
  ASSERT_EQ(run("dialog mtoform\n" + pick(8) + pick(4) + pick(1) + "  press cancel\n"), RTERROR);
  std::vector<std::string> modes;
  for (const std::string& l : host_journal_of("dialog"))
    if (l.rfind("mtoform mode grp ", 0) == 0) modes.push_back(l.substr(17));
  // At the opening (POS not grouped), then field 8, 4 and 1.
  EXPECT_EQ(modes, (std::vector<std::string>{"1", "1", "0", "1"}));
}

TEST_F(form_edit, add_remove_up_and_down_with_the_states_of_up_and_down) {
  // Remove the second field; the others close up.
  ASSERT_EQ(edit(pick(2) + "  press add-\n"), RTNORM) << journal_text();
  std::map<std::string, form_rec> s = saved();
  EXPECT_EQ(s["QTY"].ok, " ");
  EXPECT_EQ(s["POS"].pos, " 1");
  EXPECT_EQ(s["DD1"].pos, " 2");
  EXPECT_EQ(s["CODA"].pos, " 8");
  EXPECT_FALSE(enabled("up"));
  EXPECT_TRUE(enabled("down"));

  // Add the first available field at the end: it takes the line of the
  // field before it.
  fixture_form();
  ASSERT_EQ(edit("  set field1 0\n  press add\n"), RTNORM) << journal_text();
  s = saved();
  EXPECT_EQ(s["F40"].ok, "Y");
  EXPECT_EQ(s["F40"].pos, "10");
  EXPECT_EQ(s["F40"].nline, "2");
  EXPECT_TRUE(enabled("up"));
  EXPECT_FALSE(enabled("down"));
  EXPECT_FALSE(enabled("add"));

  // Up from position 2 closes "up"; the last field moved up opens "down".
  const struct {
    int pos;
    const char* key;
    bool up, down;
    const char* moved;
    const char* new_pos;
  } moves[] = {{2, "up", false, true, "QTY", " 1"},
               {9, "up", true, true, "CODA", " 8"},
               {8, "down", true, false, "MAT_DES", " 9"},
               {1, "down", true, true, "POS", " 2"}};
  for (const auto& m : moves) {
    SCOPED_TRACE(std::string(m.key) + " " + std::to_string(m.pos));
    fixture_form();
    ASSERT_EQ(edit(pick(m.pos) + "  press " + m.key + "\n"), RTNORM) << journal_text();
    EXPECT_EQ(enabled("up"), m.up);
    EXPECT_EQ(enabled("down"), m.down);
    s = saved();
    EXPECT_EQ(s[m.moved].pos, m.new_pos);
  }
}

TEST_F(form_edit, a_swap_of_two_lines_asks_which_line_both_take) {
  const struct {
    std::string actions;
    const char* answer;
    const char* box;
    const char* line;  // of both fields
  } cases[] = {{pick(4) + "  press up\n", "accept", "ok_can_hlp_1{M448|M1246}", "1"},
               {pick(4) + "  press up\n", "cancel", "ok_can_hlp_1{M448|M1246}", "2"},
               {pick(3) + "  press down\n", "accept", "ok_can_hlp_1{M448|M1247}", "2"},
               {pick(3) + "  press down\n", "cancel", "ok_can_hlp_1{M448|M1247}", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.answer);
    fixture_form();
    ASSERT_EQ(edit(c.actions + "  dialog ok_can_hlp_1\n    press " + c.answer + "\n"), RTNORM) << journal_text();
    EXPECT_EQ(host_answers_left(), 0);
    std::vector<std::string> b = boxes();
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(b.front(), c.box);
    std::map<std::string, form_rec> s = saved();
    EXPECT_EQ(s["DD1"].nline, c.line);
    EXPECT_EQ(s["DD2"].nline, c.line);
  }
  // Two fields of one line change places without a question.
  fixture_form();
  ASSERT_EQ(edit(pick(2) + "  press down\n"), RTNORM) << journal_text();
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_can_hlp_1{M720|M692}"});
}

TEST_F(form_edit, line_numbers_keep_the_first_line_together_at_the_start) {
  const struct {
    int pos;
    const char* line;
    bool taken;
    const char* box;
  } cases[] = {{3, "2", true, ""},
               {4, "1", true, ""},
               {2, "2", false, "ok_help_1{M446|M1249}"},
               {5, "1", false, "ok_help_1{M446|M1248}"},
               {1, "1", true, ""},  // its own line: nothing to check
               {9, "3", true, ""}};  // the last field may take any line
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pos) + " to " + c.line);
    fixture_form();
    std::string refusal = c.taken ? "" : "  dialog ok_help_1\n    press accept\n";
    ASSERT_EQ(edit(pick(c.pos) + "  set nline " + c.line + "\n" + refusal), RTNORM) << journal_text();
    EXPECT_EQ(host_answers_left(), 0);
    std::vector<std::string> b = boxes();
    EXPECT_EQ(b.front(), c.taken ? "ok_can_hlp_1{M720|M692}" : c.box);
    const char* const names[] = {"", "POS", "QTY", "DD1", "DD2", "DES", "RAT", "SCH", "MAT_DES", "CODA"};
    std::string want = c.taken ? c.line : (c.pos <= 3 ? "1" : "2");
    EXPECT_EQ(saved()[names[c.pos]].nline, want);
    if (!c.taken) {
      std::vector<std::string> shown;
      for (const std::string& l : host_journal_of("dialog"))
        if (l.rfind("mtoform set nline=", 0) == 0) shown.push_back(l.substr(18));
      EXPECT_EQ(shown.back(), want);
    }
  }
}

TEST_F(form_edit, first_character_and_width_up_to_the_original_width) {
  const struct {
    const char* key;
    const char* value;
    const char* box;  // "" accepted
    const char* pini;
    const char* wsel;
  } cases[] = {{"pini", "8", "", " 8", "  8"},
               {"wsel", "8", "", " 1", "  8"},
               {"pini", "9", "ok_1{M446|M475 9 > 8 max.}", " 1", "  8"},
               {"wsel", "  12", "ok_1{M446|M476 12 > 8 max.}", " 1", "  8"},
               {"wsel", "x", "ok_1{M446|M476 M424}", " 1", "  8"},
               {"wsel", "  5 ", "", " 1", "  5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    fixture_form();
    std::string box = *c.box ? "  dialog ok_1\n    press accept\n" : "";
    ASSERT_EQ(edit(pick(2) + "  set " + c.key + " \"" + c.value + "\"\n" + box), RTNORM) << journal_text();
    EXPECT_EQ(boxes().front(), *c.box ? c.box : "ok_can_hlp_1{M720|M692}");
    if (*c.box) {
      EXPECT_TRUE(journal_has("dialog", std::string("mtoform mode ") + c.key + " 2"));
    }
    std::map<std::string, form_rec> s = saved();
    EXPECT_EQ(s["QTY"].pini, c.pini);
    EXPECT_EQ(s["QTY"].wsel, c.wsel);
  }
}

TEST_F(form_edit, fields_that_depend_on_other_settings) {
  const struct {
    const char* field;
    int field_n;
    short ext_code;
    const char* answers;
    const char* box;
    const char* ok;
  } cases[] = {
      {"TAG", 31, 1, "  dialog ok_can_hlp_1\n    press accept\n", "ok_can_hlp_1{M447 Tag|M1250}", "Y"},
      {"TAG", 31, 1, "  dialog ok_can_hlp_1\n    press cancel\n", "ok_can_hlp_1{M447 Tag|M1250}", " "},
      {"SPOOL", 22, 1, "  dialog ok_can_hlp_1\n    press accept\n", "ok_can_hlp_1{M447 M607|M1250}", "Y"},
      {"EXT_DES", 29, 0, "  dialog ok_help_1\n    press accept\n", "ok_help_1{M446|M1098}", " "},
      {"EXT_DES", 29, 1, "  dialog ok_can_hlp_1\n    press accept\n", "ok_can_hlp_1{M447 M1096|M1097}", "Y"},
  };
  ASSERT_EQ(mto_def_of(1)->mto_ta, 0);
  ASSERT_EQ(mto_def_of(1)->mto_ss, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.answers);
    fixture_form(36, {avail(c.field, c.field_n)});
    gen_def.ext_code = c.ext_code;
    ASSERT_EQ(edit(std::string("  set field1 0\n  press add\n") + c.answers), RTNORM) << journal_text();
    EXPECT_EQ(host_answers_left(), 0);
    EXPECT_EQ(boxes().front(), c.box);
    EXPECT_EQ(saved()[c.field].ok, c.ok);
  }
  // With the tag index on, TAG needs no question.
  mto_def_of(1)->mto_ta = 1;
  fixture_form(36, {avail("TAG", 31)});
  ASSERT_EQ(edit("  set field1 0\n  press add\n"), RTNORM) << journal_text();
  EXPECT_EQ(boxes(), std::vector<std::string>{"ok_can_hlp_1{M720|M692}"});
}

TEST_F(form_edit, the_header_drawing_of_the_settings_missing_and_another_chosen) {
  mto_def* set = mto_def_of(1);
  zt_strcpy_s(set->mto_hd, 33, ZT_T("MTO_HX"));
  set->mto_hd_n = 0;
  std::ofstream(prj_file("ISOE/MTO_H2.dxf")) << "0\nEOF\n";
  ASSERT_EQ(edit("  set tog_head 1\n  set header 1\n", "", "dialog ok_help_1\n  press accept\n"), RTNORM)
      << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(boxes().front(), host_journal_escape("ok_help_1{M445 M23|" PRJ "\\ISOE\\MTO_HX.DWG}"));
  EXPECT_TRUE(printed("\nM445 M23 " PRJ "\\ISOE\\MTO_HX.DWG"));
  EXPECT_TRUE(journal_has("dialog", "mtoform set header=0"));
  EXPECT_TRUE(journal_has("dialog", "mtoform mode header 1"));  // the switch was off
  EXPECT_EQ(u8(set->mto_hd), "MTO_H2");
  EXPECT_EQ(set->mto_hd_n, 1);
  // No header drawing at all: the editor does not open.
  for (const char* f : {"ISOE/MTO_H1.dxf", "ISOE/MTO_H2.dxf"}) std::filesystem::remove(prj_file(f));
  host_journal_clear();
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(dlg_mtoform(1, set), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{host_journal_escape("ok_1{M445 M769|" PRJ "\\ISOE\\MTO_H*.DWG}")});
}

TEST_F(form_edit, accepted_without_change_the_file_keeps_every_byte) {
  ASSERT_EQ(edit(""), RTNORM) << journal_text();
  EXPECT_TRUE(journal_has("dialog", "ok_can_hlp_1 mode cancel 2"));
  EXPECT_EQ(read_text(prj_file("DBF/P2417MTO.DBF").string()), original);
  // Declined: RTERROR and nothing written.
  ASSERT_EQ(run("dialog mtoform\n" + pick(2) + "  press add-\n  press accept\ndialog ok_can_hlp_1\n  press cancel\n"),
            RTERROR);
  EXPECT_EQ(read_text(prj_file("DBF/P2417MTO.DBF").string()), original);
}

TEST_F(form_edit, the_saved_form_read_back_by_another_reader) {
  // A record marked neither "Y" nor blank, and QTY removed.
  fixture_form(36, {"N |  3 | 50 | ODD | 2 |  4 |  7 | 11 | a | b | c |  9 | Odd"});
  ASSERT_EQ(edit(pick(2) + "  press add-\n" + pick(1) + "  set pre \"P:0123456789\"\n"), RTNORM) << journal_text();
  std::string out = (dir / "form.txt").string();
  std::string cmd = "/usr/bin/python3 -c \"import dbfread,sys\n"
                    "t = dbfread.DBF(sys.argv[1], raw=True, encoding='cp1252')\n"
                    "for r in t: print('|'.join(r[f].decode('cp1252') for f in ('FIELD','OK','POS','NLINE','PINI',"
                    "'WSEL','GRP','PRE','POST','CSEP')))\" " +
                    prj_file("DBF/P2417MTO.DBF").string() + " > " + out;
#ifndef _WIN32
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::map<std::string, std::string> rows;
  std::istringstream in(read_text(out));
  std::string line;
  while (std::getline(in, line)) rows[line.substr(0, line.find(' '))] = line;
  EXPECT_EQ(rows.size(), 36u);
  EXPECT_EQ(rows["POS"], "POS       |Y| 1|1| 1|  3|  0|P:01234567|          | ");
  EXPECT_EQ(rows["DD1"], "DD1       |Y| 2|1| 1|  3|  0|          |          | ");
  EXPECT_EQ(rows["CODA"], "CODA      |Y| 8|2| 1| 16|  4|          |          | ");
  EXPECT_EQ(rows["QTY"], "QTY       | |  |1| 1|  8|   |          |          | ");
  EXPECT_EQ(rows["ODD"], "ODD       | |  |1| 1|  9|   |          |          | ");
#endif
}

TEST_F(form_edit, too_few_records_keep_the_form_but_not_the_header_setting) {
  fixture_form(35);
  mto_def* set = mto_def_of(1);
  std::ofstream(prj_file("ISOE/MTO_H2.dxf")) << "0\nEOF\n";
  ASSERT_EQ(edit("  set header 1\n", "dialog ok_help_1\n  press accept\n"), RTERROR) << journal_text();
  EXPECT_EQ(host_answers_left(), 0);
  EXPECT_EQ(boxes().back(), host_journal_escape("ok_help_1{M446|M522 " PRJ "\\DBF\\P2417MTO.DBF}"));
  EXPECT_EQ(read_text(prj_file("DBF/P2417MTO.DBF").string()), original);
  // The header setting was changed and written before the form was read.
  EXPECT_EQ(u8(set->mto_hd), "MTO_H2");
  std::string settings = read_text(prj_file("DBF/P2417SET.DBF").string());
  EXPECT_NE(settings.find("ISO_MTO_HDMTO_H2 "), std::string::npos);
}

TEST_F(form_edit, refusals_before_the_dialog_opens) {
  host_journal_clear();
  EXPECT_EQ(dlg_mtoform(3, mto_def_of(1)), RTERROR);
  EXPECT_EQ(dlg_mtoform(1, nullptr), RTERROR);
  // A form without any selected field does not open.
  form_table("P2417MTO.DBF", {avail("POS", 1)});
  EXPECT_EQ(dlg_mtoform(1, mto_def_of(1)), RTERROR);
  EXPECT_TRUE(dialogs().empty());
  // The spool form is missing.
  std::filesystem::remove(prj_file("DBF/P2417MTS.DBF"));
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(dlg_mtoform(2, mto_def_of(2)), RTERROR);
  EXPECT_EQ(boxes(), std::vector<std::string>{host_journal_escape("ok_1{M446|M23 " PRJ "\\DBF\\P2417MTS.DBF}")});
}

}  // namespace
