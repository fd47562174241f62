// VORNEX-Piping dialogs, interface language E (English).
//
// The dialog names and tile keys are fixed by the programs that open them;
// the layout and the labels are free. The file is organised in sections,
// one per part of the system; each part adds its dialogs in its own section.
// Only the host's standard definitions are used across sections (ok_only,
// ok_cancel, ok_cancel_help, ok_button, cancel_button, help_button,
// retirement_button, spacer_1 ...) besides the prototypes of the first one.

/* ======================================================================
   Shared prototypes
   ====================================================================== */

zt_title : text { key = "title"; width = 60; }
zt_line : text { width = 60; }
zt_line_20 : text { width = 20; }
zt_line_40 : text { width = 40; }
zt_line_80 : text { width = 80; }

yes_button : retirement_button { label = "Yes"; key = "accept"; is_default = true; }
no_button : retirement_button { label = "No"; key = "cancel"; is_cancel = true; }
ok_help : column {
  : row { fixed_width = true; alignment = centered; ok_button; help_button; }
}

/* ======================================================================
   Message boxes
   "title" and "t1" .. "t4" hold the texts; "accept" ends with 1,
   "cancel" with 0; "help" and "browse" call the program; "sel2" ends
   ok_sel2_can with 5.
   ====================================================================== */

ok_1 : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : zt_line { key = "t1"; }
  spacer_1;
  ok_only;
}

ok_2 : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : zt_line { key = "t1"; }
  : zt_line { key = "t2"; }
  spacer_1;
  ok_only;
}

ok_3 : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : zt_line { key = "t1"; }
  : zt_line { key = "t2"; }
  : zt_line { key = "t3"; }
  spacer_1;
  ok_only;
}

ok_4 : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : zt_line { key = "t1"; }
  : zt_line { key = "t2"; }
  : zt_line { key = "t3"; }
  : zt_line { key = "t4"; }
  spacer_1;
  ok_only;
}

// The positioned box in three text widths (ok_1_n with n = 20, 40, 80).
ok_1_20 : dialog {
  label = "VORNEX-Piping";
  : text { key = "title"; width = 20; }
  : zt_line_20 { key = "t1"; }
  spacer_1;
  ok_only;
}

ok_1_40 : dialog {
  label = "VORNEX-Piping";
  : text { key = "title"; width = 40; }
  : zt_line_40 { key = "t1"; }
  spacer_1;
  ok_only;
}

ok_1_80 : dialog {
  label = "VORNEX-Piping";
  : text { key = "title"; width = 80; }
  : zt_line_80 { key = "t1"; }
  spacer_1;
  ok_only;
}

ok_cancel_1 : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : zt_line { key = "t1"; }
  spacer_1;
  ok_cancel;
}

ok_cancel_2 : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : zt_line { key = "t1"; }
  : zt_line { key = "t2"; }
  spacer_1;
  ok_cancel;
}

yes_no_1 : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : zt_line { key = "t1"; }
  spacer_1;
  : row { fixed_width = true; alignment = centered; yes_button; no_button; }
}

yes_no_2 : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : zt_line { key = "t1"; }
  : zt_line { key = "t2"; }
  spacer_1;
  : row { fixed_width = true; alignment = centered; yes_button; no_button; }
}

ok_can_hlp_1 : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : zt_line { key = "t1"; }
  spacer_1;
  ok_cancel_help;
}

ok_can_hlp_2 : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : zt_line { key = "t1"; }
  : zt_line { key = "t2"; }
  spacer_1;
  ok_cancel_help;
}

ok_help_1 : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : zt_line { key = "t1"; }
  spacer_1;
  ok_help;
}

ok_help_2 : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : zt_line { key = "t1"; }
  : zt_line { key = "t2"; }
  spacer_1;
  ok_help;
}

ok_hlp_br : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : zt_line { key = "t1"; }
  : zt_line { key = "t2"; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    help_button;
    : retirement_button { label = "Browse..."; key = "browse"; }
  }
}

ok_sel2_can : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : zt_line { key = "t1"; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    : retirement_button { label = "Select"; key = "sel2"; }
    cancel_button;
  }
}

/* ======================================================================
   List viewer and help windows
   "title" and "list_t" hold the texts, "list" the rows; "help",
   "tutorial" and "video" call the program (a viewer without a link
   disables its button); the viewer ends with OK.
   ====================================================================== */

win_help : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "list_t"; width = 80; }
  : list_box { key = "list"; width = 80; height = 20; tabs = "30 60"; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    help_button;
    : button { label = "Tutorial..."; key = "tutorial"; }
    : button { label = "Video..."; key = "video"; }
  }
}

win_help_v : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "list_t"; width = 80; }
  : list_box { key = "list"; width = 80; height = 20; tabs = "30 60"; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    help_button;
    : button { label = "Tutorial..."; key = "tutorial"; }
    : button { label = "Video..."; key = "video"; }
  }
}

/* ======================================================================
   Choice and edit dialogs
   Titles in "title", or in the tile named like the dialog (edit_40,
   edit_100, axis_rot, win_sel); "help" calls the program everywhere.
   ====================================================================== */

popup_1h : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : popup_list { key = "pop1"; label = "Value"; width = 40; }
  : text { key = "pop1_t"; width = 40; }
  spacer_1;
  ok_cancel_help;
}

popup_2h : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "pop1_t"; width = 40; }
  : popup_list { key = "pop1"; width = 40; }
  : text { key = "pop2_t"; width = 40; }
  : popup_list { key = "pop2"; width = 40; }
  spacer_1;
  ok_cancel_help;
}

popup_3h : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "pop1_t"; width = 40; }
  : popup_list { key = "pop1"; width = 40; }
  : text { key = "pop2_t"; width = 40; }
  : popup_list { key = "pop2"; width = 40; }
  : text { key = "pop3_t"; width = 40; }
  : popup_list { key = "pop3"; width = 40; }
  spacer_1;
  ok_cancel_help;
}

edit_1h : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "edit_t"; width = 40; }
  : edit_box { key = "edit"; width = 40; edit_limit = 200; }
  spacer_1;
  ok_cancel_help;
}

// edit_n (n = 40) and edit_n_mod (n = 100).
edit_40 : dialog {
  label = "VORNEX-Piping";
  : text { key = "edit_40"; width = 40; }
  : text { key = "val_old"; width = 40; }
  : edit_box { key = "val_new"; width = 40; edit_limit = 250; }
  spacer_1;
  ok_cancel_help;
}

edit_100 : dialog {
  label = "VORNEX-Piping";
  : text { key = "edit_100"; width = 100; }
  : text { key = "val_old"; width = 100; }
  : edit_box { key = "val_new"; width = 100; edit_limit = 250; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    : button { label = "Continue"; key = "continue"; }
    : button { label = "Modify"; key = "modify"; is_default = true; }
    : button { label = "Cancel"; key = "cancel"; is_cancel = true; }
    help_button;
  }
}

axis_rot : dialog {
  label = "VORNEX-Piping";
  : text { key = "axis_rot"; width = 40; }
  : row {
    : boxed_column {
      : text { key = "axis_t"; width = 16; }
      : radio_column {
        key = "ucs_xyz";
        : radio_button { key = "ucs_x"; label = "X"; }
        : radio_button { key = "ucs_y"; label = "Y"; }
        : radio_button { key = "ucs_z"; label = "Z"; }
      }
    }
    : boxed_column {
      : text { key = "ang_t"; width = 16; }
      : edit_box { key = "ang"; width = 10; }
      : row {
        : button { key = "ang_0"; label = "0"; }
        : button { key = "ang_90"; label = "90"; }
        : button { key = "ang_180"; label = "180"; }
        : button { key = "ang_270"; label = "270"; }
      }
      : button { key = "pick_ang"; label = "Pick <"; }
    }
  }
  : row {
    : button { key = "rotate"; label = "Rotate"; }
    : button { key = "wcs"; label = "World"; }
    : button { key = "undo"; label = "Back"; }
  }
  spacer_1;
  ok_cancel_help;
}

win_sel : dialog {
  label = "VORNEX-Piping";
  : text { key = "win_sel"; width = 40; }
  : list_box { key = "win_l"; width = 40; height = 15; multiple_select = true; }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Application names of other programs (set-up of drawings, APPID_PUR)
   appid_list: the list viewer of the names ("title", "list_t", "list";
   "help" calls the program). appid_opt: the clean-up choice, the title in
   "appid_opt", the radio cluster "rb_sel" with rb1 to rb4 and their texts
   rb1_t to rb4_t; OK runs the option selected, Cancel none.
   ====================================================================== */

appid_list : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "list_t"; width = 60; }
  : list_box { key = "list"; width = 60; height = 12; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    help_button;
    : button { label = "Tutorial..."; key = "tutorial"; }
    : button { label = "Video..."; key = "video"; }
  }
}

appid_opt : dialog {
  label = "VORNEX-Piping";
  : text { key = "appid_opt"; width = 60; }
  : boxed_column {
    : text { key = "sele_t"; width = 60; }
    : row {
      : radio_column {
        key = "rb_sel";
        : radio_button { key = "rb1"; }
        : radio_button { key = "rb2"; }
        : radio_button { key = "rb3"; }
        : radio_button { key = "rb4"; }
      }
      : column {
        : text { key = "rb1_t"; width = 56; }
        : text { key = "rb2_t"; width = 56; }
        : text { key = "rb3_t"; width = 56; }
        : text { key = "rb4_t"; width = 56; }
      }
    }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Developer console
   line_list, equ_list: the drawing's lines and equipment items ("title",
   "list_t", "list"), only shown. cod_list, cod_des_list, mat_list,
   coda_list, pcla_list, icla_list: list viewers of the catalogue and
   pipe-class tables ("title", "list_t", "list"; "help", "tutorial" and
   "video" call the program).
   ====================================================================== */

line_list : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "list_t"; width = 100; }
  : list_box { key = "list"; width = 100; height = 20; tabs = "37 47 54 61 69 77"; }
  spacer_1;
  ok_only;
}

equ_list : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "list_t"; width = 100; }
  : list_box { key = "list"; width = 100; height = 20; tabs = "27"; }
  spacer_1;
  ok_only;
}

cod_list : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "list_t"; width = 100; }
  : list_box { key = "list"; width = 100; height = 20; tabs = "8 40 44 52 62"; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    help_button;
    : button { label = "Tutorial..."; key = "tutorial"; }
    : button { label = "Video..."; key = "video"; }
  }
}

cod_des_list : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "list_t"; width = 100; }
  : list_box { key = "list"; width = 100; height = 20; tabs = "32 40 44 52 62"; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    help_button;
    : button { label = "Tutorial..."; key = "tutorial"; }
    : button { label = "Video..."; key = "video"; }
  }
}

mat_list : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "list_t"; width = 100; }
  : list_box { key = "list"; width = 100; height = 20; tabs = "8"; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    help_button;
    : button { label = "Tutorial..."; key = "tutorial"; }
    : button { label = "Video..."; key = "video"; }
  }
}

coda_list : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "list_t"; width = 100; }
  : list_box { key = "list"; width = 100; height = 20; tabs = "18"; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    help_button;
    : button { label = "Tutorial..."; key = "tutorial"; }
    : button { label = "Video..."; key = "video"; }
  }
}

pcla_list : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "list_t"; width = 100; }
  : list_box { key = "list"; width = 100; height = 20; tabs = "8 15 22 29 36 43 49 56 61 66 73 90"; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    help_button;
    : button { label = "Tutorial..."; key = "tutorial"; }
    : button { label = "Video..."; key = "video"; }
  }
}

icla_list : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "list_t"; width = 100; }
  : list_box { key = "list"; width = 100; height = 20; tabs = "8 15 24 32 50 57 64"; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    help_button;
    : button { label = "Tutorial..."; key = "tutorial"; }
    : button { label = "Video..."; key = "video"; }
  }
}

/* ======================================================================
   Component scripts
   sel_dim: the rows of a parameter table that fit the component; "sel"
   lists their values, "help" calls the program.
   ====================================================================== */

sel_dim : dialog {
  label = "VORNEX-Piping";
  : text { key = "sel_dim"; width = 60; }
  : text { key = "file_t"; width = 60; }
  : text { key = "search_t"; width = 60; }
  spacer_1;
  : text { key = "sel_t"; width = 40; }
  : list_box { key = "sel"; width = 40; height = 10; }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Lines and tags of the piping catalogue
   line_sel, line_sel_r: the line chooser ("line_sel" / "line_sel_r" the
   title, "line" the popup of lines, "pick" ends with 6, "rb_op" the option
   row of line_sel_r with "rb1" and "rb2"); edi_tag: the tag editor.
   ====================================================================== */

line_sel : dialog {
  label = "VORNEX-Piping";
  : text { key = "line_sel"; width = 60; }
  : text { key = "line_t"; width = 40; }
  : row {
    : popup_list { key = "line"; width = 40; }
    : button { key = "pick"; label = "Pick <"; }
  }
  spacer_1;
  ok_cancel_help;
}

line_sel_r : dialog {
  label = "VORNEX-Piping";
  : text { key = "line_sel"; width = 60; }
  : text { key = "line_t"; width = 40; }
  : row {
    : popup_list { key = "line"; width = 40; }
    : button { key = "pick"; label = "Pick <"; }
  }
  : boxed_row {
    : radio_row {
      key = "rb_op";
      : radio_button { key = "rb1"; }
      : radio_button { key = "rb2"; }
    }
    : column {
      : text { key = "rb1_t"; width = 30; }
      : text { key = "rb2_t"; width = 30; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Rotation and line data
   rota_xyz: a nozzle turned about an axis parallel to the UCS's X, Y or Z
   ("axis_x", "axis_y", "axis_z" under "axis_t") through its root
   ("rb_cen") or its connection point ("rb_end") of the radio row "rb_ori"
   (under "ori_t"); title in "rota_xyz".
   cmp_mod: which line data are applied to components ("tog_diam",
   "tog_pcla", "tog_icla", "tog_gas", "tog_gap") and their values ("diam",
   "pcla", "icla", "gas", "gap" under their "_t" texts), for the line in
   "line_t"; title in "cmp_mod".
   diam_chg: the second diameter ("diam") of a component ("cmp_t") whose
   first diameter changes (old and new in "diam1_t", "diam2_t",
   "d1_new_t"); title in "title".
   lin_edi_1, lin_edi_2: the name ("name" under "name_t") of the line that
   receives copied piping, or one of the lines ("line" under "line_t") of
   the drawing (lin_edi_1) or of the project register (lin_edi_2), or of
   the P&ID module ("krm_copy"); title in the dialog's own tile.
   ====================================================================== */

rota_xyz : dialog {
  label = "VORNEX-Piping";
  : text { key = "rota_xyz"; width = 50; }
  : text { key = "axis_t"; width = 40; }
  : row {
    : button { key = "axis_x"; label = "X <"; }
    : button { key = "axis_y"; label = "Y <"; }
    : button { key = "axis_z"; label = "Z <"; }
  }
  : text { key = "ori_t"; width = 40; }
  : radio_row {
    key = "rb_ori";
    : radio_button { key = "rb_cen"; label = "Root"; }
    : radio_button { key = "rb_end"; label = "Connection"; }
  }
  spacer_1;
  ok_cancel_help;
}

cmp_mod : dialog {
  label = "VORNEX-Piping";
  : text { key = "cmp_mod"; width = 60; }
  : text { key = "line_t"; width = 60; }
  : text { key = "cmp_t"; width = 60; }
  : row {
    : toggle { key = "tog_diam"; }
    : text { key = "diam_t"; width = 20; }
    : popup_list { key = "diam"; width = 12; }
  }
  : row {
    : toggle { key = "tog_pcla"; }
    : text { key = "pcla_t"; width = 20; }
    : popup_list { key = "pcla"; width = 12; }
  }
  : row {
    : toggle { key = "tog_icla"; }
    : text { key = "icla_t"; width = 20; }
    : popup_list { key = "icla"; width = 12; }
  }
  : row {
    : toggle { key = "tog_gas"; }
    : text { key = "gas_t"; width = 20; }
    : edit_box { key = "gas"; edit_width = 8; }
  }
  : row {
    : toggle { key = "tog_gap"; }
    : text { key = "gap_t"; width = 20; }
    : edit_box { key = "gap"; edit_width = 8; }
  }
  spacer_1;
  ok_cancel_help;
}

diam_chg : dialog {
  label = "VORNEX-Piping";
  : text { key = "title"; width = 60; }
  : text { key = "cmp_t"; width = 60; }
  : text { key = "old_t"; width = 40; }
  : text { key = "diam1_t"; width = 40; }
  : text { key = "diam2_t"; width = 40; }
  : text { key = "new_t"; width = 40; }
  : text { key = "d1_new_t"; width = 40; }
  : row {
    : text { key = "diam_t"; width = 20; }
    : popup_list { key = "diam"; width = 12; }
  }
  spacer_1;
  ok_cancel_help;
}

lin_edi_1 : dialog {
  label = "VORNEX-Piping";
  : text { key = "lin_edi_1"; width = 60; }
  : text { key = "name_t"; width = 40; }
  : edit_box { key = "name"; edit_width = 36; }
  : text { key = "line_t"; width = 40; }
  : popup_list { key = "line"; width = 40; }
  : row {
    : button { key = "krm_copy"; label = "P&ID line..."; }
    : text { key = "diam1"; width = 6; }
    : text { key = "pcla"; width = 9; }
    : text { key = "icla"; width = 6; }
    : text { key = "gas_fl"; width = 6; }
    : text { key = "gap_bw"; width = 6; }
  }
  spacer_1;
  ok_cancel_help;
}

lin_edi_2 : dialog {
  label = "VORNEX-Piping";
  : text { key = "lin_edi_2"; width = 60; }
  : text { key = "name_t"; width = 40; }
  : edit_box { key = "name"; edit_width = 36; }
  : text { key = "line_t"; width = 40; }
  : popup_list { key = "line"; width = 60; }
  : row {
    : button { key = "krm_copy"; label = "P&ID line..."; }
    : text { key = "diam1"; width = 6; }
    : text { key = "pcla"; width = 9; }
    : text { key = "icla"; width = 6; }
    : text { key = "gas_fl"; width = 6; }
    : text { key = "gap_bw"; width = 6; }
  }
  spacer_1;
  ok_cancel_help;
}

edi_tag : dialog {
  label = "VORNEX-Piping";
  : text { key = "edi_tag"; width = 60; }
  : text { key = "tit_type"; width = 60; }
  : text { key = "edit_t"; width = 60; }
  : row {
    : column {
      : edit_box { key = "atr1"; width = 20; }
      : edit_box { key = "atr2"; width = 20; }
      : edit_box { key = "atr3"; width = 20; }
    }
    : column {
      : text { key = "atr1_t"; width = 20; }
      : text { key = "atr2_t"; width = 20; }
      : text { key = "atr3_t"; width = 20; }
    }
  }
  : text { key = "cp_tag_t"; width = 40; }
  : list_box { key = "tag_list"; width = 40; height = 8; }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Pipe-class specification and connection checks
   pcla_pop: the choice among the specification rows that fit ("title",
   "title_1", "pop1_t", the list "pop1"). outsp: the data of a component
   of the wildcard class, its title in "outsp", the popups "rat", "sch",
   "e1", "e2", "mat", "coda", "rat2", "sch2", "std" with their labels
   "<key>_t", and the edit box "spool". popup_1: the pipe class of a
   connection ("title", "pop1_t", "pop1"). pos_mode: the insertion-point
   mode, its title in "pos_mode", the radio column "rb_col" with rb1 to
   rb3 and their texts rb1_t to rb3_t. "help" calls the program
   everywhere.
   ====================================================================== */

pcla_pop : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "title_1"; width = 60; }
  : text { key = "pop1_t"; width = 100; }
  : list_box { key = "pop1"; width = 100; height = 10; tabs = "8 15 20 25 31 37 44 51 58 76 83 90 98"; }
  spacer_1;
  ok_cancel_help;
}

outsp_popup : popup_list { width = 20; }
outsp_label : text { width = 14; }

outsp : dialog {
  label = "VORNEX-Piping";
  : text { key = "outsp"; width = 60; }
  : row {
    : boxed_column {
      : row { : outsp_label { key = "rat_t"; } : outsp_popup { key = "rat"; } }
      : row { : outsp_label { key = "sch_t"; } : outsp_popup { key = "sch"; } }
      : row { : outsp_label { key = "e1_t"; } : outsp_popup { key = "e1"; } }
      : row { : outsp_label { key = "mat_t"; } : outsp_popup { key = "mat"; } }
      : row { : outsp_label { key = "coda_t"; } : outsp_popup { key = "coda"; } }
    }
    : boxed_column {
      : row { : outsp_label { key = "rat2_t"; } : outsp_popup { key = "rat2"; } }
      : row { : outsp_label { key = "sch2_t"; } : outsp_popup { key = "sch2"; } }
      : row { : outsp_label { key = "e2_t"; } : outsp_popup { key = "e2"; } }
      : row { : outsp_label { key = "std_t"; } : outsp_popup { key = "std"; } }
      : row { : outsp_label { key = "spool_t"; } : edit_box { key = "spool"; width = 8; edit_limit = 3; } }
    }
  }
  spacer_1;
  ok_cancel_help;
}

popup_1 : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "pop1_t"; width = 40; }
  : popup_list { key = "pop1"; width = 40; }
  spacer_1;
  ok_cancel_help;
}

pos_mode : dialog {
  label = "VORNEX-Piping";
  : text { key = "pos_mode"; width = 40; }
  : boxed_column {
    : row {
      : radio_column {
        key = "rb_col";
        : radio_button { key = "rb1"; }
        : radio_button { key = "rb2"; }
        : radio_button { key = "rb3"; }
      }
      : column {
        : text { key = "rb1_t"; width = 34; }
        : text { key = "rb2_t"; width = 34; }
        : text { key = "rb3_t"; width = 34; }
      }
    }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Placement and routing services
   zoom_pc_v: the class-change question of automatic placement ("t1" the
   component to place, "cmp_t1"/"pcla_t1" and "cmp_t2"/"pcla_t2" the
   existing components, "stop_pcla" switches the class check off; "z_win",
   "z_out", "query", "accept", "cancel" end the dialog).
   ====================================================================== */

zoom_pc_v : dialog {
  label = "VORNEX-Piping";
  : text { key = "zoom_pc_v"; width = 60; }
  : text { key = "t1"; width = 60; }
  : text { key = "t2"; width = 60; }
  : boxed_column {
    : text { key = "cmp_t1"; width = 60; }
    : text { key = "pcla_t1"; width = 60; }
    : text { key = "cmp_t2"; width = 60; }
    : text { key = "pcla_t2"; width = 60; }
  }
  : row {
    : toggle { key = "stop_pcla"; }
    : text { key = "t_tog"; width = 50; }
  }
  : row {
    : button { key = "z_win"; label = "Window <"; }
    : button { key = "z_out"; label = "Zoom out"; }
    : button { key = "query"; label = "Query <"; }
  }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Cancel"; is_cancel = true; }
    help_button;
  }
}

/* ======================================================================
   Placement: picks of piping points
   axis_mode: the point on a picked pipe, its title in "axis_mode", the
   radio column "rb_col" with rb1 to rb4 and their texts rb1_t to rb4_t.
   "help" calls the program.
   ====================================================================== */

axis_mode : dialog {
  label = "VORNEX-Piping";
  : text { key = "axis_mode"; width = 50; }
  : boxed_column {
    : row {
      : radio_column {
        key = "rb_col";
        : radio_button { key = "rb1"; }
        : radio_button { key = "rb2"; }
        : radio_button { key = "rb3"; }
        : radio_button { key = "rb4"; }
      }
      : column {
        : text { key = "rb1_t"; width = 44; }
        : text { key = "rb2_t"; width = 44; }
        : text { key = "rb3_t"; width = 44; }
        : text { key = "rb4_t"; width = 44; }
      }
    }
  }
  spacer_1;
  ok_cancel_help;
}

/* sel_dis: the position on a picked pipe, its title in "sel_dis"; the
   reference "rb_ref" (rb_pin, rb_sel) with its label "ref_t" and the
   texts rb_pin_t, rb_sel_t; the distance "dist" with "dist_t"; the
   elevation toggle "tog_z", its mode "rb_z" (rb1 elevation, rb2 slope),
   the elevation "dist_z" and the slope "slop_z" with "elev_t"; the top or
   bottom toggle "tog_tb" and its choice "rb_tb" (rb_top, rb_bop); the
   buttons "pt_acad" (pick a point) and "pt_conn" (snap a connection
   point). */

sel_dis : dialog {
  label = "VORNEX-Piping";
  : text { key = "sel_dis"; width = 60; }
  : boxed_column {
    : text { key = "ref_t"; width = 50; }
    : row {
      : radio_column {
        key = "rb_ref";
        : radio_button { key = "rb_pin"; }
        : radio_button { key = "rb_sel"; }
      }
      : column {
        : text { key = "rb_pin_t"; width = 40; }
        : text { key = "rb_sel_t"; width = 40; }
      }
    }
    : row {
      : text { key = "dist_t"; width = 24; }
      : edit_box { key = "dist"; width = 14; }
    }
  }
  : boxed_column {
    : row {
      : toggle { key = "tog_z"; }
      : text { key = "elev_t"; width = 40; }
    }
    : row {
      : radio_column {
        key = "rb_z";
        : radio_button { key = "rb1"; label = "Elevation"; }
        : radio_button { key = "rb2"; label = "Slope %"; }
      }
      : column {
        : edit_box { key = "dist_z"; width = 10; }
        : edit_box { key = "slop_z"; width = 10; }
      }
    }
  }
  : boxed_column {
    : toggle { key = "tog_tb"; label = "To the top or bottom of the pipe"; }
    : radio_row {
      key = "rb_tb";
      : radio_button { key = "rb_top"; label = "Top"; }
      : radio_button { key = "rb_bop"; label = "Bottom"; }
    }
  }
  : row {
    : button { key = "pt_acad"; label = "Pick point <"; }
    : button { key = "pt_conn"; label = "Connection point <"; }
  }
  spacer_1;
  ok_cancel_help;
}

/* sel_mode1, sel_mode2, sel_mode3, sel_mode5, sel_mode6: how the point of
   a component (form 1), the start of a straight pipe (5), the end of a
   straight pipe (2, 6 after a start on a pipe's axis) or the end of a bent
   pipe (3) is given. Title in the tile named like the dialog; the radio
   column "rb_col" with rb1 to rb7 and their texts rb1_t to rb7_t; the
   length "len", the angle "ang", the radius "rad" with its text "rad_t".
   Every form defines every tile: the modes a form does not offer are
   disabled tiles without width (the program sets them all). */

sel_mode_rb : radio_button { }
sel_mode_rb_off : radio_button { is_enabled = false; width = 0; }
sel_mode_text : text { width = 40; }
sel_mode_text_off : text { width = 0; }
sel_mode_edit : edit_box { width = 12; edit_limit = 12; }
sel_mode_edit_off : edit_box { is_enabled = false; width = 0; }

sel_mode1 : dialog {
  label = "VORNEX-Piping";
  : text { key = "sel_mode1"; width = 50; }
  : boxed_column {
    : row {
      : radio_column {
        key = "rb_col";
        : sel_mode_rb { key = "rb1"; }
        : sel_mode_rb { key = "rb2"; }
        : sel_mode_rb { key = "rb3"; }
        : sel_mode_rb_off { key = "rb4"; }
        : sel_mode_rb { key = "rb5"; }
        : sel_mode_rb_off { key = "rb6"; }
        : sel_mode_rb_off { key = "rb7"; }
      }
      : column {
        : sel_mode_text { key = "rb1_t"; }
        : sel_mode_text { key = "rb2_t"; }
        : sel_mode_text { key = "rb3_t"; }
        : sel_mode_text_off { key = "rb4_t"; }
        : sel_mode_text { key = "rb5_t"; }
        : sel_mode_text_off { key = "rb6_t"; }
        : sel_mode_text_off { key = "rb7_t"; }
      }
    }
  }
  : row {
    : column {
      : sel_mode_edit_off { key = "len"; }
      : sel_mode_edit_off { key = "ang"; }
    }
    : column {
      : sel_mode_text_off { key = "rad_t"; }
      : sel_mode_edit_off { key = "rad"; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

sel_mode2 : dialog {
  label = "VORNEX-Piping";
  : text { key = "sel_mode2"; width = 50; }
  : boxed_column {
    : row {
      : radio_column {
        key = "rb_col";
        : sel_mode_rb { key = "rb1"; }
        : sel_mode_rb_off { key = "rb2"; }
        : sel_mode_rb { key = "rb3"; }
        : sel_mode_rb { key = "rb4"; }
        : sel_mode_rb_off { key = "rb5"; }
        : sel_mode_rb { key = "rb6"; }
        : sel_mode_rb_off { key = "rb7"; }
      }
      : column {
        : sel_mode_text { key = "rb1_t"; }
        : sel_mode_text_off { key = "rb2_t"; }
        : sel_mode_text { key = "rb3_t"; }
        : sel_mode_text { key = "rb4_t"; }
        : sel_mode_text_off { key = "rb5_t"; }
        : sel_mode_text { key = "rb6_t"; }
        : sel_mode_text_off { key = "rb7_t"; }
      }
    }
  }
  : row {
    : column {
      : sel_mode_edit { key = "len"; }
      : sel_mode_edit_off { key = "ang"; }
    }
    : column {
      : sel_mode_text { key = "rad_t"; }
      : sel_mode_edit { key = "rad"; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

sel_mode3 : dialog {
  label = "VORNEX-Piping";
  : text { key = "sel_mode3"; width = 50; }
  : boxed_column {
    : row {
      : radio_column {
        key = "rb_col";
        : sel_mode_rb { key = "rb1"; }
        : sel_mode_rb_off { key = "rb2"; }
        : sel_mode_rb { key = "rb3"; }
        : sel_mode_rb { key = "rb4"; }
        : sel_mode_rb_off { key = "rb5"; }
        : sel_mode_rb_off { key = "rb6"; }
        : sel_mode_rb { key = "rb7"; }
      }
      : column {
        : sel_mode_text { key = "rb1_t"; }
        : sel_mode_text_off { key = "rb2_t"; }
        : sel_mode_text { key = "rb3_t"; }
        : sel_mode_text { key = "rb4_t"; }
        : sel_mode_text_off { key = "rb5_t"; }
        : sel_mode_text_off { key = "rb6_t"; }
        : sel_mode_text { key = "rb7_t"; }
      }
    }
  }
  : row {
    : column {
      : sel_mode_edit { key = "len"; }
      : sel_mode_edit { key = "ang"; }
    }
    : column {
      : sel_mode_text { key = "rad_t"; }
      : sel_mode_edit { key = "rad"; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

sel_mode5 : dialog {
  label = "VORNEX-Piping";
  : text { key = "sel_mode5"; width = 50; }
  : boxed_column {
    : row {
      : radio_column {
        key = "rb_col";
        : sel_mode_rb { key = "rb1"; }
        : sel_mode_rb { key = "rb2"; }
        : sel_mode_rb { key = "rb3"; }
        : sel_mode_rb_off { key = "rb4"; }
        : sel_mode_rb { key = "rb5"; }
        : sel_mode_rb_off { key = "rb6"; }
        : sel_mode_rb_off { key = "rb7"; }
      }
      : column {
        : sel_mode_text { key = "rb1_t"; }
        : sel_mode_text { key = "rb2_t"; }
        : sel_mode_text { key = "rb3_t"; }
        : sel_mode_text_off { key = "rb4_t"; }
        : sel_mode_text { key = "rb5_t"; }
        : sel_mode_text_off { key = "rb6_t"; }
        : sel_mode_text_off { key = "rb7_t"; }
      }
    }
  }
  : row {
    : column {
      : sel_mode_edit_off { key = "len"; }
      : sel_mode_edit_off { key = "ang"; }
    }
    : column {
      : sel_mode_text_off { key = "rad_t"; }
      : sel_mode_edit_off { key = "rad"; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

sel_mode6 : dialog {
  label = "VORNEX-Piping";
  : text { key = "sel_mode6"; width = 50; }
  : boxed_column {
    : row {
      : radio_column {
        key = "rb_col";
        : sel_mode_rb { key = "rb1"; }
        : sel_mode_rb_off { key = "rb2"; }
        : sel_mode_rb { key = "rb3"; }
        : sel_mode_rb { key = "rb4"; }
        : sel_mode_rb_off { key = "rb5"; }
        : sel_mode_rb { key = "rb6"; }
        : sel_mode_rb_off { key = "rb7"; }
      }
      : column {
        : sel_mode_text { key = "rb1_t"; }
        : sel_mode_text_off { key = "rb2_t"; }
        : sel_mode_text { key = "rb3_t"; }
        : sel_mode_text { key = "rb4_t"; }
        : sel_mode_text_off { key = "rb5_t"; }
        : sel_mode_text { key = "rb6_t"; }
        : sel_mode_text_off { key = "rb7_t"; }
      }
    }
  }
  : row {
    : column {
      : sel_mode_edit { key = "len"; }
      : sel_mode_edit_off { key = "ang"; }
    }
    : column {
      : sel_mode_text { key = "rad_t"; }
      : sel_mode_edit { key = "rad"; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

/* popup_1e: an optional reduced second diameter ("title", "pop1_t", the
   popup "pop1" of the line diameters, the toggle "tog_pop" with its text
   "t_tog"). */

popup_1e : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "pop1_t"; width = 40; }
  : popup_list { key = "pop1"; width = 40; }
  : row {
    : toggle { key = "tog_pop"; }
    : text { key = "t_tog"; width = 36; }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Layer managers of lines and equipment
   zt_layer: the lines with the states of their line and component layers
   (title in "zt_layer", the list "list" with its label "list_t", the
   buttons of the line layers under "lr_t" and of the component layers
   under "clr_t"). eq_layer: the equipment items with the state of their
   layer (title in "eq_layer", "list" under "list_t", buttons under "ly_t").
   ====================================================================== */

zt_layer : dialog {
  : text { key = "zt_layer"; width = 60; }
  : text { key = "list_t"; }
  : list_box { key = "list"; width = 60; height = 15; multiple_select = true; }
  : row {
    : button { key = "all"; label = "All"; }
    : button { key = "none"; label = "None"; }
  }
  : row {
    : boxed_column {
      : text { key = "lr_t"; }
      : row {
        : button { key = "lr_on"; label = "On"; }
        : button { key = "lr_off"; label = "Off"; }
      }
    }
    : boxed_column {
      : text { key = "clr_t"; }
      : row {
        : button { key = "clr_on"; label = "On"; }
        : button { key = "clr_off"; label = "Off"; }
      }
    }
  }
  spacer_1;
  ok_cancel_help;
}

eq_layer : dialog {
  : text { key = "eq_layer"; width = 50; }
  : text { key = "list_t"; }
  : list_box { key = "list"; width = 50; height = 15; multiple_select = true; }
  : row {
    : button { key = "all"; label = "All"; }
    : button { key = "none"; label = "None"; }
  }
  : boxed_column {
    : text { key = "ly_t"; }
    : row {
      : button { key = "ly_on"; label = "On"; }
      : button { key = "ly_off"; label = "Off"; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Line and equipment status
   status_el: the items with their statuses (title in "status_el", the
   list "list" under "list_t"; "gra_sel" marks rows by selecting objects),
   the status to give (label "act_t", popup "act_st", its description in
   "act_st_t") and "mod_st", which gives it to the marked rows.
   ====================================================================== */

status_el : dialog {
  : text { key = "status_el"; width = 50; }
  : text { key = "list_t"; }
  : list_box { key = "list"; width = 50; height = 15; multiple_select = true; }
  : button { key = "gra_sel"; label = "Select <"; }
  : boxed_column {
    : text { key = "act_t"; }
    : popup_list { key = "act_st"; width = 20; }
    : text { key = "act_st_t"; width = 40; }
    : button { key = "mod_st"; label = "Give to the marked rows"; }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Phase scheduling
   date_win: the date (labels "year_t", "month_t", "day_t"; edit boxes
   "ed_year", "ed_month", "ed_day"), the phase list ("col" under "list_t")
   and the modes under "exe_t": "forec", "delay", "setup"; title in
   "date_win". phase_list: the list viewer of the phases with their colours.
   ====================================================================== */

date_win : dialog {
  : text { key = "date_win"; width = 40; }
  : row {
    : column { : text { key = "year_t"; } : edit_box { key = "ed_year"; edit_width = 4; } }
    : column { : text { key = "month_t"; } : edit_box { key = "ed_month"; edit_width = 2; } }
    : column { : text { key = "day_t"; } : edit_box { key = "ed_day"; edit_width = 2; } }
  }
  : text { key = "list_t"; }
  : button { key = "col"; label = "Phases..."; }
  : boxed_column {
    : text { key = "exe_t"; }
    : row {
      : button { key = "forec"; label = "Forecast"; }
      : button { key = "delay"; label = "Delay"; }
      : button { key = "setup"; label = "Setup"; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

phase_list : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "list_t"; width = 60; }
  : list_box { key = "list"; width = 60; height = 15; tabs = "30 40"; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    help_button;
    : button { label = "Tutorial..."; key = "tutorial"; }
    : button { label = "Video..."; key = "video"; }
  }
}

/* modap: the current-line defaults ("line" the line list, "pick" ends with
   6, "diam1", "pcla", "icla" the popups of the line's data, "gas_fl" and
   "gap_bw" the numbers, "ref" the route reference, "pa_row" the placement
   letter with "rb_a" and "rb_l"). */

modap : dialog {
  label = "VORNEX-Piping";
  : text { key = "modap"; width = 60; }
  : boxed_column {
    : row {
      : radio_row {
        key = "pa_row";
        : radio_button { key = "rb_a"; label = "A"; }
        : radio_button { key = "rb_l"; label = "L"; }
      }
      : text { key = "pa_t"; width = 30; }
    }
  }
  : text { key = "line_t"; width = 40; }
  : row {
    : popup_list { key = "line"; width = 40; }
    : button { key = "pick"; label = "Pick <"; }
  }
  : row {
    : column {
      : text { key = "diam1_t"; width = 20; }
      : popup_list { key = "diam1"; width = 20; }
    }
    : column {
      : text { key = "diam2_t"; width = 20; }
    }
  }
  : row {
    : column {
      : text { key = "pcla_t"; width = 20; }
      : popup_list { key = "pcla"; width = 20; }
    }
    : column {
      : text { key = "icla_t"; width = 20; }
      : popup_list { key = "icla"; width = 20; }
    }
  }
  : row {
    : column {
      : text { key = "gas_fl_t"; width = 20; }
      : edit_box { key = "gas_fl"; edit_width = 10; }
    }
    : column {
      : text { key = "gap_bw_t"; width = 20; }
      : edit_box { key = "gap_bw"; edit_width = 10; }
    }
  }
  : text { key = "ref_t"; width = 40; }
  : popup_list { key = "ref"; width = 20; }
  spacer_1;
  ok_cancel_help;
}

/* pt_aca_con: a point typed ("x", "y", "z"), picked in the drawing
   ("pick_acad" ends with 6) or taken from a connection point ("pick_conn"
   ends with 7). */

pt_aca_con : dialog {
  label = "VORNEX-Piping";
  : text { key = "pt_aca_con"; width = 50; }
  : text { key = "pt_t"; width = 50; }
  : row {
    : edit_box { key = "x"; label = "X:"; edit_width = 12; }
    : edit_box { key = "y"; label = "Y:"; edit_width = 12; }
    : edit_box { key = "z"; label = "Z:"; edit_width = 12; }
  }
  : row {
    : button { key = "pick_acad"; label = "Pick point <"; }
    : button { key = "pick_conn"; label = "Connection point <"; }
  }
  spacer_1;
  ok_cancel_help;
}

/* newline_1, newline_2: a new line's data or a line's changed data
   ("name" the name, "line" the lines to copy from (newline_2: the
   register's lines of every drawing), "diam1", "pcla", "icla" the popups,
   "gas_fl" and "gap_bw" the numbers, "krm_copy" the P&ID chooser);
   krm_copy_l: the P&ID module's lines not defined yet ("list", sorted by
   the radio row "rb_sel" with "rb1", "rb2", "rb3"). */

newline_1 : dialog {
  label = "VORNEX-Piping";
  : text { key = "newline_1"; width = 60; }
  : text { key = "name_t"; width = 60; }
  : text { key = "new_t"; width = 60; }
  : edit_box { key = "name"; edit_width = 40; edit_limit = 35; }
  : text { key = "line_t"; width = 60; }
  : list_box { key = "line"; width = 60; height = 6; }
  : row {
    : column {
      : text { key = "diam1_t"; width = 20; }
      : popup_list { key = "diam1"; width = 20; }
    }
    : column {
      : text { key = "pcla_t"; width = 20; }
      : popup_list { key = "pcla"; width = 20; }
    }
    : column {
      : text { key = "icla_t"; width = 20; }
      : popup_list { key = "icla"; width = 20; }
    }
  }
  : row {
    : column {
      : text { key = "gas_fl_t"; width = 25; }
      : edit_box { key = "gas_fl"; edit_width = 10; }
    }
    : column {
      : text { key = "gap_bw_t"; width = 25; }
      : edit_box { key = "gap_bw"; edit_width = 10; }
    }
  }
  : button { key = "krm_copy"; label = "P&ID line list..."; }
  spacer_1;
  ok_cancel_help;
}

newline_2 : dialog {
  label = "VORNEX-Piping";
  : text { key = "newline_2"; width = 60; }
  : text { key = "name_t"; width = 60; }
  : text { key = "new_t"; width = 60; }
  : edit_box { key = "name"; edit_width = 40; edit_limit = 35; }
  : text { key = "line_t"; width = 60; }
  : list_box { key = "line"; width = 60; height = 6; tabs = "36"; }
  : row {
    : column {
      : text { key = "diam1_t"; width = 20; }
      : popup_list { key = "diam1"; width = 20; }
    }
    : column {
      : text { key = "pcla_t"; width = 20; }
      : popup_list { key = "pcla"; width = 20; }
    }
    : column {
      : text { key = "icla_t"; width = 20; }
      : popup_list { key = "icla"; width = 20; }
    }
  }
  : row {
    : column {
      : text { key = "gas_fl_t"; width = 25; }
      : edit_box { key = "gas_fl"; edit_width = 10; }
    }
    : column {
      : text { key = "gap_bw_t"; width = 25; }
      : edit_box { key = "gap_bw"; edit_width = 10; }
    }
  }
  : button { key = "krm_copy"; label = "P&ID line list..."; }
  spacer_1;
  ok_cancel_help;
}

krm_copy_l : dialog {
  label = "VORNEX-Piping";
  : text { key = "krm_copy_l"; width = 60; }
  : text { key = "list_t"; width = 60; }
  : list_box { key = "list"; width = 60; height = 10; }
  : boxed_column {
    : text { key = "rb_sel_t"; width = 40; }
    : row {
      : radio_column {
        key = "rb_sel";
        : radio_button { key = "rb1"; }
        : radio_button { key = "rb2"; }
        : radio_button { key = "rb3"; }
      }
      : column {
        : text { key = "rb1_t"; width = 34; }
        : text { key = "rb2_t"; width = 34; }
        : text { key = "rb3_t"; width = 34; }
      }
    }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Annotation
   ann_sel: the elevation annotation below a line annotation, its title in
   "ann_sel", the label "ann_sel_t", the radio column "rb_col" with rb1 to
   rb6 (the elevation definitions) and their texts rb1_t to rb6_t, the
   edit box "delta_y" of the vertical distance. "help" calls the program.
   ====================================================================== */

ann_sel : dialog {
  label = "VORNEX-Piping";
  : text { key = "ann_sel"; width = 50; }
  : text { key = "ann_sel_t"; width = 50; }
  : boxed_column {
    : row {
      : radio_column {
        key = "rb_col";
        : radio_button { key = "rb1"; }
        : radio_button { key = "rb2"; }
        : radio_button { key = "rb3"; }
        : radio_button { key = "rb4"; }
        : radio_button { key = "rb5"; }
        : radio_button { key = "rb6"; }
      }
      : column {
        : text { key = "rb1_t"; width = 40; }
        : text { key = "rb2_t"; width = 40; }
        : text { key = "rb3_t"; width = 40; }
        : text { key = "rb4_t"; width = 40; }
        : text { key = "rb5_t"; width = 40; }
        : text { key = "rb6_t"; width = 40; }
      }
    }
  }
  : edit_box { key = "delta_y"; label = "Distance:"; edit_width = 10; }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Zoom panels
   zoom_tag (the tag search), zoom_pan (the open-connection check) and
   zoom_int (the interference check):
   the title in the tile named like the dialog, the message "mes_t", the
   label of the zoom buttons "zoom_t"; zoom buttons z_win, z_pan, z_lin,
   z_in, z_out, z_pre; views v_top, v_lef, v_fro, v_sei; z_hid, z_nam,
   z_id, z_con and the attribute button z_mod; "win" is bound and does
   nothing. "help" calls the program.
   ====================================================================== */

zoom_buttons : column {
  : text { key = "zoom_t"; width = 40; }
  : row {
    : button { key = "z_win"; label = "Window"; }
    : button { key = "z_pan"; label = "Pan"; }
    : button { key = "z_lin"; label = "Place"; }
  }
  : row {
    : button { key = "z_in"; label = "In"; }
    : button { key = "z_out"; label = "Out"; }
    : button { key = "z_pre"; label = "Previous"; }
    : button { key = "win"; label = "View"; }
  }
  : row {
    : button { key = "v_top"; label = "Top"; }
    : button { key = "v_lef"; label = "Left"; }
    : button { key = "v_fro"; label = "Front"; }
    : button { key = "v_sei"; label = "SE iso"; }
  }
  : row {
    : button { key = "z_hid"; label = "Hide"; }
    : button { key = "z_nam"; label = "Data"; }
    : button { key = "z_id"; label = "Point"; }
    : button { key = "z_con"; label = "Connection"; }
    : button { key = "z_mod"; label = "Attributes"; }
  }
}

zoom_tag : dialog {
  label = "VORNEX-Piping";
  : text { key = "zoom_tag"; width = 50; }
  : text { key = "mes_t"; width = 50; }
  zoom_buttons;
  spacer_1;
  ok_cancel_help;
}

zoom_pan : dialog {
  label = "VORNEX-Piping";
  : text { key = "zoom_pan"; width = 50; }
  : text { key = "mes_t"; width = 50; }
  zoom_buttons;
  spacer_1;
  ok_cancel_help;
}

zoom_int : dialog {
  label = "VORNEX-Piping";
  : text { key = "zoom_int"; width = 50; }
  : text { key = "mes_t"; width = 50; }
  zoom_buttons;
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Interference check
   int_ch: the check's choices (title "int_ch", toggles "gra" and "ins"
   with their labels "gra_t" and "ins_t", the tolerance "tol" with "tol_t",
   the report "file"). interf_show: the boxes of INT_SH (title
   "interf_show", the colour popup "color" with "color_t", "tol" with
   "tol_t", "ins" with "ins_t"). "help" calls the program.
   ====================================================================== */

int_ch : dialog {
  label = "VORNEX-Piping";
  : text { key = "int_ch"; width = 50; }
  : row { : toggle { key = "gra"; } : text { key = "gra_t"; width = 30; } }
  : row { : toggle { key = "ins"; } : text { key = "ins_t"; width = 30; } }
  : row { : text { key = "tol_t"; width = 16; } : edit_box { key = "tol"; edit_width = 8; } }
  : text { key = "file"; width = 60; }
  spacer_1;
  ok_cancel_help;
}

interf_show : dialog {
  label = "VORNEX-Piping";
  : text { key = "interf_show"; width = 50; }
  : row { : text { key = "color_t"; width = 16; } : popup_list { key = "color"; width = 24; } }
  : row { : text { key = "tol_t"; width = 16; } : edit_box { key = "tol"; edit_width = 8; } }
  : row { : toggle { key = "ins"; } : text { key = "ins_t"; width = 30; } }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Weld joints
   jnt_code: the numbering of a line's joints (title "jnt_code", the line
   popup "line" with its label "line_t", "pick" picks the line, "gen_code"
   numbers it). "help" calls the program.
   ====================================================================== */

jnt_code : dialog {
  label = "VORNEX-Piping";
  : text { key = "jnt_code"; width = 50; }
  : row {
    : text { key = "line_t"; width = 10; }
    : popup_list { key = "line"; width = 40; }
    : button { key = "pick"; label = "Pick <"; }
  }
  : button { key = "gen_code"; label = "Number"; }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   joint_mod: the joint of one picked connection (title "joint_mod", the
   line "line_t1"/"line_t2", the code list "code" with "code_t", the
   number "num" with "num_t", the toggle "tog" with "tog_t" that keeps
   both from being edited, the highest numbers "max" with "max_t");
   "snap" picks the connection, "load_code" writes the joint. "help"
   calls the program.
   ====================================================================== */

joint_mod : dialog {
  label = "VORNEX-Piping";
  : text { key = "joint_mod"; width = 50; }
  : row {
    : text { key = "line_t1"; width = 10; }
    : text { key = "line_t2"; width = 36; }
    : button { key = "snap"; label = "Pick <"; }
  }
  : row {
    : column {
      : text { key = "code_t"; width = 16; }
      : list_box { key = "code"; width = 16; height = 6; }
    }
    : column {
      : text { key = "num_t"; width = 16; }
      : edit_box { key = "num"; width = 8; edit_limit = 4; }
      : row {
        : toggle { key = "tog"; }
        : text { key = "tog_t"; width = 20; }
      }
    }
    : column {
      : text { key = "max_t"; width = 16; }
      : list_box { key = "max"; width = 16; height = 6; }
    }
  }
  : button { key = "load_code"; label = "Write"; }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   tag_search: the tags of the drawing and its attached drawings (title
   "tag_search", the list "list" under "list_t" and its head "list_head",
   the window size "win_size" with "win_t"; "pick" takes the size from a
   window in the drawing). "help" calls the program.
   ====================================================================== */

tag_search : dialog {
  label = "VORNEX-Piping";
  : text { key = "tag_search"; width = 50; }
  : text { key = "list_t"; width = 50; }
  : text { key = "list_head"; width = 50; }
  : list_box { key = "list"; width = 50; height = 12; tabs = "27"; }
  : row {
    : text { key = "win_t"; width = 20; }
    : edit_box { key = "win_size"; width = 10; }
    : button { key = "pick"; label = "Pick <"; }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Spool numbering
   spool: the line ("line" under "line_t", "pick" takes it from the
   drawing), its spools ("tspool" under "tspool_t"), the new number ("new"
   under "new_t") given by "change" to selected components, the colour list
   ("color" under "color_t") of "scan" (every spool) and "scan_1" (the
   chosen spool), and the zoom buttons; title in "spool".
   ====================================================================== */

spool : dialog {
  : text { key = "spool"; width = 50; }
  : row {
    : column { : text { key = "line_t"; } : popup_list { key = "line"; width = 40; } }
    : button { key = "pick"; label = "Pick <"; }
  }
  : row {
    : column { : text { key = "tspool_t"; } : popup_list { key = "tspool"; width = 8; } }
    : column { : text { key = "new_t"; } : edit_box { key = "new"; edit_width = 6; } }
    : button { key = "change"; label = "Give <"; }
  }
  : row {
    : column { : text { key = "color_t"; } : popup_list { key = "color"; width = 8; } }
    : button { key = "scan"; label = "All spools"; }
    : button { key = "scan_1"; label = "This spool"; }
  }
  : row {
    : button { key = "zoom_in"; label = "Zoom in"; }
    : button { key = "zoom_out"; label = "Zoom out"; }
    : button { key = "zoom_pan"; label = "Pan <"; }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Equipment names and nozzles
   equ_new: an item's name ("name" under "name_t", the old name in
   "name_old" when renaming), the items of the drawing or of the project
   register ("equ_list" under "equ_t") and the P&ID chooser "krm_copy";
   title in "equ_new".
   equ_sel: an item of the drawing ("equ_list"), or of a picked object
   ("pick"); title in "equ_sel".
   krm_copy: the P&ID module's equipment not used yet ("list" under
   "list_t"); title in "krm_copy".
   nozzle: a nozzle's name, diameter, end, rating, schedule, standard,
   gasket and length, and its position (x, y, z) as root ("rb1") or flange
   face ("rb2") of the radio row "rb_ori", typed or picked ("pick_acad",
   "pick_conn"); title in "nozzle".
   ====================================================================== */

equ_new : dialog {
  label = "VORNEX-Piping";
  : text { key = "equ_new"; width = 60; }
  : text { key = "name_old"; width = 60; }
  : text { key = "name_t"; width = 60; }
  : edit_box { key = "name"; edit_width = 30; edit_limit = 25; }
  : text { key = "equ_t"; width = 60; }
  : list_box { key = "equ_list"; width = 60; height = 8; tabs = "26"; }
  : button { key = "krm_copy"; label = "P&ID equipment list..."; }
  spacer_1;
  ok_cancel_help;
}

equ_sel : dialog {
  label = "VORNEX-Piping";
  : text { key = "equ_sel"; width = 50; }
  : list_box { key = "equ_list"; width = 50; height = 10; }
  : button { key = "pick"; label = "Pick <"; }
  spacer_1;
  ok_cancel_help;
}

krm_copy : dialog {
  label = "VORNEX-Piping";
  : text { key = "krm_copy"; width = 50; }
  : text { key = "list_t"; width = 50; }
  : list_box { key = "list"; width = 50; height = 10; }
  spacer_1;
  ok_cancel_help;
}

nozzle : dialog {
  label = "VORNEX-Piping";
  : text { key = "nozzle"; width = 60; }
  : text { key = "noz_t"; width = 60; }
  : row {
    : column {
      : text { key = "name_t"; width = 20; }
      : edit_box { key = "name"; edit_width = 18; edit_limit = 16; }
    }
    : column {
      : text { key = "std_t"; width = 20; }
      : popup_list { key = "std"; width = 18; }
    }
  }
  : row {
    : column {
      : text { key = "diam_t"; width = 14; }
      : popup_list { key = "diam"; width = 12; }
    }
    : column {
      : text { key = "end_t"; width = 14; }
      : popup_list { key = "end"; width = 12; }
    }
    : column {
      : text { key = "rat_t"; width = 14; }
      : popup_list { key = "rat"; width = 12; }
    }
    : column {
      : text { key = "sch_t"; width = 14; }
      : popup_list { key = "sch"; width = 12; }
    }
  }
  : row {
    : column {
      : text { key = "gas_t"; width = 20; }
      : edit_box { key = "gas"; edit_width = 10; }
    }
    : column {
      : text { key = "len_t"; width = 20; }
      : edit_box { key = "len"; edit_width = 10; }
    }
  }
  : boxed_column {
    : text { key = "pos_t"; width = 50; }
    : row {
      : edit_box { key = "x"; label = "X:"; edit_width = 12; }
      : edit_box { key = "y"; label = "Y:"; edit_width = 12; }
      : edit_box { key = "z"; label = "Z:"; edit_width = 12; }
    }
    : row {
      : radio_column {
        key = "rb_ori";
        : radio_button { key = "rb1"; }
        : radio_button { key = "rb2"; }
      }
      : column {
        : text { key = "rb1_t"; width = 34; }
        : text { key = "rb2_t"; width = 34; }
      }
    }
    : row {
      : button { key = "pick_acad"; label = "Pick point <"; }
      : button { key = "pick_conn"; label = "Connection point <"; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   equ_name: the name of a picked equipment item, nozzle or named part
   ("equ_t1"), where it lies ("equ_t2"), and the buttons of its linked
   documents ("edata") and of its record in the P&ID module ("pdata");
   title in "equ_name".
   ====================================================================== */

equ_name : dialog {
  label = "VORNEX-Piping";
  : text { key = "equ_name"; width = 50; }
  : text { key = "equ_t1"; width = 50; }
  : text { key = "equ_t2"; width = 50; }
  : row {
    : button { key = "edata"; label = "Documents..."; }
    : button { key = "pdata"; label = "P&ID data..."; }
  }
  spacer_1;
  : row { fixed_width = true; alignment = centered; ok_button; help_button; }
}

/* ======================================================================
   Route lines
   sel_lr1: where a route starts ("rb_col": "rb1" anywhere, "rb2" on a
   route line, "rb3" at a connection, "rb4" at a component's centre, texts
   "rb1_t" .. "rb4_t"), "tog" (text "tog_t") takes the line chosen in the
   popup "line"; title in "sel_lr1".
   sel_lr_pt: the next point of a route, by steps "dis_x", "dis_y", "dis_z"
   (under "dis_t", each axis switched by "tog_x", "tog_y", "tog_z") with the
   Z step typed as a distance ("rb1") or an inclination in percent
   ("incl_z", "rb2") of "rb_col", by the coordinates "pt_x", "pt_y", "pt_z"
   (under "pt_t"), by a picked point ("sel_ptacad") or connection
   ("sel_ptconn"); "rb_tog" moves picked points by half the outside
   diameter to the bottom ("rbbop") or top ("rbtop") of the pipe ("rb_row");
   "accept" draws the route line; title in "sel_lr_pt".
   ====================================================================== */

sel_lr1 : dialog {
  label = "VORNEX-Piping";
  : text { key = "sel_lr1"; width = 50; }
  : boxed_column {
    : row {
      : radio_column {
        key = "rb_col";
        : radio_button { key = "rb1"; }
        : radio_button { key = "rb2"; }
        : radio_button { key = "rb3"; }
        : radio_button { key = "rb4"; }
      }
      : column {
        : text { key = "rb1_t"; width = 40; }
        : text { key = "rb2_t"; width = 40; }
        : text { key = "rb3_t"; width = 40; }
        : text { key = "rb4_t"; width = 40; }
      }
    }
  }
  : row {
    : toggle { key = "tog"; }
    : text { key = "tog_t"; width = 40; }
  }
  : popup_list { key = "line"; width = 40; }
  spacer_1;
  ok_cancel_help;
}

sel_lr_pt : dialog {
  label = "VORNEX-Piping";
  : text { key = "sel_lr_pt"; width = 50; }
  : row {
    : boxed_column {
      : text { key = "dis_t"; width = 20; }
      : row { : toggle { key = "tog_x"; label = "X"; } : edit_box { key = "dis_x"; edit_width = 12; } }
      : row { : toggle { key = "tog_y"; label = "Y"; } : edit_box { key = "dis_y"; edit_width = 12; } }
      : row { : toggle { key = "tog_z"; label = "Z"; } : edit_box { key = "dis_z"; edit_width = 12; } }
      : radio_row {
        key = "rb_col";
        : radio_button { key = "rb1"; label = "dZ"; }
        : radio_button { key = "rb2"; label = "%"; }
      }
      : edit_box { key = "incl_z"; label = "%"; edit_width = 8; }
    }
    : boxed_column {
      : text { key = "pt_t"; width = 20; }
      : edit_box { key = "pt_x"; label = "X"; edit_width = 12; }
      : edit_box { key = "pt_y"; label = "Y"; edit_width = 12; }
      : edit_box { key = "pt_z"; label = "Z"; edit_width = 12; }
    }
  }
  : row {
    : toggle { key = "rb_tog"; label = "Offset"; }
    : radio_row {
      key = "rb_row";
      : radio_button { key = "rbbop"; label = "Bottom"; }
      : radio_button { key = "rbtop"; label = "Top"; }
    }
  }
  : row {
    : button { key = "sel_ptacad"; label = "Point <"; }
    : button { key = "sel_ptconn"; label = "Connection <"; }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Insulation class of a component
   icla_mod: the current class ("icla1_t"), the new one chosen in "icla"
   under "icla2_t"; title in "icla_mod".
   ====================================================================== */

icla_mod : dialog {
  label = "VORNEX-Piping";
  : text { key = "icla_mod"; width = 40; }
  : text { key = "icla1_t"; width = 40; }
  : text { key = "icla2_t"; width = 40; }
  : popup_list { key = "icla"; width = 20; }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Reference points of components
   cmp_ptref: the component ("cmp_sel", its line in "line_t" and code in
   "cmp_t"), its point ("pt_cmp" under "pt_cmp_t", shown by "pt_cmp_shw",
   picked by "pt_cmp_pck"), the reference name ("ref" under "ref_t", or
   "equ_sel"), the reference point ("pt_x", "pt_y" under "pt_t", picked by
   "pt_acad" or on the grid by "pt_grid", shown by "pt_show"), and
   "ref_wrt" / "ref_del"; title in "cmp_ptref".
   ====================================================================== */

cmp_ptref : dialog {
  label = "VORNEX-Piping";
  : text { key = "cmp_ptref"; width = 60; }
  : boxed_column {
    : row { : button { key = "cmp_sel"; label = "Component <"; } : column { : text { key = "line_t"; width = 50; } : text { key = "cmp_t"; width = 50; } } }
    : row {
      : column { : text { key = "pt_cmp_t"; } : popup_list { key = "pt_cmp"; width = 16; } }
      : button { key = "pt_cmp_shw"; label = "Show <"; }
      : button { key = "pt_cmp_pck"; label = "Pick <"; }
    }
  }
  : boxed_column {
    : text { key = "ref_t"; }
    : row { : edit_box { key = "ref"; edit_width = 40; edit_limit = 100; } : button { key = "equ_sel"; label = "Equipment <"; } }
    : text { key = "pt_t"; }
    : row {
      : edit_box { key = "pt_x"; label = "X"; edit_width = 14; }
      : edit_box { key = "pt_y"; label = "Y"; edit_width = 14; }
    }
    : row {
      : button { key = "pt_acad"; label = "Point <"; }
      : button { key = "pt_grid"; label = "Grid <"; }
      : button { key = "pt_show"; label = "Show <"; }
    }
  }
  : row { : button { key = "ref_wrt"; label = "Write"; } : button { key = "ref_del"; label = "Delete"; } }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Component information, line members, linked documents and P&ID data
   cmp_name, cmp_name_t, cmp_name_p, cmp_name_pt: title in the tile named
   like the dialog, rows "cn_1" .. "cn_20"; "edata" (documents), "pdata"
   (P&ID record), "help" everywhere, "tdata" (tag) in the two forms with
   a tag, "param" (script parameters) in the two with parameters.
   cmp_luv: rows "cn_1" .. "cn_5". param_win: rows "cn_1" .. "cn_9".
   line_name: "line_t1" .. "line_t4", "edata", "pdata", "help".
   edata_win: documents in "list" under "list_t"; OK opens the chosen
   one, Cancel closes. win_list_60: the list viewer of a P&ID record.
   ====================================================================== */

cmp_name_rows : column {
  : zt_line_80 { key = "cn_1"; }  : zt_line_80 { key = "cn_2"; }  : zt_line_80 { key = "cn_3"; }
  : zt_line_80 { key = "cn_4"; }  : zt_line_80 { key = "cn_5"; }  : zt_line_80 { key = "cn_6"; }
  : zt_line_80 { key = "cn_7"; }  : zt_line_80 { key = "cn_8"; }  : zt_line_80 { key = "cn_9"; }
  : zt_line_80 { key = "cn_10"; } : zt_line_80 { key = "cn_11"; } : zt_line_80 { key = "cn_12"; }
  : zt_line_80 { key = "cn_13"; } : zt_line_80 { key = "cn_14"; } : zt_line_80 { key = "cn_15"; }
  : zt_line_80 { key = "cn_16"; } : zt_line_80 { key = "cn_17"; } : zt_line_80 { key = "cn_18"; }
  : zt_line_80 { key = "cn_19"; } : zt_line_80 { key = "cn_20"; }
}

cmp_name : dialog {
  label = "VORNEX-Piping";
  : text { key = "cmp_name"; width = 80; }
  cmp_name_rows;
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    : button { key = "edata"; label = "Documents..."; }
    : button { key = "pdata"; label = "P&ID data..."; }
    help_button;
  }
}

cmp_name_t : dialog {
  label = "VORNEX-Piping";
  : text { key = "cmp_name_t"; width = 80; }
  cmp_name_rows;
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    : button { key = "edata"; label = "Documents..."; }
    : button { key = "pdata"; label = "P&ID data..."; }
    : button { key = "tdata"; label = "Tag..."; }
    help_button;
  }
}

cmp_name_p : dialog {
  label = "VORNEX-Piping";
  : text { key = "cmp_name_p"; width = 80; }
  cmp_name_rows;
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    : button { key = "edata"; label = "Documents..."; }
    : button { key = "pdata"; label = "P&ID data..."; }
    : button { key = "param"; label = "Parameters..."; }
    help_button;
  }
}

cmp_name_pt : dialog {
  label = "VORNEX-Piping";
  : text { key = "cmp_name_pt"; width = 80; }
  cmp_name_rows;
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    : button { key = "edata"; label = "Documents..."; }
    : button { key = "pdata"; label = "P&ID data..."; }
    : button { key = "param"; label = "Parameters..."; }
    : button { key = "tdata"; label = "Tag..."; }
    help_button;
  }
}

cmp_luv : dialog {
  label = "VORNEX-Piping";
  : text { key = "cmp_luv"; width = 60; }
  : zt_line { key = "cn_1"; } : zt_line { key = "cn_2"; } : zt_line { key = "cn_3"; }
  : zt_line { key = "cn_4"; } : zt_line { key = "cn_5"; }
  spacer_1;
  ok_help;
}

param_win : dialog {
  label = "VORNEX-Piping";
  : text { key = "param_win"; width = 60; }
  : zt_line { key = "cn_1"; } : zt_line { key = "cn_2"; } : zt_line { key = "cn_3"; }
  : zt_line { key = "cn_4"; } : zt_line { key = "cn_5"; } : zt_line { key = "cn_6"; }
  : zt_line { key = "cn_7"; } : zt_line { key = "cn_8"; } : zt_line { key = "cn_9"; }
  spacer_1;
  ok_only;
}

line_name : dialog {
  label = "VORNEX-Piping";
  : text { key = "line_name"; width = 60; }
  : zt_line { key = "line_t1"; }
  : zt_line { key = "line_t2"; }
  : zt_line { key = "line_t3"; }
  : zt_line { key = "line_t4"; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    : button { key = "edata"; label = "Documents..."; }
    : button { key = "pdata"; label = "P&ID data..."; }
    help_button;
  }
}

edata_win : dialog {
  label = "VORNEX-Piping";
  : text { key = "edata_win"; width = 60; }
  : text { key = "list_t"; width = 60; }
  : list_box { key = "list"; width = 60; height = 12; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    : button { key = "accept"; label = "Open"; is_default = true; }
    : button { key = "cancel"; label = "Close"; is_cancel = true; }
    help_button;
  }
}

win_list_60 : dialog {
  label = "VORNEX-Piping";
  : text { key = "title"; width = 60; }
  : text { key = "list_t"; width = 60; }
  : list_box { key = "list"; width = 60; height = 20; tabs = "20"; }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    ok_button;
    help_button;
    : button { label = "Tutorial..."; key = "tutorial"; }
    : button { label = "Video..."; key = "video"; }
  }
}

/* ======================================================================
   Support structures
   str_main: the menu ("strplc" place, "strlnk" link, "str2d" 2D drawings,
   "strset" their settings); title in "str_main".
   tip_sel: the structure drawings of the SUPP folder ("type" under
   "type_t") with the chosen one's slide ("slide"); title in "tip_sel".
   str_sup: a structure's block name ("name" under "name_t"), its
   reference ("ref" under "ref_t"), the review colour ("col_rev" under
   "col_rev_t") and "suplnk", "supulnk", "suprev"; title in "str_sup".
   supp_rev: the reviewed component ("t1", "t2"); title in "supp_rev".
   ====================================================================== */

str_main : dialog {
  label = "VORNEX-Piping";
  : text { key = "str_main"; width = 40; }
  : button { key = "strplc"; label = "Place a structure <"; }
  : button { key = "strlnk"; label = "Link components <"; }
  : button { key = "str2d"; label = "2D support drawings"; }
  : button { key = "strset"; label = "Settings of the 2D drawings"; }
  spacer_1;
  ok_cancel_help;
}

tip_sel : dialog {
  label = "VORNEX-Piping";
  : text { key = "tip_sel"; width = 40; }
  : image { key = "slide"; width = 40; height = 12; color = 0; }
  : text { key = "type_t"; }
  : popup_list { key = "type"; width = 40; }
  spacer_1;
  ok_cancel_help;
}

str_sup : dialog {
  label = "VORNEX-Piping";
  : text { key = "str_sup"; width = 50; }
  : text { key = "name_t"; }
  : edit_box { key = "name"; edit_width = 40; }
  : text { key = "ref_t"; }
  : edit_box { key = "ref"; edit_width = 40; edit_limit = 100; }
  : row {
    : column { : text { key = "col_rev_t"; } : popup_list { key = "col_rev"; width = 8; } }
    : button { key = "suprev"; label = "Review <"; }
  }
  : row {
    : button { key = "suplnk"; label = "Link <"; }
    : button { key = "supulnk"; label = "Unlink"; }
  }
  spacer_1;
  ok_cancel_help;
}

supp_rev : dialog {
  label = "VORNEX-Piping";
  : text { key = "supp_rev"; width = 50; }
  : text { key = "t1"; width = 50; }
  : text { key = "t2"; width = 50; }
  spacer_1;
  ok_cancel;
}

/* ======================================================================
   Placement of components by code
   cmp_yes_no: the go-on dialog after a component (title in "cmp_yes_no",
   the code's description in "t1", the rotation button "rota").
   edit_alt: the alternative-code suffix (title in "edit_alt", the code in
   "cmp_code", the suffix box "cmp_alt" under "cmp_alt_t").
   bra_pop: the alternatives of the branch table ("title", "title_1", the
   list "pop" under "pop_t").
   cmp_mnu: the component menu (title in "cmp_mnu", the classes "cls_list"
   under "t_cls", the codes "cod_list" under "t_cmp", the display row
   "des_row", the manual toggle "tog_man" beside "t_man").
   zt_ap: the current-line defaults (title in "zt_ap", labels "ta_1" to
   "ta_8" and values "tb_1" to "tb_8").
   ====================================================================== */

cmp_yes_no : dialog {
  label = "VORNEX-Piping";
  : text { key = "cmp_yes_no"; width = 50; }
  : text { key = "t1"; width = 50; }
  spacer_1;
  : row {
    : button { key = "accept"; label = "Yes"; is_default = true; }
    : button { key = "cancel"; label = "No"; is_cancel = true; }
    : button { key = "rota"; label = "Rotate"; }
    : button { key = "help"; label = "Help"; }
  }
}

edit_alt : dialog {
  label = "VORNEX-Piping";
  : text { key = "edit_alt"; width = 50; }
  : text { key = "cmp_code"; width = 50; }
  : text { key = "cmp_alt_t"; width = 50; }
  : edit_box { key = "cmp_alt"; edit_width = 6; edit_limit = 3; }
  spacer_1;
  ok_cancel_help;
}

bra_pop : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "title_1"; width = 60; }
  : text { key = "pop_t"; width = 60; }
  : list_box { key = "pop"; width = 80; height = 8; }
  spacer_1;
  ok_cancel_help;
}

cmp_mnu : dialog {
  label = "VORNEX-Piping";
  : text { key = "cmp_mnu"; width = 60; }
  : row {
    : column {
      : text { key = "t_cls"; width = 30; }
      : list_box { key = "cls_list"; width = 30; height = 16; }
    }
    : column {
      : text { key = "t_cmp"; width = 45; }
      : list_box { key = "cod_list"; width = 45; height = 16; }
      : radio_row {
        key = "des_row";
        : radio_button { key = "rb_des"; label = "Description"; }
        : radio_button { key = "rb_cod"; label = "Code"; }
      }
    }
  }
  : row {
    : toggle { key = "tog_man"; }
    : text { key = "t_man"; width = 50; }
  }
  spacer_1;
  ok_cancel_help;
}

zt_ap : dialog {
  label = "VORNEX-Piping";
  : text { key = "zt_ap"; width = 60; }
  : row { : text { key = "ta_1"; width = 25; } : text { key = "tb_1"; width = 40; } }
  : row { : text { key = "ta_2"; width = 25; } : text { key = "tb_2"; width = 40; } }
  : row { : text { key = "ta_3"; width = 25; } : text { key = "tb_3"; width = 40; } }
  : row { : text { key = "ta_4"; width = 25; } : text { key = "tb_4"; width = 40; } }
  : row { : text { key = "ta_5"; width = 25; } : text { key = "tb_5"; width = 40; } }
  : row { : text { key = "ta_6"; width = 25; } : text { key = "tb_6"; width = 40; } }
  : row { : text { key = "ta_7"; width = 25; } : text { key = "tb_7"; width = 40; } }
  : row { : text { key = "ta_8"; width = 25; } : text { key = "tb_8"; width = 40; } }
  spacer_1;
  ok_only;
}

/* ======================================================================
   2D support drawings and their settings
   supp_2d: which structures are drawn ("rb_col": "rb1" selected ones under
   "rb1_t", "rb2" every one under "rb2_t"); title in "supp_2d".
   supp_2d_s1: "set" the drawing settings, "txt" the text settings; title
   in "supp_2d_s1".
   supp_2d_s2: piping layer "ly" and colour "co", scale "scale", the line
   texts ("lin_tog", offsets "lin_x", "lin_y") and diameter texts
   ("dia_tog", "dia_x", "dia_y"), each under its "_t" label; title in
   "supp_2d_s2".
   set_txt: the shared text settings: layer "ly", colour "co", line
   weight "lw", text style "ts", height "th", width "tw", "ti", arrow
   block or line colour "arr" and distance "ds" (each command uses those
   it needs); title in "set_txt".
   ====================================================================== */

supp_2d : dialog {
  label = "VORNEX-Piping";
  : text { key = "supp_2d"; width = 40; }
  : row {
    : radio_column { key = "rb_col"; : radio_button { key = "rb1"; } : radio_button { key = "rb2"; } }
    : column { : text { key = "rb1_t"; width = 30; } : text { key = "rb2_t"; width = 30; } }
  }
  spacer_1;
  ok_cancel_help;
}

supp_2d_s1 : dialog {
  label = "VORNEX-Piping";
  : text { key = "supp_2d_s1"; width = 40; }
  : button { key = "set"; label = "Drawing settings"; }
  : button { key = "txt"; label = "Text settings"; }
  spacer_1;
  ok_cancel_help;
}

supp_2d_s2 : dialog {
  label = "VORNEX-Piping";
  : text { key = "supp_2d_s2"; width = 50; }
  : row { : text { key = "ly_t"; width = 20; } : edit_box { key = "ly"; edit_width = 30; } }
  : row { : text { key = "co_t"; width = 20; } : popup_list { key = "co"; width = 20; } }
  : row { : text { key = "scale_t"; width = 20; } : edit_box { key = "scale"; edit_width = 8; } }
  : row {
    : toggle { key = "lin_tog"; } : text { key = "lin_tog_t"; width = 16; }
    : text { key = "lin_t"; width = 12; } : edit_box { key = "lin_x"; edit_width = 6; } : edit_box { key = "lin_y"; edit_width = 6; }
  }
  : row {
    : toggle { key = "dia_tog"; } : text { key = "dia_tog_t"; width = 16; }
    : text { key = "dia_t"; width = 12; } : edit_box { key = "dia_x"; edit_width = 6; } : edit_box { key = "dia_y"; edit_width = 6; }
  }
  spacer_1;
  ok_cancel_help;
}

set_txt : dialog {
  label = "VORNEX-Piping";
  : text { key = "set_txt"; width = 50; }
  : row { : text { key = "ly_t"; width = 20; } : edit_box { key = "ly"; edit_width = 30; } }
  : row { : text { key = "co_t"; width = 20; } : popup_list { key = "co"; width = 20; } }
  : row { : text { key = "lw_t"; width = 20; } : popup_list { key = "lw"; width = 10; } }
  : text { key = "text_t"; }
  : row { : text { key = "ts_t"; width = 20; } : popup_list { key = "ts"; width = 20; } }
  : row { : text { key = "th_t"; width = 20; } : edit_box { key = "th"; edit_width = 8; } }
  : row { : text { key = "tw_t"; width = 20; } : edit_box { key = "tw"; edit_width = 8; } }
  : row { : text { key = "ti_t"; width = 20; } : edit_box { key = "ti"; edit_width = 8; } }
  : row { : text { key = "arr_t"; width = 20; } : popup_list { key = "arr"; width = 10; } }
  : row { : text { key = "ds_t"; width = 20; } : edit_box { key = "ds"; edit_width = 8; } }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Points of the equipment commands
   pt_ang: a point ("x", "y", "z" under "pos_t", "pick_pos" picks it,
   "list_pt" chooses a reference point) and an angle ("ang" under "ang_t",
   "pick_ang" shows it); title in "pt_ang". pt_only: the point alone, title
   in "pt_only". win_sel_1: the reference points of the project ("win_l"
   under "win_t"), title in "win_sel_1".
   ====================================================================== */

pt_ang : dialog {
  label = "VORNEX-Piping";
  : text { key = "pt_ang"; width = 40; }
  : boxed_column {
    : text { key = "pos_t"; width = 30; }
    : edit_box { key = "x"; label = "X"; edit_width = 12; }
    : edit_box { key = "y"; label = "Y"; edit_width = 12; }
    : edit_box { key = "z"; label = "Z"; edit_width = 12; }
    : row {
      : button { key = "pick_pos"; label = "Pick <"; }
      : button { key = "list_pt"; label = "Reference points..."; }
    }
  }
  : boxed_column {
    : text { key = "ang_t"; width = 30; }
    : edit_box { key = "ang"; edit_width = 10; }
    : button { key = "pick_ang"; label = "Pick <"; }
  }
  spacer_1;
  ok_cancel;
}

pt_only : dialog {
  label = "VORNEX-Piping";
  : text { key = "pt_only"; width = 40; }
  : boxed_column {
    : text { key = "pos_t"; width = 30; }
    : edit_box { key = "x"; label = "X"; edit_width = 12; }
    : edit_box { key = "y"; label = "Y"; edit_width = 12; }
    : edit_box { key = "z"; label = "Z"; edit_width = 12; }
    : button { key = "pick_pos"; label = "Pick <"; }
  }
  spacer_1;
  ok_cancel;
}

win_sel_1 : dialog {
  label = "VORNEX-Piping";
  : text { key = "win_sel_1"; width = 40; }
  : text { key = "win_t"; width = 40; }
  : list_box { key = "win_l"; width = 40; height = 12; }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Equipment primitives
   equ_prim: the type ("type", its slide in "slide"), the dimensions "p1"
   to "p4" under "p1_t" to "p4_t", new or change ("rb_ori" with "rb1" and
   "rb2", their texts "rb1_t" and "rb2_t"), "sel" picks a primitive, "pos"
   the point, "ucs_copy" and "ucs_rot" set the UCS; title in "equ_prim".
   ====================================================================== */

equ_prim : dialog {
  label = "VORNEX-Piping";
  : text { key = "equ_prim"; width = 50; }
  : row {
    : image { key = "slide"; width = 30; height = 10; color = 0; }
    : column {
      : popup_list { key = "type"; width = 30; }
      : row { : text { key = "p1_t"; width = 16; } : edit_box { key = "p1"; edit_width = 10; } }
      : row { : text { key = "p2_t"; width = 16; } : edit_box { key = "p2"; edit_width = 10; } }
      : row { : text { key = "p3_t"; width = 16; } : edit_box { key = "p3"; edit_width = 10; } }
      : row { : text { key = "p4_t"; width = 16; } : edit_box { key = "p4"; edit_width = 10; } }
    }
  }
  : row {
    : radio_column {
      key = "rb_ori";
      : radio_button { key = "rb1"; label = ""; }
      : radio_button { key = "rb2"; label = ""; }
    }
    : column {
      : text { key = "rb1_t"; width = 20; }
      : text { key = "rb2_t"; width = 20; }
    }
    : column {
      : button { key = "sel"; label = "Pick primitive <"; }
      : button { key = "pos"; label = "Point..."; }
      : button { key = "ucs_copy"; label = "UCS of object <"; }
      : button { key = "ucs_rot"; label = "Rotate UCS..."; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   3D annotation set-up (its text settings use the shared dialog set_txt)
   d3_ann: the set-up of the 3D annotation (title "d3_ann"): the row radio
   column "el_row" (rb_1 .. rb_3, shown disabled), "crt" disabled, the
   buttons "frm" (formats), "set" (text settings), "auto_pla" (tags of a
   viewport) and "auto_upd" (the update). "help" calls the program.
   ====================================================================== */

d3_ann : dialog {
  label = "VORNEX-Piping";
  : text { key = "d3_ann"; width = 50; }
  : row {
    : radio_column {
      key = "el_row";
      : radio_button { key = "rb_1"; label = "1"; }
      : radio_button { key = "rb_2"; label = "2"; }
      : radio_button { key = "rb_3"; label = "3"; }
    }
    : column {
      : button { key = "crt"; label = "Create"; }
      : button { key = "frm"; label = "Formats"; }
      : button { key = "set"; label = "Texts"; }
      : button { key = "auto_pla"; label = "Tags"; }
      : button { key = "auto_upd"; label = "Update"; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   iso_a_frm1: the 3D annotation definitions or the isometric annotation
   kinds (title "iso_a_frm1", the list "desc" under "desc_t"); picking a
   row opens its format dialog.
   iso_a_frm2 / iso_a_frm3: the format of one definition (title in the tile
   named like the dialog): the kind "txt_blc_ro" (rb_1 text, rb_2 block,
   rb_3 block with coordinates), the text or block "txt_blc" under
   "txt_blc_t", the leader "tog_line", the view UCS "tog_ucs", the
   automatic position "tog_apos" under "tog_apos_t", the elevation or second text "tog_elev" with its choice
   "pop_elev", the offsets "dx" and "dy" under "delta_t". "help" calls the
   program.
   ====================================================================== */

iso_a_frm1 : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_a_frm1"; width = 50; }
  : text { key = "desc_t"; width = 50; }
  : list_box { key = "desc"; width = 50; height = 14; }
  spacer_1;
  ok_cancel_help;
}

iso_a_frm_tiles : column {
  : row {
    : radio_column {
      key = "txt_blc_ro";
      : radio_button { key = "rb_1"; label = "Text"; }
      : radio_button { key = "rb_2"; label = "Block"; }
      : radio_button { key = "rb_3"; label = "Coordinates"; }
    }
    : column {
      : text { key = "txt_blc_t"; width = 40; }
      : edit_box { key = "txt_blc"; width = 40; edit_limit = 100; }
    }
  }
  : row {
    : toggle { key = "tog_line"; }
    : text { key = "tog_line_t"; width = 30; }
  }
  : row {
    : toggle { key = "tog_ucs"; }
    : text { key = "tog_ucs_t"; width = 30; }
  }
  : row {
    : toggle { key = "tog_apos"; }
    : text { key = "tog_apos_t"; width = 30; }
  }
  : row {
    : toggle { key = "tog_elev"; }
    : text { key = "tog_elev_t"; width = 20; }
    : popup_list { key = "pop_elev"; width = 20; }
  }
  : row {
    : text { key = "delta_t"; width = 20; }
    : edit_box { key = "dx"; label = "X"; width = 10; }
    : edit_box { key = "dy"; label = "Y"; width = 10; }
  }
}

iso_a_frm2 : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_a_frm2"; width = 50; }
  iso_a_frm_tiles;
  spacer_1;
  ok_cancel_help;
}

iso_a_frm3 : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_a_frm3"; width = 50; }
  iso_a_frm_tiles;
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   joint_anno: the joint codes written on a sheet (title "joint_anno"):
   the joints of which kind "rc_code" (rc1 all, rc2 .. rc7 the letters of
   JOINT_F, JOINT_S, JOINT_X, JOINT_T, JOINT_W, JOINT_E; labels rc1_t ..
   rc7_t under "code_t") and the offsets "delta_x", "delta_y" under
   "delta_t". "help" calls the program.
   ====================================================================== */

joint_anno : dialog {
  label = "VORNEX-Piping";
  : text { key = "joint_anno"; width = 50; }
  : text { key = "code_t"; width = 50; }
  : row {
    : radio_column {
      key = "rc_code";
      : radio_button { key = "rc1"; }
      : radio_button { key = "rc2"; }
      : radio_button { key = "rc3"; }
      : radio_button { key = "rc4"; }
      : radio_button { key = "rc5"; }
      : radio_button { key = "rc6"; }
      : radio_button { key = "rc7"; }
    }
    : column {
      : text { key = "rc1_t"; width = 40; }
      : text { key = "rc2_t"; width = 40; }
      : text { key = "rc3_t"; width = 40; }
      : text { key = "rc4_t"; width = 40; }
      : text { key = "rc5_t"; width = 40; }
      : text { key = "rc6_t"; width = 40; }
      : text { key = "rc7_t"; width = 40; }
    }
  }
  : row {
    : text { key = "delta_t"; width = 20; }
    : edit_box { key = "delta_x"; label = "X"; width = 10; }
    : edit_box { key = "delta_y"; label = "Y"; width = 10; }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Isometric annotation. iso_ann1: the first step of ISO_ANN (title
   "iso_ann1"): window or whole sheet "el_row" (rb_1, rb_2) and the
   settings buttons "crt" (what is annotated), "frm" (the formats) and
   "set" (the texts). iso_ann3: the same buttons from the extraction
   dialog (title "iso_ann3"). iso_ann_crt: the annotation switches (title
   "iso_ann_crt"): identification toggles tog_id_lin ... tog_id_jnt under
   "id_t", the coordinate form "coord_row" (rb_1 x and y, rb_2 north and
   east) and toggles tog_c_lic, tog_c_noz under "coord_t", the elevation
   toggles tog_el_lic, tog_el_nlc, tog_el_noz under "elev_t"; each toggle
   labelled by the text tile named like it with "t_" for "tog_" and "_t"
   after ("t_id_lin_t"). "help" calls the program.
   ====================================================================== */

iso_ann1 : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_ann1"; width = 50; }
  : boxed_radio_row {
    key = "el_row";
    : radio_button { key = "rb_1"; label = "Window <"; }
    : radio_button { key = "rb_2"; label = "Whole sheet"; }
  }
  : boxed_row {
    label = "Settings";
    : button { key = "crt"; label = "Annotate..."; }
    : button { key = "frm"; label = "Formats..."; }
    : button { key = "set"; label = "Texts..."; }
  }
  spacer_1;
  ok_cancel_help;
}

iso_ann3 : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_ann3"; width = 50; }
  : boxed_row {
    label = "Settings";
    : button { key = "crt"; label = "Annotate..."; }
    : button { key = "frm"; label = "Formats..."; }
    : button { key = "set"; label = "Texts..."; }
  }
  spacer_1;
  ok_cancel_help;
}

iso_ann_crt : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_ann_crt"; width = 50; }
  : boxed_column {
    : text { key = "id_t"; width = 40; }
    : row { : toggle { key = "tog_id_lin"; } : text { key = "t_id_lin_t"; width = 30; } }
    : row { : toggle { key = "tog_id_lic"; } : text { key = "t_id_lic_t"; width = 30; } }
    : row { : toggle { key = "tog_id_nlc"; } : text { key = "t_id_nlc_t"; width = 30; } }
    : row { : toggle { key = "tog_id_noz"; } : text { key = "t_id_noz_t"; width = 30; } }
    : row { : toggle { key = "tog_id_equ"; } : text { key = "t_id_equ_t"; width = 30; } }
    : row { : toggle { key = "tog_id_spl"; } : text { key = "t_id_spl_t"; width = 30; } }
    : row { : toggle { key = "tog_id_jnt"; } : text { key = "t_id_jnt_t"; width = 30; } }
  }
  : boxed_column {
    : text { key = "coord_t"; width = 40; }
    : radio_row {
      key = "coord_row";
      : radio_button { key = "rb_1"; label = "X / Y"; }
      : radio_button { key = "rb_2"; label = "N / E"; }
    }
    : row { : toggle { key = "tog_c_lic"; } : text { key = "t_c_lic_t"; width = 30; } }
    : row { : toggle { key = "tog_c_noz"; } : text { key = "t_c_noz_t"; width = 30; } }
  }
  : boxed_column {
    : text { key = "elev_t"; width = 40; }
    : row { : toggle { key = "tog_el_lic"; } : text { key = "t_el_lic_t"; width = 30; } }
    : row { : toggle { key = "tog_el_nlc"; } : text { key = "t_el_nlc_t"; width = 30; } }
    : row { : toggle { key = "tog_el_noz"; } : text { key = "t_el_noz_t"; width = 30; } }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Isometric dimensions
   iso_dim1: DIM_A (title "iso_dim1"): a window (rb_1), the whole sheet
   (rb_2) or one dimension between two points or to a reference point
   (rb_3) in "el_row"; "frm" the dimension points, "set" the text
   settings (set_txt). iso_dim3: the same two buttons, from the
   extraction dialog (title "iso_dim3"). iso_dim_frm: per class row 11 ..
   24 its description "<r>_t", the toggles "f<r>" (flanged ends), "n<r>"
   (other ends) and "d<r>" (centre or connection) each with its popup
   "<toggle>_pop", the column titles "title_1" .. "title_4" and the
   switches "tot" (overall dimensions), "wld" (weld marks), "pcla"
   (pipe-class changes) and "ins" (insulation bands) with their labels
   "<key>_t"; title "iso_dim_frm".
   ====================================================================== */

iso_dim1 : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_dim1"; width = 50; }
  : boxed_radio_row {
    key = "el_row";
    : radio_button { key = "rb_1"; label = "Window <"; }
    : radio_button { key = "rb_2"; label = "Whole sheet"; }
    : radio_button { key = "rb_3"; label = "Two points <"; }
  }
  : boxed_row {
    label = "Settings";
    : button { key = "frm"; label = "Points..."; }
    : button { key = "set"; label = "Texts..."; }
  }
  spacer_1;
  ok_cancel_help;
}

iso_dim3 : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_dim3"; width = 50; }
  : boxed_row {
    label = "Settings";
    : button { key = "frm"; label = "Points..."; }
    : button { key = "set"; label = "Texts..."; }
  }
  spacer_1;
  ok_cancel_help;
}

iso_dim_frm : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_dim_frm"; width = 60; }
  : row {
    : text { key = "title_1"; width = 24; }
    : text { key = "title_2"; width = 17; }
    : text { key = "title_3"; width = 17; }
    : text { key = "title_4"; width = 17; }
  }
  : column {
    : row {
      : text { key = "11_t"; width = 24; }
      : toggle { key = "f11"; } : popup_list { key = "f11_pop"; width = 14; }
      : toggle { key = "n11"; } : popup_list { key = "n11_pop"; width = 14; }
      : toggle { key = "d11"; } : popup_list { key = "d11_pop"; width = 14; }
    }
    : row {
      : text { key = "12_t"; width = 24; }
      : toggle { key = "f12"; } : popup_list { key = "f12_pop"; width = 14; }
      : toggle { key = "n12"; } : popup_list { key = "n12_pop"; width = 14; }
      : toggle { key = "d12"; } : popup_list { key = "d12_pop"; width = 14; }
    }
    : row {
      : text { key = "13_t"; width = 24; }
      : toggle { key = "f13"; } : popup_list { key = "f13_pop"; width = 14; }
      : toggle { key = "n13"; } : popup_list { key = "n13_pop"; width = 14; }
      : toggle { key = "d13"; } : popup_list { key = "d13_pop"; width = 14; }
    }
    : row {
      : text { key = "14_t"; width = 24; }
      : toggle { key = "f14"; } : popup_list { key = "f14_pop"; width = 14; }
      : toggle { key = "n14"; } : popup_list { key = "n14_pop"; width = 14; }
      : toggle { key = "d14"; } : popup_list { key = "d14_pop"; width = 14; }
    }
    : row {
      : text { key = "15_t"; width = 24; }
      : toggle { key = "f15"; } : popup_list { key = "f15_pop"; width = 14; }
      : toggle { key = "n15"; } : popup_list { key = "n15_pop"; width = 14; }
      : toggle { key = "d15"; } : popup_list { key = "d15_pop"; width = 14; }
    }
    : row {
      : text { key = "16_t"; width = 24; }
      : toggle { key = "f16"; } : popup_list { key = "f16_pop"; width = 14; }
      : toggle { key = "n16"; } : popup_list { key = "n16_pop"; width = 14; }
      : toggle { key = "d16"; } : popup_list { key = "d16_pop"; width = 14; }
    }
    : row {
      : text { key = "17_t"; width = 24; }
      : toggle { key = "f17"; } : popup_list { key = "f17_pop"; width = 14; }
      : toggle { key = "n17"; } : popup_list { key = "n17_pop"; width = 14; }
      : toggle { key = "d17"; } : popup_list { key = "d17_pop"; width = 14; }
    }
    : row {
      : text { key = "18_t"; width = 24; }
      : toggle { key = "f18"; } : popup_list { key = "f18_pop"; width = 14; }
      : toggle { key = "n18"; } : popup_list { key = "n18_pop"; width = 14; }
      : toggle { key = "d18"; } : popup_list { key = "d18_pop"; width = 14; }
    }
    : row {
      : text { key = "19_t"; width = 24; }
      : toggle { key = "f19"; } : popup_list { key = "f19_pop"; width = 14; }
      : toggle { key = "n19"; } : popup_list { key = "n19_pop"; width = 14; }
      : toggle { key = "d19"; } : popup_list { key = "d19_pop"; width = 14; }
    }
    : row {
      : text { key = "20_t"; width = 24; }
      : toggle { key = "f20"; } : popup_list { key = "f20_pop"; width = 14; }
      : toggle { key = "n20"; } : popup_list { key = "n20_pop"; width = 14; }
      : toggle { key = "d20"; } : popup_list { key = "d20_pop"; width = 14; }
    }
    : row {
      : text { key = "21_t"; width = 24; }
      : toggle { key = "f21"; } : popup_list { key = "f21_pop"; width = 14; }
      : toggle { key = "n21"; } : popup_list { key = "n21_pop"; width = 14; }
      : toggle { key = "d21"; } : popup_list { key = "d21_pop"; width = 14; }
    }
    : row {
      : text { key = "22_t"; width = 24; }
      : toggle { key = "f22"; } : popup_list { key = "f22_pop"; width = 14; }
      : toggle { key = "n22"; } : popup_list { key = "n22_pop"; width = 14; }
      : toggle { key = "d22"; } : popup_list { key = "d22_pop"; width = 14; }
    }
    : row {
      : text { key = "23_t"; width = 24; }
      : toggle { key = "f23"; } : popup_list { key = "f23_pop"; width = 14; }
      : toggle { key = "n23"; } : popup_list { key = "n23_pop"; width = 14; }
      : toggle { key = "d23"; } : popup_list { key = "d23_pop"; width = 14; }
    }
    : row {
      : text { key = "24_t"; width = 24; }
      : toggle { key = "f24"; } : popup_list { key = "f24_pop"; width = 14; }
      : toggle { key = "n24"; } : popup_list { key = "n24_pop"; width = 14; }
      : toggle { key = "d24"; } : popup_list { key = "d24_pop"; width = 14; }
    }
  }
  : row {
    : toggle { key = "tot"; } : text { key = "tot_t"; width = 24; }
    : toggle { key = "wld"; } : text { key = "wld_t"; width = 24; }
  }
  : row {
    : toggle { key = "pcla"; } : text { key = "pcla_t"; width = 24; }
    : toggle { key = "ins"; } : text { key = "ins_t"; width = 24; }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Material lists
   iso_mto1: the first step of ISO_MTO (title "iso_mto1"): the list of a
   window (rb_1) or of the whole sheet (rb_2) in "el_row", the settings
   buttons "set_frm" (form), "set_gen" (table), "set_txt" (texts) and
   "set_spl" (spool sheets only). iso_mto3: the same buttons for the sheet
   kind of "iso_row" (rb_1 isometric, rb_2 spool sheets), title
   "iso_mto3". rb_7: the tag type (title "rb_7"), the radio column
   "rb_col" with rb1 .. rb7 and their labels rb1_t .. rb7_t. "help" calls
   the program.
   mtoform: the form editor (title "mtoform"): the available fields
   "field1" and the selected ones "field2" (labels "field1_t",
   "field2_t"), "add" / "add-" between them, "up" / "down" in the
   selection; the current field's line "nline", first character "pini",
   width "wsel", group "tog_grp" with its length "grp", texts "pre",
   "post" and separator "csep" (labels "pini_t" ... "csep_t"); the header
   drawing "header" (label "header_t") switched by "tog_head".
   edit_grp: the length "grp_len" (label "grp_len_t") of a new group, title
   "edit_grp".
   mto_set: the table settings (title "mto_set"): totals "ss_row" (ss_1,
   ss_2, label "total_t"), typical assemblies "tt_row" (tt_1, tt_2, label
   "tip_t"), the toggles "wld_tog", "wei_tog", "tag_idx", "tria_idx",
   "file_tog" with their labels, the tags "tag_tog" (label "tag_t") with
   "tag_tog_ps", the table position "tb_row" (tb_1 .. tb_3) and
   "lref_row" (lref_1, lref_2), "tag_tog_ig", the component-tag offsets
   "cmp_tag_x", "cmp_tag_y" (label "cmp_tag_t"), the implied items
   "imp_tog" (label "imp_tog_t") with their tag offsets "imp_tag_x",
   "imp_tag_y" (label "imp_tag_t"), the table position "x", "y" (label
   "pos_t") and "pick_pos".
   The text settings of material lists use the shared dialog set_txt.
   ====================================================================== */

iso_mto1 : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_mto1"; width = 50; }
  : boxed_radio_row {
    key = "el_row";
    : radio_button { key = "rb_1"; label = "Window <"; }
    : radio_button { key = "rb_2"; label = "Whole sheet"; }
  }
  : boxed_row {
    label = "Settings";
    : button { key = "set_frm"; label = "Form..."; }
    : button { key = "set_gen"; label = "Table..."; }
    : button { key = "set_txt"; label = "Texts..."; }
    : button { key = "set_spl"; label = "Spools..."; }
  }
  spacer_1;
  ok_cancel_help;
}

iso_mto3 : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_mto3"; width = 50; }
  : boxed_radio_row {
    key = "iso_row";
    : radio_button { key = "rb_1"; label = "Isometric sheets"; }
    : radio_button { key = "rb_2"; label = "Spool sheets"; }
  }
  : boxed_row {
    label = "Settings";
    : button { key = "set_frm"; label = "Form..."; }
    : button { key = "set_gen"; label = "Table..."; }
    : button { key = "set_txt"; label = "Texts..."; }
  }
  spacer_1;
  ok_cancel_help;
}

mtoform : dialog {
  label = "VORNEX-Piping";
  : text { key = "mtoform"; width = 70; }
  : row {
    : column {
      : text { key = "field1_t"; width = 30; }
      : list_box { key = "field1"; width = 32; height = 14; }
    }
    : column {
      : button { key = "add"; label = ">>"; }
      : button { key = "add-"; label = "<<"; }
      : button { key = "up"; label = "Up"; }
      : button { key = "down"; label = "Down"; }
    }
    : column {
      : text { key = "field2_t"; width = 30; }
      : list_box { key = "field2"; width = 32; height = 14; }
    }
  }
  : boxed_column {
    : edit_box { key = "nline"; label = "Line"; edit_width = 4; }
    : row { : text { key = "pini_t"; width = 20; } : edit_box { key = "pini"; edit_width = 4; } }
    : row { : text { key = "wsel_t"; width = 20; } : edit_box { key = "wsel"; edit_width = 4; } }
    : row {
      : toggle { key = "tog_grp"; }
      : text { key = "grp_t"; width = 18; }
      : edit_box { key = "grp"; edit_width = 4; }
    }
    : row { : text { key = "pre_t"; width = 20; } : edit_box { key = "pre"; edit_width = 12; } }
    : row { : text { key = "post_t"; width = 20; } : edit_box { key = "post"; edit_width = 12; } }
    : row { : text { key = "csep_t"; width = 20; } : edit_box { key = "csep"; edit_width = 2; } }
  }
  : row {
    : toggle { key = "tog_head"; }
    : text { key = "header_t"; width = 20; }
    : popup_list { key = "header"; width = 20; }
  }
  spacer_1;
  ok_cancel_help;
}

edit_grp : dialog {
  label = "VORNEX-Piping";
  : text { key = "edit_grp"; width = 30; }
  : row { : text { key = "grp_len_t"; width = 16; } : edit_box { key = "grp_len"; edit_width = 5; } }
  spacer_1;
  ok_cancel_help;
}

mto_set : dialog {
  label = "VORNEX-Piping";
  : text { key = "mto_set"; width = 60; }
  : row {
    : boxed_column {
      : text { key = "total_t"; width = 20; }
      : radio_row { key = "ss_row"; : radio_button { key = "ss_1"; label = "Total"; } : radio_button { key = "ss_2"; label = "Per spool"; } }
    }
    : boxed_column {
      : text { key = "tip_t"; width = 20; }
      : radio_row { key = "tt_row"; : radio_button { key = "tt_1"; label = "Whole"; } : radio_button { key = "tt_2"; label = "Parts"; } }
    }
  }
  : row { : toggle { key = "wld_tog"; } : text { key = "wld_t"; width = 20; } : toggle { key = "wei_tog"; } : text { key = "wei_t"; width = 20; } }
  : row { : toggle { key = "tag_idx"; } : text { key = "tag_idx_t"; width = 20; } : toggle { key = "tria_idx"; } : text { key = "tria_idx_t"; width = 20; } }
  : boxed_column {
    : row { : toggle { key = "tag_tog"; } : text { key = "tag_t"; width = 20; } : toggle { key = "tag_tog_ps"; label = "Position"; } }
    : radio_row {
      key = "tb_row";
      : radio_button { key = "tb_1"; label = "Left"; }
      : radio_button { key = "tb_2"; label = "Right"; }
      : radio_button { key = "tb_3"; label = "Reference"; }
    }
    : radio_row { key = "lref_row"; : radio_button { key = "lref_1"; label = "Line 1"; } : radio_button { key = "lref_2"; label = "Line 2"; } }
    : row {
      : text { key = "cmp_tag_t"; width = 20; }
      : edit_box { key = "cmp_tag_x"; label = "X"; edit_width = 8; }
      : edit_box { key = "cmp_tag_y"; label = "Y"; edit_width = 8; }
    }
    : row { : toggle { key = "imp_tog"; } : text { key = "imp_tog_t"; width = 20; } : toggle { key = "tag_tog_ig"; label = "IG"; } }
    : row {
      : text { key = "imp_tag_t"; width = 20; }
      : edit_box { key = "imp_tag_x"; label = "X"; edit_width = 8; }
      : edit_box { key = "imp_tag_y"; label = "Y"; edit_width = 8; }
    }
  }
  : boxed_row {
    : text { key = "pos_t"; width = 12; }
    : edit_box { key = "x"; label = "X"; edit_width = 12; }
    : edit_box { key = "y"; label = "Y"; edit_width = 12; }
    : button { key = "pick_pos"; label = "Pick <"; }
  }
  : row { : toggle { key = "file_tog"; } : text { key = "file_t"; width = 40; } }
  spacer_1;
  ok_cancel_help;
}

rb_7 : dialog {
  label = "VORNEX-Piping";
  : text { key = "rb_7"; width = 40; }
  : row {
    : radio_column {
      key = "rb_col";
      : radio_button { key = "rb1"; }
      : radio_button { key = "rb2"; }
      : radio_button { key = "rb3"; }
      : radio_button { key = "rb4"; }
      : radio_button { key = "rb5"; }
      : radio_button { key = "rb6"; }
      : radio_button { key = "rb7"; }
    }
    : column {
      : text { key = "rb1_t"; width = 30; }
      : text { key = "rb2_t"; width = 30; }
      : text { key = "rb3_t"; width = 30; }
      : text { key = "rb4_t"; width = 30; }
      : text { key = "rb5_t"; width = 30; }
      : text { key = "rb6_t"; width = 30; }
      : text { key = "rb7_t"; width = 30; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Parametric equipment
   equ_sel_p1: the types of a class ("type" under "type_t", the slide of
   the chosen type in "slide"); title in "equ_sel_p1". equ_sel_p2: the
   variant ("type" under "type_t"), the dimensions "1" to "9", the nozzle
   ("noz" under "noz_t") with its diameter, end, rating, schedule, length
   and gap ("dia", "end", "rat", "sch", "len", "gap" under "dia_t",
   "end_t", "rat_t", "len_t", "gap_t"), the name ("name" under "name_t",
   "equ_list" under "equ_t" lists the names in use, "krm_copy" takes one of
   the P&ID list), "pos" the point and angle; title in "equ_sel_p2".
   ====================================================================== */

equ_sel_p1 : dialog {
  label = "VORNEX-Piping";
  : text { key = "equ_sel_p1"; width = 50; }
  : row {
    : image { key = "slide"; width = 30; height = 12; color = 0; }
    : column {
      : text { key = "type_t"; width = 40; }
      : list_box { key = "type"; width = 40; height = 10; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

equ_sel_p2 : dialog {
  label = "VORNEX-Piping";
  : text { key = "equ_sel_p2"; width = 60; }
  : row {
    : image { key = "slide"; width = 30; height = 12; color = 0; }
    : column {
      : text { key = "type_t"; width = 40; }
      : popup_list { key = "type"; width = 40; }
      : row {
        : column {
          : edit_box { key = "1"; label = "P1"; edit_width = 8; }
          : edit_box { key = "2"; label = "P2"; edit_width = 8; }
          : edit_box { key = "3"; label = "P3"; edit_width = 8; }
        }
        : column {
          : edit_box { key = "4"; label = "P4"; edit_width = 8; }
          : edit_box { key = "5"; label = "P5"; edit_width = 8; }
          : edit_box { key = "6"; label = "P6"; edit_width = 8; }
        }
        : column {
          : edit_box { key = "7"; label = "P7"; edit_width = 8; }
          : edit_box { key = "8"; label = "P8"; edit_width = 8; }
          : edit_box { key = "9"; label = "P9"; edit_width = 8; }
        }
      }
    }
  }
  : boxed_row {
    : column { : text { key = "noz_t"; width = 12; } : popup_list { key = "noz"; width = 6; } }
    : column { : text { key = "dia_t"; width = 10; } : popup_list { key = "dia"; width = 8; } }
    : column { : text { key = "end_t"; width = 8; } : popup_list { key = "end"; width = 6; } }
    : column { : text { key = "rat_t"; width = 8; } : popup_list { key = "rat"; width = 8; } }
    : column { : text { width = 8; label = "SCH"; } : popup_list { key = "sch"; width = 8; } }
    : column { : text { key = "len_t"; width = 8; } : edit_box { key = "len"; edit_width = 8; } }
    : column { : text { key = "gap_t"; width = 10; } : edit_box { key = "gap"; edit_width = 8; } }
  }
  : row {
    : column {
      : text { key = "name_t"; width = 30; }
      : edit_box { key = "name"; edit_width = 25; }
      : button { key = "krm_copy"; label = "P&ID list..."; }
    }
    : column {
      : text { key = "equ_t"; width = 40; }
      : list_box { key = "equ_list"; width = 40; height = 6; tabs = "27"; }
    }
  }
  : button { key = "pos"; label = "Position and angle..."; }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Connection-point editor
   pt_con, pt_con_op: title in the tile named like the dialog; "cmp_t"
   the component; the connection "name" with its "diam" and "end"; the
   point "dist_x" .. "dist_z" with "pt_acad" (pick), "pt_conn" (snap)
   and "show"; the "gap"; "add" and "del" a connection. pt_con_op adds
   the second point "dist_op_x" .. "dist_op_z" with "pt_acad_op" and
   "pt_conn_op" under "box4_op_t".
   ====================================================================== */

pt_con_head : column {
  : text { key = "cmp_t"; width = 60; }
  : boxed_column {
    : text { key = "box1_t"; }
    : row {
      : column { : text { key = "name_t"; } : popup_list { key = "name"; width = 8; } }
      : column { : text { key = "diam_t"; } : popup_list { key = "diam"; width = 10; } }
      : column { : text { key = "end_t"; } : popup_list { key = "end"; width = 10; } }
    }
    : row { : button { key = "add"; label = "Add"; } : button { key = "del"; label = "Delete"; } }
  }
  : boxed_column {
    : text { key = "box2_t"; }
    : row {
      : edit_box { key = "dist_x"; label = "X"; edit_width = 12; }
      : edit_box { key = "dist_y"; label = "Y"; edit_width = 12; }
      : edit_box { key = "dist_z"; label = "Z"; edit_width = 12; }
    }
    : row {
      : button { key = "pt_acad"; label = "Point <"; }
      : button { key = "pt_conn"; label = "Connection <"; }
      : button { key = "show"; label = "Show <"; }
    }
  }
  : boxed_column {
    : text { key = "box3_t"; }
    : row { : text { key = "gap_t"; } : edit_box { key = "gap"; edit_width = 10; } }
  }
}

pt_con : dialog {
  label = "VORNEX-Piping";
  : text { key = "pt_con"; width = 60; }
  pt_con_head;
  spacer_1;
  ok_cancel_help;
}

pt_con_op : dialog {
  label = "VORNEX-Piping";
  : text { key = "pt_con_op"; width = 60; }
  pt_con_head;
  : boxed_column {
    : text { key = "box4_op_t"; }
    : row {
      : edit_box { key = "dist_op_x"; label = "X"; edit_width = 12; }
      : edit_box { key = "dist_op_y"; label = "Y"; edit_width = 12; }
      : edit_box { key = "dist_op_z"; label = "Z"; edit_width = 12; }
    }
    : row {
      : button { key = "pt_acad_op"; label = "Point <"; }
      : button { key = "pt_conn_op"; label = "Connection <"; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Automatic placement on route lines
   auto_place: the line ("line" under "line_t", "pick" takes it from the
   drawing) and, for elbows, flanges and pipes, the switch ("tog_elb",
   "tog_flg", "tog_pip") and the code of the line's pipe class ("pop_elb",
   "pop_flg", "pop_pip", under "elb_t", "flg_t", "pip_t"); title in
   "auto_place".
   ====================================================================== */

auto_place : dialog {
  label = "VORNEX-Piping";
  : text { key = "auto_place"; width = 60; }
  : text { key = "line_t"; width = 40; }
  : row {
    : popup_list { key = "line"; width = 40; }
    : button { key = "pick"; label = "Pick <"; }
  }
  : boxed_column {
    : row { : toggle { key = "tog_elb"; } : text { key = "elb_t"; width = 20; } }
    : popup_list { key = "pop_elb"; width = 50; }
    : row { : toggle { key = "tog_flg"; } : text { key = "flg_t"; width = 20; } }
    : popup_list { key = "pop_flg"; width = 50; }
    : row { : toggle { key = "tog_pip"; } : text { key = "pip_t"; width = 20; } }
    : popup_list { key = "pop_pip"; width = 50; }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Specification checks of placed components
   pcla_ch: the options of PCLA_3D (radio row "el_row" with "rb_sel" and
   "rb_all"; toggles "gra", "mod", "del", "reb", "std", "std_m",
   "std_dim" with their texts "<key>_t"; "win" under "win_t"; the log's
   name in "file" under "file_t"; title in "pcla_ch").
   cmp_ch: the options of LIN_CMP_DEF (the same radio row; toggles "gra",
   "mod", "del", "reb", "alt"; the comparisons "layer", "pcla", "icla",
   "diam" under "param_t"; "win"; the log's name in "log_name_t" under
   "log_t"; title in "cmp_ch").
   zoom_pc_r, zoom_pc_m, zoom_pc_d: the review of one finding, asking for
   a rebuild, a modification or a deletion: seven rows of "title_t<n>",
   "pcla_t<n>" and "cmp_t<n>", the zoom window "win", the buttons "z_win",
   "z_out", "query", "del", "rebuild", "modify", "delete", "accept"
   (skip), "cancel" (stop) and "help".
   ====================================================================== */

pcla_ch : dialog {
  label = "VORNEX-Piping";
  : text { key = "pcla_ch"; width = 60; }
  : boxed_radio_row {
    key = "el_row";
    : radio_button { key = "rb_sel"; label = "Selected objects"; }
    : radio_button { key = "rb_all"; label = "All components"; }
  }
  : boxed_column {
    : row { : toggle { key = "gra"; } : text { key = "gra_t"; width = 36; } }
    : row { : toggle { key = "mod"; } : text { key = "mod_t"; width = 36; } }
    : row { : toggle { key = "del"; } : text { key = "del_t"; width = 36; } }
    : row { : toggle { key = "reb"; } : text { key = "reb_t"; width = 36; } }
    : row { : toggle { key = "std"; } : text { key = "std_t"; width = 36; } }
    : row { : toggle { key = "std_m"; } : text { key = "std_m_t"; width = 36; } }
    : row { : toggle { key = "std_dim"; } : text { key = "std_dim_t"; width = 36; } }
  }
  : row {
    : text { key = "win_t"; width = 20; }
    : edit_box { key = "win"; edit_width = 10; }
  }
  : row {
    : text { key = "file_t"; width = 12; }
    : text { key = "file"; width = 50; }
  }
  spacer_1;
  ok_cancel_help;
}

cmp_ch : dialog {
  label = "VORNEX-Piping";
  : text { key = "cmp_ch"; width = 60; }
  : boxed_radio_row {
    key = "el_row";
    : radio_button { key = "rb_sel"; label = "Selected objects"; }
    : radio_button { key = "rb_all"; label = "All components"; }
  }
  : row {
    : boxed_column {
      : row { : toggle { key = "gra"; } : text { key = "gra_t"; width = 36; } }
      : row { : toggle { key = "mod"; } : text { key = "mod_t"; width = 36; } }
      : row { : toggle { key = "del"; } : text { key = "del_t"; width = 36; } }
      : row { : toggle { key = "reb"; } : text { key = "reb_t"; width = 36; } }
      : row { : toggle { key = "alt"; } : text { key = "alt_t"; width = 36; } }
    }
    : boxed_column {
      : text { key = "param_t"; width = 30; }
      : row { : toggle { key = "layer"; } : text { key = "layer_t"; width = 36; } }
      : row { : toggle { key = "pcla"; } : text { key = "pcla_t"; width = 36; } }
      : row { : toggle { key = "icla"; } : text { key = "icla_t"; width = 36; } }
      : row { : toggle { key = "diam"; } : text { key = "diam_t"; width = 36; } }
    }
  }
  : row {
    : text { key = "win_t"; width = 20; }
    : edit_box { key = "win"; edit_width = 10; }
  }
  : row {
    : text { key = "log_t"; width = 12; }
    : text { key = "log_name_t"; width = 50; }
  }
  spacer_1;
  ok_cancel_help;
}

zoom_pc_r : dialog {
  label = "VORNEX-Piping";
  : text { key = "zoom_pc_r"; width = 72; }
  : text { label = "The component is to be rebuilt."; }
  : boxed_column {
    : row { : text { key = "title_t1"; width = 10; } : text { key = "pcla_t1"; width = 30; } : text { key = "cmp_t1"; width = 30; } }
    : row { : text { key = "title_t2"; width = 10; } : text { key = "pcla_t2"; width = 30; } : text { key = "cmp_t2"; width = 30; } }
    : row { : text { key = "title_t3"; width = 10; } : text { key = "pcla_t3"; width = 30; } : text { key = "cmp_t3"; width = 30; } }
    : row { : text { key = "title_t4"; width = 10; } : text { key = "pcla_t4"; width = 30; } : text { key = "cmp_t4"; width = 30; } }
    : row { : text { key = "title_t5"; width = 10; } : text { key = "pcla_t5"; width = 30; } : text { key = "cmp_t5"; width = 30; } }
    : row { : text { key = "title_t6"; width = 10; } : text { key = "pcla_t6"; width = 30; } : text { key = "cmp_t6"; width = 30; } }
    : row { : text { key = "title_t7"; width = 10; } : text { key = "pcla_t7"; width = 30; } : text { key = "cmp_t7"; width = 30; } }
  }
  : row {
    : text { key = "win_t"; width = 20; }
    : edit_box { key = "win"; edit_width = 10; }
    : button { key = "z_win"; label = "Window <"; }
    : button { key = "z_out"; label = "Zoom out"; }
    : button { key = "query"; label = "Query <"; }
    : button { key = "del"; label = "Erase"; }
  }
  : row {
    : button { key = "rebuild"; label = "Rebuild"; }
    : button { key = "modify"; label = "Modify"; }
    : button { key = "delete"; label = "Delete"; }
  }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    : button { key = "accept"; label = "Skip"; is_default = true; }
    : button { key = "cancel"; label = "Stop"; is_cancel = true; }
    help_button;
  }
}

zoom_pc_m : dialog {
  label = "VORNEX-Piping";
  : text { key = "zoom_pc_m"; width = 72; }
  : text { label = "The component's codes are to be rewritten."; }
  : boxed_column {
    : row { : text { key = "title_t1"; width = 10; } : text { key = "pcla_t1"; width = 30; } : text { key = "cmp_t1"; width = 30; } }
    : row { : text { key = "title_t2"; width = 10; } : text { key = "pcla_t2"; width = 30; } : text { key = "cmp_t2"; width = 30; } }
    : row { : text { key = "title_t3"; width = 10; } : text { key = "pcla_t3"; width = 30; } : text { key = "cmp_t3"; width = 30; } }
    : row { : text { key = "title_t4"; width = 10; } : text { key = "pcla_t4"; width = 30; } : text { key = "cmp_t4"; width = 30; } }
    : row { : text { key = "title_t5"; width = 10; } : text { key = "pcla_t5"; width = 30; } : text { key = "cmp_t5"; width = 30; } }
    : row { : text { key = "title_t6"; width = 10; } : text { key = "pcla_t6"; width = 30; } : text { key = "cmp_t6"; width = 30; } }
    : row { : text { key = "title_t7"; width = 10; } : text { key = "pcla_t7"; width = 30; } : text { key = "cmp_t7"; width = 30; } }
  }
  : row {
    : text { key = "win_t"; width = 20; }
    : edit_box { key = "win"; edit_width = 10; }
    : button { key = "z_win"; label = "Window <"; }
    : button { key = "z_out"; label = "Zoom out"; }
    : button { key = "query"; label = "Query <"; }
    : button { key = "del"; label = "Erase"; }
  }
  : row {
    : button { key = "modify"; label = "Modify"; }
    : button { key = "rebuild"; label = "Rebuild"; }
    : button { key = "delete"; label = "Delete"; }
  }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    : button { key = "accept"; label = "Skip"; is_default = true; }
    : button { key = "cancel"; label = "Stop"; is_cancel = true; }
    help_button;
  }
}

zoom_pc_d : dialog {
  label = "VORNEX-Piping";
  : text { key = "zoom_pc_d"; width = 72; }
  : text { label = "The component is to be deleted."; }
  : boxed_column {
    : row { : text { key = "title_t1"; width = 10; } : text { key = "pcla_t1"; width = 30; } : text { key = "cmp_t1"; width = 30; } }
    : row { : text { key = "title_t2"; width = 10; } : text { key = "pcla_t2"; width = 30; } : text { key = "cmp_t2"; width = 30; } }
    : row { : text { key = "title_t3"; width = 10; } : text { key = "pcla_t3"; width = 30; } : text { key = "cmp_t3"; width = 30; } }
    : row { : text { key = "title_t4"; width = 10; } : text { key = "pcla_t4"; width = 30; } : text { key = "cmp_t4"; width = 30; } }
    : row { : text { key = "title_t5"; width = 10; } : text { key = "pcla_t5"; width = 30; } : text { key = "cmp_t5"; width = 30; } }
    : row { : text { key = "title_t6"; width = 10; } : text { key = "pcla_t6"; width = 30; } : text { key = "cmp_t6"; width = 30; } }
    : row { : text { key = "title_t7"; width = 10; } : text { key = "pcla_t7"; width = 30; } : text { key = "cmp_t7"; width = 30; } }
  }
  : row {
    : text { key = "win_t"; width = 20; }
    : edit_box { key = "win"; edit_width = 10; }
    : button { key = "z_win"; label = "Window <"; }
    : button { key = "z_out"; label = "Zoom out"; }
    : button { key = "query"; label = "Query <"; }
    : button { key = "del"; label = "Erase"; }
  }
  : row {
    : button { key = "delete"; label = "Delete"; }
    : button { key = "rebuild"; label = "Rebuild"; }
    : button { key = "modify"; label = "Modify"; }
  }
  spacer_1;
  : row {
    fixed_width = true; alignment = centered;
    : button { key = "accept"; label = "Skip"; is_default = true; }
    : button { key = "cancel"; label = "Stop"; is_cancel = true; }
    help_button;
  }
}

// PL_EXT and PL_EXT_OLD: the views of a plan drawing.
pl_ext : dialog {
  label = "VORNEX-Piping";
  : text { key = "pl_ext"; width = 60; }
  : row {
    : column {
      : text { key = "view_t"; width = 40; }
      : list_box { key = "view"; width = 50; height = 12; }
    }
    : column {
      : button { key = "pick"; label = "Pick <"; }
      : button { key = "add"; label = "Add"; }
      : button { key = "mod_dim"; label = "Box"; }
      : button { key = "mod_par"; label = "Settings"; }
      : button { key = "mod_fil"; label = "Filter"; }
      : button { key = "del"; label = "Delete"; }
    }
  }
  : boxed_row {
    : text { key = "ext_t"; width = 30; }
    : button { key = "ext_one"; label = "Selected view"; }
    : button { key = "ext_all"; label = "All views"; }
  }
  spacer_1;
  ok_cancel_help;
}

// The switches and output layers of a view (solid-profile engine).
pl_view : dialog {
  label = "VORNEX-Piping";
  : text { key = "pl_view"; width = 60; }
  : text { key = "view_name"; width = 60; }
  : boxed_column {
    : row { : toggle { key = "pip_tog"; } : text { key = "pip_t"; width = 30; } }
    : row { : text { key = "pip_ly1_t"; width = 20; } : edit_box { key = "pip_ly1"; edit_width = 30; } }
    : row { : toggle { key = "axis_tog"; } : text { key = "axis_t"; width = 30; } }
    : row { : toggle { key = "ly2_tog"; } : text { key = "pip_ly2_t"; width = 20; } : edit_box { key = "pip_ly2"; edit_width = 30; } }
    : row { : text { key = "diam2_t"; width = 20; } : edit_box { key = "diam2"; label = "D2"; edit_width = 10; } }
  }
  : boxed_column {
    : row { : toggle { key = "equ_tog"; } : text { key = "equ_t"; width = 20; } : text { key = "equ_ly_t"; width = 10; } : edit_box { key = "equ_ly"; edit_width = 30; } }
    : row { : toggle { key = "luv_tog"; } : text { key = "luv_t"; width = 20; } : text { key = "luv_ly_t"; width = 10; } : edit_box { key = "luv_ly"; edit_width = 30; } }
    : row { : toggle { key = "ext_tog"; } : text { key = "ext_t"; width = 20; } : text { key = "ext_ly_t"; width = 10; } : edit_box { key = "ext_ly"; edit_width = 30; } }
  }
  : row { : toggle { key = "hid_tog"; } : text { key = "hid_t"; width = 30; } }
  : row { : toggle { key = "log_tog"; } : text { key = "log_t"; width = 30; } }
  spacer_1;
  ok_cancel_help;
}

// The switches and output layers of a view (symbolic engine).
pl_view_old : dialog {
  label = "VORNEX-Piping";
  : text { key = "pl_view_old"; width = 60; }
  : text { key = "view_name"; width = 60; }
  : boxed_column {
    : row { : toggle { key = "pip_tog"; } : text { key = "pip_t"; width = 30; } }
    : boxed_radio_row {
      key = "op_row";
      : radio_button { key = "rb_opa"; }
      : text { key = "sym_2l_t"; width = 20; }
      : radio_button { key = "rb_tra"; }
      : text { key = "sym_1l_t"; width = 20; }
    }
    : row { : text { key = "diam1_t"; width = 20; } : edit_box { key = "diam1"; label = "D1"; edit_width = 10; } }
    : row { : text { key = "pip_ly1_t"; width = 20; } : edit_box { key = "pip_ly1"; edit_width = 30; } }
    : row { : toggle { key = "axis_tog"; } : text { key = "axis_t"; width = 30; } }
    : row { : toggle { key = "ly2_tog"; } : text { key = "pip_ly2_t"; width = 20; } : edit_box { key = "pip_ly2"; edit_width = 30; } }
    : row { : text { key = "diam2_t"; width = 20; } : edit_box { key = "diam2"; label = "D2"; edit_width = 10; } }
  }
  : boxed_column {
    : row { : toggle { key = "equ_tog"; } : text { key = "equ_t"; width = 20; } : text { key = "equ_ly_t"; width = 10; } : edit_box { key = "equ_ly"; edit_width = 30; } }
    : row { : toggle { key = "luv_tog"; } : text { key = "luv_t"; width = 20; } : text { key = "luv_ly_t"; width = 10; } : edit_box { key = "luv_ly"; edit_width = 30; } }
  }
  spacer_1;
  ok_cancel_help;
}

// The model filter of a view.
pl_filter : dialog {
  label = "VORNEX-Piping";
  : text { key = "pl_filter"; width = 60; }
  : text { key = "view_name"; width = 60; }
  : boxed_column {
    : row { : toggle { key = "new_tog"; } : text { key = "new_tog_t"; width = 40; } }
    : row { : toggle { key = "old_tog"; } : text { key = "old_tog_t"; width = 40; } }
    : row { : toggle { key = "d_min_tog"; } : text { key = "d_min_tog_t"; width = 30; } : popup_list { key = "d_min"; width = 12; } }
    : row { : toggle { key = "d_max_tog"; } : text { key = "d_max_tog_t"; width = 30; } : popup_list { key = "d_max"; width = 12; } }
    : row { : toggle { key = "ly_tog"; } : text { key = "ly_tog_t"; width = 40; } }
  }
  spacer_1;
  ok_cancel_help;
}

// The name, layout, viewport and box of a view (solid-profile engine).
mod_view : dialog {
  label = "VORNEX-Piping";
  : text { key = "mod_view"; width = 60; }
  : row { : text { key = "view_t"; width = 20; } : edit_box { key = "view"; edit_width = 40; edit_limit = 200; } }
  : row { : text { key = "layout_t"; width = 50; } : button { key = "layout_mod"; label = "Layout <"; } }
  : boxed_column {
    : text { key = "pt_t"; width = 40; }
    : row {
      : edit_box { key = "x"; label = "X"; edit_width = 12; }
      : edit_box { key = "y"; label = "Y"; edit_width = 12; }
      : edit_box { key = "z"; label = "Z"; edit_width = 12; }
      : button { key = "pick"; label = "Pick <"; }
    }
  }
  : boxed_column {
    : text { key = "dim_t"; width = 40; }
    : row {
      : edit_box { key = "xs"; label = "X"; edit_width = 12; }
      : edit_box { key = "ys"; label = "Y"; edit_width = 12; }
      : edit_box { key = "zs"; label = "Z"; edit_width = 12; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

// The name, box, rotation and normal of a view (symbolic engine).
mod_view_old : dialog {
  label = "VORNEX-Piping";
  : text { key = "mod_view_old"; width = 60; }
  : row { : text { key = "view_t"; width = 20; } : edit_box { key = "view"; edit_width = 40; edit_limit = 200; } }
  : boxed_column {
    : text { key = "pt_t"; width = 40; }
    : row {
      : edit_box { key = "x"; label = "X"; edit_width = 12; }
      : edit_box { key = "y"; label = "Y"; edit_width = 12; }
      : edit_box { key = "z"; label = "Z"; edit_width = 12; }
      : button { key = "pick"; label = "Pick <"; }
    }
  }
  : boxed_column {
    : text { key = "dim_t"; width = 40; }
    : row {
      : edit_box { key = "xs"; label = "X"; edit_width = 12; }
      : edit_box { key = "ys"; label = "Y"; edit_width = 12; }
      : edit_box { key = "zs"; label = "Z"; edit_width = 12; }
    }
  }
  : row { : text { key = "ang_t"; width = 20; } : edit_box { key = "ang"; label = "A"; edit_width = 12; } }
  : boxed_column {
    : text { key = "210_t"; width = 40; }
    : row {
      : edit_box { key = "x210"; label = "X"; edit_width = 12; }
      : edit_box { key = "y210"; label = "Y"; edit_width = 12; }
      : edit_box { key = "z210"; label = "Z"; edit_width = 12; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

// CYL_CUT: the view whose cut layer gets the cylinders ("view" under
// "view_t") and the cut size ("len" under "len_t").
cyl_cut_dcl : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : row { : text { key = "view_t"; width = 20; } : popup_list { key = "view"; width = 50; } }
  : row { : text { key = "len_t"; width = 20; } : edit_box { key = "len"; edit_width = 10; } }
  spacer_1;
  ok_cancel_help;
}

// LY_PLE: the layer families of the attached drawings and the views ("list"
// under "list_t", several rows at once), switched "ly_on" or "ly_off" in the
// viewport picked with "view_sel" (its label "ly_t").
zt_ly_ps : dialog {
  label = "VORNEX-Piping";
  zt_title;
  : text { key = "list_t"; width = 60; }
  : list_box { key = "list"; width = 60; height = 12; multiple_select = true; tabs = "48"; }
  : row {
    : button { key = "ly_on"; label = "ON"; }
    : button { key = "ly_off"; label = "OFF"; }
    : text { key = "ly_t"; width = 20; }
    : button { key = "view_sel"; label = "Viewport <"; }
  }
  spacer_1;
  ok_cancel_help;
}

spiral_dat : dialog {
  label = "VORNEX-Piping";
  : text { key = "spiral_dat"; width = 50; }
  : boxed_column {
    : text { key = "spiral_t"; width = 40; }
    : row { : text { key = "rad_t"; width = 20; } : edit_box { key = "rad"; edit_width = 12; } }
    : row { : text { key = "sep_z_t"; width = 20; } : edit_box { key = "sep_z"; edit_width = 12; } }
    : row { : text { key = "n_pt_t"; width = 20; } : edit_box { key = "n_pt"; edit_width = 6; } }
    : row { : text { key = "n_lev_t"; width = 20; } : edit_box { key = "n_lev"; edit_width = 6; } }
    : row { : text { key = "ang_s_t"; width = 20; } : edit_box { key = "ang_s"; edit_width = 12; } }
    : row { : text { key = "ang_e_t"; width = 20; } : edit_box { key = "ang_e"; edit_width = 12; } }
  }
  : boxed_column {
    : text { key = "pos_t"; width = 40; }
    : row {
      : edit_box { key = "x"; label = "X"; edit_width = 10; }
      : edit_box { key = "y"; label = "Y"; edit_width = 10; }
      : edit_box { key = "z"; label = "Z"; edit_width = 10; }
      : button { key = "pick_pos"; label = "Pick <"; }
    }
  }
  : text { key = "rota_t"; width = 40; }
  : radio_row {
    key = "rb_rota";
    : radio_button { key = "rota_clock"; label = "Clockwise"; }
    : radio_button { key = "rota_cclock"; label = "Counter-clockwise"; }
  }
  spacer_1;
  ok_cancel_help;
}

tolpip : dialog {
  label = "VORNEX-Piping";
  : text { key = "tolpip"; width = 50; }
  : row { : text { key = "line_t1"; width = 10; } : text { key = "line_t2"; width = 36; } }
  : row { : button { key = "snap"; label = "Pick pipe <"; } }
  : row {
    : text { key = "val_t"; width = 16; }
    : edit_box { key = "val"; edit_width = 8; }
    : button { key = "defa"; label = "Default"; }
    : button { key = "load_val"; label = "Write"; }
  }
  : row { : toggle { key = "tog"; } : text { key = "tog_t"; width = 36; } }
  spacer_1;
  ok_cancel_help;
}

// 3D-PIP-COL: the colouring of the component layers, title in "pip_col",
// the mode (by fluid or fixed) in "status_t".
pip_col : dialog {
  label = "VORNEX-Piping";
  : text { key = "pip_col"; width = 50; }
  : text { key = "status_t"; width = 50; }
  spacer_1;
  ok_cancel_help;
}

// SOLID-SURF: the representation of the primitive bodies, title in
// "sol_surf", the current one in "status_t"; the radio cluster "rb_sel"
// with "rb1" (solids) and "rb2" (surfaces) under "sel_t".
sol_surf : dialog {
  label = "VORNEX-Piping";
  : text { key = "sol_surf"; width = 50; }
  : text { key = "status_t"; width = 50; }
  : boxed_column {
    : text { key = "sel_t"; width = 40; }
    : row {
      : radio_column { key = "rb_sel"; : radio_button { key = "rb1"; } : radio_button { key = "rb2"; } }
      : column { : text { key = "rb1_t"; width = 36; } : text { key = "rb2_t"; width = 36; } }
    }
  }
  spacer_1;
  ok_cancel_help;
}

con_sel : dialog {
  label = "VORNEX-Piping";
  : text { key = "con_sel"; width = 50; }
  : row {
    : text { key = "line_t"; width = 10; }
    : popup_list { key = "line"; width = 40; }
    : button { key = "pick"; label = "Pick <"; }
  }
  : row {
    : column { : text { key = "color_l_t"; width = 20; } : list_box { key = "color_l"; height = 6; width = 8; } }
    : column {
      : row { : toggle { key = "cnt_tog"; } : text { key = "cnt_t"; width = 24; } }
      : text { key = "color_c_t"; width = 24; }
      : list_box { key = "color_c"; height = 6; width = 8; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

zoom_imp : dialog {
  label = "VORNEX-Piping";
  : text { key = "zoom_imp"; width = 60; }
  : text { key = "mes_1"; width = 60; }
  : text { key = "mes_2"; width = 60; }
  : row {
    : button { key = "z_win"; label = "Window <"; }
    : button { key = "z_in"; label = "Zoom in"; }
    : button { key = "z_out"; label = "Zoom out"; }
    : button { key = "z_pre"; label = "Previous"; }
  }
  : row {
    : button { key = "z_nam"; label = "Component <"; }
    : button { key = "z_con"; label = "Connection <"; }
    : button { key = "z_swp"; label = "Other side"; }
  }
  spacer_1;
  ok_cancel_help;
}

/* ======================================================================
   Model maintenance: new_old, the radio cluster "rb_sel" (rb1 new to
   old, rb2 old to new) with its texts; merge_sel, the drawing to merge in
   the popup "type" and the log toggle "log_tog".
   ====================================================================== */

new_old : dialog {
  label = "VORNEX-Piping";
  : text { key = "new_old"; width = 50; }
  : boxed_column {
    : text { key = "sel_t"; width = 50; }
    : row {
      : radio_column {
        key = "rb_sel";
        : radio_button { key = "rb1"; }
        : radio_button { key = "rb2"; }
      }
      : column {
        : text { key = "rb1_t"; width = 46; }
        : text { key = "rb2_t"; width = 46; }
      }
    }
  }
  spacer_1;
  ok_cancel_help;
}

merge_sel : dialog {
  label = "VORNEX-Piping";
  : text { key = "merge_sel"; width = 50; }
  : text { key = "type_t"; width = 50; }
  : popup_list { key = "type"; width = 50; }
  : row {
    : toggle { key = "log_tog"; }
    : text { key = "log_tog_t"; width = 46; }
  }
  spacer_1;
  ok_cancel_help;
}

iso_ext : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_ext"; width = 60; }
  : row {
    : boxed_row {
      : radio_column {
        key = "rb_sel";
        : radio_button { key = "rb1"; }
        : radio_button { key = "rb2"; label = "Window"; }
        : radio_button { key = "rb3"; }
        : radio_button { key = "rb4"; }
      }
      : column {
        : text { key = "rb1_t"; width = 30; }
        : text { key = "rb2_t"; width = 30; }
        : text { key = "rb3_t"; width = 30; }
        : text { key = "rb4_t"; width = 30; }
      }
      : button { key = "sel"; label = "Lines..."; }
    }
    : boxed_radio_column {
      key = "rr_iso_spl";
      label = "Sheets";
      : radio_button { key = "rr_iso1"; label = "Isometric"; }
      : radio_button { key = "rr_iso2"; label = "Isometric and spool"; }
      : radio_button { key = "rr_iso3"; label = "Spool"; }
    }
  }
  : row {
    : column {
      : row { : toggle { key = "int_tog"; } : text { key = "int_tog_t"; width = 24; } }
      : row { : toggle { key = "log_tog"; } : text { key = "log_tog_t"; width = 24; } }
      : button { key = "frm_set"; label = "Frames..."; }
      : button { key = "crt_set"; label = "Sheet settings..."; }
    }
    : column {
      : row { : toggle { key = "mto_tog"; } : text { key = "mto_tog_t"; width = 20; } : button { key = "mto_set"; label = "Settings..."; } }
      : row { : toggle { key = "dim_tog"; } : text { key = "dim_tog_t"; width = 20; } : button { key = "dim_set"; label = "Settings..."; } }
      : row { : toggle { key = "ann_tog"; } : text { key = "ann_tog_t"; width = 20; } : button { key = "ann_set"; label = "Settings..."; } }
    }
  }
  spacer_1;
  ok_cancel_help;
}

iso_out : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_out"; width = 60; }
  : text { key = "line_t"; width = 60; }
  : row {
    : text { key = "iso_t"; width = 16; }
    : edit_box { key = "iso"; edit_width = 40; }
  }
  : toggle { key = "next"; label = "Go on with the next line after Cancel"; }
  spacer_1;
  ok_cancel_help;
}
/* ======================================================================
   Sheet settings
   iso_crt: the scale, the shortest and longest drawn pipe ("scale", "min",
   "max", "max_3d", "max_c" under their "_t" labels), the colours and
   lineweights of the sheet layers ("ly_co", "lw", "nmto_co", "lw_no") and
   the cut mode "rb_cut". iso_fr2: the frames of isometric ("iso_all") or
   spool sheets ("iso_spool"). iso_frm: the header, frame and north-arrow
   drawings with their switches, the frame variant "rb_block", the drawing
   window "x1" .. "y2" ("pick", "show") and the north position "x", "y"
   ("pick_xy"). The title goes into the text named as the dialog.
   ====================================================================== */

iso_crt : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_crt"; width = 50; }
  : boxed_column {
    : row { : text { key = "scale_t"; width = 30; } : edit_box { key = "scale"; edit_width = 12; } }
    : row { : text { key = "min_t"; width = 30; } : edit_box { key = "min"; edit_width = 12; } }
    : row { : text { key = "max_t"; width = 30; } : edit_box { key = "max"; edit_width = 12; } }
    : row { : text { key = "max_3d_t"; width = 30; } : edit_box { key = "max_3d"; edit_width = 12; } }
    : row { : text { key = "max_c_t"; width = 30; } : edit_box { key = "max_c"; edit_width = 12; } }
  }
  : boxed_column {
    : row { : text { key = "ly_co_t"; width = 20; } : popup_list { key = "ly_co"; width = 20; } }
    : row { : text { key = "lw_t"; width = 20; } : popup_list { key = "lw"; width = 20; } }
    : row { : text { key = "nmto_co_t"; width = 20; } : popup_list { key = "nmto_co"; width = 20; } }
    : row { : text { key = "lw_no_t"; width = 20; } : popup_list { key = "lw_no"; width = 20; } }
  }
  : boxed_column {
    : text { key = "cut_t"; width = 40; }
    : radio_column {
      key = "rb_cut";
      : radio_button { key = "cut_1"; label = "One sheet per line"; }
      : radio_button { key = "cut_2"; label = "Cut at the marked components"; }
      : radio_button { key = "cut_3"; label = "Cut when the drawing area is full"; }
    }
  }
  spacer_1;
  ok_cancel_help;
}

iso_fr2 : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_fr2"; width = 40; }
  : button { key = "iso_all"; label = "Isometric sheets..."; }
  : button { key = "iso_spool"; label = "Spool sheets..."; }
  spacer_1;
  : row { : button { key = "cancel"; label = "Close"; is_cancel = true; } : button { key = "help"; label = "Help"; } }
}

iso_frm : dialog {
  label = "VORNEX-Piping";
  : text { key = "iso_frm"; width = 60; }
  : boxed_column {
    : text { key = "blck_t"; width = 50; }
    : row { : toggle { key = "hea_tog"; } : text { key = "hea_tog_t"; width = 20; } : popup_list { key = "hea_name"; width = 24; } }
    : row { : toggle { key = "frm_tog"; } : text { key = "frm_tog_t"; width = 20; } : popup_list { key = "frm_name"; width = 24; } }
    : radio_row {
      key = "rb_block";
      : radio_button { key = "rb_0"; label = "Attached"; }
      : radio_button { key = "rb_1"; label = "Inserted"; }
    }
    : row { : toggle { key = "north_tg"; } : text { key = "north_tg_t"; width = 20; } : popup_list { key = "north_name"; width = 24; } }
  }
  : boxed_row {
    : text { key = "pos_t"; width = 16; }
    : edit_box { key = "x"; label = "X"; edit_width = 10; }
    : edit_box { key = "y"; label = "Y"; edit_width = 10; }
    : button { key = "pick_xy"; label = "Pick <"; }
  }
  : boxed_column {
    : text { key = "win_t"; width = 50; }
    : row {
      : edit_box { key = "x1"; label = "X1"; edit_width = 10; }
      : edit_box { key = "y1"; label = "Y1"; edit_width = 10; }
      : edit_box { key = "x2"; label = "X2"; edit_width = 10; }
      : edit_box { key = "y2"; label = "Y2"; edit_width = 10; }
    }
    : row { : button { key = "pick"; label = "Pick <"; } : button { key = "show"; label = "Show <"; } }
  }
  spacer_1;
  ok_cancel_help;
}

pcf_ext : dialog {
  label = "VORNEX-Piping";
  : text { key = "pcf_ext"; width = 60; }
  : boxed_row {
    : radio_column {
      key = "rb_sel";
      : radio_button { key = "rb1"; }
      : radio_button { key = "rb2"; }
      : radio_button { key = "rb3"; }
    }
    : column {
      : text { key = "rb1_t"; width = 30; }
      : text { key = "rb2_t"; width = 30; }
      : text { key = "rb3_t"; width = 30; }
    }
    : button { key = "sel"; label = "Lines..."; }
  }
  : row {
    : column {
      : row { : toggle { key = "int_tog"; } : text { key = "int_tog_t"; width = 24; } }
      : row { : toggle { key = "log_tog"; } : text { key = "log_tog_t"; width = 24; } }
      : row { : toggle { key = "supp_tog"; } : text { key = "supp_tog_t"; width = 24; } }
    }
    : button { key = "frm_set"; label = "Frames..."; }
  }
  spacer_1;
  ok_cancel_help;
}
