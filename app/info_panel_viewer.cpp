// The info panel's pages in the information viewer, a program of its own started from the
// program folder.
#include <cstdio>
#include <string>

#include "app/info_panel.h"
#include "issuedata/engine/issue_table.h"
#include "platform/afx/resources.h"
#include "platform/afx/screen.h"
#include "platform/win/message_queue.h"
#include "platform/win/process.h"
#include "platform/win/user.h"
#include "platform/win/window_records.h"
#include "settings/sys_env.h"

const char kProductSupportUrl[] = "https://www.tesvane.example/support/";
const char kDataServiceSupportUrl[] = "https://www.lumex.example/support/";

SolvikHandover g_solvikHandover{};

namespace {

// Asks the viewer to show the page it was handed.
constexpr UINT WM_SOLVIK_SHOW_PAGE = 0x1710;

// A text longer than 259 bytes is cut, leaving room for the terminator in its 260-byte field.
void FillText(SolvikHandover& record, int index, const char* text) {
  std::snprintf(record.text[index], sizeof record.text[index], "%s", text);
}

}  // namespace

// Start, wait, find, fill and send must run in this order. The record is touched only after the
// viewer's window is found, so a failed start leaves its texts unchanged.
void CVtr_InfoPanel::StartViewer(const char* address, void (*fill)(SolvikHandover&)) {
  // The viewer takes the address as its one argument; nothing is read by a shell.
  ChildProcess viewer;
  const std::string program = std::string(theIssueTable.OwnFolder) + "Solvik";
  const RECT work = AfxWorkArea();
  // The height is the work area's less 130: a work area 1040 high gives a rectangle from 120 to
  // 1030.
  const RECT placement{20, 120, 20 + 780, 120 + (work.bottom - work.top) - 130};
  if (!viewer.Start(program, {address != nullptr ? address : ""}, "", SW_SHOW, &placement, IDLE_PRIORITY_CLASS)) {
    MessageBox("サポートページの起動に失敗しました", FindStringResource(1000), MB_ICONEXCLAMATION);
    return;
  }
  // Gives the viewer up to five seconds to become ready, because its window is looked for just
  // once afterwards. If it is not found, the method ends without a message.
  WaitForInputIdle(viewer.Pid(), 5000);
  const HWND window = FindWindow("TSolvik", "企業情報");
  if (window == 0) return;
  fill(g_solvikHandover);
  g_solvikHandover.count = 5;
  // The structure holds only a pointer to the record. WM_COPYDATA must be sent, not posted, so
  // that the pointer stays valid until the viewer has handled it.
  COPYDATASTRUCT data{1, sizeof g_solvikHandover, &g_solvikHandover};
  CWnd* main = GetTopLevelParent();
  ::SendMessage(window, WM_COPYDATA, main != nullptr ? main->m_hWnd : m_hWnd, reinterpret_cast<LPARAM>(&data));
  ::PostMessage(window, WM_SOLVIK_SHOW_PAGE, 2, 1);
}

void CVtr_InfoPanel::OpenUrlInSolvik(const char* address) {
  StartViewer(address, [](SolvikHandover& r) { FillText(r, 0, "サポート情報"); });
}

void CVtr_InfoPanel::OnHomeTrade() {
  const char* address =
      SysEnv::HomeTrade::URL[0] != '\0' ? SysEnv::HomeTrade::URL : SysEnv::Common::PortalURL.c_str();
  // The lambda captures nothing, as it must to convert to the plain function pointer that
  // StartViewer takes.
  StartViewer(address, [](SolvikHandover& r) {
    for (int i = 0; i < 5; ++i) FillText(r, i, "ホームトレード");
  });
}

void CVtr_InfoPanel::OnProductSupport() { OpenUrlInSolvik(kProductSupportUrl); }
void CVtr_InfoPanel::OnServiceSupport() { OpenUrlInSolvik(kDataServiceSupportUrl); }
