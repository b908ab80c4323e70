#include "platform/afx/user_provider.h"

#include "platform/afx/message_box_qt.h"
#include "platform/afx/screen.h"
#include "platform/win/user.h"

namespace {

// The layer's message box and the screen read when the layer started.
class LayerUserProvider final : public UserProvider {
 public:
  int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) override {
    return LayerMessageBox(owner, text, caption, type);
  }

  SIZE ScreenSize() override { return AfxScreenSize(); }
};

}  // namespace

void AfxInstallUserProvider() {
  static LayerUserProvider provider;
  SetUserProvider(&provider);
}
