// The main window's own resources: its icon, the size grip, the splash picture and the splash and
// about dialogs. The program adds the set at start (AfxAddResourceSet(FrameResources())).
#pragma once

#include "platform/afx/resources.h"

const ResourceSet* FrameResources();
