/*
 * Shows a folder browser and returns the chosen folder as a newly allocated ITEMIDLIST. One
 * Browser on the stack of SHBrowseForFolder holds the selection and the OK state, shared by the Qt
 * dialog, the scripted fields and the messages the caller's callback sends back. Notices go out
 * through Notify, and replies come in through Message, possibly while a notice is still being
 * handled.
 */
#include "platform/afx/folder_dialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cstring>
#include <string>

#include "platform/afx/common_dialog_run.h"
#include "platform/afx/file_list_columns.h"
#include "platform/afx/qt_text.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"

// Stays outside the unnamed namespace because the header declares this type and hands out pointers
// to it.
struct ITEMIDLIST {
  std::string path;  // CP932
};

namespace {

bool IsFolder(const std::string& cp932Path) {
  const DWORD a = GetFileAttributes(cp932Path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// What the browser's window keeps while it runs.
struct Browser {
  BROWSEINFO* info;
  std::string selection;
  bool okEnabled = true;
  QFileDialog* dialog = nullptr;  // the Qt dialog, when one runs

  void Notify(HWND window, UINT message) {
    if (info->lpfn == nullptr) return;
    // The item lives on this stack frame, so the callback may use it during the call but must not
    // keep or free it.
    ITEMIDLIST item{selection};
    const LPARAM param = message == BFFM_SELCHANGED && !selection.empty() ? reinterpret_cast<LPARAM>(&item) : 0;
    info->lpfn(window, message, param, info->lParam);
  }

  LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == BFFM_ENABLEOK) {
      // Remembered as well as applied, since a scripted run has no Qt button and its accept checks
      // this flag.
      okEnabled = lParam != 0;
      if (QPushButton* ok = AcceptButton()) ok->setEnabled(okEnabled);
      return 0;
    }
    if (message == BFFM_SETSELECTION && wParam != 0 && lParam != 0) {
      const std::string path = WithoutTrailingSlash(reinterpret_cast<const char*>(lParam));
      // A path that is no folder is refused and the old selection stays.
      if (!IsFolder(path)) return FALSE;
      selection = path;
      if (dialog != nullptr) dialog->setDirectory(QString::fromStdString(ResolvePath(path)));
      return TRUE;
    }
    return 0;
  }

  // The accept button is Open or Save depending on the dialog's accept mode, so both are tried.
  // Gives nullptr while no Qt dialog runs.
  QPushButton* AcceptButton() const {
    auto* box = dialog != nullptr ? dialog->findChild<QDialogButtonBox*>() : nullptr;
    if (box == nullptr) return nullptr;
    QPushButton* ok = box->button(QDialogButtonBox::Open);
    return ok != nullptr ? ok : box->button(QDialogButtonBox::Save);
  }
};

bool RunQt(Browser& b, HWND window, QWidget* owner, const std::string& caption) {
  QFileDialog dialog(owner, QStringFromCp932(caption));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setFileMode(QFileDialog::Directory);
  FitFileListColumns(dialog);
  if (b.info->lpszTitle != nullptr && *b.info->lpszTitle != '\0') {
    // The instruction stands under the folder list, where the dialog has room for it.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
      grid->addWidget(new QLabel(QStringFromCp932(b.info->lpszTitle)), grid->rowCount(), 0, 1, grid->columnCount());
  }
  // Set before the first notice, so that a callback answering BFFM_INITIALIZED with a selection or
  // a disabled OK reaches the Qt dialog.
  b.dialog = &dialog;
  QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog, [&b, window](const QString& path) {
    b.selection = Utf8ToCp932(path.toStdString());
    b.Notify(window, BFFM_SELCHANGED);
  });
  b.Notify(window, BFFM_INITIALIZED);
  const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  // The dialog's own answer replaces the selection last notified, as the user may have accepted a
  // folder without a change of the current entry.
  if (chosen) b.selection = WithoutTrailingSlash(Utf8ToCp932(dialog.selectedFiles().front().toStdString()));
  // The dialog is about to leave scope, and Message must not reach it through this pointer.
  b.dialog = nullptr;
  return chosen;
}

}  // namespace

LPITEMIDLIST SHBrowseForFolder(BROWSEINFO* info) {
  if (info == nullptr) return nullptr;
  Browser b{info};
  CommonDialogRun run;
  run.kind = CommonDialogKind::Folder;
  run.caption = Utf8ToCp932("フォルダの参照");
  run.text = info->lpszTitle != nullptr ? info->lpszTitle : "";
  run.owner = info->hwndOwner;
  run.request = info;
  run.messages = [&b](HWND, UINT message, WPARAM wParam, LPARAM lParam) { return b.Message(message, wParam, lParam); };
  run.started = [&b](HWND window) {
    // For scripted runs alone: RunQt sends this notice itself once its dialog exists.
    if (b.dialog == nullptr && testhooks::Active()) b.Notify(window, BFFM_INITIALIZED);
  };
  run.enter = [&b](HWND window, const ScriptedFields& fields) {
    auto typed = fields.find(edt1);
    if (typed == fields.end()) return;
    const std::string path = WithoutTrailingSlash(typed->second);
    if (!IsFolder(path)) {
      testhooks::ReportFailure("the folder dialog has no folder \"" + Cp932ToUtf8(path) + "\"");
      return;
    }
    // The selection is stored first because Notify builds the item from it.
    b.selection = path;
    b.Notify(window, BFFM_SELCHANGED);
  };
  run.accept = [&b] {
    if (b.okEnabled && !b.selection.empty()) return true;
    testhooks::ReportFailure("the folder dialog's OK was pressed while it is disabled");
    return false;
  };
  run.runQt = [&](HWND window, QWidget* owner) { return RunQt(b, window, owner, run.caption); };
  if (!AfxRunCommonDialog(run)) return nullptr;
  if (info->pszDisplayName != nullptr) {
    // The root has no last component to show, so it is named "/" outright.
    const std::string_view name = b.selection == "/" ? std::string_view("/") : LastPathComponent(b.selection);
    CopyToZeroField(info->pszDisplayName, MAX_PATH, name);
  }
  return new ITEMIDLIST{b.selection};
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST item, char* path) {
  if (item == nullptr || path == nullptr) return FALSE;
  // The NUL counts too, so the longest path that fits has MAX_PATH - 1 bytes. A longer one leaves
  // an empty string, not a cut path.
  if (item->path.size() + 1 > static_cast<std::size_t>(MAX_PATH)) {
    path[0] = '\0';
    return FALSE;
  }
  std::memcpy(path, item->path.c_str(), item->path.size() + 1);
  return TRUE;
}

// Deletes the memory as an ITEMIDLIST, so it must be given just what SHBrowseForFolder returned.
// Null does nothing.
void CoTaskMemFree(void* memory) { delete static_cast<ITEMIDLIST*>(memory); }

// The cast holds because SHBrowseForFolder stores its BROWSEINFO as the request of this kind.
const BROWSEINFO* AfxShownFolderDialog(HWND window) {
  return static_cast<const BROWSEINFO*>(AfxCommonDialogRequest(window, CommonDialogKind::Folder));
}
