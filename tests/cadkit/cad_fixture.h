// Shared set-up of the CAD access tests: a fresh drawing in a clean host,
// the journal emptied, and a check that every test gives back the blocks
// it allocated. Helpers make entities and read the host's journal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadkit/hcmd_dialect.h"
#include "host/cmd.h"
#include "host/control.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/zt_char.h"

using zstr = std::basic_string<zt_char>;
inline zstr Z(const char* s) { return zt_from_utf8(s); }
inline std::string u8(const zt_char* s) { return s ? zt_to_utf8(s) : std::string("<null>"); }

// The expected text of the build's host dialect, from a row that holds one
// text per dialect.
struct by_host {
  const char* acad;     // AutoCAD-like, 2007 and later
  const char* zw2020;   // ZWCAD 2020
  const char* zw_new;   // ZWCAD 2021 and 2025
  const char* acad_old; // AutoCAD 2004-2006
  const char* pick() const {
#if HCMD_ACAD_OLD
    return acad_old;
#elif HCMD_ZWCAD_2020
    return zw2020;
#elif HCMD_ZWCAD_NEW
    return zw_new;
#else
    return acad;
#endif
  }
};

class cad_test : public ::testing::Test {
 protected:
  host_doc* doc = nullptr;
  long live_at_start = 0;
  void SetUp() override {
    host_reset();
    std::string err;
    doc = host_doc_open("C:\\ZT_NO_SUCH_FOLDER\\CADTEST.dwg", &err);
    ASSERT_NE(doc, nullptr) << err;
    host_journal_clear();
    host_transcript_clear();
    live_at_start = host_alloc_live();
  }
  void TearDown() override {
    host_alloc_fail_after(0);
    host_db_fail_entmod(0);
    EXPECT_EQ(host_alloc_live(), live_at_start) << "blocks leaked";
    host_doc_close_all();
    host_reset();
  }

  // The commands sent since the last clear, one line each.
  static std::vector<std::string> cmds() { return host_journal_of("cmd"); }
  static std::string cmds_text() {
    std::string s;
    for (auto& c : cmds()) s += (s.empty() ? "" : " | ") + c;
    return s;
  }
  static void clear() {
    host_journal_clear();
    host_transcript_clear();
  }
  static std::string handle(const ads_name e) { return host_db_handle(e); }
  static std::string ent_tok(const ads_name e) { return "<ent " + handle(e) + ">"; }

  static void last(ads_name e) { ASSERT_EQ(acdbEntLast(e), RTNORM); }
  // Makes an entity from a list and gives its name.
  static void make(struct resbuf* rb, ads_name e) {
    ASSERT_NE(rb, nullptr);
    int rc = acdbEntMakeX(rb, e);
    acutRelRb(rb);
    ASSERT_EQ(rc, RTNORM);
  }
  static void line(const ads_point a, const ads_point b, ads_name e, const zt_char* layer = ZT_T("0")) {
    make(acutBuildList(RTDXF0, ZT_T("LINE"), 8, layer, 10, a, 11, b, 0), e);
  }
  static void circle(const ads_point c, double r, ads_name e, const zt_char* layer = ZT_T("0")) {
    make(acutBuildList(RTDXF0, ZT_T("CIRCLE"), 8, layer, 10, c, 40, r, 0), e);
  }
  // A block definition holding one line (and nothing else).
  static void block_def(const zt_char* name) {
    const ads_point o = {0, 0, 0}, a = {1, 0, 0};
    struct resbuf* lists[] = {acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, name, 70, 0, 10, o, 0),
                              acutBuildList(RTDXF0, ZT_T("LINE"), 8, ZT_T("0"), 10, o, 11, a, 0),
                              acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0)};
    for (struct resbuf* l : lists) {
      EXPECT_EQ(acdbEntMake(l), RTNORM);
      acutRelRb(l);
    }
  }
  struct att {
    const char* tag;
    const char* value;
  };
  // An insert of the block (defined here when missing) with attributes of
  // the tags and values given, each at its own point.
  static void insert_with(const zt_char* block, const std::vector<att>& atts, ads_name ins,
                          const zt_char* layer = ZT_T("0")) {
    struct resbuf* rec = acdbTblSearch(ZT_T("BLOCK"), block, 0);
    if (rec) acutRelRb(rec);
    else block_def(block);
    const ads_point at = {10, 20, 0};
    struct resbuf* head = atts.empty() ? acutBuildList(RTDXF0, ZT_T("INSERT"), 8, layer, 2, block, 10, at, 0)
                                       : acutBuildList(RTDXF0, ZT_T("INSERT"), 8, layer, 2, block, 10, at, 66, 1, 0);
    ASSERT_EQ(acdbEntMake(head), RTNORM);
    acutRelRb(head);
    double y = 20;
    for (const att& a : atts) {
      const ads_point p = {10, y, 0}, q = {11, y, 0};
      y += 1;
      zstr tag = Z(a.tag), val = Z(a.value);
      struct resbuf* l = acutBuildList(RTDXF0, ZT_T("ATTRIB"), 8, layer, 10, p, 40, 1.0, 1, val.c_str(), 2, tag.c_str(),
                                       70, 0, 11, q, 72, 1, 0);
      EXPECT_EQ(acdbEntMake(l), RTNORM);
      acutRelRb(l);
    }
    if (!atts.empty()) {
      struct resbuf* l = acutBuildList(RTDXF0, ZT_T("SEQEND"), 0);
      EXPECT_EQ(acdbEntMake(l), RTNORM);
      acutRelRb(l);
    }
    // The insert is in the drawing once its sequence is complete.
    ASSERT_EQ(acdbEntLast(ins), RTNORM);
  }
  // "<ent 2A>" tokens of a journal text made anonymous.
  static std::string no_ents(std::string s) {
    size_t p = 0;
    while ((p = s.find("<ent ", p)) != std::string::npos) {
      size_t e = s.find('>', p);
      s.replace(p, e - p + 1, "<ent>");
      p += 5;
    }
    return s;
  }
  // A group's text of an entity ("<none>" when absent).
  static std::string group_text(const ads_name e, int code) {
    struct resbuf* rb = acdbEntGet(e);
    std::string out = "<none>";
    for (struct resbuf* r = rb; r; r = r->rbnext)
      if (r->restype == code && host_dxf_type(code) == RTSTR) {
        out = zt_to_utf8(r->resval.rstring);
        break;
      }
    acutRelRb(rb);
    return out;
  }
  static bool group_real(const ads_name e, int code, double* v) {
    struct resbuf* rb = acdbEntGet(e);
    bool found = false;
    for (struct resbuf* r = rb; r; r = r->rbnext)
      if (r->restype == code) {
        if (host_dxf_type(code) == RTSHORT) *v = r->resval.rint;
        else *v = r->resval.rreal;
        found = true;
        break;
      }
    acutRelRb(rb);
    return found;
  }
};
