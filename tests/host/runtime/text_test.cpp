#include <gtest/gtest.h>

#include "host/zt_char.h"

TEST(CodePage, BytesAndCharactersRoundTrip) {
  for (int b = 1; b < 256; b++) {
    zt_char c = zt_cp_to_char((unsigned char)b);
    int ok = 0;
    EXPECT_EQ(zt_cp_from_char(c, &ok), b);
    EXPECT_EQ(ok, 1);
  }
#if !ZT_NARROW
  EXPECT_EQ(zt_cp_to_char(0x80), (zt_char)0x20AC);  // euro sign
  EXPECT_EQ(zt_cp_to_char(0xE9), (zt_char)0xE9);
  int ok = 1;
  EXPECT_EQ(zt_cp_from_char((zt_char)0x4E2D, &ok), '?');
  EXPECT_EQ(ok, 0);
#endif
}

TEST(CodePage, BoundedConversions) {
  zt_char out[4];
  EXPECT_EQ(zt_bytes_to_text("ab\xe9", 3, out, 4), 3);
  EXPECT_EQ(zt_bytes_to_text("abcd", 4, out, 4), -1);
  char bytes[3];
  EXPECT_EQ(zt_text_to_bytes(ZT_T("ab"), bytes, 3), 2);
  EXPECT_EQ(zt_text_to_bytes(ZT_T("abc"), bytes, 3), -1);
}

TEST(Text, CaseAndBoundedCopy) {
  zt_char s[16];
  ASSERT_EQ(zt_strcpy_s(s, 16, ZT_T("c:\\Prog\xe9")), 0);
  zt_strupr(s);
  EXPECT_EQ(zt_to_utf8(s), "C:\\PROG\xc3\x89");
  EXPECT_EQ(zt_stricmp(ZT_T("abc"), ZT_T("ABC")), 0);
  EXPECT_LT(zt_stricmp(ZT_T("abc"), ZT_T("ABD")), 0);
  zt_char small[4];
  EXPECT_EQ(zt_strcpy_s(small, 4, ZT_T("abcd")), -1);
  EXPECT_EQ(zt_to_utf8(small), "abc");
  EXPECT_EQ(zt_strcat_s(small, 4, ZT_T("x")), -1);
  zt_char big[8] = ZT_T("ab");
  EXPECT_EQ(zt_strcat_s(big, 8, ZT_T("cd")), 0);
  EXPECT_EQ(zt_to_utf8(big), "abcd");
}

TEST(Text, Utf8RoundTrip) {
  std::string u = "A\xc3\xa9\xe2\x82\xac";  // A e-acute euro
  auto t = zt_from_utf8(u);
  EXPECT_EQ(zt_to_utf8(t.c_str()), u);
}

TEST(Text, NumbersIgnoreLocale) {
  zt_char* end = nullptr;
  const zt_char* s = ZT_T("12.5mm");
  EXPECT_DOUBLE_EQ(zt_strtod(s, &end), 12.5);
  EXPECT_EQ(end - s, 4);
  EXPECT_EQ(zt_strtol(ZT_T("-42"), nullptr, 10), -42);
}
