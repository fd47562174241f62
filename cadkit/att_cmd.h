// The attribute commands of zt_uti_cmd: write, append to or change the value
// of one attribute tag on many inserts, copy picked attribute values or all
// values of one insert to many inserts, and move, rotate or turn over one
// attribute. They work on any block in any drawing, without a command
// frame.
//
// Every text they print or prompt with is given by the caller (messages of
// the message table), so that the commands hold no texts of their own.
// Texts are read with spaces allowed, up to 254 characters. Cancelling a
// prompt ends the command; what was written before stays written. Objects
// of a selection that are no inserts with attributes are passed over.
// Results are RTNORM or RTERROR.
#pragma once

#include "host/ads.h"

// WRT_ATT (mode 1 write), APP_ATT (2 append), CHG_ATT (3 change the first
// occurrence of a text): the user picks an attribute (nested pick, prompt
// pick), whose tag is printed after tag_label; then the text (wrt_prompt in
// mode 1, app_prompt in mode 2, old_prompt and new_prompt in mode 3), then
// the inserts (sel_prompt; none_text when nothing is selected). A picked
// object that is no attribute prints not_att.
int wrt_att_cmd(const zt_char* pick_prompt, const zt_char* not_att, const zt_char* sel_prompt,
                const zt_char* none_text, const zt_char* tag_label, const zt_char* old_prompt,
                const zt_char* new_prompt, const zt_char* app_prompt, const zt_char* wrt_prompt, short mode);

// COPY_ATS: the user picks attributes until an answer is no pick (each echoed
// "%s: %s / %s" with echo_label, tag and value), then the inserts; each gets
// for every picked tag it carries the value picked for it (the first one of
// a tag picked twice).
int copy_ats_cmd(const zt_char* pick_prompt, const zt_char* not_att, const zt_char* echo_label,
                 const zt_char* sel_prompt, const zt_char* none_text);

// COPY_ATT: the user picks a source insert (plain pick), whose attribute
// values are written into every selected insert with the same tags.
int copy_att_cmd(const zt_char* pick_prompt, const zt_char* not_block, const zt_char* no_attribs,
                 const zt_char* sel_prompt, const zt_char* none_text);

// POS_ATT (mode 1: a new position, the alignment point kept at its offset),
// ANG_ATT (2: a new rotation; a typed word means 0, an empty answer changes
// nothing), INV_ATT (3: the attribute turned to read from the other side,
// its points kept in space) on one picked attribute.
int pos_att_cmd(short mode, const zt_char* pick_prompt, const zt_char* not_att, const zt_char* pos_prompt,
                const zt_char* ang_prompt);
