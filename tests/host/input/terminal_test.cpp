// The interactive mode driven through a pseudo-terminal: the dialog is
// shown as text and answered with typed actions, a prompt takes the typed
// answer, a refused answer is asked again.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "input_fixture.h"

namespace {

struct pty_child {
  pid_t pid = -1;
  int fd = -1;
  std::string seen;  // everything the program wrote so far
  size_t mark = 0;   // where the next wait starts looking

  // Waits until the text appears after the mark (at most 20 s).
  bool wait_for(const std::string& text) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    for (;;) {
      size_t at = seen.find(text, mark);
      if (at != std::string::npos) {
        mark = at + text.size();
        return true;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      struct pollfd p = {fd, POLLIN, 0};
      if (poll(&p, 1, (int)left.count()) <= 0) return false;
      char buf[1024];
      ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) return false;
      seen.append(buf, (size_t)n);
    }
  }
  void type(const std::string& line) { type_raw(line + "\n"); }
  void type_raw(const std::string& text) {
    ASSERT_EQ(write(fd, text.data(), text.size()), (ssize_t)text.size());
  }
  // Ctrl-C: the terminal sends the program its interrupt (after a moment,
  // so that the program is waiting for the line, as a person would see).
  void interrupt() {
    usleep(100000);
    type_raw("\x03");
  }
  int finish() {
    // Read what is left, then collect the exit status.
    char buf[1024];
    struct pollfd p = {fd, POLLIN, 0};
    while (poll(&p, 1, 2000) > 0) {
      ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) break;
      seen.append(buf, (size_t)n);
    }
    int status = 0;
    for (int i = 0; i < 100; i++) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        close(fd);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      usleep(50000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    close(fd);
    return -1;
  }
};

TEST(Terminal, APersonAnswersADialogAndPrompts) {
  std::string driver = std::string(ZT_TEST_BIN_DIR) + "/tty_driver";
  std::string dcl = std::string(ZT_TEST_SRC_DIR) + "/tests/host/dcl/test_dialogs.dcl";
  pty_child c;
  c.pid = forkpty(&c.fd, nullptr, nullptr, nullptr);
  ASSERT_GE(c.pid, 0);
  if (c.pid == 0) {
    execl(driver.c_str(), driver.c_str(), dcl.c_str(), (char*)nullptr);
    _exit(127);
  }
  // The dialog as text: title, tiles with keys, labels, values and rows.
  ASSERT_TRUE(c.wait_for("=== dialog t_edit: Edit test ===")) << c.seen;
  ASSERT_TRUE(c.wait_for("[title] text \"Pipe length\"")) << c.seen;
  ASSERT_TRUE(c.wait_for("[edit] edit_box = \"\"")) << c.seen;
  ASSERT_TRUE(c.wait_for("[pop1] popup_list = \"1\"")) << c.seen;
  ASSERT_TRUE(c.wait_for("  > 1: B")) << c.seen;
  ASSERT_TRUE(c.wait_for("[accept] button \"OK\"")) << c.seen;
  ASSERT_TRUE(c.wait_for("dialog t_edit> ")) << c.seen;
  c.type("set edit hello world");
  ASSERT_TRUE(c.wait_for("[edit] edit_box = \"hello worl\"")) << c.seen;  // edit_limit 10
  ASSERT_TRUE(c.wait_for("dialog t_edit> ")) << c.seen;
  // A mistake is told and the person tries again.
  c.type("press nosuch");
  ASSERT_TRUE(c.wait_for("** dialog t_edit has no tile nosuch")) << c.seen;
  ASSERT_TRUE(c.wait_for("dialog t_edit> ")) << c.seen;
  c.type("press accept");
  ASSERT_TRUE(c.wait_for("STATUS 1 EDIT hello worl")) << c.seen;
  ASSERT_TRUE(c.wait_for("Length: ")) << c.seen;
  c.type("abc");
  ASSERT_TRUE(c.wait_for("Requires numeric value.")) << c.seen;
  ASSERT_TRUE(c.wait_for("Length: ")) << c.seen;
  c.type("2.5");
  ASSERT_TRUE(c.wait_for("REAL 1 2.5")) << c.seen;
  ASSERT_TRUE(c.wait_for("Continue? [Yes/No]: ")) << c.seen;
  c.type("n");
  ASSERT_TRUE(c.wait_for("KWORD 1 No")) << c.seen;
  // Ctrl-C cancels the dialog and the prompt; the program goes on.
  ASSERT_TRUE(c.wait_for("dialog t_edit> ")) << c.seen;
  c.interrupt();
  ASSERT_TRUE(c.wait_for("STATUS 0")) << c.seen;
  ASSERT_TRUE(c.wait_for("Length: ")) << c.seen;
  c.interrupt();
  ASSERT_TRUE(c.wait_for("REAL cancelled")) << c.seen;
  EXPECT_EQ(c.finish(), 0) << c.seen;
}

// At the host program's command prompt Ctrl-C drops the line being typed;
// only QUIT ends the program (prompts and dialogs: the test above).
TEST(Terminal, CtrlCCancelsAndDoesNotEndTheHostProgram) {
  std::string host = std::string(ZT_TEST_BIN_DIR) + "/zthost";
  pty_child c;
  c.pid = forkpty(&c.fd, nullptr, nullptr, nullptr);
  ASSERT_GE(c.pid, 0);
  if (c.pid == 0) {
    execl(host.c_str(), host.c_str(), (char*)nullptr);
    _exit(127);
  }
  ASSERT_TRUE(c.wait_for("Command: ")) << c.seen;
  c.type_raw("(princ \"TYPED\"");
  c.interrupt();
  ASSERT_TRUE(c.wait_for("*Cancel*")) << c.seen;
  ASSERT_TRUE(c.wait_for("Command: ")) << c.seen;
  // A form that goes on over lines: Ctrl-C at its continuation prompt drops
  // it whole.
  c.type("(princ");
  ASSERT_TRUE(c.wait_for("(_> ")) << c.seen;
  c.interrupt();
  ASSERT_TRUE(c.wait_for("*Cancel*")) << c.seen;
  ASSERT_TRUE(c.wait_for("Command: ")) << c.seen;
  c.type("(princ \"STILL-HERE\")");
  ASSERT_TRUE(c.wait_for("STILL-HERE")) << c.seen;
  ASSERT_TRUE(c.wait_for("Command: ")) << c.seen;
  c.type("QUIT");
  EXPECT_EQ(c.finish(), 0) << c.seen;
}

}  // namespace
