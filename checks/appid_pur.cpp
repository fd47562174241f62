// The listing of other programs' application names and the choice of a
// clean-up.
#include "checks/appid.h"

#include "base/dbft.h"
#include "base/list.h"
#include "cadkit/dlg.h"
#include "cadkit/help.h"
#include "cadkit/list_view.h"
#include "cadkit/msgbox.h"
#include "host/db.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

const size_t k_text_cap = 400;

bool begins(const zt_char* s, const zt_char* p) { return zt_strncmp(s, p, zt_strlen(p)) == 0; }

// The names that belong to the system or to the host.
bool passed_over(const zt_char* name) {
  const zt_char* const own[] = {app_zt, app_luv, ZT_T("ACAD"), ZT_T("Acad"), ZT_T("AcAec"), ZT_T("AcDb"),
                                ZT_T("ACA_")};
  for (const zt_char* p : own)
    if (p[0] && begins(name, p)) return true;
  return false;
}

// The name (group 2) of a table record list.
const zt_char* record_name(const struct resbuf* rec) {
  for (const struct resbuf* p = rec; p; p = p->rbnext)
    if (p->restype == 2) return p->resval.rstring;
  return nullptr;
}

// The other programs' names into the table, printed as they are found;
// *count gets their number. RTERROR for an entry without a name or a row
// that cannot be added.
int foreign_names(dbft* t, int* count) {
  *count = 0;
  for (struct resbuf* rec = acdbTblNext(ZT_T("APPID"), 1); rec; rec = acdbTblNext(ZT_T("APPID"), 0)) {
    const zt_char* name = record_name(rec);
    int rc = RTNORM;
    if (!name) {
      rc = RTERROR;
    } else if (!passed_over(name)) {
      if (*count == 0) acutPrintf(ZT_T("\n%s:"), msg_text(1055));
      acutPrintf(ZT_T("\n%s"), name);
      (*count)++;
      if (dbft_append_blank(t) != RTNORM || dbft_replace(ZT_T("NAME"), name, t) != RTNORM) rc = RTERROR;
    }
    acutRelRb(rec);
    if (rc != RTNORM) return RTERROR;
  }
  return RTNORM;
}

// The chosen clean-up; a failure is shown and gives 0.
int clean_up(int choice) {
  int rc = RTERROR, text = 1056;
  switch (choice) {
    case 1:
      rc = appid_cln(nullptr);
      text = 1217;
      break;
    case 2: rc = appid_cle(); break;
    case 3: rc = appid_saveas(); break;
    default: return 0;
  }
  if (rc == RTNORM) return choice;
  ok_1(dcl_id, msg_text(446), msg_text(text));
  return 0;
}

struct opt_state {
  zt_char choice[DLG_KEY_CAP];
};

void opt_setup(ads_hdlg h, dlg_def*, void* data) {
  opt_state* s = (opt_state*)data;
  dlg_set_tile(h, ZT_T("appid_opt"), msg_text(1137));
  dlg_set_tile(h, ZT_T("sele_t"), msg_text(1011));
  dlg_set_tile(h, ZT_T("rb1_t"), msg_text(1138));
  dlg_set_tile(h, ZT_T("rb2_t"), msg_text(1139));
  dlg_set_tile(h, ZT_T("rb3_t"), msg_text(1057));
  dlg_set_tile(h, ZT_T("rb4_t"), msg_text(1432));
  dlg_set_tile(h, ZT_T("rb_sel"), s->choice);
  const zt_char* const keys[] = {ZT_T("rb1"), ZT_T("rb2"), ZT_T("rb3"), ZT_T("rb4"), ZT_T("help")};
  for (const zt_char* k : keys) {
    ads_action_tile(h, k, appid_opt_action);
    ads_client_data_tile(h, k, s->choice);
  }
}

}  // namespace

void appid_opt_action(ads_callback_packet* cpkt) {
  zt_char key[DLG_KEY_CAP];
  if (dlg_cb_key(cpkt, key) != RTNORM) return;
  zt_char* choice = (zt_char*)cpkt->client_data;
  if (zt_strncmp(key, ZT_T("rb"), 2) == 0) {
    if (choice) zt_strcpy_s(choice, DLG_KEY_CAP, key);
  } else if (zt_strcmp(key, ZT_T("help")) == 0) {
    win_help(ZT_T("appid_opt"), msg_text(1137));
  }
}

int appid_opt_dlg(int* choice) {
  opt_state s;
  zt_strcpy_s(s.choice, DLG_KEY_CAP, ZT_T("rb1"));
  dlg_def d = {};
  zt_strcpy_s(d.name, DLG_NAME_CAP, ZT_T("appid_opt"));
  int status = 0;
  if (dlg_run(dcl_id, &d, nullptr, DLG_MISSING_MSG, opt_setup, nullptr, &s, &status) != RTNORM) return RTERROR;
  // Cancel runs no clean-up; OK runs the option selected.
  int digit = s.choice[2] >= ZT_T('1') && s.choice[2] <= ZT_T('4') ? s.choice[2] - ZT_T('0') : 1;
  *choice = status == 1 ? digit - 1 : 0;
  return RTNORM;
}

int appid_pur_cmd(int* choice) {
  dbft* t = dbft_new();
  if (!t || dbft_define(t, ZT_T("NAME"), ZT_T("")) != RTNORM) {
    if (t) dbft_free(t);
    return RTERROR;
  }
  zt_strcpy_s(t->name, DBF_PATH_CAP, ZT_T("tappid"));
  int count = 0;
  if (foreign_names(t, &count) != RTNORM) {
    dbft_free(t);
    return RTERROR;
  }
  if (count > 0) acutPrintf(ZT_T("\n%s %d"), msg_text(1136), count);
  if (count <= (int)(short)gen_def.zt_appid_r) {
    dbft_free(t);
    return RTNORM;
  }

  zt_char title[k_text_cap];
  zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(447), msg_text(1054));
  txt_node* fields = txt_append(ZT_T("NAME"), nullptr);
  int shown = dlg_list_table(ZT_T("appid_list"), t, fields, 1, title, msg_text(1055), ZT_T("appid_err"), nullptr,
                             nullptr);
  txt_free(fields);
  if (shown != RTNORM) {
    dbft_free(t);
    return RTNORM;
  }

  short kind = ldwg_curr ? ldwg_curr->kind : -1;
  if (kind == DWG_KIND_3D || kind == DWG_KIND_TIP) {
    if (appid_opt_dlg(choice) == RTNORM) {
      *choice = clean_up(*choice);
      if (*choice == 0)
        ok_2(dcl_id, msg_text(446), msg_text(1056), msg_text(cad_def.platform == 2 ? 1431 : 1159));
    }
  }
  dbft_free(t);
  return RTNORM;
}
