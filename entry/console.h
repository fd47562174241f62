// Inside the developer console: the words the word runner (prt_exec) tries
// in order and the helpers they share. Each word gets the word it was
// called with and returns RTNORM or RTERROR; prt prints message 86 after a
// word that failed.
#pragma once

#include <cstddef>

#include "host/ads.h"

typedef int (*console_word_fn)(const zt_char* word);
struct console_word {
  const zt_char* word;
  console_word_fn fn;
};

// ---- Helpers ---------------------------------------------------------------------
// The host's entity pick with the prompt; RTERROR when nothing was picked.
int console_pick(const zt_char* prompt, ads_name ent, ads_point pt);
// The kind test of the words that work on model drawings: a drawing of
// another kind than 0 (3D model) or 4 (TIP) gets ok_1 with title 446 and
// text 360 and RTERROR.
int console_kind_ok();
// A text prompt (blanks allowed when cronly is set) into buf of capacity cap;
// a longer answer is cut. RTNORM, or RTCAN when the person cancelled.
int console_text(int cronly, const zt_char* prompt, zt_char* buf, size_t cap);
// Prints a text table's structure titled and its rows; nothing for a table
// that is not in memory.
void console_table_dump(struct dbft* t, const zt_char* title);

// ---- Group A: any drawing with a record (console_state.cpp) -------------------------
int cw_list_all(const zt_char* word);
int cw_exx(const zt_char* word);
int cw_xxx(const zt_char* word);
int cw_zt(const zt_char* word);
int cw_line(const zt_char* word);
int cw_table(const zt_char* word);  // tcod ... tend_prj
int cw_t_uni(const zt_char* word);
int cw_l_tab(const zt_char* word);  // l_lin, l_equ
int cw_def(const zt_char* word);
int cw_line_frm(const zt_char* word);

// ---- Group B: set-up drawings ---------------------------------------------------------
// Lists and viewers (console_lists.cpp).
int cw_line_list(const zt_char* word);
int cw_equ_list(const zt_char* word);
int cw_viewer(const zt_char* word);  // COD_COD ... PIP
int cw_iso_name(const zt_char* word);
int cw_iso_name_ask(const zt_char* word);
// The value replacement and the extended-data editor (console_replace.cpp).
int cw_replace(const zt_char* word);  // cod_change, pcla_change, icla_change, std_change
int cw_eed_edit(const zt_char* word);  // eEd_chan Ge, eEd_chan Fi
// Data and service tests (console_tests.cpp).
int cw_trans_ucs(const zt_char* word);
int cw_test_f(const zt_char* word);
int cw_acad_conv(const zt_char* word);
int cw_eed(const zt_char* word);  // eed, eed_f, eed_luv
int cw_transform_tests(const zt_char* word);  // UCS-E, TRANS-UCS, TRANS-PT
int cw_color_table(const zt_char* word);  // acad-color, fluid-color
int cw_mm_inches(const zt_char* word);
int cw_time_debug(const zt_char* word);
int cw_repo_nav(const zt_char* word);
int cw_v7_test(const zt_char* word);
int cw_b_cyl(const zt_char* word);
int cw_r18z_test(const zt_char* word);
int cw_r18z_ucs(const zt_char* word);
int cw_date_time(const zt_char* word);
int cw_sizeof(const zt_char* word);
int cw_rand(const zt_char* word);
int cw_html(const zt_char* word);  // zt_html-htm, zt_html-swf, zt_html_8, zt_html_0/2/4/7
int cw_del_eed_res(const zt_char* word);
int cw_trnc_sol(const zt_char* word);
int cw_layout_list(const zt_char* word);
// Geometry tests (console_geom.cpp).
int cw_pline(const zt_char* word);
int cw_vports(const zt_char* word);
int cw_solprof(const zt_char* word);
int cw_bbox(const zt_char* word);  // get_bbox_3ds, get_bbox, get_bbox_ucs
int cw_create_lbox(const zt_char* word);
int cw_attr_test(const zt_char* word);
int cw_lw(const zt_char* word);
int cw_subtr(const zt_char* word);
int cw_rota(const zt_char* word);  // ROTA_X, ROTA_Y, ROTA_Z
int cw_expl(const zt_char* word);
int cw_line_up(const zt_char* word);
int cw_cross(const zt_char* word);
int cw_cyl_cut(const zt_char* word);

// The test behind "line_up": picks a line, prints its data and its start
// and end points in world and user coordinates. RTNORM, or RTERROR when
// nothing is picked or a point cannot be read or converted.
int prt_line_pts();
