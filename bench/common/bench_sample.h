// The sample installation and project as a benchmark's starting point: the
// built sample folder copied to $ZT_BENCH_DIR (default /tmp) under a name
// of the benchmark's own, the host reset, drive D mapped to the copy, the
// registry loaded, the plug-in attached, AREA100 opened and the plug-in
// started on it. The copy is left in place after the run; bench_sample_stop
// gives back what the start and the benchmark made.
#pragma once

#include <filesystem>
#include <string>

#include "base/list.h"
#include "host/ads.h"
#include "records/cmp_p.h"

// The folder benchmarks write into: $ZT_BENCH_DIR, else /tmp.
std::filesystem::path bench_dir();
// A fresh copy of the sample in bench_dir()/name, started as above. false
// when the copy, the registry, the plug-in or the drawing fails; *dir gets
// the copy's path either way.
bool bench_sample_start(const char* name, std::filesystem::path* dir);
// Closes every drawing, unloads the plug-in and frees its process-wide
// records (drawing records, catalogue tables, message table, dialog file),
// so that the next start-up is a full one; the host is reset.
void bench_sample_stop();
// The benchmarks' main for a program that keeps one start-up of the sample
// over all its benchmarks: runs the benchmarks the command line names, then
// gives the sample back (bench_sample_stop) when *started is true, so that
// the leak checker of a sanitizer build sees nothing left.
int bench_main_keeping_sample(int argc, char** argv, const bool* started);
// Copies a drawing of the line generator (tools/linegen) to dst with its
// valves made pipes: the generator's valve code VAL is not in the sample's
// catalogue, so in the component codes (not the block names) VAL001
// becomes PIP001. false when a file cannot be read or written.
bool bench_gen_copy(const std::filesystem::path& gen, const std::filesystem::path& dst);

// Prints "setup: WHAT" on standard error; false, for a setup's early return.
bool bench_fail(const char* what);
// A fresh copy of the sample in bench_dir()/name, started as above, with
// the sample's isometric sheet drawing ISOE\J24001 opened and the plug-in
// started in it, a host font folder holding "txt.shx" made in the copy
// (drive C:, the host's folder), and every entity of the sheet erased.
// false (with its "setup:" line) when a step fails.
bool bench_sheet_start(const char* name);
// The text style STYLE made with the font "txt" of that folder; false
// (with its "setup:" line) when the host refuses it.
bool bench_text_style(const zt_char* style);
// Clears the host's journal and transcript (between iterations).
void bench_host_clear();
// A component record of LINE and COD in the pipe class B1A, the rest as
// cmp_init leaves it.
cmp_p bench_cmp(const zt_char* line, const zt_char* cod);
// The component code string (LCC) of the record; empty when it cannot be
// packed.
std::basic_string<zt_char> bench_lcc(const cmp_p& r);
// The connection text of diameter 150 with the end type and the class
// field given.
std::basic_string<zt_char> bench_dn(const zt_char* end, const zt_char* cls);
// Makes the entity DEF describes and gives it the extended data SPEC; both
// lists are freed. The entity goes to made when it is given. false when
// either step fails.
bool bench_make(struct resbuf* def, list_cell* spec, ads_namep made = nullptr);
// The entities of the current drawing (its main entities, in order) with a
// group CODE whose text is VALUE.
int bench_count(int code, const zt_char* value);
// A generated drawing in a fresh copy of the sample: the copy made under
// name (bench_sample_start), the drawing gen copied into the project folder
// as DWG.dxf (bench_gen_copy), prepare (may be NULL) run on the copy, then
// DWG opened and the plug-in started in it. nullptr when the drawing is a
// set-up model drawing of the project, else why not (for SkipWithError).
const char* bench_gen_start(const char* name, const std::filesystem::path& gen, const std::string& dwg,
                            void (*prepare)(const std::filesystem::path& dir));
