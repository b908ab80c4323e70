// The delete of chosen bulk files, through the delete dialog 3040 (code 38 daily bulk files, 69
// margin weekly files): true when its OK deleted every one.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/wnd.h"

bool RunBulkFileDelete(CWnd* parent, WORD code, const std::vector<std::string>& names);
