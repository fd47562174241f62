// Inserting an annotation block file: the first insert reads the file; once
// the drawing holds the block of that name, it is inserted by name, since
// inserting the file again makes the host ask whether to redefine it.
#include "annotation/ann_engine.h"
#include "base/rb.h"
#include "cadkit/hcmd.h"
#include "host/db.h"

int ann_insert_file(const zt_char* file, const ads_point pt, double xs, double ys, double zs, double rot_deg) {
  if (!file || !pt) return RTERROR;
  const zt_char* base = file;
  for (const zt_char* c = file; *c; c++)
    if (*c == ZT_T('\\') || *c == ZT_T('/')) base = c + 1;
  zt_char name[261];
  zt_strcpy_s(name, 261, base);
  size_t n = zt_strlen(name);
  if (n > 4 && zt_stricmp(name + n - 4, ZT_T(".DWG")) == 0) name[n - 4] = 0;
  struct resbuf* known = name[0] ? acdbTblSearch(ZT_T("BLOCK"), name, 0) : nullptr;
  int rc = insert_blk(known ? name : file, pt, xs, ys, zs, rot_deg);
  rb_release(known);
  return rc;
}
