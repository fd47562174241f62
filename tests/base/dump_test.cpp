// The point printer and the formatted cell writer.
#include <cstdio>
#include <string>

#include "base/dump.h"
#include "base/list.h"
#include "base_fixture.h"

namespace {
class dump : public base_test {};

// What list_fprint_fmt writes for a cell, and the position after it.
std::string written(const list_cell* cell, const list_cell* fmt, int* pos) {
  FILE* fp = std::tmpfile();
  if (!fp) return "<no temporary file>";
  list_fprint_fmt(cell, fp, fmt, pos);
  std::string out;
  std::rewind(fp);
  for (int c; (c = std::fgetc(fp)) != EOF;) out.push_back((char)c);
  std::fclose(fp);
  return out;
}
}  // namespace

TEST_F(dump, point_printer) {
  const ads_point p = {1, -2.5, 1.23456};
  pt_print(p, ZT_T("pt1"));
  EXPECT_EQ(host_transcript(), "\nPoint pt1: X=1.0000  Y=-2.5000  Z=1.2346");
}

TEST_F(dump, cell_widths_and_precisions_from_the_format_list) {
  list_cell* fmt = build_list(RTSHORT, 8, RTSHORT, 3, RTSHORT, 0, RTSHORT, 5, 0);
  list_cell* r = build_list(RTREAL, 3.14159, 0);
  int pos = 0;
  EXPECT_EQ(written(r, fmt, &pos), "   3.142");
  EXPECT_EQ(pos, 1);  // on the precision cell; the caller steps past it
  pos = 2;
  EXPECT_EQ(written(r, fmt, &pos), "");  // width 0: nothing, no step
  EXPECT_EQ(pos, 2);
  list_cell* s = build_list(RTSTR, ZT_T("ABCDEFG"), 0);
  pos = 3;
  EXPECT_EQ(written(s, fmt, &pos), "ABCDE");
  list_cell* i = build_list(RTSHORT, 42, 0);
  EXPECT_EQ(written(i, fmt, &pos), "   42");
  ads_point pt = {1, 2, 3};
  list_cell* p = build_list(RT3DPOINT, pt, 0);
  pos = 0;
  EXPECT_EQ(written(p, fmt, &pos), "   1.000   2.000   3.000");
  // Past the end of the list: width 10, precision 2.
  pos = 9;
  EXPECT_EQ(written(r, fmt, &pos), "      3.14");
  for (list_cell* c : {fmt, r, s, i, p}) list_free(c);
}
