/*
 * Runs a modal window of tabbed pages with OK, Cancel and, unless switched off, Apply. DoModal
 * builds the frame from the page templates, makes the start page and runs the loop; further pages
 * get their windows when first chosen. Tab clicks, keys and scripted answers all change pages
 * through SetActivePage, where the page being left and the page being entered can both refuse. The
 * buttons arrive in OnCommand, which applies or resets the pages that have a window. active_ names
 * the shown page and the tab bar is made to follow it.
 */
#include "platform/afx/property_sheet.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <algorithm>

#include "platform/afx/controls.h"
#include "platform/afx/dc.h"
#include "platform/afx/control_impl.h"
#include "platform/afx/dialog_mnemonics.h"
#include "platform/afx/dialog_tab.h"
#include "platform/afx/dialog_units.h"
#include "platform/afx/afx_widget.h"
#include "platform/afx/owner_placement.h"
#include "platform/afx/qt_text.h"
#include "platform/afx/sys_colors.h"
#include "platform/afx/wnd_class.h"
#include "platform/afx/wnd_impl.h"
#include "platform/win/text.h"

namespace {

constexpr char kSheetClass[] = "#32770";
// The edge drawn around the page area, inside which the pages lie.
constexpr int kPaneEdge = 2;

// The static registers the class on the first call only, before a window can be created with its
// name.
const char* SheetClass() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.lpszClassName = kSheetClass;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    return AfxRegisterClass(&wc) != FALSE;
  }();
  (void)registered;
  return kSheetClass;
}

// The cast is unchecked, so only a pointer that was stored as a QTabBar may be passed.
QTabBar* TabsOf(void* tabs) { return static_cast<QTabBar*>(tabs); }

// A page's size in pixels of its own template font; empty without a template.
CSize PageSize(const CPropertyPage* page) {
  // Read from the template, so a page can be measured before it has a window.
  const DialogResource* r = FindDialogResource(page->TemplateId());
  if (r == nullptr) return CSize(0, 0);
  return AfxMapDialogRect(r->rect, AfxDialogBaseUnits(r->fontFace, r->pointSize)).Size();
}

}  // namespace

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(const char* caption, CWnd* parent, UINT selectPage) {
  Construct(caption, parent, selectPage);
}

CPropertySheet::~CPropertySheet() {
  if (m_hWnd != 0) DestroyWindow();
}

void CPropertySheet::Construct(const char* caption, CWnd* parent, UINT selectPage) {
  caption_ = caption != nullptr ? caption : "";
  parent_ = parent;
  m_psh.nStartPage = selectPage;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  // Null and a page already in the list are ignored. The sheet keeps the bare pointer and never
  // deletes it, so the page must live as long as it is listed.
  if (page == nullptr || GetPageIndex(page) >= 0) return;
  pages_.push_back(page);
  if (m_hWnd != 0) TabsOf(tabs_)->addTab(QStringFromCp932(page->GetCaption().GetString()));
}

// A page that is not in the sheet gives index -1, which the other overload ignores.
void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }

void CPropertySheet::RemovePage(int index) {
  if (index < 0 || index >= GetPageCount()) return;
  CPropertyPage* page = pages_[static_cast<std::size_t>(index)];
  if (m_hWnd == 0) {
    pages_.erase(pages_.begin() + index);
    // Keeps the start index on the same page: with start page 2, removing page 0 makes it 1. If
    // the start page itself goes, the index falls to the page after it.
    if (m_psh.nStartPage > static_cast<UINT>(index)) --m_psh.nStartPage;
    return;
  }
  // The shown page gives way to its neighbour first; the last page cannot go while shown.
  if (index == active_) {
    if (GetPageCount() == 1) return;
    // The page after is preferred; the one before is taken only when the last page is being
    // removed.
    const int next = index + 1 < GetPageCount() ? index + 1 : index - 1;
    if (!MakePage(next)) return;
    pages_[static_cast<std::size_t>(next)]->OnSetActive();
    ShowPage(next);
  }
  if (page->m_hWnd != 0) page->DestroyWindow();
  pages_.erase(pages_.begin() + index);
  // If page 1 of three was shown and is removed, ShowPage has set active_ to 2, and this brings it
  // back to 1, the new index of that same page.
  if (active_ > index) --active_;
  {
    // Removing a tab can change the bar's current one, which would run OnTabChosen in the middle
    // of the removal.
    QSignalBlocker block(TabsOf(tabs_));
    TabsOf(tabs_)->removeTab(index);
    TabsOf(tabs_)->setCurrentIndex(active_);
  }
  // The removed page may have been the only changed one, and Apply must then be disabled.
  PageChanged();
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  // An index of -1, as active_ has before the first page is shown, gives nullptr.
  return index >= 0 && index < GetPageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(GetActiveIndex()); }

int CPropertySheet::GetActiveIndex() const {
  if (m_hWnd != 0) return active_;
  // Before the window exists this is the page DoModal would start with: a start index of 5 with
  // three pages gives 2.
  return pages_.empty() ? -1 : std::min(static_cast<int>(m_psh.nStartPage), GetPageCount() - 1);
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }

BOOL CPropertySheet::SetActivePage(int index) {
  if (index < 0 || index >= GetPageCount()) return FALSE;
  if (m_hWnd == 0) {
    // Without a window the choice is only remembered for DoModal, and no page is asked.
    m_psh.nStartPage = static_cast<UINT>(index);
    return TRUE;
  }
  if (index == active_) return TRUE;
  CPropertyPage* old = GetPage(active_);
  // The old page is asked first, while its controls are still on screen, so a value it refuses can
  // be corrected there.
  if (old != nullptr && !old->OnKillActive()) return FALSE;
  if (!MakePage(index)) return FALSE;
  if (!pages_[static_cast<std::size_t>(index)]->OnSetActive()) {
    // The old page has already been told that it is being left, so it is activated again before
    // the switch is called off.
    if (old != nullptr) old->OnSetActive();
    return FALSE;
  }
  ShowPage(index);
  return TRUE;
}

void CPropertySheet::SetTitle(const char* caption) {
  caption_ = caption != nullptr ? caption : "";
  if (m_hWnd != 0) SetWindowText(caption_.c_str());
}

bool CPropertySheet::CreateSheetWindow(CWnd* owner) {
  baseUnits_ = AfxDialogBaseUnits(nullptr, 0);
  LOGFONT lf = AfxDialogLogFont(nullptr, 0);
  // The sheet can be run more than once, so the font of an earlier run is released before a new
  // one is made.
  font_.DeleteObject();
  font_.CreateFontIndirect(&lf);

  // The page area takes the largest width and the largest height separately: pages of 200 x 150
  // and 180 x 170 need 200 x 170.
  CSize page(0, 0);
  for (const CPropertyPage* p : pages_) {
    CSize s = PageSize(p);
    page.cx = std::max(page.cx, s.cx);
    page.cy = std::max(page.cy, s.cy);
  }
  // Made before the window because its height is part of the window's height. Until it gets a
  // parent nothing owns it, hence the delete when CreateEx fails.
  auto* tabs = new QTabBar;
  ApplyWidgetFont(tabs, font_);
  tabs->setFocusPolicy(Qt::NoFocus);
  tabs->setExpanding(false);
  for (const CPropertyPage* p : pages_) tabs->addTab(QStringFromCp932(p->GetCaption().GetString()));
  const int tabHeight = tabs->sizeHint().height();

  // Win32's sheet layout in the sheet's dialog units: 7 around, buttons of 50 x 14 with 4 between.
  const CRect margin = AfxMapDialogRect({7, 7, 4, 7}, baseUnits_);
  const CRect button = AfxMapDialogRect({0, 0, 50, 14}, baseUnits_);
  const bool apply = (m_psh.dwFlags & PSH_NOAPPLYNOW) == 0;
  const int buttonCount = apply ? 3 : 2;
  // Three buttons 75 pixels wide with gaps of 6 need 3 * 75 + 2 * 6 = 237 pixels, which can be
  // more than the pages need.
  const int buttonsWidth = buttonCount * button.Width() + (buttonCount - 1) * margin.Width();
  const int paneWidth = page.cx + 2 * kPaneEdge;
  const int width = std::max(paneWidth, buttonsWidth) + 2 * margin.left;
  // Kept in client coordinates; MakePage puts each page there and WM_PAINT draws the edge around
  // it.
  pageArea_ = CRect(CPoint(margin.left + kPaneEdge, margin.top + tabHeight + kPaneEdge), page);
  const int buttonTop = pageArea_.bottom + kPaneEdge + margin.top;
  const int height = buttonTop + button.Height() + margin.top;

  if (!CreateEx(0, SheetClass(), caption_.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                CRect(0, 0, width, height), owner, 0)) {
    delete tabs;
    return false;
  }
  AfxPlaceOverOwner(this, owner, SIZE{width, height}, true);
  SetFont(&font_, FALSE);
  tabs->setParent(Impl()->client);
  tabs->move(margin.left, margin.top);
  tabs->resize(std::min(tabs->sizeHint().width(), paneWidth), tabHeight);
  tabs->show();
  tabs_ = tabs;
  // Connected after the tabs were added, since adding the first one already changes the current
  // tab and there is no page to show yet.
  QObject::connect(tabs, &QTabBar::currentChanged, tabs, [this](int index) { OnTabChosen(index); });

  struct Button {
    int id;
    const char* text;
    DWORD style;
  };
  // The table below keeps only pointers into these strings, so they must stay alive until the
  // buttons are created.
  const std::string ok = "OK", cancel = Utf8ToCp932("キャンセル"), applyText = Utf8ToCp932("適用(&A)");
  // Apply stands last so that a count of two leaves it out, and it starts disabled because no page
  // has changed yet.
  const Button buttons[] = {{IDOK, ok.c_str(), BS_DEFPUSHBUTTON},
                            {IDCANCEL, cancel.c_str(), BS_PUSHBUTTON},
                            {ID_APPLY_NOW, applyText.c_str(), BS_PUSHBUTTON | WS_DISABLED}};
  buttons_.clear();
  // The row of buttons ends at the right margin, however wide the pages are.
  int x = width - margin.left - buttonsWidth;
  for (int i = 0; i < buttonCount; ++i) {
    auto b = std::make_unique<CButton>();
    CRect r(CPoint(x, buttonTop), button.Size());
    if (!b->Create(buttons[i].text, buttons[i].style | WS_TABSTOP | WS_VISIBLE, r, this,
                   static_cast<UINT>(buttons[i].id))) {
      DestroyWindow();
      return false;
    }
    buttons_.push_back(std::move(b));
    x += button.Width() + margin.Width();
  }
  return true;
}

bool CPropertySheet::MakePage(int index) {
  CPropertyPage* page = GetPage(index);
  if (page == nullptr) return false;
  // Makes a page's window once per run; later calls find it and leave its state alone.
  if (page->m_hWnd != 0) return true;
  // The page object may have been used in an earlier run. Its new window gets OnInitDialog again,
  // so the first activation must again skip the data exchange.
  page->firstActivation_ = true;
  page->modified_ = false;
  if (!page->CreateChild(page->TemplateId(), this)) return false;
  page->MoveWindow(pageArea_.left, pageArea_.top, pageArea_.Width(), pageArea_.Height(), FALSE);
  return true;
}

// Does the switch without asking anybody, so callers settle OnKillActive and OnSetActive first.
// The page's window must already exist.
void CPropertySheet::ShowPage(int index) {
  CPropertyPage* old = GetPage(active_);
  CPropertyPage* page = GetPage(index);
  active_ = index;
  {
    // Moving the bar from code would otherwise come back through OnTabChosen.
    QSignalBlocker block(TabsOf(tabs_));
    TabsOf(tabs_)->setCurrentIndex(index);
  }
  // The new page is shown and raised before the old one is hidden, so the area is not left empty
  // in between.
  page->ShowWindow(SW_SHOW);
  page->Impl()->outer->raise();
  if (old != nullptr && old != page) old->ShowWindow(SW_HIDE);
  // The focus goes to the first enabled tab stop; a page without one leaves it where it was.
  for (CWnd* c : AfxChildWindows(page)) {
    if ((c->GetStyle() & WS_TABSTOP) && c->IsWindowEnabled()) {
      page->GotoDlgCtrl(c);
      break;
    }
  }
}

void CPropertySheet::OnTabChosen(int index) {
  // The bar has already moved to the clicked tab, so after a refusal it is set back to the page
  // still shown.
  if (SetActivePage(index)) return;
  QSignalBlocker block(TabsOf(tabs_));
  TabsOf(tabs_)->setCurrentIndex(active_);
}

void CPropertySheet::PageChanged() {
  CWnd* apply = GetDlgItem(ID_APPLY_NOW);
  // A sheet created with PSH_NOAPPLYNOW has no such button.
  if (apply == nullptr) return;
  const bool any = std::any_of(pages_.begin(), pages_.end(), [](const CPropertyPage* p) { return p->modified_; });
  apply->EnableWindow(any ? TRUE : FALSE);
}

bool CPropertySheet::Apply() {
  CPropertyPage* shown = GetPage(active_);
  // Only the shown page has to hand over its data now; the others did so when they were left.
  if (shown != nullptr && !shown->OnKillActive()) return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = pages_[static_cast<std::size_t>(i)];
    if (page->m_hWnd == 0) continue;
    if (!page->OnApply()) {
      // The page that refused is brought to the front. With three pages and page 1 refusing, page
      // 0 has already applied, page 2 is not asked, and all the changed marks stay.
      SetActivePage(i);
      return false;
    }
  }
  for (CPropertyPage* page : pages_) page->modified_ = false;
  PageChanged();
  return true;
}

void CPropertySheet::OnOKButton() {
  // When a page refuses, the sheet stays open.
  if (Apply()) EndDialog(IDOK);
}

void CPropertySheet::OnCancelButton() {
  CPropertyPage* shown = GetPage(active_);
  // Only the shown page can stop the cancelling; after that every page with a window is reset.
  if (shown != nullptr && !shown->OnQueryCancel()) return;
  for (CPropertyPage* page : pages_) {
    if (page->m_hWnd != 0) page->OnReset();
  }
  EndDialog(IDCANCEL);
}

// Goes through the button's click, so a key or the close box takes the same path as the mouse.
void CPropertySheet::PressButton(int button) {
  const int id = button == PSBTN_OK ? IDOK : button == PSBTN_CANCEL ? IDCANCEL : button == PSBTN_APPLYNOW ? ID_APPLY_NOW : 0;
  if (auto* b = dynamic_cast<CButton*>(GetDlgItem(id))) b->Click();
}

void CPropertySheet::EndDialog(int result) {
  // Only stops the loop and hides the window. DoModal destroys it after the loop has returned,
  // because the caller here is still running inside one of the window's handlers.
  modalLoop_.End(result);
  if (m_hWnd != 0) ShowWindow(SW_HIDE);
}

void CPropertySheet::EnterFields(const testhooks::Answer& answer) {
  auto enter = [this](int index, const std::map<int, std::string>& fields) {
    if (fields.empty()) return;
    // The page is really switched to, so scripted input passes the same checks as a user's. A page
    // that cannot be shown is reported and the remaining pages are still filled.
    if (!SetActivePage(index)) {
      testhooks::ReportFailure("property sheet page " + std::to_string(index) + " cannot be shown for the scripted fields");
      return;
    }
    CPropertyPage* page = GetPage(index);
    page->FillFields(fields);
  };
  enter(active_, answer.fields);
  for (const auto& [index, fields] : answer.pageFields) enter(index, fields);
}

INT_PTR CPropertySheet::DoModal() {
  if (pages_.empty() || m_hWnd != 0) return -1;
  CWnd* owner = AfxModalOwner(parent_);
  modalLoop_.Reset();
  // With no active page, the first ShowPage has no old page to hide.
  active_ = -1;
  if (!CreateSheetWindow(owner)) return -1;
  const int start = std::min(static_cast<int>(m_psh.nStartPage), GetPageCount() - 1);
  if (!MakePage(start)) {
    DestroyWindow();
    return -1;
  }
  pages_[static_cast<std::size_t>(start)]->OnSetActive();
  ShowPage(start);
  auto describe = [this] {
    testhooks::Shown shown;
    shown.kind = testhooks::Kind::PropertySheet;
    shown.caption = caption_;
    shown.window = m_hWnd;
    shown.defaultButton = IDOK;
    shown.page = active_;
    for (const CPropertyPage* p : pages_) shown.pages.push_back(p->GetCaption().GetString());
    return shown;
  };
  auto act = [this](const testhooks::Taken& taken) {
    EnterFields(taken.answer);
    const int id = testhooks::RunAnswer(taken, nullptr);
    // Filling in the fields or the answer itself may have ended the sheet, and an id of 0 asks for
    // no button.
    if (modalLoop_.Ended() || id == 0) return;
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(id))) {
      b->Click();
    } else {
      // Without a button of that id the command is sent directly, so that OnCommand or a derived
      // class can still handle it.
      SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), 0);
    }
  };
  const int result = modalLoop_.Run(this, owner, describe, act, "property sheet \"" + Cp932ToUtf8(caption_) + "\"");
  DestroyWindow();
  active_ = -1;
  // The bar was a child of the window and has been destroyed with it, so the pointer must not be
  // used again.
  tabs_ = nullptr;
  buttons_.clear();
  return result;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base class goes first, which lets a derived sheet's own handler take a button over.
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK:
      OnOKButton();
      return TRUE;
    case IDCANCEL:
      OnCancelButton();
      return TRUE;
    case ID_APPLY_NOW:
      Apply();
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg) {
  // Alt and a letter reach the controls of the shown page and the sheet's own buttons.
  if (AfxDialogMnemonic(this, msg, true)) return TRUE;
  if (AfxDialogFocusKeys(this, msg)) return TRUE;
  // Ctrl+Page Down and Ctrl+Tab show the next page, Ctrl+Page Up and Ctrl+Shift+Tab the one
  // before, round the ends.
  const bool pageKey = msg->wParam == VK_NEXT || msg->wParam == VK_PRIOR || msg->wParam == VK_TAB;
  if (msg->message == WM_KEYDOWN && pageKey && GetKeyState(VK_CONTROL) < 0 && GetPageCount() > 1) {
    const bool back = msg->wParam == VK_PRIOR || (msg->wParam == VK_TAB && GetKeyState(VK_SHIFT) < 0);
    // Going back adds the page count less one, so the sum never turns negative: of three pages,
    // back from 0 gives (0 + 2) % 3 = 2 and forward from 2 gives 3 % 3 = 0.
    SetActivePage((active_ + (back ? GetPageCount() - 1 : 1)) % GetPageCount());
    return TRUE;
  }
  if (msg->message != WM_KEYDOWN || (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE)) return FALSE;
  // Handled before the edit control is looked at, so Escape cancels even from a multi-line edit.
  if (msg->wParam == VK_ESCAPE) {
    PressButton(PSBTN_CANCEL);
    return TRUE;
  }
  CWnd* focus = CWnd::GetFocus();
  // A multi-line edit that wants Enter keeps it.
  if (focus != nullptr && dynamic_cast<CEdit*>(focus) != nullptr &&
      (focus->GetStyle() & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN))
    return FALSE;
  // Enter on a push button (of the sheet or of a page) presses it; elsewhere it presses OK.
  CButton* button = focus != nullptr && AfxIsPushButton(focus) && focus->GetTopLevelParent() == this
                        ? static_cast<CButton*>(focus)
                        : dynamic_cast<CButton*>(GetDlgItem(IDOK));
  if (button != nullptr) button->Click();
  return TRUE;
}

// Closing the window presses Cancel, so the shown page can still refuse, and returning 0 keeps the
// default handling from destroying the window. In an ordinary end the loop has stopped before
// WM_DESTROY comes, so the result already set is not replaced by IDCANCEL.
LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    PressButton(PSBTN_CANCEL);
    return 0;
  }
  // Destroyed while it runs (its owner went): the caller's DoModal returns, as cancelled.
  if (message == WM_DESTROY && modalLoop_.Running()) modalLoop_.End(IDCANCEL);
  if (message == WM_PAINT) {
    CPaintDC dc(this);
    CRect pane = pageArea_;
    // The edge is two one-pixel frames, which is why kPaneEdge is 2: for pages starting at x = 10
    // the outer line lies at 8 and the inner one at 9.
    pane.InflateRect(kPaneEdge, kPaneEdge);
    dc.Draw3dRect(&pane, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    pane.DeflateRect(1, 1);
    dc.Draw3dRect(&pane, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW));
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
