// The archive directory reader and its refusal of member names that would
// leave the target folder, over archives made with Debian's zip and with
// hand-written bad names.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "setup/svc/zip_dir.h"

namespace fs = std::filesystem;

namespace {

std::string zips() { return std::string(getenv("ZT_BINARY_DIR")) + "/tests/setup/zips/"; }

// A file that cannot be opened gives an empty list, so callers check for that before they use the
// bytes.
std::vector<unsigned char> bytes(const std::string& path) {
  std::vector<unsigned char> b;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return b;
  // The variable is an int so that the byte FF stays different from EOF.
  int c;
  while ((c = fgetc(f)) != EOF) b.push_back(static_cast<unsigned char>(c));
  fclose(f);
  return b;
}

// Gives 1 only when all n bytes are there; a partial read counts as failure and leaves buf
// untouched.
int mem_read(void* ctx, uint64_t off, void* buf, size_t n) {
  auto* v = static_cast<std::vector<unsigned char>*>(ctx);
  // The first test keeps the subtraction from going below zero, and subtracting avoids an overflow
  // of off + n. With 10 bytes, offset 8 and n = 3, only 2 are left and the read is refused.
  if (off > v->size() || n > v->size() - off) return 0;
  memcpy(buf, v->data() + off, n);
  return 1;
}

// The source only points to the vector and notes its size now, so the vector must outlive it and
// keep its length.
zip_src mem_src(std::vector<unsigned char>* v) { return zip_src{v, v->size(), mem_read}; }

int collect(const zip_member* m, void* ctx) {
  // The name is taken by its length and not up to a closing zero.
  static_cast<std::set<std::string>*>(ctx)->insert(std::string(m->name, m->name_len));
  return 1;
}

TEST(ZipDir, MembersOfAnArchiveOfZip) {
  FILE* f = fopen((zips() + "tree.zip").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  zip_src src;
  ASSERT_EQ(zip_src_file(&src, f), 1);
  std::set<std::string> names;
  EXPECT_EQ(zip_dir_read(&src, collect, &names), ZIP_DIR_OK);
  char bad[64];
  EXPECT_EQ(zip_dir_check(&src, bad, sizeof bad), ZIP_DIR_OK);
  fclose(f);
  // The members are the files and folders that unzip unpacks.
  std::set<std::string> expected;
  fs::path root = zips() + "expected";
  for (const auto& e : fs::recursive_directory_iterator(root))
    expected.insert(fs::relative(e.path(), root).generic_string() + (e.is_directory() ? "/" : ""));
  EXPECT_EQ(names, expected);
}

TEST(ZipDir, NamesLeavingTheTargetAreRefused) {
  // Each archive is paired with the member name that the check must hand back as the offending
  // one.
  const char* cases[][2] = {{"dotdot", "../x"}, {"root", "/x"}, {"drive", "C:x"}, {"backslash", "a\\..\\..\\x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    std::vector<unsigned char> b = bytes(zips() + c[0] + ".zip");
    ASSERT_FALSE(b.empty());
    zip_src src = mem_src(&b);
    char bad[64];
    EXPECT_EQ(zip_dir_check(&src, bad, sizeof bad), ZIP_DIR_UNSAFE);
    EXPECT_STREQ(bad, c[1]);
  }
  // Two dots are refused only as a whole part of the path, so "..a/b" and "a/b.." pass.
  // Backslashes separate parts as slashes do, and a colon is refused anywhere.
  struct {
    const char* name;
    int safe;
  } names[] = {{"a/b.txt", 1},  {"a/", 1},    {"..a/b", 1},     {"a/..b", 1},    {"a/b..", 1},
               {"..", 0},       {"a/..", 0},  {"a\\..\\b", 0},  {"\\a", 0},      {"/", 0},
               {"c:/a", 0},     {"a:b", 0},   {"", 0}};
  for (const auto& n : names) EXPECT_EQ(zip_name_safe(n.name, strlen(n.name)), n.safe) << n.name;
  // The length is given by hand, since strlen would stop at the zero and see only "a".
  EXPECT_EQ(zip_name_safe("a\0b", 3), 0);
}

TEST(ZipDir, DamagedArchivesAreNotRead) {
  std::vector<unsigned char> good = bytes(zips() + "tree.zip");
  ASSERT_GT(good.size(), 100u);
  // A comment after the end record is read past; the end record's comment
  // length must reach the archive's end exactly.
  std::vector<unsigned char> with_comment = good;
  // The last two bytes of an archive without a comment are the comment's length, low byte first.
  // It is set before the text is added, while size() - 2 still points to it.
  with_comment[with_comment.size() - 2] = 3;
  for (char c : std::string("abc")) with_comment.push_back(static_cast<unsigned char>(c));
  std::set<std::string> names;
  zip_src src = mem_src(&with_comment);
  EXPECT_EQ(zip_dir_read(&src, collect, &names), ZIP_DIR_OK);
  EXPECT_FALSE(names.empty());

  std::vector<std::vector<unsigned char>> bad;
  bad.push_back({});
  bad.push_back(std::vector<unsigned char>(good.begin(), good.end() - 1));   // end record cut
  bad.push_back(std::vector<unsigned char>(good.begin() + 40, good.end()));  // directory offset past its place
  std::vector<unsigned char> count = good;
  // The end record has 22 bytes, and its member counts stand at offsets 8 and 10, which is 14 and
  // 12 from the end. Both are raised, so they still agree and only the directory contradicts them.
  count[count.size() - 12] += 1;  // one member more than the directory holds
  count[count.size() - 14] += 1;
  bad.push_back(count);
  std::vector<unsigned char> sig = good;
  // The directory's offset is stored low byte first, 6 bytes from the end. Three bytes are read,
  // enough for an archive under 16 MB: 10, 02, 00 in hexadecimal give 0x210.
  size_t dir_off = sig[sig.size() - 6] | (sig[sig.size() - 5] << 8) | (sig[sig.size() - 4] << 16);
  // This spoils the "P" with which the first directory entry's signature begins.
  sig[dir_off] = 'X';
  bad.push_back(sig);
  for (size_t i = 0; i < bad.size(); ++i) {
    zip_src s = mem_src(&bad[i]);
    char n[8];
    // The case number is the position in the list, with 0 for the empty archive and 4 for the
    // spoiled signature.
    EXPECT_EQ(zip_dir_check(&s, n, sizeof n), ZIP_DIR_BAD) << "case " << i;
  }
}

}  // namespace
