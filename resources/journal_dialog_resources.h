// The journal's small dialogs (tax rates 5600, form name 5630, password 5860), declared as data;
// the program adds the set at start (AfxAddResourceSet(JournalDialogResources())).
#pragma once

#include "platform/afx/resources.h"

constexpr UINT IDD_TAX_RATE = 5600;
constexpr int IDC_TAX_CONSUMPTION = 5602;  // the first of the six rate edits, 5602-5607
constexpr int IDC_TAX_RESIDENT = 5607;
constexpr UINT IDD_FORM_NAME = 5630;
constexpr int IDC_FORM_NAME = 5631;
constexpr UINT IDD_DEAL_PASSWORD = 5860;
constexpr int IDC_DEAL_PASSWORD = 5861;
constexpr int IDC_DEAL_PASSWORD_PROMPT = 5862;

const ResourceSet* JournalDialogResources();
