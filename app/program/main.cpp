// The main program: its resources, the journal's dialogs and clipboard, the system's facts for the start-up checks, then the
// application object's start, loop and end.
#include "app/tesvane_app.h"
#include "issuedata/engine/issue_table.h"
#include "journal/deal_clipboard.h"
#include "journal/deal_password_dlg.h"
#include "journal/engine/deal_book.h"
#include "platform/afx/app_init.h"
#include "resources/analysis_list_resources.h"
#include "resources/analysis_query_resources.h"
#include "resources/analysis_view_resources.h"
#include "resources/bar_resources.h"
#include "resources/brand_maint_resources.h"
#include "resources/chart_cursor_resources.h"
#include "resources/chart_frame_resources.h"
#include "resources/chart_settings_resources.h"
#include "resources/data_editor_resources.h"
#include "resources/data_file_resources.h"
#include "resources/data_job_resources.h"
#include "resources/err_brand_resources.h"
#include "resources/frame_resources.h"
#include "resources/init_set_resources.h"
#include "resources/issue_call_resources.h"
#include "resources/journal_book_resources.h"
#include "resources/journal_dialog_resources.h"
#include "resources/journal_filter_resources.h"
#include "resources/journal_option_resources.h"
#include "resources/list_settings_resources.h"
#include "resources/main_resources.h"
#include "resources/real_chart_resources.h"
#include "resources/realtime_dialog_resources.h"

// A global object, so it is constructed before main runs and exists by the time AfxWinMain is
// entered.
CTesvaneApp theApp;

int main(int argc, char** argv) {
  // Static storage keeps this count alive until the program ends, so a reference kept to it would
  // stay valid. It is a separate variable from argc, which goes to AfxWinMain as main received it.
  static int count = argc;
  // The sets are added before the layer starts and before any window is made, so that dialogs,
  // texts and bitmaps can be found by number from the first use on. A new resource module needs
  // its own line here.
  AfxAddResourceSet(MainProgramResources());
  AfxAddResourceSet(FrameResources());
  AfxAddResourceSet(ToolBarResources());
  AfxAddResourceSet(InitSetResources());
  AfxAddResourceSet(DataJobResources());
  AfxAddResourceSet(DataFileResources());
  AfxAddResourceSet(DataEditorResources());
  AfxAddResourceSet(JournalDialogResources());
  AfxAddResourceSet(JournalFilterResources());
  AfxAddResourceSet(JournalBookResources());
  AfxAddResourceSet(JournalOptionResources());
  AfxAddResourceSet(ChartSettingsResources());
  AfxAddResourceSet(ChartCursorResources());
  AfxAddResourceSet(ChartFrameResources());
  AfxAddResourceSet(ListSettingsResources());
  AfxAddResourceSet(RealtimeDialogResources());
  AfxAddResourceSet(RealChartResources());
  AfxAddResourceSet(AnalysisViewResources());
  AfxAddResourceSet(AnalysisQueryResources());
  AfxAddResourceSet(AnalysisListResources());
  AfxAddResourceSet(IssueCallResources());
  AfxAddResourceSet(ErrBrandResources());
  AfxAddResourceSet(BrandMaintResources());
  // A failed start of the layer ends the program with exit code 1, before the issue table or the
  // journal is touched.
  if (!AfxInitLayer(count, argv)) return 1;
  // Must come before AfxWinMain, whose start-up checks use these facts.
  theIssueTable.InitSystemInfo();
  // The journal asks for passwords and copies its lists through the program's windows.
  InstallDealPasswordDialog(g_dealBook);
  // Both journal connections are made before the message loop begins, so they are in place for the
  // user's first command.
  ConnectDealClipboard(g_dealBook);
  // Runs the application until it ends; its result becomes the exit code.
  return AfxWinMain(argc, argv);
}
