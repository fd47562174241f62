// Linked documents: the link-table lookup, opening a document through the
// shell and the chooser of several documents.
#include "routing/doc_link.h"

#include "base/str.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/msgbox.h"
#include "cadkit/shell.h"
#include "host/win.h"
#include "records/cat_tab.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

const size_t k_text_cap = 512;

void trim_both(zt_char* s) {
  rtrim(s);
  ltrim(s);
}

int is_sep(zt_char c) { return c == ZT_T('\\') || c == ZT_T('/'); }

}  // namespace

int lnk_lookup(const zt_char* tag, dbft* docs) {
  if (!tag || !docs) return RTERROR;
  if (tlnk) {
    txt_node* start = nullptr;
    while (dbf_locate(ZT_T("TAG_VORNEX"), tag, tlnk, start) == RTNORM) {
      zt_char file[ZT_PATH_CAP];
      if (dbft_field(ZT_T("FILE"), tlnk, file) != RTNORM) return RTERROR;
      trim_both(file);
      if (file[0]) {
        if (dbft_append_blank(docs) != RTNORM || dbft_replace(ZT_T("NAME"), file, docs) != RTNORM) return RTERROR;
      }
      start = tlnk->curr->next;
      if (!start) break;
    }
  }
  return docs->head ? RTNORM : RTERROR;
}

int doc_open(const zt_char* doc) {
  if (!doc || !doc[0]) return RTERROR;
  const zt_char* dot = zt_strchr(doc, ZT_T('.'));
  if (dot && zt_stricmp(dot + 1, ZT_T("DWG")) == 0)
    ok_help_1(dcl_id, msg_text(448), msg_text(256), ZT_T("only_1dwg"));

  // The folder and the name: the last separator between the fourth and the
  // second-last character splits them; a drive path without one keeps its
  // first two characters as the folder.
  zt_char folder[ZT_PATH_CAP], name[ZT_PATH_CAP];
  const int len = (int)zt_strlen(doc);
  if (!zt_strchr(doc, ZT_T('\\')) && !zt_strchr(doc, ZT_T('/'))) {
    if (zt_strcpy_s(folder, ZT_PATH_CAP, path_link) != 0 || zt_strcpy_s(name, ZT_PATH_CAP, doc) != 0)
      return RTERROR;
  } else {
    int at = -1;
    for (int i = len - 2; i >= 3; i--)
      if (is_sep(doc[i])) {
        at = i;
        break;
      }
    const int fl = at >= 0 ? at : 2;
    const int from = at >= 0 ? at + 1 : 3;
    if (fl >= ZT_PATH_CAP || from > len) return RTERROR;
    for (int i = 0; i < fl; i++) folder[i] = doc[i];
    folder[fl] = 0;
    if (zt_strcpy_s(name, ZT_PATH_CAP, doc + from) != 0) return RTERROR;
  }

  zt_char path[2 * ZT_PATH_CAP], found[FIND_FILE_CAP], text[k_text_cap];
  zt_snprintf(path, 2 * ZT_PATH_CAP, ZT_T("%s\\%s"), folder, name);
  if (find_file(path, found, FIND_FILE_CAP) != RTNORM) {
    zt_snprintf(text, k_text_cap, ZT_T("%s %s"), msg_text(23), path);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
    ok_help_1(dcl_id, msg_text(446), text, ZT_T("err_efile"));
    return RTERROR;
  }
  intptr_t r = (intptr_t)ShellExecute(nullptr, nullptr, name, nullptr, folder, SW_SHOWNORMAL);
  if (r > 32) return (int)r;
  zt_char title[k_text_cap];
  zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(445), name);
  ok_help_1(dcl_id, title, msg_text(784), ZT_T("err_edata"));
  return RTERROR;
}

int edata_open(dbft* docs) {
  if (!docs || !docs->head) return RTERROR;
  if (!docs->head->next) {
    docs->curr = docs->head;
    zt_char name[ZT_PATH_CAP];
    if (dbft_field(ZT_T("NAME"), docs, name) != RTNORM) return RTERROR;
    return doc_open(name);
  }
  return edata_win(docs);
}

namespace {

struct edata_state {
  dbft* docs;
};

void edata_setup(ads_hdlg h, dlg_def* d, void* data) {
  auto* st = (edata_state*)data;
  dlg_set_tile(h, ZT_T("edata_win"), msg_text(800));
  dlg_set_tile(h, ZT_T("list_t"), msg_text(801));
  def_popup(h, st->docs, ZT_T("NAME"), ZT_T("list"), d->idx, msg_text(390));
  ads_client_data_tile(h, ZT_T("list"), st->docs);
  ads_client_data_tile(h, ZT_T("accept"), st->docs);
  for (const zt_char* k : {ZT_T("list"), ZT_T("accept"), ZT_T("help")}) ads_action_tile(h, k, edata_win_action);
}

}  // namespace

int edata_win(dbft* docs) {
  if (!docs) return RTERROR;
  dlg_def d{};
  dlg_rec_reset(&d);
  dlg_put(d.name, ZT_T("edata_win"));
  dlg_put(d.idx, ZT_T("0"));
  edata_state st{docs};
  int status = 0;
  return dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, edata_setup, nullptr, &st, &status);
}

void edata_win_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("edata_win"), msg_text(800));
    return;
  }
  auto* docs = (dbft*)cpkt->client_data;
  if (!docs) return;
  if (zt_strcmp(key, ZT_T("list")) == 0) {
    zt_char name[ZT_PATH_CAP];
    if (cpkt->value) popup_val(docs, cpkt->value, ZT_T("NAME"), name);
  } else if (zt_strcmp(key, ZT_T("accept")) == 0) {
    zt_char name[ZT_PATH_CAP];
    if (docs->curr && dbft_field(ZT_T("NAME"), docs, name) == RTNORM) doc_open(name);
  }
}
