#include "platform/afx/modal_loop.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "platform/afx/win_app.h"
#include "platform/afx/wnd_impl.h"

CWnd* AfxModalOwner(CWnd* parent) {
  if (parent != nullptr) return parent->GetTopLevelParent();
  if (CWnd* active = CWnd::GetActiveWindow()) return active;
  CWinApp* app = AfxGetApp();
  CWnd* main = app != nullptr ? app->m_pMainWnd : nullptr;
  return main != nullptr && main->m_hWnd != 0 ? main : nullptr;
}

namespace {

// What ran meanwhile may have destroyed the owner: only a live one is touched.
void EnableLiveWindow(HWND hwnd) {
  if (CWnd* wnd = CWnd::FromHandle(hwnd)) wnd->EnableWindow(TRUE);
}

// Sees every window's showing before the rule of owned windows does (a filter installed later
// runs first), so the owner is enabled when that rule hands on the activation.
class EnableOwnerAtHide final : public QObject {
 public:
  explicit EnableOwnerAtHide(HWND owner) : owner_(owner) { QCoreApplication::instance()->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (owner_ == 0 || !object->isWidgetType() || !static_cast<QWidget*>(object)->isWindow()) return false;
    auto* window = static_cast<QWidget*>(object);
    if (event->type() == QEvent::Show && modal_.isNull() && window->isModal()) modal_ = window;
    if (event->type() == QEvent::Hide && window == modal_) {
      EnableLiveWindow(owner_);
      owner_ = 0;
    }
    return false;
  }

 private:
  HWND owner_;
  QPointer<QWidget> modal_;
};

}  // namespace

OwnerDisabled::OwnerDisabled(CWnd* owner) {
  if (owner == nullptr || owner->m_hWnd == 0 || !owner->IsWindowEnabled()) return;
  owner->EnableWindow(FALSE);
  owner_ = owner->m_hWnd;
  if (QCoreApplication::instance() != nullptr) watch_ = new EnableOwnerAtHide(owner_);
}

OwnerDisabled::~OwnerDisabled() {
  delete watch_;
  EnableLiveWindow(owner_);
}

void ModalLoop::Reset() {
  ended_ = false;
  result_ = 0;
}

void ModalLoop::End(int result) {
  result_ = result;
  ended_ = true;
  EnableOwner();
  if (loop_ != nullptr) static_cast<QEventLoop*>(loop_)->quit();
}

void ModalLoop::EnableOwner() {
  // A message the loop served may have destroyed the owner, and deleted it: only a live one is
  // touched.
  CWnd* owner = CWnd::FromHandle(disabledOwner_);
  disabledOwner_ = 0;
  if (owner != nullptr) owner->EnableWindow(TRUE);
}

int ModalLoop::Run(CWnd* window, CWnd* owner, const std::function<testhooks::Shown()>& describe,
                   const std::function<void(const testhooks::Taken&)>& act, const std::string& name) {
  // As in Win32 the owner alone takes no input while its modal window runs: the other windows,
  // among them the modeless ones the owner owns, stay usable (Qt's own modality would block them).
  const HWND ownerWnd = owner != nullptr ? owner->m_hWnd : 0;
  if (ownerWnd != 0 && owner->IsWindowEnabled()) {
    owner->EnableWindow(FALSE);
    disabledOwner_ = ownerWnd;
  }
  if (!ended_) window->ShowWindow(SW_SHOW);
  if (!ended_ && testhooks::Active()) {
    std::optional<testhooks::Taken> taken = testhooks::TakeAnswer(describe());
    if (!taken) {
      End(0);
    } else {
      // The answer runs inside the loop, as a person would act on the shown window.
      QTimer::singleShot(0, window->Impl()->outer, [this, taken, act, name] {
        act(*taken);
        if (!ended_) {
          testhooks::ReportFailure(name + " is still open after the script's answer");
          End(0);
        }
      });
    }
  }
  if (!ended_) {
    QEventLoop loop;
    loop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
  }
  EnableOwner();
  if (CWnd::FromHandle(ownerWnd) != owner) owner = nullptr;
  // The owner takes the activation back from the window that ends, so the keys go to it again.
  QWidget* active = QApplication::activeWindow();
  if (owner != nullptr && owner->m_hWnd != 0 && owner->IsWindowVisible() &&
      (active == nullptr || active == window->Impl()->outer)) {
    owner->Impl()->outer->activateWindow();
  }
  return result_;
}
