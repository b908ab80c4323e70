#include "platform/win/shell.h"

#include <atomic>
#include <string_view>
#include <vector>

#include "platform/win/error.h"
#include "platform/win/messages.h"
#include "platform/win/process.h"

namespace {

// Starts a helper program and lets it run on; the reaper collects it when it ends, so the caller
// never waits (the opener may stay until the browser closes).
BOOL StartDetached(const std::string& program, const std::vector<std::string>& args) {
  ChildProcess p;
  return p.Start(program, args, "", SW_SHOWNORMAL);
}

class DesktopShell : public ShellService {
 public:
  BOOL OpenAddress(const std::string& url) override { return StartDetached("/usr/bin/xdg-open", {url}); }
  BOOL PowerOff() override {
    return StartDetached("/usr/bin/dbus-send",
                         {"--system", "--print-reply", "--dest=org.freedesktop.login1",
                          "/org/freedesktop/login1", "org.freedesktop.login1.Manager.PowerOff",
                          "boolean:false"});
  }
};

DesktopShell g_desktop;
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
