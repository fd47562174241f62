// Resource numbers of the client set-up's dialogs and their controls.
#pragma once

#define IDI_VX_CLIENT 103
#define PAGE_WELCOME 105
#define PAGE_MODULE 109
#define PAGE_FOLDER 113
#define PAGE_CONFIRM 102
#define DLG_MESSAGE 115
#define IDC_LANG_EN 1026
#define IDC_LANG_ES 1030
#define IDC_DESK 1016
#define IDC_UNINS 1018
#define IDC_SELECT_TEXT 1023
#define IDC_FOLDER 1057
#define IDC_MODULE_1 1058
#define IDC_MODULE_4 1061
#define IDC_MSG_TEXT 1062
