/*
 * Checks which web addresses and exit requests get through OpenWebAddress and ExitWindowsEx to the
 * installed ShellService. Most checks run against a fake that records the calls; the last one
 * installs a real desktop shell built from chosen helper programs. The service is global to the
 * process, so each test clears it again before the object behind it goes.
 */
#include "platform/win/shell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win/error.h"

namespace {

// Installs itself on construction and clears the service on destruction, so a local variable is
// enough to scope it to one test.
struct FakeShell : ShellService {
  FakeShell() { SetShellService(this); }
  ~FakeShell() override { SetShellService(nullptr); }
  BOOL OpenAddress(const std::string& url) override {
    opened.push_back(url);
    return TRUE;
  }
  BOOL PowerOff() override {
    ++powerOffs;
    return TRUE;
  }
  std::vector<std::string> opened;
  int powerOffs = 0;
};

TEST(OpenWebAddress, OnlyHttpAndHttpsAddressesReachTheOpener) {
  FakeShell shell;
  const char* accepted[] = {"http://example.jp/", "https://example.jp/a?code=7203&x=1#top",
                            "HTTPS://EXAMPLE.JP", "http://127.0.0.1:8080/p"};
  // Refused here are other schemes, a leading dash that a command could read as an option, a
  // missing host, blanks and newlines, a non-ASCII host and a missing scheme.
  const char* refused[] = {"file:///etc/passwd", "ftp://example.jp/", "javascript:alert(1)",
                           "-new http://example.jp/", "http://", "https:///path",
                           "http://example.jp/a b", "http://example.jp/\n--x", "http://例え.jp/",
                           "example.jp", "", "httpx://example.jp"};
  for (const char* url : accepted) EXPECT_TRUE(OpenWebAddress(url)) << url;
  for (const char* url : refused) {
    // Without this reset the error of the previous refused address could satisfy the check below.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(OpenWebAddress(url)) << url;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER) << url;
  }
  EXPECT_FALSE(OpenWebAddress(nullptr));
  // The exact comparison shows that accepted addresses arrive unchanged and in order, upper case
  // included, and that no refused one arrived.
  EXPECT_EQ(shell.opened, std::vector<std::string>(std::begin(accepted), std::end(accepted)));
}

TEST(ExitWindowsEx, ShutdownAndPowerOffAskTheServiceOthersAreRefused) {
  FakeShell shell;
  EXPECT_TRUE(ExitWindowsEx(EWX_POWEROFF, 0));
  EXPECT_TRUE(ExitWindowsEx(EWX_SHUTDOWN | EWX_FORCE, 0));
  // A restart is refused even when combined with the power-off flag.
  for (UINT flags : {EWX_LOGOFF, EWX_REBOOT, EWX_REBOOT | EWX_POWEROFF}) {
    EXPECT_FALSE(ExitWindowsEx(flags, 0)) << flags;
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
  }
  EXPECT_EQ(shell.powerOffs, 2);
}

// The power-off helper comes from a package a bare system may lack: its absence fails the request
// and tells the terminal what to install; a helper that is there is started and left to run.
TEST(DesktopShell, AMissingHelperFailsAndNamesItsPackage) {
  const std::unique_ptr<ShellService> desktop =
      MakeDesktopShell({"/bin/true", "coreutils"}, {"/nonexistent/bin/dbus-send", "dbus-bin"});
  SetShellService(desktop.get());
  testing::internal::CaptureStderr();
  SetLastError(ERROR_SUCCESS);
  EXPECT_FALSE(ExitWindowsEx(EWX_POWEROFF, 0));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("/nonexistent/bin/dbus-send is not installed (package dbus-bin)"), std::string::npos)
      << said;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(OpenWebAddress("http://example.jp/"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  SetShellService(nullptr);
}

}  // namespace
