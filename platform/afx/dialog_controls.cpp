#include "platform/afx/dialog_controls.h"

#include <cstring>

#include "platform/afx/controls.h"

std::unique_ptr<CWnd> AfxCreateTemplateControl(const DialogControlResource& r, const RECT& rect, CWnd* parent) {
  const DWORD style = r.style | WS_CHILD | WS_VISIBLE;
  const UINT id = static_cast<UINT>(r.id == -1 ? 0xFFFF : r.id);
  const char* text = r.text != nullptr ? r.text : "";
  switch (r.kind) {
    case ControlKind::Static:
    case ControlKind::Picture: {
      auto c = std::make_unique<CStatic>();
      DWORD s = style;
      if (r.kind == ControlKind::Picture && (s & SS_TYPEMASK) != SS_ETCHEDFRAME) s = (s & ~SS_TYPEMASK) | SS_BITMAP;
      if (!c->Create(text, s, rect, parent, id)) return nullptr;
      return c;
    }
    case ControlKind::Edit: {
      auto c = std::make_unique<CEdit>();
      if (!c->Create(style, rect, parent, id)) return nullptr;
      if (*text != '\0') c->SetWindowText(text);
      return c;
    }
    case ControlKind::Button: {
      auto c = std::make_unique<CButton>();
      if (!c->Create(text, style, rect, parent, id)) return nullptr;
      return c;
    }
    default:
      return nullptr;
  }
}

void AfxSetControlValue(CWnd* control, const char* value) {
  if (auto* b = dynamic_cast<CButton*>(control)) {
    const DWORD t = b->GetStyle() & BS_TYPEMASK;
    if (t != BS_PUSHBUTTON && t != BS_DEFPUSHBUTTON && t != BS_GROUPBOX && t != BS_OWNERDRAW) {
      b->SetCheck(std::strcmp(value, "1") == 0 ? BST_CHECKED : std::strcmp(value, "2") == 0 ? BST_INDETERMINATE
                                                                                            : BST_UNCHECKED);
      return;
    }
  }
  control->SetWindowText(value);
}
