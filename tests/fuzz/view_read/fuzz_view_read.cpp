// Fuzz target of the view reader: the bytes are lines of text, the first
// twelve the items of a view insert's groups VIEW, FL, LAYOUT, VPORT_H,
// LAYER_PIP1, LAYER_PIP2, LAYER_EQU, LAYER_LUV, LAYER_EXT, PIP_D1, PIP_D2
// (the two reals read from their text) and the insert's scales and
// rotation ("x y z rot"); a line "~" leaves its group out. The view is read
// in both forms, its FL parsed in both forms and written again, and every
// line is also parsed as an FL string: nothing may read past a string.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/dbf_typed.h"
#include "cadkit/ldwg_curr.h"
#include "host/control.h"
#include "host/db.h"
#include "host/docs.h"
#include "host/win_control.h"
#include "plans/plans.h"
#include "plans/view.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/ldwg.h"

namespace {

typedef std::basic_string<zt_char> zstr;

std::string work_dir() {
  const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/fuzz_view_read_" + std::to_string(getpid());
}

zstr text_of(const std::string& bytes) {
  std::vector<zt_char> buf(bytes.size() + 1);
  long n = zt_bytes_to_text(bytes.data(), bytes.size(), buf.data(), buf.size());
  return n < 0 ? zstr() : zstr(buf.data());
}

struct resbuf* append(struct resbuf* list, struct resbuf* rb) {
  if (!rb) return list;
  if (!list) return rb;
  struct resbuf* p = list;
  while (p->rbnext) p = p->rbnext;
  p->rbnext = rb;
  return list;
}

struct resbuf* text_rb(int code, const zt_char* t) {
  struct resbuf* rb = acutNewRb(code);
  if (rb) rb->resval.rstring = acad_strdup(t);
  return rb;
}

struct resbuf* real_rb(int code, double v) {
  struct resbuf* rb = acutNewRb(code);
  if (rb) rb->resval.rreal = v;
  return rb;
}

void read_both(const ads_name en, dbf* tvp) {
  view_rec v{};
  v.en[0] = en[0];
  v.en[1] = en[1];
  v.tvp = tvp;
  for (short engine : {(short)1, (short)0}) {
    pl_ext_engine = engine;
    if ((engine ? view_read(&v) : view_read_old(&v)) == RTNORM) {
      zt_char fl[VIEW_FL_LEN + 8];
      view_fl_format(&v, engine, fl, VIEW_FL_LEN + 8);
      if (zt_strlen(fl) != (size_t)(engine ? VIEW_FL_LEN : VIEW_FL_LEN_OLD)) __builtin_trap();
    }
  }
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
  for (size_t i = 0; i < size && lines.size() < 12; i++) {
    if (data[i] == '\n') {
      lines.push_back(text_of(cur));
      cur.clear();
    } else {
      cur.push_back((char)data[i]);
    }
  }
  if (lines.size() < 12) lines.push_back(text_of(cur));
  while (lines.size() < 12) lines.push_back(zstr(ZT_T("~")));

  // Every line as a flag string of either form.
  for (const zstr& l : lines) {
    view_rec v{};
    view_fl_parse(&v, l.c_str());
    view_fl_parse_old(&v, l.c_str());
  }

  zt_strcpy_s(app_zt, ZT_APP_NAME_CAP, ZT_T("3R-EZ"));
  zt_strcpy_s(gen_def.view_2d_bl, 33, ZT_T("VIEW_BL"));
  std::string err;
  if (host_doc_open("F:\\PLE\\PL1.dwg", &err)) {
    acdbRegApp(ZT_T("3R-EZ"));
    const ads_point o = {0, 0, 0};
    struct resbuf* blk = acutBuildList(RTDXF0, ZT_T("BLOCK"), 2, ZT_T("VIEW_BL"), 8, ZT_T("0"), 10, o, 70, 0, 0);
    acdbEntMake(blk);
    acutRelRb(blk);
    struct resbuf* end = acutBuildList(RTDXF0, ZT_T("ENDBLK"), 0);
    acdbEntMake(end);
    acutRelRb(end);
    double sc[4] = {1, 1, 1, 0};
    if (lines[11] != ZT_T("~")) {
      const zt_char* p = lines[11].c_str();
      for (double& s : sc) {
        zt_char* e = nullptr;
        s = zt_strtod(p, &e);
        if (e == p) break;
        p = e;
      }
    }
    struct resbuf* ins = acutBuildList(RTDXF0, ZT_T("INSERT"), 8, ZT_T("0"), 2, ZT_T("VIEW_BL"), 10, o, 41, sc[0], 42,
                                       sc[1], 43, sc[2], 50, sc[3], 0);
    ins = append(ins, acutNewRb(-3));
    ins = append(ins, text_rb(1001, ZT_T("3R-EZ")));
    const zt_char* const groups[] = {ZT_T("VIEW"),       ZT_T("FL"),         ZT_T("LAYOUT"),    ZT_T("VPORT_H"),
                                     ZT_T("LAYER_PIP1"), ZT_T("LAYER_PIP2"), ZT_T("LAYER_EQU"), ZT_T("LAYER_LUV"),
                                     ZT_T("LAYER_EXT"),  ZT_T("PIP_D1"),     ZT_T("PIP_D2")};
    for (int k = 0; k < 11; k++) {
      if (lines[(size_t)k] == ZT_T("~")) continue;
      ins = append(ins, text_rb(1002, ZT_T("{")));
      ins = append(ins, text_rb(1000, groups[k]));
      ins = append(ins, k < 9 ? text_rb(1000, lines[(size_t)k].c_str())
                              : real_rb(1040, zt_strtod(lines[(size_t)k].c_str(), nullptr)));
      ins = append(ins, text_rb(1002, ZT_T("}")));
    }
    ads_name en;
    if (acdbEntMakeX(ins, en) == RTNORM) {
      dbf* tvp = dbf_new();
      if (tvp && dbf_define(tvp, RTENAME, ZT_T("-1"), RTSTR, ZT_T("5"), RTSTR, ZT_T("410"), RT3DPOINT, ZT_T("16"), 0) ==
                     RTNORM)
        read_both(en, tvp);
      dbf_free(tvp);
    }
    acutRelRb(ins);
  }
  host_doc_close_all();
  ldwg_free_all();
  cat_tabs_free();
  return 0;
}
