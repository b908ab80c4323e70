// The window styles and accelerator flags that the resource tables share.
#pragma once

#include "platform/afx/control_styles.h"
#include "platform/afx/resources.h"
#include "platform/win/messages.h"

constexpr DWORD kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr DWORD kPageStyle = WS_CHILD | WS_CAPTION | DS_SETFONT;   // a property page
constexpr DWORD kTab = WS_TABSTOP;
constexpr DWORD kValue = SS_SUNKEN | SS_RIGHT;                     // a number shown
constexpr DWORD kNumber = ES_RIGHT | ES_AUTOHSCROLL | WS_TABSTOP;  // a number typed in

// Accelerators of virtual keys: alone, with Ctrl and with Shift.
constexpr BYTE kKey = FVIRTKEY;
constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
constexpr BYTE kShift = FVIRTKEY | FSHIFT;
