// The print dialog's template, a resource set of the layer's own (inside platform/ only).
#pragma once

#include "platform/afx/resources.h"

// Adds the set the first time it is asked for; the set lives as long as the program.
void AfxEnsurePrintDialogResources();
