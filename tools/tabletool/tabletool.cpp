// The table tool's parser and writer.
#include "tabletool.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Windows-1252 characters of bytes 0x80 .. 0x9F; the five bytes the code
// page leaves undefined stand for the C1 control of the same value.
const unsigned short k_cp1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string at_line(int line, const std::string& what) {
  return "line " + std::to_string(line) + ": " + what;
}

// Decodes one UTF-8 sequence at s[i]; returns the code point and advances
// i, or returns -1 for a malformed sequence.
long utf8_next(const std::string& s, size_t& i) {
  // The caller must pass i below s.size(). On a malformed sequence i stays where it was, so
  // callers have to stop there instead of looping on.
  unsigned char c = (unsigned char)s[i];
  if (c < 0x80) {
    i++;
    return c;
  }
  // n counts the continuation bytes, and u starts with the payload bits of the lead byte. E2 82 AC
  // gives n = 2 and u = 2, then 0x82, then 0x20AC.
  int n = 0;
  unsigned long u = 0;
  if ((c & 0xE0) == 0xC0) {
    n = 1;
    u = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    n = 2;
    u = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    n = 3;
    u = c & 0x07;
  } else {
    return -1;
  }
  for (int k = 1; k <= n; k++) {
    if (i + k >= s.size()) return -1;
    unsigned char d = (unsigned char)s[i + k];
    if ((d & 0xC0) != 0x80) return -1;
    u = (u << 6) | (d & 0x3F);
  }
  // Overlong forms and surrogates are not text.
  if ((n == 1 && u < 0x80) || (n == 2 && u < 0x800) || (n == 3 && u < 0x10000) || u > 0x10FFFF ||
      (u >= 0xD800 && u <= 0xDFFF))
    return -1;
  // Only a sequence that passed every test moves i, past the lead byte and its n continuation
  // bytes.
  i += n + 1;
  return (long)u;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) a++;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) b--;
  return s.substr(a, b - a);
}

// A run of blanks counts as one separator, so the field lines of a source may be aligned in
// columns.
std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Takes plain digits only, without sign or blanks, and leaves v untouched on failure. The limit of
// six characters keeps r at 999999 or less, so the sum cannot overflow an int.
bool parse_int(const std::string& s, int lo, int hi, int& v) {
  if (s.empty() || s.size() > 6) return false;
  int r = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    r = r * 10 + (c - '0');
  }
  if (r < lo || r > hi) return false;
  v = r;
  return true;
}

// Splits a record line into cells and converts each to code-page bytes.
// Cells are separated by '|' and lose their surrounding blanks; a cell in
// double quotes is taken as written, with the escapes \" \\ \| and \xHH.
bool split_cells(const std::string& line, int ln, std::vector<std::string>& cells, std::string& err) {
  size_t i = 0, n = line.size();
  // Each pass reads one cell and stops at its separator or at the end of the line. An empty line
  // still gives one empty cell, and a line ending in a separator gives an empty last cell.
  for (;;) {
    while (i < n && (line[i] == ' ' || line[i] == '\t')) i++;
    std::string bytes;
    if (i < n && line[i] == '"') {
      i++;
      bool closed = false;
      while (i < n) {
        char c = line[i];
        if (c == '"') {
          closed = true;
          i++;
          break;
        }
        if (c == '\\') {
          // A backslash as the last character leaves closed false, so it is reported as a value
          // that is not closed.
          if (i + 1 >= n) break;
          char e = line[i + 1];
          if (e == '"' || e == '\\' || e == '|') {
            bytes.push_back(e);
            i += 2;
          } else if (e == 'x' && i + 3 < n && hex_digit(line[i + 2]) >= 0 && hex_digit(line[i + 3]) >= 0) {
            // The byte goes into the cell as it is, without the code-page lookup, so \x41 stores 4
            // * 16 + 1 = 65. This way a source can hold bytes that have no readable character.
            bytes.push_back((char)(hex_digit(line[i + 2]) * 16 + hex_digit(line[i + 3])));
            i += 4;
          } else {
            err = at_line(ln, "unknown escape in quoted value");
            return false;
          }
          continue;
        }
        long u = utf8_next(line, i);
        int b = u < 0 ? -1 : tt_cp1252_byte((unsigned long)u);
        if (b < 0) {
          err = at_line(ln, u < 0 ? "malformed UTF-8" : "character outside the code page Windows-1252");
          return false;
        }
        bytes.push_back((char)b);
      }
      if (!closed) {
        err = at_line(ln, "quoted value not closed");
        return false;
      }
      while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) i++;
      // After the closing quote only blanks may come before the next separator; i now stands on
      // that separator or at the end, as the loop's tail expects.
      if (i < n && line[i] != '|') {
        err = at_line(ln, "text after a quoted value");
        return false;
      }
    } else {
      // The cell is cut at the separator before it is decoded. This works on raw bytes because
      // every byte of a multi-byte UTF-8 sequence is 0x80 or higher and cannot look like '|'.
      // Backslashes have no special meaning here, and neither do quotes after the first character.
      size_t j = i;
      while (j < n && line[j] != '|') j++;
      std::string raw = trim(line.substr(i, j - i));
      size_t k = 0;
      while (k < raw.size()) {
        long u = utf8_next(raw, k);
        int b = u < 0 ? -1 : tt_cp1252_byte((unsigned long)u);
        if (b < 0) {
          err = at_line(ln, u < 0 ? "malformed UTF-8" : "character outside the code page Windows-1252");
          return false;
        }
        bytes.push_back((char)b);
      }
      i = j;
    }
    cells.push_back(bytes);
    if (i >= n) break;
    // When the separator was the last character, i now equals n and the next pass adds the empty
    // last cell.
    i++;  // the separator
  }
  return true;
}

// Accepts an optional sign, digits and at most one point. "5." and ".5" pass, while an empty
// string, "-" and "." fail for want of a digit. Exponents and inner blanks are refused.
bool is_number(const std::string& s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) i++;
  bool digits = false, point = false;
  for (; i < s.size(); i++) {
    if (s[i] >= '0' && s[i] <= '9') {
      digits = true;
    } else if (s[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

bool check_field(const tt_field& f, std::string& err) {
  if (f.name.empty() || f.name.size() > 11) {
    err = "field name \"" + f.name + "\" must have 1 to 11 characters";
    return false;
  }
  for (char c : f.name) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) {
      err = "field name \"" + f.name + "\" may hold only letters, digits and _";
      return false;
    }
  }
  if (f.type != 'C' && f.type != 'N' && f.type != 'F' && f.type != 'D' && f.type != 'L') {
    err = "field " + f.name + ": type must be C, N, F, D or L";
    return false;
  }
  // The length has to fit the single byte that tt_build gives it in the field descriptor.
  if (f.len < 1 || f.len > 255) {
    err = "field " + f.name + ": length must be 1 to 255";
    return false;
  }
  if ((f.type == 'D' && f.len != 8) || (f.type == 'L' && f.len != 1)) {
    err = "field " + f.name + ": a D field has length 8, an L field length 1";
    return false;
  }
  // Decimals need room for the point and at least one digit before it: length 5 with 2 decimals
  // passes as 2 < 4, length 3 with 2 fails as 2 >= 2. Types other than N and F must have 0.
  if (f.dec < 0 || f.dec > 15 || ((f.type == 'N' || f.type == 'F') && f.dec > 0 && f.dec >= f.len - 1) ||
      (f.type != 'N' && f.type != 'F' && f.dec != 0)) {
    err = "field " + f.name + ": bad decimal count";
    return false;
  }
  return true;
}

bool check_cell(const tt_field& f, const std::string& v, std::string& err) {
  // Widths count code-page bytes, not UTF-8 bytes, so a euro sign takes one. tt_build relies on
  // this limit: its padding is an unsigned difference that would wrap around for a longer value.
  if ((int)v.size() > f.len) {
    err = "value \"" + v + "\" is longer than field " + f.name + " (" + std::to_string(f.len) + ")";
    return false;
  }
  // An empty numeric cell is allowed and is written as blanks.
  if ((f.type == 'N' || f.type == 'F') && !v.empty() && !is_number(v)) {
    err = "value \"" + v + "\" of numeric field " + f.name + " is not a number";
    return false;
  }
  return true;
}

// Stores the low byte first, as the .DBF header needs: 545 is 0x0221 and becomes 21 02. The buffer
// must already reach past the last byte written, because nothing is appended; put32 works the same
// way.
void put16(std::vector<unsigned char>& b, size_t at, unsigned v) {
  b[at] = (unsigned char)(v & 0xFF);
  b[at + 1] = (unsigned char)((v >> 8) & 0xFF);
}

void put32(std::vector<unsigned char>& b, size_t at, unsigned long v) {
  for (int k = 0; k < 4; k++) b[at + k] = (unsigned char)((v >> (8 * k)) & 0xFF);
}

}  // namespace

int tt_cp1252_byte(unsigned long u) {
  // These two ranges have the same values in Unicode and in the code page. Other characters are
  // searched in the table, whose index is the distance from 0x80: U+2122 stands at index 25 and
  // gives 0x99.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return (int)u;
  for (int i = 0; i < 32; i++)
    if (k_cp1252_high[i] == u) return 0x80 + i;
  return -1;
}

bool tt_check(const tt_table& t, std::string& err) {
  if (t.fields.empty()) {
    err = "the table declares no field";
    return false;
  }
  // The header keeps the year as one byte counted from 1900, hence the upper limit 1900 + 255 =
  // 2155.
  if (t.year < 1900 || t.year > 2155 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31) {
    err = "bad date";
    return false;
  }
  // Starts at 1 for the deletion mark that precedes the fields of each record.
  long rec_len = 1;
  for (size_t i = 0; i < t.fields.size(); i++) {
    if (!check_field(t.fields[i], err)) return false;
    for (size_t j = 0; j < i; j++)
      if (t.fields[j].name == t.fields[i].name) {
        err = "field " + t.fields[i].name + " is declared twice";
        return false;
      }
    rec_len += t.fields[i].len;
  }
  // Both lengths are stored as 16-bit numbers in the header. The second test allows 2046 fields,
  // as 32 + 32 * 2046 + 1 = 65505.
  if (rec_len > 65535 || 32 + 32 * t.fields.size() + 1 > 65535) {
    err = "too many or too long fields for a header";
    return false;
  }
  for (size_t r = 0; r < t.records.size(); r++) {
    const tt_record& rec = t.records[r];
    // The count must be tested before the cells, because the loop below indexes rec.cells by field
    // number.
    if (rec.cells.size() != t.fields.size()) {
      err = "record " + std::to_string(r + 1) + " has " + std::to_string(rec.cells.size()) + " values for " +
            std::to_string(t.fields.size()) + " fields";
      return false;
    }
    for (size_t i = 0; i < t.fields.size(); i++)
      if (!check_cell(t.fields[i], rec.cells[i], err)) {
        err = "record " + std::to_string(r + 1) + ": " + err;
        return false;
      }
  }
  return true;
}

bool tt_parse(const std::string& source, tt_table& out, std::string& err) {
  // Drops whatever the caller's table held. After a failure it may hold the fields and records
  // read up to the faulty line, so use it only when the result is true.
  out = tt_table();
  std::istringstream in(source);
  std::string line;
  int ln = 0;
  bool in_rows = false;
  while (std::getline(in, line)) {
    ln++;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string t = trim(line);
    // This also applies after the rows line: a record whose first cell starts with # must have
    // that cell in quotes, or it is skipped as a comment.
    if (t.empty() || t[0] == '#') continue;
    if (!in_rows) {
      std::vector<std::string> w = words(t);
      // The date line is optional; without it the defaults of tt_table stay. Day and month are
      // tested separately, so the length of the month plays no part.
      if (w[0] == "date") {
        int y, m, d;
        if (w.size() != 2 || w[1].size() != 10 || w[1][4] != '-' || w[1][7] != '-' ||
            !parse_int(w[1].substr(0, 4), 1900, 2155, y) || !parse_int(w[1].substr(5, 2), 1, 12, m) ||
            !parse_int(w[1].substr(8, 2), 1, 31, d)) {
          err = at_line(ln, "date must be written YYYY-MM-DD");
          return false;
        }
        out.year = y;
        out.month = m;
        out.day = d;
      } else if (w[0] == "field") {
        tt_field f;
        if (w.size() < 4 || w.size() > 5 || w[2].size() != 1) {
          err = at_line(ln, "write a field as: field NAME TYPE LENGTH [DECIMALS]");
          return false;
        }
        f.name = w[1];
        f.type = w[2][0];
        // The bounds here only make sure that numbers were written; check_field applies the real
        // limits. Without a fifth word f.dec keeps its default 0.
        if (!parse_int(w[3], 0, 100000, f.len) || (w.size() == 5 && !parse_int(w[4], 0, 100000, f.dec))) {
          err = at_line(ln, "length and decimals must be numbers");
          return false;
        }
        if (!check_field(f, err)) {
          err = at_line(ln, err);
          return false;
        }
        for (const tt_field& g : out.fields)
          if (g.name == f.name) {
            err = at_line(ln, "field " + f.name + " is declared twice");
            return false;
          }
        out.fields.push_back(f);
      } else if (w[0] == "rows" && w.size() == 1) {
        if (out.fields.empty()) {
          err = at_line(ln, "rows before any field");
          return false;
        }
        // From here on every line that is not blank or a comment is a record, even one that begins
        // with the word field or date.
        in_rows = true;
      } else {
        err = at_line(ln, "expected date, field or rows");
        return false;
      }
      continue;
    }
    tt_record rec;
    std::string body = line;
    size_t lead = body.find_first_not_of(" \t");
    // A star marks a deleted record only when a blank or tab follows. "*A | 1" is an ordinary
    // record whose first value is *A, and a quoted star is a value too.
    if (lead != std::string::npos && body[lead] == '*' && lead + 1 < body.size() &&
        (body[lead + 1] == ' ' || body[lead + 1] == '\t')) {
      rec.deleted = true;
      body = body.substr(lead + 2);
    }
    if (!split_cells(body, ln, rec.cells, err)) return false;
    if (rec.cells.size() != out.fields.size()) {
      err = at_line(ln, std::to_string(rec.cells.size()) + " values for " + std::to_string(out.fields.size()) +
                            " fields");
      return false;
    }
    for (size_t i = 0; i < out.fields.size(); i++)
      if (!check_cell(out.fields[i], rec.cells[i], err)) {
        err = at_line(ln, err);
        return false;
      }
    out.records.push_back(rec);
  }
  if (!in_rows) {
    err = "the source has no rows line";
    return false;
  }
  // The lines were checked one by one; this adds the limits on the whole record and header, whose
  // messages carry no line number.
  return tt_check(out, err);
}

// Expects a table that passed tt_check: the one-byte and two-byte header values and the padding
// depend on its limits, and nothing is tested again here.
std::vector<unsigned char> tt_build(const tt_table& t) {
  size_t nf = t.fields.size();
  // For the 16 fields of the generated code table this is 32 + 512 + 1 = 545, and the record
  // length is 1 + 87 = 88.
  size_t hdr_len = 32 + 32 * nf + 1;
  size_t rec_len = 1;
  for (const tt_field& f : t.fields) rec_len += (size_t)f.len;
  std::vector<unsigned char> b(hdr_len, 0);
  b[0] = 0x03;  // dBASE III without memo
  b[1] = (unsigned char)(t.year - 1900);
  b[2] = (unsigned char)t.month;
  b[3] = (unsigned char)t.day;
  put32(b, 4, (unsigned long)t.records.size());
  put16(b, 8, (unsigned)hdr_len);
  put16(b, 10, (unsigned)rec_len);
  // Offset 0 of a record is the deletion mark, so the first field starts at 1. Fields of lengths
  // 6, 1 and 40 get the offsets 1, 7 and 8.
  size_t disp = 1;
  for (size_t i = 0; i < nf; i++) {
    const tt_field& f = t.fields[i];
    size_t at = 32 + 32 * i;
    // The buffer was filled with zeros, so the unused bytes of a shorter name and of the
    // descriptor need no writing.
    for (size_t k = 0; k < f.name.size() && k < 11; k++) b[at + k] = (unsigned char)f.name[k];
    b[at + 11] = (unsigned char)f.type;
    put32(b, at + 12, (unsigned long)disp);
    b[at + 16] = (unsigned char)f.len;
    b[at + 17] = (unsigned char)f.dec;
    disp += (size_t)f.len;
  }
  b[hdr_len - 1] = 0x0D;
  for (const tt_record& r : t.records) {
    b.push_back(r.deleted ? '*' : ' ');
    for (size_t i = 0; i < nf; i++) {
      const tt_field& f = t.fields[i];
      const std::string& v = r.cells[i];
      // The value "0.0" in a numeric field of length 8 gets 8 - 3 = 5 blanks in front of it; in a
      // character field the blanks would follow.
      size_t pad = (size_t)f.len - v.size();
      bool right = f.type == 'N' || f.type == 'F';
      if (right) b.insert(b.end(), pad, ' ');
      b.insert(b.end(), v.begin(), v.end());
      if (!right) b.insert(b.end(), pad, ' ');
    }
  }
  b.push_back(0x1A);
  return b;
}

bool tt_convert_file(const std::string& source_path, const std::string& dbf_path, std::string& err) {
  // Binary mode passes the bytes on unchanged; tt_parse removes the carriage return of Windows
  // line ends itself.
  std::ifstream in(source_path, std::ios::binary);
  if (!in) {
    err = "cannot read " + source_path;
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  tt_table t;
  if (!tt_parse(ss.str(), t, err)) {
    err = source_path + ": " + err;
    return false;
  }
  std::vector<unsigned char> bytes = tt_build(t);
  // The bytes go to a second file beside the target, so a fault while parsing or opening leaves an
  // existing table as it was.
  std::string tmp = dbf_path + ".tmp";
  {
    // The inner block closes the stream before the rename, since Windows does not rename a file
    // that is still open this way.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      err = "cannot write " + dbf_path;
      return false;
    }
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
    if (!out) {
      err = "cannot write " + dbf_path;
      std::remove(tmp.c_str());
      return false;
    }
  }
  // On Windows a rename does not replace an existing file: the old table is
  // removed first there, once the new one is completely written.
  bool moved = std::rename(tmp.c_str(), dbf_path.c_str()) == 0;
#ifdef _WIN32
  if (!moved) moved = std::remove(dbf_path.c_str()) == 0 && std::rename(tmp.c_str(), dbf_path.c_str()) == 0;
#endif
  if (!moved) {
    // The finished temporary file is of no use without the rename and must not stay behind.
    std::remove(tmp.c_str());
    err = "cannot write " + dbf_path;
    return false;
  }
  return true;
}
