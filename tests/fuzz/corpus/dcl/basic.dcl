// a dialog with a prototype and the standard buttons
wide : button { width = 12; fixed_width = true; }
d1 : dialog {
  label = "Test \"one\"";
  : boxed_radio_column { key = "rb"; : radio_button { key = "r1"; value = "1"; } : radio_button { key = "r2"; } }
  : row { : edit_box { key = "e"; edit_limit = 5; } : popup_list { key = "list"; list = "a\nb"; } }
  : wide { key = "w"; }
  ok_cancel_help_errtile;
}
