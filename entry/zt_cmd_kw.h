// The zt_cmd keywords whose path does more than a framed call (not a public
// header). Each runs the whole path of its keyword after the keyword
// matched and the drawing kind was let through: it returns 1 with the
// handler's return code in *rc, or 0 when the search must go on as though
// the keyword had not matched (a missing argument).
#pragma once

#include "host/ads.h"

int zt_kw_snap(const struct resbuf* args, short* rc);
int zt_kw_appid_pur(const struct resbuf* args, short* rc);
int zt_kw_line_n(const struct resbuf* args, short* rc);
int zt_kw_line_ch(const struct resbuf* args, short* rc);
int zt_kw_merge_3d(const struct resbuf* args, short* rc);
int zt_kw_appid_cln(const struct resbuf* args, short* rc);
// Reports: INTER, REPO, LIN_EQU_RBL.
int zt_kw_inter(const struct resbuf* args, short* rc);
int zt_kw_repo(const struct resbuf* args, short* rc);
int zt_kw_lin_equ_rbl(const struct resbuf* args, short* rc);
// Exports: NAV_EXPORT, PDMS_EXPORT, PCF_EXPORT, ZT_SOLID.
int zt_kw_nav_export(const struct resbuf* args, short* rc);
int zt_kw_pdms_export(const struct resbuf* args, short* rc);
int zt_kw_pcf_export(const struct resbuf* args, short* rc);
int zt_kw_zt_solid(const struct resbuf* args, short* rc);
