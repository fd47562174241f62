// The set-up of a drawing: kind, project, settings, variables, application
// names, line list, equipment index, anchor and current line.
#include "entry/dwg_setup.h"

#include "base/dbf_sort.h"
#include "base/dbf_typed.h"
#include "base/list.h"
#include "base/str.h"
#include "cadkit/hcmd.h"
#include "cadkit/layer.h"
#include "cadkit/msgbox.h"
#include "cadkit/ss_tab.h"
#include "cadkit/sysvar.h"
#include "checks/appid.h"
#include "entry/anchor.h"
#include "entry/cat_load.h"
#include "entry/prj_set.h"
#include "host/cmd.h"
#include "host/db.h"
#include "host/files.h"
#include "host/ss.h"
#include "records/cat_tab.h"
#include "records/code_str.h"
#include "records/globals.h"
#include "records/ldwg.h"
#include "records/msg_table.h"

namespace {

const size_t k_text_cap = 800;

// 1 once the full start-up has read the project settings and the catalogue
// tables; until then a later drawing of the project cannot be set up (it
// would work without them).
short prj_ready = 0;

// Folder words of the drawing kinds, in the order they are tested.
struct kind_word {
  const zt_char* word;
  short kind;
  const zt_char* help;  // help key of a refused kind
};
const kind_word k_kinds[] = {
    {ZT_T("ISOE"), DWG_KIND_ISOE, nullptr},       {ZT_T("PLE"), DWG_KIND_PLE, nullptr},
    {ZT_T("SPOOLS"), DWG_KIND_SPOOLS, nullptr},   {ZT_T("TIP"), DWG_KIND_TIP, nullptr},
    {ZT_T("KRM"), DWG_KIND_KRM, ZT_T("krm_dwg_e1")}, {ZT_T("SUPP"), DWG_KIND_SUPP, ZT_T("sup_dwg_e1")},
    {ZT_T("LINK"), DWG_KIND_LINK, ZT_T("link_dwge1")},
};

// The position (0-based) of the text that follows the last backslash of a
// folder text, searched from its second-to-last character back to its
// fourth; 3 (what follows the third character) when there is none there.
size_t last_name_at(const zt_char* dir) {
  size_t n = zt_strlen(dir);
  for (size_t i = n - 1; i >= 4; i--)
    if (dir[i - 1] == ZT_T('\\')) return i;
  return 3;
}

// The kind of the last folder name and the help key of a refused kind.
short kind_of(const zt_char* folder, const zt_char** help) {
  *help = nullptr;
  for (const kind_word& k : k_kinds)
    if (zt_strstr(folder, k.word)) {
      *help = k.help;
      return k.kind;
    }
  return DWG_KIND_3D;
}

// The drawing's kind, project folder and project code from curr_dir.
// RTERROR after the box of a refused kind, the line of a folder that is too
// short, or without a message for a folder of three characters.
int drawing_folder(ldwg_rec* r, zt_char* folder, size_t folder_cap, zt_char* code, size_t code_cap) {
  const zt_char* dir = r->curr_dir;
  size_t n = zt_strlen(dir);
  if (n <= 2) {
    acutPrintf(ZT_T("\n%s"), msg_text(217));
    return RTERROR;
  }
  if (n == 3) return RTERROR;
  const zt_char* name = dir + last_name_at(dir);
  const zt_char* help;
  r->kind = kind_of(name, &help);
  if (r->kind < 0) {
    ok_help_1(dcl_id, msg_text(446), msg_text(805), help);
    return RTERROR;
  }
  if (zt_strcpy_s(folder, folder_cap, dir) != 0) return RTERROR;
  if (r->kind != DWG_KIND_3D) {
    // The project folder is the parent of the drawing's folder.
    size_t at = (size_t)(name - dir);
    folder[at > 0 ? at - 1 : 0] = 0;
    if (zt_strlen(folder) <= 3) return RTERROR;
    name = folder + last_name_at(folder);
  }
  return zt_strcpy_s(code, code_cap, name) == 0 ? RTNORM : RTERROR;
}

// The project of the drawing against the project in force.
int project_fix(short first_call, const zt_char* folder, const zt_char* code) {
  if (first_call) return prj_folders_set(code, folder);
  if (zt_strcmp(code, prj_code) == 0 && zt_strcmp(folder, path_prj) == 0) return RTNORM;
  if (cad_def.platform == 2)
    ok_help_1(dcl_id, msg_text(446), msg_text(1354), ZT_T("errzcad_s1"));
  else
    ok_help_1(dcl_id, msg_text(446), msg_text(1318), ZT_T("erracad_s1"));
  return RTERROR;
}

int drawing_name_check(const ldwg_rec* r) {
  bool test = r->kind == DWG_KIND_3D || r->kind == DWG_KIND_TIP ||
              ((r->kind == DWG_KIND_ISOE || r->kind == DWG_KIND_SPOOLS) && iso_def.frm_sc_n == 0);
  int len = (int)zt_strlen(r->name);
  if (!test || len <= gen_def.n_file_max) return RTNORM;
  zt_char text[k_text_cap];
  zt_snprintf(text, k_text_cap, ZT_T("%s %d > %d"), msg_text(936), len, (int)gen_def.n_file_max);
  acutPrintf(ZT_T("\n%s %s"), msg_text(445), text);
  ok_help_1(dcl_id, msg_text(446), text, ZT_T("dwg_length"));
  return RTERROR;
}

// Registers an application name that the drawing's APPID table lacks.
int app_register(const zt_char* app) {
  struct resbuf* rec = acdbTblSearch(ZT_T("APPID"), app, 0);
  if (rec) {
    acutRelRb(rec);
    return RTNORM;
  }
  return acdbRegApp(app);
}

// The check for application data of other programs; RTERROR when a
// clean-up ran and the user declined to close the drawing.
int other_apps_check() {
  int choice = 0;
  appid_pur_cmd(&choice);
  if (choice == 0) return RTNORM;
  const zt_char* help = choice == 3 ? ZT_T("appid_pur2") : ZT_T("appid_pur1");
  int text = cad_def.platform == 2 ? 1410 : 1144;
  if (ok_can_hlp_1(dcl_id, msg_text(448), msg_text(text), help, 1) == RTNORM) {
    // The host discards the changes and closes the drawing when zt_ini
    // returns; the set-up goes on meanwhile.
    acedCommandS(RTSTR, ZT_T("_QUIT"), RTSTR, ZT_T("_YES"), RTNONE);
    return RTNORM;
  }
  ok_1(dcl_id, msg_text(448), msg_text(1058));
  return RTERROR;
}

// The anchor insert: the first ZT_AP insert, the others erased; without
// one, the installation's anchor drawing inserted at the origin.
int anchor_fix(ldwg_rec* r) {
  struct resbuf* filter = acutBuildList(RTDXF0, ZT_T("INSERT"), 2, ZT_T("ZT_AP"), 0);
  if (!filter) return RTERROR;
  ads_name ss;
  int got = acedSSGet(ZT_T("_X"), nullptr, nullptr, filter, ss);
  acutRelRb(filter);
  if (got == RTNORM) {
    int32_t n = 0;
    int rc = acedSSLength(ss, &n) == RTNORM && n > 0 ? RTNORM : RTERROR;
    if (rc == RTNORM) rc = acedSSName(ss, 0, r->anchor) == RTNORM ? RTNORM : RTERROR;
    if (rc == RTNORM && n > 1) {
      acutPrintf(ZT_T("\n%s ZT_AP"), msg_text(218));
      if (acedSSDel(r->anchor, ss) != RTNORM ||
          acedCommandS(RTSTR, ZT_T("_ERASE"), RTPICKS, ss, RTSTR, ZT_T(""), RTNONE) != RTNORM)
        rc = RTERROR;
    }
    acedSSFree(ss);
    return rc;
  }

  zt_char block[k_text_cap], file[k_text_cap], found[k_text_cap];
  zt_snprintf(block, k_text_cap, ZT_T("%s\\ZT_AP"), path_zt);
  zt_snprintf(file, k_text_cap, ZT_T("%s.DWG"), block);
  if (acedFindFile(file, found, k_text_cap) != RTNORM) {
    zt_char title[k_text_cap];
    zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(23));
    acutPrintf(ZT_T("\n%s %s"), title, file);
    ok_1(dcl_id, title, file);
    return RTERROR;
  }
  // A drawing that still holds the block's definition takes an insert of
  // it: inserting the file again would make the host ask whether to
  // redefine the block.
  struct resbuf* def = acdbTblSearch(ZT_T("BLOCK"), ZT_T("ZT_AP"), 0);
  const zt_char* name = def ? ZT_T("ZT_AP") : block;
  if (def) acutRelRb(def);
  ads_point origin = {0.0, 0.0, 0.0};
  ads_name before = {0, 0};
  bool had_last = acdbEntLast(before) == RTNORM;
  if (insert_blk(name, origin, 1.0, 1.0, 1.0, 0.0) != RTNORM) return RTERROR;
  // The anchor is the insert itself, the host's last main entity (not the
  // end marker of its attributes).
  ads_name last;
  if (acdbEntLast(last) != RTNORM) return RTERROR;
  if (had_last && last[0] == before[0] && last[1] == before[1]) return RTERROR;
  r->anchor[0] = last[0];
  r->anchor[1] = last[1];
  return RTNORM;
}

}  // namespace

int prj_folders_set(const zt_char* code, const zt_char* folder) {
  struct sub {
    zt_char* dst;
    const zt_char* name;
  };
  const sub subs[] = {{path_dbf, ZT_T("DBF")},   {path_isoe, ZT_T("ISOE")}, {path_spools, ZT_T("SPOOLS")},
                      {path_ple, ZT_T("PLE")},   {path_link, ZT_T("LINK")}, {path_tip, ZT_T("TIP")},
                      {path_supp, ZT_T("SUPP")}};
  if (zt_strlen(code) >= ZT_PRJ_CODE_CAP || zt_strlen(folder) + 8 >= ZT_PATH_CAP) return RTERROR;
  zt_strcpy_s(prj_code, ZT_PRJ_CODE_CAP, code);
  zt_strcpy_s(path_prj, ZT_PATH_CAP, folder);
  for (const sub& s : subs) zt_snprintf(s.dst, ZT_PATH_CAP, ZT_T("%s\\%s"), folder, s.name);
  return RTNORM;
}

int dwg_sysvars() {
  struct int_var {
    const zt_char* name;
    int32_t value;
  };
  const int_var before[] = {{ZT_T("ATTREQ"), 0}, {ZT_T("AUNITS"), 0}, {ZT_T("ANGDIR"), 0}};
  const int_var after[] = {{ZT_T("UCSICON"), 1},
                           {ZT_T("DISPSILH"), 1},
                           {ZT_T("ISOLINES"), 4},
                           {ZT_T("EXTNAMES"), 1},
                           {ZT_T("INSUNITS"), cad_def.insunits},
                           {ZT_T("INSUNITSDEFSOURCE"), cad_def.insunits_src},
                           {ZT_T("INSUNITSDEFTARGET"), cad_def.insunits_tgt},
                           {ZT_T("EXPLMODE"), 0}};
  int32_t old;
  double old_r;
  for (const int_var& v : before)
    if (set_sysvar_int(v.name, v.value, &old) != RTNORM) return RTERROR;
  if (set_sysvar_real(ZT_T("ANGBASE"), 0.0, &old_r) != RTNORM) return RTERROR;
  for (const int_var& v : after)
    if (set_sysvar_int(v.name, v.value, &old) != RTNORM) return RTERROR;

  int32_t handles = 0;
  if (get_sysvar_int(ZT_T("HANDLES"), &handles) != RTNORM) return RTERROR;
  if (handles == 1) return RTNORM;
  if (yes_no_1(dcl_id, msg_text(448), msg_text(306), 1) != RTNORM) return RTERROR;
  acutPrintf(ZT_T("\n%s %s"), msg_text(297), msg_text(307));
  return acedCommandS(RTSTR, ZT_T("_HANDLES"), RTSTR, ZT_T("_ON"), RTNONE) == RTNORM ? RTNORM : RTERROR;
}


int dwg_setup(short first_call) {
  ldwg_rec* r = ldwg_curr;
  if (!r) return RTERROR;

  zt_char folder[ZT_PATH_CAP], code[ZT_PRJ_CODE_CAP];
  if (drawing_folder(r, folder, ZT_PATH_CAP, code, ZT_PRJ_CODE_CAP) != RTNORM) return RTERROR;
  // A drawing of a project's DBF folder is no project drawing.
  if (zt_strcmp(code, ZT_T("DBF")) == 0) {
    acutPrintf(ZT_T("\n%s %s"), msg_text(262), code);
    return RTERROR;
  }
  if (first_call) prj_ready = 0;
  if (project_fix(first_call, folder, code) != RTNORM) return RTERROR;
  if (!first_call && !prj_ready) {
    acutPrintf(ZT_T("\n%s"), msg_text(73));
    return RTERROR;
  }

  if (r->kind == DWG_KIND_TIP) {
    zt_char title[k_text_cap], text2[k_text_cap];
    zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(447), msg_text(834));
    zt_snprintf(text2, k_text_cap, ZT_T("%s %s"), msg_text(833), path_prj);
    ok_help_2(dcl_id, title, msg_text(832), text2, ZT_T("tip_dwg"));
  }

  if (first_call) {
    zt_char path[k_text_cap];
    zt_snprintf(path, k_text_cap, ZT_T("%s\\%sSET.DBF"), path_dbf, prj_code);
    if (load_prj_set(path) != RTNORM) {
      zt_char title[k_text_cap];
      zt_snprintf(title, k_text_cap, ZT_T("%s %s"), msg_text(445), msg_text(24));
      ok_help_1(dcl_id, title, path, ZT_T("err_set_1"));
      return RTERROR;
    }
  }

  if (gen_def.mesh_solid == 1 && (r->kind == DWG_KIND_3D || r->kind == DWG_KIND_TIP)) {
    zt_char text1[k_text_cap], text2[k_text_cap];
    zt_snprintf(text1, k_text_cap, ZT_T("%s %s"), msg_text(947), msg_text(949));
    zt_snprintf(text2, k_text_cap, ZT_T("%s %s"), msg_text(1511), msg_text(948));
    ok_help_2(dcl_id, msg_text(448), text1, text2, ZT_T("pl_ext_zw2"));
    return RTERROR;
  }
  if (drawing_name_check(r) != RTNORM) return RTERROR;

  if (layer_set_cur(ZT_T("0")) != RTNORM) return RTERROR;
  if (dwg_sysvars() != RTNORM) return RTERROR;
  if (app_register(app_zt) != RTNORM || app_register(app_luv) != RTNORM) return RTERROR;
  if (gen_def.zt_appid != 0 && other_apps_check() != RTNORM) return RTERROR;

  if (line_list_refresh() != RTNORM) return RTERROR;
  if (equ_index_build() != RTNORM) return RTERROR;
  if (anchor_fix(r) != RTNORM) return RTERROR;

  if (first_call) {
    if (load_tables() != RTNORM) return RTNORM;  // the drawing stays not ready
    prj_ready = 1;
  } else {
    // The project's pipe classes were found by the full start-up.
    r->fl_pcla = fl_prj_pcla;
  }
  r->line_ok = 0;
  if (r->fl_pcla == 1 && zt_ap_read() == RTNORM) r->line_ok = 1;
  r->zt_ok = 1;
  return RTNORM;
}
