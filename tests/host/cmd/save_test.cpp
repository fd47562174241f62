// "_SAVEAS" from the command line, files held by another program, LTSCALE
// kept with the drawing, and the saved drawing checked by an independent
// reader.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../../test_paths.h"
#include "../dxf/drawing_content.h"
#include "../dxf/ezdxf_helpers.h"
#include "doc_fixture.h"
#include "host/dxf.h"
#include "host/files.h"

namespace {
// Each test starts in a scratch folder of its own, with MODEL.dwg open and already saved with a
// single line. Commands then save, refuse or replace files, and the outcome is checked from
// several sides: raw bytes on disk, DWGNAME for the drawing's identity, the journal for errors,
// and a second database filled from the saved file. Paths come in two forms, the real one for
// direct file access and the one from win() for commands. Saved drawings asked for as .dwg are
// found on disk as .dxf.
std::string bytes_of(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string var_text(const char* name) {
  resbuf v;
  // The two placeholders keep a variable that can't be read apart from one that isn't a text; only
  // a text owns memory to be freed.
  if (acedGetVar(zt_from_utf8(name).c_str(), &v) != RTNORM) return "<none>";
  std::string s = v.restype == RTSTR ? zt_to_utf8(v.resval.rstring) : "<not a text>";
  if (v.restype == RTSTR) acad_free(v.resval.rstring);
  return s;
}

// A model drawing saved in a scratch folder and open, FILEDIA 0.
class SaveTest : public ::testing::Test {
 protected:
  std::string dir, model;  // the folder, the model's file
  host_doc* doc = nullptr;
  void SetUp() override {
    host_reset();
    dir = zt_test_temp_dir("save");
    ASSERT_FALSE(dir.empty());
    model = dir + "/MODEL.dxf";
    std::string err;
    doc = host_doc_open(win("MODEL.dwg"), &err);
    ASSERT_NE(doc, nullptr) << err;
    // One entity, saved before the test begins: it is what the held-file test selects and counts.
    ASSERT_EQ(cmd({"_LINE", T::pt(0, 0, 0), T::pt(10, 0, 0), ""}), RTNORM);
    ASSERT_EQ(host_doc_save(doc, "", &err), RTNORM) << err;
    // With FILEDIA 0 the file name is taken from the command's tokens and not from a dialog.
    ASSERT_EQ(set_int_var("FILEDIA", 0), RTNORM);
    host_journal_clear();
  }
  void TearDown() override {
    host_doc_close_all();
    host_reset();
    // With an error code passed in, remove_all doesn't throw when the folder can't be deleted, so
    // cleaning up can't fail a test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string win(const std::string& name) { return zt_test_win_path(dir + "/" + name); }
};
}  // namespace

TEST_F(SaveTest, SaveAsWritesTheCopyWhichBecomesTheDrawing) {
  std::string before = bytes_of(model);
  // The circle is unsaved when "_SAVEAS" runs, so unchanged bytes in the model show that the
  // change went to the copy only.
  ASSERT_EQ(cmd({"_CIRCLE", T::pt(3, 3, 0), 1.0}), RTNORM);
  ASSERT_EQ(cmd({"_SAVEAS", "", win("COPY1.dwg").c_str()}), RTNORM);
  // The journal writes an empty token as a pair of quotes and the path in escaped form.
  EXPECT_EQ(host_journal_of("cmd").back(), "_SAVEAS \"\" " + host_journal_escape(win("COPY1.dwg")));
  EXPECT_EQ(var_text("DWGNAME"), "COPY1.dwg");
  EXPECT_EQ(var_text("DWGPREFIX"), zt_test_win_path(dir + "/"));
  EXPECT_EQ(bytes_of(model), before);  // the source is not touched
  // The copy holds the circle; a plain save now goes to the copy.
  ASSERT_EQ(cmd({"_LINE", T::pt(0, 5, 0), T::pt(1, 5, 0), ""}), RTNORM);
  std::string err;
  ASSERT_EQ(host_doc_save(doc, "", &err), RTNORM) << err;
  EXPECT_EQ(bytes_of(model), before);
  // A separate database is filled from the file, so the comparison is between disk and memory. The
  // line drawn after "_SAVEAS" is in it only if the plain save reached the copy.
  host_db* back = host_db_new();
  ASSERT_EQ(host_dxf_read(back, dir + "/COPY1.dxf", &err), 0) << err;
  EXPECT_EQ(drawing_content(back), drawing_content(host_db_current()));
  host_db_free(back);
}

TEST_F(SaveTest, SaveAsAsksExactlyWhenTheFileExists) {
  // The content is no drawing at all: that the file exists is enough to bring up the question.
  std::ofstream(dir + "/OLD.dxf") << "not a drawing";
  // A new file: no question, so a "_YES" is a command of its own.
  EXPECT_EQ(cmd({"_SAVEAS", "", win("NEW.dwg").c_str(), "_YES"}), RTERROR);
  EXPECT_EQ(host_journal_of("cmd-error"), (std::vector<std::string>{"unknown command _YES"}));
  // The error came from the leftover "_YES"; the save before it had already finished and renamed
  // the drawing.
  EXPECT_EQ(var_text("DWGNAME"), "NEW.dwg");
  // An existing file: the question, answered.
  ASSERT_EQ(cmd({"_SAVEAS", "", win("OLD.dwg").c_str(), "_YES"}), RTNORM);
  EXPECT_EQ(var_text("DWGNAME"), "OLD.dwg");
  std::string err;
  host_db* back = host_db_new();
  EXPECT_EQ(host_dxf_read(back, dir + "/OLD.dxf", &err), 0) << err;
  host_db_free(back);
  // Without its answer the command waits for it.
  ASSERT_EQ(cmd({"_SAVEAS", "", win("MODEL.dwg").c_str()}), RTNORM);
  EXPECT_TRUE(host_cmd_pending());
  // These tokens continue the waiting command. OTHER.dwg doesn't exist yet, so no second question
  // follows.
  ASSERT_EQ(cmd({"_NO", win("OTHER.dwg").c_str()}), RTNORM);  // No: the name again
  EXPECT_FALSE(host_cmd_pending());
  EXPECT_EQ(var_text("DWGNAME"), "OTHER.dwg");
}

TEST_F(SaveTest, SaveAsRefusesWhatItCannotDo) {
  std::string before = bytes_of(model);
  struct bad_case {
    const char* what;
    std::vector<std::string> toks;
  };
  const bad_case cases[] = {
      {"a format", {"_SAVEAS", "2000", "X.dwg"}},
      {"no name", {"_SAVEAS", "", ""}},
      {"an answer that is no yes or no", {"_SAVEAS", "", "MODEL.dwg", "_MAYBE"}},
  };
  for (const bad_case& b : cases) {
    SCOPED_TRACE(b.what);
    host_journal_clear();
    resbuf* head = nullptr;
    // Points to the link that the next token goes into, first head and then each rbnext, so the
    // first token needs no special case.
    resbuf** at = &head;
    for (const std::string& t : b.toks) {
      // Only the drawing names become full paths. MODEL.dwg must be the existing file, or "_MAYBE"
      // would not be read as the answer to the question.
      std::string v = t == "MODEL.dwg" || t == "X.dwg" ? win(t) : t;
      *at = acutBuildList(RTSTR, zt_from_utf8(v).c_str(), 0);
      at = &(*at)->rbnext;
    }
    EXPECT_EQ(acedCmdS(head), RTERROR);
    acutRelRb(head);
    EXPECT_EQ(host_journal_of("cmd-error").size(), 1u);
    EXPECT_EQ(var_text("DWGNAME"), "MODEL.dwg");
  }
  // The file dialog is not there to be asked.
  ASSERT_EQ(set_int_var("FILEDIA", 1), RTNORM);
  EXPECT_EQ(cmd({"_SAVEAS", "", win("Y.dwg").c_str()}), RTERROR);
  EXPECT_FALSE(std::filesystem::exists(dir + "/Y.dxf"));
  EXPECT_EQ(bytes_of(model), before);
}

TEST_F(SaveTest, HeldFileIsReadButNotWrittenNorReplaced) {
  std::ofstream(dir + "/SHEET.dxf") << "held";
  // The hold is set on the real .dxf path, while the calls below use the .dwg name; both must lead
  // to the same file.
  host_file_hold(dir + "/SHEET.dxf");
  std::string w = win("SHEET.dwg");
#if !defined(_WIN32)
  // The file layer of the substitute (a Windows build's file functions are
  // the machine's own): read yes, write no.
  std::basic_string<zt_char> zw = zt_from_utf8(w);
  FILE* r = zt_fopen(zw.c_str(), ZT_T("r"));
  ASSERT_NE(r, nullptr);
  std::fclose(r);
  // "r+" is among them because it opens for writing too, though it starts with an r.
  for (const zt_char* mode : {ZT_T("w"), ZT_T("a"), ZT_T("r+"), ZT_T("wb")}) {
    // Reset on each pass, so that EACCES can't be left over from the mode before.
    errno = 0;
    EXPECT_EQ(zt_fopen(zw.c_str(), mode), nullptr) << zt_to_utf8(mode);
    EXPECT_EQ(errno, EACCES);
  }
  EXPECT_NE(zt_remove(zw.c_str()), 0);
#endif
  // The commands that would replace it ask first, then refuse with the
  // host's message; the drawing stays as it was.
  ads_name l;
  ASSERT_EQ(acdbEntLast(l), RTNORM);
  host_transcript_clear();
  EXPECT_EQ(cmd({"_WBLOCK", w.c_str(), "_YES", "", T::pt(0, 0, 0), T::ent(l), ""}), RTERROR);
  EXPECT_NE(host_transcript().find("Cannot write " + w + ": the file is in use by another program."),
            std::string::npos)
      << host_transcript();
  // The line chosen for the block is still there: a write that failed must not take it out of the
  // drawing.
  EXPECT_EQ(ent_count(), 1u);
  EXPECT_EQ(cmd({"_SAVEAS", "", w.c_str(), "_YES"}), RTERROR);
  EXPECT_EQ(var_text("DWGNAME"), "MODEL.dwg");
  // One error from each of the two refused commands, as the journal was last cleared in SetUp.
  EXPECT_EQ(host_journal_of("cmd-error").size(), 2u);
  EXPECT_EQ(bytes_of(dir + "/SHEET.dxf"), "held");
  // Released, it is replaced.
  host_file_hold(dir + "/SHEET.dxf", false);
  EXPECT_EQ(cmd({"_SAVEAS", "", w.c_str(), "_YES"}), RTNORM);
  EXPECT_NE(bytes_of(dir + "/SHEET.dxf"), "held");
}

TEST_F(SaveTest, LtscaleIsKeptWithTheDrawing) {
  ASSERT_EQ(set_real_var("LTSCALE", 2.5), RTNORM);
  // Zero and negative scales are refused, and the 2.5 found after reopening shows that they didn't
  // disturb the value set before.
  EXPECT_EQ(set_real_var("LTSCALE", 0), RTERROR);
  EXPECT_EQ(set_real_var("LTSCALE", -1), RTERROR);
  std::string err;
  ASSERT_EQ(host_doc_save(doc, "", &err), RTNORM) << err;
  host_doc_close(doc);
  // Opened again from disk, so the value read below comes from the file.
  doc = host_doc_open(win("MODEL.dwg"), &err);
  ASSERT_NE(doc, nullptr) << err;
  resbuf v;
  ASSERT_EQ(acedGetVar(ZT_T("LTSCALE"), &v), RTNORM);
  ASSERT_EQ(v.restype, RTREAL);
  EXPECT_EQ(v.resval.rreal, 2.5);
  // A new drawing has the default.
  host_doc* other = host_doc_open(win("FRESH.dwg"), &err);
  ASSERT_NE(other, nullptr) << err;
  ASSERT_EQ(acedGetVar(ZT_T("LTSCALE"), &v), RTNORM);
  EXPECT_EQ(v.resval.rreal, 1.0);
}

TEST_F(SaveTest, SavedSheetEntitiesPassTheIndependentAudit) {
  if (!have_ezdxf()) GTEST_SKIP() << "python3-ezdxf is not installed for /usr/bin/python3";
  ASSERT_EQ(acdbRegApp(ZT_T("3R-EZ")), RTNORM);
  ASSERT_EQ(cmd({"_-LINETYPE", "_L", "DASHED", win("T.lin").c_str(), ""}), RTERROR);  // no such file
  std::ofstream(dir + "/T.lin") << "*DASHED,Dashed __ __\nA,.5,-.25\n";
  ASSERT_EQ(cmd({"_-LINETYPE", "_L", "DASHED", win("T.lin").c_str(), ""}), RTNORM);
  ASSERT_EQ(cmd({"_-LAYER", "_N", "ISO", "_L", "DASHED", "ISO", ""}), RTNORM);
  ASSERT_EQ(set_real_var("LTSCALE", 2.5), RTNORM);
  // A radius of 5 and an angle of -90 run clockwise from (10,0) to (5,5). Scaling by 0.5 about the
  // origin later moves the centre to (5,2.5) and makes the radius 2.5.
  ASSERT_EQ(cmd({"_ARC", T::pt(10, 0, 0), "_CE", T::pt(10, 5, 0), "_A", -90.0}), RTNORM);
  ASSERT_EQ(cmd({"_TEXT", T::pt(0, 2, 0), 2.5, 0.0, "ISO 1"}), RTNORM);
  ads_name all;
  // Without a filter this takes the fixture's line along with the arc and the text.
  ASSERT_EQ(acedSSGet(ZT_T("_X"), nullptr, nullptr, nullptr, all), RTNORM);
  ASSERT_EQ(cmd({"_SCALE", T::picks(all), "", T::pt(0, 0, 0), 0.5}), RTNORM);
  acedSSFree(all);
  ASSERT_EQ(cmd({"_SAVEAS", "", win("ISO1.dwg").c_str()}), RTNORM);
  std::vector<std::string> out = ezdxf_read(dir + "/ISO1.dxf");
  std::string text;
  for (auto& l : out) text += l + "\n";
  // Compares whole lines, so "audit-errors 0" can't be met by a longer line that merely contains
  // it.
  auto has = [&](const std::string& l) { return std::find(out.begin(), out.end(), l) != out.end(); };
  EXPECT_TRUE(has("audit-errors 0")) << text;
  EXPECT_TRUE(has("audit-fixes 0")) << text;
  EXPECT_TRUE(has("entity ARC 0")) << text;
  EXPECT_TRUE(has("entity TEXT 0")) << text;
  std::string err;
  host_db* back = host_db_new();
  // After the outside reader, the host's own reader must also get back the same content as the
  // open drawing.
  ASSERT_EQ(host_dxf_read(back, dir + "/ISO1.dxf", &err), 0) << err;
  EXPECT_EQ(drawing_content(back), drawing_content(host_db_current()));
  host_db_free(back);
}
