#include "platform/afx/dialog_tab.h"

#include <algorithm>
#include <vector>

#include "platform/afx/controls.h"
#include "platform/afx/dialog.h"
#include "platform/afx/dialog_mnemonics.h"

namespace {

bool IsTabStop(const CWnd* c) {
  return (c->GetStyle() & WS_TABSTOP) != 0 && dynamic_cast<const CDialog*>(c) == nullptr && c->IsWindowVisible() &&
         c->IsWindowEnabled();
}

}  // namespace

BOOL AfxDialogTab(CWnd* dialog, const MSG* msg) {
  if (msg->message != WM_KEYDOWN || msg->wParam != VK_TAB || GetKeyState(VK_CONTROL) < 0) return FALSE;
  const std::vector<CWnd*> controls = AfxDialogControls(dialog);
  if (controls.empty()) return FALSE;
  // The control that has the keys, or the one that holds the window that has them.
  std::size_t at = controls.size();
  for (CWnd* w = CWnd::GetFocus(); w != nullptr && w != dialog && at == controls.size(); w = w->GetParent()) {
    at = static_cast<std::size_t>(std::find(controls.begin(), controls.end(), w) - controls.begin());
  }
  const bool back = GetKeyState(VK_SHIFT) < 0;
  const std::size_t n = controls.size();
  // Without a control that has the keys the walk starts before the first (after the last).
  const std::size_t from = at < n ? at : back ? 0 : n - 1;
  for (std::size_t step = 1; step <= n; ++step) {
    CWnd* c = controls[(from + (back ? n - step % n : step)) % n];
    if (!IsTabStop(c)) continue;
    c->SetFocus();
    if (auto* edit = dynamic_cast<CEdit*>(c)) edit->SetSel(0, -1);
    return TRUE;
  }
  return TRUE;
}
