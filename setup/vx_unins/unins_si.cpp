#include "setup/vx_unins/unins_si.h"

unins_si_rec g_usi;

const char* const k_unins_modules[5] = {"", "VORNEX-Piping", "VORNEX-P&ID", "VORNEX-LUV", "VORNEX-Uxe"};
