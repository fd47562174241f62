/*
 * Holds the shared call table, whose slots are null until filled.
 */
#include "setup/svc/vx_os.h"

vx_os g_vx_os = {};
