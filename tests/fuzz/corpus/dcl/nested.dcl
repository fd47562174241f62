/* nesting and all tiles */
t2 : dialog { : column { : boxed_row { : concatenation { : text_part { label = "x"; } } : paragraph { : text { key = "t"; } } } }
  : image { key = "i"; width = 10; height = 4; } : image_button { key = "ib"; } : toggle { key = "tg"; }
  : slider { key = "s"; min_value = -5; max_value = 5; } : list_box { key = "lb"; multiple_select = true; }
  spacer; spacer_0; spacer_1; ok_only; ok_cancel; ok_cancel_help; ok_cancel_help_info; errtile; }
