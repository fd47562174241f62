// Support structures (zt_cmd SUPP_STRU, supp_stru_cmd in
// equipment/equipment.h): drawings of the project's SUPP folder inserted on
// the layer SUPPORT_STR, linked to the piping components they carry, and
// drawn one by one as 2D support drawings into the folder's OUT
// sub-folder.
//
// A structure insert carries in the system's data the group STRREF (1000:
// its reference, the name of its 2D drawing, at most 100 characters) and,
// once linked, STRSUP (1000: the handles of its components joined by "-",
// at most 30 of them and at most 255 characters, the host's limit of one
// text item). A linked component carries STRSUP with its structure's
// handle. Results are RTNORM or RTERROR.
#pragma once

#include <cstddef>

#include "host/ads.h"
#include "host/dcl.h"

struct cmp_p;
struct dbf;
struct dlg_def;

#define SUPP_CHAIN_CAP 256  // a handle chain: one text item of 255 characters
#define SUPP_LINKS_MAX 30   // components of one structure
#define SUPP_REF_CAP 101    // a reference of 100 characters

// ---- Menu, placement, links ----------------------------------------------------
void str_main_action(ads_callback_packet* cpkt);
// The chooser of the SUPP folder's drawings and the insertion of the
// chosen one; glo_par proposes the drawing and keeps the chosen name.
int supp_place();
void supp_pla_action(ads_callback_packet* cpkt);
// The link dialog of a picked structure; rev is the review dialog's
// descriptor (its position is kept for one SUPP_STRU run).
int supp_link_pick(dlg_def* rev);
int dlg_str_sup(const ads_name str, const zt_char* handle, const zt_char* blk, zt_char* ref, size_t ref_cap,
                dlg_def* rev);
void str_sup_action(ads_callback_packet* cpkt);
// Links the selected eligible components (ORD "S", "1" or "2"): the chain
// (capacity SUPP_CHAIN_CAP) is replaced by theirs. RTNORM unless the
// selection is cancelled.
int supp_link(const ads_name str, const zt_char* handle, zt_char* chain, short* linked);
// Takes the structure's handle from every component of the chain and
// empties the chain.
int supp_unlink(const ads_name str, const zt_char* handle, zt_char* chain, short* linked);
// Shows each component of the chain highlighted in the review dialog.
int supp_review(const zt_char* chain, short linked, const zt_char* color, dlg_def* rev);
int dlg_supp_rev(dlg_def* rev, const cmp_p* rec);
void supp_rev_action(ads_callback_packet* cpkt);

// ---- 2D support drawings ---------------------------------------------------------
// The run over the chosen structures (menu status 7).
int supp_2d_run();
void supp_2d_action(ads_callback_packet* cpkt);
// The linked-component table (fields PT, EN, LINE, STD, COD, ORD, DIAM,
// XSCALE) of a chain; RTERROR when a linked component cannot be read.
int supp_2d_links(const zt_char* chain, dbf* t);
// The 2D drawing of one structure from its template; RTNORM when written.
int supp_2d_one(const ads_name str, const zt_char* blk, const zt_char* ref, dbf* t);

// The drawing context of one structure.
struct supp_ctx {
  ads_name str;
  zt_char blk[SUPP_REF_CAP];
  zt_char ref[SUPP_REF_CAP];
  short has_frame, has_elev;
  ads_name frame, elev;
  double scale;
};
int supp_2d_piping(supp_ctx* ctx, ads_name ss, dbf* t, int style_set, int fixed);
int supp_2d_view(supp_ctx* ctx, const zt_char* cod, const ads_name cmp, const zt_char* diam, const ads_point pt,
                 short mirrored, ads_name ss);

// ---- Settings of the 2D drawings -------------------------------------------------
int dlg_supp_2d_s1();
void supp_2d_s1_action(ads_callback_packet* cpkt);
int dlg_supp_2d_s2();
void supp_2d_s2_action(ads_callback_packet* cpkt);
int dlg_set_txt_su();
void set_txt_su_action(ads_callback_packet* cpkt);

// "_-INSERT" of a drawing file whose block is named blk, at scale 1 and the
// rotation (degrees): a block of that name in the drawing is redefined from
// the file ("_Y"), so that the file's present content is inserted.
int supp_insert_file(const zt_char* path, const zt_char* blk, const ads_point pt, double rot_deg);
