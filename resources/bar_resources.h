// The pictures of the tool bars (the main window's two bars and the chart window's bar) and of
// the info panel, drawn in code, and the tooltips of the main window's bars; the program adds the
// set at start, tests that show a bar too.
#pragma once

#include "platform/afx/resources.h"

const ResourceSet* ToolBarResources();
