// The interference check's dialogs and report rows (the check itself and
// INT_SH are declared in checks/checks.h; the clash elements in
// checks/int_elem.h).
#pragma once

#include <cstdio>

#include "cadkit/dlg.h"
#include "host/ads.h"

// The dialog "int_ch": graphics and insulation toggles (1 and 0 at first)
// and the tolerance (shown "%6.2f" from *tol). RTNORM on OK with the
// values, RTERROR on Cancel or when the dialog cannot be opened.
int int_ch_dlg(const zt_char* report_name, short* gra, double* tol, short* ins);

// One clash row of the report (the column header before clash number 1)
// and, with gra, the view of elements a and b in the zoom panel described
// by zoom. RTERROR when the user cancels the panel or a host step fails.
int int_report_row(const ads_name ea, const ads_name eb, const ads_point pt, short gra, int a, int b, int n,
                   FILE* report, dlg_def* zoom);

// The dialog "interf_show": the colour (COLOR_N of the chosen row of the
// colour table), the tolerance and the insulation toggle. RTNORM on OK.
int int_sh_dlg(int* color, double* tol, short* ins);
