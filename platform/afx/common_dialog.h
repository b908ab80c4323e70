// The common dialogs (file, folder, colour, font): their shared base and error codes.
//
// In test programs every common dialog records Kind::CommonDialog (its caption, and in window a
// stand-in window that AfxShown... of each dialog's header reads the request from) and takes the
// script's next answer. The answer's fields are what the user would enter in the dialog's boxes,
// by the Win32 control ids named in each header (edt1, cmb1, ...); IDOK or IDCANCEL closes it.
#pragma once

#include "platform/win/types.h"

class CWnd;

// Control ids of the common dialogs' boxes, as Win32 numbers them.
constexpr int chx1 = 0x410;
constexpr int chx2 = 0x411;
constexpr int cmb1 = 0x470;
constexpr int cmb2 = 0x471;
constexpr int cmb3 = 0x472;
constexpr int edt1 = 0x480;

// CommDlgExtendedError's codes.
constexpr DWORD CDERR_GENERALCODES = 0x0000;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;

// Why the last common dialog of this thread failed: 0 after OK or Cancel, else an FNERR_ code.
DWORD CommDlgExtendedError();

class CCommonDialog {
 public:
  explicit CCommonDialog(CWnd* parent) : m_pParentWnd(parent) {}
  virtual ~CCommonDialog() = default;
  CCommonDialog(const CCommonDialog&) = delete;
  CCommonDialog& operator=(const CCommonDialog&) = delete;

  // IDOK when the user chose, IDCANCEL when cancelled or failed (CommDlgExtendedError says which).
  virtual INT_PTR DoModal() = 0;

  CWnd* m_pParentWnd;
};
