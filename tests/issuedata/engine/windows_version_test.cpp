/*
 * Checks how a Windows version record is turned into a kind number, first with records built by
 * hand, then with the one GetVersionExA reports. The table rows show that platform, major and
 * minor version choose the kind, that build and service pack text separate some 9x rows, and that
 * the product type splits NT 6.0.
 */
#include "issuedata/engine/windows_version.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

OSVERSIONINFOEXA Version(DWORD platform, DWORD major, DWORD minor, DWORD build = 0, const char* csd = "",
                         BYTE product = VER_NT_WORKSTATION) {
  OSVERSIONINFOEXA v{};
  v.dwOSVersionInfoSize = sizeof v;
  v.dwPlatformId = platform;
  v.dwMajorVersion = major;
  v.dwMinorVersion = minor;
  v.dwBuildNumber = build;
  std::strcpy(v.szCSDVersion, csd);
  v.wProductType = product;
  return v;
}

}  // namespace

TEST(OsKindFromVersion, MapsEveryRowOfTheVersionTable) {
  constexpr DWORD W9X = VER_PLATFORM_WIN32_WINDOWS;
  constexpr DWORD NT = VER_PLATFORM_WIN32_NT;
  struct Case {
    OSVERSIONINFOEXA version;
    DWORD kind;
  };
  const Case cases[] = {
      {Version(W9X, 4, 0, 950, " B"), 1},  {Version(W9X, 4, 0, 950, " C"), 1},
      {Version(W9X, 4, 0, 950, " A"), 0},  {Version(W9X, 4, 10, 2222, " A"), 3},
      {Version(W9X, 4, 10, 2222, " B"), 2}, {Version(W9X, 4, 10, 1998, " A"), 2},
      {Version(W9X, 4, 90), 4},            {Version(W9X, 4, 3), 14},
      {Version(NT, 4, 0), 5},              {Version(NT, 5, 0), 6},
      {Version(NT, 5, 1), 7},              {Version(NT, 5, 2), 8},
      {Version(NT, 5, 3), 14},             {Version(NT, 6, 0), 11},
      {Version(NT, 6, 0, 0, "", VER_NT_SERVER), 12}, {Version(NT, 6, 1), 14},
      {Version(NT, 10, 0), 14},            {Version(NT, 3, 51), 99},
      {Version(VER_PLATFORM_WIN32s, 3, 1), 13},
  };
  for (const Case& c : cases) {
    // 99 is the fallback passed in. The NT 3.51 row expects it back, while unlisted versions such
    // as NT 6.1 and 10.0 expect 14.
    EXPECT_EQ(OsKindFromVersion(c.version, 99), c.kind)
        << c.version.dwPlatformId << " " << c.version.dwMajorVersion << "." << c.version.dwMinorVersion;
  }
}

TEST(OsKindFromVersion, TheRunningSystemIsNt51Workstation) {
  OSVERSIONINFOEXA v{};
  // GetVersionExA fails unless the size is set first; the size of the EX structure also makes it
  // fill in the product type.
  v.dwOSVersionInfoSize = sizeof v;
  ASSERT_TRUE(GetVersionExA(&v));
  EXPECT_EQ(OsKindFromVersion(v, 0), 7u);
}
