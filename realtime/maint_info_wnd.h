// The status panel at the bottom of the main frame: the program's one status line, four lamps of
// the automatic functions, the data provider's credit, and the data service's maintenance notices
// of "MaintInf.dat". The same object is the import manager of the after-close import: it shows the
// save window, and once that releases the save it runs the day's data jobs one after the other,
// each under its modal job dialog, driven by its own timers (maint_info_import.cpp).
#pragma once

#include <string>
#include <vector>

#include "platform/afx/gdi.h"
#include "platform/afx/wnd.h"
#include "platform/win/process.h"
#include "realtime/engine/maint_notices.h"

class CRcvSaveFrame;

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

  // The after-close import. StartImport shows the save window and marks an import waiting;
  // RequestSave asks for the save at once while one waits (command 1716); SetReceivedFlag is the
  // converter's report that it is done; CreateDailyData writes the day's bulk file alone (1113).
  void StartImport();
  void RequestSave();
  void SetReceivedFlag();
  void CreateDailyData();
  // Looks, once the start is over, for an import an earlier run left unfinished: it is finished
  // from its bulk file (after a question in a normal start) or reported.
  void WatchForUnfinishedImport();
  // The analysis of the imported day: the daily data, the weekly (kinds 0x01) and the monthly
  // (0x02) data with their dates, then the query of the current bar kind; 1 when every step
  // succeeded. Without the automatic query setting nothing runs and the answer is 1.
  int CalcAnalysisData(DWORD kinds, DWORD dayDate, DWORD weekDate, DWORD monthDate);

  // An import is waiting for the day's quotes to be final.
  bool ImportWaiting() const { return (m_importState & IMPORT_WAITING) != 0; }
  // What runs, for the frame's close question and commands: 1 a price import (waiting, or its
  // jobs), 2 the margin data of the last week.
  DWORD PipelineState() const;

  // Bits of m_importState.
  static constexpr DWORD IMPORT_WAITING = 0x01;
  static constexpr DWORD IMPORT_JOB_RUNS = 0x04;
  static constexpr DWORD IMPORT_DAILY_ONLY = 0x10;
  // Bits of m_importProgress.
  static constexpr DWORD PROGRESS_IMPORTED = 0x01;
  static constexpr DWORD PROGRESS_ANALYSED = 0x02;
  static constexpr DWORD PROGRESS_STARTED = 0x04;
  static constexpr DWORD PROGRESS_WITH_MESSAGE = 0x08;

  DWORD m_importState = 0;
  DWORD m_importProgress = 0;
  bool m_marginImport = false;  // the last week's margin data are being fetched
  CRcvSaveFrame* m_pSaveWnd = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()

  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  void OnDestroy();
  void OnTimer(UINT_PTR id);
  // WM_USER+54: wParam 1 saves (lParam 1 when the user confirmed), 0 cancels the import.
  LRESULT OnSaveRequest(WPARAM save, LPARAM confirmed);

 private:
  // The pipeline: the day's bulk file, the period bars, the import, the converter, the analysis.
  void SaveReceivedData();
  // The bulk file alone, after the questions of command 1113.
  void RunDailyDataJob();
  // From the bulk file of day on: the period bars, the import, the converter, the analysis; the
  // unfinished-import mark stands while the price files change.
  void ImportDay(LONG day, const std::string& dailyFile);
  // A failed or stopped step: the end step says what failed, with no automatic end.
  void AbortImport(const std::string& failure);
  // The end step (timer 3466): 0 while the day is not imported and analysed yet.
  int FinishImport();
  void ResumeUnfinishedImport();
  // The last week's margin data, when they are managed and not on disk yet.
  void FetchMarginWeek();
  // True, after saying so, when the converter has ended without telling it was done.
  bool ConverterGoneSilently();
  // The end of an automatic start: the program closes, with AutoReceiveMode 2 after powering off.
  void AutoEnd();
  void StopAndQuit();
  void DeleteSaveWindow();
  // Another data job, an editor or dictionary maintenance is open: the import must wait.
  static bool MustWait();
  CWnd* Frame() { return GetParent(); }

  ChildProcess m_converter;
  std::string m_importFailure;  // what the end step tells of a failed import; empty when none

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
