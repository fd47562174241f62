// The real message boxes of a Windows build, answered as a person would from
// the answer queue and journaled as the substitute's are.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/control.h"
#include "host/win.h"
#include "host/win_control.h"

namespace {

class real_msgbox : public ::testing::Test {
 protected:
  void SetUp() override { host_reset(); }
  void TearDown() override { host_reset(); }
};

int responder_answer = 0;
std::string responder_seen;
int respond(const std::string& caption, const std::string& text, unsigned type) {
  responder_seen = caption + "|" + text + "|" + std::to_string(type);
  return responder_answer;
}

TEST_F(real_msgbox, QueuedAnswersPressTheButtons) {
  host_msgbox_push_answer(IDNO);
  host_msgbox_push_answer(IDCANCEL);
  EXPECT_EQ(MessageBoxW(nullptr, L"Keep test mode?", L"VX", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBoxW(nullptr, L"Go on?", L"VX", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(host_msgbox_pending(), 0);
  // A box with only OK needs no answer.
  EXPECT_EQ(MessageBoxW(nullptr, L"Software\\Kalmiro\\VORNEX-Piping\\", L"**ERROR: registry key not found",
                        MB_OK | MB_ICONSTOP),
            IDOK);
  // The journal shows the box's buttons, icon and default button.
  EXPECT_EQ(host_journal_of("msgbox"),
            (std::vector<std::string>{"0x24 VX | Keep test mode?", "0x1 VX | Go on?",
                                      "0x10 **ERROR: registry key not found | Software\\\\Kalmiro\\\\VORNEX-Piping\\\\"}));
  EXPECT_EQ(MessageBoxW(nullptr, L"Sure?", L"VX", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2), IDNO);
  EXPECT_EQ(host_journal_of("msgbox")[3], "0x134 VX | Sure?");
}

TEST_F(real_msgbox, ResponderThenCancelWhenNobodyAnswers) {
  responder_answer = IDRETRY;
  host_msgbox_set_responder(respond);
  EXPECT_EQ(MessageBoxW(nullptr, L"Disk?", L"Copy", MB_RETRYCANCEL), IDRETRY);
  EXPECT_EQ(responder_seen, "Copy|Disk?|5");
  host_msgbox_set_responder(nullptr);
  EXPECT_EQ(MessageBoxW(nullptr, L"Save?", L"VX", MB_YESNOCANCEL), IDCANCEL);
  // An answer that is not a button of the box is refused; a box without
  // Cancel cannot be cancelled and is declined (No).
  host_msgbox_push_answer(IDRETRY);
  EXPECT_EQ(MessageBoxW(nullptr, L"Save?", L"VX", MB_YESNO | MB_ICONQUESTION), IDNO);
  std::vector<std::string> j = host_journal_of("msgbox");
  ASSERT_EQ(j.size(), 5u);
  EXPECT_EQ(j[2], "no answer");
  EXPECT_EQ(j[4], "answer 4 is not a button of the box");
}

}  // namespace
