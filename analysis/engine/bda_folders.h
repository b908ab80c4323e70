// The analysis folder: the price root followed by "Sysdt/".
#pragma once

#include <string>

// The folder of the analysis data files and the query files, ending in '/'.
std::string AnalysisFolder();
