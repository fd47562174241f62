// The sample installation and project as a benchmark's starting point: the
// built sample folder copied to $ZT_BENCH_DIR (default /tmp) under a name
// of the benchmark's own, the host reset, drive D mapped to the copy, the
// registry loaded, the plug-in attached, AREA100 opened and the plug-in
// started on it. The copy is left in place after the run; bench_sample_stop
// gives back what the start and the benchmark made.
#pragma once

#include <filesystem>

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
// Copies a drawing of the line generator (tools/linegen) to dst with its
// valves made pipes: the generator's valve code VAL is not in the sample's
// catalogue, so in the component codes (not the block names) VAL001
// becomes PIP001. false when a file cannot be read or written.
bool bench_gen_copy(const std::filesystem::path& gen, const std::filesystem::path& dst);
