/*
 * Runs the open and save dialogs from an OPENFILENAME whose pointers lead into the object's own
 * strings, and afterwards takes the result apart from the text left in the file buffer. With
 * several files chosen that text is a list: the folder, then bare names, each ended by a NUL, with
 * one more NUL at the end. With a template, PanelNotice passes the panel's notices on to the
 * object while the dialog runs.
 */
#include <cstdint>
#include <cstring>

#include "platform/afx/file_dialog.h"
#include "platform/afx/wnd.h"
#include "platform/win/user.h"

namespace {

// A position is the offset of the next name in lpstrFile, plus one (so that none is nullptr).
POSITION PositionOf(std::size_t offset) { return reinterpret_cast<POSITION>(static_cast<std::uintptr_t>(offset + 1)); }
// pos must not be null, as 0 - 1 would wrap round to a huge offset.
std::size_t OffsetOf(POSITION pos) { return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(pos)) - 1; }

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, const char* defExt, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : CCommonDialog(parent), open_(openFileDialog != FALSE), file_(MAX_PATH, '\0') {
  if (filter != nullptr) {
    // "name|pattern|...||": the bars become the NUL bytes of the Win32 list.
    filter_ = filter;
    for (char& c : filter_) {
      if (c == '|') c = '\0';
    }
    // "Text|*.txt" becomes "Text", "*.txt" and an empty string: this NUL and the one c_str() adds
    // end the list even without closing bars.
    filter_ += '\0';
    m_ofn.lpstrFilter = filter_.c_str();
  }
  if (defExt != nullptr) {
    defExt_ = defExt;
    m_ofn.lpstrDefExt = defExt_.c_str();
  }
  // The last byte stays NUL, so a longer name is cut and still terminated.
  if (fileName != nullptr) std::strncpy(file_.data(), fileName, file_.size() - 1);
  m_ofn.lpstrFile = file_.data();
  m_ofn.nMaxFile = static_cast<DWORD>(file_.size());
  m_ofn.Flags = flags | OFN_EXPLORER;
}

INT_PTR CFileDialog::DoModal() {
  if (m_pParentWnd != nullptr) m_ofn.hwndOwner = m_pParentWnd->m_hWnd;
  // A hook the caller has set is left in place. Otherwise the object goes along as custom data,
  // from which the static PanelNotice finds it again.
  if ((m_ofn.Flags & OFN_ENABLETEMPLATE) != 0 && m_ofn.lpfnHook == nullptr) {
    m_ofn.lpfnHook = &CFileDialog::PanelNotice;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
  }
  running_ = true;
  selected_.clear();
  const BOOL chosen = open_ ? GetOpenFileName(&m_ofn) : GetSaveFileName(&m_ofn);
  running_ = false;
  panel_ = nullptr;
  return chosen ? IDOK : IDCANCEL;
}

void CFileDialog::PanelNotice(HWND panel, UINT notice, const char* path, LPARAM data) {
  auto* self = reinterpret_cast<CFileDialog*>(data);
  self->panel_ = CWnd::FromHandle(panel);
  if (notice == CDN_INITDONE) {
    self->OnInitDone();
  } else if (notice == CDN_SELCHANGE) {
    // Stored before the call, so GetPathName inside OnFileNameChange already gives the new
    // selection.
    self->selected_ = path != nullptr ? path : "";
    self->OnFileNameChange();
  }
}

// After a choice of several files this is their folder, since the text ends at the first NUL.
CString CFileDialog::GetPathName() const { return CString(running_ ? selected_.c_str() : m_ofn.lpstrFile); }

CString CFileDialog::GetFileName() const {
  std::string path = m_ofn.lpstrFile;
  const std::size_t slash = path.rfind('/');
  return CString(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
}

CString CFileDialog::GetFileExt() const {
  std::string name = GetFileName().GetString();
  const std::size_t dot = name.rfind('.');
  // "a.tar.gz" has the extension "gz" and the title "a.tar"; a name without a dot has no extension
  // and is all title.
  return CString(dot == std::string::npos ? "" : name.c_str() + dot + 1);
}

CString CFileDialog::GetFileTitle() const {
  std::string name = GetFileName().GetString();
  const std::size_t dot = name.rfind('.');
  return CString(name.substr(0, dot).c_str());
}

CString CFileDialog::GetFolderPath() const {
  const std::string first = m_ofn.lpstrFile;
  // Several files: the list starts with their folder.
  if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) != 0 && !first.empty() && m_ofn.lpstrFile[first.size() + 1] != '\0')
    return CString(first.c_str());
  const std::size_t slash = first.rfind('/');
  // "/home/a.txt" gives "/home", and "/a.txt" gives "/" rather than an empty string.
  return CString(slash == std::string::npos ? "" : slash == 0 ? "/" : first.substr(0, slash).c_str());
}

POSITION CFileDialog::GetStartPosition() const {
  return m_ofn.lpstrFile != nullptr && m_ofn.lpstrFile[0] != '\0' ? PositionOf(0) : nullptr;
}

// For "/d", "a", "b" the folder length is 2. Position 0 skips to offset 3, returns "/d/a" and
// leaves offset 5; the next call returns "/d/b", finds the closing NUL at 7 and sets pos to null.
CString CFileDialog::GetNextPathName(POSITION& pos) const {
  const char* list = m_ofn.lpstrFile;
  const std::size_t at = OffsetOf(pos);
  const std::size_t folderLength = std::strlen(list);
  // One file: the whole text is its path.
  if ((m_ofn.Flags & OFN_ALLOWMULTISELECT) == 0 || list[folderLength + 1] == '\0') {
    pos = nullptr;
    return CString(list + at);
  }
  const std::size_t nameAt = at == 0 ? folderLength + 1 : at;
  const std::size_t nameLength = std::strlen(list + nameAt);
  const std::size_t next = nameAt + nameLength + 1;
  pos = list[next] != '\0' ? PositionOf(next) : nullptr;
  std::string folder(list, folderLength);
  return CString((folder == "/" ? folder : folder + "/").append(list + nameAt, nameLength).c_str());
}
