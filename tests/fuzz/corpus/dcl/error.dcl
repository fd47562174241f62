x : dialog { : buttn {} }
