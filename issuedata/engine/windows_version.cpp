/*
 * Reduces a Windows version record to one small code: the platform id chooses the 9x or the NT
 * rules, which then narrow it by version numbers.
 */
#include "issuedata/engine/windows_version.h"

namespace {

DWORD Win9xKind(const OSVERSIONINFOEXA& v) {
  // Windows 9x puts its release letter after a leading space, hence index 1.
  const char letter = v.szCSDVersion[1];
  if (v.dwMajorVersion == 4 && v.dwMinorVersion == 0) return letter == 'B' || letter == 'C' ? 1 : 0;
  // 4.10 build 2222 with letter A gives 3; any other 4.10 gives 2.
  if (v.dwMajorVersion == 4 && v.dwMinorVersion == 10) return v.dwBuildNumber == 2222 && letter == 'A' ? 3 : 2;
  if (v.dwMajorVersion == 4 && v.dwMinorVersion == 90) return 4;
  return 14;
}

DWORD NtKind(const OSVERSIONINFOEXA& v, DWORD unchanged) {
  switch (v.dwMajorVersion) {
    case 4: return 5;
    case 5:
      // Minor versions 0 to 2 map to 6 to 8, so 5.1 gives 7.
      if (v.dwMinorVersion <= 2) return 6 + v.dwMinorVersion;
      return 14;
    case 6:
      if (v.dwMinorVersion == 0) return v.wProductType == VER_NT_WORKSTATION ? 11 : 12;
      return 14;
    default: return v.dwMajorVersion > 6 ? 14 : unchanged;
  }
}

}  // namespace

DWORD OsKindFromVersion(const OSVERSIONINFOEXA& info, DWORD unchanged) {
  switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32_WINDOWS: return Win9xKind(info);
    case VER_PLATFORM_WIN32_NT: return NtKind(info, unchanged);
    default: return 13;
  }
}
