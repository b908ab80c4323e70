#include "issuedata/bulk_file_delete.h"

// Until the delete dialog is part of the program, nothing is deleted.
bool RunBulkFileDelete(CWnd*, WORD, const std::vector<std::string>&) { return false; }
