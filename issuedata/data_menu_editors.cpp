/*
 * Opens the data editors and scope dialogs behind the frame's menu commands. RunEditorMenuCommand
 * turns a command id and the current issue index into one of the Open functions, which run their
 * dialogs modally. Prices and margin data share the scope dialog, told apart by a flag in its
 * purpose, while each has its own editor. A global count is raised for as long as an editor's
 * dialog runs.
 */
#include "issuedata/data_menu_editors.h"

#include <cstring>

#include "issuedata/data_scope_dlg.h"
#include "issuedata/engine/issue_selection.h"
#include "issuedata/engine/issue_table.h"
#include "issuedata/engine/running_data_job.h"
#include "issuedata/margin_data_edit_dlg.h"
#include "issuedata/price_data_edit_dlg.h"
#include "platform/win/user.h"
#include "resources/frame_commands.h"

namespace {

void OpenScope(WORD purpose, int kind, CWnd* parent) {
  // Kind 1 adds the margin flag to the purpose; any other kind leaves it as prices.
  CDataScopeDlg dlg(static_cast<WORD>(purpose | (kind == 1 ? SCOPE_MARGIN : 0)), parent);
  dlg.DoModal();
}

}  // namespace

// Without a match the buffer is left as it was, so the caller has to initialise it. It must hold
// at least sizeof e.name bytes, since the whole field is copied. A full flags byte may be passed
// as market, because it is masked before comparing.
void FindIssueName(char* buffer, WORD code, BYTE market) {
  for (int i = 0; i < theIssueTable.CodedIssueCount; ++i) {
    const IssueEntry& e = *IssueEntryTable[i];
    if (e.code == code && e.Market() == (market & ISSUE_MARKET_MASK)) {
      std::memcpy(buffer, e.name, sizeof e.name);
      return;
    }
  }
}

namespace {

// Counts an editor as open for as long as its dialog runs.
class EditorOpen {
 public:
  // Counting in the constructor and destructor keeps the number right on every way out of the
  // scope, and a count rather than a flag allows for editors open at the same time.
  EditorOpen() { ++g_nOpenDataEditors; }
  ~EditorOpen() { --g_nOpenDataEditors; }
  EditorOpen(const EditorOpen&) = delete;
  EditorOpen& operator=(const EditorOpen&) = delete;
};

}  // namespace

void OpenPriceDataEditor(WORD code, BYTE flags, BYTE barKind, CWnd* parent) {
  CPriceDataEditDlg dlg(barKind, parent);
  dlg.brandId = BrandId{code, static_cast<BYTE>(flags & ISSUE_MARKET_MASK), 0};
  // The empty initial value is what the editor shows as the name when the issue is not found.
  char name[13] = "";
  FindIssueName(name, code, flags);
  dlg.issueName = name;
  const EditorOpen open;
  dlg.DoModal();
}

void OpenMarginDataEditor(WORD code, BYTE market, CWnd* parent) {
  bool opened = false;
  for (int i = 0; i < theIssueTable.CodedIssueCount; ++i) {
    const IssueEntry& e = *IssueEntryTable[i];
    if (e.code != code || e.Market() != (market & ISSUE_MARKET_MASK)) continue;
    // The loop does not stop at a match: should two entries share code and market, their editors
    // open one after the other. The message below appears only when there was none.
    CMarginDataEditDlg dlg(BrandId{e.code, e.Market(), 0}, parent);
    const EditorOpen open;
    dlg.DoModal();
    opened = true;
  }
  if (!opened) MessageBox(parent != nullptr ? parent->GetSafeHwnd() : 0, "信用残データを管理できない銘柄です。", kDataJobAppTitle, MB_OK);
}

void OpenSaveScopeDialog(int kind, CWnd* parent) { OpenScope(SCOPE_SAVE, kind, parent); }
void OpenDeleteScopeDialog(int kind, CWnd* parent) { OpenScope(SCOPE_DELETE, kind, parent); }
void OpenPeriodDeleteScopeDialog(int kind, CWnd* parent) { OpenScope(SCOPE_PERIOD_DELETE, kind, parent); }
void OpenFetchScopeDialog(int kind, CWnd* parent) { OpenScope(SCOPE_FETCH, kind, parent); }

bool RunEditorMenuCommand(CWnd& frame, UINT id, int issue) {
  // An index of -1 or one equal to IssueCount gives no current issue, and the edit commands then
  // open nothing.
  const IssueEntry* current = issue >= 0 && issue < theIssueTable.IssueCount ? IssueEntryTable[issue] : nullptr;
  switch (id) {
    case ID_EDIT_DAY_PRICES: case ID_EDIT_WEEK_PRICES: case ID_EDIT_MONTH_PRICES:
      if (current != nullptr) {
        // The distance from the day command becomes the bar kind, 0 for day itself; week and month
        // give 1 and 2 only while the three ids stay consecutive in this order.
        OpenPriceDataEditor(current->code, current->flags, static_cast<BYTE>(id - ID_EDIT_DAY_PRICES), &frame);
      }
      return true;
    case ID_EDIT_MARGIN:
      if (current != nullptr) OpenMarginDataEditor(current->code, current->Market(), &frame);
      return true;
    case ID_PRICE_SAVE: OpenSaveScopeDialog(0, &frame); return true;
    case ID_PRICE_DELETE: OpenDeleteScopeDialog(0, &frame); return true;
    case ID_PRICE_PERIOD_DELETE: OpenPeriodDeleteScopeDialog(0, &frame); return true;
    case ID_MARGIN_SAVE: OpenSaveScopeDialog(1, &frame); return true;
    case ID_MARGIN_DELETE: OpenDeleteScopeDialog(1, &frame); return true;
    case ID_MARGIN_PERIOD_DELETE: OpenPeriodDeleteScopeDialog(1, &frame); return true;
    // False means the id is not one of these commands; a known id returns true even when no issue
    // was there to edit.
    default: return false;
  }
}
