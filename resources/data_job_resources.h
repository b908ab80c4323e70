// The data job dialog's template (3700), declared as data; the program adds the set at start
// (AfxAddResourceSet(DataJobResources())).
#pragma once

#include "platform/afx/resources.h"

constexpr UINT IDD_DATA_JOB = 3700;
constexpr int IDC_JOB_PROGRESS = 3701;
constexpr int IDC_JOB_STATUS = 3702;
constexpr int IDC_JOB_TITLE = 3703;
constexpr int IDC_JOB_STOP = 3704;

const ResourceSet* DataJobResources();
