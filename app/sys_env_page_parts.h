// What the pages of the system settings sheet share: colour swatches with their colour dialog,
// texts exchanged with a byte limit, chosen paths that must fit their 256-byte fields, the
// drop-downs of seconds and the enabling of control groups.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/afx/ddx.h"
#include "platform/afx/dialog.h"
#include "widgets/color_box.h"

// The longest text of a 256-byte field of the settings.
constexpr int kSettingsTextBytes = 255;

// The swatches of a page, one per colour button: each shows a colour of the page's values and
// opens the colour dialog when clicked.
class SwatchSet {
 public:
  explicit SwatchSet(std::span<const int> ids);

  // Binds the buttons and exchanges the colours (in the order of the ids) with them.
  void Exchange(CDataExchange* dx, std::span<COLORREF> colors);
  // For a click on one of the swatches: the colour dialog starts at its colour, and OK takes the
  // choice and repaints the swatch. False for any other id.
  bool OnClicked(CWnd* owner, int id);

 private:
  std::span<const int> ids_;
  std::unique_ptr<CColorBox[]> boxes_;
};

// A text member exchanged with an edit that takes at most maxBytes CP932 bytes.
void ExchangeText(CDataExchange* dx, int id, std::string& value, int maxBytes);

// Puts a chosen path into the edit when it fits a 256-byte field; a longer one is refused with a
// message and the edit keeps its text. Returns whether the path was taken.
bool TakeChosenPath(CDialog* page, int editId, const std::string& path);

// The file-open dialog of a page's browse button, starting at the edit's text; the chosen path
// goes into the edit as TakeChosenPath allows.
void BrowseFileInto(CDialog* page, int editId, const char* defaultExtension, const char* filter);

// Refills a drop-down with the seconds " %2d" from first in steps of step, count items.
void FillSecondsList(CDialog* page, int comboId, int first, int step, int count);
// The selected item of a drop-down, -1 for none.
int SelectedItem(CDialog* page, int comboId);

// Enables or disables each control of the ids that the page has.
void EnableControls(CDialog* page, std::span<const int> ids, bool enable);
