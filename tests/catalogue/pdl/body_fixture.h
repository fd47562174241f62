// Set-up of the component-body tests: a full start-up in the sample drawing
// AREA100, the project's mesh setting chosen per test, and readers of the
// host commands sent (entity names shown as "<ent>"), of a block
// definition's entities and of the drawing's live entities.
#pragma once

#include <string>
#include <vector>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../cat_fixture.h"
#include "cadkit/hcmd_dialect.h"
#include "cadkit/ent.h"
#include "catalogue/pdl/dim_table.h"
#include "catalogue/pdl/pdl_build.h"
#include "host/db.h"
#include "host/ss.h"

// The scale option of "_-INSERT" in the build's host form.
#if HCMD_ZWCAD_2020
#define INSERT_SCALES "_X"
#else
#define INSERT_SCALES "_XYZ"
#endif

namespace body_test {

using namespace cat_test;

class body_fixture : public cat_fixture {
 protected:
  void SetUp() override {
    cat_fixture::SetUp();
    start();
    pdl_ctx_init(&ctx);
    ctx.mesh_solid = gen_def.mesh_solid;
  }
  // The commands sent since the last clear, one text, " | " between them.
  static std::string cmds() {
    std::string s;
    for (const std::string& c : host_journal_of("cmd")) s += (s.empty() ? "" : " | ") + no_handles(c);
    return s;
  }
  // "<ent HANDLE>" becomes "<ent>"; the older hosts' "_UCS _N _Y" (and
  // _X, _Z, _3) is shown as the newer "_UCS _Y", and a ZWCAD copy without
  // its closing "_EXIT".
  static std::string no_handles(const std::string& in) {
    std::string c = in;
#if HCMD_ACAD_OLD
    for (size_t at = c.find("_UCS _N _"); at != std::string::npos; at = c.find("_UCS _N _", at)) c.erase(at + 5, 3);
#endif
#if HCMD_ZWCAD
    // The ZWCAD hosts end a copy with "_EXIT".
    if (c.rfind("_COPY ", 0) == 0 && c.size() > 6 && c.compare(c.size() - 6, 6, " _EXIT") == 0) c.erase(c.size() - 6);
#endif
    std::string out;
    for (size_t i = 0; i < c.size();) {
      if (c.compare(i, 5, "<ent ") == 0) {
        size_t e = c.find('>', i);
        if (e != std::string::npos) {
          out += "<ent>";
          i = e + 1;
          continue;
        }
      }
      out += c[i++];
    }
    return out;
  }
  // Loads an answers script; used_all checks that every answer was used.
  static void answers(const std::string& text) {
    std::string err;
    ASSERT_EQ(host_answers_load_text(text, "answers", &err), 0) << err;
  }
  static void used_all() { EXPECT_EQ(host_answers_left(), 0) << journal_text(); }
  static std::string accept(const std::string& box) { return "dialog " + box + "\n  press accept\n"; }
  static void clear() {
    host_journal_clear();
    host_transcript_clear();
  }
  // The entity types of a block definition in their order; empty when the
  // block does not exist.
  static std::vector<std::string> block_types(const std::string& name) {
    std::vector<std::string> out;
    struct resbuf* b = acdbTblSearch(ZT_T("BLOCK"), zs(name).c_str(), 0);
    if (!b) return out;
    ads_name e = {0, 0};
    for (struct resbuf* r = b; r; r = r->rbnext)
      if (r->restype == -2) e[0] = r->resval.rlname[0], e[1] = r->resval.rlname[1];
    acutRelRb(b);
    while (e[0] || e[1]) {
      struct resbuf* d = acdbEntGet(e);
      if (!d) break;
      for (struct resbuf* r = d; r; r = r->rbnext)
        if (r->restype == 0) out.push_back(u8(r->resval.rstring));
      acutRelRb(d);
      ads_name n;
      if (acdbEntNext(e, n) != RTNORM) break;
      e[0] = n[0], e[1] = n[1];
    }
    return out;
  }
  static bool has_block(const std::string& name) {
    struct resbuf* b = acdbTblSearch(ZT_T("BLOCK"), zs(name).c_str(), 0);
    if (b) acutRelRb(b);
    return b != nullptr;
  }
  // The number of live main entities of the model (vertices and
  // attributes not counted).
  static int live_count() {
    ads_name e, nx;
    if (acdbEntNext(nullptr, e) != RTNORM) return 0;
    int n = 1;
    while (ent_next_main(e, nx) == RTNORM) n++;
    return n;
  }
  // The text with every number rounded to 6 significant digits (so that
  // 3.06e-16 reads 0).
  static std::string rounded(const std::string& s) {
    std::string out, num;
    auto flush = [&] {
      if (num.empty()) return;
      char* end = nullptr;
      double v = std::strtod(num.c_str(), &end);
      if (end && *end == 0 && num != "-" && num != ".") {
        if (std::fabs(v) < 1e-9) v = 0;
        char b[40];
        std::snprintf(b, sizeof b, "%.6g", v);
        out += b;
      } else {
        out += num;
      }
      num.clear();
    };
    for (char ch : s) {
      bool part = (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == 'e' || ch == '+';
      if (part && !(ch == 'e' && num.empty())) num += ch;
      else {
        flush();
        out += ch;
      }
    }
    flush();
    return out;
  }
  // The text of a message of the table.
  static std::string m(int n) { return u8(msg_text(n)); }

  // Runs the lines as one section "START_3D" .. "STOP_3D" of a script
  // written for it, in the run mode (2: no end checks) for the record cmp
  // (a plain record when NULL). The set and first entity stay in ss and
  // first for the test; the set is freed by the next run and at the end.
  int section(const std::vector<std::string>& lines, int16_t mode = PDL_RUN_2D, cmp_p* rec = nullptr) {
    std::string text = "T\nSTART_3D\n";
    for (const std::string& l : lines) text += l + "\n";
    text += "STOP_3D\n";
    std::filesystem::path p = dir / "SECTION.PDL";
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    FILE* f = std::fopen(p.string().c_str(), "rb");
    EXPECT_NE(f, nullptr);
    if (!f) return RTERROR;
    free_ss();
    cmp_p plain{};
    cmp_init(&plain);
    plain.ord[0] = ZT_T('2');
    if (!rec) rec = &plain;
    ctx.run_mode = mode;
    zt_char stop[PDL_KEY_CAP];
    zt_strcpy_s(stop, PDL_KEY_CAP, ZT_T("STOP_3D"));
    done = 0;
    int rc = pdl_run_section(rec, &ctx, ZT_T("START_3D"), stop, ss, first, f, ZT_T("SECTION.PDL"), trace, &done);
    std::fclose(f);
    return rc;
  }
  void free_ss() {
    if (ss[0] || ss[1]) acedSSFree(ss);
    ss[0] = ss[1] = 0;
    first[0] = first[1] = 0;
  }
  int32_t ss_len() const {
    int32_t n = 0;
    if ((ss[0] || ss[1]) && acedSSLength(ss, &n) != RTNORM) return -1;
    return n;
  }
  void TearDown() override {
    free_ss();
    dim_cache_free_all();
    cat_fixture::TearDown();
  }
  void point(int n, double x, double y, double z) {
    ctx.pt[n][0] = x, ctx.pt[n][1] = y, ctx.pt[n][2] = z;
  }

  pdl_ctx ctx{};
  ads_name ss = {0, 0}, first = {0, 0};
  int32_t done = 0;
  int16_t trace = 0;

  static int32_t sysvar_int(const char* name) {
    struct resbuf rb;
    EXPECT_EQ(acedGetVar(zs(name).c_str(), &rb), RTNORM);
    return rb.restype == RTSHORT ? rb.resval.rint : (int32_t)rb.resval.rlong;
  }
  static double sysvar_real(const char* name) {
    struct resbuf rb;
    EXPECT_EQ(acedGetVar(zs(name).c_str(), &rb), RTNORM);
    return rb.resval.rreal;
  }
  static void set_int(const char* name, int v) {
    struct resbuf rb;
    rb.restype = RTSHORT;
    rb.resval.rint = (short)v;
    ASSERT_EQ(acedSetVar(zs(name).c_str(), &rb), RTNORM);
  }
  static void set_real(const char* name, double v) {
    struct resbuf rb;
    rb.restype = RTREAL;
    rb.resval.rreal = v;
    ASSERT_EQ(acedSetVar(zs(name).c_str(), &rb), RTNORM);
  }
};

}  // namespace body_test
