// A stand-in for the unpacking DLL "UNZIP32.DLL" of the installer's tests:
// its entry reads the archive's directory, unpacks each member (stored or
// deflated, through zlib) into the target folder, calls the print and
// listing callbacks and fills the totals. Built in variants: with the
// expected version block, with a wrong version, without a version block,
// and with the entry under another name.
#include <windows.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "setup/svc/unzip_dll.h"
#include "setup/svc/zip_dir.h"

namespace {

struct run {
  FILE* f;
  std::string target;
  int overwrite;
  unzip_callbacks* cb;
  int error;
};

void print(run* r, const std::string& text) {
  if (r->cb->print) r->cb->print(const_cast<char*>(text.c_str()), static_cast<unsigned long>(text.size()));
}

// Makes every folder of a path below the target.
void folders_make(const std::string& path) {
  for (size_t i = 0; i < path.size(); ++i)
    if (path[i] == '\\' && i > 2) CreateDirectoryA(path.substr(0, i).c_str(), nullptr);
}

bool data_read(run* r, const zip_member* m, std::vector<unsigned char>* out) {
  unsigned char h[30];
  if (fseek(r->f, static_cast<long>(m->local_off), SEEK_SET) != 0 || fread(h, 1, 30, r->f) != 30) return false;
  if (h[0] != 'P' || h[1] != 'K' || h[2] != 3 || h[3] != 4) return false;
  long skip = (h[26] | (h[27] << 8)) + (h[28] | (h[29] << 8));
  std::vector<unsigned char> packed(static_cast<size_t>(m->csize));
  if (fseek(r->f, skip, SEEK_CUR) != 0) return false;
  if (!packed.empty() && fread(packed.data(), 1, packed.size(), r->f) != packed.size()) return false;
  out->assign(static_cast<size_t>(m->usize), 0);
  if (m->method == 0) {
    if (packed.size() != out->size()) return false;
    *out = packed;
  } else if (m->method == 8) {
    z_stream z = {};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    z.next_in = packed.data();
    z.avail_in = static_cast<uInt>(packed.size());
    z.next_out = out->data();
    z.avail_out = static_cast<uInt>(out->size());
    int st = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (st != Z_STREAM_END || z.total_out != out->size()) return false;
  } else {
    return false;
  }
  return crc32(0, out->data(), static_cast<uInt>(out->size())) == m->crc;
}

int member(const zip_member* m, void* ctx) {
  auto* r = static_cast<run*>(ctx);
  std::string name(m->name, m->name_len);
  for (char& c : name)
    if (c == '/') c = '\\';
  std::string path = r->target + "\\" + name;
  if (r->cb->message) r->cb->message(static_cast<unsigned long>(m->usize), static_cast<unsigned long>(m->csize),
                                     name.c_str());
  r->cb->total_size += static_cast<unsigned long>(m->usize);
  r->cb->total_size_comp += static_cast<unsigned long>(m->csize);
  r->cb->num_members += 1;
  if (!name.empty() && name.back() == '\\') {
    folders_make(path);
    CreateDirectoryA(path.substr(0, path.size() - 1).c_str(), nullptr);
    print(r, "   creating: " + name);
    return 1;
  }
  std::vector<unsigned char> data;
  if (!data_read(r, m, &data)) {
    r->error = 3;
    return 0;
  }
  if (!r->overwrite && GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return 1;
  folders_make(path);
  FILE* out = fopen(path.c_str(), "wb");
  if (!out || (!data.empty() && fwrite(data.data(), 1, data.size(), out) != data.size())) {
    if (out) fclose(out);
    r->error = 50;
    return 0;
  }
  fclose(out);
  print(r, std::string(m->method ? "  inflating: " : " extracting: ") + name);
  return 1;
}

int file_read_at(void* ctx, uint64_t off, void* buf, size_t n) {
  FILE* f = static_cast<FILE*>(ctx);
  return fseek(f, static_cast<long>(off), SEEK_SET) == 0 && fread(buf, 1, n, f) == n;
}

}  // namespace

extern "C" __declspec(dllexport) int WINAPI VX_STANDIN_ENTRY(int, char**, int, char**, unzip_options* options,
                                                             unzip_callbacks* callbacks) {
  if (!options || !callbacks || !options->archive || !options->target) return 10;
  FILE* f = fopen(options->archive, "rb");
  if (!f) return 9;
  fseek(f, 0, SEEK_END);
  zip_src src = {f, static_cast<uint64_t>(ftell(f)), file_read_at};
  run r = {f, options->target, options->flags[UNZ_FLAG_OVERWRITE], callbacks, 0};
  while (!r.target.empty() && r.target.back() == '\\') r.target.pop_back();
  int st = zip_dir_read(&src, member, &r);
  fclose(f);
  if (st != ZIP_DIR_OK) return 3;
  return r.error;
}
