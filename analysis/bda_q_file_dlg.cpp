/*
 * Extends the file dialog with a template panel and, on each selection change, reads the file's
 * header to show its comment there.
 */
#include "analysis/bda_q_file_dlg.h"

#include <cstring>

#include "analysis/engine/bda_query_item.h"
#include "platform/afx/wnd.h"

namespace {

constexpr int kPanelComment = 2301;

}  // namespace

CBDAQFileDlg::CBDAQFileDlg(BOOL openFileDialog, const char* defExt, const char* fileName, DWORD flags,
                           const char* filter, CWnd* parent)
    : CFileDialog(openFileDialog, defExt, fileName, flags, filter, parent) {
  m_ofn.Flags |= OFN_ENABLETEMPLATE;
  m_ofn.lpTemplateName = 2300;
}

void CBDAQFileDlg::ShowComment(const char* text) {
  m_comment = text;
  // m_comment is set even when there is no panel to show it.
  if (CWnd* panel = GetPanel()) panel->GetDlgItem(kPanelComment)->SetWindowText(text);
}

void CBDAQFileDlg::OnInitDone() { ShowComment(""); }

void CBDAQFileDlg::OnFileNameChange() {
  const CString path = GetPathName();
  // A bare ".sqi" is an extension without a name, so there is no file to read.
  if (m_pQuery == nullptr || path.IsEmpty() || path == ".sqi") return;
  BDAQueryFileHeader header{};
  // A nonzero result means the header was not read.
  if (CBDAQuery::LoadHeader(path, reinterpret_cast<BYTE*>(&header)) != 0) return;
  // The comment as far as its NUL; a damaged one ends at the field's end.
  ShowComment(CString(header.comment, static_cast<int>(strnlen(header.comment, sizeof header.comment))));
}
