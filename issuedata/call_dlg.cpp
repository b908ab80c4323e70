#include "issuedata/call_dlg.h"

CCallDlg::CCallDlg(BYTE nameSearchMode, BYTE searched, CWnd* owner)
    : nameSearch(nameSearchMode), source(searched), parent(owner) {}

CCallDlg::~CCallDlg() = default;

SHORT CCallDlg::GetSelected() { return result; }
