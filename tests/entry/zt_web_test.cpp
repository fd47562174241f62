// The online version check against the substitute's internet map: the
// version file's first six bytes compared with the installed version, the
// box of a newer version with its news page, the failures that return
// RTERROR, the comparison and test switches, the request flags.
#include "entry/zt_web.h"
#include "startup_fixture.h"

#if HOST_WIN_SUBSTITUTE  // the internet map of the substitute

namespace {

#define DOWN "https://www.kalmiro.example/download/"
#define VER_FILE DOWN "web_ver/VORNEX-Piping_version.txt"
#define TEST_FILE DOWN "web_ver/test/VORNEX-Piping_version.txt"
#define NEWS "https://www.kalmiro.example/news/"

class zt_web_test : public startup_test {
 protected:
  void SetUp() override {
    startup_test::SetUp();
    // A full start-up reads the settings, the messages and the dialog file;
    // the system settings of the fixture do not ask for the check.
    zt_ini();
    ASSERT_EQ(web_calls(), 0);
    zt_web_seam_set(nullptr);
    gen_def.fl_web_check = 1;
    host_journal_clear();
    host_transcript_clear();
  }
  // The version file of an address holds the bytes.
  void serve(const std::string& url, const std::string& bytes) {
    std::filesystem::path f = dir / ("served" + std::to_string(++served));
    std::ofstream(f, std::ios::binary | std::ios::trunc) << bytes;
    host_inet_map_file(url, f.string());
  }
  static std::vector<std::string> inet() { return journal("inet"); }
  static std::vector<std::string> shell() { return journal("shell"); }
  // The dialogs opened, in order.
  static std::vector<std::string> dialogs_opened() {
    std::vector<std::string> v;
    for (const std::string& l : journal("dialog")) {
      size_t sp = l.find(' ');
      if (sp == std::string::npos) continue;
      std::string rest = l.substr(sp + 1);
      if (rest == "open" || rest.rfind("open at ", 0) == 0) v.push_back(l.substr(0, sp));
    }
    return v;
  }
  int served = 0;
};

// The answers that open the news page from the box and close it.
const char* k_browse = "dialog ok_hlp_br\n  press browse\n  press accept\n";


}  // namespace

TEST_F(zt_web_test, the_same_version_shows_nothing) {
  serve(VER_FILE, "2024.0\r\n");
  EXPECT_EQ(zt_web(), RTNORM);
  EXPECT_EQ(inet(), (std::vector<std::string>{
                        "open " + u8(cad_def.agent) + " access=0 flags=0x0 -> ok",
                        "url " VER_FILE " flags=0x80000000 -> ok 8 bytes",
                        "read " VER_FILE " 6 -> 6",
                        "close " VER_FILE,
                        "close session",
                    }));
  EXPECT_TRUE(dialogs_opened().empty());
  EXPECT_EQ(host_transcript(), "");
  EXPECT_EQ(host_inet_open_handles(), 0);
}

TEST_F(zt_web_test, a_newer_version_offers_the_news_page) {
  struct row {
    const char* web;
    const char* page;  // NULL: no box
  } rows[] = {
      {"2025.0", NEWS "zte_5.htm"},       // a 0 in the sixth place: the fourth character alone
      {"2024.1", NEWS "zte_20241.htm"},   // else the whole number text
      {"2031.7 and more", NEWS "zte_20317.htm"},  // only six bytes are read
      {"2023.9", nullptr},
      {"abcdef", nullptr},                // no digits: version 0
  };
  for (const row& r : rows) {
    host_journal_clear();
    serve(VER_FILE, r.web);
    if (r.page) answers(k_browse);
    EXPECT_EQ(zt_web(), RTNORM) << r.web;
    if (!r.page) {
      EXPECT_TRUE(dialogs_opened().empty()) << r.web;
      continue;
    }
    EXPECT_EQ(dialogs_opened(), std::vector<std::string>{"ok_hlp_br"}) << r.web;
    EXPECT_EQ(tiles_of("ok_hlp_br"), (std::vector<std::string>{"title=M447 M1393 2024.0",
                                                               "t1=M1394 " + std::string(r.web).substr(0, 6),
                                                               "t2=M1395"}))
        << r.web;
    ASSERT_EQ(shell().size(), 1u) << r.web;
    EXPECT_NE(shell()[0].find(std::string(" ") + r.page + " "), std::string::npos) << shell()[0];
  }
  EXPECT_EQ(host_transcript(), "");
}

TEST_F(zt_web_test, what_the_server_sends_names_only_a_page_under_the_web_address) {
  // An installed version without digits makes any digit newer; the rest of
  // the server's text is percent-encoded into the page name.
  zt_strcpy_s(gen_def.version, 7, ZT_T("V.0"));
  serve(VER_FILE, "9\" &<x");
  answers(k_browse);
  EXPECT_EQ(zt_web(), RTNORM);
  ASSERT_EQ(shell().size(), 1u);
  EXPECT_NE(shell()[0].find(" " NEWS "zte_9%22%20%26x.htm "), std::string::npos) << shell()[0];
}

TEST_F(zt_web_test, an_error_page_or_a_short_file_gives_rterror) {
  serve(VER_FILE, "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\">");
  EXPECT_EQ(zt_web(), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**ERROR- Online Version File not Found");
  host_transcript_clear();
  serve(VER_FILE, "<!DOCTYPE html>");  // the first six characters are those of the error page
  EXPECT_EQ(zt_web(), RTERROR);
  EXPECT_EQ(host_transcript(), "\n**ERROR- Online Version File not Found");
  host_transcript_clear();
  host_journal_clear();
  serve(VER_FILE, "2025.");
  EXPECT_EQ(zt_web(), RTERROR);
  EXPECT_EQ(host_transcript(), "");
  EXPECT_TRUE(dialogs_opened().empty());
  EXPECT_EQ(host_inet_open_handles(), 0);
}

TEST_F(zt_web_test, without_the_comparison_switch_the_file_is_read_and_nothing_compared) {
  gen_def.fl_web_check = 0;
  for (const char* web : {"2099.0", "20"}) {
    host_journal_clear();
    serve(VER_FILE, web);
    EXPECT_EQ(zt_web(), RTNORM) << web;
    EXPECT_EQ(journal("inet").size(), web[2] ? 5u : 6u) << "the read is made";
    EXPECT_TRUE(dialogs_opened().empty());
  }
  EXPECT_EQ(host_transcript(), "");
}

TEST_F(zt_web_test, the_test_switch_reads_the_test_file_and_traces_every_step) {
  gen_def.url_down_n = 1;
  serve(VER_FILE, "2099.0");  // not read
  serve(TEST_FILE, "2025.0");
  answers("dialog ok_hlp_br\n  press accept\n");
  EXPECT_EQ(zt_web(), RTNORM);
  EXPECT_EQ(host_transcript(), "\n***-zt_web-lpszAgent)=" + u8(cad_def.agent) +
                                   "-"
                                   "\n***-zt_web-UrlFile=" TEST_FILE
                                   "-"
                                   "\n***-zt_web-CurrVersion=2024.0-nCurrVer=20240-"
                                   "\n***-zt_web-WebVersion_ori=2025.0-nWebVersion=20250-"
                                   "\n***-zt_web-url_file=" NEWS "zte_5.htm-");
  EXPECT_EQ(dialogs_opened(), std::vector<std::string>{"ok_hlp_br"});
}

TEST_F(zt_web_test, the_request_mode_asks_the_server_past_every_cache) {
  gen_def.url_html_n = 1;
  serve(VER_FILE, "2024.0");
  EXPECT_EQ(zt_web(), RTNORM);
  // RELOAD, NO_CACHE_WRITE, SECURE, KEEP_CONNECTION, NO_AUTO_REDIRECT,
  // HYPERLINK, PRAGMA_NOCACHE and CACHE_ASYNC; no certificate flag.
  EXPECT_TRUE(journal_has("inet", "url " VER_FILE " flags=0x84e00580 -> ok 6 bytes")) << journal_text();
}

TEST_F(zt_web_test, failures_of_the_internet_calls_are_silent_and_close_every_handle) {
  host_inet_fail_open(ERROR_INTERNET_INTERNAL_ERROR);
  EXPECT_EQ(zt_web(), RTERROR);
  EXPECT_EQ(journal("inet").size(), 1u) << "no request without a session";
  host_inet_fail_open(0);
  host_journal_clear();
  // Not in the map: the name is not resolved.
  EXPECT_EQ(zt_web(), RTERROR);
  EXPECT_EQ(journal("inet").back(), "close session");
  host_inet_map_fail(VER_FILE, ERROR_INTERNET_TIMEOUT);
  EXPECT_EQ(zt_web(), RTERROR);
  host_inet_map_fail(VER_FILE, ERROR_INTERNET_CONNECTION_RESET, true);
  EXPECT_EQ(zt_web(), RTERROR);
  EXPECT_EQ(host_transcript(), "");
  EXPECT_EQ(host_inet_open_handles(), 0);
  // With the test switch the failed read is traced.
  gen_def.url_down_n = 1;
  host_inet_map_fail(TEST_FILE, ERROR_INTERNET_CONNECTION_RESET, true);
  host_transcript_clear();
  EXPECT_EQ(zt_web(), RTERROR);
  EXPECT_NE(host_transcript().find("\n***-zt_web-InternetReadFile() - GetLastError()=12031-"), std::string::npos)
      << host_transcript();
  EXPECT_TRUE(dialogs_opened().empty());
}

TEST_F(zt_web_test, the_full_start_up_runs_the_check_and_goes_on_whatever_it_found) {
  settings_src s("zt_set.txt");
  s.set("VERSION", nullptr, nullptr, "1");
  make_table("KALMIRO/VORNEX-PIPING/ZT_SET.DBF", s.bytes());
  serve(VER_FILE, "2025.0");
  host_doc_close_all();
  open("C:\\P1\\MODEL.dwg");
  host_journal_clear();
  answers(k_browse);
  zt_ini();
  EXPECT_EQ(dialogs_opened(), std::vector<std::string>{"ok_hlp_br"});
  ASSERT_EQ(shell().size(), 1u);
  EXPECT_EQ(setup_calls().back(), 1) << "the start-up goes on";
  // A server that does not answer: nothing is shown, the start-up goes on.
  host_inet_map_fail(VER_FILE, ERROR_INTERNET_TIMEOUT);
  host_doc_close_all();
  open("C:\\P1\\MODEL.dwg");
  host_journal_clear();
  host_transcript_clear();
  zt_ini();
  EXPECT_TRUE(dialogs_opened().empty());
  EXPECT_EQ(host_transcript(), "\nM258M75");
  EXPECT_EQ(setup_calls().back(), 1);
}
#endif
