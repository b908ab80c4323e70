// The status panel at the bottom of the main frame: the program's one status line, four lamps of
// the automatic functions, the data provider's credit, and the data service's maintenance notices
// of "MaintInf.dat". The same object is the import manager of the after-close import, whose
// pipeline is not built yet: StartImport starts nothing and no import is ever waiting.
#pragma once

#include <vector>

#include "platform/afx/gdi.h"
#include "platform/afx/wnd.h"
#include "realtime/engine/maint_notices.h"

// The lamp bitmaps, each an on and an off picture.
constexpr UINT IDB_LAMP_IMPORT_ON = 3412;
constexpr UINT IDB_LAMP_IMPORT_OFF = 3413;
constexpr UINT IDB_LAMP_QUERY_ON = 3414;
constexpr UINT IDB_LAMP_QUERY_OFF = 3415;
constexpr UINT IDB_LAMP_SORT_ON = 3418;
constexpr UINT IDB_LAMP_SORT_OFF = 3419;
constexpr UINT IDB_LAMP_ALARM_ON = 3420;
constexpr UINT IDB_LAMP_ALARM_OFF = 3421;

// The longest status line, in bytes.
constexpr std::size_t kStatusTextMax = 255;

class CMaintInfoWnd : public CWnd {
 public:
  // Creates the panel as a visible child of the frame (the frame's layout places it) and loads the
  // notices.
  explicit CMaintInfoWnd(CWnd* frame);
  // Destroys the window, which saves the notices.
  ~CMaintInfoWnd() override;

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // Stores the status line, cut to 255 bytes on a character boundary; repaint TRUE paints it at
  // once, otherwise it shows at the next paint.
  void SetStatusText(const char* text, BOOL repaint);
  const char* StatusText() const { return m_statusText; }

  // Reads "MaintInf.dat" of the system folder: a missing or foreign file gives no notices; a file
  // that cannot be read whole says so in a box and stays, its whole records loaded.
  void LoadNotices();
  // Writes "MaintInf.dat"; a failure says so in a box and leaves the previous file as it was.
  void SaveNotices();
  SHORT NoticeCount() const { return static_cast<SHORT>(m_notices.size()); }
  const MaintInfoRecord& Notice(int i) const { return m_notices[static_cast<std::size_t>(i)]; }

  // The import pipeline's entries, stand-ins until it is built: starts nothing.
  void StartImport();
  void SetReceivedFlag();
  // An import is waiting for the day's quotes to be final.
  bool ImportWaiting() const { return (m_importState & 0x01) != 0; }

  DWORD m_pipelineState = 0;  // 1 price import running, 2 margin import running
  DWORD m_importState = 0;    // 0x01 an import is waiting

 protected:
  DECLARE_MESSAGE_MAP()

  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  void OnDestroy();

 private:
  // The status line's box and text.
  void PaintStatusLine(CDC* dc, const CRect& client);
  void PaintLamps(CDC* dc);

  char m_statusText[kStatusTextMax + 1] = {};
  CFont m_font;
  CBitmap m_lamps[8];  // on and off of each lamp, in the order of the ids above
  std::vector<MaintInfoRecord> m_notices;
};

extern CMaintInfoWnd* g_pImportManager;

// Shows a text on the status line at once; nothing while there is no panel.
void ShowPanelStatus(const char* text);
