#include "platform/afx/user_provider.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <map>

#include "platform/afx/qt_text.h"
#include "platform/afx/screen.h"
#include "platform/afx/wnd.h"
#include "platform/afx/wnd_impl.h"
#include "platform/win/test_hooks.h"
#include "platform/win/user.h"

namespace {

// The layer's message box: a Qt box with Win32's buttons and icons. Test programs answer from the
// script instead, so no test waits for a person.
class LayerUserProvider final : public UserProvider {
 public:
  int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override {
    if (testhooks::Active()) return ScriptedMessageBox(text, caption, type);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (type & MB_ICONMASK) {
      case MB_ICONHAND:
        icon = QMessageBox::Critical;
        break;
      case MB_ICONQUESTION:
        icon = QMessageBox::Question;
        break;
      case MB_ICONEXCLAMATION:
        icon = QMessageBox::Warning;
        break;
      case MB_ICONASTERISK:
        icon = QMessageBox::Information;
        break;
      default:
        break;
    }
    CWnd* wnd = CWnd::FromHandle(owner);
    QWidget* parent = wnd != nullptr ? wnd->Impl()->outer.data() : nullptr;
    QMessageBox box(icon, QStringFromCp932(caption), QStringFromCp932(text), QMessageBox::NoButton, parent);
    static const std::map<int, QMessageBox::StandardButton> kButtons = {
        {IDOK, QMessageBox::Ok},       {IDCANCEL, QMessageBox::Cancel}, {IDABORT, QMessageBox::Abort},
        {IDRETRY, QMessageBox::Retry}, {IDIGNORE, QMessageBox::Ignore}, {IDYES, QMessageBox::Yes},
        {IDNO, QMessageBox::No}};
    std::map<QAbstractButton*, int> ids;
    for (int id : MessageBoxButtons(type)) {
      QPushButton* b = box.addButton(kButtons.at(id));
      ids[b] = id;
      if (id == MessageBoxDefaultButton(type)) box.setDefaultButton(b);
    }
    box.exec();
    auto it = ids.find(box.clickedButton());
    // Closing the box without a button is its cancel (or its only button).
    if (it == ids.end()) return MessageBoxButtons(type).size() == 1 ? IDOK : IDCANCEL;
    return it->second;
  }

  SIZE ScreenSize() override { return AfxScreenSize(); }
};

}  // namespace

void AfxInstallUserProvider() {
  static LayerUserProvider provider;
  SetUserProvider(&provider);
}
