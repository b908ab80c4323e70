// The shared widgets' resources: the step progress dialog's template (3710), which the dialog adds
// to the program's resources the first time it is made.
#pragma once

#include "platform/afx/resources.h"

constexpr UINT IDD_PROGRESS = 3710;
constexpr int IDC_PROGRESS_BAR = 3711;
constexpr int IDC_PROGRESS_TEXT = 3712;

const ResourceSet* WidgetResources();
