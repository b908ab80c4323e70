// The first-run dialog's template (dialog 3950). The program adds the set at start
// (AfxAddResourceSet(InitSetResources())).
#pragma once

#include "platform/afx/resources.h"

const ResourceSet* InitSetResources();
