// The last entity of the drawing and the one after an entity, over erased
// entities at the end of the sequence, as they are erased, brought back,
// undone and moved into a block: the answers are asked twice each, so that
// what the first walk found is what the second one goes by.
#include <array>

#include "doc_fixture.h"

namespace {
class EntLastTest : public CmdDocTest {
 protected:
  std::vector<std::string> lines;  // handles, in drawing order
  std::vector<std::array<intptr_t, 2>> names;
  std::string line() {
    ads_point a = {0, 0, 0}, b = {1, 1, 0};
    EXPECT_EQ(make_line(a, b, ZT_T("0")), RTNORM);
    ads_name e;
    EXPECT_EQ(acdbEntLast(e), RTNORM);
    names.push_back({e[0], e[1]});
    lines.push_back(handle_of(e));
    return lines.back();
  }
  static std::string handle_of(const ads_name e) {
    resbuf* rb = acdbEntGet(e);
    std::string h = rb_text(rb, 5);
    acutRelRb(rb);
    return h;
  }
  void name_of(int k, ads_name e) const {
    e[0] = names[(size_t)k][0];
    e[1] = names[(size_t)k][1];
  }
  void erase(int k) {
    ads_name e;
    name_of(k, e);
    ASSERT_EQ(acdbEntDel(e), RTNORM);  // erases a live one, brings back an erased one
  }
  // The last entity's handle ("" for none), asked twice.
  static std::string last_one() {
    std::string got[2];
    for (std::string& g : got) {
      ads_name e;
      g = acdbEntLast(e) == RTNORM ? handle_of(e) : "";
    }
    EXPECT_EQ(got[0], got[1]);
    return got[0];
  }
  // The handle of the entity after line k ("" for none), asked twice.
  std::string after(int k) {
    std::string got[2];
    for (std::string& g : got) {
      ads_name e, n;
      name_of(k, e);
      g = acdbEntNext(e, n) == RTNORM ? handle_of(n) : "";
    }
    EXPECT_EQ(got[0], got[1]);
    return got[0];
  }
};
}  // namespace

TEST_F(EntLastTest, PassesOverWhatIsErasedAndSeesWhatComesBack) {
  for (int k = 0; k < 6; k++) line();
  erase(4);
  erase(5);
  EXPECT_EQ(last_one(), lines[3]);
  EXPECT_EQ(after(3), "");
  // Brought back at the end; then erased again and a new one made.
  erase(4);
  EXPECT_EQ(last_one(), lines[4]);
  EXPECT_EQ(after(3), lines[4]);
  EXPECT_EQ(after(4), "");
  erase(4);
  line();  // 6
  EXPECT_EQ(last_one(), lines[6]);
  EXPECT_EQ(after(3), lines[6]);
  // Erased after a mark, back with the undo.
  ASSERT_EQ(cmd({"_UNDO", "_M"}), RTNORM);
  erase(6);
  erase(3);
  EXPECT_EQ(last_one(), lines[2]);
  EXPECT_EQ(after(2), "");
  ASSERT_EQ(cmd({"_UNDO", "_B"}), RTNORM);
  EXPECT_EQ(last_one(), lines[6]);
  EXPECT_EQ(after(2), lines[3]);
  EXPECT_EQ(after(3), lines[6]);
  // Moved into a block: the erased ones after it close up behind the last
  // one still in the drawing, and one of them brought back is seen.
  ads_name e3;
  name_of(3, e3);
  ASSERT_EQ(cmd({"_-BLOCK", "BL", T::pt(0, 0, 0), T::ent(e3), ""}), RTNORM);
  erase(6);
  EXPECT_EQ(last_one(), lines[2]);
  EXPECT_EQ(after(2), "");
  erase(5);
  EXPECT_EQ(last_one(), lines[5]);
  EXPECT_EQ(after(2), lines[5]);
  // Nothing live at all.
  for (int k : {0, 1, 2, 5}) erase(k);
  EXPECT_EQ(last_one(), "");
}
