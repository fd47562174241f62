// Deleting, making, copying and renaming files and folders on Windows paths,
// with the refusals Windows makes.
#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "host/control.h"
#include "host/win.h"
#include "host/win/win_internal.h"

namespace {
// Carries out delete, mkdir, copy and move on Windows paths with Unix calls, testing beforehand
// for cases that Windows refuses and Unix allows. In the four operations err runs through a chain
// of steps: the first failure sets it, later steps are skipped, and the final code is journalled
// and returned, success included. Paths become real files through fs_resolve, directly for targets
// and through existing for sources that must be there. copy_bytes serves both the copy and a move
// between file systems.
unsigned long journal_op(const std::string& what, unsigned long code) {
  host_journal("file", what + " -> " + win_error_text(code));
  return code;
}

// The file here of a path that must exist (err: missing file or folder).
unsigned long existing(const std::string& win, std::string* real, struct stat* st) {
  bool missing_parent = false;
  unsigned long err = fs_resolve(win, real, &missing_parent);
  if (err) return err;
  // For C:\no\a.txt without a folder "no" the result is ERROR_PATH_NOT_FOUND; with the folder
  // there and the file absent it is ERROR_FILE_NOT_FOUND.
  if (stat(real->c_str(), st) != 0) return missing_parent ? ERROR_PATH_NOT_FOUND : ERROR_FILE_NOT_FOUND;
  return 0;
}

// Copies the bytes and the modification time of a file.
unsigned long copy_bytes(const std::string& from, const std::string& to, const struct stat& st) {
  FILE* in = std::fopen(from.c_str(), "rb");
  if (!in) return win_error_of_errno(errno);
  FILE* out = std::fopen(to.c_str(), "wb");
  if (!out) {
    unsigned long e = win_error_of_errno(errno);
    std::fclose(in);
    return e;
  }
  char buf[65536];
  size_t n;
  unsigned long err = 0;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
    if (std::fwrite(buf, 1, n, out) != n) {
      err = ERROR_WRITE_FAULT;
      break;
    }
  if (std::ferror(in)) err = ERROR_READ_FAULT;
  std::fclose(in);
  // fclose writes out what is still buffered, so a full disk may show up first here.
  if (std::fclose(out) != 0 && !err) err = ERROR_WRITE_FAULT;
  if (err) {
    std::remove(to.c_str());
    return err;
  }
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  utimensat(AT_FDCWD, to.c_str(), times, 0);
  return 0;
}
}  // namespace

int errno_of_win_error(unsigned long code) {
  switch (code) {
    case ERROR_SUCCESS: return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return EEXIST;
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_PARAMETER: return EINVAL;
    case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
    case ERROR_TOO_MANY_OPEN_FILES: return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY: return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    default: return EIO;
  }
}

unsigned long fs_delete_file(const std::string& win) {
  std::string real;
  struct stat st;
  unsigned long err = existing(win, &real, &st);
  // unlink depends on the folder's permissions, not the file's, and would remove a file without
  // its write bit; that bit stands for the read-only attribute here, as in fs_list.
  if (!err && (S_ISDIR(st.st_mode) || (st.st_mode & S_IWUSR) == 0)) err = ERROR_ACCESS_DENIED;
  if (!err && host_file_is_held(real)) err = ERROR_SHARING_VIOLATION;
  if (!err && unlink(real.c_str()) != 0) err = win_error_of_errno(errno);
  return journal_op("remove " + win, err);
}

unsigned long fs_make_dir(const std::string& win) {
  std::string real;
  bool missing_parent = false;
  unsigned long err = fs_resolve(win, &real, &missing_parent);
  struct stat st;
  if (!err && missing_parent) err = ERROR_PATH_NOT_FOUND;
  // fs_resolve has matched names without regard to case, so making TEMP beside an existing Temp is
  // refused, where mkdir alone could create both.
  if (!err && stat(real.c_str(), &st) == 0) err = ERROR_ALREADY_EXISTS;
  if (!err && mkdir(real.c_str(), 0777) != 0) err = win_error_of_errno(errno);
  return journal_op("mkdir " + win, err);
}

unsigned long fs_copy_file(const std::string& from, const std::string& to, bool fail_if_exists) {
  std::string rf, rt;
  struct stat sf, st;
  bool missing_parent = false;
  unsigned long err = existing(from, &rf, &sf);
  if (!err && S_ISDIR(sf.st_mode)) err = ERROR_ACCESS_DENIED;
  if (!err) err = fs_resolve(to, &rt, &missing_parent);
  if (!err && missing_parent) err = ERROR_PATH_NOT_FOUND;
  if (!err && stat(rt.c_str(), &st) == 0) {
    // Opening the target for writing empties it, so a copy onto the same inode would lose the
    // source before it was read.
    if (st.st_dev == sf.st_dev && st.st_ino == sf.st_ino) err = ERROR_SHARING_VIOLATION;  // onto itself
    else if (fail_if_exists) err = ERROR_FILE_EXISTS;
    else if (S_ISDIR(st.st_mode) || (st.st_mode & S_IWUSR) == 0) err = ERROR_ACCESS_DENIED;
    else if (host_file_is_held(rt)) err = ERROR_SHARING_VIOLATION;
  }
  if (!err) err = copy_bytes(rf, rt, sf);
  return journal_op("copy " + from + " " + to, err);
}

unsigned long fs_move(const std::string& from, const std::string& to) {
  std::string rf, rt;
  struct stat sf, st;
  bool missing_parent = false;
  unsigned long err = existing(from, &rf, &sf);
  if (!err && host_file_is_held(rf)) err = ERROR_SHARING_VIOLATION;
  if (!err) err = fs_resolve(to, &rt, &missing_parent);
  if (!err && missing_parent) err = ERROR_PATH_NOT_FOUND;
  // rename would silently replace an existing target file, so the target is looked for first.
  if (!err && stat(rt.c_str(), &st) == 0) {
    if (st.st_dev == sf.st_dev && st.st_ino == sf.st_ino) {
      // The same file under another case: the new spelling of the name.
      std::string given = to;
      // rt carries the spelling on disk, so renaming to it would change nothing. For a target
      // C:\t\PLAN.DWG and a stored /t/plan.dxf, name becomes PLAN.dxf and rt becomes /t/PLAN.dxf.
      size_t cut = given.find_last_of("\\/");
      std::string name = cut == std::string::npos ? given : given.substr(cut + 1);
      if (name.size() >= 4 && fold(name.substr(name.size() - 4)) == ".DWG")
        name = name.substr(0, name.size() - 4) + ".dxf";
      size_t slash = rt.rfind('/');
      rt = rt.substr(0, slash + 1) + name;
    } else {
      err = ERROR_ALREADY_EXISTS;
    }
  }
  if (!err && rename(rf.c_str(), rt.c_str()) != 0) {
    // rename cannot cross file systems; a file is then copied and its source removed after the
    // copy succeeded, while a folder gets the error.
    if (errno == EXDEV && !S_ISDIR(sf.st_mode)) {
      err = copy_bytes(rf, rt, sf);
      if (!err && unlink(rf.c_str()) != 0) err = win_error_of_errno(errno);
    } else {
      err = win_error_of_errno(errno);
    }
  }
  return journal_op("rename " + from + " " + to, err);
}
#endif
