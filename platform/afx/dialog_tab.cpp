/*
 * Moves the focus by keyboard over the list that AfxDialogControls gives. AfxDialogFocusKeys sorts
 * the keys: Tab goes to AfxNextDlgTabItem, which walks the whole dialog, and an arrow on a button
 * goes to WalkGroup, which stays within the button's group. Both walks count steps modulo the
 * list's size, so they wrap at the ends and stop after one round.
 */
#include "platform/afx/dialog_tab.h"

#include <algorithm>
#include <vector>

#include "platform/afx/child_windows.h"
#include "platform/afx/controls.h"
#include "platform/afx/dialog.h"
#include "platform/afx/dialog_mnemonics.h"

namespace {

bool ShownEnabled(const CWnd* c) { return c->IsWindowVisible() && c->IsWindowEnabled(); }

// A child dialog is never a stop itself; its controls are in the same list and are judged one by
// one.
bool IsTabStop(const CWnd* c) {
  return (c->GetStyle() & WS_TABSTOP) != 0 && dynamic_cast<const CDialog*>(c) == nullptr && ShownEnabled(c);
}

bool IsGroupBox(const CWnd* c) {
  return dynamic_cast<const CButton*>(c) != nullptr && (c->GetStyle() & BS_TYPEMASK) == BS_GROUPBOX;
}

// Buttons leave the arrows to the dialog; edits, lists, combo boxes and the like use them.
bool LeavesArrows(const CWnd* c) { return dynamic_cast<const CButton*>(c) != nullptr && !IsGroupBox(c); }

// Unlike IsTabStop this does not ask for WS_TABSTOP, so the arrows also reach buttons that Tab
// passes over.
bool TakesFocus(const CWnd* c) {
  return dynamic_cast<const CStatic*>(c) == nullptr && dynamic_cast<const CDialog*>(c) == nullptr &&
         !IsGroupBox(c) && ShownEnabled(c);
}

void Focus(CWnd* c) {
  c->SetFocus();
  if (auto* edit = dynamic_cast<CEdit*>(c)) edit->SetSel(0, -1);
}

// Where window stands in controls: its own place, or that of the control that holds it (a combo
// box's edit); controls.size() for none.
std::size_t PlaceOf(const CWnd* dialog, const std::vector<CWnd*>& controls, CWnd* window) {
  // Climbs from the inside out, so a control on a page is found at its own place before the page
  // that holds it.
  for (CWnd* w = window; w != nullptr && w != dialog; w = w->GetParent()) {
    const auto at = std::find(controls.begin(), controls.end(), w);
    if (at != controls.end()) return static_cast<std::size_t>(at - controls.begin());
  }
  return controls.size();
}

BOOL WalkGroup(CWnd* button, bool back) {
  const std::vector<CWnd*> group = AfxGroupOf(button);
  const auto at = std::find(group.begin(), group.end(), button);
  // TRUE is returned on every path: the arrow is taken even when the group offers nowhere to go.
  if (at == group.end()) return TRUE;
  const std::size_t n = group.size();
  const std::size_t from = static_cast<std::size_t>(at - group.begin());
  for (std::size_t step = 1; step < n; ++step) {
    // Adding n - step walks back without going below zero: with n = 3 and from = 0, step 1 gives 2
    // and step 2 gives 1.
    CWnd* c = group[(from + (back ? n - step : step)) % n];
    if (!TakesFocus(c)) continue;
    Focus(c);
    auto* radio = dynamic_cast<CButton*>(c);
    // A button that is already checked is not clicked again, so its handler does not run for a
    // mere move of the focus.
    if (radio != nullptr && (c->GetStyle() & BS_TYPEMASK) == BS_AUTORADIOBUTTON && radio->GetCheck() != BST_CHECKED)
      radio->Click();
    return TRUE;
  }
  return TRUE;
}

}  // namespace

CWnd* AfxNextDlgTabItem(CWnd* dialog, CWnd* from, bool back) {
  const std::vector<CWnd*> controls = AfxDialogControls(dialog);
  const std::size_t n = controls.size();
  if (n == 0) return nullptr;
  const std::size_t at = PlaceOf(dialog, controls, from);
  // Chosen so that the first step lands on an end: with n = 4, forward starts at 3 and tries 0,
  // back starts at 0 and tries 3.
  const std::size_t start = at < n ? at : back ? 0 : n - 1;
  // The last step, n, comes back to the start, so a lone tab stop that has the focus is found
  // again.
  for (std::size_t step = 1; step <= n; ++step) {
    CWnd* c = controls[(start + (back ? n - step % n : step)) % n];
    if (IsTabStop(c)) return c;
  }
  return nullptr;
}

BOOL AfxDialogFocusKeys(CWnd* dialog, const MSG* msg) {
  if (msg->message != WM_KEYDOWN) return FALSE;
  const WPARAM vk = msg->wParam;
  if (vk == VK_TAB) {
    if (GetKeyState(VK_CONTROL) < 0) return FALSE;
    const std::vector<CWnd*> controls = AfxDialogControls(dialog);
    if (controls.empty()) return FALSE;
    if (CWnd* next = AfxNextDlgTabItem(dialog, CWnd::GetFocus(), GetKeyState(VK_SHIFT) < 0)) Focus(next);
    return TRUE;
  }
  if (vk != VK_LEFT && vk != VK_RIGHT && vk != VK_UP && vk != VK_DOWN) return FALSE;
  CWnd* focus = CWnd::GetFocus();
  const std::vector<CWnd*> controls = AfxDialogControls(dialog);
  if (focus == nullptr || !LeavesArrows(focus) || std::find(controls.begin(), controls.end(), focus) == controls.end())
    return FALSE;
  return WalkGroup(focus, vk == VK_LEFT || vk == VK_UP);
}
