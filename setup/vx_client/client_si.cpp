/*
 * Holds the set-up's one state record and the module table, whose empty entry 0 lets module
 * numbers start at 1.
 */
#include "setup/vx_client/client_si.h"

client_si_rec g_csi;

const client_module k_client_modules[5] = {
    {"", "", "", ""},
    {"VORNEX-Piping", "C:\\VORNEX\\ZT", "ZT_MTO.EXE", "VX_ZT.ICO"},
    {"VORNEX-P&ID", "C:\\VORNEX\\KRM", "KRM_FD.EXE", "VX_KRM.ICO"},
    {"VORNEX-LUV", "C:\\VORNEX\\LUV", "LUV_MTO.EXE", "VX_LUV.ICO"},
    {"VORNEX-Uxe", "C:\\VORNEX\\UXE", "UXE_MTO.EXE", "VX_UXE.ICO"},
};
