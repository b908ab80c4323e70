/*
 * Fills a caller's version record with fixed values once its size field has been checked.
 */
#include "platform/win/version.h"

#include "platform/win/error.h"

BOOL GetVersionExA(OSVERSIONINFOEXA* info) {
  if (info == nullptr || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXA)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  *info = OSVERSIONINFOEXA{};
  // Clearing the record wiped the size too, so it is stored again.
  info->dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
  info->dwMajorVersion = 5;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 2600;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  info->wProductType = VER_NT_WORKSTATION;
  return TRUE;
}
