// Weld-joint and spool numbering.
#include "annotation/annotation.h"
#include "records/cmd_entry.h"

int spool_cmd() { return cmd_not_built(ZT_T("SPOOL"), ZT_T("spool_cmd"), nullptr, nullptr); }

int joint_cmd() { return cmd_not_built(ZT_T("JOINT"), ZT_T("joint_cmd"), nullptr, nullptr); }

int joint_mod_cmd() { return cmd_not_built(ZT_T("JOINT_M"), ZT_T("joint_mod_cmd"), nullptr, nullptr); }

int joint_an_cmd() { return cmd_not_built(ZT_T("JOINT_AN"), ZT_T("joint_an_cmd"), nullptr, nullptr); }
