// The C-library file functions of the system on Windows paths, with the
// Windows text mode: "\n" is written as CR LF, CR LF is read as "\n", and a
// Ctrl-Z ends a text file on reading.
//
// A text stream is a stream of our own (fopencookie) over a binary stream of
// the file, so the system gets an ordinary FILE*. Its positions (ftell,
// fseek) count characters as the program sees them, a CR LF pair being one;
// they are consistent among themselves, which is what C asks of text
// positions.
#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/control.h"
#include "host/files.h"
#include "host/format.h"
#include "host/win.h"
#include "host/runtime/file_faults.h"
#include "host/win/win_internal.h"

namespace {
const int CTRL_Z = 0x1A;

struct text_stream {
  FILE* f;             // binary stream of the file
  std::string name;    // the Windows path, for the journal of injected failures
  bool append;         // every write goes to the end
  bool at_ctrl_z;      // reading stopped at a Ctrl-Z
  int last;            // 0 none, 1 read, 2 write (the stream beneath needs a seek between)
  long long pos;       // position in characters
  long long end;       // length in characters, -1 when not known
};

void turn(text_stream* t, int op) {
  if (t->last && t->last != op) fseeko(t->f, 0, SEEK_CUR);
  t->last = op;
}

// The next character of the text, or EOF at the end or at a Ctrl-Z.
int next_char(text_stream* t) {
  if (t->at_ctrl_z) return EOF;
  int c = std::fgetc(t->f);
  if (c == EOF) return EOF;
  if (c == CTRL_Z) {
    std::ungetc(c, t->f);
    t->at_ctrl_z = true;
    return EOF;
  }
  if (c == '\r') {
    int n = std::fgetc(t->f);
    if (n == '\n') return '\n';
    if (n != EOF) std::ungetc(n, t->f);
  }
  return c;
}

ssize_t text_read(void* cookie, char* buf, size_t size) {
  text_stream* t = (text_stream*)cookie;
  turn(t, 1);
  size_t k = 0;
  while (k < size) {
    int c = next_char(t);
    if (c == EOF) break;
    buf[k++] = (char)c;
  }
  if (k == 0 && std::ferror(t->f)) return -1;
  t->pos += (long long)k;
  return (ssize_t)k;
}

ssize_t text_write(void* cookie, const char* buf, size_t size) {
  text_stream* t = (text_stream*)cookie;
  if (host_file_fault(HOST_FILE_WRITE, t->name)) {
    errno = ENOSPC;
    return -1;
  }
  turn(t, 2);
  for (size_t i = 0; i < size; i++) {
    if (buf[i] == '\n' && std::fputc('\r', t->f) == EOF) return -1;
    if (std::fputc((unsigned char)buf[i], t->f) == EOF) return -1;
  }
  if (t->append) {
    t->pos = (t->end < 0 ? t->pos : t->end) + (long long)size;
    t->end = t->pos;
  } else {
    t->pos += (long long)size;
    if (t->end >= 0 && t->pos > t->end) t->end = t->pos;
    else t->end = -1;  // an overwrite inside the text may change its length
  }
  return (ssize_t)size;
}

// Moves to a character position, counting from the start of the file.
int move_to(text_stream* t, long long target) {
  if (target < 0) {
    errno = EINVAL;
    return -1;
  }
  t->last = 0;
  if (target < t->pos || t->at_ctrl_z) {
    if (fseeko(t->f, 0, SEEK_SET) != 0) return -1;
    t->pos = 0;
    t->at_ctrl_z = false;
  } else if (fseeko(t->f, 0, SEEK_CUR) != 0) {
    return -1;
  }
  while (t->pos < target) {
    if (next_char(t) == EOF) break;
    t->pos++;
  }
  if (t->pos < target) {
    // Past the end: the bytes beyond it, as a binary seek would.
    if (t->end < 0) t->end = t->pos;
    t->at_ctrl_z = false;
    if (fseeko(t->f, target - t->pos, SEEK_CUR) != 0) return -1;
    t->pos = target;
  }
  t->last = 0;
  return 0;
}

// The length in characters, counted once from the start of the file.
long long text_length(text_stream* t) {
  if (t->end >= 0) return t->end;
  if (t->last == 2) std::fflush(t->f);
  off_t here = ftello(t->f);
  bool stopped = t->at_ctrl_z;
  if (here < 0 || fseeko(t->f, 0, SEEK_SET) != 0) return -1;
  t->at_ctrl_z = false;
  long long n = 0;
  while (next_char(t) != EOF) n++;
  t->at_ctrl_z = stopped;
  if (fseeko(t->f, here, SEEK_SET) != 0) return -1;
  t->last = 0;
  t->end = n;
  return n;
}

int text_seek(void* cookie, off64_t* offset, int whence) {
  text_stream* t = (text_stream*)cookie;
  long long target;
  if (whence == SEEK_SET) target = *offset;
  else if (whence == SEEK_CUR) target = t->pos + *offset;
  else if (whence == SEEK_END) {
    long long n = text_length(t);
    if (n < 0) return -1;
    target = n + *offset;
  } else {
    errno = EINVAL;
    return -1;
  }
  if (target == t->pos && !t->at_ctrl_z) {
    if (fseeko(t->f, 0, SEEK_CUR) != 0) return -1;
    t->last = 0;
  } else if (move_to(t, target) != 0) {
    return -1;
  }
  *offset = t->pos;
  return 0;
}

int text_close(void* cookie) {
  text_stream* t = (text_stream*)cookie;
  int r = std::fclose(t->f);
  if (host_file_fault(HOST_FILE_CLOSE, t->name)) {
    errno = EIO;
    r = -1;
  }
  delete t;
  return r == 0 ? 0 : -1;
}

// A binary stream passed through as it is, so that injected write and close
// failures reach it too (used only while such failures are armed).
struct bin_stream {
  FILE* f;
  std::string name;
};

ssize_t bin_read(void* cookie, char* buf, size_t size) {
  bin_stream* b = (bin_stream*)cookie;
  size_t n = std::fread(buf, 1, size, b->f);
  return n == 0 && std::ferror(b->f) ? -1 : (ssize_t)n;
}

ssize_t bin_write(void* cookie, const char* buf, size_t size) {
  bin_stream* b = (bin_stream*)cookie;
  if (host_file_fault(HOST_FILE_WRITE, b->name)) {
    errno = ENOSPC;
    return -1;
  }
  size_t n = std::fwrite(buf, 1, size, b->f);
  return n == 0 && size > 0 ? -1 : (ssize_t)n;
}

int bin_seek(void* cookie, off64_t* offset, int whence) {
  bin_stream* b = (bin_stream*)cookie;
  if (fseeko(b->f, (off_t)*offset, whence) != 0) return -1;
  off_t at = ftello(b->f);
  if (at < 0) return -1;
  *offset = at;
  return 0;
}

int bin_close(void* cookie) {
  bin_stream* b = (bin_stream*)cookie;
  int r = std::fclose(b->f);
  if (host_file_fault(HOST_FILE_CLOSE, b->name)) {
    errno = EIO;
    r = -1;
  }
  delete b;
  return r == 0 ? 0 : -1;
}

// A C mode with the Windows letters: "r", "w" or "a", then any of "+", "b",
// "t" (text, the default), "x" and the hints Windows accepts ("c", "n", "N",
// "S", "R", "T", "D"). Returns false for anything else.
bool parse_mode(const std::string& m, char* kind, bool* plus, bool* binary, bool* excl) {
  if (m.empty() || (m[0] != 'r' && m[0] != 'w' && m[0] != 'a')) return false;
  *kind = m[0];
  *plus = *binary = *excl = false;
  for (size_t i = 1; i < m.size(); i++) {
    switch (m[i]) {
      case '+': *plus = true; break;
      case 'b': *binary = true; break;
      case 'x': *excl = true; break;
      case 't': case 'c': case 'n': case 'N': case 'S': case 'R': case 'T': case 'D': break;
      default: return false;
    }
  }
  return !(*excl && *kind != 'w');
}

FILE* fail_open(const std::string& mode, const std::string& path, unsigned long code) {
  host_journal("file", "open " + mode + " " + path + " -> " + win_error_text(code));
  errno = errno_of_win_error(code);
  return nullptr;
}

// Removes a Ctrl-Z that ends the file (Windows does so for "a+").
void drop_final_ctrl_z(FILE* f) {
  if (fseeko(f, -1, SEEK_END) != 0) return;
  int c = std::fgetc(f);
  if (c != CTRL_Z) return;
  off_t len = ftello(f);
  std::fflush(f);
  if (ftruncate(fileno(f), len - 1) == 0) fseeko(f, 0, SEEK_END);
}
}  // namespace

FILE* zt_fopen(const zt_char* path, const zt_char* mode) {
  std::string p = zc_to_utf8(path), m = zc_to_utf8(mode);
  char kind;
  bool plus, binary, excl;
  if (!path || !mode || !parse_mode(m, &kind, &plus, &binary, &excl))
    return fail_open(m, p, ERROR_INVALID_PARAMETER);
  std::string real;
  bool missing_parent = false;
  unsigned long err = fs_resolve(p, &real, &missing_parent);
  if (err) return fail_open(m, p, err);
  if (host_file_fault(HOST_FILE_OPEN, p)) return fail_open(m, p, ERROR_WRITE_FAULT);
  struct stat st;
  bool exists = stat(real.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return fail_open(m, p, ERROR_ACCESS_DENIED);
  if (!exists && kind == 'r') return fail_open(m, p, missing_parent ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND);
  if (!exists && missing_parent) return fail_open(m, p, ERROR_PATH_NOT_FOUND);
  if (exists && excl) return fail_open(m, p, ERROR_FILE_EXISTS);
  if (exists && (kind != 'r' || plus) && host_file_is_held(real)) return fail_open(m, p, ERROR_SHARING_VIOLATION);
  if (exists && kind != 'r' && (st.st_mode & S_IWUSR) == 0) return fail_open(m, p, ERROR_ACCESS_DENIED);
  std::string cmode(1, kind);
  if (plus) cmode += "+";
  std::string bmode = cmode + "b" + (excl ? "x" : "");
  FILE* f = std::fopen(real.c_str(), bmode.c_str());
  if (!f) return fail_open(m, p, win_error_of_errno(errno));
  if (binary) {
    if (!host_file_faults_armed()) return f;
    bin_stream* b = new bin_stream{f, p};
    cookie_io_functions_t bio{bin_read, bin_write, bin_seek, bin_close};
    FILE* out = fopencookie(b, cmode.c_str(), bio);
    if (!out) {
      std::fclose(f);
      delete b;
      return fail_open(m, p, ERROR_NOT_ENOUGH_MEMORY);
    }
    return out;
  }
  text_stream* t = new text_stream{f, p, kind == 'a', false, 0, 0, -1};
  if (kind == 'w') t->end = 0;
  if (kind == 'a') {
    if (plus) drop_final_ctrl_z(f);
    std::rewind(f);
    if (text_length(t) < 0) t->end = -1;
  }
  cookie_io_functions_t io{text_read, text_write, text_seek, text_close};
  FILE* out = fopencookie(t, cmode.c_str(), io);
  if (!out) {
    std::fclose(f);
    delete t;
    return fail_open(m, p, ERROR_NOT_ENOUGH_MEMORY);
  }
  return out;
}

int zt_vfprintf(FILE* fp, const zt_char* fmt, va_list ap) {
  if (!fp || !fmt) return -1;
  std::basic_string<zt_char> text;
  if (zt_format_append(text, fmt, ap) != 0) return -1;
  std::string bytes;
  bytes.reserve(text.size());
  for (zt_char c : text) bytes.push_back((char)zt_cp_from_char(c, nullptr));
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), fp) != bytes.size()) return -1;
  return (int)text.size();
}

int zt_fprintf(FILE* fp, const zt_char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  int r = zt_vfprintf(fp, fmt, ap);
  va_end(ap);
  return r;
}

static int errno_result(unsigned long code, bool rename_op = false) {
  if (!code) return 0;
  // Windows' rename reports an existing destination as EACCES.
  errno = rename_op && code == ERROR_ALREADY_EXISTS ? EACCES : errno_of_win_error(code);
  return -1;
}

int zt_remove(const zt_char* path) {
  if (!path) return errno_result(ERROR_INVALID_PARAMETER);
  return errno_result(fs_delete_file(zc_to_utf8(path)));
}

int zt_rename(const zt_char* from, const zt_char* to) {
  if (!from || !to) return errno_result(ERROR_INVALID_PARAMETER);
  if (host_file_fault(HOST_FILE_RENAME, zc_to_utf8(from))) return errno_result(ERROR_WRITE_FAULT);
  return errno_result(fs_move(zc_to_utf8(from), zc_to_utf8(to)), true);
}

int zt_mkdir(const zt_char* path) {
  if (!path) return errno_result(ERROR_INVALID_PARAMETER);
  return errno_result(fs_make_dir(zc_to_utf8(path)));
}

static int stat_kind(const zt_char* path) {
  if (!path) return 0;
  std::string real;
  if (fs_resolve(zc_to_utf8(path), &real)) return 0;
  struct stat st;
  if (stat(real.c_str(), &st) != 0) return 0;
  return S_ISDIR(st.st_mode) ? 2 : 1;
}

int zt_file_exists(const zt_char* path) { return stat_kind(path) == 1; }

int zt_dir_exists(const zt_char* path) { return stat_kind(path) == 2; }
#endif
