// Set-up of the equipment tests on the toolkit's clean host: the project
// PRJ of the line tests (catalogue/lines_fixture.h) with equipment items
// made as the equipment commands leave them (an insert of the empty block
// EQUIP on the item's layer with the groups EQU and ST) and the drawing's
// equipment index built from them.
#pragma once

#include <string>

#include "catalogue/line_list.h"
#include "catalogue/lines_fixture.h"

class equ_test : public lines_test {
 protected:
  void TearDown() override {
    tkrm_equ = dbft_free(tkrm_equ);
    fl_krm_equ = 0;
    lines_test::TearDown();
  }
  // An item: its anchor on the layer, with its name and status.
  static void equip(const char* layer, const char* name, const char* status, ads_name e) {
    empty_block(ZT_T("EQUIP"));
    const ads_point o = {0, 0, 0};
    zstr ly = zs(layer);
    make(acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ly.c_str(), 2, ZT_T("EQUIP"), 10, o, 0), e);
    xdata(e, {{"EQU", {{1000, name, {}}}}, {"ST", {{1000, status, {}}}}});
  }
  // The P&ID module's equipment list with the names, loaded as start-up
  // loads it.
  void krm_list(const std::string& names) {
    make_table("PRJ/DBF_D/PRJEQU.DBF", "field EQUIP C 25\nrows\n" + names);
    tkrm_equ = read_table("PRJ/DBF_D/PRJEQU.DBF");
    fl_krm_equ = 1;
  }
  // The project register with its rows ("FILE | EQUIP" lines).
  void reg_rows(const std::string& rows) {
    make_table("PRJ/DBF/PRJEQU.DBF", "field FILE C 25\nfield EQUIP C 25\nrows\n" + rows);
  }
  static std::string trimmed(const zt_char* s) {
    std::string t = u8(s);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
};
