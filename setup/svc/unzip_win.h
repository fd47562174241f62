// The unzip adapter of the installer: unpacks an archive with the DLL
// "UNZIP32.DLL" found on the search path, after its version was checked and
// every member name of the archive was found to stay inside the target.
#pragma once

// The page whose text 1014 shows the DLL's messages (a window handle).
void unzip_set_page(void* page);
// Unpacks the archive at archive_path into target: 1 / 0 (after a box,
// except when memory cannot be had).
int unzip_archive(const char* archive_path, const char* target);
