#include "app/engine/start_decisions.h"

#include <cstdio>

#include "platform/win/text.h"

namespace {

const char* OsRefusalName(DWORD osKind) {
  switch (osKind) {
    case 0:
    case 1:
      return "(Windows95)";
    case 2:
    case 3:
      return "(Windows98)";
    case 4:
      return "(WindowsMe)";
    case 5:
      return "(WindowsNT)";
    case 8:
      return "(WindowsServer2003)";
    case 13:
    case 14:
      return "(旧Windows)";
    default:
      return nullptr;
  }
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string OsRefusalText(DWORD osKind) {
  const char* name = OsRefusalName(osKind);
  if (name == nullptr) return {};
  char text[128];
  std::snprintf(text, sizeof text, "お使いのOS%sでは起動できません。", name);
  return text;
}

std::string ScreenRefusalText(DWORD largeEnough, LONG width, LONG height) {
  if (largeEnough != 0) return {};
  char text[192];
  std::snprintf(text, sizeof text,
                "本ソフトは表示解像度が800x600ピクセル以上でないと起動できません。\n(現解像度は%d x %d)",
                static_cast<int>(width), static_cast<int>(height));
  return text;
}

bool CommandLineAsksAutoStart(const char* commandLine) {
  if (commandLine == nullptr) return false;
  // Lower-cased single-byte letters; a double-byte character becomes a blank that matches nothing.
  std::string folded;
  for (const char* p = commandLine; *p != '\0'; ++p) {
    if (IsDbcsLeadByte(static_cast<BYTE>(*p)) && p[1] != '\0') {
      folded += ' ';
      ++p;
    } else {
      folded += LowerAscii(*p);
    }
  }
  return folded.find("auto") != std::string::npos;
}

WORD StartModeFromCommandLine(const char* commandLine, DWORD autoReceive, SHORT autoReceiveMode) {
  if (!CommandLineAsksAutoStart(commandLine) || autoReceive != 1) return 4;
  if (autoReceiveMode == 1 || autoReceiveMode == 2) return static_cast<WORD>(autoReceiveMode);
  return 4;
}
