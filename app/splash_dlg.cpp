#include "app/splash_dlg.h"

namespace {
constexpr UINT kSplashTemplate = 7950;
}  // namespace

CSplashDlg::CSplashDlg(CWnd* parent) : m_pParent(parent) {}

BOOL CSplashDlg::Create() { return CDialog::Create(kSplashTemplate, m_pParent); }

// WM_CLOSE reaches a dialog as its cancel.
void CSplashDlg::OnCancel() { DestroyWindow(); }

void CSplashDlg::PostNcDestroy() { delete this; }
