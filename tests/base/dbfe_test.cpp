// File-backed tables: reading with positions, writing in place, appending
// and marking deleted, compared byte for byte with the file.
#include "base/dbfe.h"
#include "base/mem.h"
#include "base/str.h"
#include "dbf_fixture.h"
#include "host/win_control.h"

namespace {

const char* k_register = R"(
date 2023-05-17
field FILE C 8
field LINE C 6
field QTY  N 5
field NOTE C 10
rows
D1 | L1 | 1  | n1
D1 | L2 | 2  | n2
* D1 | L3 | 3 | gone
D2 | L4 | 4  | n4
D2 | L5 | 5  | n5
D3 | L6 | 6  | n6
* D2 | L7 | 7 | gone
D2 | L8 | 8  | n8
D3 | L9 | 9  | n9
D1 | L10 | 10 | n10
)";

const int k_hdr = 32 + 4 * 32 + 1;
const int k_rec = 1 + 8 + 6 + 5 + 10;

uint32_t count_of(const bytes_t& b) { return b[4] | (b[5] << 8) | (b[6] << 16) | ((uint32_t)b[7] << 24); }

// The bytes of record k (0-based) of a file.
std::string record(const bytes_t& b, int k) {
  return std::string(b.begin() + k_hdr + k * k_rec, b.begin() + k_hdr + (k + 1) * k_rec);
}

}  // namespace

class dbfe_test : public dbf_test {
 protected:
  void SetUp() override {
    dbf_test::SetUp();
    make_table("reg.dbf", k_register);
    original = read_bytes("reg.dbf");
    t = dbfe_new();
    path = zpath("reg.dbf");
  }
  void TearDown() override {
    t = dbfe_free(t);
    dbf_test::TearDown();
  }
  // Reads the fields into t and closes the stream, as callers do before
  // writing.
  int read(const std::vector<std::string>& fields) {
    txt_node* names = txt_list(fields);
    int rc = dbfe_read(path.c_str(), nullptr, ZT_T("rb"), names, t);
    txt_free(names);
    if (t->file.file) dbf_close(&t->file);
    return rc;
  }
  std::vector<std::string> positions() const { return texts_of(t->head); }
  bytes_t original;
  dbfe* t = nullptr;
  zstr path;
};

TEST_F(dbfe_test, read_keeps_each_record_position) {
  txt_node* names = txt_list({"NOTE", "FILE"});
  ASSERT_EQ(dbfe_read(path.c_str(), nullptr, ZT_T("rb"), names, t), RTNORM);
  txt_free(names);
  EXPECT_NE(t->file.file, nullptr);  // the stream stays open for the caller
  EXPECT_EQ(dbf_close(&t->file), RTNORM);
  EXPECT_EQ(t->nrows, 8);
  EXPECT_EQ(t->nsel, 2);
  EXPECT_EQ(t->sel[1].disp, 1 + 8 + 6 + 5);
  std::vector<std::string> expect;
  for (int k : {0, 1, 3, 4, 5, 7, 8, 9}) expect.push_back(std::to_string(1 + k_hdr + k * k_rec));
  EXPECT_EQ(positions(), expect);
  EXPECT_EQ(t->curr, t->head);
  zt_char note[11];
  ASSERT_EQ(dbfe_field(ZT_T("NOTE"), t, note), RTNORM);
  EXPECT_EQ(u8(note), "n1        ");
  zt_char small[4];
  EXPECT_EQ(dbfe_field(ZT_T("NOTE"), t, small), RTERROR);
  EXPECT_EQ(dbfe_field(ZT_T("LINE"), t, note), RTERROR);
  EXPECT_TRUE(printed("\n**dbfe_field()-Field not found:LINE"));
}

TEST_F(dbfe_test, selection_faults) {
  txt_node* names = txt_list({"FILE", "NOPE"});
  EXPECT_EQ(dbfe_read(path.c_str(), nullptr, ZT_T("rb"), names, t), RTERROR);
  EXPECT_TRUE(printed("\n**Missing fields in text list:NOPE"));
  host_transcript_clear();
  EXPECT_EQ(dbfe_open_new(path.c_str(), nullptr, ZT_T("rb"), names, t), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**Missing fields in text list");
  txt_free(names);
  EXPECT_EQ(dbfe_read(path.c_str(), nullptr, ZT_T("rb"), nullptr, t), RTERROR);
  names = txt_list({"FILE"});
  EXPECT_EQ(dbfe_read(zpath("none.dbf").c_str(), nullptr, ZT_T("rb"), names, t), -1);
  txt_free(names);

  // A field longer than the 253 characters of a value is refused.
  make_table("long.dbf", "field A C 10\nfield B C 254\nrows\nx | y\n");
  names = txt_list({"A", "B"});
  EXPECT_EQ(dbfe_read(zpath("long.dbf").c_str(), nullptr, ZT_T("rb"), names, t), RTERROR);
  EXPECT_TRUE(printed("longer than 253"));
  EXPECT_EQ(t->ok, 0);
  txt_free(names);
}

TEST_F(dbfe_test, read_cond_cases) {
  struct c {
    const char* field;
    const char* value;
    int rc;
    int rows;
    const char* message;
  };
  const c cases[] = {
      {"FILE", "D2", RTNORM, 3, nullptr},
      {"FILE", "", RTNORM, 8, nullptr},
      {"LINE", "L1", RTERROR, 0, "\n**This field do not exist:LINE"},
      {"QTY", "1", RTERROR, 0, "\n**Condition field:QTY - must be Character only"},
  };
  for (const c& k : cases) {
    host_transcript_clear();
    txt_node* names = txt_list({"FILE", "QTY"});
    EXPECT_EQ(dbfe_read_cond(path.c_str(), nullptr, ZT_T("rb"), names, t, zs(k.field).c_str(), zs(k.value).c_str(), 1),
              k.rc);
    txt_free(names);
    if (t->file.file) dbf_close(&t->file);
    if (k.rc == RTNORM) {
      EXPECT_EQ(t->nrows, k.rows);
      EXPECT_TRUE(printed("\nData base: " + path_of("reg.dbf") + " - Total records = 10 - Records read = " +
                          std::to_string(k.rows)));
    }
    if (k.message) {
      EXPECT_EQ(host_transcript(), k.message);
    }
  }
}

TEST_F(dbfe_test, locate_by_prefix_or_in_full) {
  ASSERT_EQ(read({"LINE"}), RTNORM);
  EXPECT_EQ(dbfe_locate(ZT_T("LINE"), t, ZT_T("L1"), ZT_T("E"), nullptr), RTERROR);  // "L1    " in full
  EXPECT_EQ(dbfe_locate(ZT_T("LINE"), t, ZT_T("L1    "), ZT_T("E"), nullptr), RTNORM);
  EXPECT_EQ(dbfe_locate(ZT_T("LINE"), t, ZT_T("L1"), ZT_T("*"), t->head->next), RTNORM);
  EXPECT_EQ(u8(t->curr->sub->txt), "L10   ");
  EXPECT_EQ(dbfe_locate(ZT_T("LINE"), t, ZT_T("L1"), ZT_T("?"), nullptr), RTERROR);
  EXPECT_EQ(dbfe_locate(ZT_T("FILE"), t, ZT_T("D"), ZT_T("*"), nullptr), RTERROR);
  EXPECT_TRUE(printed("\n**dbfe_locate()-Field not found:FILE"));
  dbfe* empty = dbfe_new();
  txt_node* names = txt_list({"LINE"});
  ASSERT_EQ(dbfe_open_new(path.c_str(), nullptr, ZT_T("rb"), names, empty), RTNORM);
  txt_free(names);
  EXPECT_EQ(dbfe_locate(ZT_T("LINE"), empty, ZT_T("L"), ZT_T("*"), nullptr), RTERROR);
  EXPECT_TRUE(printed("\n**No records in dbfe"));
  dbfe_free(empty);  // closes the stream left open
}

// Only the selected fields of the chosen records change; every other byte
// of the file stays as it was.
TEST_F(dbfe_test, write_changes_only_the_selected_fields_in_place) {
  ASSERT_EQ(read({"FILE", "QTY"}), RTNORM);
  for (txt_node* r = t->head; r; r = r->next) {
    t->curr = r;
    ASSERT_EQ(dbfe_replace(ZT_T("QTY"), ZT_T("   77"), t), RTNORM);
  }
  t->curr = t->head;
  ASSERT_EQ(dbfe_write(path.c_str(), t, ZT_T("FILE"), ZT_T("D2      "), ZT_T("cannot write"), 1), RTNORM);
  bytes_t now = read_bytes("reg.dbf");
  bytes_t expect = original;
  for (int rec : {3, 4, 7}) {
    size_t at = (size_t)k_hdr + rec * k_rec + 1 + 8 + 6;
    for (int i = 0; i < 5; i++) expect[at + i] = "   77"[i];
  }
  EXPECT_EQ(now, expect);
  EXPECT_EQ(u8(t->mode), "rb+");

  // Without the all-rows flag only the current row (here the first row from
  // it that matches the condition).
  t->curr = t->head->next;  // D1, second record
  dbfe_replace(ZT_T("QTY"), ZT_T("    1"), t);
  txt_nth(2, t->head)->sub->next->txt[4] = ZT_T('2');  // D2 row: "   72"
  ASSERT_EQ(dbfe_write(path.c_str(), t, ZT_T("FILE"), ZT_T("D2      "), nullptr, 0), RTNORM);
  now = read_bytes("reg.dbf");
  EXPECT_EQ(record(now, 1), record(original, 1));
  EXPECT_EQ(record(now, 3).substr(15, 5), "   72");
  EXPECT_EQ(record(now, 4).substr(15, 5), "   77");
  ASSERT_EQ(dbfe_write(path.c_str(), t, nullptr, nullptr, nullptr, 0), RTNORM);
  EXPECT_EQ(record(read_bytes("reg.dbf"), 1).substr(15, 5), "    1");

  EXPECT_EQ(dbfe_write(path.c_str(), t, ZT_T("LINE"), ZT_T("x"), nullptr, 1), RTERROR);
  EXPECT_TRUE(printed("\n**Field condition not found:LINE"));
}

TEST_F(dbfe_test, accented_letters_are_written_as_their_code_page_byte) {
  ASSERT_EQ(read({"NOTE"}), RTNORM);
  ASSERT_EQ(dbfe_replace(ZT_T("NOTE"), zs("é à ÿ €").c_str(), t), RTNORM);
  ASSERT_EQ(dbfe_write(path.c_str(), t, nullptr, nullptr, nullptr, 0), RTNORM);
  EXPECT_EQ(record(read_bytes("reg.dbf"), 0).substr(20), std::string("\xE9 \xE0 \xFF \x80   "));
  ASSERT_EQ(read({"NOTE"}), RTNORM);
  EXPECT_EQ(u8(t->head->sub->txt), "é à ÿ €   ");

#if !ZT_NARROW
  // A character the code page lacks cannot be stored: refused, file kept.
  bytes_t before = read_bytes("reg.dbf");
  ASSERT_EQ(dbfe_replace(ZT_T("NOTE"), L"ab\u4E2D", t), RTNORM);
  EXPECT_EQ(dbfe_write(path.c_str(), t, nullptr, nullptr, nullptr, 0), RTERROR);
  EXPECT_EQ(read_bytes("reg.dbf"), before);
#endif
}

TEST_F(dbfe_test, values_are_cut_to_the_field_length) {
  ASSERT_EQ(read({"LINE"}), RTNORM);
  ASSERT_EQ(dbfe_replace(ZT_T("LINE"), ZT_T("ABCDEFGHIJ"), t), RTNORM);
  ASSERT_EQ(dbfe_write(path.c_str(), t, nullptr, nullptr, nullptr, 0), RTNORM);
  bytes_t now = read_bytes("reg.dbf");
  EXPECT_EQ(record(now, 0), " D1      ABCDEF    1n1        ");
  EXPECT_EQ(record(now, 1), record(original, 1));
}

TEST_F(dbfe_test, appending_writes_whole_records_and_the_count) {
  txt_node* names = txt_list({"FILE"});
  ASSERT_EQ(dbfe_open_new(path.c_str(), nullptr, ZT_T("rb"), names, t), RTNORM);
  txt_free(names);
  ASSERT_EQ(dbf_close(&t->file), RTNORM);
  EXPECT_EQ(t->nrows, 0);
  ASSERT_EQ(dbfe_append_blank(t), RTNORM);
  EXPECT_EQ(texts_of(t->head->sub), (std::vector<std::string>{" "}));
  ASSERT_EQ(dbfe_replace(ZT_T("FILE"), ZT_T("ABC"), t), RTNORM);
  ASSERT_EQ(dbfe_write_new(path.c_str(), t, nullptr, nullptr, ZT_T("no file"), 0), RTNORM);
  bytes_t now = read_bytes("reg.dbf");
  EXPECT_EQ(count_of(now), 11u);
  EXPECT_EQ(std::string(now.begin() + 1, now.begin() + 4), std::string(original.begin() + 1, original.begin() + 4));
  EXPECT_EQ(now.size(), (size_t)k_hdr + 11 * k_rec + 1);  // the end byte after the new record
  EXPECT_EQ(now.back(), 0x1A);
  EXPECT_EQ(record(now, 10), " ABC" + std::string(26, ' '));
  EXPECT_EQ(std::string(now.begin(), now.begin() + k_hdr + 10 * k_rec).substr(8),
            std::string(original.begin(), original.begin() + k_hdr + 10 * k_rec).substr(8));
  EXPECT_EQ(positions(), (std::vector<std::string>{std::to_string(1 + k_hdr + 10 * k_rec)}));

  // Two more through the same table, after the one written before.
  ASSERT_EQ(dbfe_append_blank(t), RTNORM);
  dbfe_replace(ZT_T("FILE"), ZT_T("X2"), t);
  ASSERT_EQ(dbfe_write_new(path.c_str(), t, ZT_T("FILE"), ZT_T("X2"), nullptr, 1), RTNORM);
  ASSERT_EQ(dbfe_write_new(path.c_str(), t, nullptr, nullptr, nullptr, 1), RTNORM);
  now = read_bytes("reg.dbf");
  EXPECT_EQ(count_of(now), 14u);
  EXPECT_EQ(t->file.nrec, 14);
  EXPECT_EQ(record(now, 11).substr(0, 4), " X2 ");
  EXPECT_EQ(record(now, 12).substr(0, 4), " ABC");
  EXPECT_EQ(record(now, 13).substr(0, 4), " X2 ");
  EXPECT_EQ(texts_of(t->head)[1], std::to_string(1 + k_hdr + 13 * k_rec));

  // What was appended reads back.
  ASSERT_EQ(read({"FILE"}), RTNORM);
  EXPECT_EQ(t->nrows, 12);
}

#if !ZT_NARROW
// When an append fails part-way (a value the code page lacks) nothing of
// it reaches the file: the table stays the old one, and no row gets a place.
TEST_F(dbfe_test, a_failed_append_leaves_the_old_table) {
  txt_node* names = txt_list({"NOTE"});
  ASSERT_EQ(dbfe_open_new(path.c_str(), nullptr, ZT_T("rb"), names, t), RTNORM);
  txt_free(names);
  dbf_close(&t->file);
  dbfe_append_blank(t);
  dbfe_replace(ZT_T("NOTE"), ZT_T("first"), t);
  dbfe_append_blank(t);
  dbfe_replace(ZT_T("NOTE"), L"\u4E2D", t);
  EXPECT_EQ(dbfe_write_new(path.c_str(), t, nullptr, nullptr, nullptr, 1), RTERROR);
  EXPECT_EQ(read_bytes("reg.dbf"), original);
  EXPECT_EQ(t->head->txt, nullptr);
  EXPECT_EQ(t->head->next->txt, nullptr);
}
#endif

#if HOST_WIN_SUBSTITUTE
// A full or failing disk at any write, close or rename of an append: the
// failure is reported and the table is the old one byte for byte; without
// a failure it has the new records.
TEST_F(dbfe_test, appends_that_meet_a_failing_disk_keep_the_table_whole) {
  for (int op : {HOST_FILE_OPEN, HOST_FILE_WRITE, HOST_FILE_CLOSE, HOST_FILE_RENAME}) {
    for (long n = 1; n <= 5; n++) {
      SCOPED_TRACE(std::to_string(op) + " " + std::to_string(n));
      write_bytes("reg.dbf", original);
      t = dbfe_free(t);
      t = dbfe_new();
      txt_node* names = txt_list({"FILE"});
      ASSERT_EQ(dbfe_open_new(path.c_str(), nullptr, ZT_T("rb"), names, t), RTNORM);
      txt_free(names);
      dbf_close(&t->file);
      for (const char* v : {"A1", "A2", "A3"}) {
        dbfe_append_blank(t);
        dbfe_replace(ZT_T("FILE"), zs(v).c_str(), t);
      }
      host_journal_clear();
      host_file_fail_after(op, n);
      int rc = dbfe_write_new(path.c_str(), t, nullptr, nullptr, nullptr, 1);
      host_file_fail_after(op, 0);
      bool failed = false;
      for (const std::string& l : host_journal_of("file"))
        if (l.rfind("fail ", 0) == 0) failed = true;
      bytes_t now = read_bytes("reg.dbf");
      if (failed) {
        EXPECT_NE(rc, RTNORM) << "the failure is reported";
        EXPECT_EQ(now, original);
      } else {
        EXPECT_EQ(rc, RTNORM);
        ASSERT_EQ(count_of(now), 13u);
        EXPECT_EQ(std::string(now.begin(), now.begin() + 4), std::string(original.begin(), original.begin() + 4));
        EXPECT_EQ(std::string(now.begin() + k_hdr, now.begin() + k_hdr + 10 * k_rec),
                  std::string(original.begin() + k_hdr, original.begin() + k_hdr + 10 * k_rec));
        for (uint32_t k = 10; k < 13; k++) EXPECT_EQ(record(now, (int)k).substr(0, 4), " A" + std::to_string(k - 9) + " ");
        EXPECT_EQ(now.size(), (size_t)k_hdr + 13 * k_rec + 1);
        EXPECT_EQ(now.back(), 0x1A);
      }
      // Nothing is left beside it.
      EXPECT_FALSE(std::filesystem::exists(dir / "reg.dbf$"));
      EXPECT_FALSE(std::filesystem::exists(dir / "reg.dbf~"));
    }
  }
}
#endif

// Appending to a file cut short would leave a gap that the count would
// take for records: refused, the file stays as it was.
TEST_F(dbfe_test, appending_to_a_file_cut_short_is_refused) {
  bytes_t cut(original.begin(), original.end() - 10);
  write_bytes("reg.dbf", cut);
  txt_node* names = txt_list({"FILE"});
  ASSERT_EQ(dbfe_open_new(path.c_str(), nullptr, ZT_T("rb"), names, t), RTNORM);
  txt_free(names);
  dbf_close(&t->file);
  dbfe_append_blank(t);
  EXPECT_EQ(dbfe_write_new(path.c_str(), t, nullptr, nullptr, nullptr, 0), -2);
  EXPECT_TRUE(printed("shorter than its records"));
  EXPECT_EQ(read_bytes("reg.dbf"), cut);
}

TEST_F(dbfe_test, deleting_marks_the_flag_only) {
  ASSERT_EQ(read({"FILE"}), RTNORM);
  ASSERT_EQ(dbfe_delete_rec(path.c_str(), t, ZT_T("FILE"), ZT_T("D3      "), nullptr, 1), RTNORM);
  bytes_t now = read_bytes("reg.dbf");
  bytes_t expect = original;
  expect[k_hdr + 5 * k_rec] = '*';
  expect[k_hdr + 8 * k_rec] = '*';
  EXPECT_EQ(now, expect);
  EXPECT_EQ(t->nrows, 8);  // the rows stay

  ASSERT_EQ(dbfe_delete_rec(path.c_str(), t, nullptr, nullptr, nullptr, 1), RTNORM);
  now = read_bytes("reg.dbf");
  EXPECT_EQ(count_of(now), 10u);
  for (int k = 0; k < 10; k++) EXPECT_EQ(now[k_hdr + k * k_rec], '*');
  ASSERT_EQ(read({"FILE"}), RTNORM);
  EXPECT_EQ(t->nrows, 0);
  EXPECT_EQ(t->ok, 1);
}

// A writer never writes outside the record a row came from: a position
// that is not just after a record's flag, or a file whose layout changed,
// is refused and the file stays as it was.
TEST_F(dbfe_test, writers_refuse_bad_positions_and_changed_files) {
  ASSERT_EQ(read({"FILE"}), RTNORM);
  mem_free(t->head->txt);
  t->head->txt = str_dup(ZT_T("40"));
  EXPECT_EQ(dbfe_write(path.c_str(), t, nullptr, nullptr, nullptr, 0), -2);
  EXPECT_TRUE(printed("\n**ERROR: start record=40-"));
  EXPECT_EQ(dbfe_delete_rec(path.c_str(), t, nullptr, nullptr, nullptr, 0), -2);
  t->head->txt[0] = 0;
  EXPECT_EQ(dbfe_write(path.c_str(), t, nullptr, nullptr, nullptr, 0), -2);
  EXPECT_TRUE(printed("\n**ERROR: start record=0-"));
  mem_free(t->head->txt);
  t->head->txt = str_dup(zs(std::to_string(1 + k_hdr + 10 * k_rec)).c_str());  // past the last record
  EXPECT_EQ(dbfe_write(path.c_str(), t, nullptr, nullptr, nullptr, 0), -2);
  EXPECT_EQ(read_bytes("reg.dbf"), original);

  ASSERT_EQ(read({"FILE"}), RTNORM);
  make_table("reg.dbf", "field FILE C 8\nfield LINE C 7\nrows\nD1 | L1\n");
  bytes_t other = read_bytes("reg.dbf");
  EXPECT_EQ(dbfe_write(path.c_str(), t, nullptr, nullptr, nullptr, 1), RTERROR);
  EXPECT_EQ(dbfe_write_new(path.c_str(), t, nullptr, nullptr, nullptr, 1), RTERROR);
  EXPECT_TRUE(printed("changed since it was read"));
  EXPECT_EQ(read_bytes("reg.dbf"), other);

  host_transcript_clear();
  EXPECT_EQ(dbfe_write(zpath("gone.dbf").c_str(), t, nullptr, nullptr, ZT_T("\n**Cannot open"), 1), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**Cannot open " + path_of("gone.dbf"));
  host_transcript_clear();
  EXPECT_EQ(dbfe_delete_rec(zpath("gone.dbf").c_str(), t, nullptr, nullptr, ZT_T("\n**No file 100%s"), 1), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**No file 100%s");
}

TEST_F(dbfe_test, rows_in_memory) {
  ASSERT_EQ(read({"FILE", "LINE"}), RTNORM);
  t->curr = nullptr;
  zt_char buf[16];
  EXPECT_EQ(dbfe_field(ZT_T("FILE"), t, buf), RTERROR);
  EXPECT_TRUE(printed("\n**Record not found: can't read any fields"));
  EXPECT_EQ(dbfe_replace(ZT_T("FILE"), ZT_T("x"), t), RTERROR);
  EXPECT_TRUE(printed("\n**Record not found: can't write any fields"));
  EXPECT_EQ(dbfe_write(path.c_str(), t, nullptr, nullptr, nullptr, 0), RTNORM);  // nothing to write
  EXPECT_EQ(read_bytes("reg.dbf"), original);
  ASSERT_EQ(dbfe_append_row(txt_list({"P", "Q"}), t), RTNORM);
  EXPECT_EQ(t->nrows, 9);
  ASSERT_EQ(dbfe_field(ZT_T("LINE"), t, buf), RTNORM);
  EXPECT_EQ(u8(buf), "Q");
  EXPECT_EQ(dbfe_replace(ZT_T("QTY"), ZT_T("x"), t), RTERROR);
  EXPECT_TRUE(printed("\n**dbfe_replace()-Field not found:QTY"));
}
