// CPropertySheet: a modal window of tabbed pages (CPropertyPage) with OK, キャンセル and 適用 under
// them. The sheet does not own its pages; they live as long as the sheet (members of a derived
// sheet, or on the caller's stack). A page's window is made when it is first shown.
//
//   CPropertySheet sheet("設定", parent);
//   sheet.AddPage(&general);
//   sheet.AddPage(&colours);
//   sheet.SetActivePage(1);
//   if (sheet.DoModal() == IDOK) ...
//
// In test programs DoModal records Kind::PropertySheet (caption, tab captions, the page shown
// first, the window) and takes the script's next answer: its fields go to the page shown first,
// its pageFields to the page of each index (shown in turn), then its callback runs inside the loop
// or its button (IDOK, IDCANCEL, ID_APPLY_NOW) is pressed.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/dialog.h"
#include "platform/afx/modal_loop.h"
#include "platform/afx/property_page.h"
#include "platform/afx/wnd.h"

// The sheet's Apply button.
constexpr int ID_APPLY_NOW = 0x3021;
// m_psh.dwFlags: no Apply button.
constexpr DWORD PSH_NOAPPLYNOW = 0x80;
// PressButton's buttons.
constexpr int PSBTN_OK = 1;
constexpr int PSBTN_CANCEL = 2;
constexpr int PSBTN_APPLYNOW = 3;

// What the sheet starts with, as the Win32 header holds it.
struct PROPSHEETHEADER {
  DWORD dwFlags = 0;
  UINT nStartPage = 0;
};

class CPropertySheet : public CWnd {
 public:
  CPropertySheet();
  explicit CPropertySheet(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);
  ~CPropertySheet() override;

  // Sets what the constructor would, for sheets built in two steps.
  void Construct(const char* caption, CWnd* parent = nullptr, UINT selectPage = 0);

  // Adds a page at the end; a page already in the sheet is not added twice.
  void AddPage(CPropertyPage* page);
  // Takes a page out (its window is destroyed); nothing for a page or index not in the sheet.
  void RemovePage(CPropertyPage* page);
  void RemovePage(int index);
  int GetPageCount() const { return static_cast<int>(pages_.size()); }
  // The page at index, nullptr outside the sheet.
  CPropertyPage* GetPage(int index) const;
  // The page's index, -1 when it is not in the sheet.
  int GetPageIndex(const CPropertyPage* page) const;
  // The page shown (before DoModal: the one it will show first).
  CPropertyPage* GetActivePage() const;
  int GetActiveIndex() const;
  // Shows the page: the shown one's OnKillActive may refuse, the new one's OnSetActive too (the
  // sheet then stays where it was). Before DoModal it chooses the page shown first. FALSE when
  // refused or not in the sheet.
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page);
  void SetTitle(const char* caption);

  // Runs the sheet; IDOK or IDCANCEL (or what EndDialog was given), -1 without pages or when a
  // window cannot be made.
  virtual INT_PTR DoModal();
  // Ends the running sheet with result, without asking the pages.
  void EndDialog(int result);
  // Presses OK, Cancel or Apply as the user would (PSBTN_OK, PSBTN_CANCEL, PSBTN_APPLYNOW).
  void PressButton(int button);
  // True while DoModal's loop runs.
  bool IsModalRunning() const { return modalLoop_.Running(); }
  // The sheet's base units (its buttons' font, the template default).
  SIZE BaseUnits() const { return baseUnits_; }

  PROPSHEETHEADER m_psh;

 protected:
  DECLARE_MESSAGE_MAP()

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class CPropertyPage;
  bool CreateSheetWindow(CWnd* owner);
  bool MakePage(int index);
  void ShowPage(int index);
  // The tab strip asks for a page; a refusal puts the tab back.
  void OnTabChosen(int index);
  void PageChanged();
  // OK and Apply: the shown page may refuse to be left, then every page that was shown applies.
  bool Apply();
  void OnOKButton();
  void OnCancelButton();
  void EnterFields(const testhooks::Answer& answer);

  std::string caption_;
  CWnd* parent_ = nullptr;
  std::vector<CPropertyPage*> pages_;
  int active_ = -1;  // while the window exists
  SIZE baseUnits_{};
  CFont font_;
  CRect pageArea_;  // in the client area
  void* tabs_ = nullptr;  // the tab strip (a Qt widget, inside the layer)
  std::vector<std::unique_ptr<CWnd>> buttons_;
  ModalLoop modalLoop_;
};
