/*
 * Defines the program-wide start mode, zero before any start-up code runs.
 */
#include "issuedata/engine/start_mode.h"

WORD g_nStartMode = 0;
