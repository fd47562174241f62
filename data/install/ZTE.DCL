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
