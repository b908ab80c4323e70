// The window layer of the main frame's benchmarks: offscreen, in the market's time zone, with the
// program's resources; window handles come from a runtime folder of the run's own.
#pragma once

#include <stdlib.h>
#include <time.h>

#include "bench/support/bench_folder.h"
#include "platform/afx/app_init.h"
#include "platform/afx/resources.h"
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
#include "resources/widget_resources.h"

// Prepares the process in a fixed order: the environment variables first, then the window layer,
// then the resource sets added to it. It belongs before the first frame is created, since Qt picks
// its platform from the environment when its application object is built.
inline void StartFrameLayer() {
  // Static, so the folder object outlives this call; the variable set below holds only its path.
  static BenchFolder runtime;
  setenv("TZ", "Asia/Tokyo", 1);
  // Makes the C library take up the new TZ now; localtime_r, for one, need not reread it.
  tzset();
  setenv("TESVANE_RUNTIME_DIR", runtime.c_str(), 1);
  // The final 0 keeps a value already set: with QT_QPA_PLATFORM=xcb in the environment the run
  // stays on xcb, while the two variables above are replaced.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // Qt needs argc and argv to stay valid as long as its application object, hence the statics.
  static int argc = 1;
  static char name[] = "bench_app";
  static char* argv[] = {name, nullptr};
  AfxInitLayer(argc, argv);
  // A new resource set needs its include above and an entry here.
  for (const ResourceSet* set :
       {MainProgramResources(), FrameResources(), ToolBarResources(), ChartSettingsResources(), ChartCursorResources(),
        ChartFrameResources(), RealtimeDialogResources(), WidgetResources(), BrandMaintResources(), RealChartResources(),
        DataFileResources(), DataJobResources(), DataEditorResources(), AnalysisViewResources(),
        AnalysisQueryResources(), AnalysisListResources(), ListSettingsResources(), JournalDialogResources(),
        JournalFilterResources(), JournalBookResources(), JournalOptionResources(), IssueCallResources(), ErrBrandResources(),
        InitSetResources()}) {
    AfxAddResourceSet(set);
  }
}
