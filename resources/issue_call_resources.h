// The issue look-up "呼出" (dialog 3250), declared as data; the program adds the set at start
// (AfxAddResourceSet(IssueCallResources())).
#pragma once

#include "platform/afx/resources.h"

constexpr UINT IDD_ISSUE_CALL = 3250;
constexpr int IDC_CALL_TEXT = 3251;
constexpr int IDC_CALL_PROMPT = 3252;
constexpr int IDC_CALL_LIST = 3253;
constexpr int IDC_CALL_COUNT = 3254;

const ResourceSet* IssueCallResources();
