#include "platform/win/shell.h"

#include <atomic>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win/error.h"
#include "platform/win/messages.h"
#include "platform/win/process.h"

namespace {

// Starts a helper program and lets it run on; the reaper collects it when it ends, so the caller
// never waits (the opener may stay until the browser closes). A helper that cannot be started is
// said on the terminal with the package that brings it: the callers (the import's automatic power-
// off) have no one to show a box to, and would otherwise fail without a trace.
BOOL StartDetached(const DesktopHelper& helper, const char* what, const std::vector<std::string>& args) {
  ChildProcess p;
  if (p.Start(helper.path, args, "", SW_SHOWNORMAL)) return TRUE;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND) {
    std::fprintf(stderr, "cannot %s: %s is not installed (package %s)\n", what, helper.path.c_str(),
                 helper.package.c_str());
  } else {
    std::fprintf(stderr, "cannot %s: %s does not start (error %u)\n", what, helper.path.c_str(),
                 static_cast<unsigned>(error));
  }
  SetLastError(error);
  return FALSE;
}

class DesktopShell : public ShellService {
 public:
  DesktopShell(DesktopHelper opener, DesktopHelper bus) : opener_(std::move(opener)), bus_(std::move(bus)) {}
  BOOL OpenAddress(const std::string& url) override {
    return StartDetached(opener_, "open a web address", {url});
  }
  BOOL PowerOff() override {
    return StartDetached(bus_, "power the machine off",
                         {"--system", "--print-reply", "--dest=org.freedesktop.login1",
                          "/org/freedesktop/login1", "org.freedesktop.login1.Manager.PowerOff",
                          "boolean:false"});
  }

 private:
  DesktopHelper opener_;
  DesktopHelper bus_;
};

DesktopShell g_desktop{{"/usr/bin/xdg-open", "xdg-utils"}, {"/usr/bin/dbus-send", "dbus-bin"}};
std::atomic<ShellService*> g_service{&g_desktop};

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsWebAddress(std::string_view url) {
  std::size_t rest;
  if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else {
    return false;
  }
  if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
  for (char c : url) {
    auto b = static_cast<unsigned char>(c);
    if (b <= 0x20 || b >= 0x7F) return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<ShellService> MakeDesktopShell(DesktopHelper opener, DesktopHelper bus) {
  return std::make_unique<DesktopShell>(std::move(opener), std::move(bus));
}

void SetShellService(ShellService* service) { g_service.store(service != nullptr ? service : &g_desktop); }

BOOL OpenWebAddress(LPCSTR url) {
  if (url == nullptr || !IsWebAddress(url)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return g_service.load()->OpenAddress(url);
}

BOOL ExitWindowsEx(UINT flags, DWORD) {
  const UINT what = flags & ~EWX_FORCE;
  if (what != EWX_SHUTDOWN && what != EWX_POWEROFF) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  return g_service.load()->PowerOff();
}
