// The UCS rotation dialog "axis_rot": the user picks an axis (X, Y or Z)
// and an angle (typed, one of 0, 90, 180, 270, or picked in the drawing)
// and rotates the UCS about that axis as often as wanted; World and Back
// put the world or the previous UCS current.
#pragma once

#include "host/ads.h"
#include "host/dcl.h"

// Statuses with which the dialog's buttons end it for work in the drawing.
#define AXIS_ROT_PICK 6    // "pick_ang": pick an angle from the base point
#define AXIS_ROT_ROTATE 7  // "rotate": rotate the UCS by the angle
#define AXIS_ROT_WORLD 8   // "wcs": the world UCS
#define AXIS_ROT_BACK 9    // "undo": the previous UCS

// Runs the dialog; the title goes into the tile "axis_rot", the base point
// is where a picked angle starts. RTNORM when closed with OK, RTERROR on
// cancel or a missing dialog; UCS changes made meanwhile stay.
int axis_rot(const ads_point base, const zt_char* title);
// Its callback (client data: the descriptor, for "help" a title text).
void axis_rot_action(ads_callback_packet* cpkt);
