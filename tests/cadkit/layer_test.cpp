// Layer commands, the layer state round trips, safe names and file
// finders, and the attached drawings with their piping objects.
#include <filesystem>
#include <fstream>
#include <functional>

#include "base/dbft.h"
#include "cad_fixture.h"
#include "cadkit/files.h"
#include "cadkit/hcmd.h"
#include "cadkit/layer.h"
#include "cadkit/xref.h"
#include "host/dxf.h"
#include "host/ss.h"
#include "test_paths.h"

namespace {
// Each test gets a folder named after itself, and most expectations compare the command text that
// the layer calls sent with the state read back from the LAYER table.
class layer : public cad_test {
 protected:
  // A private folder, as the host's Windows path "C:\tmp\...".
  std::filesystem::path dir;
  void SetUp() override {
    cad_test::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() / (std::string("zt_layer_") + info->name());
    // Files left by an earlier run that stopped before TearDown would otherwise be found by the
    // finder tests.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    cad_test::TearDown();
    // With an error code the removal does not throw, so a file that is still held cannot fail a
    // test that has passed.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  static std::string win(const std::filesystem::path& p) { return zt_test_win_path(p.string()); }
  // Gives group 70 of the layer's table record, or -1 when there is no such layer, which cannot be
  // mistaken for the flag word 0.
  static int flags_of(const zt_char* name) {
    struct resbuf* r = acdbTblSearch(ZT_T("LAYER"), name, 0);
    int f = -1;
    for (struct resbuf* x = r; x; x = x->rbnext)
      if (x->restype == 70) f = x->resval.rint;
    acutRelRb(r);
    return f;
  }
  // The colour comes back signed: a layer that is off has a negative colour, so -7 means colour 7
  // and off.
  static int color_of(const zt_char* name) {
    int c = 0;
    EXPECT_EQ(layer_color_get(name, &c), RTNORM);
    return c;
  }
  // Replaces the drawing by one whose LAYER table holds the layers given
  // (name, flag word, colour), as a drawing file of another program would.
  void layers_from_file(const std::vector<std::tuple<std::string, int, int>>& layers) {
    // The count is one more than the layers given, because layer 0 is written first. One layer L
    // gives a count of 2.
    std::string t = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n" + std::to_string(layers.size() + 1) +
                    "\n0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n";
    for (auto& [n, f, c] : layers)
      t += "0\nLAYER\n2\n" + n + "\n70\n" + std::to_string(f) + "\n62\n" + std::to_string(c) + "\n6\nCONTINUOUS\n";
    t += "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
    std::string err;
    ASSERT_EQ(host_dxf_read_text(host_db_of_doc(doc), t, &err), 0) << err;
  }
};
}  // namespace

TEST_F(layer, layer_commands_send_every_option_on_the_command_line) {
  // EX must exist with colour 5 before the rows run, since the first of them expect that colour
  // and no _N option.
  ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_N"), RTSTR, ZT_T("EX"), RTSTR, ZT_T("_CO"), RTSHORT, 5,
                         RTSTR, ZT_T("EX"), RTSTR, ZT_T(""), RTNONE),
            RTNORM);
  int old = -1;
  struct row {
    const char* what;
    std::function<int()> run;
    const char* want;
    int old;  // the old colour given back, or -1 when the row gives none
  };
  // The rows depend on their order, as each works on the layers left by those before. EX starts
  // with colour 5, the third row makes it 3 and gives back 5, and the later colour and lineweight
  // row makes it 2 and gives back 3. N1, made by the fourth row, serves the off and on rows. A
  // layer that had to be made gives 0 as its old colour.
  const row rows[] = {
      {"current", [] { return layer_set_cur(ZT_T("EX")); }, "_-LAYER _THAW EX _ON EX _SET EX \"\"", -1},
      {"own colour", [&] { return layer_color(ZT_T("EX"), &old, 5); }, "", 5},
      {"new colour", [&] { return layer_color(ZT_T("EX"), &old, 3); }, "_-LAYER _CO 3 EX \"\"", 5},
      {"colour of a new layer", [&] { return layer_color(ZT_T("N1"), &old, 4); }, "_-LAYER _N N1 _CO 4 N1 \"\"", 0},
      {"own colour, default lineweight", [&] { return layer_color_lw(ZT_T("EX"), &old, 3, LAYER_LW_DEFAULT); },
       "_-LAYER _LWEIGHT _Default EX \"\"", 3},
      {"colour and lineweight", [&] { return layer_color_lw(ZT_T("EX"), &old, 2, 0.25); },
       "_-LAYER _CO 2 EX _LWEIGHT 0.25 EX \"\"", 3},
      {"new layer, colour and lineweight", [&] { return layer_color_lw(ZT_T("N2"), &old, 6, 0.5); },
       "_-LAYER _N N2 _CO 6 N2 _LWEIGHT 0.5 N2 \"\"", 0},
      {"lineweight", [] { return layer_lweight(ZT_T("EX"), 0.3); }, "_-LAYER _LWEIGHT 0.3 EX \"\"", -1},
      {"lineweight of a new layer", [] { return layer_lweight(ZT_T("N3"), LAYER_LW_DEFAULT); },
       "_-LAYER _N N3 _LWEIGHT _Default N3 \"\"", -1},
      {"make off, existing", [] { return layer_make_off(ZT_T("EX")); }, "", -1},
      {"make off, new", [] { return layer_make_off(ZT_T("N4")); }, "_-LAYER _N N4 _OFF N4 \"\"", -1},
      {"off", [] { return layer_off(ZT_T("N1")); }, "_-LAYER _OFF N1 \"\"", -1},
      {"off, new", [] { return layer_off(ZT_T("N5")); }, "_-LAYER _N N5 _OFF N5 \"\"", -1},
      {"on", [] { return layer_on(ZT_T("N1")); }, "_-LAYER _T N1 _ON N1 \"\"", -1},
      {"on, new", [] { return layer_on(ZT_T("N6")); }, "_-LAYER _N N6 _ON N6 \"\"", -1},
      {"unlock and on", [] { return layer_unlock_on(ZT_T("N1")); },
       "_-LAYER _T N1 _ON N1 _THAW N1 _UNLOCK N1 \"\"", -1},
      {"unlock and on, new", [] { return layer_unlock_on(ZT_T("N7")); },
       "_-LAYER _N N7 _ON N7 _THAW N7 _UNLOCK N7 \"\"", -1},
      {"all on", [] { return layers_on_all(); }, "_-LAYER _ON * _THAW * _UNLOCK * \"\"", -1},
      {"all off", [] { return layers_off_all(); }, "_-LAYER _OFF * _Y \"\"", -1},
  };
  for (const row& r : rows) {
    // Without this the command text would also hold the commands of earlier rows, and old could
    // keep a value from one of them.
    clear();
    old = -1;
    EXPECT_EQ(r.run(), RTNORM) << r.what << ": " << testing::PrintToString(host_journal_of("cmd-error"));
    EXPECT_EQ(cmds_text(), r.want) << r.what;
    if (r.old != -1) {
      EXPECT_EQ(old, r.old) << r.what;
    }
    // A command left open would take the next row's words as its own input.
    EXPECT_FALSE(host_cmd_pending()) << r.what;
  }
  EXPECT_EQ(color_of(ZT_T("EX")), -2);  // coloured 2, then all turned off
  // N4 was made without a colour, so it has 7, and the last row turned it off.
  EXPECT_EQ(color_of(ZT_T("N4")), -7);
  int c = 0;
  EXPECT_EQ(layer_color_get(ZT_T("NO_SUCH"), &c), RTERROR);

  // A refused command: RTERROR; layer_make_off says so on the command line.
  clear();
  host_cmd_refuse("_-LAYER");
  // N8 does not exist yet, so the call has to send a command. For an existing layer it would
  // succeed without one, as the "make off, existing" row shows.
  EXPECT_EQ(layer_make_off(ZT_T("N8")), RTERROR);
  EXPECT_EQ(host_transcript(), "\nError making layer=N8-");
  EXPECT_EQ(layer_on(ZT_T("N8")), RTERROR);
  host_cmd_refuse("");
}

TEST_F(layer, layer_state_sends_three_commands_and_restores_the_layer) {
  layers_from_file({{"L", 0, 7}});
  int oc = 0, of = 0;
  // The three commands have a fixed order: unlock and thaw, then the colour without its sign, then
  // _OFF or _ON by the sign. Here -7 becomes _CO 7 and _OFF, while oc and of receive the values
  // from before the change, 7 and 0.
  ASSERT_EQ(layer_state(ZT_T("L"), -7, 0, &oc, &of), RTNORM);
  EXPECT_EQ(cmds_text(), "_-LAYER _U L _T L \"\" | _-LAYER _CO 7 L \"\" | _-LAYER _OFF L \"\"");
  EXPECT_EQ(oc, 7);
  EXPECT_EQ(of, 0);
  EXPECT_EQ(color_of(ZT_T("L")), -7);
  // Frozen in new viewports (bit 2) is no freeze: the layer stays thawed.
  clear();
  ASSERT_EQ(layer_state(ZT_T("L"), 7, 2, &oc, &of), RTNORM);
  EXPECT_EQ(cmds_text(), "_-LAYER _U L _T L \"\" | _-LAYER _CO 7 L \"\" | _-LAYER _ON L \"\"");
  // The 2 that was asked for is not written to the layer either.
  EXPECT_EQ(flags_of(ZT_T("L")), 0);
  // Its own colour and state: nothing is sent.
  clear();
  // The call compares with the present state first, so a caller may repeat a setting without
  // adding commands.
  ASSERT_EQ(layer_state(ZT_T("L"), 7, 0, &oc, &of), RTNORM);
  EXPECT_TRUE(cmds().empty());
  // A missing layer.
  EXPECT_EQ(layer_state(ZT_T("NO_SUCH"), 7, 0, &oc, &of), RTERROR);
  EXPECT_TRUE(cmds().empty());
}

// Bit 1 is frozen and bit 4 is locked, and the four words are their combinations. The extras are
// bits that layer_state must neither change nor react to. Together they give 24 layers, each taken
// to all four targets and back.
TEST_F(layer, layer_state_round_trips_keep_every_other_flag_bit) {
  const int words[] = {0, 1, 4, 5};
  const int extras[] = {0, 2, 16, 32, 64, 2 | 16 | 32 | 64};
  std::vector<std::tuple<std::string, int, int>> layers;
  for (int w : words)
    for (int x : extras) layers.emplace_back("L" + std::to_string(w) + "_" + std::to_string(x), w | x, 3);
  layers_from_file(layers);
  for (int w : words)
    for (int x : extras) {
      zstr name = Z(("L" + std::to_string(w) + "_" + std::to_string(x)).c_str());
      const int start = w | x;
      for (int target : words) {
        // Set to the target (off, colour 5), then back with the old values.
        int oc = 0, of = 0;
        clear();
        // Example: L5_16 starts at 21. Target 4 thaws it but keeps it locked, so the flags become
        // 4 | 16 = 20, and of receives 21.
        ASSERT_EQ(layer_state(name.c_str(), -5, target, &oc, &of), RTNORM) << u8(name.c_str());
        EXPECT_EQ(oc, 3);
        EXPECT_EQ(of, start);
        EXPECT_EQ(flags_of(name.c_str()), target | x) << u8(name.c_str()) << " to " << target;
        EXPECT_EQ(color_of(name.c_str()), -5);
        int oc2 = 0, of2 = 0;
        // The values given back are passed in again unchanged, as a caller does to restore a
        // layer. For L5_16 that is colour 3 and flags 21, although only bits 1 and 4 of the 21 are
        // acted on.
        ASSERT_EQ(layer_state(name.c_str(), oc, of, &oc2, &of2), RTNORM);
        EXPECT_EQ(flags_of(name.c_str()), start) << u8(name.c_str()) << " back from " << target;
        EXPECT_EQ(color_of(name.c_str()), 3);
        // The layer as it is now: nothing more is sent.
        clear();
        ASSERT_EQ(layer_state(name.c_str(), 3, start, &oc2, &of2), RTNORM);
        // The word without the extra bits must count as the same state: for L5_16 both 21 and 5
        // send nothing.
        ASSERT_EQ(layer_state(name.c_str(), 3, w, &oc2, &of2), RTNORM);
        EXPECT_TRUE(cmds().empty()) << u8(name.c_str()) << ": " << cmds_text();
      }
    }
}

TEST_F(layer, safe_names_and_file_finders) {
  zt_char out[64];
  ASSERT_EQ(name_sanitize(ZT_T("A B/C.1"), out, 64), RTNORM);
  EXPECT_EQ(u8(out), "A_B_C_1");
  // Each of the 29 characters before the x becomes one underscore, with no runs merged, while the
  // hyphen is kept.
  ASSERT_EQ(name_sanitize(ZT_T(" <>:;?*|,!#'()[]{}+.=%&$~`\"\\/x-y"), out, 64), RTNORM);
  EXPECT_EQ(u8(out), std::string(29, '_') + "x-y");
  EXPECT_EQ(name_sanitize(ZT_T(""), out, 64), RTERROR);
  // Four characters need five places with the closing zero, so a capacity of 4 is refused.
  EXPECT_EQ(name_sanitize(ZT_T("ABCD"), out, 4), RTERROR);

  std::ofstream(dir / "SET.DBF") << "x";
  // MODEL exists only as a .dxf, and find_dwg_file must still find it. The path it gives has no
  // extension, but its message for a missing file names .DWG.
  std::ofstream(dir / "MODEL.dxf") << "0\nEOF\n";
  zstr folder = Z(win(dir).c_str());
  int err = 0;
  EXPECT_EQ(find_file_in(folder.c_str(), ZT_T("SET.DBF"), &err), RTNORM);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(find_file_in(folder.c_str(), ZT_T("NONE.DBF"), &err), RTERROR);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(host_transcript(), "\n**ERROR: missing file : " + win(dir) + "\\NONE.DBF");

  clear();
  zt_char path[300];
  ASSERT_EQ(find_dwg_file(folder.c_str(), ZT_T("MODEL"), path, 300), RTNORM);
  EXPECT_EQ(u8(path), win(dir) + "\\MODEL");
  EXPECT_EQ(find_dwg_file(folder.c_str(), ZT_T("OTHER"), path, 300), RTERROR);
  // The buffer held the path of MODEL from the call before, so a failed search has to empty it.
  EXPECT_EQ(u8(path), "");
  EXPECT_EQ(host_transcript(), "\n**ERROR: missing file : " + win(dir) + "\\OTHER.DWG");
  // A path longer than the caller's buffer is not written past it.
  zt_char small[8];
  // MODEL was found a moment ago, so only the size of the buffer can cause this failure.
  EXPECT_EQ(find_dwg_file(folder.c_str(), ZT_T("MODEL"), small, 8), RTERROR);
  EXPECT_EQ(u8(small), "");
}

TEST_F(layer, attached_drawings_and_their_piping_objects) {
  dbft* t = dbft_new();
  // No block at all: the table stays undefined.
  ASSERT_EQ(txref_fill(t), RTNORM);
  EXPECT_EQ(t->ok, 0);

  // The attached drawing PIPE: components on PIPE|CLR12, equipment on
  // PIPE|EE3, something else on PIPE|C12.
  {
    std::string err;
    // The present drawing is remembered because the four lines must go into PIPE, while the
    // attachment is made here. PIPE is saved and closed before it is attached.
    host_doc* here = host_doc_current();
    host_doc* p = host_doc_open(win(dir / "PIPE.dwg"), &err);
    ASSERT_NE(p, nullptr) << err;
    const ads_point a = {0, 0, 0}, b = {1, 0, 0};
    ads_name e;
    line(a, b, e, ZT_T("CLR12"));
    line(a, b, e, ZT_T("EE3"));
    line(a, b, e, ZT_T("C12"));
    // XLR1 counts as piping as well, so three of the four lines are expected below.
    line(a, b, e, ZT_T("XLR1"));
    ASSERT_EQ(host_doc_save(p, "", &err), RTNORM) << err;
    ASSERT_EQ(host_doc_close(p), RTNORM);
    host_doc_switch(here);
  }
  const ads_point o = {0, 0, 0};
  clear();
  ASSERT_EQ(xref_attach(Z(win(dir / "PIPE").c_str()).c_str(), o, 1, 1, 1, 0), RTNORM);
  EXPECT_EQ(cmds_text(), "_-XREF _A " + host_journal_escape(win(dir / "PIPE")) + " 0,0,0 _XYZ 1 1 1 0");
  // An attachment whose file is missing: unresolved (no bit 32).
  const zt_char* gone = ZT_T("C:\\NO_SUCH\\GONE.dwg");
  // Flag word 4 marks the block as an external reference, so only the absent bit 32 sets it apart
  // from PIPE.
  struct resbuf* b1 = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("GONE"), 70, 4, 10, o, 1, gone, 0);
  struct resbuf* b2 = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
  ASSERT_EQ(acdbEntMake(b1), RTNORM);
  ASSERT_EQ(acdbEntMake(b2), RTNORM);
  acutRelRb(b1);
  acutRelRb(b2);
  block_def(ZT_T("PLAIN"));

  ASSERT_EQ(txref_fill(t), RTNORM);
  EXPECT_EQ(u8(t->name), "txref");
  // One record is left: GONE is unresolved and PLAIN is an ordinary block.
  ASSERT_EQ(t->nrec, 1);
  ASSERT_EQ(dbft_goto(t, 1), RTNORM);
  zt_char name[64];
  ASSERT_EQ(dbft_field(ZT_T("NAME"), t, name), RTNORM);
  EXPECT_EQ(u8(name), "PIPE");

  ads_name ss = {0, 0};
  ASSERT_EQ(xref_has_plant(t, ss), RTNORM);
  int32_t n = 0;
  ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
  ASSERT_EQ(n, 3);
  std::vector<std::string> layers;
  for (int32_t i = 0; i < n; i++) {
    ads_name e;
    ASSERT_EQ(acedSSName(ss, i, e), RTNORM);
    layers.push_back(group_text(e, 8));
  }
  // Layers of an attached drawing carry its name and a bar in front, so the search has to match
  // names such as PIPE|CLR12. The line on PIPE|C12 is left out.
  EXPECT_EQ(layers, (std::vector<std::string>{"PIPE|CLR12", "PIPE|EE3", "PIPE|XLR1"}));
  // The search walks the table and must leave it at its first record.
  EXPECT_EQ(t->curr, t->head);
  acedSSFree(ss);

  // A listed name the drawing does not have.
  ASSERT_EQ(dbft_append_blank(t), RTNORM);
  ASSERT_EQ(dbft_replace(ZT_T("NAME"), ZT_T("GONE2"), t), RTNORM);
  ads_name ss2 = {0, 0};
  // One unknown name makes the whole call fail, even though PIPE is still listed and has piping.
  EXPECT_EQ(xref_has_plant(t, ss2), RTERROR);
  // The failing call may already have made a set. ss2 started as zero, so a value other than zero
  // shows that there is one to free.
  if (ss2[0]) acedSSFree(ss2);
  dbft_free(t);
  // An empty table: nothing to do.
  dbft* e = dbft_new();
  ads_name ss3 = {0, 0};
  // A table without records is no error, unlike a listed name that the drawing lacks.
  EXPECT_EQ(xref_has_plant(e, ss3), RTNORM);
  dbft_free(e);
}
