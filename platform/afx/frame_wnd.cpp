/*
 * Implements a main window that loads its title, menu and accelerator table under one resource id
 * and turns key presses and menu openings into routed commands. LoadFrame gathers the resources
 * and creates the window. After that, PreTranslateMessage matches keys against the table, and
 * OnInitMenuPopup refreshes a menu's items through MenuItemCmdUI. On destruction OnNcDestroy ends
 * the application if this was its main window, and PostNcDestroy frees the object.
 */
#include "platform/afx/frame_wnd.h"

#include "platform/afx/win_app.h"
#include "platform/afx/wnd_class.h"
#include "platform/win/message_queue.h"

namespace {

// The update state of a menu item, applied to the item.
class MenuItemCmdUI : public CCmdUI {
 public:
  MenuItemCmdUI(CMenu* menu, UINT id) : menu_(menu) { m_nID = id; }
  void Enable(BOOL on) override {
    CCmdUI::Enable(on);
    menu_->EnableMenuItem(m_nID, on ? MF_ENABLED : MF_GRAYED);
  }
  void SetCheck(int check) override {
    CCmdUI::SetCheck(check);
    menu_->CheckMenuItem(m_nID, check ? MF_CHECKED : MF_UNCHECKED);
  }
  void SetText(const char* text) override {
    // ModifyMenu replaces the item's flags along with its text, so the present state is read and
    // passed back to keep its check mark and graying.
    menu_->ModifyMenu(m_nID, menu_->GetMenuState(m_nID, MF_BYCOMMAND), m_nID, text);
  }

 private:
  CMenu* menu_;
};

}  // namespace

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (cs.lpszClass == nullptr) cs.lpszClass = kAfxFrameClass;
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT id, DWORD style, CWnd* parent) {
  CString title;
  title.LoadString(id);
  // Only the first line is the caption: "Editor\nDoc" gives "Editor". Find is negative without a
  // newline, and the whole string stays.
  int newline = title.Find('\n');
  if (newline >= 0) title = title.Left(newline);
  bool hasMenu = menu_.LoadMenu(id) != FALSE;
  LoadAccelTable(id);
  RECT rect{CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT};
  if (!CreateEx(0, nullptr, title, style, rect, parent, 0)) return FALSE;
  if (hasMenu) SetMenu(&menu_);
  return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(UINT id) {
  m_hAccelTable = FindAcceleratorResource(id);
  return m_hAccelTable != nullptr;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  return m_hAccelTable != nullptr && TranslateAccelerator(this, m_hAccelTable, msg);
}

// The frame deletes itself, so it must be created with new and not touched by its creator
// afterwards.
void CFrameWnd::PostNcDestroy() { delete this; }

void CFrameWnd::OnAppExit() { SendMessage(WM_CLOSE); }

void CFrameWnd::OnNcDestroy() {
  // The application ends when its main window goes.
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == this) {
    app->m_pMainWnd = nullptr;
    PostQuitMessage(0);
  }
  // Kept last, since PostNcDestroy may have deleted this object by the time it returns.
  CWnd::OnNcDestroy();
}

LRESULT CFrameWnd::OnInitMenuPopup(WPARAM wParam, LPARAM) {
  auto* menu = reinterpret_cast<CMenu*>(wParam);
  if (menu == nullptr) return 0;
  for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
    UINT id = menu->GetMenuItemID(i);
    // Separators report 0 and submenus -1; neither has a command to update.
    if (id == 0 || id == static_cast<UINT>(-1)) continue;
    MenuItemCmdUI ui(menu, id);
    if (OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr)) continue;
    // Without an update handler an item is enabled exactly when some handler takes its command.
    int dummy = 0;
    ui.Enable(OnCmdMsg(id, CN_COMMAND, nullptr, &dummy));
  }
  return 0;
}

BOOL TranslateAccelerator(CWnd* wnd, HACCEL table, const MSG* msg) {
  if (wnd == nullptr || table == nullptr) return FALSE;
  const bool keyDown = msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN;
  const bool character = msg->message == WM_CHAR || msg->message == WM_SYSCHAR;
  if (!keyDown && !character) return FALSE;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool control = GetKeyState(VK_CONTROL) < 0;
  // Bit 29 of a key message's lParam is set while Alt is down.
  const bool alt = GetKeyState(VK_MENU) < 0 || (msg->lParam & (1 << 29)) != 0;
  for (const ACCEL& a : table->entries) {
    if (a.fVirt & FVIRTKEY) {
      if (!keyDown || a.key != msg->wParam) continue;
      // Modifiers must match exactly: Ctrl+Shift+S does not fire an entry for Ctrl+S.
      if (((a.fVirt & FSHIFT) != 0) != shift || ((a.fVirt & FCONTROL) != 0) != control ||
          ((a.fVirt & FALT) != 0) != alt) {
        continue;
      }
    } else if (!character || a.key != msg->wParam || ((a.fVirt & FALT) != 0) != alt) {
      // Shift is not compared here, as the character already reflects it: 'a' is 97, 'A' 65.
      continue;
    }
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(a.cmd, CMD_FROM_ACCELERATOR), 0);
    return TRUE;
  }
  return FALSE;
}
