// Set-up of the layer tests: the sample project after a full start-up in
// AREA100 (from the pick fixture), with attached drawings made in place and
// the LAYER commands the system sent, read from the journal.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "../routing/pick_fixture.h"
#include "cadkit/hcmd.h"
#include "host/cmd.h"
#include "records/code_str.h"
#include "records/line_ap.h"

namespace ly_test {

using namespace pick_test;

class ly_fixture : public pick_fixture {
 protected:
  // Makes the layers (off and frozen ones stay as they are).
  static void layers(const std::string& names) {
    zstr n = zs(names);
    ASSERT_EQ(acedCommandS(RTSTR, ZT_T("_-LAYER"), RTSTR, ZT_T("_N"), RTSTR, n.c_str(), RTSTR, ZT_T(""), 0), RTNORM);
  }
  // The line code of a line name (extended-data form).
  static std::string line_code(const std::string& name) {
    line_ap_rec l{};
    zt_strcpy_s(l.line, 40, zs(name).c_str());
    zt_strcpy_s(l.pcla, 12, ZT_T("B1A"));
    zt_char out[LCC_LINE_LEN + 1];
    EXPECT_EQ(lcc_line_pack(out, LCC_LINE_LEN + 1, &l), RTNORM);
    return u8(out);
  }
  // A line definition: the insert of block LINE on the layer with its LCC.
  void line_def(const std::string& layer, const std::string& name, ads_name e) {
    block("LINE");
    insert(layer, "LINE", {0, 0, 0}, e);
    xdata(e, {{"LCC", {{1000, line_code(name), {}}}}, {"ST", {{1000, "", {}}}}});
  }
  // An equipment anchor: the insert of block EQUIP on the layer with EQU.
  void equ_def(const std::string& layer, const std::string& name, ads_name e) {
    block("EQUIP");
    insert(layer, "EQUIP", {0, 0, 0}, e);
    xdata(e, {{"EQU", {{1000, name, {}}}}, {"ST", {{1000, "", {}}}}});
  }
  // The drawing D:\XREF\<name>.dwg holding a component insert (block CMP
  // with a line) on CLR12, an insert on XLR3, a line on LR12, the line
  // definition of "<name>-LINE-1" on LR12 and the equipment item
  // "<name>-PUMP" on EE5, attached at the origin; the handle of the
  // attachment.
  std::string attach(const std::string& name) {
    host_doc* here = host_doc_current();
    std::filesystem::create_directories(dir / "XREF");
    std::string err, path = "D:\\XREF\\" + name + ".dwg";
    host_doc* d = host_doc_open(path, &err);
    EXPECT_NE(d, nullptr) << err;
    block("CMP");
    ads_name c, x, l;
    insert("CLR12", "CMP", {0, 0, 0}, c);
    insert("XLR3", "CMP", {0, 0, 0}, x);
    line("LR12", {0, 0, 0}, {5, 0, 0}, l);
    ads_name ld, eq;
    line_def("LR12", name + "-LINE-1", ld);
    equ_def("EE5", name + "-PUMP", eq);
    EXPECT_EQ(host_doc_save(d, "", &err), RTNORM) << err;
    EXPECT_EQ(host_doc_close(d), RTNORM);
    host_doc_switch(here);
    const ads_point p = {0, 0, 0};
    zstr file = zs("D:\\XREF\\" + name);
    EXPECT_EQ(xref_attach(file.c_str(), p, 1, 1, 1, 0), RTNORM) << host_transcript();
    ads_name ins;
    EXPECT_EQ(acdbEntLast(ins), RTNORM);
    return handle_of(ins);
  }
  // The LAYER commands sent since the journal was cleared ("cmd" lines of
  // "_LAYER" and "_-LAYER", the command word included).
  static std::vector<std::string> layer_cmds() {
    std::vector<std::string> v;
    for (const std::string& l : host_journal_of("cmd"))
      if (l.rfind("_LAYER ", 0) == 0 || l.rfind("_-LAYER ", 0) == 0) v.push_back(l);
    return v;
  }
  // The handle of the nth entity of a block definition.
  static std::string first_in_block(const std::string& name, int nth = 1) {
    zstr n = zs(name);
    struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), n.c_str(), 0);
    ads_name e = {0, 0};
    for (struct resbuf* r = rec; r; r = r->rbnext)
      if (r->restype == -2) e[0] = r->resval.rlname[0], e[1] = r->resval.rlname[1];
    acutRelRb(rec);
    for (int i = 1; i < nth; i++) {
      ads_name nx;
      if (acdbEntNext(e, nx) != RTNORM) return "";
      e[0] = nx[0], e[1] = nx[1];
    }
    return handle_of(e);
  }
  static std::string eval(const std::string& expr) {
    host_lisp_result r{};
    host_lisp_eval(expr, &r);
    return r.text;
  }
  // Group 62 of a layer (negative: off) and whether it is frozen.
  static int color_of(const std::string& layer) {
    zstr n = zs(layer);
    struct resbuf* rec = acdbTblSearch(ZT_T("LAYER"), n.c_str(), 0);
    int c = 0;
    for (struct resbuf* r = rec; r; r = r->rbnext)
      if (r->restype == 62) c = r->resval.rint;
    acutRelRb(rec);
    return c;
  }
  static bool frozen(const std::string& layer) {
    zstr n = zs(layer);
    struct resbuf* rec = acdbTblSearch(ZT_T("LAYER"), n.c_str(), 0);
    int f = 0;
    for (struct resbuf* r = rec; r; r = r->rbnext)
      if (r->restype == 70) f = r->resval.rint;
    acutRelRb(rec);
    return (f & 1) != 0;
  }
};

}  // namespace ly_test
