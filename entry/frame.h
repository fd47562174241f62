// The steps every LISP handler runs before its command: identify the
// drawing, refuse until it is set up, check the arguments and the drawing
// kind, ask whether the developer test mode stays on; and the command frame
// around the command (the drawing aids switched off, the UCS kept as "VX").
//
// Refusals show their box or alert and set the void LISP result; the
// handler then returns at once.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cadkit/sysvar.h"
#include "host/ads.h"

// ---- Drawing kinds -------------------------------------------------------------
// A set of drawing kinds 0 to 4 as a bit mask.
#define KIND_BIT(k) (1u << (k))
#define KINDS_3D KIND_BIT(0)
#define KINDS_PLE KIND_BIT(1)
#define KINDS_SHEETS (KIND_BIT(2) | KIND_BIT(3))
#define KINDS_3D_TIP (KIND_BIT(0) | KIND_BIT(4))
#define KINDS_3D_PLE (KIND_BIT(0) | KIND_BIT(1))
#define KINDS_3D_PLE_TIP (KIND_BIT(0) | KIND_BIT(1) | KIND_BIT(4))
// 1 when the current record's kind is in the set.
int hnd_kind_in(unsigned kinds);

// ---- Steps ---------------------------------------------------------------------
// Step 1: finds, or appends as not ready, the record of the current drawing
// and makes it ldwg_curr. RTERROR when the drawing cannot be identified
// (nothing is shown, no LISP result is set).
int hnd_identify();
// Step 2: RTNORM when the current drawing is set up; otherwise the alert
// with message 73 (its built-in text when no table was loaded yet), the
// void result, RTERROR.
int hnd_ready();

// The n-th LISP argument (1 the first), or NULL when there are fewer.
const struct resbuf* hnd_arg(const struct resbuf* args, int n);
// Its text when it is a text (RTSTR), else NULL.
const zt_char* hnd_text(const struct resbuf* args, int n);
// The first n characters of text into out (capacity cap, more than n);
// trim 1 also removes trailing blanks.
void hnd_cut(zt_char* out, size_t cap, const zt_char* text, int n, int trim);

// ok_1 with title 446 and the text message, and the void result.
void hnd_refuse(int text_msg);
// ok_1 with the title and text messages.
void hnd_box(int title_msg, int text_msg);
// The host's alert with the message, and the void result.
void hnd_alert(int msg);

// Step 6: when test_mode is 1 asks (ok_can_hlp_1, title 448, text 590, help
// "test_onoff", accept focused) whether it stays on; any answer but accept
// switches it off for this and every later command.
void test_mode_ask();

// ---- Command frame -----------------------------------------------------------------
// The set of drawing aids a keyword saves: none, A (save_sysvars), AR (with
// REGENMODE), AI (with REGENMODE and UCSICON), O (the object snaps).
enum aids_set { AIDS_NONE = 0, AIDS_A, AIDS_AR, AIDS_AI, AIDS_O };
void aids_save(svar_save* s, int set);
void aids_rest(const svar_save* s, int set);

// Model space while a command runs: when TILEMODE is 0 (a layout is
// current) "_MSPACE" is sent; *tilemode keeps what was read. RTERROR when
// the host refuses the switch.
int mspace_enter(int32_t* tilemode);
// "_PSPACE" when the saved TILEMODE was 0; RTERROR when refused.
int mspace_leave(int32_t tilemode);
