// The word runner of the developer console: the words compared exactly (case
// and blanks count) in the order of the tables, the first equal one runs.
#include "entry/prt_exec.h"

#include "entry/console.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

// Words of any drawing that has a record.
const console_word k_group_a[] = {
    {ZT_T("list all"), cw_list_all}, {ZT_T("exx"), cw_exx},         {ZT_T("xxx"), cw_xxx},
    {ZT_T("zt"), cw_zt},             {ZT_T("line"), cw_line},       {ZT_T("tcod"), cw_table},
    {ZT_T("tmat"), cw_table},        {ZT_T("tcoda"), cw_table},     {ZT_T("tpcla"), cw_table},
    {ZT_T("tbra"), cw_table},        {ZT_T("ticla"), cw_table},     {ZT_T("tpip"), cw_table},
    {ZT_T("tend"), cw_table},        {ZT_T("tcls"), cw_table},      {ZT_T("tord"), cw_table},
    {ZT_T("tflu"), cw_table},        {ZT_T("tend_prj"), cw_table},  {ZT_T("t_uni"), cw_t_uni},
    {ZT_T("l_lin"), cw_l_tab},       {ZT_T("l_equ"), cw_l_tab},     {ZT_T("def"), cw_def},
    {ZT_T("line_frm"), cw_line_frm}, {nullptr, nullptr},
};

// Words of set-up drawings.
const console_word k_group_b[] = {
    {ZT_T("LINE_LIST"), cw_line_list},
    {ZT_T("EQU_LIST"), cw_equ_list},
    {ZT_T("COD_COD"), cw_viewer},
    {ZT_T("COD_DES"), cw_viewer},
    {ZT_T("MAT_MAT"), cw_viewer},
    {ZT_T("MAT_DES"), cw_viewer},
    {ZT_T("CODA"), cw_viewer},
    {ZT_T("PCLA"), cw_viewer},
    {ZT_T("ICLA"), cw_viewer},
    {ZT_T("PIP"), cw_viewer},
    {ZT_T("ISO_NAME"), cw_iso_name},
    {ZT_T("ISO_NAME_"), cw_iso_name_ask},
    {ZT_T("trans_ucs"), cw_trans_ucs},
    {ZT_T("test_f"), cw_test_f},
    {ZT_T("ACAD_conv"), cw_acad_conv},
    {ZT_T("eed"), cw_eed},
    {ZT_T("eed_f"), cw_eed},
    {ZT_T("eed_luv"), cw_eed},
    {ZT_T("cod_change"), cw_replace},
    {ZT_T("pcla_change"), cw_replace},
    {ZT_T("icla_change"), cw_replace},
    {ZT_T("std_change"), cw_replace},
    {ZT_T("eEd_chan Ge"), cw_eed_edit},
    {ZT_T("eEd_chan Fi"), cw_eed_edit},
    {ZT_T("UCS-E"), cw_transform_tests},
    {ZT_T("TRANS-UCS"), cw_transform_tests},
    {ZT_T("TRANS-PT"), cw_transform_tests},
    {ZT_T("acad-color"), cw_color_table},
    {ZT_T("fluid-color"), cw_color_table},
    {ZT_T("mm_inches"), cw_mm_inches},
    {ZT_T("time_debug"), cw_time_debug},
    {ZT_T("zt_repo_nav"), cw_repo_nav},
    {ZT_T("v7_test"), cw_v7_test},
    {ZT_T("b_cyl"), cw_b_cyl},
    {ZT_T("r18z_test"), cw_r18z_test},
    {ZT_T("r18z_ucs"), cw_r18z_ucs},
    {ZT_T("date_time"), cw_date_time},
    {ZT_T("sizeof"), cw_sizeof},
    {ZT_T("rand"), cw_rand},
    {ZT_T("pline"), cw_pline},
    {ZT_T("zt_html-htm"), cw_html},
    {ZT_T("zt_html-swf"), cw_html},
    {ZT_T("zt_html_8"), cw_html},
    {ZT_T("zt_html_0"), cw_html},
    {ZT_T("zt_html_2"), cw_html},
    {ZT_T("zt_html_4"), cw_html},
    {ZT_T("zt_html_7"), cw_html},
    {ZT_T("vports"), cw_vports},
    {ZT_T("solprof"), cw_solprof},
    {ZT_T("get_bbox_3ds"), cw_bbox},
    {ZT_T("get_bbox"), cw_bbox},
    {ZT_T("get_bbox_ucs"), cw_bbox},
    {ZT_T("create_lbox"), cw_create_lbox},
    {ZT_T("del_eed_res"), cw_del_eed_res},
    {ZT_T("build_trnc_sol"), cw_trnc_sol},
    {ZT_T("get_layout_list"), cw_layout_list},
    {ZT_T("attr_test"), cw_attr_test},
    {ZT_T("LW"), cw_lw},
    {ZT_T("SUBTR"), cw_subtr},
    {ZT_T("ROTA_X"), cw_rota},
    {ZT_T("ROTA_Y"), cw_rota},
    {ZT_T("ROTA_Z"), cw_rota},
    {ZT_T("EXPL"), cw_expl},
    {ZT_T("line_up"), cw_line_up},
    {ZT_T("cross"), cw_cross},
    {ZT_T("cyl_cut"), cw_cyl_cut},
    {nullptr, nullptr},
};

// The scan goes row by row and hands back a pointer into the static table, so the caller must not
// free or change it. The word must not be null here; prt_exec checks that before its first call.
const console_word* find_word(const console_word* table, const zt_char* word) {
  // A row with a null word is the only thing that stops this loop, so every table must keep its
  // closing pair of nullptr; new rows go above it.
  for (const console_word* w = table; w->word; w++)
    if (zt_strcmp(w->word, word) == 0) return w;
  return nullptr;
}

}  // namespace

// The handler gets the word itself because several rows share one handler: "tcod" and "tmat" both
// reach cw_table, which can tell them apart only by the text. For "cod_change" the first table
// gives no row, zt_ok must then be 1, and the second table leads to cw_replace.
int prt_exec(const zt_char* word) {
  // The record is tested before any lookup, since zt_ok is read through ldwg_curr further down.
  if (!word || !ldwg_curr) return RTERROR;
  // This lookup comes before the zt_ok test, so "tcod" still runs in a drawing where zt_ok is 0.
  const console_word* w = find_word(k_group_a, word);
  // "list all" prints its list and lets the other tests run on.
  if (w && w->fn != cw_list_all) return w->fn(word);
  // A row left at this point can only be that of cw_list_all. Its result is dropped, and the value
  // returned comes from the steps below.
  if (w) w->fn(word);
  // Any value other than 1 counts as not set up. As the test precedes the second lookup, an
  // unknown word also brings the message there.
  if (ldwg_curr->zt_ok != 1) {
    // The text passes through "%s", so a percent sign in it is printed and not taken as a format.
    acutPrintf(ZT_T("%s"), msg_text(73));
    return RTNORM;
  }
  w = find_word(k_group_b, word);
  // "line_list" finds no row, because the table holds "LINE_LIST", and ends as RTNORM just like a
  // word that ran well.
  return w ? w->fn(word) : RTNORM;
}
