// Starting the past-data download of chosen issues from the scope and selection dialogs.
#pragma once

#include <vector>

#include "platform/afx/wnd.h"

// The issues become the download's list (position 0, running), the first issue is asked for, and
// the progress dialog runs modally over parent until the download ends or is stopped.
void StartPastDataFetch(const std::vector<WORD>& issues, CWnd* parent);
