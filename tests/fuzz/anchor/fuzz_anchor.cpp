// Fuzz target of the drawing data the set-up reads: the bytes are lines of
// text, the first the stored line code (group LCC) of a line definition,
// the next seven the values of the anchor's attributes LINE, PCLA, ICLA,
// D1, GAS, PA and LRR. A drawing with that line definition and anchor is
// made, its line list built and its current line read (and written back
// when valid).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cadkit/ldwg_curr.h"
#include "entry/anchor.h"
#include "entry/dwg_setup.h"
#include "host/control.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/win_control.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/set_row.h"

namespace {

typedef std::basic_string<zt_char> zstr;

std::string work_dir() {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/fuzz_anchor_" + std::to_string(getpid());
}

zstr text_of(const std::string& bytes) {
  std::vector<zt_char> buf(bytes.size() + 1);
  long n = zt_bytes_to_text(bytes.data(), bytes.size(), buf.data(), buf.size());
  return n < 0 ? zstr() : zstr(buf.data());
}

struct resbuf* item(int code, const zt_char* text, struct resbuf* list) {
  struct resbuf* rb = acutNewRb(code);
  if (!rb) return list;
  if (text) rb->resval.rstring = acad_strdup(text);
  if (!list) return rb;
  struct resbuf* p = list;
  while (p->rbnext) p = p->rbnext;
  p->rbnext = rb;
  return list;
}

void make(struct resbuf* ent) {
  if (!ent) return;
  acdbEntMake(ent);
  acutRelRb(ent);
}

struct resbuf* pt_item(int code, struct resbuf* list) {
  struct resbuf* rb = acutNewRb(code);
  if (!rb) return list;
  rb->resval.rpoint[0] = rb->resval.rpoint[1] = rb->resval.rpoint[2] = 0.0;
  struct resbuf* p = list;
  while (p && p->rbnext) p = p->rbnext;
  if (p) p->rbnext = rb;
  return list ? list : rb;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host_reset();
  std::string dir = work_dir();
  static bool made = false;
  if (!made) made = access(dir.c_str(), W_OK) == 0 || mkdir(dir.c_str(), 0700) == 0;
  host_fs_map_drive('F', dir);

  std::vector<zstr> lines;
  std::string cur;
  for (size_t i = 0; i < size && lines.size() < 8; i++) {
    if (data[i] == '\n') {
      lines.push_back(text_of(cur));
      cur.clear();
    } else {
      cur.push_back((char)data[i]);
    }
  }
  if (lines.size() < 8) lines.push_back(text_of(cur));
  while (lines.size() < 8) lines.push_back(zstr());

  spec_fields_init();
  zt_strcpy_s(app_zt, ZT_APP_NAME_CAP, ZT_T("3R-EZ"));
  gen_def.to_dim = 0.5;
  gen_def.gas_fl = 2.0;
  zt_strcpy_s(path_dbf, ZT_PATH_CAP, ZT_T("F:\\P1\\DBF"));
  zt_strcpy_s(prj_code, ZT_PRJ_CODE_CAP, ZT_T("P1"));
  std::string err;
  if (!host_doc_open("F:\\P1\\MODEL.dwg", &err)) return 0;
  if (find_ldwg_curr(1) == RTNORM) {
    acdbRegApp(ZT_T("3R-EZ"));
    // The empty block LINE, its definition insert on LR1 with the fuzzed
    // line code, and the anchor block with the fuzzed values.
    make(pt_item(10, item(8, ZT_T("0"), item(2, ZT_T("LINE"), item(RTDXF0, ZT_T("BLOCK"), nullptr)))));
    make(item(8, ZT_T("0"), item(RTDXF0, ZT_T("ENDBLK"), nullptr)));
    struct resbuf* def = pt_item(10, item(2, ZT_T("LINE"), item(8, ZT_T("LR1"), item(RTDXF0, ZT_T("INSERT"), nullptr))));
    def = item(-3, nullptr, def);
    def = item(1001, ZT_T("3R-EZ"), def);
    def = item(1002, ZT_T("{"), def);
    def = item(1000, ZT_T("LCC"), def);
    def = item(1000, lines[0].c_str(), def);
    def = item(1002, ZT_T("}"), def);
    make(def);
    const zt_char* const tags[] = {ZT_T("LINE"), ZT_T("PCLA"), ZT_T("ICLA"), ZT_T("D1"),
                                   ZT_T("GAS"),  ZT_T("PA"),   ZT_T("LRR")};
    struct resbuf* blk = pt_item(10, item(8, ZT_T("0"), item(2, ZT_T("ZT_AP"), item(RTDXF0, ZT_T("BLOCK"), nullptr))));
    make(blk);
    for (const zt_char* tag : tags) {
      struct resbuf* a = item(RTDXF0, ZT_T("ATTDEF"), nullptr);
      a = pt_item(10, item(8, ZT_T("0"), a));
      struct resbuf* h = acutNewRb(40);
      if (h) h->resval.rreal = 2.5;
      struct resbuf* p = a;
      while (p->rbnext) p = p->rbnext;
      p->rbnext = h;
      a = item(2, tag, item(3, tag, item(1, ZT_T(""), a)));
      make(a);
    }
    make(item(8, ZT_T("0"), item(RTDXF0, ZT_T("ENDBLK"), nullptr)));
    struct resbuf* ins = pt_item(10, item(2, ZT_T("ZT_AP"), item(8, ZT_T("0"), item(RTDXF0, ZT_T("INSERT"), nullptr))));
    struct resbuf* f66 = acutNewRb(66);
    if (f66) {
      f66->resval.rint = 1;
      struct resbuf* p = ins;
      while (p->rbnext) p = p->rbnext;
      p->rbnext = f66;
    }
    make(ins);
    for (int k = 0; k < 7; k++) {
      struct resbuf* a = pt_item(10, item(8, ZT_T("0"), item(RTDXF0, ZT_T("ATTRIB"), nullptr)));
      struct resbuf* h = acutNewRb(40);
      if (h) h->resval.rreal = 2.5;
      struct resbuf* p = a;
      while (p->rbnext) p = p->rbnext;
      p->rbnext = h;
      make(item(2, tags[k], item(1, lines[(size_t)k + 1].c_str(), a)));
    }
    make(item(8, ZT_T("0"), item(RTDXF0, ZT_T("SEQEND"), nullptr)));

    ldwg_rec* r = ldwg_curr;
    ads_name last;
    if (r && acdbEntLast(last) == RTNORM) {
      r->anchor[0] = last[0];
      r->anchor[1] = last[1];
      if (line_list_refresh() == RTNORM && equ_index_build() == RTNORM && zt_ap_read() == RTNORM) zt_ap_write();
    }
  }
  host_doc_close_all();
  ldwg_free_all();
  cat_tabs_free();
  return 0;
}
