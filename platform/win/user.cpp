/*
 * Answers message boxes and system metrics from the installed provider or, without one, from the
 * test script and fixed sizes. MessageBox checks the button set and replaces null texts before it
 * chooses a path, so both paths get a known set and real strings. The scripted path takes an
 * answer first, then holds the box up while that answer runs.
 */
#include "platform/win/user.h"

#include <algorithm>
#include <atomic>
#include <optional>

#include "platform/win/error.h"
#include "platform/win/shown_boxes.h"
#include "platform/win/test_hooks.h"

namespace {

// Not owned: replacing it deletes nothing, so a provider must outlive the calls that may still be
// inside it.
std::atomic<UserProvider*> g_provider{nullptr};

// Without a screen (tests, tools) the layer's screens are 1280 x 1024, as the test displays.
constexpr SIZE kDefaultScreen{1280, 1024};
constexpr int kCaption = 19;
constexpr int kScrollBar = 16;

}  // namespace

void SetUserProvider(UserProvider* provider) { g_provider.store(provider); }

std::vector<int> MessageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return {IDOK};
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {};
  }
}

int MessageBoxDefaultButton(UINT type) {
  std::vector<int> buttons = MessageBoxButtons(type);
  if (buttons.empty()) return 0;
  // The default-button bits hold a position counted from 0. MB_DEFBUTTON2 is 0x100, so n is 1,
  // which is IDNO for MB_YESNO; an MB_OK box has no second button and falls back to IDOK.
  std::size_t n = (type & MB_DEFMASK) >> 8;
  return n < buttons.size() ? buttons[n] : buttons.front();
}

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  // Only sets 0 to 5 have buttons, so 6 to 15 end here and never reach the provider or the script.
  if (MessageBoxButtons(type).empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (caption == nullptr) caption = "Error";
  if (text == nullptr) text = "";
  if (UserProvider* p = g_provider.load()) return p->MessageBox(owner, text, caption, type);
  return ScriptedMessageBox(owner, text, caption, type);
}

int ScriptedMessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const std::optional<testhooks::Taken> taken = TakeMessageBoxAnswer(owner, text, caption, type);
  if (!taken) return 0;
  // Up while the script's callback runs, which may end it: then the box has returned its default
  // button before the callback's answer could press one.
  ShownBox up(owner, text, type, {});
  const std::vector<int> buttons = MessageBoxButtons(type);
  // The lambda tells whether an id is a button of this box: IDYES is none for MB_OK.
  const int id = testhooks::RunAnswer(*taken, [&](int id) {
    return std::find(buttons.begin(), buttons.end(), id) != buttons.end();
  });
  // 0 means nothing ended the box during the callback, so the callback's answer counts. Otherwise
  // the id the box ended with is recorded and returned.
  if (up.EndedWith() == 0) return id;
  testhooks::RecordAnswer(taken->record, up.EndedWith());
  return up.EndedWith();
}

std::optional<testhooks::Taken> TakeMessageBoxAnswer(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  testhooks::Shown shown;
  shown.kind = testhooks::Kind::MessageBox;
  shown.caption = caption;
  shown.text = text;
  shown.icon = type & MB_ICONMASK;
  shown.buttons = type & MB_TYPEMASK;
  shown.defaultButton = MessageBoxDefaultButton(type);
  shown.window = owner;
  return testhooks::TakeAnswer(shown);
}

int GetSystemMetrics(int index) {
  SIZE screen = kDefaultScreen;
  if (index == SM_CXSCREEN || index == SM_CYSCREEN || index == SM_CXFULLSCREEN ||
      index == SM_CYFULLSCREEN) {
    if (UserProvider* p = g_provider.load()) screen = p->ScreenSize();
  }
  switch (index) {
    case SM_CXSCREEN: return screen.cx;
    case SM_CYSCREEN: return screen.cy;
    // The client area of a maximised window: the screen less its caption.
    case SM_CXFULLSCREEN: return screen.cx;
    // On the default screen this is 1024 - 19 = 1005.
    case SM_CYFULLSCREEN: return screen.cy - kCaption;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return kScrollBar;
    case SM_CYCAPTION:
    case SM_CYMENU: return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    default: return 0;
  }
}
