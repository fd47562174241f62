// Lines of script files: line ends, the 250-byte limit, upper case and the
// code page.
#include <cstdio>
#include <string>
#include <vector>

#include "base/txt_file.h"
#include "base_fixture.h"

namespace {

class text_lines : public base_test {
 protected:
  void TearDown() override {
    if (fp) std::fclose(fp);
    base_test::TearDown();
  }
  void open_bytes(const std::string& bytes) {
    fp = std::tmpfile();
    ASSERT_NE(fp, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), fp);
    std::rewind(fp);
  }
  // Every line delivered with 0, then the result that ended the reading
  // and what the destination held then.
  std::vector<std::string> all(bool up = false, int* last_rc = nullptr, std::string* last_dst = nullptr) {
    std::vector<std::string> out;
    zt_char dst[TXT_LINE_CAP];
    zt_strcpy_s(dst, TXT_LINE_CAP, ZT_T("<untouched>"));
    int rc;
    while ((rc = up ? read_line_up(fp, dst, TXT_LINE_CAP) : read_line(fp, dst, TXT_LINE_CAP)) == 0)
      out.push_back(u8(dst));
    if (last_rc) *last_rc = rc;
    if (last_dst) *last_dst = u8(dst);
    return out;
  }
  FILE* fp = nullptr;
};

using lines = std::vector<std::string>;

TEST_F(text_lines, every_line_end_byte_ends_a_line_by_itself) {
  struct row {
    const char* what;
    std::string bytes;
    lines want;
  };
  const row rows[] = {
      {"CR LF gives a line and an empty line", "ABC\r\nDEF\n", {"ABC", "", "DEF"}},
      {"a last line without a line end is lost", "ABC\r\nDEF", {"ABC", ""}},
      {"a form feed alone in a line", "A\n\fB\n", {"A", "", "B"}},
      {"lone CR", "X\rY\r", {"X", "Y"}},
      {"empty file", "", {}},
  };
  for (const row& r : rows) {
    open_bytes(r.bytes);
    int rc = 0;
    EXPECT_EQ(all(false, &rc), r.want) << r.what;
    EXPECT_EQ(rc, 1) << r.what;
    std::fclose(fp);
    fp = nullptr;
  }
}

TEST_F(text_lines, lines_of_249_250_and_251_bytes) {
  // 249 bytes: delivered with 0 and reading goes on.
  open_bytes(std::string(249, 'a') + "\nNEXT\n");
  EXPECT_EQ(all(), (lines{std::string(249, 'a'), "NEXT"}));
  std::fclose(fp);

  // 250 bytes: delivered in the destination, but 1 ends the reading.
  open_bytes(std::string(250, 'b') + "\nNEXT\n");
  int rc = 0;
  std::string dst;
  EXPECT_EQ(all(false, &rc, &dst), lines{});
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(dst, std::string(250, 'b'));
  std::fclose(fp);

  // 251 bytes and more: 1 with the destination untouched, in both readers.
  for (size_t n : {251u, 252u, 4000u}) {
    for (bool up : {false, true}) {
      open_bytes(std::string(n, 'c') + "\n");
      EXPECT_EQ(all(up, &rc, &dst), lines{}) << n;
      EXPECT_EQ(rc, 1) << n;
      EXPECT_EQ(dst, "<untouched>") << n << " up=" << up;
      std::fclose(fp);
    }
  }
  fp = nullptr;
}

TEST_F(text_lines, a_smaller_destination_is_never_overrun) {
  open_bytes("ABCDEFGH\nXY\n");
  zt_char dst[6];
  EXPECT_EQ(read_line(fp, dst, 6), 1);
  EXPECT_EQ(u8(dst), "ABCDE");
  EXPECT_EQ(read_line(fp, dst, 6), 0);
  EXPECT_EQ(u8(dst), "XY");
  EXPECT_EQ(read_line(nullptr, dst, 6), 1);
  EXPECT_EQ(read_line(fp, dst, 0), 1);
}

TEST_F(text_lines, upper_case_and_the_code_page) {
  // 0xE9 is e acute and 0x80 the euro sign in the fixed code page; only a
  // to z are upper-cased.
  open_bytes("pdl=abc\n\xE9t\x80 x\n");
  EXPECT_EQ(all(true), (lines{"PDL=ABC", "\xC3\xA9T\xE2\x82\xAC X"}));
  std::fclose(fp);
  open_bytes("pdl=abc\n\xE9t\x80\n");
  EXPECT_EQ(all(false), (lines{"pdl=abc", "\xC3\xA9t\xE2\x82\xAC"}));
}

}  // namespace
