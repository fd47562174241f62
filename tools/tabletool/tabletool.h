// The table tool: builds dBASE III table files (.DBF) from reviewable text
// sources. It makes the tables of the sample installation, of the sample
// project and of the test fixtures; it is not part of the system.
//
// The source format is described in README.md next to this file.
#pragma once

#include <string>
#include <vector>

struct tt_field {
  std::string name;  // 1 to 11 ASCII characters
  char type = 'C';   // dBASE type letter: C, N, F, D or L
  int len = 0;       // bytes, 1 to 255
  int dec = 0;       // decimal count, 0 to 15
};

struct tt_record {
  bool deleted = false;
  std::vector<std::string> cells;  // field bytes in the code page, unpadded
};

struct tt_table {
  int year = 2000, month = 1, day = 1;  // date of last update in the header
  std::vector<tt_field> fields;
  std::vector<tt_record> records;
};

// Parses a source text into a table. On a fault returns false and sets err
// to "line N: what is wrong".
bool tt_parse(const std::string& source, tt_table& out, std::string& err);

// Checks a table built in code (field kinds, cell counts and widths); the
// same rules the parser applies. Returns false with err set on a fault.
bool tt_check(const tt_table& t, std::string& err);

// The bytes of the .DBF file of a checked table: header, one descriptor per
// field with its offset inside the record, the 0x0D terminator, the records
// (character and other fields left-aligned, numeric fields right-aligned,
// blank-padded) and the end byte 0x1A.
std::vector<unsigned char> tt_build(const tt_table& t);

// Reads a source file, parses it and writes the table file. Returns false
// with err set on a fault (nothing is written then).
bool tt_convert_file(const std::string& source_path, const std::string& dbf_path, std::string& err);

// The Windows-1252 byte of a Unicode character; -1 when the code page has
// none.
int tt_cp1252_byte(unsigned long u);
