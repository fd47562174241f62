// Set-up of the tests of the 3D annotation set-up dialogs: the annotation
// fixture (AREA100 after a full start-up, the annotation text styles in the
// drawing), every message given the text "M<n>", the 3D annotation settings
// given back after each test, and readers of the project settings table.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "ann_fixture.h"
#include "annotation/ann_setup.h"

namespace setup_test {

using namespace ann_test;

class setup_fixture : public ann_fixture {
 protected:
  ann3d_set_rec kept_set;

  void SetUp() override {
    ann_fixture::SetUp();
    messages_in_memory();
    // The lists that dialogs take from messages keep their texts.
    message(1493, "Default\\0.00\\0.05\\0.09\\0.13\\0.18\\0.25\\0.35\\0.50\\0.70\\1.00\\");
    message(991, "Top\\Centre\\Bottom\\");
    kept_set = ann3d_set;
    host_journal_clear();
    host_transcript_clear();
  }
  void TearDown() override {
    ann3d_set = kept_set;
    ann_fixture::TearDown();
  }
  static void message(int n, const std::string& text) {
    acad_free(msg_table[n]);
    msg_table[n] = acad_strdup(zs(text).c_str());
  }
  // The boxes and dialogs shown, as "name{title|first line}".
  static std::vector<std::string> boxes() {
    std::vector<std::string> out;
    std::string cur, title;
    for (const std::string& l : host_journal_of("dialog")) {
      size_t sp = l.find(' ');
      if (sp == std::string::npos) continue;
      std::string name = l.substr(0, sp), rest = l.substr(sp + 1);
      if (rest == "open" || rest.rfind("open at ", 0) == 0) {
        cur = name;
        title.clear();
      } else if (name == cur && rest.rfind("set title=", 0) == 0) {
        title = rest.substr(10);
      } else if (name == cur && rest.rfind("set t1=", 0) == 0) {
        out.push_back(name + "{" + title + "|" + rest.substr(7) + "}");
      }
    }
    return out;
  }
  // The last value the program gave a tile of a dialog.
  static std::string tile(const std::string& dlg, const std::string& key) {
    std::string v, head = dlg + " set " + key + "=";
    for (const std::string& l : host_journal_of("dialog"))
      if (l.rfind(head, 0) == 0) v = l.substr(head.size());
    return v;
  }
  std::string settings_file() const { return prj_file("DBF/P2417SET.DBF").string(); }
  // The rows of the settings table as dbfread reads them, raw: one line
  // "CODE|VALUE_C|VALUE_R|VALUE_N" per live record (empty without Python).
  std::vector<std::string> dbfread_rows() const {
    std::vector<std::string> rows;
#ifndef _WIN32
    std::string out = (dir / "rows.txt").string();
    std::string cmd = "/usr/bin/python3 -c \"import dbfread,sys\n"
                      "t = dbfread.DBF(sys.argv[1], raw=True, encoding='cp1252')\n"
                      "for r in t: print('|'.join(r[f].decode('cp1252') for f in ('CODE','VALUE_C','VALUE_R',"
                      "'VALUE_N')))\" " +
                      settings_file() + " > " + out;
    if (std::system(cmd.c_str()) != 0) return rows;
    std::istringstream in(read_text(out));
    std::string line;
    while (std::getline(in, line)) rows.push_back(line);
#endif
    return rows;
  }
  static std::string row_of(const std::vector<std::string>& rows, const std::string& code10) {
    for (const std::string& r : rows)
      if (r.compare(0, code10.size() + 1, code10 + "|") == 0) return r;
    return "";
  }
};

}  // namespace setup_test
