// Inserting an annotation block file: the first insert reads the file; once
// the drawing holds the block of that name, it is inserted by name, since
// inserting the file again makes the host ask whether to redefine it. The
// host asks for no attribute values (ATTREQ 0 during the insert): the
// annotation writes its value into the attribute itself.
#include "annotation/ann_engine.h"
#include "base/rb.h"
#include "cadkit/hcmd.h"
#include "cadkit/sysvar.h"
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
  int32_t attreq = 0;
  int asked = set_sysvar_int(ZT_T("ATTREQ"), 0, &attreq) == RTNORM;
  int rc = insert_blk(known ? name : file, pt, xs, ys, zs, rot_deg);
  int32_t none = 0;
  if (asked && attreq != 0) set_sysvar_int(ZT_T("ATTREQ"), attreq, &none);
  rb_release(known);
  return rc;
}
