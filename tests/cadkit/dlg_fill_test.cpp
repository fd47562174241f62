// List and popup fillers and the index and value helpers: rows from text
// tables, typed tables and backslash lists, the index rules and the lines
// of programming errors; the folder listing.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "host/files.h"
#include "host/win_control.h"
#include "test_paths.h"
#include "toolkit_fixture.h"

namespace {

// Runs the list and popup fillers against a real dialog that is opened but never started, so no
// user input is needed. The fixture opens the dialog before each test, and the tests build the
// table or backslash list they need. What reached a tile is read back from the host's dialog
// journal, messages from the transcript, and the selected row from the table's curr pointer.
// Journal and transcript both accumulate, so a test clears them between steps whenever an earlier
// call would blur the next check.
const char* const k_list_dcl = R"DCL(
t_lists : dialog {
  : popup_list { key = "pop"; }
  : list_box { key = "lst"; multiple_select = true; }
  ok_cancel;
}
)DCL";

// Holds at most one text table and one typed table, both freed in TearDown. Calling table() or
// typed_table() twice in one test would overwrite the pointer and lose the first table; free it
// first, as the folder test does.
class FillTest : public toolkit_test {
 protected:
  void SetUp() override {
    toolkit_test::SetUp();
    std::string err;
    ASSERT_EQ(host_dcl_load_text(k_list_dcl, "lists.dcl", &list_dcl, &err), RTNORM) << err;
    ASSERT_EQ(ads_new_dialog(ZT_T("t_lists"), list_dcl, nullptr, &h), RTNORM);
    // Opening the dialog may already have written to the journal; clearing it leaves only what the
    // test itself causes.
    host_journal_clear();
  }
  // The dialog is ended before its definition is unloaded. A test that built only one kind of
  // table passes a null pointer to the other free call.
  void TearDown() override {
    ads_term_dialog();
    ads_unload_dialog(list_dcl);
    t = dbft_free(t);
    typed = dbf_free(typed);
    toolkit_test::TearDown();
  }
  // A text table CODE, DES with the rows given as "code|des".
  dbft* table(const std::vector<std::string>& rows) {
    t = dbft_new();
    // The list of field names ends with an empty text; without it the call would read past its
    // arguments.
    dbft_define(t, ZT_T("CODE"), ZT_T("DES"), ZT_T(""));
    // The name appears in the message for an empty table, as in "nothing in T1".
    zt_strcpy_s(t->name, DBF_PATH_CAP, ZT_T("T1"));
    for (const std::string& r : rows) {
      size_t bar = r.find('|');
      // Without a bar, find gives npos and substr(0, npos) takes the whole text as CODE, while DES
      // becomes empty. The values are chained in the order the fields were defined.
      txt_node* v = txt_append(zs(r.substr(0, bar)).c_str(), nullptr);
      v = txt_append(zs(bar == std::string::npos ? "" : r.substr(bar + 1)).c_str(), v);
      dbft_append_row(v, t);
    }
    return t;
  }
  dbf* typed_table(const std::vector<std::string>& names) {
    typed = dbf_new();
    // Here each field is a type code followed by a name, and a 0 ends the list. N is never given a
    // value; it serves as a field that is not text.
    dbf_define(typed, RTSTR, ZT_T("NAME"), RTSHORT, ZT_T("N"), 0);
    for (const std::string& n : names) {
      dbf_append(typed);
      list_cell v;
      std::memset(&v, 0, sizeof v);
      v.restype = RTSTR;
      // rstring points into w, so w must be a named variable that lives until dbf_replace returns.
      zstr w = zs(n);
      v.resval.rstring = const_cast<zt_char*>(w.c_str());
      dbf_replace(ZT_T("NAME"), &v, typed);
    }
    return typed;
  }
  // The rows the tile got, or "<unfilled>" when it got no list.
  std::vector<std::string> rows_of(const std::string& key) {
    std::vector<std::string> out;
    bool filled = false;
    for (const std::string& l : host_journal_of("dialog")) {
      std::string p = "t_lists list " + key + " ";
      if (l.rfind(p, 0) != 0) continue;
      std::string rest = l.substr(p.size());
      if (rest.rfind("new ", 0) == 0) {
        filled = true;
        // A new list replaces the rows gathered so far, so after two fillings of a tile only the
        // last one is returned.
        out.clear();
      } else if (rest.rfind("row ", 0) == 0) {
        // The search starts behind "row ", so it finds the blank after the row number: "row 0 one
        // " gives "one ", with the trailing blank kept.
        out.push_back(rest.substr(rest.find(' ', 4) + 1));
      }
    }
    // Keeps a tile that was never touched apart from one that was given a list without rows.
    if (!filled) return {"<unfilled>"};
    return out;
  }
  // Gives every value set on the tile, in order. Unlike rows_of it does not start over at a new
  // list, so earlier fillings show up too unless the journal is cleared.
  std::vector<std::string> values_set(const std::string& key) {
    std::vector<std::string> out;
    for (const std::string& l : host_journal_of("dialog")) {
      std::string p = "t_lists set " + key + "=";
      if (l.rfind(p, 0) == 0) out.push_back(l.substr(p.size()));
    }
    return out;
  }
  std::string curr_code() {
    if (!t->curr) return "<none>";
    zt_char v[50];
    dbft_field(ZT_T("CODE"), t, v);
    return u8(v);
  }

  int list_dcl = -1;
  ads_hdlg h = nullptr;
  dbft* t = nullptr;
  dbf* typed = nullptr;
};

TEST_F(FillTest, PopupIndexOutsideTheRowsShowsTheFirst) {
  table({"A|one", "B|two", "C|three"});
  // Three rows allow the indexes 0 to 2. The 7 is replaced by 0 in the caller's own buffer, and
  // the current row follows.
  zt_char idx[DLG_IDX_CAP] = ZT_T("7");
  EXPECT_EQ(def_popup(h, t, ZT_T("CODE"), ZT_T("pop"), idx, ZT_T("empty")), RTNORM);
  EXPECT_EQ(rows_of("pop"), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(u8(idx), "0");
  EXPECT_EQ(values_set("pop"), (std::vector<std::string>{"0"}));
  EXPECT_EQ(curr_code(), "A");

  host_journal_clear();
  zt_char idx2[DLG_IDX_CAP] = ZT_T("2");
  EXPECT_EQ(def_popup(h, t, ZT_T("DES"), ZT_T("pop"), idx2, ZT_T("empty")), RTNORM);
  EXPECT_EQ(u8(idx2), "2");
  EXPECT_EQ(values_set("pop"), (std::vector<std::string>{"2"}));
  EXPECT_EQ(curr_code(), "C");
}

TEST_F(FillTest, PopupOfSeveralFieldsPutsTabsAndBlanks) {
  table({"A|one", "B|two"});
  // txt_append appends behind the list it is given: CODE, then DES.
  txt_node* f = txt_append(ZT_T("DES"), txt_append(ZT_T("CODE"), nullptr));
  zt_char idx[DLG_IDX_CAP] = ZT_T("1");
  EXPECT_EQ(def_list_popup_dbft(h, t, f, ZT_T("pop"), idx, ZT_T("empty")), RTNORM);
  // The journal spells a tab as a backslash and a t. The popup puts a tab and a blank between
  // fields and one blank after the last.
  EXPECT_EQ(rows_of("pop"), (std::vector<std::string>{"A\\t one ", "B\\t two "}));
  EXPECT_EQ(curr_code(), "B");
  // The field list stays the caller's and is still valid after the call.
  txt_free(f);
  host_journal_clear();
  f = txt_append(ZT_T("DES"), nullptr);
  EXPECT_EQ(def_list_popup_dbft(h, t, f, ZT_T("pop"), idx, ZT_T("empty")), RTNORM);
  EXPECT_EQ(rows_of("pop"), (std::vector<std::string>{"one ", "two "}));
  txt_free(f);
}

TEST_F(FillTest, ListsSortAndLeaveNoCurrentRow) {
  table({"C|x", "A|y", "B|z"});
  EXPECT_EQ(def_list_dbft(h, t, ZT_T("CODE"), ZT_T("lst"), 1, ZT_T("empty")), RTNORM);
  EXPECT_EQ(rows_of("lst"), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(values_set("lst"), (std::vector<std::string>{""}));
  EXPECT_EQ(t->curr, nullptr);
  // With sorting off the rows come as C, A, B again, so the sorted filling before did not reorder
  // the table itself.
  EXPECT_EQ(def_list_dbft(h, t, ZT_T("CODE"), ZT_T("lst"), 0, ZT_T("empty")), RTNORM);
  EXPECT_EQ(rows_of("lst"), (std::vector<std::string>{"C", "A", "B"}));

  host_journal_clear();
  txt_node* f = txt_append(ZT_T("DES"), txt_append(ZT_T("CODE"), nullptr));
  // The inner call runs first, so the selection is 0, then 2. Each is set on the tile separately,
  // which relies on multiple_select in the dialog definition.
  txt_node* sel = txt_append(ZT_T("2"), txt_append(ZT_T("0"), nullptr));
  EXPECT_EQ(def_listfm_dbft(h, t, f, ZT_T("lst"), 0, sel, ZT_T("empty")), RTNORM);
  EXPECT_EQ(rows_of("lst"), (std::vector<std::string>{"C\\tx", "A\\ty", "B\\tz"}));
  EXPECT_EQ(values_set("lst"), (std::vector<std::string>{"0", "2"}));
  txt_free(f);
  txt_free(sel);
}

TEST_F(FillTest, ProgrammingErrorsLeaveTheTileUnfilled) {
  zt_char idx[DLG_IDX_CAP] = ZT_T("0");
  EXPECT_EQ(def_popup(h, nullptr, ZT_T("CODE"), ZT_T("pop"), idx, ZT_T("no table")), RTERROR);
  EXPECT_EQ(host_transcript(), "\nno table");
  table({"A|one"});
  host_transcript_clear();
  EXPECT_EQ(def_popup(h, t, nullptr, ZT_T("pop"), idx, ZT_T("e")), RTERROR);
  EXPECT_EQ(def_list_dbft(h, t, nullptr, ZT_T("lst"), 0, ZT_T("e")), RTERROR);
  EXPECT_EQ(def_list_popup_dbft(h, t, nullptr, ZT_T("pop"), idx, ZT_T("e")), RTERROR);
  EXPECT_EQ(def_listfm_dbft(h, t, nullptr, ZT_T("lst"), 0, nullptr, ZT_T("e")), RTERROR);
  // The field name is given but unknown to the table, which is reported with a different line from
  // a null name.
  EXPECT_EQ(def_popup(h, t, ZT_T("NOPE"), ZT_T("pop"), idx, ZT_T("e")), RTERROR);
  EXPECT_EQ(host_transcript(),
            "\n** ERROR: field_name=NULL in def_popup"
            "\n** ERROR: field_name=NULL in def_list_dbft"
            "\n** ERROR: fields==NULL in def_list_popup_dbft()"
            "\n** ERROR: field_list=NULL in def_listfm_dbft"
            "\nfield_name=NOPE is missing");
  EXPECT_EQ(rows_of("pop"), (std::vector<std::string>{"<unfilled>"}));
  EXPECT_EQ(rows_of("lst"), (std::vector<std::string>{"<unfilled>"}));
}

TEST_F(FillTest, EmptyTableGivesAnEmptyList) {
  table({});
  zt_char idx[DLG_IDX_CAP] = ZT_T("3");
  // An empty table is no error: the message is printed, the tile gets an empty list and the index
  // 3 falls back to 0.
  EXPECT_EQ(def_popup(h, t, ZT_T("CODE"), ZT_T("pop"), idx, ZT_T("nothing in")), RTNORM);
  EXPECT_EQ(host_transcript(), "\nnothing in T1");
  EXPECT_EQ(rows_of("pop"), (std::vector<std::string>{}));
  EXPECT_EQ(u8(idx), "0");
}

TEST_F(FillTest, TypedPopupShowsAPartOfTheText) {
  typed_table({"LR12-ABC", "LR1-XY", "LR7"});
  zt_char idx[DLG_IDX_CAP] = ZT_T("1");
  // The part starts at character 3, counted from 1, and is at most 2 long: "LR12-ABC" gives "12",
  // and "LR7" gives just "7".
  EXPECT_EQ(def_popup_dbf(h, typed, ZT_T("NAME"), 3, 2, ZT_T("pop"), idx, ZT_T("e")), RTNORM);
  EXPECT_EQ(rows_of("pop"), (std::vector<std::string>{"12", "1-", "7"}));
  EXPECT_EQ(typed->curr, typed->head->cdr);
  host_transcript_clear();
  EXPECT_EQ(def_popup_dbf(h, typed, ZT_T("N"), 1, 0, ZT_T("pop"), idx, ZT_T("e")), RTERROR);
  // 5003 is RTSHORT, the type N was defined with.
  EXPECT_EQ(host_transcript(), "\nfield_name=N is not string type:5003-");
  host_transcript_clear();
  EXPECT_EQ(def_popup_dbf(h, typed, nullptr, 1, 0, ZT_T("pop"), idx, ZT_T("e")), RTERROR);
  EXPECT_EQ(host_transcript(), "** ERROR: field_name=NULL in def_popup_dbf");
}

TEST_F(FillTest, BackslashListsNeedTheFinalBackslash) {
  EXPECT_EQ(def_list_str(h, ZT_T("lst"), ZT_T("A\\B\\C"), ZT_T("1")), RTNORM);
  EXPECT_EQ(rows_of("lst"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(values_set("lst"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(def_list_str(h, ZT_T("lst"), ZT_T("A\\B\\C\\"), ZT_T("0")), RTNORM);
  EXPECT_EQ(rows_of("lst"), (std::vector<std::string>{"A", "B", "C"}));
  std::string many;
  // Makes 105 items, each closed by its backslash; the list shows only the first 100.
  for (int i = 0; i < 105; i++) many += std::to_string(i) + "\\";
  EXPECT_EQ(def_list_str(h, ZT_T("lst"), zs(many).c_str(), ZT_T("0")), RTNORM);
  EXPECT_EQ(rows_of("lst").size(), 100u);
  host_transcript_clear();
  EXPECT_EQ(def_list_str(h, ZT_T("lst"), nullptr, ZT_T("0")), RTERROR);
  EXPECT_EQ(host_transcript(), "\nlist==NULL");
}

TEST_F(FillTest, IndexAndValueHelpersOfTextTables) {
  table({"A  |one", "B  |two", "C  |three"});
  zt_char out[20] = ZT_T("keep");
  EXPECT_EQ(popup_idx(t, ZT_T("CODE"), ZT_T("B  "), out), RTNORM);
  EXPECT_EQ(u8(out), "1");
  EXPECT_EQ(curr_code(), "B  ");
  // Whole texts: the value without its blanks is another text.
  EXPECT_EQ(popup_idx(t, ZT_T("CODE"), ZT_T("B"), out), RTERROR);
  // A failed search writes "0" and drops the current row, so the return code alone tells it from a
  // match in the first row.
  EXPECT_EQ(u8(out), "0");
  EXPECT_EQ(t->curr, nullptr);

  zt_strcpy_s(out, 20, ZT_T("keep"));
  // Index 3 is one past the last row. popup_val leaves the output as it was, unlike popup_val_dbf,
  // which empties it.
  EXPECT_EQ(popup_val(t, ZT_T("3"), ZT_T("DES"), out), RTERROR);
  EXPECT_EQ(u8(out), "keep");
  EXPECT_EQ(popup_val(t, ZT_T("2"), ZT_T("DES"), out), RTNORM);
  EXPECT_EQ(u8(out), "three");
  EXPECT_EQ(curr_code(), "C  ");
  // "one" needs four characters with its terminator; with room for three it is refused rather than
  // cut short.
  zt_char small[3] = ZT_T("k");
  EXPECT_EQ(popup_val(t, ZT_T("0"), ZT_T("DES"), small), RTERROR);
  EXPECT_EQ(u8(small), "k");
  host_transcript_clear();
  EXPECT_EQ(popup_idx(t, ZT_T("NOPE"), ZT_T("A"), out), RTERROR);
  EXPECT_EQ(host_transcript(), "\nfield_name=NOPE is missing");
}

TEST_F(FillTest, IndexAndValueHelpersOfTypedTables) {
  typed_table({"LR12", "LR1", "X"});
  zt_char out[20];
  EXPECT_EQ(popup_idx_dbf_n(typed, ZT_T("NAME"), ZT_T("LR1"), out), RTNORM);
  EXPECT_EQ(u8(out), "0");  // LR12 comes first and begins with LR1
  EXPECT_EQ(popup_idx_dbf(typed, ZT_T("NAME"), ZT_T("LR1"), out), RTNORM);
  EXPECT_EQ(u8(out), "1");
  EXPECT_EQ(typed->curr, typed->head->cdr);
  EXPECT_EQ(popup_idx_dbf(typed, ZT_T("NAME"), ZT_T("LR"), out), RTERROR);
  EXPECT_EQ(u8(out), "0");
  zt_strcpy_s(out, 20, ZT_T("keep"));
  EXPECT_EQ(popup_val_dbf(typed, ZT_T("3"), ZT_T("NAME"), out), RTERROR);
  EXPECT_EQ(u8(out), "");  // emptied first
  EXPECT_EQ(popup_val_dbf(typed, ZT_T("2"), ZT_T("NAME"), out), RTNORM);
  EXPECT_EQ(u8(out), "X");
  host_transcript_clear();
  EXPECT_EQ(popup_idx_dbf(typed, ZT_T("N"), ZT_T("1"), out), RTERROR);
  EXPECT_EQ(host_transcript(), "\nfield_name=N is not string type:5003-");
}

TEST_F(FillTest, BackslashListIndexAndValue) {
  const zt_char* list = ZT_T("RED\\GREEN\\BLUE\\TAIL");
  zt_char out[20] = ZT_T("keep");
  EXPECT_EQ(list_str_idx(list, ZT_T("BLUE"), out), RTNORM);
  EXPECT_EQ(u8(out), "2");
  EXPECT_EQ(list_str_idx(list, ZT_T("GRE"), out), RTERROR);
  EXPECT_EQ(u8(out), "0");
  EXPECT_EQ(list_str_idx(list, ZT_T("TAIL"), out), RTERROR);  // no item after the last backslash
  EXPECT_EQ(list_str_val(list, ZT_T("1"), out), RTNORM);
  EXPECT_EQ(u8(out), "GREEN");
  // Index 3 would be TAIL, which has no closing backslash and so is not an item.
  EXPECT_EQ(list_str_val(list, ZT_T("3"), out), RTERROR);
  EXPECT_EQ(u8(out), "");
  // Left uninitialised, so the empty text checked below must come from the call. GREEN needs six
  // characters.
  zt_char small[4];
  EXPECT_EQ(list_str_val(list, ZT_T("1"), small), RTERROR);
  EXPECT_EQ(u8(small), "");
}

TEST_F(FillTest, FolderListingGivesUpperCaseNames) {
  // A folder of this test's own: test programs of several builds run at once.
  std::string made = zt_test_temp_dir("dir_to_table");
  ASSERT_FALSE(made.empty());
  std::filesystem::path d = made;
  // A folder whose name fits the pattern, to show that only files are listed.
  std::filesystem::create_directories(d / "sub.dwg");
  // The first two names both become "A1", cut at the first dot and put in upper case; duplicates
  // are kept. The hidden file must not appear.
  for (const char* f : {"a1.dwg", "A1.B.DWG", ".hidden.dwg", "x.txt"}) std::ofstream(d / f) << "x";
  host_fs_map_drive('Q', d.string());
  t = dbft_new();
  dbft_define(t, ZT_T("NAME"), ZT_T(""));
  EXPECT_EQ(dir_to_table(ZT_T("Q:\\*.DWG"), t, 0), RTNORM);
  std::vector<std::string> names;
  // dbft_field reads from the current row, so the loop moves curr itself.
  for (t->curr = t->head; t->curr; t->curr = t->curr->next) {
    zt_char v[50];
    dbft_field(ZT_T("NAME"), t, v);
    names.push_back(u8(v));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"A1", "A1"}));
  t = dbft_free(t);
  t = dbft_new();
  dbft_define(t, ZT_T("NAME"), ZT_T(""));
  EXPECT_EQ(dir_to_table(ZT_T("Q:\\*.DWG"), t, 1), RTNORM);
  EXPECT_EQ(t->nrec, 2);
  // A pattern without a matching file is an error here, although the table is in order.
  EXPECT_EQ(dir_to_table(ZT_T("Q:\\*.NONE"), t, 1), RTERROR);
  t = dbft_free(t);
  t = dbft_new();
  dbft_define(t, ZT_T("OTHER"), ZT_T(""));
  EXPECT_EQ(dir_to_table(ZT_T("Q:\\*.DWG"), t, 1), RTERROR);
  std::filesystem::remove_all(d);
}

}  // namespace
