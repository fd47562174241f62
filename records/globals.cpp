// The process-wide records; all start empty (zero) when the plug-in loads.
#include "records/globals.h"

gen_def_rec gen_def;
iso_def_rec iso_def;
cad_def_rec cad_def;
line_frm_rec line_frm;
tag_att_rec tag_att_set;
// One element more than there are kinds, so that kind k sits at index k and element 0 is left out
// of the count.
iso_ann_kind iso_ann_tab[ISO_ANN_KINDS + 1];
short iso_ann_n;

zt_char path_zt[ZT_PATH_ZT_CAP];
zt_char path_luv[ZT_PATH_ZT_CAP];
zt_char path_std[ZT_PATH_CAP];
zt_char path_pdl[ZT_PATH_CAP];
zt_char path_iso[ZT_PATH_CAP];
zt_char path_p2d[ZT_PATH_CAP];
zt_char path_p2d_sys[ZT_PATH_CAP];
zt_char path_edl[ZT_PATH_CAP];
zt_char prj_code[ZT_PRJ_CODE_CAP];
zt_char path_prj[ZT_PATH_CAP];
zt_char path_dbf[ZT_PATH_CAP];
zt_char path_isoe[ZT_PATH_CAP];
zt_char path_spools[ZT_PATH_CAP];
zt_char path_ple[ZT_PATH_CAP];
zt_char path_link[ZT_PATH_CAP];
zt_char path_tip[ZT_PATH_CAP];
zt_char path_supp[ZT_PATH_CAP];

// Needs its own start value: left to zero-initialisation it would be 0, not the -1 that means no
// dialog file is loaded.
int dcl_id = -1;

short test_mode;
short reg_debug;
short time_debug;
zt_char glo_par[ZT_GLO_PAR_CAP];
