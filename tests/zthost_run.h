// Runs a program of the build from a test, as a person runs it from a command
// line but without any shell: the arguments reach the program exactly as they
// are given (quoted by the Windows rules on a Windows build), standard input
// comes from a file or the null device, and the test gets the program's
// standard output and error and its exit status.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct zt_run_result {
  int status = -1;  // the exit status; -1 when the program did not start or did not exit normally
  std::string out;  // standard output, with standard error in it unless kept apart
  std::string err;  // standard error, when kept apart
};

struct zt_run_spec {
  std::string program;            // the program file (see zt_program)
  std::vector<std::string> args;  // its arguments, without the program's name
  std::string input;              // the file read as standard input; "" the null device
  std::string work_dir;           // the folder the program starts in; "" the test's own
  bool err_apart = false;         // standard error kept apart from the output
};

zt_run_result zt_run(const zt_run_spec& spec);

// The program with the arguments, standard error in the output.
zt_run_result zt_run(const std::string& program, const std::vector<std::string>& args,
                     const std::string& input = std::string());

// A program of the build in a folder: "zthost" is zthost.exe on Windows.
std::string zt_program(const std::filesystem::path& dir, const std::string& name);

// A file or folder as the programs of the build take it on their command
// line: on Windows its absolute Windows path (drive and backslashes), elsewhere
// the path as it stands.
std::string zt_arg_path(const std::filesystem::path& p);

// The build folder of the tests: $ZT_BINARY_DIR, set by ctest, else the one
// the test program was built in (fallback, may be nullptr).
std::filesystem::path zt_test_binary_dir(const char* fallback);

// The whole content of a file, as bytes ("" when it cannot be read).
std::string zt_read_file(const std::filesystem::path& path);

// A program's output split into its lines.
std::vector<std::string> zt_out_lines(const std::string& out);

// The first of the lines that begins with the prefix, or "".
std::string zt_line_with(const std::vector<std::string>& lines, const std::string& prefix);

// One argument quoted for a Windows command line, so that the program's
// argument parser gives it back unchanged.
std::string zt_win_quote_arg(const std::string& arg);
