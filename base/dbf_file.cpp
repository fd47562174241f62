// Opening and closing .DBF files, the record walk and the value conversions.
#include "base/dbf_file.h"

#include "base/mem.h"
#include "host/files.h"

#include <climits>
#include <cstring>

namespace {

uint32_t get32(const unsigned char* b) {
  return (uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24);
}

uint16_t get16(const unsigned char* b) { return (uint16_t)(b[0] | (b[1] << 8)); }

bool seek_to(FILE* fp, long long pos) {
  if (pos < 0 || pos > LONG_MAX) return false;
  return std::fseek(fp, (long)pos, SEEK_SET) == 0;
}

// The fields must tile the record: each inside it after the flag, none
// overlapping another, and together exactly the record length. Then every
// in-place write stays inside its own record and field. NULL when they do,
// else what is wrong.
const zt_char* fields_tile_record(const dbf_file* f) {
  long sum = 1;
  for (int i = 1; i <= f->nfields; i++) {
    const fld_desc& a = f->desc[i];
    if (a.disp < 1 || a.disp + a.len > f->rec_len) return ZT_T("bad field (offset or length outside the record)");
    for (int j = 1; j < i; j++) {
      const fld_desc& b = f->desc[j];
      if (a.len > 0 && b.len > 0 && a.disp < b.disp + b.len && b.disp < a.disp + a.len)
        return ZT_T("bad field (two fields overlap)");
    }
    sum += a.len;
  }
  return sum == f->rec_len ? nullptr : ZT_T("bad header (record length is not the sum of the field lengths)");
}

// Reads the descriptor list; 0 or -2 with *why saying what is wrong.
int read_header(dbf_file* f, const zt_char** why) {
  FILE* fp = f->file;
  unsigned char h[32];
  auto bad = [why](const zt_char* text) {
    *why = text;
    return DBF_BAD_HEADER;
  };
  if (std::fread(h, 1, 32, fp) != 32) return bad(ZT_T("truncated (the header is cut short)"));
  uint32_t nrec = get32(h + 4);
  if (nrec > (uint32_t)INT32_MAX) return bad(ZT_T("bad header (record count)"));
  f->nrec = (int32_t)nrec;
  f->hdr_len = get16(h + 8);
  f->rec_len = get16(h + 10);
  int n = 0;
  bool terminated = false;
  long long at = 32;
  unsigned char d[32];
  for (;;) {
    // The first byte tells a descriptor from the terminator; an empty table
    // may end after its last descriptor.
    size_t got = std::fread(d, 1, 1, fp);
    if (got == 1 && d[0] == 0x0D) {
      terminated = true;
      break;
    }
    if (got == 1) got += std::fread(d + 1, 1, 10, fp);
    if (got < 11) {
      if (n == 0 || f->nrec > 0) return bad(ZT_T("truncated (the field descriptors are cut short)"));
      break;
    }
    if (++n > DBF_MAX_FIELDS) {
      acutPrintf(ZT_T("\n**ERROR: maximum number of fields exceded = 70"));
      return bad(ZT_T("bad header (more than 70 fields)"));
    }
    if (f->nrec > 0 && at > f->hdr_len) return bad(ZT_T("bad header (no end of the field descriptors)"));
    if (std::fread(d + 11, 1, 7, fp) != 7) return bad(ZT_T("truncated (the field descriptors are cut short)"));
    fld_desc& fd = f->desc[n];
    // The name is at most 10 bytes: byte 10 always ends it.
    const zt_char* cp = dbf_cp_table();
    int k = 0;
    for (; k < 10 && d[k]; k++) fd.name[k] = cp[d[k]];
    fd.name[k] = 0;
    fd.type[0] = d[11] ? cp[d[11]] : 0;
    fd.type[1] = 0;
    fd.disp = (short)get16(d + 12);
    fd.len = (short)d[16];
    fd.dec = (short)d[17];
    at += 32;
    if (!seek_to(fp, at)) return bad(ZT_T("truncated (the field descriptors are cut short)"));
  }
  f->nfields = (short)n;
  // Writers that leave the reserved offset bytes at zero record no offsets:
  // the fields then follow each other in descriptor order after the flag.
  bool no_offsets = n > 0;
  for (int i = 1; i <= n; i++)
    if (f->desc[i].disp != 0) no_offsets = false;
  if (no_offsets) {
    long at_field = 1;
    for (int i = 1; i <= n; i++) {
      if (at_field > SHRT_MAX) return bad(ZT_T("bad field (offset or length outside the record)"));
      f->desc[i].disp = (short)at_field;
      at_field += f->desc[i].len;
    }
  }
  // The records must not begin inside the descriptors.
  long long desc_end = 32 + 32LL * n + (terminated ? 1 : 0);
  if (f->hdr_len < desc_end) return bad(ZT_T("bad header (header length)"));
  if (f->rec_len < 1) return bad(ZT_T("bad header (record length)"));
  if (const zt_char* wrong = fields_tile_record(f)) return bad(wrong);
  return DBF_OPEN_OK;
}

}  // namespace

const zt_char* dbf_cp_table() {
  static const struct table {
    zt_char c[256];
    table() {
      for (int i = 0; i < 256; i++) c[i] = zt_cp_to_char((unsigned char)i);
    }
  } t;
  return t.c;
}

FILE* dbf_fopen(const zt_char* path, const zt_char* mode) { return zt_fopen(path, mode); }

void dbf_file_init(dbf_file* f) {
  std::memset(f, 0, sizeof *f);
}

int dbf_open(const zt_char* path, dbf_file* f, const zt_char* mode) {
  if (!f) return DBF_OPEN_FAIL;
  f->is_open = 0;
  f->file = nullptr;
  f->nfields = 0;
  if (!path || !mode) return DBF_OPEN_FAIL;
  if (zt_strcpy_s(f->path, DBF_PATH_CAP, path) != 0) {
    acutPrintf(ZT_T("\n**ERROR: path of table too long: %s"), path);
    f->path[0] = 0;
    return DBF_OPEN_FAIL;
  }
  FILE* fp = dbf_fopen(path, mode);
  if (!fp) return DBF_OPEN_FAIL;
  std::setvbuf(fp, nullptr, _IOFBF, 1 << 16);
  f->file = fp;
  const zt_char* why = ZT_T("");
  int rc = read_header(f, &why);
  if (rc != DBF_OPEN_OK) {
    // The caller reports the table as it reports a missing one; this line
    // tells a damaged file from a missing one.
    acutPrintf(ZT_T("\n**ERROR: damaged table %s: %s"), path, why);
    std::fclose(fp);
    f->file = nullptr;
    f->nfields = 0;
    return rc;
  }
  f->is_open = 1;
  return DBF_OPEN_OK;
}

int dbf_close(dbf_file* f) {
  if (!f || !f->file) return DBF_NOT_OPEN;
  int rc = std::fclose(f->file);
  f->file = nullptr;
  f->is_open = 0;
  return rc == 0 ? RTNORM : RTERROR;
}

int dbf_field_no(const dbf_file* f, const zt_char* name) {
  int found = 0;
  for (int i = 1; i <= f->nfields; i++)
    if (zt_strcmp(f->desc[i].name, name) == 0) found = i;
  return found;
}

int dbf_walk_begin(dbf_walk* w, dbf_file* f) {
  w->f = f;
  w->done = 0;
  w->pos = 0;
  if (!f || !f->file || !f->is_open) return DBF_NOT_OPEN;
  if (!seek_to(f->file, f->hdr_len)) return DBF_IO_ERROR;
  return RTNORM;
}

int dbf_walk_next(dbf_walk* w) {
  dbf_file* f = w->f;
  while (w->done < f->nrec) {
    long long start = (long long)f->hdr_len + (long long)f->rec_len * w->done;
    size_t got = std::fread(w->rec, 1, f->rec_len, f->file);
    w->done++;
    if (got < 1) return DBF_IO_ERROR;
    if (w->rec[0] == '*') {
      // A deleted record is not read; a short last one ends the walk.
      if (got < f->rec_len) return w->done == f->nrec ? 0 : DBF_IO_ERROR;
      continue;
    }
    if (got < f->rec_len) return DBF_IO_ERROR;
    w->pos = start + 1;
    return 1;
  }
  return 0;
}

long dbf_value_text(const unsigned char* b, int n, bool ctl_rule, zt_char* dst, size_t cap) {
  if (cap == 0) return -1;
  const zt_char* cp = dbf_cp_table();
  int k = 0;
  if (n > 0 && ctl_rule && b[0] < 0x20) {
    if (cap < 2) return -1;
    dst[k++] = ZT_T(' ');
  }
  for (int i = k; i < n && b[i]; i++) {
    if ((size_t)k + 1 >= cap) {
      dst[0] = 0;
      return -1;
    }
    dst[k++] = cp[b[i]];
  }
  dst[k] = 0;
  return k;
}

int dbf_value_into(const unsigned char* b, int n, bool ctl_rule, const zt_char* cp, zt_char* dst) {
  int i = 0;
  if (n > 0 && ctl_rule && b[0] < 0x20) dst[i++] = ZT_T(' ');
  // One pass: the field's width bounds it, a NUL byte ends it.
  for (; i < n; i++) {
    unsigned char c = b[i];
    if (!c) break;
    dst[i] = cp[c];
  }
  dst[i] = 0;
  return i;
}

zt_char* dbf_value_dup(const unsigned char* b, int n, bool ctl_rule) {
  int start = (n > 0 && ctl_rule && b[0] < 0x20) ? 1 : 0;
  const void* nul = n > start ? std::memchr(b + start, 0, (size_t)(n - start)) : nullptr;
  int len = nul ? (int)((const unsigned char*)nul - b) : (n > start ? n : start);
  zt_char* t = wstr_alloc((short)len);
  if (!t) return nullptr;
  const zt_char* cp = dbf_cp_table();
  if (start) t[0] = ZT_T(' ');
  for (int i = start; i < len; i++) t[i] = cp[b[i]];
  t[len] = 0;
  return t;
}

int dbf_value_bytes(const zt_char* v, int len, unsigned char* out) {
  int i = 0;
  if (v) {
    for (; i < len && v[i]; i++) {
      int ok = 1;
      out[i] = zt_cp_from_char(v[i], &ok);
      if (!ok) return RTERROR;
    }
  }
  for (; i < len; i++) out[i] = ' ';
  return RTNORM;
}

long dbf_key_bytes(const zt_char* v, unsigned char* out, size_t cap) {
  size_t i = 0;
  for (; v[i]; i++) {
    if (i >= cap) return -1;
    int ok = 1;
    out[i] = zt_cp_from_char(v[i], &ok);
    if (!ok) return -1;
  }
  return (long)i;
}

bool dbf_bytes_begin_with(const unsigned char* field, int n, const unsigned char* key, long klen) {
  if (klen > n) return false;
  // The key holds no NUL, so equal bytes also mean the field's text has not
  // ended before the key's end.
  return std::memcmp(field, key, (size_t)klen) == 0;
}

int dbf_write_at(FILE* fp, long long pos, const void* bytes, size_t n) {
  if (!seek_to(fp, pos)) return DBF_IO_ERROR;
  if (n && std::fwrite(bytes, 1, n, fp) != n) return DBF_IO_ERROR;
  if (std::fseek(fp, 0, SEEK_CUR) != 0) return DBF_IO_ERROR;
  return RTNORM;
}

int dbf_write_count(FILE* fp, int32_t nrec) {
  unsigned char b[4];
  uint32_t v = (uint32_t)nrec;
  for (int k = 0; k < 4; k++) b[k] = (unsigned char)((v >> (8 * k)) & 0xFF);
  return dbf_write_at(fp, 4, b, 4);
}
