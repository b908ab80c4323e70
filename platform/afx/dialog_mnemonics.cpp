/*
 * Finds the control that an Alt key combination means and makes it act. AfxDialogMnemonic filters
 * the message, lists the controls with AfxDialogControls and tries them round from the focus; the
 * first usable one whose text marks the key goes to Act. Labels and group boxes only point to a
 * later control, so the order of the list decides what they reach.
 */
#include "platform/afx/dialog_mnemonics.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "platform/afx/control_impl.h"
#include "platform/afx/controls.h"
#include "platform/afx/dialog.h"
#include "platform/win/sound.h"
#include "platform/win/text.h"

namespace {

// The letter a text marks with '&' (upper case), 0 for none; "&&" is a plain '&'.
char MnemonicOf(const CString& text) {
  const std::string_view t = text.GetString();
  // The bound leaves out a '&' at the very end, which marks nothing. "R&&D &x" steps over the pair
  // and gives 'X'.
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (IsDbcsLeadByte(static_cast<BYTE>(t[i]))) {
      ++i;
      continue;
    }
    if (t[i] != '&') continue;
    if (t[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(t[i + 1])));
  }
  return 0;
}

bool IsLabel(const CWnd* c) {
  if (dynamic_cast<const CStatic*>(c) != nullptr) return true;
  return dynamic_cast<const CButton*>(c) != nullptr && (c->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX;
}

bool Usable(const CWnd* c) { return c->IsWindowVisible() && c->IsWindowEnabled(); }

// A child dialog is listed itself, directly before its own controls, so users of the list must
// pass over CDialog entries.
void Collect(const CWnd* parent, std::vector<CWnd*>* controls) {
  for (CWnd* c : AfxChildWindows(parent)) {
    controls->push_back(c);
    if (dynamic_cast<CDialog*>(c) != nullptr) Collect(c, controls);
  }
}

void Act(const std::vector<CWnd*>& controls, std::size_t at) {
  CWnd* c = controls[at];
  if (IsLabel(c)) {
    // A label names the control that follows it.
    for (std::size_t i = at + 1; i < controls.size(); ++i) {
      CWnd* next = controls[i];
      // Goes on past disabled and hidden controls too. When none is left the focus stays put, yet
      // the caller still reports the key as taken.
      if (IsLabel(next) || dynamic_cast<CDialog*>(next) != nullptr || !Usable(next)) continue;
      next->SetFocus();
      if (auto* edit = dynamic_cast<CEdit*>(next)) edit->SetSel(0, -1);
      return;
    }
    return;
  }
  auto* button = dynamic_cast<CButton*>(c);
  if (button == nullptr) return;
  const DWORD type = c->GetStyle() & BS_TYPEMASK;
  // The focus moves before the click, so the click's handlers already find it on the button; the
  // two push types leave it where it was.
  if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) c->SetFocus();
  button->Click();
}

}  // namespace

std::vector<CWnd*> AfxDialogControls(const CWnd* dialog) {
  std::vector<CWnd*> controls;
  Collect(dialog, &controls);
  return controls;
}

BOOL AfxDialogMnemonic(CWnd* dialog, const MSG* msg, bool takeUnmatched) {
  // A negative key state means the key is down, so Alt with Ctrl is left alone.
  if (msg->message != WM_SYSKEYDOWN || GetKeyState(VK_CONTROL) < 0) return FALSE;
  const WPARAM vk = msg->wParam;
  // The virtual key codes of letters and digits equal their upper-case ASCII codes, which is why
  // vk can be compared with MnemonicOf's result.
  if (!((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))) return FALSE;
  const std::vector<CWnd*> controls = AfxDialogControls(dialog);
  // The search starts after the control that has the keys, so controls sharing a letter take
  // turns.
  CWnd* focus = CWnd::GetFocus();
  const auto focused = std::find(controls.begin(), controls.end(), focus);
  // With 5 controls and the focus on index 2 the order is 3, 4, 0, 1, 2: the focused control comes
  // last. A focus outside the list starts at 0.
  const std::size_t start = focused == controls.end() ? 0 : static_cast<std::size_t>(focused - controls.begin()) + 1;
  for (std::size_t n = 0; n < controls.size(); ++n) {
    const std::size_t at = (start + n) % controls.size();
    CWnd* c = controls[at];
    if (!IsLabel(c) && dynamic_cast<CButton*>(c) == nullptr) continue;
    if (!Usable(c)) continue;
    CString text;
    c->GetWindowText(text);
    if (MnemonicOf(text) != static_cast<char>(vk)) continue;
    Act(controls, at);
    return TRUE;
  }
  if (!takeUnmatched) return FALSE;
  MessageBeep(0);
  return TRUE;
}
