// The data folder tree under the price and margin roots (each root ends in '/'): the day files,
// the system folder, the work folders, the journal's folders and the per-issue bucket folders.
#pragma once

#include <string>

#include "platform/win/types.h"

constexpr int DATA_TREE_PRICE = 1;
constexpr int DATA_TREE_MARGIN = 2;
constexpr int DATA_SUBFOLDERS_PRICE = 0;
constexpr int DATA_SUBFOLDERS_MARGIN = 1;

// The system folder's name under the price root; the folder that moves with a data folder.
constexpr char kSystemFolderName[] = "SysDt";

// Creates the root and every folder of its tree (kind DATA_TREE_PRICE or DATA_TREE_MARGIN); each
// folder is best effort, failures are ignored.
void CreateDataFolderTree(const std::string& root, int kind);
// Creates a folder and, when its parent is missing, the parents first: 1 when the folder exists
// afterwards, 0 when it could not be made (a file in its place, no permission, ...).
DWORD CreateFolderPath(const std::string& path);
// Creates the 18 bucket folders ("Dd10".."Dd95" or "Yd10".."Yd95"), "DayDt" and "SysDt" under a
// root (kind DATA_SUBFOLDERS_PRICE or _MARGIN), adding the root's final '/' when it is missing.
void CreateDataSubFolders(const std::string& root, int kind);
