// Tag search: the tags of the drawing's component inserts and of those of
// its attached drawings, listed in the "tag_search" dialog, zoomed to and
// shown in the zoom panel, where the tag's attributes can be edited.
#include "annotation/annotation.h"
#include "base/dbf_sort.h"
#include "base/dbf_typed.h"
#include "base/dbft.h"
#include "base/list.h"
#include "cadkit/att.h"
#include "cadkit/dlg.h"
#include "cadkit/ent.h"
#include "cadkit/hcmd.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/trans.h"
#include "cadkit/ucs.h"
#include "cadkit/xref.h"
#include "catalogue/cmp_rec.h"
#include "host/db.h"
#include "host/dcl.h"
#include "host/input.h"
#include "host/ss.h"
#include "records/globals.h"
#include "records/msg_table.h"
#include "routing/zoom.h"

// Collects tags into an in-memory table, one row per tagged insert, and lets the user zoom to them
// one after another. tag_srch_cmd adds the rows of attached drawings through xref_tags_collect,
// then those of the drawing itself, sorts them and calls tag_search_dlg until it stops returning
// RTNORM. Rows of attached drawings carry a null entity name, which later bars editing. The dialog
// and tag_search_cb share the chosen index and the window size through text buffers set as client
// data.
void tag_search_cb(ads_callback_packet* cpkt);

namespace {

#define TAG_TEXT_CAP 101

// The column order must match the value order in tag_row. TAG_XREF is the text listed in the
// dialog: the tag alone, or tag, tab and drawing name.
int tag_table_define(dbf* t) {
  return dbf_define(t, RT3DPOINT, ZT_T("PT"), RTENAME, ZT_T("EN"), RTSTR, ZT_T("LY"), RTSTR, ZT_T("TAG"), RTSTR,
                    ZT_T("XREF"), RTSTR, ZT_T("TAG_XREF"), 0);
}

int tag_row(dbf* t, const ads_point pt, const ads_name en, const zt_char* ly, const zt_char* tag, const zt_char* xref,
            const zt_char* shown) {
  list_cell* v = build_list(RT3DPOINT, pt, RTENAME, en, RTSTR, ly, RTSTR, tag, RTSTR, xref, RTSTR, shown, 0);
  return v ? dbf_append_row(v, t) : RTERROR;
}

// The layer of an entity's data and whether it is an insert with
// attributes.
void ins_info(struct resbuf* data, zt_char (&ly)[TAG_TEXT_CAP], bool* attribs, bool* insert) {
  // Results are cleared first, so null data gives an empty layer and both flags false.
  ly[0] = 0;
  *attribs = *insert = false;
  for (struct resbuf* rb = data; rb; rb = rb->rbnext) {
    if (rb->restype == 8 && rb->resval.rstring) zt_strcpy_s(ly, TAG_TEXT_CAP, rb->resval.rstring);
    // Group 66 with value 1 says that attributes follow the insert.
    if (rb->restype == 66 && rb->resval.rint == 1) *attribs = true;
    if (rb->restype == 0 && rb->resval.rstring && zt_strcmp(rb->resval.rstring, ZT_T("INSERT")) == 0) *insert = true;
  }
}

// The tag of a counting component insert; RTERROR when it has none.
int tag_of(const ads_name en, zt_char (&tag)[TAG_TEXT_CAP]) {
  cmp_p r;
  cmp_init(&r);
  if (get_tag_attr(en, &r, 1, 0) != RTNORM) return RTERROR;
  zt_strcpy_s(tag, TAG_TEXT_CAP, r.tag);
  return RTNORM;
}

struct search {
  dbf* t;
  dlg_def* zd;
  zt_char idx[DLG_IDX_CAP];
  zt_char size_t_[20];
  double size;
};

}  // namespace

// Walks the block definition of each attached drawing, since its components are entities inside
// that block. Rows appended before an error stay in t, and count includes them.
int xref_tags_collect(dbft* txref, dbf* t, int* count) {
  if (!txref || !t) return RTERROR;
  for (txt_node* row = txref->head; row; row = row->next) {
    txref->curr = row;
    zt_char name[256];
    if (dbft_field(ZT_T("NAME"), txref, name) != RTNORM) continue;
    ads_name first = {0, 0};
    // The name starts as zero, so a block that yields no first entity skips the walk below.
    block_first_ent(name, first);
    struct resbuf* filter = acutBuildList(2, name, 0, ZT_T("INSERT"), 0);
    ads_name ss = {0, 0};
    int rc = filter ? acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, ss) : RTERROR;
    if (filter) acutRelRb(filter);
    if (rc != RTNORM) {
      acutPrintf(ZT_T("\n**ERROR: exceeded maximum number of selection sets"));
      return RTERROR;
    }
    ads_name xins;
    ads_point base = {0, 0, 0};
    // Takes the first insert of the attached drawing; base stays at the origin if its point cannot
    // be read.
    if (acedSSName(ss, 0, xins) == RTNORM) ent_pt_wcs(xins, 10, base);
    acedSSFree(ss);
    zt_char prefix[300];
    // Layers of an attached drawing are named "drawing|layer". For the name PLANT the prefix is
    // "PLANT|CLR", so "PLANT|CLR20" passes and "PLANT|EE1" does not.
    zt_snprintf(prefix, 300, ZT_T("%s|CLR"), name);
    const size_t np = zt_strlen(prefix);
    ads_name e = {first[0], first[1]};
    while (e[0] || e[1]) {
      struct resbuf* data = acdbEntGet(e);
      zt_char ly[TAG_TEXT_CAP];
      bool att = false, ins = false;
      ins_info(data, ly, &att, &ins);
      if (data) acutRelRb(data);
      zt_char tag[TAG_TEXT_CAP];
      ads_point p;
      // The flags and the layer are tested first, so attributes are read just for likely
      // components.
      if (ins && att && zt_strncmp(ly, prefix, np) == 0 && tag_of(e, tag) == RTNORM && ent_pt_wcs(e, 10, p) == RTNORM) {
        // Shifts the point by the insertion point of the attached drawing: 50,20 with base 1000,0
        // becomes 1050,20.
        for (int k = 0; k < 3; k++) p[k] += base[k];
        zt_char shown[TAG_TEXT_CAP];
        zt_snprintf(shown, TAG_TEXT_CAP, ZT_T("%s\t%s"), tag, name);
        // The null entity name marks the row as belonging to an attached drawing.
        const ads_name none = {0, 0};
        if (tag_row(t, p, none, ly, tag, name, shown) != RTNORM) return RTERROR;
        if (count) (*count)++;
      }
      ads_name next;
      if (acdbEntNext(e, next) != RTNORM) break;
      e[0] = next[0], e[1] = next[1];
    }
  }
  return RTNORM;
}

// The client data depends on the tile: the list has a buffer of DLG_IDX_CAP characters, win_size
// one of 20. The copy limits here must agree with the buffers in tag_search_dlg.
void tag_search_cb(ads_callback_packet* cpkt) {
  if (!cpkt) return;
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("list")) == 0) {
    if (cpkt->client_data && cpkt->value) zt_strcpy_s((zt_char*)cpkt->client_data, DLG_IDX_CAP, cpkt->value);
  } else if (zt_strcmp(key, ZT_T("win_size")) == 0) {
    zt_char text[20];
    zt_strcpy_s(text, 20, cpkt->value ? cpkt->value : ZT_T(""));
    double r = 0;
    // The stored text changes only when tile_real accepts the input, so a rejected entry leaves
    // the previous size in force. An accepted 1234.6 is rewritten as 1235 in a width of six.
    if (tile_real(dcl_id, cpkt->dialog, ZT_T("win_size"), text, &r, msg_text(446), msg_text(424)) == RTNORM) {
      zt_char out[20];
      zt_snprintf(out, 20, ZT_T("%6.f"), r);
      ads_set_tile(cpkt->dialog, ZT_T("win_size"), out);
      if (cpkt->client_data) zt_strcpy_s((zt_char*)cpkt->client_data, 20, out);
    }
  } else if (zt_strcmp(key, ZT_T("pick")) == 0) {
    ads_done_dialog(cpkt->dialog, 6);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("tag_srch"), msg_text(792));
  }
}

// Shows one chosen tag and returns RTNORM, on which the caller opens the list again; RTERROR ends
// the search. The size is passed back, so it carries over to the next round.
int tag_search_dlg(dbf* t, dlg_def* zd, double* size) {
  if (!t || !zd || !size) return RTERROR;
  zt_char idx[DLG_IDX_CAP] = {0};
  zt_char size_text[20];
  zt_snprintf(size_text, 20, ZT_T("%6.0f"), *size);
  dlg_def d;
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("tag_search"));
  // Any code above DLGOK keeps the loop going; 4 is used here to open the dialog, the first time
  // and again.
  int st = 4;
  while (st > DLGOK) {
    ads_hdlg h = nullptr;
    if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) return RTERROR;
    dlg_set_tile(h, ZT_T("tag_search"), msg_text(792));
    dlg_set_tile(h, ZT_T("list_t"), msg_text(793));
    dlg_set_tile(h, ZT_T("list_head"), msg_text(944));
    zt_char shown_idx[DLG_IDX_CAP];
    // The list is filled with index 0 when nothing is chosen yet, and the highlight is then
    // removed. idx itself stays empty, which is how OK without a choice is noticed.
    zt_strcpy_s(shown_idx, DLG_IDX_CAP, idx[0] ? idx : ZT_T("0"));
    def_popup_dbf(h, t, ZT_T("TAG_XREF"), 1, 40, ZT_T("list"), shown_idx, msg_text(95));
    if (!idx[0]) ads_set_tile(h, ZT_T("list"), ZT_T(""));
    dlg_set_tile(h, ZT_T("win_t"), msg_text(794));
    dlg_set_tile(h, ZT_T("win_size"), size_text);
    ads_client_data_tile(h, ZT_T("list"), idx);
    ads_client_data_tile(h, ZT_T("win_size"), size_text);
    for (const zt_char* k : {ZT_T("list"), ZT_T("win_size"), ZT_T("pick"), ZT_T("help")})
      ads_action_tile(h, k, tag_search_cb);
    st = DLGCANCEL;
    if (ads_start_dialog(h, &st) != RTNORM) st = DLGCANCEL;
    if (st == 6) {
      ads_point p1, p2;
      // Bit 1 refuses empty input for the first point.
      acedInitGet(1, nullptr);
      if (acedGetPoint(nullptr, msg_text(272), p1) == RTNORM && acedGetCorner(p1, msg_text(273), p2) == RTNORM) {
        *size = p2[0] > p1[0] ? p2[0] - p1[0] : p1[0] - p2[0];
        // The window size is the horizontal distance alone: corners at x 100 and 2600 give 2500. A
        // cancelled pick keeps the old size.
        zt_snprintf(size_text, 20, ZT_T("%6.0f"), *size);
      }
      st = 4;
    } else if (st == DLGOK && !idx[0]) {
      ok_1(dcl_id, msg_text(448), msg_text(623));
      st = 4;
    } else if (st > DLGOK) {
      st = 4;
    }
  }
  if (st != DLGOK) return RTERROR;
  // The chosen row.
  int n = (int)zt_strtol(idx, nullptr, 10);
  // The list index is a position in the table: "3" means three steps from the head. The row must
  // stay current, because the field reads and the later replacements work on it.
  t->curr = t->head;
  for (int i = 0; i < n && t->curr; i++) t->curr = t->curr->cdr;
  if (!t->curr) return RTERROR;
  list_cell* ptc = dbf_field_i(ZT_T("PT"), t, nullptr);
  list_cell* enc = dbf_field_i(ZT_T("EN"), t, nullptr);
  list_cell* tagc = dbf_field_i(ZT_T("TAG"), t, nullptr);
  if (!ptc || !enc || !tagc) return RTERROR;
  double s = zt_strtod(size_text, nullptr);
  // A size that is zero or unreadable leaves the previous one.
  if (s > 0) *size = s;
  ads_point w, u;
  list_get_pt(w, ptc);
  // The stored point is in world coordinates, while the zoom window is laid out in the current
  // UCS.
  if (trans_pt(w, 0, 1, u) != RTNORM) return RTERROR;
  // A square centred on the tag: size 2000 around 5000,3000 runs from 4000,2000 to 6000,4000.
  const ads_point lo = {u[0] - *size / 2, u[1] - *size / 2, u[2]}, hi = {u[0] + *size / 2, u[1] + *size / 2, u[2]};
  zoom_window(lo, hi);
  ads_point c1, c2;
  trans_pt(lo, 1, 0, c1);
  trans_pt(hi, 1, 0, c2);
  ads_name en;
  list_get_ename(en, enc);
  const bool own = en[0] || en[1];
  // Set on each call, because zd is reused for rows of both sorts.
  zd->num_s[ZOOM_NO_MOD] = own ? 0 : 1;
  zt_char tag[TAG_TEXT_CAP];
  zt_strcpy_s(tag, TAG_TEXT_CAP, tagc->resval.rstring ? tagc->resval.rstring : ZT_T(""));
  zt_char title[200];
  zt_snprintf(title, 200, ZT_T("%s: %s"), msg_text(792), tag);
  int32_t edited = 0;
  zoom_dlg(c1, c2, zd, title, ZT_T(""), nullptr, ZOOM_MARK_POINT, w, own ? en : nullptr, own ? en : nullptr, &edited,
           *size);
  // Reads the tag back from the insert after an edit, so the reopened list shows the new text.
  // Both columns get the same value, as a row of the drawing itself has no drawing name to add.
  // The row keeps its place; the table is not sorted again.
  if (edited && own && tag_of(en, tag) == RTNORM) {
    list_cell v{};
    v.restype = RTSTR;
    v.resval.rstring = tag;
    dbf_replace(ZT_T("TAG"), &v, t);
    dbf_replace(ZT_T("TAG_XREF"), &v, t);
  }
  return RTNORM;
}

int tag_srch_cmd() {
  acutPrintf(ZT_T("\n%s\n"), msg_text(297));
  struct resbuf* filter = acutBuildList(8, ZT_T("CLR*"), 0, ZT_T("INSERT"), 0);
  ads_name ss = {0, 0};
  const bool have_ss = filter && acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, ss) == RTNORM;
  if (filter) acutRelRb(filter);
  dbft* txref = dbft_new();
  if (txref) txref_fill(txref);
  const bool have_x = txref && txref->nrec > 0;
  dbf* t = nullptr;
  // Declared before the first goto, since C++ forbids a jump past an initialisation in the same
  // scope.
  int rc = RTNORM;
  if (!have_ss && !have_x) {
    ok_1(dcl_id, msg_text(448), msg_text(92));
    goto done;
  }
  t = dbf_new();
  if (!t || tag_table_define(t) != RTNORM) goto done;
  if (have_x) {
    int count = 0;
    if (xref_tags_collect(txref, t, &count) != RTNORM) goto done;
  }
  if (have_ss) {
    int32_t n = 0;
    acedSSLength(ss, &n);
    for (int32_t i = 0; i < n; i++) {
      ads_name en;
      if (acedSSName(ss, i, en) != RTNORM) continue;
      struct resbuf* data = acdbEntGet(en);
      zt_char ly[TAG_TEXT_CAP];
      bool att = false, ins = false;
      ins_info(data, ly, &att, &ins);
      if (data) acutRelRb(data);
      zt_char tag[TAG_TEXT_CAP];
      if (!ins || !att || zt_strncmp(ly, ZT_T("CLR"), 3) != 0 || tag_of(en, tag) != RTNORM) continue;
      ads_point p;
      // An insert without a tag is merely skipped, but an unreadable position ends the command.
      if (ent_pt_wcs(en, 10, p) != RTNORM) goto done;
      if (tag_row(t, p, en, ly, tag, ZT_T(""), tag) != RTNORM) goto done;
    }
  }
  if (!t->head) {
    ok_1(dcl_id, msg_text(448), msg_text(791));
    goto done;
  }
  {
    // The view set here is undone by ucs_prev after the loop; no path in between leaves the block.
    ucs_view();
    dlg_def zd;
    dlg_rec_reset(&zd);
    dlg_put(zd.name, ZT_T("zoom_tag"));
    dlg_put(zd.help_key, ZT_T("zoom_tag"));
    dlg_put(zd.s4, msg_text(792));
    dlg_pos_load(&zd, &dlg_pos[ZOOM_POS_SLOT]);
    double size = 2000.0;
    // Sorting must come before the dialog, whose index counts rows in table order. A single row
    // needs none.
    if (t->head->cdr) dbf_sort(ZT_T("TAG"), t);
    while (tag_search_dlg(t, &zd, &size) == RTNORM) {
    }
    ucs_prev();
  }
done:
  // Reached from every exit after the selection. The set is freed only if acedSSGet succeeded.
  if (have_ss) acedSSFree(ss);
  dbft_free(txref);
  dbf_free(t);
  return rc;
}
