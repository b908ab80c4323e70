/*
 * Runs the open and save dialogs over one OPENFILENAME request, either as a Qt dialog or from
 * scripted field values. Both ways gather CP932 paths and end in Choose, which completes the
 * names, asks about overwriting and has the result written into the caller's buffers.
 * RunFileDialog hangs both on the callbacks of a CommonDialogRun. A thread-local PanelRun lets the
 * list's selection signal and AfxFileDialogSelect reach the hook of the dialog now running on this
 * thread.
 */
#include "platform/afx/file_dialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <unistd.h>

#include "platform/afx/common_dialog_run.h"
#include "platform/afx/dialog.h"
#include "platform/afx/wnd_impl.h"
#include "platform/afx/file_list_columns.h"
#include "platform/afx/qt_text.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/test_hooks.h"
#include "platform/win/text.h"
#include "platform/win/user.h"

namespace {

struct Filter {
  std::string name;
  std::string patterns;  // ';' between patterns
};

// Steps over each string and its NUL in turn, so "WAVE" NUL "*.wav;*.mid" NUL NUL gives one filter
// with both patterns. A null or empty list gives none.
std::vector<Filter> FiltersOf(const char* list) {
  std::vector<Filter> filters;
  if (list == nullptr) return filters;
  while (*list != '\0') {
    Filter f;
    f.name = list;
    list += f.name.size() + 1;
    // A name without a pattern ends the list: nothing is read past its last NUL.
    if (*list == '\0') break;
    f.patterns = list;
    list += f.patterns.size() + 1;
    filters.push_back(std::move(f));
  }
  return filters;
}

bool HasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

std::string CurrentFolder() {
  char buffer[4096];
  // A working folder that cannot be read, or whose path does not fit the buffer, falls back to the
  // root.
  return getcwd(buffer, sizeof buffer) != nullptr ? Utf8ToCp932(buffer) : std::string("/");
}

// The folder the dialog starts in: the initial folder, else the initial name's, else the current.
std::string DialogFolder(const OPENFILENAME& o) {
  if (o.lpstrInitialDir != nullptr && *o.lpstrInitialDir != '\0') return WithoutTrailingSlash(o.lpstrInitialDir);
  const std::string name = o.lpstrFile != nullptr ? o.lpstrFile : "";
  const std::size_t slash = name.rfind('/');
  // "/data/a.txt" gives "/data". For "/a.txt" the slash is at 0, and the root is named outright
  // because the part before it is empty.
  if (slash != std::string::npos) return slash == 0 ? std::string("/") : name.substr(0, slash);
  return CurrentFolder();
}

std::string InitialName(const OPENFILENAME& o) {
  const std::string name = o.lpstrFile != nullptr ? o.lpstrFile : "";
  const std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// A name that starts with '/' is a full path already and ignores the folder. The root is joined
// apart from the rest so that no "//name" comes out.
std::string JoinPath(const std::string& folder, const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// Expects a path with a '/' in it. Without one the whole path comes back, since substr takes npos
// as "up to the end".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string WithDefaultExt(const std::string& path, const char* defExt) {
  if (defExt == nullptr || *defExt == '\0') return path;
  // Looks for a dot in the last component alone: with "wav", "/a.b/song" becomes "/a.b/song.wav",
  // while "/a.b/song.mid" stays as it is.
  const std::string_view name = LastPathComponent(path);
  return name.find('.') == std::string_view::npos ? path + "." + defExt : path;
}

std::string Caption(const OPENFILENAME& o, bool open) {
  if (o.lpstrTitle != nullptr && *o.lpstrTitle != '\0') return o.lpstrTitle;
  return Utf8ToCp932(open ? "開く" : "名前を付けて保存");
}

// Writes the choice in Win32's form; false with FNERR_BUFFERTOOSMALL when it does not fit.
bool WriteChoice(OPENFILENAME* o, const std::vector<std::string>& paths) {
  std::string text;
  std::size_t nameOffset;
  if (paths.size() == 1) {
    text = paths[0];
    // "/data/a.wav" gives 6, the index of the 'a' after the last slash.
    nameOffset = text.rfind('/') + 1;
    // A list ends in two NUL bytes, so one file of a multiple selection reads as one path.
    if (o->Flags & OFN_ALLOWMULTISELECT) text += '\0';
  } else {
    // The list form: "/data" and "a.wav", "b.wav" become "/data" NUL "a.wav" NUL "b.wav" NUL, with
    // the names starting at 6. The folder comes from the first path, so the paths must share it.
    text = FolderOf(paths[0]);
    nameOffset = text.size() + 1;
    for (const std::string& p : paths) text += '\0' + std::string(LastPathComponent(p));
    text += '\0';
  }
  // One more byte for the closing NUL, which is written apart from the text.
  const std::size_t needed = text.size() + 1;
  if (o->lpstrFile == nullptr || needed > o->nMaxFile) {
    if (o->lpstrFile != nullptr && o->nMaxFile >= 2) {
      // The size goes out low byte first and stops at 65535: 300 bytes needed are stored as 0x2C,
      // 0x01.
      const WORD size = static_cast<WORD>(std::min<std::size_t>(needed, 0xFFFF));
      o->lpstrFile[0] = static_cast<char>(size & 0xFF);
      o->lpstrFile[1] = static_cast<char>(size >> 8);
    }
    AfxSetCommDlgError(FNERR_BUFFERTOOSMALL);
    return false;
  }
  std::memcpy(o->lpstrFile, text.data(), text.size());
  o->lpstrFile[text.size()] = '\0';
  o->nFileOffset = static_cast<WORD>(nameOffset);
  const std::string_view name = LastPathComponent(paths[0]);
  // A single "/data/a.wav" has its dot at 1 in the name, so the extension starts at 6 + 1 + 1 = 8.
  // A name without a dot gives the end of the path, and a list of several files is not searched
  // for one.
  const std::size_t dot = paths.size() == 1 ? name.rfind('.') : std::string_view::npos;
  o->nFileExtension = static_cast<WORD>(dot == std::string_view::npos ? paths[0].size() : nameOffset + dot + 1);
  if (o->lpstrFileTitle != nullptr) CopyToZeroField(o->lpstrFileTitle, o->nMaxFileTitle, name);
  return true;
}

// The panel beside the list: a child dialog of the stand-in window, moved into the Qt dialog
// while that is shown.
class FileDialogPanel : public CDialog {
 public:
  BOOL Make(UINT templateId, CWnd* parent) { return CreateChild(templateId, parent); }
};

// The file dialog running on this thread with a panel, for AfxFileDialogSelect.
struct PanelRun {
  OPENFILENAME* request = nullptr;
  // Both handles stay 0 until the panel is made. TellPanel and AfxFileDialogSelect take a panel of
  // 0 to mean that there is nobody to tell.
  HWND standIn = 0;
  HWND panel = 0;
};
// Points into the stack frame of the innermost RunFileDialog on this thread, so it must be put
// back before that call returns.
thread_local PanelRun* t_panelRun = nullptr;

void TellPanel(const PanelRun& run, UINT notice, const char* path) {
  if (run.panel != 0 && run.request->lpfnHook != nullptr) run.request->lpfnHook(run.panel, notice, path, run.request->lCustData);
}

// Back returns to the dialog after a No to the overwrite question. Failed means the choice did not
// fit the caller's buffer.
enum class Choice { Taken, Back, Failed };

// What OK does with the chosen paths: the default extension, the overwrite question, the result.
Choice Choose(OPENFILENAME* o, bool open, std::vector<std::string> paths, const std::string& caption) {
  // The extension comes first, so that the overwrite question is about the name that will be
  // returned: "song" with "wav" asks about "song.wav".
  for (std::string& p : paths) p = WithDefaultExt(p, o->lpstrDefExt);
  if (!open && (o->Flags & OFN_OVERWRITEPROMPT) && GetFileAttributes(paths[0]) != INVALID_FILE_ATTRIBUTES) {
    const std::string question = paths[0] + Utf8ToCp932(" は既に存在します。\n上書きしますか?");
    if (MessageBox(o->hwndOwner, question.c_str(), caption.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
      return Choice::Back;
  }
  return WriteChoice(o, paths) ? Choice::Taken : Choice::Failed;
}

// The names typed into the file name box: one name, or several each in double quotes.
std::vector<std::string> TypedNames(const std::string& typed) {
  std::vector<std::string> names;
  // Without quotes the whole text is one name, so a name may hold spaces.
  if (typed.find('"') == std::string::npos) {
    if (!typed.empty()) names.push_back(typed);
    return names;
  }
  std::size_t at = 0;
  // Takes the quotes in pairs and skips what stands between the pairs. An empty pair gives no
  // name, and a quote without a partner ends the search.
  while ((at = typed.find('"', at)) != std::string::npos) {
    const std::size_t end = typed.find('"', at + 1);
    if (end == std::string::npos) break;
    if (end > at + 1) names.push_back(typed.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return names;
}

// The scripted counterpart of RunQt. Back and Failed both come out as false here, whereas RunQt
// shows its dialog again after Back and ends on Failed.
bool AcceptScripted(OPENFILENAME* o, bool open, const ScriptedFields& fields, const std::string& caption) {
  if (auto type = fields.find(cmb1); type != fields.end()) {
    const std::vector<Filter> filters = FiltersOf(o->lpstrFilter);
    auto it = std::find_if(filters.begin(), filters.end(), [&](const Filter& f) { return f.name == type->second; });
    if (it == filters.end()) {
      testhooks::ReportFailure("the file dialog has no file type \"" + Cp932ToUtf8(type->second) + "\"");
      return false;
    }
    // nFilterIndex counts from 1, so a match on the first filter stores 1.
    o->nFilterIndex = static_cast<DWORD>(it - filters.begin() + 1);
  }
  auto typed = fields.find(edt1);
  const std::vector<std::string> names = TypedNames(typed != fields.end() ? typed->second : InitialName(*o));
  // Nothing typed, or a pattern (which only filters the list), leaves the dialog open.
  if (names.empty() || std::any_of(names.begin(), names.end(), HasWildcard)) return false;
  if (names.size() > 1 && (o->Flags & OFN_ALLOWMULTISELECT) == 0) {
    testhooks::ReportFailure("several files typed into a file dialog without multiple selection");
    return false;
  }
  const std::string folder = DialogFolder(*o);
  std::vector<std::string> paths;
  for (const std::string& n : names) paths.push_back(JoinPath(folder, n));
  // The result holds one folder for all the names, so paths from different folders cannot be
  // written. Full paths may be typed as long as their folders agree.
  for (const std::string& p : paths) {
    if (FolderOf(p) != FolderOf(paths[0])) {
      testhooks::ReportFailure("files of several folders typed into one file dialog");
      return false;
    }
  }
  return Choose(o, open, paths, caption) == Choice::Taken;
}

// fromStdString reads its bytes as UTF-8, so this relies on ResolvePath to turn the CP932 path
// into that.
QString QtPath(const std::string& cp932Path) { return QString::fromStdString(ResolvePath(cp932Path)); }

// Shows the panel at the right of the Qt dialog's list while it lives.
class PanelPlacement {
 public:
  PanelPlacement(QFileDialog& dialog, const PanelRun* run) {
    CWnd* panel = run != nullptr ? CWnd::FromHandle(run->panel) : nullptr;
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (panel == nullptr || grid == nullptr) return;
    widget_ = panel->Impl()->outer;
    home_ = widget_->parentWidget();
    // The column count is the index of the first free column, so the panel gets a new column at
    // the right and spans all the rows.
    grid->addWidget(widget_, 0, grid->columnCount(), grid->rowCount(), 1);
    widget_->show();
    // The lambda keeps the run pointer, so the PanelRun must outlive the dialog. The converted
    // path is a temporary that lasts just for the hook's call; a hook that needs it longer must
    // copy it.
    QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog, [run](const QString& path) {
      TellPanel(*run, CDN_SELCHANGE, Utf8ToCp932(path.toStdString()).c_str());
    });
  }
  ~PanelPlacement() {
    // Back to the stand-in window, which destroys it as a layer window.
    if (widget_ != nullptr) widget_->setParent(home_);
  }
  PanelPlacement(const PanelPlacement&) = delete;
  PanelPlacement& operator=(const PanelPlacement&) = delete;

 private:
  // Turns null by itself if the widget is destroyed first, and the destructor then leaves it
  // alone.
  QPointer<QWidget> widget_;
  QWidget* home_ = nullptr;
};

bool RunQt(OPENFILENAME* o, bool open, const std::string& caption, QWidget* owner) {
  QFileDialog dialog(owner, QStringFromCp932(caption), QtPath(DialogFolder(*o)));
  // Declared after the dialog so that it is destroyed before it: the panel must be handed back
  // before the dialog deletes its child widgets.
  PanelPlacement placement(dialog, t_panelRun);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Choose asks the overwrite question itself; without this the user would be asked twice.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  FitFileListColumns(dialog);
  dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialog.setFileMode(!open ? QFileDialog::AnyFile
                     : (o->Flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles
                                                         : QFileDialog::ExistingFile);
  QStringList filters;
  const std::string initial = InitialName(*o);
  // A pattern as the initial name filters the list, as Win32 does with it.
  if (HasWildcard(initial)) filters << QStringFromCp932(initial) + " (" + QStringFromCp932(initial) + ")";
  // Qt wants the patterns in brackets with spaces between them: "WAVE" with "*.wav;*.mid" becomes
  // "WAVE (*.wav *.mid)".
  for (const Filter& f : FiltersOf(o->lpstrFilter)) {
    QString patterns = QStringFromCp932(f.patterns);
    patterns.replace(';', ' ');
    filters << QStringFromCp932(f.name) + " (" + patterns + ")";
  }
  if (!filters.isEmpty()) {
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setNameFilters(filters);
    // A pattern typed as the initial name has its own filter at the front and wins over the
    // caller's index.
    if (o->nFilterIndex > 0 && !HasWildcard(initial))
      dialog.selectNameFilter(filters.value(static_cast<int>(o->nFilterIndex) - 1));
  }
  if (!initial.empty() && !HasWildcard(initial)) dialog.selectFile(QStringFromCp932(initial));
  // Runs the same dialog again after a No to overwriting or an empty selection, so its folder and
  // filter are kept. Cancel leaves the loop.
  while (dialog.exec() == QDialog::Accepted) {
    std::vector<std::string> paths;
    for (const QString& f : dialog.selectedFiles()) paths.push_back(Utf8ToCp932(f.toStdString()));
    if (paths.empty()) continue;
    // The initial name's pattern takes place 0 and moves the caller's filters up by one: place 2
    // then gives index 1 and stores 2. Choosing the pattern's own entry gives -1 and leaves
    // nFilterIndex alone.
    const int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) - (HasWildcard(initial) ? 1 : 0);
    if (index >= 0) o->nFilterIndex = static_cast<DWORD>(index + 1);
    const Choice choice = Choose(o, open, paths, caption);
    if (choice != Choice::Back) return choice == Choice::Taken;
  }
  return false;
}

BOOL RunFileDialog(OPENFILENAME* o, bool open) {
  if (o == nullptr) return FALSE;
  CommonDialogRun run;
  run.kind = CommonDialogKind::File;
  run.caption = Caption(*o, open);
  run.owner = o->hwndOwner;
  run.request = o;
  ScriptedFields typed;
  // Keeps the scripted values until OK, when accept reads them; a later entry replaces the earlier
  // one whole.
  run.enter = [&](HWND, const ScriptedFields& fields) { typed = fields; };
  run.accept = [&] { return AcceptScripted(o, open, typed, run.caption); };
  run.runQt = [&](HWND, QWidget* owner) { return RunQt(o, open, run.caption, owner); };
  FileDialogPanel panel;
  PanelRun panelRun{o};
  if ((o->Flags & OFN_ENABLETEMPLATE) != 0 && o->lpTemplateName != 0) {
    run.started = [&](HWND standIn) {
      // If the panel cannot be made, the handles stay 0 and the dialog runs without one.
      if (!panel.Make(o->lpTemplateName, CWnd::FromHandle(standIn))) return;
      panel.ShowWindow(SW_SHOW);
      // The handles are stored before the first notice, because TellPanel sends nothing while the
      // panel is 0.
      panelRun.standIn = standIn;
      panelRun.panel = panel.m_hWnd;
      TellPanel(panelRun, CDN_INITDONE, nullptr);
    };
  }
  // Kept for nesting: a hook may open another file dialog, and the outer one must get its notices
  // again afterwards.
  PanelRun* outer = t_panelRun;
  t_panelRun = &panelRun;
  const bool chosen = AfxRunCommonDialog(run);
  t_panelRun = outer;
  if (panel.m_hWnd != 0) panel.DestroyWindow();
  return chosen ? TRUE : FALSE;
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, true); }

BOOL GetSaveFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, false); }

// The cast relies on RunFileDialog, which stores an OPENFILENAME as the request of this kind of
// dialog.
const OPENFILENAME* AfxShownFileDialog(HWND window) {
  return static_cast<const OPENFILENAME*>(AfxCommonDialogRequest(window, CommonDialogKind::File));
}

// Works just on the thread that runs the dialog, and for the innermost one. It tells the hook but
// changes neither the Qt list nor lpstrFile.
BOOL AfxFileDialogSelect(HWND window, const char* path) {
  const PanelRun* run = t_panelRun;
  if (run == nullptr || run->standIn != window || run->panel == 0) return FALSE;
  TellPanel(*run, CDN_SELCHANGE, path);
  return TRUE;
}
