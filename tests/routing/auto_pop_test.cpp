// The popup lists of automatic fitting placement: the catalogue codes of a
// class and the pipe class's codes under their keys.
#include "catalogue/lines_fixture.h"
#include "records/cat_tab.h"
#include "routing/auto_pop.h"

namespace {

class auto_pop_test : public lines_test {
 protected:
  void SetUp() override {
    lines_test::SetUp();
    gen_def.w.cod = 6;
    gen_def.w.cod_key = 3;
    zt_strcpy_s(gen_def.des_col, 6, ZT_T("DES_E"));
    tcod = mem_table("STD/COD.DBF",
                     "field COD C 10\nfield CLS C 6\nfield DES_E C 30\nrows\n"
                     "ELB45L | ELBOW  | Elbow 45 long\n"
                     "ELB90L | ELBOW  | Elbow 90 long\n"
                     "FLW    | FLANGE | Welding-neck flange\n"
                     "PIP    | PIPE   | Pipe\n");
    // The loaded class A1: its rows, sorted on COD.
    zt_strcpy_s(ldwg_curr->pcla_load, LDWG_PCLA_CAP, ZT_T("A1"));
    dbft_free(ldwg_curr->tpcla);
    ldwg_curr->tpcla = mem_table("PRJ/DBF/A1.DBF",
                                 "field PCLA C 9\nfield COD C 10\nrows\n"
                                 "A1 | ELB45L\nA1 | ELB90L\nA1 | ELB90S\nA1 | FLW   \nA1 | FLWA  \nA1 | PIP   \n");
  }
  void TearDown() override {
    auto_pop_free(&rec);
    lines_test::TearDown();
  }
  void init(const char* cls) {
    rec = auto_pop{};
    zt_strcpy_s(rec.cls, AUTO_POP_CLS_CAP, zs(cls).c_str());
  }
  auto_pop rec{};
};

TEST_F(auto_pop_test, codes_of_the_class_once_each_in_catalogue_order_with_the_first_description) {
  init("ELBOW ");
  ASSERT_EQ(auto_pop_init(&rec), RTNORM);
  EXPECT_EQ(u8(rec.tog), "1");
  EXPECT_EQ(u8(rec.pop_cls->name), "pcla_pop->pop_cls");
  EXPECT_EQ(u8(rec.pop_pcl->name), "pcla_pop->pop_pcl");
  EXPECT_EQ(column(rec.pop_cls, "COD"), (std::vector<std::string>{"ELB45L", "ELB90L"}));
  ASSERT_EQ(auto_pop_fill(&rec, ZT_T("A1")), RTNORM);
  EXPECT_EQ(rec.ready, 1);
  EXPECT_EQ(column(rec.pop_pcl, "COD"), (std::vector<std::string>{"ELB45L", "ELB90L", "ELB90S"}));
  EXPECT_EQ(column(rec.pop_pcl, "DES"),
            (std::vector<std::string>{"Elbow 45 long", "Elbow 45 long", "Elbow 45 long"}));
  EXPECT_EQ(column(rec.pop_pcl, "DES_POP")[2], "Elbow 45 long                 \tELB90S");
  // A second fill with the loaded class rebuilds the same list without
  // reading the class again.
  host_journal_clear();
  ASSERT_EQ(auto_pop_fill(&rec, ZT_T("A1")), RTNORM);
  EXPECT_EQ(column(rec.pop_pcl, "COD").size(), 3u);
  EXPECT_TRUE(journal("file").empty()) << journal_text();
}

TEST_F(auto_pop_test, the_class_is_compared_over_its_full_length_and_codes_keep_their_own_keys) {
  // FLW's key FLW holds FLW and FLWA; PIP's key holds PIP alone.
  init("FLANGE");
  ASSERT_EQ(auto_pop_init(&rec), RTNORM);
  ASSERT_EQ(auto_pop_fill(&rec, ZT_T("A1")), RTNORM);
  EXPECT_EQ(column(rec.pop_pcl, "COD"), (std::vector<std::string>{"FLW", "FLWA"}));
  auto_pop_free(&rec);
  init("PIPE  ");
  ASSERT_EQ(auto_pop_init(&rec), RTNORM);
  ASSERT_EQ(auto_pop_fill(&rec, ZT_T("A1")), RTNORM);
  EXPECT_EQ(column(rec.pop_pcl, "COD"), (std::vector<std::string>{"PIP"}));
}

TEST_F(auto_pop_test, a_class_without_catalogue_codes_keeps_the_switch_off) {
  init("VALVE ");
  ASSERT_EQ(auto_pop_init(&rec), RTNORM);
  EXPECT_EQ(u8(rec.tog), "0");
  ASSERT_EQ(auto_pop_fill(&rec, ZT_T("A1")), RTNORM);
  EXPECT_EQ(rec.ready, 0);
  EXPECT_EQ(rec.pop_pcl->head, nullptr);
}

TEST_F(auto_pop_test, a_pipe_class_without_codes_of_the_class_is_ready_and_empty) {
  ldwg_curr->tpcla = dbft_free(ldwg_curr->tpcla);
  ldwg_curr->tpcla = mem_table("PRJ/DBF/A1.DBF", "field PCLA C 9\nfield COD C 10\nrows\nA1 | PIP\n");
  init("ELBOW ");
  ASSERT_EQ(auto_pop_init(&rec), RTNORM);
  ASSERT_EQ(auto_pop_fill(&rec, ZT_T("A1")), RTNORM);
  EXPECT_EQ(u8(rec.tog), "1");
  EXPECT_EQ(rec.ready, 1);
  EXPECT_EQ(rec.pop_pcl->head, nullptr);
}

TEST_F(auto_pop_test, a_class_that_cannot_be_loaded_keeps_the_old_list) {
  init("ELBOW ");
  ASSERT_EQ(auto_pop_init(&rec), RTNORM);
  ASSERT_EQ(auto_pop_fill(&rec, ZT_T("A1")), RTNORM);
  // No specification file in the project: B2 cannot be loaded.
  answers("dialog ok_1\n  press accept\n");
  EXPECT_EQ(auto_pop_fill(&rec, ZT_T("B2")), RTERROR);
  EXPECT_EQ(rec.ready, 0);
  EXPECT_EQ(column(rec.pop_pcl, "COD").size(), 3u);
}

TEST_F(auto_pop_test, a_catalogue_without_its_description_column_fails_with_what_was_listed) {
  zt_strcpy_s(gen_def.des_col, 6, ZT_T("DES_X"));
  init("ELBOW ");
  EXPECT_EQ(auto_pop_init(&rec), RTERROR);
  EXPECT_EQ(u8(rec.tog), "0");
}

}  // namespace
