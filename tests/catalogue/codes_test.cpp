// The code-description table, the external and alternative item-code
// tables with their key index, and the lookups, on small tables made in a
// private drive C:.
#include <cstdio>
#include <fstream>

#include "cadkit/kit_fixture.h"
#include "catalogue/codes.h"
#include "host/files.h"
#include "records/cat_tab.h"

namespace {

class codes : public kit_test {
 protected:
  void SetUp() override {
    kit_test::SetUp();
    zt_strcpy_s(path_dbf, ZT_PATH_CAP, ZT_T("C:\\PRJ\\DBF"));
    zt_strcpy_s(prj_code, ZT_PRJ_CODE_CAP, ZT_T("P1"));
    rec = cmp_p{};
  }
  void TearDown() override {
    tcoda = dbft_free(tcoda);
    cat_tabs_free();
    kit_test::TearDown();
  }
  std::string table_names(const dbft* t, int field) {
    std::string s;
    for (const txt_node* r = t ? t->head : nullptr; r; r = r->next) s += u8(row_value((txt_node*)r, field)->txt) + ";";
    return s;
  }
  int key_of(short kind, std::string* key) {
    zt_char k[DBFT_KEY_MAX + 1];
    int rc = build_e_key(k, DBFT_KEY_MAX + 1, &rec, kind);
    *key = u8(k);
    return rc;
  }
  cmp_p rec{};
};

const char* k_cd =
    "field CODA  C 16\nfield DES_E C 30\nrows\n"
    "B1A-TEE | Tee\nB1A-ELB90-3D | Elbow 90\nB1A-PIP-S3 | Pipe\n";

TEST_F(codes, coda_load_reads_the_project_table_or_the_installation_one_sorted_on_coda) {
  make_table("PRJ/DBF/P1CD.DBF", k_cd);
  ASSERT_EQ(coda_load(), RTNORM);
  ASSERT_NE(tcoda, nullptr);
  EXPECT_EQ(table_names(tcoda, 1), "B1A-ELB90-3D    ;B1A-PIP-S3      ;B1A-TEE         ;");
  EXPECT_EQ(host_transcript(), "M89C:\\PRJ\\DBF\\P1CD.DBF");
  tcoda = dbft_free(tcoda);

  zt_strcpy_s(gen_def.fl_coda, 2, ZT_T("S"));
  make_table("ZT/STD/PIPCD.DBF", "field CODA C 16\nfield DES_E C 30\nrows\nSTD-ONE | One\n");
  ASSERT_EQ(coda_load(), RTNORM);
  EXPECT_EQ(table_names(tcoda, 1), "STD-ONE         ;");
}

TEST_F(codes, coda_load_of_a_missing_table_reports_it_in_a_box) {
  answers("dialog ok_1\npress accept\n");
  EXPECT_EQ(coda_load(), RTERROR);
  used_all();
  EXPECT_EQ(tcoda, nullptr);
  EXPECT_EQ(host_transcript(), "\nM445 M23 C:\\PRJ\\DBF\\P1CD.DBF");
  EXPECT_TRUE(journal_has("dialog ok_1 set title=M446")) << journal_text();
  EXPECT_TRUE(journal_has("dialog ok_1 set t1=M23 C:\\\\PRJ\\\\DBF\\\\P1CD.DBF")) << journal_text();
}

TEST_F(codes, a_table_that_cannot_be_read_whole_is_not_kept_and_is_read_again_next_time) {
  make_table("PRJ/DBF/P1CD.DBF", k_cd);
  // The file loses the bytes of its last record.
  std::filesystem::path p = dir / "PRJ/DBF/P1CD.DBF";
  std::filesystem::resize_file(p, std::filesystem::file_size(p) - 30);
  EXPECT_EQ(coda_load(), RTERROR);
  EXPECT_EQ(tcoda, nullptr);
  EXPECT_TRUE(printed("\nM219 C:\\PRJ\\DBF\\P1CD.DBF")) << host_transcript();
  make_table("PRJ/DBF/P1CD.DBF", k_cd);
  ASSERT_EQ(coda_load(), RTNORM);
  EXPECT_EQ(table_names(tcoda, 1), "B1A-ELB90-3D    ;B1A-PIP-S3      ;B1A-TEE         ;");
}

// An external table keyed by COD and D1, with many rows so that the index
// is searched.
std::string ext_table(bool des, bool wei) {
  std::string s = "field EXT_CODE C 20\nfield COD C 6\nfield D1 C 6\n";
  if (des) s += "field EXT_DES C 30\n";
  if (wei) s += "field EXT_WEI N 8 2\n";
  s += "rows\n";
  for (int i = 0; i < 60; i++) {
    std::string cod = i % 2 ? "PIP" : "ELB";
    std::string d = std::to_string(10 + i);
    s += "X-" + cod + "-" + d + " | " + cod + " | " + d;
    if (des) s += " | " + cod + " DN" + d;
    if (wei) s += " | " + std::to_string(i) + ".50";
    s += "\n";
  }
  return s;
}

TEST_F(codes, external_codes_are_found_by_a_key_of_padded_fields) {
  make_table("PRJ/DBF/P1CDE.DBF", ext_table(true, true));
  ASSERT_EQ(ext_code_load(ITEM_EXT, 1, 0, nullptr), RTNORM) << host_transcript();
  EXPECT_EQ(ext_code_tab.loaded, 1);
  gen_def.ext_wei = 1;
  // Codes as the record holds them, trimmed or padded: the key pads each
  // field to its column width.
  for (const char* cod : {"PIP", "PIP   "}) {
    rec = cmp_p{};
    zt_strcpy_s(rec.cod, 8, zs(cod).c_str());
    zt_strcpy_s(rec.diam[1], 20, ZT_T("41"));
    std::string key;
    ASSERT_EQ(key_of(ITEM_EXT, &key), RTNORM);
    EXPECT_EQ(key, "PIP   41    ");
    ASSERT_EQ(ext_code_get(zs(key).c_str(), &rec, ITEM_EXT, 0, nullptr), RTNORM);
    EXPECT_EQ(u8(rec.ext_code), "X-PIP-41            ");
    EXPECT_EQ(u8(rec.ext_des), "PIP DN41                      ");
    EXPECT_DOUBLE_EQ(rec.weight, 31.5);
  }
  // A key that is not in the table.
  host_transcript_clear();
  zt_strcpy_s(rec.ext_code, 101, ZT_T(" "));
  EXPECT_EQ(ext_code_get(ZT_T("PIP   42    "), &rec, ITEM_EXT, 0, nullptr), RTERROR);
  EXPECT_EQ(u8(rec.ext_code), " ");
  EXPECT_EQ(host_transcript(), "M299 PIP   42    -\nM94 C:\\PRJ\\DBF\\P1CDE.DBF");
  // Loaded once: a second load reads nothing.
  host_transcript_clear();
  make_table("PRJ/DBF/P1CDE.DBF", "field FOO C 2\nrows\nAA\n");
  EXPECT_EQ(ext_code_load(ITEM_EXT, 1, 0, nullptr), RTNORM);
  EXPECT_EQ(host_transcript(), "");
}

TEST_F(codes, without_ext_des_and_ext_wei_the_description_is_empty_and_the_weight_zero) {
  make_table("PRJ/DBF/P1CDE.DBF", ext_table(false, false));
  ASSERT_EQ(ext_code_load(ITEM_EXT, 1, 0, nullptr), RTNORM);
  gen_def.ext_wei = 1;
  rec.weight = 7;
  zt_strcpy_s(rec.ext_des, 256, ZT_T("old"));
  ASSERT_EQ(ext_code_get(ZT_T("ELB   10    "), &rec, ITEM_EXT, 0, nullptr), RTNORM);
  EXPECT_EQ(u8(rec.ext_code), "X-ELB-10            ");
  EXPECT_EQ(u8(rec.ext_des), "");
  EXPECT_EQ(rec.weight, 0);
  // EXT_WEI off: the weight is not touched.
  gen_def.ext_wei = 0;
  rec.weight = 7;
  ASSERT_EQ(ext_code_get(ZT_T("ELB   10    "), &rec, ITEM_EXT, 0, nullptr), RTNORM);
  EXPECT_EQ(rec.weight, 7);
}

TEST_F(codes, a_table_with_a_foreign_field_or_without_its_code_is_refused_and_tried_again) {
  std::filesystem::path log_path = dir / "ext.log";
  FILE* log = zt_fopen(ZT_T("C:\\ext.log"), ZT_T("w"));
  ASSERT_NE(log, nullptr);
  make_table("PRJ/DBF/P1CDE.DBF", "field EXT_CODE C 20\nfield COD C 6\nfield FOO C 4\nrows\nX | PIP | A\n");
  EXPECT_EQ(ext_code_load(ITEM_EXT, 1, 1, log), RTERROR);
  EXPECT_EQ(host_transcript(), "\nM445 M72 FOO M94 C:\\PRJ\\DBF\\P1CDE.DBF");
  EXPECT_EQ(ext_code_tab.loaded, 0);
  EXPECT_EQ(ext_code_tab.t, nullptr);
  std::string key;
  EXPECT_EQ(key_of(ITEM_EXT, &key), RTERROR);

  host_transcript_clear();
  make_table("PRJ/DBF/P1CDE.DBF", "field COD C 6\nfield D1 C 6\nrows\nPIP | 50\n");
  EXPECT_EQ(ext_code_load(ITEM_EXT, 1, 1, log), RTERROR);
  EXPECT_EQ(host_transcript(), "M95 EXT_CODE M94 C:\\PRJ\\DBF\\P1CDE.DBF");

  host_transcript_clear();
  make_table("PRJ/DBF/P1CDE.DBF", "field EXT_CODE C 20\nfield COD C 6\nrows\n");
  EXPECT_EQ(ext_code_load(ITEM_EXT, 1, 1, log), RTERROR);
  EXPECT_EQ(host_transcript(), "M46 C:\\PRJ\\DBF\\P1CDE.DBF");

  // A missing file: printed, logged and, with the box switch, in a box.
  host_transcript_clear();
  std::filesystem::remove(dir / "PRJ/DBF/P1CDE.DBF");
  EXPECT_EQ(ext_code_load(ITEM_EXT, 0, 1, log), RTERROR);
  EXPECT_EQ(host_transcript(), "\nM445 M23C:\\PRJ\\DBF\\P1CDE.DBF");
  std::fclose(log);
  std::ifstream in(log_path, std::ios::binary);
  std::string logged((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(logged.find("M445 M72 FOO M94 C:\\PRJ\\DBF\\P1CDE.DBF"), std::string::npos) << logged;
  EXPECT_NE(logged.find("M95 EXT_CODE M94"), std::string::npos) << logged;
  EXPECT_NE(logged.find("M46 C:\\PRJ\\DBF\\P1CDE.DBF"), std::string::npos) << logged;
  EXPECT_NE(logged.find("M445 M23C:\\PRJ\\DBF\\P1CDE.DBF"), std::string::npos) << logged;

  // The next call, on a good table, loads it.
  make_table("PRJ/DBF/P1CDE.DBF", ext_table(true, false));
  EXPECT_EQ(ext_code_load(ITEM_EXT, 1, 0, nullptr), RTNORM);
}

TEST_F(codes, alternative_codes_come_from_the_installation_table_when_alt_code_says_s) {
  gen_def.alt_code_s = 1;
  make_table("ZT/STD/ZT_CDA.DBF",
             "field ALT_CODE C 12\nfield PCLA C 9\nfield COD C 6\nfield E1 C 4\nrows\n"
             "ALT-1 | B1A | FLG | RF\nALT-2 | B1A | FLG | BW\n");
  ASSERT_EQ(ext_code_load(ITEM_ALT, 1, 0, nullptr), RTNORM) << host_transcript();
  zt_strcpy_s(rec.pcla, 12, ZT_T("B1A"));
  zt_strcpy_s(rec.cod, 8, ZT_T("FLG"));
  zt_strcpy_s(rec.end[1], 6, ZT_T("BW"));
  std::string key;
  ASSERT_EQ(key_of(ITEM_ALT, &key), RTNORM);
  EXPECT_EQ(key, "B1A      FLG   BW  ");
  ASSERT_EQ(ext_code_get(zs(key).c_str(), &rec, ITEM_ALT, 0, nullptr), RTNORM);
  EXPECT_EQ(u8(rec.alt_code), "ALT-2       ");
  // The external kind is not loaded.
  EXPECT_EQ(key_of(ITEM_EXT, &key), RTERROR);
  EXPECT_EQ(ext_code_get(zs(key).c_str(), &rec, ITEM_EXT, 0, nullptr), RTERROR);
}

}  // namespace
