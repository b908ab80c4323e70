/*
 * Offers Win32's clipboard calls for CF_TEXT over Qt's clipboard. One open flag and owner, shared
 * by the whole process, gate emptying, setting and reading, which fail until OpenClipboard has
 * succeeded. Text is cp932 with CRLF on the program's side and Unicode with bare LF on Qt's.
 */
#include "platform/afx/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/afx/qt_text.h"

namespace {

struct ClipboardState {
  bool open = false;
  HWND owner = 0;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

QClipboard* Board() { return QGuiApplication::instance() != nullptr ? QGuiApplication::clipboard() : nullptr; }

std::string WithCrLf(const std::string& lf) {
  std::string out;
  out.reserve(lf.size());
  for (std::size_t i = 0; i < lf.size(); ++i) {
    // "a\nb" becomes "a\r\nb", while a "\r\n" already there gets no second "\r".
    if (lf[i] == '\n' && (i == 0 || lf[i - 1] != '\r')) out += '\r';
    out += lf[i];
  }
  return out;
}

}  // namespace

BOOL OpenClipboard(HWND owner) {
  ClipboardState& s = State();
  // A second open fails until CloseClipboard, even for the same owner.
  if (s.open || Board() == nullptr) return FALSE;
  s.open = true;
  s.owner = owner;
  return TRUE;
}

BOOL CloseClipboard() {
  ClipboardState& s = State();
  if (!s.open) return FALSE;
  // Forgets the owner along with the open flag.
  s = ClipboardState{};
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!State().open) return FALSE;
  Board()->clear(QClipboard::Clipboard);
  return TRUE;
}

BOOL SetClipboardData(UINT format, const char* text) {
  if (!State().open || format != CF_TEXT || text == nullptr) return FALSE;
  QString unicode = QStringFromCp932(text);
  unicode.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Board()->setText(unicode, QClipboard::Clipboard);
  return TRUE;
}

BOOL GetClipboardData(UINT format, std::string* text) {
  if (!State().open || format != CF_TEXT || text == nullptr) return FALSE;
  const QMimeData* data = Board()->mimeData(QClipboard::Clipboard);
  if (data == nullptr || !data->hasText()) return FALSE;
  *text = WithCrLf(Cp932FromQString(data->text()));
  return TRUE;
}

// Works without opening the clipboard first, as in Win32.
BOOL IsClipboardFormatAvailable(UINT format) {
  if (format != CF_TEXT || Board() == nullptr) return FALSE;
  const QMimeData* data = Board()->mimeData(QClipboard::Clipboard);
  return data != nullptr && data->hasText() ? TRUE : FALSE;
}

HWND GetOpenClipboardWindow() { return State().open ? State().owner : 0; }
