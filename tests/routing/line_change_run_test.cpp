// The line changes of the sample run, as a person runs them: the host
// program runs tools/main-road.lsp with its answers in a fresh copy of the
// model drawing AREA100, then tools/line-change.lsp with
// tools/line-change.answers in the saved drawing: a new line through
// NEWLINE, and the insulation class C30 given to the main road's valve,
// flange, elbow and pipe by the second option of LINE_CH.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sample_copy.h"

namespace {

class line_change_run : public sample_copy {
 protected:
  line_change_run() : sample_copy("line_change_run") {}
};

// The code strings (group LCC) printed after the text, in order.
std::vector<std::string> codes_after(const std::string& out, const std::string& from) {
  std::vector<std::string> v;
  const std::string key = "(1000 . \"LCC\") (1000 . \"";
  for (size_t at = out.find(key, out.find(from)); at != std::string::npos; at = out.find(key, at + 1)) {
    size_t b = at + key.size();
    v.push_back(out.substr(b, out.find('"', b) - b));
  }
  return v;
}

TEST_F(line_change_run, a_new_line_and_a_new_insulation_class_for_the_placed_piping) {
  zt_run_result r = run_script("main-road.lsp", "main-road.answers");
  ASSERT_EQ(r.status, 0) << r.out;
  r = run_script("line-change.lsp", "line-change.answers");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("answers:"), std::string::npos) << "every answer used as meant\n" << r.out;
  // The new line is the current line, on the next route layer.
  EXPECT_NE(r.out.find("line_ap.line =24003-CW-100-B1A "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("line_ap.lylr =LR3-"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("line_ap.d1 =100-"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Objects changed: 4"), std::string::npos) << r.out;
  // Before and after, the same four inserts (6A, 7C, 83, 88): only the
  // insulation class (columns 32-37) changed, from the line's H50 to C30.
  std::vector<std::string> before = codes_after(r.out, "== The return line's"),
                           after = codes_after(r.out, "== The same components after");
  ASSERT_EQ(after.size(), 4u) << r.out;
  ASSERT_EQ(before.size(), 8u) << r.out;
  const char* handles[] = {"(5 . \"6A\")", "(5 . \"7C\")", "(5 . \"83\")", "(5 . \"88\")"};
  size_t at = r.out.find("== The same components after");
  for (const char* h : handles) {
    at = r.out.find(h, at);
    EXPECT_NE(at, std::string::npos) << h << " kept\n" << r.out;
  }
  for (size_t k = 0; k < 4; k++) {
    SCOPED_TRACE(k);
    EXPECT_EQ(before[k].substr(31, 6), "H50   ");
    EXPECT_EQ(after[k].substr(31, 6), "C30   ");
    EXPECT_EQ(after[k].substr(0, 31), before[k].substr(0, 31));
    EXPECT_EQ(after[k].substr(37), before[k].substr(37));
  }
}

}  // namespace
