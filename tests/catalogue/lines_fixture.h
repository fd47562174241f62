// Set-up of the catalogue tests: the toolkit's clean host with one model
// drawing, the dialog file, drive C: in a private folder and every message
// "M<n>" (cadkit/kit_fixture.h); besides it the project PRJ in C:\PRJ with
// its DBF folder, the drawing's open-drawing record (MODEL in C:\PRJ, set
// up), the application "3R-EZ" registered and the settings these Parts read
// at their usual values. Helpers make line definitions, component inserts
// and read table files back.
#pragma once

#include <string>
#include <vector>

#include "records/code_str.h"
#include "base/dbf_file.h"
#include "base/dbft.h"
#include "base/list.h"
#include "xdata_groups.h"
#include "cadkit/kit_fixture.h"
#include "cadkit/xdata.h"
#include "records/cmp_p.h"
#include "records/cat_tab.h"
#include "catalogue/line_list.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "host/db.h"

class lines_test : public kit_test {
 protected:
  void SetUp() override {
    kit_test::SetUp();
    std::filesystem::create_directories(dir / "PRJ" / "DBF");
    zt_strcpy_s(path_prj, ZT_PATH_CAP, ZT_T("C:\\PRJ"));
    zt_strcpy_s(path_dbf, ZT_PATH_CAP, ZT_T("C:\\PRJ\\DBF"));
    zt_strcpy_s(prj_code, ZT_PRJ_CODE_CAP, ZT_T("PRJ"));
    zt_strcpy_s(app_zt, ZT_APP_NAME_CAP, ZT_T("3R-EZ"));
    acdbRegApp(app_zt);
    gen_def.w.line = 35;
    gen_def.w.pcla = 9;
    gen_def.n_file_max = 25;
    gen_def.clr_co = 2;
    gen_def.to_dim = 0.5;
    iso_def = iso_def_rec{};
    line_frm = line_frm_rec{};
    tag_att_set = tag_att_rec{};
    int rc = RTERROR;
    ldwg = ldwg_append(ZT_T("C:\\PRJ\\MODEL"), nullptr, &rc);
    ASSERT_EQ(rc, RTNORM);
    ldwg_curr = ldwg;
    zt_strcpy_s(ldwg_curr->name, LDWG_TEXT_CAP, ZT_T("MODEL"));
    zt_strcpy_s(ldwg_curr->curr_dir, LDWG_TEXT_CAP, ZT_T("C:\\PRJ"));
    ldwg_curr->zt_ok = 1;
    start();
  }
  void TearDown() override {
    ldwg_free_all();
    ldwg_curr = nullptr;
    for (dbft** t : {&tflu, &ticla, &tdiam, &tcod, &tkrm_lin}) *t = dbft_free(*t);
    fl_krm_lin = 0;
    kit_test::TearDown();
  }

  // The line-number format: FORMAT's separators, the FLUID and ISO_NAME
  // items and the ISO_NAME switch.
  static void format(const char* seps, const char* fluid, const char* iso, int iso_n = 0) {
    line_frm = line_frm_rec{};
    zstr s = zs(seps), f = zs(fluid), i = zs(iso);
    line_frm.n_sep = (short)s.size();
    for (size_t k = 0; k < s.size(); k++) line_frm.sep[k] = s[k];
    zt_strcpy_s(line_frm.item[LFI_FLUID].parts, LINE_FRM_PARTS_CAP, f.c_str());
    zt_strcpy_s(line_frm.item[LFI_ISO_NAME].parts, LINE_FRM_PARTS_CAP, i.c_str());
    line_frm.iso_name_n = iso_n;
  }

  // A text table in memory from a table-tool source.
  dbft* mem_table(const std::string& rel, const std::string& source) {
    make_table(rel, source);
    return read_table(rel);
  }
  // Every live record of a table file under C: (relative path, "/").
  dbft* read_table(const std::string& rel) {
    std::string win = "C:\\" + rel;
    for (char& c : win)
      if (c == '/') c = '\\';
    zstr p = zs(win);
    dbf_file f;
    dbf_file_init(&f);
    if (dbf_open(p.c_str(), &f, ZT_T("rb")) != 0) return nullptr;
    dbft* t = dbft_new();
    dbft_load(&f, t);
    dbf_close(&f);
    return t;
  }
  // The values of one field of every row, trailing blanks cut.
  static std::vector<std::string> column(dbft* t, const char* field) {
    std::vector<std::string> out;
    zstr f = zs(field);
    for (txt_node* r = t ? t->head : nullptr; r; r = r->next) {
      t->curr = r;
      zt_char v[512];
      if (dbft_field(f.c_str(), t, v, 512) != RTNORM) v[0] = 0;
      std::string s = u8(v);
      while (!s.empty() && s.back() == ' ') s.pop_back();
      out.push_back(s);
    }
    return out;
  }

  static std::string handle_of(const ads_name e) { return host_db_handle(e); }
  // Makes an entity from a list and gives its name.
  static void make(struct resbuf* rb, ads_name e) {
    ASSERT_NE(rb, nullptr);
    int rc = acdbEntMakeX(rb, e);
    acutRelRb(rb);
    ASSERT_EQ(rc, RTNORM);
  }
  static void empty_block(const zt_char* name) {
    struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), name, 0);
    if (rec) {
      acutRelRb(rec);
      return;
    }
    const ads_point o = {0, 0, 0};
    struct resbuf* b = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, name, 8, ZT_T("0"), 10, o, 70, 0, 0);
    struct resbuf* e = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
    EXPECT_EQ(acdbEntMake(b), RTNORM);
    EXPECT_EQ(acdbEntMake(e), RTNORM);
    acutRelRb(b);
    acutRelRb(e);
  }
  // The tag attributes TAG, and TAG and NUMBER joined by "-".
  static void tag_settings() {
    zt_strcpy_s(tag_att_set.one, TAG_ATT_NAME_CAP, ZT_T("TAG"));
    zt_strcpy_s(tag_att_set.two[0], TAG_ATT_NAME_CAP, ZT_T("TAG"));
    zt_strcpy_s(tag_att_set.two[1], TAG_ATT_NAME_CAP, ZT_T("NUMBER"));
    tag_att_set.sep = ZT_T('-');
  }
  // An insert of the block at the point with the attributes TAG and NUMBER.
  static void tagged_insert(const zt_char* block, const zt_char* layer, const ads_point at, const char* tag,
                            const char* number, ads_name ins) {
    empty_block(block);
    struct resbuf* head = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, layer, 2, block, 10, at, 66, 1, 0);
    EXPECT_EQ(acdbEntMake(head), RTNORM);
    acutRelRb(head);
    for (auto [t, v] : {std::pair{"TAG", tag}, std::pair{"NUMBER", number}}) {
      struct resbuf* l = acutBuildList(RTDXF0, ZT_T("ATTRIB"), 8, layer, 10, at, 40, 1.0, 1, zs(v).c_str(), 2,
                                       zs(t).c_str(), 70, 0, 0);
      EXPECT_EQ(acdbEntMake(l), RTNORM);
      acutRelRb(l);
    }
    struct resbuf* end = acutBuildList(RTDXF0, ZT_T("SEQEND"), 0);
    EXPECT_EQ(acdbEntMake(end), RTNORM);
    acutRelRb(end);
    ASSERT_EQ(acdbEntLast(ins), RTNORM);
  }
  using item = xd_item;
  using group = xd_group;
  // Replaces the entity's "3R-EZ" data by groups of (code, value) items.
  static void xdata(const ads_name e, const std::vector<group>& groups) { xd_put_groups(e, groups); }
  // A line definition as the line commands leave it: the insert of LINE on
  // the route layer with its groups LCC (68 columns) and DAT.
  static void line_def(const char* layer, const char* lcc68, ads_name e) {
    empty_block(ZT_T("LINE"));
    const ads_point o = {0, 0, 0};
    zstr ly = zs(layer);
    make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ly.c_str(), 2, ZT_T("LINE"), 10, o, 0), e);
    xdata(e, {{"LCC", {{1000, lcc68, {}}}}, {"DAT", {{1000, "20240101.1200", {}}}}});
  }
  // The same from the line's data.
  static void line_def(const char* layer, const char* name, const char* pcla, const char* icla, const char* d1,
                       double gas, double gap, ads_name e) {
    line_ap_rec l = {};
    zt_strcpy_s(l.line, 40, zs(name).c_str());
    zt_strcpy_s(l.pcla, 12, zs(pcla).c_str());
    zt_strcpy_s(l.icla, 7, zs(icla).c_str());
    zt_strcpy_s(l.d1, 7, zs(d1).c_str());
    l.gas_fl = gas;
    l.gap_bw = gap;
    zt_char lcc[LCC_LINE_LEN + 1];
    ASSERT_EQ(lcc_line_pack(lcc, LCC_LINE_LEN + 1, &l), RTNORM);
    line_def(layer, u8(lcc).c_str(), e);
  }
};
