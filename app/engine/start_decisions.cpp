/*
 * Turns start-up facts passed in as arguments into refusal texts or a start mode, without opening
 * a window or reading a setting itself. For the refusal functions an empty string means that the
 * start may go on. Box texts are built in code page 932; only RuntimeFolderRefusalLine converts
 * its result to UTF-8.
 */
#include "app/engine/start_decisions.h"

#include <cerrno>
#include <cmath>
#include <cstdio>

#include "platform/win/text.h"

namespace {

// Null stands for an accepted code, and OsRefusalText turns it into an empty text; a code not
// listed here is therefore accepted.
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

// Changes only A to Z; the bytes of other characters pass through untouched.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Why the runtime folder cannot be used, as a sentence of the box.
std::string RuntimeFolderFaultText(const RuntimeFolderCheck& check) {
  char text[160];
  switch (check.fault) {
    case RuntimeFolderFault::kNotCreated:
      if (check.error == EACCES || check.error == EPERM) return "フォルダを作成する権限がありません。";
      if (check.error == EROFS) return "読み取り専用の場所のため、フォルダを作成できません。";
      if (check.error == ENOTDIR) return "途中にフォルダでないものがあるため、フォルダを作成できません。";
      // Reached for the error numbers that have no sentence of their own above; the number is then
      // the only clue the user gets.
      std::snprintf(text, sizeof text, "フォルダを作成できません。(エラー番号 %d)", check.error);
      return text;
    case RuntimeFolderFault::kNotAFolder:
      return "フォルダではありません。";
    case RuntimeFolderFault::kOtherOwner:
      return "ほかのユーザーのフォルダです。";
    case RuntimeFolderFault::kOpenToOthers:
      std::snprintf(text, sizeof text, "ほかのユーザーにも開かれています。(アクセス権 %04o、0700 が必要です)",
                    check.mode);
      return text;
    case RuntimeFolderFault::kNone:
      break;
  }
  return {};
}

}  // namespace

std::string OsRefusalText(DWORD osKind) {
  const char* name = OsRefusalName(osKind);
  if (name == nullptr) return {};
  char text[128];
  std::snprintf(text, sizeof text, "お使いのOS%sでは起動できません。", name);
  return text;
}

std::string ScreenRefusalText(DWORD largeEnough, LONG width, LONG height, double scale) {
  if (largeEnough != 0) return {};
  char text[192];
  std::snprintf(text, sizeof text,
                "本ソフトは表示解像度が800x600ピクセル以上でないと起動できません。\n(現解像度は%d x %d)",
                static_cast<int>(width), static_cast<int>(height));
  if (scale <= 1.0) return text;
  char why[192];
  // Multiplies back to the screen's own pixels: 853x533 at a scale of 1.5 is 1279.5x799.5, which
  // lround turns into 1280x800. Cutting off the fraction would show 1279x799.
  std::snprintf(why, sizeof why, "\n表示の拡大率(%d%%)のため、%dx%dの画面が%dx%dとして扱われています。",
                static_cast<int>(std::lround(scale * 100)), static_cast<int>(std::lround(width * scale)),
                static_cast<int>(std::lround(height * scale)), static_cast<int>(width), static_cast<int>(height));
  return text + std::string(why);
}

bool CommandLineAsksAutoStart(const char* commandLine) {
  if (commandLine == nullptr) return false;
  // Lower-cased single-byte letters; a double-byte character becomes a blank that matches nothing.
  std::string folded;
  for (const char* p = commandLine; *p != '\0'; ++p) {
    // A lead byte in last place is handled as a single byte; without the test of p[1] the extra
    // step would land on the terminator and the loop would then run past it.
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
  // With "/AUTO" and autoReceive 1, a stored mode of 2 gives 2, while a stored mode of 0 falls
  // through to the normal start, 4.
  if (autoReceiveMode == 1 || autoReceiveMode == 2) return static_cast<WORD>(autoReceiveMode);
  return 4;
}

std::string RuntimeFolderRefusalText(const RuntimeFolderCheck& check) {
  if (check.fault == RuntimeFolderFault::kNone) return {};
  return "作業用フォルダ「" + Utf8ToCp932(check.folder) + "」を使用できないため、起動できません。\n" +
         RuntimeFolderFaultText(check);
}

std::string RuntimeFolderRefusalLine(const RuntimeFolderCheck& check) {
  std::string text = Cp932ToUtf8(RuntimeFolderRefusalText(check));
  for (char& c : text) {
    // Done byte by byte on the UTF-8 text, where a line feed byte is never part of a longer
    // character. An empty text stays empty.
    if (c == '\n') c = ' ';
  }
  return text;
}
