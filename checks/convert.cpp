// Conversions of the model: solid or surface blocks, pipe colours, 3D
// insulation.
#include "checks/checks.h"
#include "records/cmd_entry.h"

int sol_surf_cmd() { return cmd_not_built(ZT_T("SOLID-SURF"), ZT_T("sol_surf_cmd"), nullptr, nullptr); }

int pip_col_cmd() { return cmd_not_built(ZT_T("3D-PIP-COL"), ZT_T("pip_col_cmd"), nullptr, nullptr); }

int insul_3d_cmd() { return cmd_not_built(ZT_T("INSUL_3D"), ZT_T("insul_3d_cmd"), nullptr, nullptr); }
