// Weld joints: the numbering of one line's joints, walked from its first
// component along the connectivity model, and the joint columns of a
// connection code.
//
// A joint is recorded on one of its two ends, the owner: the end whose
// connection code has no "0" in column 11 (the first end of the pair when
// both qualify). Its letter (column 21) is the letter of the joint's kind,
// its number (columns 22-24) runs from 1 per kind and per line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/ads.h"
#include "host/dcl.h"

struct dbf;
struct list_cell;

// The kinds JOINT_F, JOINT_S, JOINT_X, JOINT_T, JOINT_W, in this order: the
// positions of the counters.
enum { JNT_F = 0, JNT_S, JNT_X, JNT_T, JNT_W, JNT_KINDS };
// The highest joint number the three columns hold.
#define JNT_MAX 999

// The letter of a kind (JNT_F .. JNT_W), from the project settings.
const zt_char* joint_letter(int kind);
// A joint number as its three columns: "%3d" with blanks written as "0".
void joint_number_text(int32_t n, zt_char (&out)[4]);

// Numbers the joints of one line: the inserts on the component layers c_ly
// and x_ly (the current and the old component layer of the line), walked
// from the component marked FCMP (the last such row) or from one the user
// picks. tcnpt and tcnpt_pipe are the drawing-wide connection points
// (zt_cnpt_all). cnt gets the number of joints of each kind. RTERROR after
// any failure (reported where there is a precise message); joints written
// before it stay.
int joint_number_line(const zt_char* c_ly, const zt_char* x_ly, const zt_char* line, dbf* tcnpt, dbf* tcnpt_pipe,
                      int32_t cnt[JNT_KINDS]);

// The joint pairs of a route walk (catalogue/connect.h), in walk order: the
// main run, then each branch in the order met. Each pair is a sub-list of
// six cells: A's entity, A's group "D<n>", A's code, B's entity, B's group,
// B's code; only the owner side has its group and code, the other side's
// are empty texts. NULL (after the zoom to the point and message 537) when
// neither end of a joint owns it, or when the walk cannot be read.
list_cell* joint_pairs(const list_cell* lt_en);

// Writes the next number of the kind that the end flag gives into the
// owner's connection (its group grp, its code code), leaving it alone when
// the owner belongs to another line or the flag gives no kind. Only item
// 1000 of the group is rewritten. RTERROR when the component data cannot be
// read, the code cannot be written, or the kind has no number left.
int joint_code_set(const ads_name owner, const zt_char* grp, const zt_char* code, int32_t cnt[JNT_KINDS],
                   const ads_name other, const zt_char* line, int end_flag);

// The highest joint number of the kinds JOINT_F, JOINT_S, JOINT_X, JOINT_T
// and JOINT_E on the components of the line's component layer, each as the
// kind's letter and three digits ("F012"). RTERROR when the line is not in
// the drawing's line list or its components cannot be selected.
int joint_max_get(const zt_char* line, zt_char (&f)[8], zt_char (&s)[8], zt_char (&x)[8], zt_char (&t)[8],
                  zt_char (&e)[8]);

// The joint codes of the sheet entities on the layers of the pattern
// written beside their joints: a block of the JNT definition per joint
// (filter: the letter of the joints wanted, "*" for all) at the offsets
// from the joint's sheet point, with a leader line and its link unless
// both offsets are 0. The old annotations of the annotation and lines
// layers are erased first when the user confirms. RTERROR when joints are
// off, the block file or the sheet entities are missing, or a joint cannot
// be written (what was drawn stays).
int joint_texts_write(const zt_char* pattern, double dx, double dy, const zt_char* filter);
void joint_anno_action(ads_callback_packet* cpkt);
