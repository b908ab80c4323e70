// The desktop's services: opening web addresses in the browser and powering the machine off. Both
// go through one replaceable service, so tests install a fake and nothing is opened or shut down.
#pragma once

#include <memory>
#include <string>

#include "platform/win/types.h"

constexpr UINT EWX_LOGOFF = 0x0;
constexpr UINT EWX_SHUTDOWN = 0x1;
constexpr UINT EWX_REBOOT = 0x2;
constexpr UINT EWX_FORCE = 0x4;
constexpr UINT EWX_POWEROFF = 0x8;

struct ShellService {
  virtual ~ShellService() = default;
  // Opens a checked http or https address; FALSE when it could not be handed on.
  virtual BOOL OpenAddress(const std::string& url) = 0;
  // Asks the system to power off; FALSE when the request could not be made.
  virtual BOOL PowerOff() = 0;
};

// A helper program of the desktop's service and the package that installs it.
struct DesktopHelper {
  std::string path;
  std::string package;
};

// The desktop's service with its helpers: the address opener, and the system bus's sender that
// asks logind to power off. A helper that is missing or does not start fails the call with the
// start's error (ERROR_FILE_NOT_FOUND when missing), and the terminal is told which helper and
// package. The installed default uses /usr/bin/xdg-open (xdg-utils) and /usr/bin/dbus-send
// (dbus-bin).
std::unique_ptr<ShellService> MakeDesktopShell(DesktopHelper opener, DesktopHelper bus);

// Installs a replacement service (nullptr restores the desktop's default).
void SetShellService(ShellService* service);

// Opens url in the desktop's browser, handing it to the opener as one argument. Only http and https
// addresses with a host, of printable ASCII without blanks, are opened; anything else fails with
// ERROR_INVALID_PARAMETER before any program starts. FALSE also when the opener cannot be started.
BOOL OpenWebAddress(LPCSTR url);

// Shuts the machine down: EWX_SHUTDOWN and EWX_POWEROFF (EWX_FORCE may be added) ask the system to
// power off. FALSE for other requests (ERROR_NOT_SUPPORTED) or when the request could not be made.
BOOL ExitWindowsEx(UINT flags, DWORD reason);
