// The facts about the running system that the issue table keeps for the start-up checks.
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/windows_version.h"
#include "platform/win/known_folders.h"
#include "platform/win/text.h"
#include "platform/win/user.h"
#include "platform/win/version.h"

void CIssueTable::DetectWindowsVersion() {
  OSVERSIONINFOEXA info{};
  // GetVersionExA tells the structure's layout from this size and fails without it; OsKind then
  // keeps its value.
  info.dwOSVersionInfoSize = sizeof info;
  if (GetVersionExA(&info)) OsKind = OsKindFromVersion(info, OsKind);
}

void CIssueTable::InitSystemInfo() {
  DetectWindowsVersion();
  const std::string documents = GetDocumentsFolder();
  CopyToZeroField(DocumentsFolder, documents.empty() ? "C:/" : documents);
  ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  // Both limits must be met: 1024 by 600 gives 1, 1024 by 480 gives 0.
  ScreenLargeEnough = ScreenWidth >= 800 && ScreenHeight >= 600;
}

// OwnFolder is copied from ProgramFolder, so that one is filled first; a later change to
// ProgramFolder leaves OwnFolder as it is.
void CIssueTable::InitProgramFolder() {
  CopyToZeroField(ProgramFolder, GetProgramFolder());
  CopyToZeroField(OwnFolder, ProgramFolder);
}
