// Dialogs for the tests of the host's dialog functions: every tile kind
// the system's dialogs use, nested clusters and a prototype of our own.
/* A block comment
   over two lines. */

wide_button : button { fixed_width = true; width = 14; }

t_edit : dialog {
  label = "Edit test";
  : text { key = "title"; label = "Title"; }
  : row {
    : text { key = "edit_t"; label = "Value"; }
    : edit_box { key = "edit"; edit_width = 12; edit_limit = 10; }
  }
  : popup_list { key = "pop1"; list = "A\nB\nC"; value = "1"; }
  ok_cancel_help;
}

t_choice : dialog {
  label = "Choice test";
  : boxed_radio_column {
    key = "rb_col"; label = "Options";
    : radio_button { key = "rb1"; label = "One"; value = "1"; }
    : radio_button { key = "rb2"; label = "Two"; }
    : radio_button { key = "rb3"; label = "Three"; }
  }
  : toggle { key = "tog"; label = "Toggle"; }
  : list_box { key = "list"; multiple_select = true; height = 8; tabs = "10 20"; }
  : image_button { key = "img"; width = 20; height = 10; color = -2; }
  : image { key = "pic"; width = 10.5; height = 4; }
  : slider { key = "sl"; min_value = 0; max_value = 100; }
  : row {
    : wide_button { key = "sel2"; label = "Select"; }
    : wide_button { key = "off"; label = "Off"; is_enabled = false; }
    ok_cancel;
  }
  errtile;
}

t_box : dialog {
  label = "Box";
  : paragraph {
    : text_part { key = "t1"; label = "line one"; }
    : concatenation { : text_part { label = "a"; } : text_part { label = "b"; } }
  }
  spacer_1;
  ok_only;
}

t_more : dialog {
  : column {
    : boxed_row { label = "Group";
      : boxed_column { : radio_row { key = "rr"; : radio_button { key = "r1"; } : radio_button { key = "r2"; } } }
      : boxed_radio_row { key = "br"; : radio_button { key = "b1"; } }
    }
  }
  spacer_0;
  spacer;
  ok_cancel_help_errtile;
}

t_info : dialog { label = "Info"; ok_cancel_help_info; }
