// Resource numbers of the installer's dialogs and their controls.
#pragma once

#define IDI_VX_INS 105
#define DLG_WELCOME 31
#define DLG_AGREEMENT 32
#define DLG_FOLDER 33
#define DLG_INSTALL 34
#define DLG_MESSAGE 200
#define DLG_UPD_CHOICE 201
#define DLG_UPD_NOTES 202

#define IDC_AGREE_YES 30
#define IDC_AGREE_NO 106
#define IDC_DESK_CHECK 202
#define IDC_NOTES_OK 203
#define IDC_NOTES_MORE 204
#define IDC_NOTES_EDIT 205
#define IDC_TEXT_1001 1001
#define IDC_TEXT_1002 1002
#define IDC_TEXT_1003 1003
#define IDC_TEXT_1004 1004
#define IDC_TEXT_1005 1005
#define IDC_TEXT_1006 1006
#define IDC_TEXT_1007 1007
#define IDC_TEXT_1008 1008
#define IDC_TEXT_1009 1009
#define IDC_TEXT_1010 1010
#define IDC_TEXT_1011 1011
#define IDC_TEXT_1012 1012
#define IDC_TEXT_1013 1013
#define IDC_TEXT_1014 1014
#define IDC_PROGRESS 1016
#define IDC_RADIO_UPDATE 1017
#define IDC_TEXT_1018 1018
#define IDC_RADIO_REINSTALL 1019
#define IDC_TEXT_1020 1020
#define IDC_AGREE_EDIT 1021
#define IDC_FOLDER_EDIT 1031
#define IDC_MSG_TEXT 1032

// The command the main window posts itself to run the wizard.
#define CMD_RUN_WIZARD 100
