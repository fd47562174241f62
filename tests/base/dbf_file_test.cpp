// The .DBF file layer: opening with its header checks, and closing.
#include <cctype>
#include <functional>

#include "dbf_fixture.h"
#include "host/win_control.h"

namespace {

// A table of n character fields F1 .. Fn of length len with one record.
tt_table fields_table(int n, int len = 1) {
  tt_table t;
  for (int i = 1; i <= n; i++) t.fields.push_back({std::string(1, 'F').append(std::to_string(i)), 'C', len, 0});
  t.records.push_back({false, std::vector<std::string>((size_t)n, "x")});
  return t;
}

void put16(bytes_t& b, size_t at, unsigned v) {
  b[at] = (unsigned char)(v & 0xFF);
  b[at + 1] = (unsigned char)(v >> 8);
}

void put32(bytes_t& b, size_t at, uint32_t v) {
  for (int k = 0; k < 4; k++) b[at + k] = (unsigned char)(v >> (8 * k));
}

}  // namespace

class dbf_file_test : public dbf_test {};

TEST_F(dbf_file_test, seventy_fields_open_and_seventy_one_are_refused) {
  write_bytes("f70.dbf", tt_build(fields_table(70)));
  write_bytes("f71.dbf", tt_build(fields_table(71)));
  dbf_file f;
  dbf_file_init(&f);
  ASSERT_EQ(dbf_open(zpath("f70.dbf").c_str(), &f, ZT_T("rb")), 0);
  EXPECT_EQ(f.nfields, 70);
  EXPECT_EQ(f.nrec, 1);
  EXPECT_EQ(f.is_open, 1);
  EXPECT_EQ(u8(f.desc[70].name), "F70");
  EXPECT_EQ(f.desc[70].disp, 70);
  EXPECT_EQ(dbf_close(&f), RTNORM);
  EXPECT_FALSE(printed("maximum number of fields"));

  EXPECT_EQ(dbf_open(zpath("f71.dbf").c_str(), &f, ZT_T("rb")), -2);
  EXPECT_TRUE(printed("\n**ERROR: maximum number of fields exceded = 70"));
  EXPECT_EQ(f.is_open, 0);
  EXPECT_EQ(f.file, nullptr);
}

TEST_F(dbf_file_test, empty_table_may_end_without_terminator_but_not_a_table_with_records) {
  tt_table t = fields_table(2, 5);
  t.records.clear();
  bytes_t b = tt_build(t);
  b.resize(32 + 2 * 32);  // no terminator, no end byte
  write_bytes("empty.dbf", b);
  put32(b, 4, 1);
  write_bytes("one.dbf", b);

  dbf_file f;
  dbf_file_init(&f);
  ASSERT_EQ(dbf_open(zpath("empty.dbf").c_str(), &f, ZT_T("rb")), 0);
  EXPECT_EQ(f.nfields, 2);
  EXPECT_EQ(f.nrec, 0);
  EXPECT_EQ(u8(f.desc[2].name), "F2");
  dbf_close(&f);
  EXPECT_EQ(dbf_open(zpath("one.dbf").c_str(), &f, ZT_T("rb")), -2);
  EXPECT_EQ(f.file, nullptr);
}

TEST_F(dbf_file_test, names_stop_after_ten_bytes_and_lengths_are_unsigned) {
  tt_table t;
  t.fields.push_back({"ABCDEFGHIJK", 'C', 200, 0});
  t.fields.push_back({"N", 'N', 12, 3});
  t.records.push_back({false, {"a", "1.5"}});
  write_bytes("t.dbf", tt_build(t));
  dbf_file f;
  open("t.dbf", f);
  EXPECT_EQ(u8(f.desc[1].name), "ABCDEFGHIJ");
  EXPECT_EQ(f.desc[1].len, 200);
  EXPECT_EQ(u8(f.desc[1].type), "C");
  EXPECT_EQ(f.desc[2].disp, 201);
  EXPECT_EQ(f.desc[2].dec, 3);
  EXPECT_EQ(u8(f.desc[2].type), "N");
  EXPECT_EQ(f.rec_len, 213);
  EXPECT_EQ(f.hdr_len, 32 + 64 + 1);
  dbf_close(&f);
}

// Headers whose fields would let a reader or an in-place writer reach into
// the header or a neighbouring record are refused, and so are short or
// impossible headers.
TEST_F(dbf_file_test, damaged_headers_are_refused) {
  struct damage {
    const char* what;
    std::function<void(bytes_t&)> apply;
    const char* cause;  // the line's cause after "damaged table PATH: "
  };
  // Three fields of lengths 4, 5 and 6 at 1, 5 and 10; record length 16.
  const damage cases[] = {
      {"overlapping fields", [](bytes_t& b) { put16(b, 32 + 32 + 12, 3); }, "bad field (two fields overlap)"},
      {"field offset 0 (over the flag)", [](bytes_t& b) { put16(b, 32 + 12, 0); },
       "bad field (offset or length outside the record)"},
      {"field past the record", [](bytes_t& b) { b[32 + 64 + 16] = 7; },
       "bad field (offset or length outside the record)"},
      {"record length too long", [](bytes_t& b) { put16(b, 10, 17); },
       "bad header (record length is not the sum of the field lengths)"},
      {"record length too short", [](bytes_t& b) { put16(b, 10, 15); },
       "bad field (offset or length outside the record)"},
      {"record length 0", [](bytes_t& b) { put16(b, 10, 0); }, "bad header (record length)"},
      {"two fields in one place", [](bytes_t& b) {
         put16(b, 32 + 64 + 12, 1);
         b[32 + 64 + 16] = 4;
       }, "bad field (two fields overlap)"},
      {"header length inside the descriptors", [](bytes_t& b) { put16(b, 8, 32 + 64); },
       "bad header (header length)"},
      {"header length 0", [](bytes_t& b) { put16(b, 8, 0); }, "bad header (no end of the field descriptors)"},
      {"no terminator", [](bytes_t& b) { b[32 + 96] = 'X'; }, "truncated (the field descriptors are cut short)"},
      {"record count beyond 31 bits", [](bytes_t& b) { put32(b, 4, 0x80000000u); }, "bad header (record count)"},
      {"file shorter than the header", [](bytes_t& b) { b.resize(20); }, "truncated (the header is cut short)"},
      {"descriptors cut short", [](bytes_t& b) { b.resize(32 + 32 + 14); },
       "truncated (the field descriptors are cut short)"},
  };
  tt_table t;
  t.fields = {{"A", 'C', 4, 0}, {"B", 'C', 5, 0}, {"C", 'C', 6, 0}};
  t.records.push_back({false, {"a", "b", "c"}});
  const bytes_t good = tt_build(t);
  write_bytes("good.dbf", good);
  dbf_file f;
  dbf_file_init(&f);
  ASSERT_EQ(dbf_open(zpath("good.dbf").c_str(), &f, ZT_T("rb")), 0);
  dbf_close(&f);
  for (const damage& d : cases) {
    bytes_t b = good;
    d.apply(b);
    write_bytes("bad.dbf", b);
    host_transcript_clear();
    EXPECT_EQ(dbf_open(zpath("bad.dbf").c_str(), &f, ZT_T("rb")), -2) << d.what;
    EXPECT_EQ(host_transcript(), "\n**ERROR: damaged table " + path_of("bad.dbf") + ": " + d.cause) << d.what;
    EXPECT_EQ(f.is_open, 0) << d.what;
    EXPECT_EQ(f.file, nullptr) << d.what;
  }
  host_transcript_clear();
  EXPECT_EQ(dbf_open(zpath("missing.dbf").c_str(), &f, ZT_T("rb")), -1);
  EXPECT_EQ(host_transcript(), "") << "a missing file prints nothing here";
  EXPECT_EQ(f.is_open, 0);
}

TEST_F(dbf_file_test, closing_twice_answers_no_file) {
  write_bytes("t.dbf", tt_build(fields_table(1)));
  dbf_file f;
  open("t.dbf", f);
  EXPECT_EQ(dbf_close(&f), RTNORM);
  EXPECT_EQ(dbf_close(&f), -4);
  EXPECT_EQ(f.is_open, 0);
}

// Tables are opened by their Windows paths, names matched without regard
// to case.
TEST_F(dbf_file_test, windows_paths_open) {
  write_bytes("cat.dbf", tt_build(fields_table(2)));
  std::string win = host_fs_to_win(path_of("cat.dbf"));
  ASSERT_FALSE(win.empty());
  for (char& c : win) c = (char)std::toupper((unsigned char)c);
  dbf_file f;
  dbf_file_init(&f);
  ASSERT_EQ(dbf_open(zs(win).c_str(), &f, ZT_T("rb")), 0) << win;
  EXPECT_EQ(f.nfields, 2);
  EXPECT_EQ(dbf_close(&f), RTNORM);
}

// Writers that leave the reserved offset bytes of every descriptor at zero
// (as many GIS tools do) record no offsets: the fields follow each other in
// descriptor order and the table reads as usual. An offset of zero among
// given offsets is still refused (damaged_headers_are_refused).
TEST_F(dbf_file_test, descriptors_without_offsets_lay_fields_out_in_order) {
  tt_table t;
  t.fields = {{"NAME", 'C', 4, 0}, {"SIZE", 'N', 6, 1}};
  t.records.push_back({false, {"ab", "12.5"}});
  t.records.push_back({false, {"cd", "3.0"}});
  bytes_t b = tt_build(t);
  for (int i = 0; i < 2; i++) put32(b, 32 + 32 * (size_t)i + 12, 0);
  write_bytes("zero.dbf", b);
  dbf_file f;
  open("zero.dbf", f);
  EXPECT_EQ(f.desc[1].disp, 1);
  EXPECT_EQ(f.desc[2].disp, 5);
  dbf_walk w;
  ASSERT_EQ(dbf_walk_begin(&w, &f), RTNORM);
  std::vector<std::string> got;
  while (dbf_walk_next(&w) == 1) {
    zt_char v[16];
    for (int i = 1; i <= 2; i++) {
      ASSERT_GE(dbf_value_text(w.rec + f.desc[i].disp, f.desc[i].len, true, v, 16), 0);
      got.push_back(u8(v));
    }
  }
  EXPECT_EQ(got, (std::vector<std::string>{"ab  ", "  12.5", "cd  ", "   3.0"}));
  dbf_close(&f);
}

// The table tool converts a changed source onto the table of the last build:
// the new table replaces the old one (a Windows rename does not by itself).
TEST_F(dbf_file_test, the_table_tool_replaces_a_table_already_there) {
  auto source = [this](const std::string& name, const std::string& text) {
    std::ofstream(path_of(name), std::ios::binary) << text;
    return path_of(name);
  };
  std::string one = source("one.txt", "field A C 2\nrows\nX1\n");
  std::string two = source("two.txt", "field A C 2\nfield B C 3\nrows\nX1 | Y12\n");
  std::string err;
  ASSERT_TRUE(tt_convert_file(one, path_of("t.dbf"), err)) << err;
  ASSERT_TRUE(tt_convert_file(two, path_of("t.dbf"), err)) << err;
  dbf_file f;
  open("t.dbf", f);
  EXPECT_EQ(f.nfields, 2);
  EXPECT_EQ(dbf_close(&f), RTNORM);
  EXPECT_FALSE(std::filesystem::exists(path_of("t.dbf.tmp")));
}
