/*
 * Holds the program-wide closing flag, which starts out clear.
 */
#include "settings/closing_flag.h"

BYTE g_bClosing = 0;
