#include "cadkit/help.h"

#include "base/dbf_file.h"
#include "base/dbft.h"
#include "cadkit/dlg.h"
#include "cadkit/list_view.h"
#include "cadkit/msgbox.h"
#include "records/globals.h"
#include "records/msg_table.h"

namespace {

#define HELP_LANG_CAP 21  // the language code: 20 characters

// Formats a link; a link that does not fit is refused (out empty).
int put_link(zt_char* out, size_t cap, const zt_char* fmt, const zt_char* base, const zt_char* lang,
             const zt_char* suffix) {
  if (!out || cap == 0) return RTERROR;
  int n = zt_snprintf(out, cap, fmt, base, lang, lang, suffix);
  if (n < 0 || (size_t)n >= cap) {
    out[0] = 0;
    return RTERROR;
  }
  return RTNORM;
}

// The interface language in lower case.
void lang_lower(zt_char (&lang)[HELP_LANG_CAP]) {
  zt_strcpy_s(lang, HELP_LANG_CAP, gen_def.lang);
  zt_strlwr(lang);
}

// The rows of the help key from the help table, the field list of the
// interface language's column and the window's title; false (after the
// message) when the table cannot be read.
bool help_rows(const zt_char* help_key, const zt_char* title, dbft** rows, txt_node** fields,
               zt_char (&win_title)[DLG_NAME_CAP]) {
  *rows = nullptr;
  *fields = nullptr;
  zt_char path[DBF_PATH_CAP];
  int n = zt_snprintf(path, DBF_PATH_CAP, ZT_T("%s\\ZT_HLP_G.DBF"), path_zt);
  dbf_file f;
  dbf_file_init(&f);
  if (n < 0 || (size_t)n >= DBF_PATH_CAP || dbf_open(path, &f, ZT_T("rb")) != DBF_OPEN_OK) {
    zt_char text[DBF_PATH_CAP + 200];
    zt_snprintf(text, sizeof text / sizeof text[0], ZT_T("%s %s"), msg_text(23), path);
    acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
    ok_1(dcl_id, msg_text(446), text);
    return false;
  }
  dbft* t = dbft_new();
  if (!t || dbft_load_cond(&f, t, ZT_T("KEY"), help_key ? help_key : ZT_T(""), 0, nullptr, nullptr, nullptr) !=
                RTNORM) {
    ok_1(dcl_id, msg_text(448), msg_text(463));
    dbf_close(&f);
    dbft_free(t);
    return false;
  }
  dbf_close(&f);
  zt_char column[DBFT_NAME_CAP];
  zt_snprintf(column, DBFT_NAME_CAP, ZT_T("MSG_%s"), gen_def.lang);
  *fields = txt_append(column, nullptr);
  zt_snprintf(win_title, DLG_NAME_CAP, ZT_T("%s %s"), msg_text(97), title ? title : ZT_T(""));
  *rows = t;
  return true;
}

}  // namespace

int help_tut_link(const zt_char* suffix, zt_char* out, size_t cap) {
  zt_char lang[HELP_LANG_CAP];
  lang_lower(lang);
  return put_link(out, cap, ZT_T("%szt%s/html/zt%s%s.htm"), gen_def.url_tutor, lang, suffix ? suffix : ZT_T(""));
}

int help_vid_link(const zt_char* suffix, zt_char* out, size_t cap) {
  zt_char lang[HELP_LANG_CAP];
  lang_lower(lang);
  // The video link names the language once: its format takes the
  // language and then the suffix.
  if (!out || cap == 0) return RTERROR;
  int n = zt_snprintf(out, cap, ZT_T("%szt%s%s.htm"), gen_def.url_video, lang, suffix ? suffix : ZT_T(""));
  if (n < 0 || (size_t)n >= cap) {
    out[0] = 0;
    return RTERROR;
  }
  return RTNORM;
}

void win_help(const zt_char* help_key, const zt_char* title) {
  dbft* rows;
  txt_node* fields;
  zt_char win_title[DLG_NAME_CAP];
  if (!help_rows(help_key, title, &rows, &fields, win_title)) return;
  dlg_list_table(ZT_T("win_help"), rows, fields, 0, win_title, ZT_T(" "), nullptr, nullptr, nullptr);
  txt_free(fields);
  dbft_free(rows);
}

void win_help_v(const zt_char* help_key, const zt_char* title, const zt_char* tut_suffix, const zt_char* vid_suffix) {
  dbft* rows;
  txt_node* fields;
  zt_char win_title[DLG_NAME_CAP];
  if (!help_rows(help_key, title, &rows, &fields, win_title)) return;
  zt_char tut[HELP_LINK_CAP] = {0}, vid[HELP_LINK_CAP] = {0};
  if (tut_suffix && tut_suffix[0]) help_tut_link(tut_suffix, tut, HELP_LINK_CAP);
  if (vid_suffix && vid_suffix[0]) help_vid_link(vid_suffix, vid, HELP_LINK_CAP);
  dlg_list_table(ZT_T("win_help_v"), rows, fields, 0, win_title, ZT_T(" "), nullptr, tut[0] ? tut : nullptr,
                 vid[0] ? vid : nullptr);
  txt_free(fields);
  dbft_free(rows);
}
