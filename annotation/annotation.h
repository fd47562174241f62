// What the keyword dispatchers call of annotation, tags and layers.
//
// Results are RTNORM or RTERROR; the callers use them only where said.
#pragma once

#include "host/ads.h"

// zt_cmd ANN_A: the 3D annotation set-up dialog.
int ann_a_cmd();
// zt_cmd ANNO_UPDATE (PLE drawings): every annotation refreshed from its
// 3D object; RTNORM on success (the caller reports a failure).
int anno_update();
// c:zt_anno: the annotation placing loop (type text, interactive flag, the
// annotated entity, the pick point and the text point).
int anno_cmd(const zt_char* type, short interactive, ads_name ent, const ads_point pick, const ads_point text_pt);

// zt_cmd TAG_SRCH, FIRST_CMP.
int tag_srch_cmd();
int first_cmp_cmd();

// zt_cmd SPOOL, JOINT, JOINT_M and iso_cmd JOINT_AN.
int spool_cmd();
int joint_cmd();
int joint_mod_cmd();
int joint_an_cmd();

// zt_cmd STATUS_EQU / STATUS_LIN (kind "EQU" or "LIN"), DATE_SCH.
int status_cmd(const zt_char* kind);
int date_sch_cmd();

// zt_ly LAYERS, LY_EQU, ON, OFF. Group and scope are at most 10
// characters without trailing blanks; scope "SEL" or "ALL".
int layers_cmd();
int ly_equ_cmd();
int ly_group_on(const zt_char* group, const zt_char* scope, short color);
int ly_group_off(const zt_char* group, const zt_char* scope);
