/*
 * Holds the installer's one shared state record, all zero at process start.
 */
#include "setup/vx_ins/si.h"

si_rec g_si;
