// Layers: made, coloured, switched and locked through the host command
// "_-LAYER" with every option on the command line, and read from the LAYER
// table.
//
// A layer exists when the LAYER table has its name. Colours are the host's
// colour numbers in their signed form (negative: the layer is off) and are
// sent as 16-bit integers; lineweights are reals, -3 standing for the host's
// default (sent as "_Default"). Results are RTNORM or RTERROR; a refused
// command ends the operation (commands sent before it stay in effect).
#pragma once

#include "host/ads.h"

#define LAYER_LW_DEFAULT (-3.0)

// Thaws, turns on and makes current.
int layer_set_cur(const zt_char* layer);
// Gives the layer the colour (making it when missing); *old gets the colour
// it had (0 for a new layer). Nothing is sent when it has the colour.
int layer_color(const zt_char* layer, int* old, int color);
// The same with a lineweight, which is always sent.
int layer_color_lw(const zt_char* layer, int* old, int color, double lw);
int layer_lweight(const zt_char* layer, double lw);
// Makes a missing layer, off; an existing one is left as it is. A refusal
// prints "\nError making layer=<name>-".
int layer_make_off(const zt_char* layer);
int layer_off(const zt_char* layer);
// Every layer off, the current one too.
int layers_off_all();
int layer_on(const zt_char* layer);
// Every layer on, thawed and unlocked.
int layers_on_all();
int layer_unlock_on(const zt_char* layer);
// Sets colour, on/off, freeze and lock in one call and gives the old colour
// and flag word, so that a second call with them restores the layer. The
// colour carries on/off in its sign (below 1: off, sent as its negation).
// Freeze and lock come from bits 1 (frozen) and 4 (locked) of the state
// only; the layer's other flag bits never change what is sent. Nothing is
// sent when the colour and those two bits already hold.
int layer_state(const zt_char* layer, int color, int state, int* old_color, int* old_flags);
// Group 62 of the layer; RTERROR when it is missing.
int layer_color_get(const zt_char* layer, int* color);

// The one process-wide selection set that ss_layer_confirm fills; its caller
// erases the entities ("_ERASE") and frees the set.
extern ads_name ss_confirm_set;
// Selects every entity whose layer matches the filter (host wildcards) into
// ss_confirm_set and asks whether to go on with the text
// "<text1> <filter> <text2> <count> <text3>" (yes_no_1, title message 448,
// the focus on Yes). RTNORM when accepted (the set stays for the caller);
// RTERROR when nothing matches or the user declines (the set is freed).
int ss_layer_confirm(const zt_char* filter, const zt_char* text1, const zt_char* text2, const zt_char* text3);
// After an accepted ss_layer_confirm: thaws the layer ("_-LAYER" "_THAW"),
// erases the confirmed entities ("_ERASE") and frees the set. RTNORM, or
// RTERROR when a command fails (the set is freed all the same).
int ss_confirm_erase(const zt_char* layer);
