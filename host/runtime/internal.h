// Shared between the runtime's own files (not a public header).
#pragma once
#include <string>

void host_transcript_add(const std::string& utf8);
// The file name of the loaded plug-in, for the failure report ("" if none).
const std::string& host_app_name();
void host_set_app_name(const std::string& name);
