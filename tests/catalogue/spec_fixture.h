// The sample project with test pipe classes added to its specification
// before start-up, so that the project's class list holds them:
//   T1  pipes, two overlapping flange rows, a valve with blank E2, GAS and
//       STD, a reducer with a second schedule, gaskets with and without a
//       thickness
//   T2  only gasket rows (the last rows of their class)
//   T3  gaskets of thickness 3.0 (up to DN 100) and 3.03 (from DN 150)
// The drawing AREA100 is set up; its loaded class is B1A.
#pragma once

#include "catalogue/catalogue.h"
#include "catalogue/codes.h"
#include "entry/sample_fixture.h"

namespace sample {

class spec_sample : public sample_test {
 protected:
  void SetUp() override {
    sample_test::SetUp();
    make_table(prj_file("DBF/P2417SP.DBF"), data_source("project/P2417/DBF/P2417SP.txt") + k_test_rows);
    open(AREA100);
    zt_ini();
    ASSERT_NE(rec(), nullptr);
    ASSERT_EQ(rec()->zt_ok, 1);
    host_transcript_clear();
    host_journal_clear();
  }
  void TearDown() override {
    tcoda = dbft_free(tcoda);
    sample_test::TearDown();
  }
  // Every answer given must have been used.
  static void used_all() { EXPECT_EQ(host_answers_left(), 0) << journal_text(); }
  // A component record of the class and code.
  static cmp_p component(const char* pcla, const char* cod, int pc = 1) {
    cmp_p r{};
    cmp_init(&r);
    zt_strcpy_s(r.pcla, 12, zs(pcla).c_str());
    zt_strcpy_s(r.cod, 8, zs(cod).c_str());
    r.pc = pc;
    r.dia_n = 1;
    r.ncp = 2;
    return r;
  }
  static constexpr const char* k_test_rows =
      "T1 | PIP |     | 15  |   | 50  |    |     | PN16 |      | S4 |    | BW | BW | P235GH | T1-PIP-S4 |     |     |     | DIN |\n"
      "T1 | PIP |     | 65  |   | 300 |    |     | PN16 |      | S3 |    | BW | BW | P235GH | T1-PIP-S3 |     |     |     | DIN |\n"
      "T1 | FLG |     | 15  |   | 100 |    |     | PN16 |      | S3 |    | RF | BW | P250GH | T1-FLG-A  |     | GAS | STU | DIN | 7\n"
      "T1 | FLG |     | 50  |   | 300 |    |     | PN16 |      | S3 |    | RF | BW | P250GH | T1-FLG-B  |     | GAS | STU | DIN | 8\n"
      "T1 | VGA | OHW | 15  |   | 100 |    |     | PN16 |      |    |    | RF |    | GP240  | T1-VGA    |     |     |     |     |\n"
      "T1 | RCO |     | 20  |   | 300 | 15 | 250 | PN16 | PN40 | S3 | S9 | BW | BW | PH250  | T1-RCO    |     |     |     | DIN |\n"
      "T1 | GAS |     | 15  |   | 50  |    |     | PN16 |      |    |    | RF | RF | AFM34  | T1-GAS    | 2.0 |     |     | DIN |\n"
      "T1 | GAS |     | 65  |   | 150 |    |     | PN16 |      |    |    | RF | RF | AFM34  | T1-GAS-0  |     |     |     | DIN |\n"
      "T2 | GAS |     | 15  |   | 50  |    |     | PN16 |      |    |    | RF | RF | AFM34  | T2-GAS    | 3.0 |     |     | DIN |\n"
      "T3 | GAS |     | 15  |   | 100 |    |     | PN16 |      |    |    | RF | RF | AFM34  | T3-GAS-A  | 3.0 |     |     | DIN |\n"
      "T3 | GAS |     | 150 |   | 300 |    |     | PN16 |      |    |    | RF | RF | AFM34  | T3-GAS-B  | 3.03|     |     | DIN |\n";
};

}  // namespace sample
