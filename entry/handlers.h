// The handlers of the 16 LISP functions (function codes in brackets).
#pragma once

#include "host/ads.h"

short p_fn(struct resbuf* args);            // 0  p
short prt_fn(struct resbuf* args);          // 1  prt
short mes_ads_fn(struct resbuf* args);      // 2  mes_ads
short zt_ap_fn(struct resbuf* args);        // 3  zt_ap
short zt_ini_fn(struct resbuf* args);       // 4  zt_ini
short set_par_zt_fn(struct resbuf* args);   // 5  set_par_zt
short zt_ch_pcla_fn(struct resbuf* args);   // 6  zt_ch_pcla
short cmp_fn(struct resbuf* args);          // 7  cmp
short c_cmp_name_fn(struct resbuf* args);   // 8  c:cmp_name
short zt_cmd_fn(struct resbuf* args);       // 9  zt_cmd
short eq_cmd_fn(struct resbuf* args);       // 10 eq_cmd
short c_eq_build_fn(struct resbuf* args);   // 11 c:eq_build
short zt_ly_fn(struct resbuf* args);        // 12 zt_ly
short c_zt_anno_fn(struct resbuf* args);    // 13 c:zt_anno
short iso_cmd_fn(struct resbuf* args);      // 14 iso_cmd
short zt_uti_cmd_fn(struct resbuf* args);   // 15 zt_uti_cmd
