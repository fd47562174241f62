// Rewriting single rows of the project settings table in place: one row
// changes and every other byte of the file stays; a value wider than its
// field is refused instead of being stored as another value.
#include <algorithm>
#include <cmath>
#include <functional>

#include "cadkit/set_rec.h"
#include "records/set_row.h"
#include "records/settings_fixture.h"

namespace {

class SetRecTest : public settings_test {
 protected:
  void SetUp() override {
    settings_test::SetUp();
    std::filesystem::create_directories(dir / "PRJ" / "DBF");
    zt_strcpy_s(path_dbf, ZT_PATH_CAP, ZT_T("D:\\PRJ\\DBF"));
    zt_strcpy_s(prj_code, ZT_PRJ_CODE_CAP, ZT_T("P1"));
    make_table("PRJ/DBF/P1SET.DBF", settings_source({"VERSION | 2024.0 | 0 | 0", "SUP_2D_DLY | PIPE | 10 | 1",
                                                     "* SUP_2D_OLD | deleted | 1 | 1", "SUP_2D_ATH | MONOTXT | 2.5 | 0",
                                                     "ISO_FRM_MI | | 1.25 | 2", "SUP_2D_LX | | 5 | 1"},
                                                    369));
    messages({445, 24, 56, 196, 199});
  }
  void TearDown() override {
    t = dbfe_free(t);
    path_dbf[0] = prj_code[0] = 0;
    settings_test::TearDown();
  }
  bytes_t file() const { return read_bytes("PRJ/DBF/P1SET.DBF"); }
  // The file's bytes with the value bytes of one row's field replaced.
  static bytes_t with(bytes_t b, const std::string& code, int field_offset, const std::string& value) {
    std::string all(b.begin(), b.end());
    size_t at = all.find(code + std::string(10 - code.size(), ' '));
    EXPECT_NE(at, std::string::npos) << code;
    for (size_t i = 0; i < value.size(); i++) b[at + field_offset + i] = (unsigned char)value[i];
    return b;
  }
  dbfe* t = nullptr;
};

// In a record CODE starts at 0 (after the flag); VALUE_C at 10, VALUE_R at
// 70, VALUE_N at 82.
const int k_value_c = 10, k_value_r = 70, k_value_n = 82;

TEST_F(SetRecTest, RewritesOneRowInPlace) {
  bytes_t before = file();
  t = dbfe_new();
  zt_char path[ZT_PATH_CAP];
  short c_len = 0, r_len = 0, r_dec = 0, n_len = 0;
  ASSERT_EQ(set_rec_open(path, ZT_PATH_CAP, ZT_T("SUP_2D_"), t, &c_len, &r_len, &r_dec, &n_len), RTNORM);
  EXPECT_EQ(u8(path), "D:\\PRJ\\DBF\\P1SET.DBF");
  EXPECT_EQ(std::vector<int>({c_len, r_len, r_dec, n_len}), std::vector<int>({60, 12, 3, 5}));
  EXPECT_EQ(t->nrows, 3);  // the live rows of the prefix
  EXPECT_EQ(t->file.is_open, 0);

  zt_char v[40];
  ASSERT_EQ(set_fmt_real(3.25, r_len, r_dec, v, 40), RTNORM);
  EXPECT_EQ(u8(v), "       3.250");
  ASSERT_EQ(set_rec_replace(t, ZT_T("SUP_2D_ATH"), ZT_T("VALUE_R"), v), RTNORM);
  ASSERT_EQ(set_fmt_int(-7, n_len, v, 40), RTNORM);
  EXPECT_EQ(u8(v), "   -7");
  ASSERT_EQ(set_rec_replace(t, ZT_T("SUP_2D_LX"), ZT_T("VALUE_N"), v), RTNORM);
  ASSERT_EQ(set_rec_replace(t, ZT_T("SUP_2D_DLY"), ZT_T("VALUE_C"), ZT_T("PIPE_2D")), RTNORM);
  ASSERT_EQ(set_rec_write(path, t), RTNORM);

  bytes_t expect = with(before, "SUP_2D_ATH", k_value_r, "       3.250");
  expect = with(expect, "SUP_2D_LX", k_value_n, "   -7");
  expect = with(expect, "SUP_2D_DLY", k_value_c, "PIPE_2D");
  EXPECT_EQ(file(), expect);
}

TEST_F(SetRecTest, ExactCodeOnlyAndNoOtherFileTouched) {
  bytes_t before = file();
  t = dbfe_new();
  zt_char path[ZT_PATH_CAP];
  short c, r, d, n;
  ASSERT_EQ(set_rec_open(path, ZT_PATH_CAP, ZT_T("ISO_FRM_MI"), t, &c, &r, &d, &n), RTNORM);
  EXPECT_EQ(t->nrows, 1);
  // A code that is only the beginning of a row's code is no row.
  EXPECT_EQ(set_rec_replace(t, ZT_T("ISO_FRM"), ZT_T("VALUE_R"), ZT_T("1")), RTERROR);
  EXPECT_TRUE(printed("\nM56 ISO_FRM")) << host_transcript();
  EXPECT_EQ(set_rec_replace(t, ZT_T("ISO_FRM_MI"), ZT_T("NO_FIELD"), ZT_T("1")), RTERROR);
  ASSERT_EQ(set_rec_write(path, t), RTNORM);
  EXPECT_EQ(file(), before);
}

struct wide_case {
  const char* what;
  int rc;
  const char* text;  // the formatted text when accepted
  std::function<int(zt_char*, size_t)> fmt;
};

TEST_F(SetRecTest, ValueWiderThanItsFieldIsRefused) {
  const wide_case cases[] = {
      {"int fits", RTNORM, "-1234", [](zt_char* o, size_t c) { return set_fmt_int(-1234, 5, o, c); }},
      {"int too wide", RTERROR, "", [](zt_char* o, size_t c) { return set_fmt_int(123456, 5, o, c); }},
      {"real fits", RTNORM, "99999999.999", [](zt_char* o, size_t c) { return set_fmt_real(99999999.999, 12, 3, o, c); }},
      {"real too wide", RTERROR, "", [](zt_char* o, size_t c) { return set_fmt_real(123456789.5, 12, 3, o, c); }},
      {"real not a number", RTERROR, "", [](zt_char* o, size_t c) { return set_fmt_real(NAN, 12, 3, o, c); }},
      {"buffer too small", RTERROR, "", [](zt_char* o, size_t) { return set_fmt_int(7, 5, o, 3); }},
  };
  for (const wide_case& c : cases) {
    host_transcript_clear();
    zt_char out[40] = ZT_T("old");
    EXPECT_EQ(c.fmt(out, 40), c.rc) << c.what;
    EXPECT_EQ(u8(out), c.text) << c.what;
    if (c.rc != RTNORM) {
      EXPECT_TRUE(printed("wider than its field")) << c.what << host_transcript();
    }
  }

  // A text wider than VALUE_C is refused and the row keeps its value.
  bytes_t before = file();
  t = dbfe_new();
  zt_char path[ZT_PATH_CAP];
  short cl, rl, rd, nl;
  ASSERT_EQ(set_rec_open(path, ZT_PATH_CAP, ZT_T("SUP_2D_"), t, &cl, &rl, &rd, &nl), RTNORM);
  host_transcript_clear();
  EXPECT_EQ(set_rec_replace(t, ZT_T("SUP_2D_DLY"), ZT_T("VALUE_C"), zs(std::string(61, 'L')).c_str()), RTERROR);
  EXPECT_TRUE(printed("wider than its field of 60 characters")) << host_transcript();
  EXPECT_EQ(set_rec_replace(t, ZT_T("SUP_2D_DLY"), ZT_T("VALUE_N"), ZT_T("123456")), RTERROR);
  ASSERT_EQ(set_rec_write(path, t), RTNORM);
  EXPECT_EQ(file(), before);
}

TEST_F(SetRecTest, MissingTableShowsTheBoxAndWritesNothing) {
  zt_strcpy_s(prj_code, ZT_PRJ_CODE_CAP, ZT_T("NOPE"));
  answers("dialog ok_1_80\n  press accept\n");
  t = dbfe_new();
  zt_char path[ZT_PATH_CAP];
  short c, r, d, n;
  EXPECT_EQ(set_rec_open(path, ZT_PATH_CAP, ZT_T("SUP_2D_"), t, &c, &r, &d, &n), RTERROR);
  EXPECT_EQ(host_answers_left(), 0);
  std::vector<std::string> j = host_journal_of("dialog");
  EXPECT_NE(std::find(j.begin(), j.end(), "ok_1_80 set title=M445 M24"), j.end());
  EXPECT_NE(std::find(j.begin(), j.end(), "ok_1_80 set t1=D:\\\\PRJ\\\\DBF\\\\NOPESET.DBF M196 SUP_2D_"), j.end());
  EXPECT_EQ(t->file.is_open, 0);
}

}  // namespace
