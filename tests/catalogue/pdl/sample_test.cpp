// The sample installation's component scripts: each head reads its
// parameters and its size variables from the sample tables, and each 3D
// section is made of statements, definitions, transforms and primitives
// only, defines every connection point (and face point) and the
// interference values, and has expressions that evaluate.
#include <cstdio>
#include <filesystem>

#include "base/str.h"
#include "catalogue/catalogue.h"
#include "catalogue/pdl/dim_table.h"
#include "catalogue/pdl/pdl_head.h"
#include "catalogue/pdl/pdl_stmt.h"
#include "records/cat_tab.h"
#include "records/set_row.h"
#include "pdl_fixture.h"

namespace {

// One row gives the component record to build and the parameters its script must yield. diam, end
// and want are indexed from 1 by connection or parameter number, so slot 0 is filler, and a row
// holds at most three connections and two parameters.
struct sample_cmp {
  const char* pdl;
  const char* cod;
  int ncp;
  int face;
  int npar;
  const char* diam[4];
  const char* end[4];
  double want[3];  // P1, P2
};

// ELB and E45 share one script and differ in code and size, so the same head must give 76 and 90
// for the one, 114 and 45 for the other.
const sample_cmp samples[] = {
    {"PIP", "PIP", 2, 0, 1, {"", "50", "50", ""}, {"", "BW", "BW", ""}, {0, 1000}},
    {"ELB", "ELB", 2, 0, 2, {"", "50", "50", ""}, {"", "BW", "BW", ""}, {0, 76, 90}},
    {"ELB", "E45", 2, 0, 2, {"", "80", "80", ""}, {"", "BW", "BW", ""}, {0, 114, 45}},
    {"FLG", "FLG", 2, 1, 2, {"", "50", "50", ""}, {"", "RF", "BW", ""}, {0, 45, 74}},
    {"GAS", "GAS", 2, 1, 1, {"", "50", "50", ""}, {"", "RF", "RF", ""}, {0, 2}},
    {"VAL", "VGA", 2, 1, 2, {"", "80", "80", ""}, {"", "RF", "RF", ""}, {0, 180, 380}},
    {"TEE", "TEE", 3, 0, 2, {"", "50", "50", "50"}, {"", "BW", "BW", "BW"}, {0, 64, 64}},
    {"RED", "RCO", 2, 0, 1, {"", "50", "25", ""}, {"", "BW", "BW", ""}, {0, 76}},
};

// Each key is compared over its own length, so a closing blank belongs to the match: "ARC " does
// not accept ARC_SEG. 3DFACE has no blank and matches whatever follows it.
const char* const drawing_keys[] = {"MOVE ",     "ROTATE ",    "ROTATE_X ",  "ROTATE_Y ",   "UCS 3 ",   "UCS O ",
                                    "UCS X ",    "UCS Y ",     "UCS Z ",     "INSERT ",     "INSEXP ",  "LINE ",
                                    "PLINE ",    "3DFACE",     "CIRC_SEG ",  "CIRC_INV ",   "ARC_SEG ", "CIRCLE ",
                                    "ARC ",      "TRC_CONE ",  "TORUS_SEG ", "COPY_MOVE ", "COPY_ROTATE "};

class sample : public pdl_test {
 protected:
  void SetUp() override {
    pdl_test::SetUp();
    const char* bin = std::getenv("ZT_BINARY_DIR");
    ASSERT_NE(bin, nullptr);
    // The tables are opened through drive D: and the scripts through the real path, because
    // std::fopen knows nothing of the mapped drive; both lead to the same sample folder.
    host_fs_map_drive('D', std::string(bin) + "/sample");
    zt_strcpy_s(path_std, ZT_PATH_CAP, ZT_T("D:\\KALMIRO\\VORNEX-PIPING\\STD"));
    zt_strcpy_s(gen_def.std, 11, ZT_T("DIN"));
    zt_strcpy_s(gen_def.des_col, 6, ZT_T("DES_E"));
    gen_def.fl_cmp_man = 1;
    test_mode = 0;
    scripts = std::filesystem::path(bin) / "sample/KALMIRO/VORNEX-PIPING/PDL";
    spec_fields_init();
    tusr_msg = load(ZT_T("D:\\KALMIRO\\VORNEX-PIPING\\STD\\USR_MSG.DBF"));
    tend = load(ZT_T("D:\\KALMIRO\\VORNEX-PIPING\\STD\\END.DBF"));
    tpip = load(ZT_T("D:\\KALMIRO\\VORNEX-PIPING\\STD\\DIN\\PIP.DBF"));
  }
  void TearDown() override {
    tusr_msg = dbft_free(tusr_msg);
    tend = dbft_free(tend);
    tpip = dbft_free(tpip);
    dim_cache_free_all();
    pdl_test::TearDown();
  }
  // The caller owns the table returned and frees it with dbft_free. The checks are EXPECT, so a
  // file that fails to open is reported and the loading goes on.
  static dbft* load(const zt_char* path) {
    dbf_file f;
    dbf_file_init(&f);
    EXPECT_EQ(dbf_open(path, &f, ZT_T("rb")), DBF_OPEN_OK);
    dbft* t = dbft_new();
    EXPECT_EQ(dbft_load(&f, t), RTNORM);
    dbf_close(&f);
    return t;
  }
  std::filesystem::path scripts;
};

TEST_F(sample, every_script_reads_its_parameters_and_runs_its_definitions) {
  for (const sample_cmp& s : samples) {
    SCOPED_TRACE(s.cod);
    cmp_p c;
    cmp_init(&c);
    zt_strcpy_s(c.pdl, 10, zs(s.pdl).c_str());
    zt_strcpy_s(c.cod, 8, zs(s.cod).c_str());
    zt_strcpy_s(c.cod_key, 5, zs(s.cod).c_str());
    zt_strcpy_s(c.ord, 3, ZT_T("2"));
    zt_strcpy_s(c.rat, 7, ZT_T("PN16"));
    zt_strcpy_s(c.sch, 8, ZT_T("S3"));
    zt_strcpy_s(c.std, 55, ZT_T("DIN"));
    c.ncp = s.ncp;
    c.npar = s.npar;
    c.face = s.face;
    c.length = 1000;
    c.thck = 2.0;
    for (int n = 1; n <= 3; n++) {
      zt_strcpy_s(c.diam[n], 20, zs(s.diam[n]).c_str());
      zt_strcpy_s(c.end[n], 6, zs(s.end[n]).c_str());
    }
    // The loop runs several components in one test, so the context is made anew for each;
    // otherwise the variables of the script before would still be there.
    std::memset(&ctx, 0, sizeof ctx);
    pdl_ctx_init(&ctx);
    ctx.run_mode = PDL_RUN_3D;
    std::filesystem::path file = scripts / (std::string(s.pdl) + ".PDL");
    FILE* fp = std::fopen(file.string().c_str(), "rb");
    ASSERT_NE(fp, nullptr) << file;
    int16_t th = 0, typed = 0;
    start();
    ASSERT_EQ(pdl_th_flag(fp, ZT_T("S.PDL"), &c, &th), RTNORM) << said();
    ASSERT_EQ(pdl_params(0, fp, ZT_T("S.PDL"), &c, &ctx, c.rat, c.sch, &typed), RTNORM) << said();
    EXPECT_EQ(typed, 0);
    for (int j = 1; j <= s.npar; j++) EXPECT_EQ(ctx.vars[j].value, s.want[j]) << "P" << j;
    // pdl_load_vars adds behind var_count, so the count must first stand at the last parameter;
    // with two parameters the first size goes to slot 3.
    ctx.var_count = (int16_t)s.npar;
    ASSERT_EQ(pdl_load_vars(&c, &ctx, 0, 0), RTNORM) << said();
    // The 3D section.
    zt_char line[TXT_LINE_CAP];
    bool in = false, stopped = false;
    pdl_run run;
    pdl_run_init(&run, PDL_RUN_3D, 0);
    // stopped is tested before the read, so nothing after STOP_3D is consumed. A file that ends
    // sooner leaves it false and fails the check after the loop.
    while (!stopped && read_line_up(fp, line, TXT_LINE_CAP) == 0) {
      rtrim(line);
      if (!in) {
        in = zt_strncmp(line, ZT_T("START_3D"), 8) == 0;
        continue;
      }
      if (zt_strncmp(line, ZT_T("STOP_3D"), 7) == 0) {
        stopped = true;
        continue;
      }
      if (!line[0] || line[0] == ZT_T('*')) continue;
      start();
      // An end-type condition names a variable of the 3D run.
      if (zt_strncmp(line, ZT_T("IFE "), 4) == 0) {
        zt_char name[3] = {line[4], line[5], 0}, text[PDL_VAR_TEXT_CAP];
        EXPECT_EQ(pdl_var_text(name, &ctx, text, PDL_VAR_TEXT_CAP), 0) << u8(line);
        continue;
      }
      int rc = pdl_statement(line, &run, &ctx, &c);
      EXPECT_NE(rc, RTERROR) << u8(line) << ": " << said();
      // A result of 1 means that the line is no statement; it must then begin with one of the
      // drawing keys.
      if (rc != 1) continue;
      bool known = false;
      for (const char* k : drawing_keys) known = known || zt_strncmp(line, zs(k).c_str(), std::strlen(k)) == 0;
      EXPECT_TRUE(known) << u8(line);
    }
    std::fclose(fp);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(run.cp_count, s.ncp);
    // The flag stands at 1 while the interference values are still owed, and storing INTERF clears
    // it.
    EXPECT_EQ(run.interf_req, 0);
    if (s.face) {
      EXPECT_EQ(run.op_count, s.ncp);
      // A face point must differ from its connection by more than 0.01 on at least one axis, so
      // one that merely repeats the connection fails.
      for (int m = 1; m <= s.ncp; m++)
        EXPECT_TRUE(std::fabs(c.pt[m][0] - c.pt_face[m][0]) > 0.01 || std::fabs(c.pt[m][1] - c.pt_face[m][1]) > 0.01 ||
                    std::fabs(c.pt[m][2] - c.pt_face[m][2]) > 0.01)
            << "connection " << m;
    }
  }
}

TEST_F(sample, the_long_and_short_valve_patterns_open_the_chooser) {
  double v = 0;
  // The answers are queued first because the lookup itself opens the dialog; the accepted choice
  // makes it return 300.
  answers("dialog sel_dim\nset sel 1\npress accept\n");
  EXPECT_EQ(dim_table_lookup2(ZT_T("VGA1"), 1, ZT_T("100"), ZT_T("100"), ZT_T("RF"), ZT_T("RF"), 0, ZT_T("PN16"),
                              ZT_T(""), ZT_T("DIN"), &v, 0),
            RTNORM);
  used_all();
  EXPECT_EQ(v, 300.0);
}

}  // namespace
