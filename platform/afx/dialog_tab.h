// Tab, Shift+Tab and the arrow keys in a dialog, as the dialog manager takes them: the walk follows
// the dialog's template, never the order the window system happened to learn the controls in.
#pragma once

#include "platform/win/messages.h"

class CWnd;

// The next (back: the previous) shown, enabled WS_TABSTOP control of dialog after from, or after
// the control that holds from (its pages' controls included, in their place), round the ends;
// from null or outside the dialog starts before the first (after the last). A radio button is a tab stop while it is checked, so a group of them is one
// stop, entered at its checked button. Null when the dialog has none.
CWnd* AfxNextDlgTabItem(CWnd* dialog, CWnd* from, bool back);

// Acts on msg when it is a WM_KEYDOWN of Tab or Shift+Tab (no Ctrl): the focus goes to the next
// (the previous) tab stop after the control that has it, and an edit reached has its text
// selected. Or of an arrow key while a button has the focus: the focus goes to the next (Right,
// Down) or the previous (Left, Up) shown, enabled control of the button's group, round the group,
// and an auto radio button reached is checked (clicked). TRUE when msg was taken.
BOOL AfxDialogFocusKeys(CWnd* dialog, const MSG* msg);
