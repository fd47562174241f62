// Resource numbers of the uninstaller's dialogs and their controls.
#pragma once

#define IDI_VX_UNINS 101
#define PAGE_WHAT 102
#define PAGE_MODULE 105
#define PAGE_CONFIRM 108
#define IDC_T1000 1000
#define IDC_T1001 1001
#define IDC_T1002 1002
#define IDC_T1003 1003
#define IDC_T1004 1004
#define IDC_T1008 1008
#define IDC_LANG_EN 1013
#define IDC_LANG_ES 1014
#define IDC_LANG_PT 1015
#define IDC_ALL 1015
#define IDC_CLIENT_ONLY 1016
#define IDC_MODULE_1 1025
#define IDC_MODULE_4 1028
