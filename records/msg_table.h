// The message table: every text the system shows, by number, in the
// interface language. Loaded from ZT_MSG_G.DBF of the installation folder on
// every full start-up; until then four messages have built-in texts.
//
// Code refers to a message only by its number: msg_text(n).
#pragma once

#include "host/ads.h"

// The number of messages of this version (slots 1 to MSG_COUNT).
#define MSG_COUNT 1529

// Slot n holds the text of message n (a heap copy owned by the table) or
// NULL; slot 0 holds no message.
extern zt_char* msg_table[MSG_COUNT + 1];

// The text of message n; an empty text for a message not loaded or a number
// outside 1 .. MSG_COUNT, so that it can always be printed.
const zt_char* msg_text(int n);

// Puts the built-in texts of messages 73, 446, 936 and 1319 into the table
// (replacing what those slots held). RTNORM, or RTERROR when out of memory.
int msg_set_builtin();

// Reads the column MSG_<lang> (lang: gen_def.lang) of ZT_MSG_G.DBF in the
// installation folder (path_zt) into the table. The file must hold exactly
// expected + 1 live records: a header whose N_MSG is the count and whose
// text begins with "VORNEX-Piping GRAPHIC MESSAGE VARIABLES", then messages
// 1, 2, 3 ... in order. Trailing blanks are removed; a text beginning with
// the two characters "\n" begins with a line break instead. Failures are
// printed and alerted with fixed English texts; RTNORM or RTERROR. The
// slots read before a failure keep their new texts. An expected count above
// MSG_COUNT is refused.
int load_msg_table(short expected);

// Releases every text of the table (the plug-in's unloading and the tests).
void msg_table_free();
