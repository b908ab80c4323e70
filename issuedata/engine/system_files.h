// The system files of a data folder (dictionaries, groups, queries, lists): what each is called in
// the copy questions, which never move with a folder, and the copies into a new folder.
#pragma once

#include <string>

#include "platform/win/types.h"

// The kind of a system file by its name in any case: "検索条件ファイル" (".cdn"),
// "銘柄グループファイル" (".mgr"), the six dictionaries ("mcode0" to "mcode5"), "plsel.dat",
// "sylist.dat", "urldata.udb", and "システム設定ファイル" for every other name.
const char* SystemFileKindName(const std::string& fileName);
// 0 for the files that never follow a folder (the snapshot, the intraday and analysis data, the
// alarm history, the error list, "." and ".."), else 1.
int IsCopyableSystemFile(const std::string& fileName);

// Copies fileName from sourceFolder into targetFolder (both end in '/') without overwriting: 1 when
// copied or when there is no such source file; when the target exists, asks (installing chooses
// the first-run text) and gives 0 for No, 1 when overwritten; -1 after showing why a copy failed.
int CopySystemFilesChecked(const std::string& fileName, const std::string& sourceFolder,
                           const std::string& targetFolder, BOOL installing);
// Copies every copyable file of the source root's system folder (at most 10000) into the target
// root's system folder, asking before each overwrite. Nothing when both are the same folder.
void CopySystemFolder(const std::string& targetRoot, const std::string& sourceRoot);

// The new root's tree, then the old root's system files copied into it.
void CreatePriceFolderTreeAndCopy(const std::string& newRoot, const std::string& oldRoot);
void CreateMarginFolderTreeAndCopy(const std::string& newRoot, const std::string& oldRoot);
