// Alt and a letter in a dialog, as the dialog manager takes them: the control whose text marks the
// letter with '&' acts, and nothing is typed into the control that has the keys.
#pragma once

#include <vector>

#include "platform/win/messages.h"

class CWnd;

// Every control of the dialog in the order its template gives, those of its child dialogs (pages)
// in their place.
std::vector<CWnd*> AfxDialogControls(const CWnd* dialog);

// Acts on msg when it is Alt with a letter or digit (WM_SYSKEYDOWN) and a shown, enabled control
// of dialog (its pages' controls included) marks that letter: a label or group box moves the
// focus to the control after it, a check box or radio button takes the focus and is clicked, a
// push button is clicked. Several controls with one letter take it in turn from the focus on.
// TRUE when msg was taken; an unmatched letter beeps and is taken when takeUnmatched.
BOOL AfxDialogMnemonic(CWnd* dialog, const MSG* msg, bool takeUnmatched);
