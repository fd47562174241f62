#include "cadkit/list_view.h"

#include "base/dbf_sort.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/shell.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

// Appends text to a row being built, cutting the row at its capacity.
void row_add(zt_char* row, const zt_char* text) {
  if (text) zt_strcat_s(row, LIST_VIEW_ROW_CAP, text);
}

// The row texts of the table, in table order; false when a field of the
// list is missing from the table (nothing is then built).
bool build_rows(dbft* t, const txt_node* fields, txt_node** rows) {
  *rows = nullptr;
  int nfields = 0;
  int pos[DBF_MAX_FIELDS + 1];
  for (const txt_node* f = fields; f; f = f->next) {
    if (nfields == DBF_MAX_FIELDS) break;
    int p = f->txt ? dbft_field_pos(t, f->txt) : 0;
    if (!p) {
      acutPrintf(ZT_T("\nfield_name=%s is missing"), f->txt ? f->txt : ZT_T(""));
      return false;
    }
    pos[nfields++] = p;
  }
  txt_node* last = nullptr;
  for (txt_node* r = t->head; r; r = r->next) {
    zt_char row[LIST_VIEW_ROW_CAP];
    row[0] = 0;
    for (int i = 0; i < nfields; i++) {
      txt_node* v = dbft_value_node(r, pos[i]);
      row_add(row, v ? v->txt : nullptr);
      if (nfields > 1 && i + 1 < nfields) row_add(row, ZT_T("\t"));
      row_add(row, ZT_T(" "));
    }
    // Appended behind the last node, so that long tables stay linear.
    txt_node* n = txt_append(row, nullptr);
    if (!n) break;
    if (last)
      last->next = n;
    else
      *rows = n;
    last = n;
  }
  return true;
}

}  // namespace

void dlg_list_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  auto* d = (dlg_def*)cpkt->client_data;
  if (!d) return;
  if (zt_strcmp(key, ZT_T("help")) == 0)
    win_help(d->help_key, d->title);
  else if (zt_strcmp(key, ZT_T("tutorial")) == 0)
    shell_open(d->tut_page);
  else if (zt_strcmp(key, ZT_T("video")) == 0)
    shell_open(d->vid_page);
}

int dlg_list_table(const zt_char* dlg_name, dbft* t, const txt_node* fields, short sort, const zt_char* title,
                   const zt_char* label, const zt_char* help_key, const zt_char* tut_link, const zt_char* vid_link) {
  if (!t) {
    acedAlert(msg_text(428));
    return RTNORM;
  }
  long n = 0;
  for (const txt_node* r = t->head; r; r = r->next) n++;
  if (n > LIST_VIEW_NOTICE_ROWS) acutPrintf(ZT_T("\n%s\n"), msg_text(297));

  txt_node* rows = nullptr;
  if (!build_rows(t, fields, &rows)) return RTNORM;
  if (sort > 0 && rows) {
    txt_node* sorted = sort_t(ZT_T("S"), 0, rows);
    if (!sorted) {
      txt_free(rows);
      return RTNORM;
    }
    rows = sorted;
  }

  // The descriptor starts empty; titles and links that do not fit are cut.
  dlg_def d = {};
  zt_strcpy_s(d.name, DLG_NAME_CAP, dlg_name ? dlg_name : ZT_T(""));
  zt_strcpy_s(d.title, DLG_NAME_CAP, title ? title : ZT_T(""));
  if (help_key) zt_strcpy_s(d.help_key, DLG_HELP_CAP, help_key);
  bool has_tut = tut_link && tut_link[0];
  bool has_vid = vid_link && vid_link[0];
  if (has_tut) zt_strcpy_s(d.tut_page, DLG_PAGE_CAP, tut_link);
  if (has_vid) zt_strcpy_s(d.vid_page, DLG_PAGE_CAP, vid_link);

  ads_hdlg h;
  if (dlg_open(dcl_id, &d, 0, DLG_MISSING_MSG, nullptr, &h) != RTNORM) {
    txt_free(rows);
    return RTERROR;
  }
  dlg_set_tile(h, ZT_T("title"), d.title);
  dlg_set_tile(h, ZT_T("list_t"), label);
  ads_start_list(h, ZT_T("list"), LIST_NEW, 0);
  for (const txt_node* r = rows; r; r = r->next) ads_add_list(r->txt ? r->txt : ZT_T(""));
  ads_end_list();
  txt_free(rows);
  ads_action_tile(h, ZT_T("help"), dlg_list_action);
  ads_client_data_tile(h, ZT_T("help"), &d);
  const struct {
    const zt_char* key;
    bool on;
  } links[] = {{ZT_T("tutorial"), has_tut}, {ZT_T("video"), has_vid}};
  for (const auto& l : links) {
    if (l.on) {
      ads_action_tile(h, l.key, dlg_list_action);
      ads_client_data_tile(h, l.key, &d);
    } else {
      ads_mode_tile(h, l.key, MODE_DISABLE);
    }
  }
  int status = 0;
  ads_start_dialog(h, &status);
  return RTNORM;
}
