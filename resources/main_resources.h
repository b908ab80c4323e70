// The main program's resources, declared as data; the program adds them at start
// (AfxAddResourceSet(MainProgramResources())).
#pragma once

#include "platform/afx/resources.h"

const ResourceSet* MainProgramResources();
