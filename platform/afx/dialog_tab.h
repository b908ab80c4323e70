// Tab and Shift+Tab in a dialog, as the dialog manager takes them: the walk follows the dialog's
// template, never the order the window system happened to learn the controls in.
#pragma once

#include "platform/win/messages.h"

class CWnd;

// Acts on msg when it is Tab or Shift+Tab (WM_KEYDOWN, no Ctrl): the focus goes to the next (the
// previous) shown, enabled WS_TABSTOP control of dialog after the one that has it (its pages'
// controls included, in their place), round the ends; an edit reached has its text selected.
// TRUE when msg was taken.
BOOL AfxDialogTab(CWnd* dialog, const MSG* msg);
