#include "entry/lisp_table.h"

#include "entry/handlers.h"

const lisp_fn lisp_fn_table[LISP_FN_COUNT] = {
    {ZT_T("p"), p_fn},
    {ZT_T("prt"), prt_fn},
    {ZT_T("mes_ads"), mes_ads_fn},
    {ZT_T("zt_ap"), zt_ap_fn},
    {ZT_T("zt_ini"), zt_ini_fn},
    {ZT_T("set_par_zt"), set_par_zt_fn},
    {ZT_T("zt_ch_pcla"), zt_ch_pcla_fn},
    {ZT_T("cmp"), cmp_fn},
    {ZT_T("c:cmp_name"), c_cmp_name_fn},
    {ZT_T("zt_cmd"), zt_cmd_fn},
    {ZT_T("eq_cmd"), eq_cmd_fn},
    {ZT_T("c:eq_build"), c_eq_build_fn},
    {ZT_T("zt_ly"), zt_ly_fn},
    {ZT_T("c:zt_anno"), c_zt_anno_fn},
    {ZT_T("iso_cmd"), iso_cmd_fn},
    {ZT_T("zt_uti_cmd"), zt_uti_cmd_fn},
};
