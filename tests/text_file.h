// Reading back the files a test's run wrote.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The whole file as its bytes ("" when it cannot be read).
inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A text file the system wrote in text mode, with its line ends as "\n"
// (a Windows build writes "\r\n").
inline std::string read_text_lines(const std::string& path) {
  std::string t = read_text(path), out;
  for (char ch : t)
    if (ch != '\r') out += ch;
  return out;
}
