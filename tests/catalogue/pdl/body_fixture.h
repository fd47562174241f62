// Set-up of the component-body tests: a full start-up in the sample drawing
// AREA100, the project's mesh setting chosen per test, and readers of the
// host commands sent (entity names shown as "<ent>"), of a block
// definition's entities and of the drawing's live entities.
#pragma once

#include <string>
#include <vector>

#include "../cat_fixture.h"
#include "cadkit/hcmd_dialect.h"
#include "host/db.h"

namespace body_test {

using namespace cat_test;

class body_fixture : public cat_fixture {
 protected:
  void SetUp() override {
    cat_fixture::SetUp();
    start();
  }
  // The commands sent since the last clear, one text, " | " between them.
  static std::string cmds() {
    std::string s;
    for (const std::string& c : host_journal_of("cmd")) s += (s.empty() ? "" : " | ") + no_handles(c);
    return s;
  }
  // "<ent HANDLE>" becomes "<ent>"; the older hosts' "_UCS _N _Y" (and
  // _X, _Z, _3) is shown as the newer "_UCS _Y".
  static std::string no_handles(const std::string& in) {
    std::string c = in;
#if HCMD_ACAD_OLD
    for (size_t at = c.find("_UCS _N _"); at != std::string::npos; at = c.find("_UCS _N _", at)) c.erase(at + 5, 3);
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
  // The number of live main entities of the model.
  static int live_count() {
    int n = 0;
    ads_name e;
    if (acdbEntNext(nullptr, e) != RTNORM) return 0;
    do {
      n++;
      ads_name nx;
      if (acdbEntNext(e, nx) != RTNORM) break;
      e[0] = nx[0], e[1] = nx[1];
    } while (true);
    return n;
  }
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
