#include "app/about_dlg.h"

#include <cstdio>

#include "settings/sys_env.h"

CAboutDlg::CAboutDlg() : CDialog(7900) {}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The version integer is major * 10000 + minor * 100 + patch.
  char text[64];
  std::snprintf(text, sizeof text, "Version %u.%u.%u", static_cast<unsigned>(g_nProgramVersion / 10000),
                static_cast<unsigned>(g_nProgramVersion / 100 % 100), static_cast<unsigned>(g_nProgramVersion % 100));
  SetDlgItemText(7902, text);
  return TRUE;
}
