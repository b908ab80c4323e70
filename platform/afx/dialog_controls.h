// Controls of dialog templates (inside platform/afx): made by kind, and set from a test's scripted
// field value.
#pragma once

#include <memory>

#include "platform/afx/dialog_template.h"
#include "platform/afx/wnd.h"

// Makes the control of a template line at rect (pixels) in parent; nullptr when it cannot be made.
std::unique_ptr<CWnd> AfxCreateTemplateControl(const DialogControlResource& resource, const RECT& rect,
                                               CWnd* parent);
// Makes the window of a template line in an object of the line's kind (a dialog's member that
// takes over the template's control); false when the object is of another kind or the window
// cannot be made.
bool AfxCreateTemplateControlIn(CWnd* control, const DialogControlResource& resource, const RECT& rect,
                                CWnd* parent);
// Enters a value as the user would: check boxes and radio buttons take "1" (checked) or "0"; list
// and combo boxes select the item of that text (a drop-down takes any text); other controls take
// it as their text.
void AfxSetControlValue(CWnd* control, const char* value);
