// zt_uti_cmd: utilities in every drawing kind: isometric extraction, the
// isometric symbol blocks, new block names and the attribute commands. The
// keyword is the first argument cut to 50 characters.
#include "cadkit/att_cmd.h"
#include "cadkit/layer.h"
#include "cadkit/ucs.h"
#include "catalogue/catalogue.h"
#include "entry/frame.h"
#include "entry/handlers.h"
#include "host/lisp.h"
#include "isometric/isometric.h"
#include "records/msg_table.h"

namespace {

#define M(n) msg_text(n)

// ISO_EXT: the sheets are drawn on layer "0" with the view and UCS kept.
void iso_ext() {
  svar_save s{};
  save_sysvars_icon(&s);
  layer_set_cur(ZT_T("0"));
  save_ucs_vx();
  save_view_vx();
  iso_gen();
  rest_view_vx();
  rest_ucs_vx();
  rest_sysvars_icon(&s);
}

void framed(int (*cmd)()) {
  svar_save s{};
  save_sysvars(&s);
  save_ucs_vx();
  cmd();
  rest_sysvars(&s);
  rest_ucs_vx();
}

void wrt_att(short mode) {
  wrt_att_cmd(M(315), M(212), M(311), M(102), M(314), M(318), M(319), M(322), M(317), mode);
}

void pos_att(short mode) { pos_att_cmd(mode, M(321), M(212), M(143), M(161)); }

}  // namespace

short zt_uti_cmd_fn(struct resbuf* args) {
  if (hnd_identify() != RTNORM) return RTERROR;
  if (hnd_ready() != RTNORM) return RTNORM;
  const zt_char* first = hnd_text(args, 1);
  if (!first) {
    hnd_refuse(86);
    return RTNORM;
  }
  zt_char kw[51];
  hnd_cut(kw, 51, first, 50, 0);
  auto is = [&](const zt_char* k) { return zt_strcmp(kw, k) == 0; };
  const zt_char* prefix = hnd_text(args, 2);
  if (is(ZT_T("NEWBLOCK")) && prefix) {
    zt_char name[256];
    name[0] = 0;
    new_block_name(prefix, name, 256);
    // The name goes back as the command left it, also when empty.
    acedRetStr(name);
    return RTNORM;
  }
  if (is(ZT_T("ISO_EXT"))) iso_ext();
  else if (is(ZT_T("BLOCK_DEF"))) framed(block_def_cmd);
  else if (is(ZT_T("BLOCK_TEST"))) framed(block_test_cmd);
  else if (is(ZT_T("COPY_ATT"))) copy_att_cmd(M(310), M(206), M(54), M(311), M(102));
  else if (is(ZT_T("COPY_ATS"))) copy_ats_cmd(M(312), M(212), M(313), M(311), M(102));
  else if (is(ZT_T("WRT_ATT"))) {
    acutPrintf(ZT_T("%s"), M(316));
    wrt_att(1);
  } else if (is(ZT_T("APP_ATT")) || is(ZT_T("CHG_ATT"))) {
    acutPrintf(ZT_T("%s"), M(320));
    wrt_att(is(ZT_T("APP_ATT")) ? 2 : 3);
  } else if (is(ZT_T("POS_ATT"))) pos_att(1);
  else if (is(ZT_T("ANG_ATT"))) pos_att(2);
  else if (is(ZT_T("INV_ATT"))) pos_att(3);
  else {
    hnd_refuse(86);
    return RTNORM;
  }
  acedRetVoid();
  return RTNORM;
}
