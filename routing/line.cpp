// The line commands: LINE_N and LINE_R have files of their own, change,
// copy and delete are in line_cmds.cpp.
