// The layer windows behind forms and controls (inside platform/vcl only).
#pragma once

#include "platform/afx/gdi.h"
#include "platform/afx/menu.h"
#include "platform/afx/wnd.h"
#include "platform/vcl/form.h"

class TControl;

// A form's top-level window: every message goes to the form's table first.
class FormWindow : public CWnd {
 public:
  explicit FormWindow(TForm* form) : form_(form) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Menu shortcuts are taken before the key reaches anything else.
  BOOL PreTranslateMessage(MSG* msg) override;
  // The layer's own handling, for TForm::DefaultHandler.
  LRESULT BaseWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  TForm* form_;
};

// A control's child window, painted wholly by the control.
class ControlWindow : public CWnd {
 public:
  explicit ControlWindow(TControl* control) : control_(control) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  TControl* control_;
};

struct TForm::Impl {
  explicit Impl(TForm* form) : window(form) {}
  FormWindow window;
  CMenu menuBar;
  CFont font;  // the form's font, made again when it changes
};
