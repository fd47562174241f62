// The zoom panel: a view panel that a command shows while it presents a
// place in the model (a found tag, a clash, an open end). It keeps the place
// marked (crosses, highlighted entities) and its buttons zoom, pan, turn the
// view, hide, query a point or a connection, show a component's data or edit
// the attributes of the shown entity; after each action the panel opens again
// where the user left it. All zoom panels share one remembered position.
#pragma once

#include <cstdint>

#include "base/dbf_typed.h"
#include "cadkit/dlg.h"
#include "host/ads.h"

// The shared position record of the zoom panels: slot 3 of the remembered
// dialog positions, whose first-time flag every full start-up sets. Callers
// copy it into the descriptor (dlg_pos_load) before the call; zoom_dlg
// writes the descriptor's position back into it when the panel ends.
#define ZOOM_POS_SLOT 3

// Marking modes.
enum {
  ZOOM_MARK_NONE = 0,   // nothing marked
  ZOOM_MARK_TABLE = 1,  // a cross at each point "PT" (WCS) of the point table
  ZOOM_MARK_POINT = 2,  // a cross at the point, entity 1 and 2 highlighted
};

// Slots of the descriptor the panel uses: the caller fills name ("zoom_tag",
// "zoom_pan"), help_key, s4 (the help title) and the position; s1 receives
// "C" after OK and "S" after Cancel; num_s[ZOOM_NO_MOD] 1 disables "z_mod".
#define ZOOM_NO_MOD 0

// The panel. c1, c2: the window of the found place (WCS, for "z_lin");
// title: text of the tile named like the dialog; message: text of "mes_t";
// pts and mode: the marking; pt: the found point (WCS) for mode 2 and the
// view buttons; e1, e2: the entities highlighted in mode 2 (e1 the one
// "z_mod" edits; either may be NULL); att_edited (may be NULL) becomes 1
// after "z_mod" ran; view_size: the side of the square the view buttons
// zoom to. RTNORM after OK; RTERROR after Cancel, when the marking fails or
// the dialog cannot be created.
int zoom_dlg(const ads_point c1, const ads_point c2, dlg_def* d, const zt_char* title, const zt_char* message,
             dbf* pts, int mode, const ads_point pt, const ads_name e1, const ads_name e2, int32_t* att_edited,
             double view_size);

// The action of every button of the panel; its client data is the
// descriptor.
void zoom_dlg_action(ads_callback_packet* cpkt);
