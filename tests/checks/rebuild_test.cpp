// LIN_EQU_RBL on the sample drawing AREA100: the definitions of lines and
// equipment items rebuilt from their placed components and nozzles, the
// moves onto the rebuilt layers and the log.
#include <cstdio>

#include "cadkit/ucs.h"
#include "catalogue/line.h"
#include "checks/checks.h"
#include "host/files.h"
#include "model_fixture.h"
#include "records/globals.h"

using namespace model_test;

namespace {

class rebuild : public model_fixture {
 protected:
  // One run with its log read back.
  std::string run(int want = RTNORM) {
    std::filesystem::path p = prj_file("rbl.txt");
    FILE* f = std::fopen(p.string().c_str(), "w");
    EXPECT_NE(f, nullptr);
    EXPECT_EQ(lin_equ_rbl_cmd(f, ZT_T("D:\\PROJECTS\\P2417\\rbl.txt")), want) << host_transcript();
    std::fclose(f);
    return read_text_lines(p.string());
  }
  // The LINE definitions of a line layer.
  static size_t defs_on(const std::string& ly) { return inserts_of("LINE", ly).size(); }
  static std::string summary(int lines, int equ) {
    return "\n\n" + msg(1300) + "\n" + msg(1284) + " " + msg(1051) + " " + std::to_string(lines) + "\n" + msg(1284) +
           " " + msg(260) + " " + std::to_string(equ);
  }
};

}  // namespace

TEST_F(rebuild, lines_get_their_definitions_on_the_layers_their_components_show) {
  std::string a = cmp("CLR5", "PIP", "L-5", {0, 300, 0});
  std::string b = cmp("CLR5", "ELB", "L-5", {0, 310, 0});
  std::string old6 = cmp("XLR6", "PIP", "L-6", {0, 320, 0});
  // A line of two classes: one definition, three lines of log.
  cmp("CLR8", "PIP", "L-8", {0, 330, 0});
  cmp("CLR8", "PIP", "L-8", {0, 340, 0}, "B2A");
  // Components on a layer of no line: a new line layer after the highest.
  std::string f1 = cmp("PIPES", "PIP", "L-F", {0, 350, 0});
  std::string f2 = cmp("XLR3", "PIP", "L-F", {0, 360, 0});
  std::string f3 = cmp("PIPES", "FLG", "L-F", {0, 370, 0});
  int clr5_colour = layer_colour("CLR5");
  ASSERT_EQ(ucs_origin(std::array<double, 3>{100, 50, 0}.data()), RTNORM);
  std::string log = run();
  ASSERT_EQ(ucs_world(), RTNORM);

  EXPECT_EQ(defs_on("LR5"), 1u);
  EXPECT_EQ(layer(a), "CLR5");
  EXPECT_EQ(layer(b), "CLR5");
  EXPECT_EQ(defs_on("LR6"), 1u);
  EXPECT_EQ(layer(old6), "XLR6");
  EXPECT_EQ(defs_on("LR8"), 1u);
  // LR8 was the highest line layer: the foreign layer's line gets LR9.
  EXPECT_EQ(defs_on("LR9"), 1u);
  EXPECT_EQ(layer(f1), "CLR9");
  EXPECT_EQ(layer(f2), "XLR9");
  EXPECT_EQ(layer(f3), "CLR9");
  EXPECT_EQ(layer_colour("CLR9"), (int)gen_def.clr_co);
  EXPECT_EQ(layer_colour("CLR5"), clr5_colour);

  EXPECT_NE(log.find("\n" + msg(1280) + "\n" + msg(1183) + " D:\\PROJECTS\\P2417\\rbl.txt\n\n" + msg(1299)),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("\n" + msg(1282) + " L-5 - Layer=LR5"), std::string::npos) << log;
  EXPECT_NE(log.find("\n" + msg(1282) + " L-F - Layer=LR9"), std::string::npos) << log;
  EXPECT_NE(log.find("\n" + msg(1283) + " PIP   \nCOD=PIP" + std::string(34, ' ') + " - PCLA=B2A       - ICLA=       - "
                     "DIAM=150   \nLINE=L-8" + std::string(32, ' ') + " - PCLA=B1A       - ICLA=       - DIAM=150   "),
            std::string::npos)
      << log;
  EXPECT_EQ(printed_count(msg(1283)), 0);
  EXPECT_NE(log.find(summary(4, 0)), std::string::npos) << log;
  EXPECT_TRUE(printed(summary(4, 0))) << host_transcript();

  // The definitions lie at the origin of the UCS of the run, carry the
  // line's code and date and are in the line list now.
  ads_name e;
  ASSERT_EQ(acdbHandEnt(zs(inserts_of("LINE", "LR5").at(0)).c_str(), e), RTNORM);
  struct resbuf* d = acdbEntGet(e);
  for (struct resbuf* p = d; p; p = p->rbnext)
    if (p->restype == 10) {
      EXPECT_DOUBLE_EQ(p->resval.rpoint[0], 100);
      EXPECT_DOUBLE_EQ(p->resval.rpoint[1], 50);
    }
  acutRelRb(d);
  line_ap_rec l{};
  ASSERT_EQ(line_def_get(ZT_T("L-5"), 1, &l), RTNORM);
  EXPECT_EQ(u8(l.lylr), "LR5");

  // A second run makes nothing.
  host_transcript_clear();
  log = run();
  EXPECT_NE(log.find(summary(0, 0)), std::string::npos) << log;
  EXPECT_EQ(defs_on("LR5"), 1u);
}

TEST_F(rebuild, equipment_items_get_their_definitions_and_their_layer_follows) {
  std::string on_ee = cmp("EE4", "NOZ", "P-4", {0, 300, 0});
  std::string n1 = cmp("TANKS", "NOZ", "T-5", {0, 310, 0});
  std::string n2 = cmp("TANKS", "NOZ", "T-5", {0, 320, 0});
  std::string body = route("TANKS", 330);
  std::string log = run();
  EXPECT_EQ(inserts_of("EQUIP", "EE4").size(), 1u);
  EXPECT_EQ(layer(on_ee), "EE4");
  // EE4 was the highest equipment layer: T-5 gets EE5 with the colour EE_CO.
  EXPECT_EQ(inserts_of("EQUIP", "EE5").size(), 1u);
  EXPECT_EQ(layer(n1), "EE5");
  EXPECT_EQ(layer(n2), "EE5");
  EXPECT_EQ(layer(body), "EE5");
  EXPECT_EQ(layer_colour("EE5"), (int)gen_def.ee_co);
  EXPECT_NE(log.find("\n" + msg(1281) + " T-5 - Layer=EE5"), std::string::npos) << log;
  EXPECT_NE(log.find(summary(0, 2)), std::string::npos) << log;
  ads_name e;
  ASSERT_EQ(acdbHandEnt(zs(inserts_of("EQUIP", "EE5").at(0)).c_str(), e), RTNORM);
  zt_char name[40];
  ASSERT_EQ(xdata_get(e, app_zt, ZT_T("EQU"), 1000, name, 40), RTNORM);
  EXPECT_EQ(u8(name), "T-5");
}
