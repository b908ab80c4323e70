#include "platform/afx/common_dialog.h"

#include <QWidget>
#include <optional>

#include "platform/afx/common_dialog_run.h"
#include "platform/afx/modal_loop.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_class.h"
#include "platform/afx/wnd_impl.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"

namespace {

thread_local DWORD t_error = 0;

// The window a common dialog runs as for the layer: never shown, it carries the request and
// passes the dialog's own messages to the dialog.
class CommonDialogWindow : public CWnd {
 public:
  explicit CommonDialogWindow(const CommonDialogRun& run) : run_(run) {}
  const void* request(CommonDialogKind kind) const { return kind == run_.kind ? run_.request : nullptr; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= WM_USER && run_.messages) return run_.messages(m_hWnd, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  const CommonDialogRun& run_;
};


}  // namespace

DWORD CommDlgExtendedError() { return t_error; }

void AfxSetCommDlgError(DWORD code) { t_error = code; }

const void* AfxCommonDialogRequest(HWND window, CommonDialogKind kind) {
  auto* w = dynamic_cast<CommonDialogWindow*>(CWnd::FromHandle(window));
  return w != nullptr ? w->request(kind) : nullptr;
}

bool AfxRunCommonDialog(const CommonDialogRun& run) {
  t_error = 0;
  // A dialog given an owner stands over that window's top-level window, which takes no input
  // meanwhile; one given none stands over nothing.
  CWnd* given = CWnd::FromHandle(run.owner);
  CWnd* owner = given != nullptr && given->m_hWnd != 0 ? AfxModalOwner(given) : nullptr;
  CommonDialogWindow window(run);
  if (!window.CreateEx(0, kAfxWndClass, run.caption.c_str(), WS_POPUP | WS_CAPTION, CRect(0, 0, 1, 1), owner, 0))
    return false;
  OwnerDisabled disabled(owner);
  if (!testhooks::Active()) {
    if (run.started) run.started(window.m_hWnd);
    return run.runQt(window.m_hWnd, owner != nullptr ? owner->Impl()->outer.data() : nullptr);
  }
  testhooks::Shown shown;
  shown.kind = testhooks::Kind::CommonDialog;
  shown.caption = run.caption;
  shown.text = run.text;
  shown.window = window.m_hWnd;
  shown.defaultButton = IDOK;
  if (run.started) run.started(window.m_hWnd);
  std::optional<testhooks::Taken> taken = testhooks::TakeAnswer(shown);
  if (!taken) return false;
  if (run.enter) run.enter(window.m_hWnd, taken->answer.fields);
  const int id = testhooks::RunAnswer(*taken, [](int button) { return button == IDOK || button == IDCANCEL; });
  return id == IDOK && run.accept();
}
